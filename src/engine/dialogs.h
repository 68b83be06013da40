// The three modal dialogs as state of the engine: opening one, what its controls start with,
// what OK, Cancel, the control buttons and the key-capture timer change, and closing it. The open
// dialog's model (platform/dialog_model.h) lives in the shell's state; no tick runs while it is
// open, and on every loop pass the driver (engine/main_loop.h) runs DialogFrame, which shows it
// to the backend. The backend only draws it and reports its buttons as kDialogCommand events,
// which the shell hands to DialogCommand.
#pragma once

#include <cstdint>

#include "platform/dialog_model.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

using platform::DialogModel;

// Opens a dialog over the game (any open one is replaced). A backend that draws no dialogs (the
// headless one) has it closed at once, as its close box would, changing nothing. Without a Ui
// nothing happens.
void OpenDialog(Engine& e, platform::DialogKind kind);

// True while a dialog is open.
bool DialogOpen(const Engine& e);

// A push button of the open dialog or its close box (platform::kDialogClose) was clicked: does
// what it does and closes the dialog when it ends it. True when the dialog closed. Nothing
// happens (false) when no dialog is open.
bool DialogCommand(Engine& e, int32_t id);

// One loop pass of the open dialog: runs the key-capture timer every 50 ms of the engine's clock
// and shows the dialog to the backend.
void DialogFrame(Engine& e);

// The dialogs' logic, for the calls above and for tests.
void InitVideoSetup(const Engine& e, DialogModel& m);
bool VideoSetupCommand(Engine& e, DialogModel& m, int32_t id);
void InitControlSetup(const Engine& e, DialogModel& m);
bool ControlSetupCommand(Engine& e, DialogModel& m, int32_t id);
void ControlSetupTimer(Engine& e, DialogModel& m, const uint8_t* virtualKeys);

}  // namespace zephrin::engine
