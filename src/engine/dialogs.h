// The three modal dialogs run against the engine: what their controls start with and what OK,
// Cancel, the control buttons and the key-capture timer change. The model they fill is
// platform/dialog_model.h, which a backend draws.
#pragma once

#include <cstdint>

#include "platform/dialog_model.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

using platform::DialogModel;

// Opens each dialog through the engine's Ui and applies what it ends with. Without a Ui nothing
// happens.
void RunAboutDialog(Engine& e);
void RunVideoSetupDialog(Engine& e);
void RunControlSetupDialog(Engine& e);

// The dialogs' logic, for the runners above and for tests.
void InitVideoSetup(const Engine& e, DialogModel& m);
bool VideoSetupCommand(Engine& e, DialogModel& m, int32_t id);
void InitControlSetup(const Engine& e, DialogModel& m);
bool ControlSetupCommand(Engine& e, DialogModel& m, int32_t id);
void ControlSetupTimer(Engine& e, DialogModel& m, const uint8_t* virtualKeys);

}  // namespace zephrin::engine
