// The model of the three modal dialogs (About, Video/Audio Setup and Set Controls): what the
// dialog's controls show and the ids a backend reports for them. The engine (engine/dialogs.h)
// keeps the open dialog's model in its state and decides what OK, Cancel, the control buttons
// and the key-capture timer change; a backend draws the model and reports clicks as
// kDialogCommand events.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zephrin::platform {

enum class DialogKind : uint8_t { kAbout, kVideoSetup, kControlSetup };

// The close box (or Alt+F4) of a dialog, reported as a kDialogCommand event.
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

// [SECTION] The controls of each dialog
//
// What each dialog holds, in reading order: its labels, lists, check boxes, radio buttons and push
// buttons, the part of the model each shows or changes, and the id each push button reports. A
// backend draws these (in whatever layout suits it) instead of spelling the dialogs out again.

enum class ControlKind : uint8_t {
  kTitle,   // a heading line of the dialog
  kLabel,   // a line of text, or the heading of the control group that follows
  kText,    // text from the model (`field`), wrapped
  kList,    // a drop-down list: `choices`, the selection in `field`; `label` names it (may be "")
  kRadio,   // one of a group of radio buttons: choosing it sets `field` and clears the others
  kCheck,   // a check box over `field`
  kButton,  // a push button reporting `id`
};

// The part of DialogModel a control shows or changes.
enum class ModelField : uint8_t {
  kNone,
  kDescription,
  kPrompt,
  kWindowIndex,
  kFullScreenIndex,
  kDepth8,
  kDepth16,
  kDepth32,
  kMusic,
  kUseGamepad,
  kButtonA,
  kButtonB,
  kButtonC,
  kButtonStart,
};

struct DialogControl {
  ControlKind kind;
  const char* label;
  ModelField field = ModelField::kNone;
  int32_t id = 0;  // push buttons: the id of their kDialogCommand event; lists: their own
  const char* const* choices = nullptr;
  int32_t choiceCount = 0;
};

inline constexpr const char* kGamepadButtonNames[10] = {
    "Button 0", "Button 1", "Button 2", "Button 3", "Button 4",
    "Button 5", "Button 6", "Button 7", "Button 8", "Button 9"};

inline constexpr DialogControl kAboutControls[] = {
    {ControlKind::kTitle, "Zephrin Engine 2008 Revision"},
    {ControlKind::kLabel, "A data-driven engine for 2D platform games."},
    {ControlKind::kLabel, "Game Description:"},
    {ControlKind::kText, "", ModelField::kDescription},
    {ControlKind::kButton, "OK", ModelField::kNone, kAboutOk},
};

inline constexpr DialogControl kVideoSetupControls[] = {
    {ControlKind::kLabel, "Screen Size"},
    {ControlKind::kList, "Window", ModelField::kWindowIndex, 0, kVideoSizeNames, 2},
    {ControlKind::kList, "Full Screen", ModelField::kFullScreenIndex, 0, kVideoSizeNames, 4},
    {ControlKind::kLabel, "Full Screen Colour Depth"},
    {ControlKind::kRadio, "8-bit", ModelField::kDepth8},
    {ControlKind::kRadio, "16-bit", ModelField::kDepth16},
    {ControlKind::kRadio, "32-bit", ModelField::kDepth32},
    {ControlKind::kLabel, "Sound"},
    {ControlKind::kCheck, "Music", ModelField::kMusic},
    {ControlKind::kButton, "OK", ModelField::kNone, kVideoOk},
    {ControlKind::kButton, "Cancel", ModelField::kNone, kVideoCancel},
};

// The direction buttons first, as a cross reads (Up, Left, Right, Down), then each button with its
// controller list (the lists carry the ids of their Windows controls).
inline constexpr DialogControl kControlSetupControls[] = {
    {ControlKind::kLabel, "Player 1"},
    {ControlKind::kButton, kControlButtons[0].caption, ModelField::kNone, kControlButtons[0].id},
    {ControlKind::kButton, kControlButtons[2].caption, ModelField::kNone, kControlButtons[2].id},
    {ControlKind::kButton, kControlButtons[3].caption, ModelField::kNone, kControlButtons[3].id},
    {ControlKind::kButton, kControlButtons[1].caption, ModelField::kNone, kControlButtons[1].id},
    {ControlKind::kCheck, "Use Gamepad", ModelField::kUseGamepad},
    {ControlKind::kButton, kControlButtons[4].caption, ModelField::kNone, kControlButtons[4].id},
    {ControlKind::kList, "", ModelField::kButtonA, 1034, kGamepadButtonNames, 10},
    {ControlKind::kButton, kControlButtons[5].caption, ModelField::kNone, kControlButtons[5].id},
    {ControlKind::kList, "", ModelField::kButtonB, 1038, kGamepadButtonNames, 10},
    {ControlKind::kButton, kControlButtons[6].caption, ModelField::kNone, kControlButtons[6].id},
    {ControlKind::kList, "", ModelField::kButtonC, 1039, kGamepadButtonNames, 10},
    {ControlKind::kButton, kControlButtons[7].caption, ModelField::kNone, kControlButtons[7].id},
    {ControlKind::kList, "", ModelField::kButtonStart, 1040, kGamepadButtonNames, 10},
    {ControlKind::kText, "", ModelField::kPrompt},
    {ControlKind::kButton, "OK", ModelField::kNone, kControlsOk},
    {ControlKind::kButton, "Cancel", ModelField::kNone, kControlsCancel},
};

// The controls of a dialog, and how many there are.
struct DialogControls {
  const DialogControl* controls;
  int count;
  const DialogControl* begin() const { return controls; }
  const DialogControl* end() const { return controls + count; }
};
DialogControls ControlsOf(DialogKind kind);

// The model's value behind a control: the text of kText fields, the selection of a list, the
// state of a check box or radio button. Null (or "") when the control's field is not of that
// sort.
const char* TextOf(const DialogModel& m, ModelField field);
int32_t* SelectionOf(DialogModel& m, ModelField field);
bool* FlagOf(DialogModel& m, ModelField field);

// Chooses a radio button: its field becomes true and the other buttons of its group false.
void ChooseRadio(DialogModel& m, ModelField field);

// The prompt for a capture state 1-8 ("Press a key for Up... (Or Press ESC to cancel)"); " " for
// any other state.
const char* CapturePrompt(int32_t captureState);

}  // namespace zephrin::platform
