// The three modal dialogs: About, Video/Audio Setup and Set Controls. The model holds what the
// dialog's controls show; the handlers (core code) decide what OK, Cancel, the control buttons
// and the key-capture timer change. A backend draws the model and reports clicks and keys.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::platform {

enum class DialogKind : uint8_t { kAbout, kVideoSetup, kControlSetup };

// The close box (or Alt+F4) of a dialog, reported through DialogHandler::Command.
inline constexpr int32_t kDialogClose = -1;

// Control ids, as the backend reports them.
inline constexpr int32_t kAboutOk = 1;
inline constexpr int32_t kVideoOk = 1000;
inline constexpr int32_t kVideoCancel = 1001;
inline constexpr int32_t kControlsOk = 1;
inline constexpr int32_t kControlsCancel = 1032;

// The Set Controls dialog's eight control buttons: id, caption and the capture state it starts.
struct ControlButton {
  int32_t id;
  const char* caption;
  int32_t capture;
};
inline constexpr ControlButton kControlButtons[8] = {
    {3, "Up", 1},       {4, "Down", 2},     {5, "Left", 3},     {6, "Right", 4},
    {9, "Button A", 5}, {8, "Button B", 6}, {7, "Button C", 7}, {17, "Start", 8},
};

inline constexpr const char* kVideoSizeNames[4] = {"320x240", "640x480", "800x600", "1024x768"};

struct DialogModel {
  DialogKind kind = DialogKind::kAbout;
  const char* caption = "";
  // About: the game's description.
  const char* description = "";
  // Video/Audio Setup: list selections (-1 none), the three depth radio buttons, Music.
  int32_t fullScreenIndex = 0;
  int32_t windowIndex = 0;
  bool depth8 = false, depth16 = false, depth32 = false;
  bool music = false;
  // Set Controls: Use Gamepad and the controller button lists of ButtonA, ButtonB, ButtonC and
  // Start (entries "Button 0" .. "Button 9"), and the key-capture prompt.
  bool useGamepad = false;
  int32_t buttonA = 0, buttonB = 0, buttonC = 0, buttonStart = 0;
  char prompt[64] = " ";
};

// The prompt for a capture state 1-8 ("Press a key for Up... (Or Press ESC to cancel)").
const char* CapturePrompt(int32_t captureState);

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

}  // namespace zephrin::platform
