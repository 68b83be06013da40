// The dialogs' prompts, and the Ui's dialog for a backend that has none.
#include "platform/dialog_model.h"

#include <iterator>

namespace zephrin::platform {
namespace {

// Lookups through which a backend draws and changes a dialog. ControlsOf gives the control table
// for a dialog kind, and each control's field then selects a member of the model through TextOf,
// SelectionOf or FlagOf. The last two return pointers into the model itself, so a write through
// them changes it at once and they are valid only as long as it lives.
constexpr const char* kPrompts[8] = {
    "Press a key for Up... (Or Press ESC to cancel)",
    "Press a key for Down... (Or Press ESC to cancel)",
    "Press a key for Left... (Or Press ESC to cancel)",
    "Press a key for Right... (Or Press ESC to cancel)",
    "Press a key for Button A... (Or Press ESC to cancel)",
    "Press a key for Button B... (Or Press ESC to cancel)",
    "Press a key for Button C... (Or Press ESC to cancel)",
    "Press a key for Start... (Or Press ESC to cancel)",
};

}  // namespace

const char* CapturePrompt(int32_t captureState) {
  // State 1 reads entry 0 and state 8 entry 7, so the prompts must stay in the order of the
  // capture numbers in kControlButtons.
  return captureState >= 1 && captureState <= 8 ? kPrompts[captureState - 1] : " ";
}

DialogControls ControlsOf(DialogKind kind) {
  switch (kind) {
    case DialogKind::kAbout:
      return {kAboutControls, static_cast<int>(std::size(kAboutControls))};
    case DialogKind::kVideoSetup:
      return {kVideoSetupControls, static_cast<int>(std::size(kVideoSetupControls))};
    case DialogKind::kControlSetup:
      return {kControlSetupControls, static_cast<int>(std::size(kControlSetupControls))};
  }
  // Reached only for a value outside the enumerators; with count 0, a loop over the result runs
  // zero times.
  return {nullptr, 0};
}

const char* TextOf(const DialogModel& m, ModelField field) {
  switch (field) {
    case ModelField::kDescription:
      return m.description;
    case ModelField::kPrompt:
      return m.prompt;
    default:
      return "";
  }
}

int32_t* SelectionOf(DialogModel& m, ModelField field) {
  switch (field) {
    case ModelField::kWindowIndex:
      return &m.windowIndex;
    case ModelField::kFullScreenIndex:
      return &m.fullScreenIndex;
    case ModelField::kButtonA:
      return &m.buttonA;
    case ModelField::kButtonB:
      return &m.buttonB;
    case ModelField::kButtonC:
      return &m.buttonC;
    case ModelField::kButtonStart:
      return &m.buttonStart;
    default:
      return nullptr;
  }
}

bool* FlagOf(DialogModel& m, ModelField field) {
  switch (field) {
    case ModelField::kDepth8:
      return &m.depth8;
    case ModelField::kDepth16:
      return &m.depth16;
    case ModelField::kDepth32:
      return &m.depth32;
    case ModelField::kMusic:
      return &m.music;
    case ModelField::kUseGamepad:
      return &m.useGamepad;
    default:
      return nullptr;
  }
}

// The depth buttons are the one radio group.
void ChooseRadio(DialogModel& m, ModelField field) {
  // Each flag is recomputed from the one field, so at most one ends up true: kDepth16 gives false,
  // true, false. A field outside the group clears all three.
  m.depth8 = field == ModelField::kDepth8;
  m.depth16 = field == ModelField::kDepth16;
  m.depth32 = field == ModelField::kDepth32;
}

}  // namespace zephrin::platform
