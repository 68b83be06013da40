// The dialogs' logic: what their controls start with and what OK, Cancel, the control buttons and
// the capture timer change.
#include "engine/dialogs.h"

#include <cstring>

#include "audio/audio.h"
#include "engine/engine.h"
#include "engine/shell.h"
#include "input/input.h"

namespace zephrin::engine {

using platform::CapturePrompt;
using platform::ControlButton;
using platform::DialogHandler;
using platform::DialogKind;
using platform::kAboutOk;
using platform::kControlButtons;
using platform::kControlsCancel;
using platform::kControlsOk;
using platform::kDialogClose;
using platform::kVideoCancel;
using platform::kVideoOk;

namespace {

void SetPrompt(DialogModel& m, const char* text) {
  std::strncpy(m.prompt, text, sizeof(m.prompt) - 1);
  m.prompt[sizeof(m.prompt) - 1] = '\0';
}

// Binds a dialog's logic to the engine for the backend's modal loop.
class Handler : public DialogHandler {
 public:
  Handler(Engine& e, DialogModel& m) : e_(e), m_(m) {}
  bool Command(int32_t id) override {
    switch (m_.kind) {
      case DialogKind::kAbout:
        return id == kAboutOk || id == kDialogClose;
      case DialogKind::kVideoSetup:
        return VideoSetupCommand(e_, m_, id);
      case DialogKind::kControlSetup:
        return ControlSetupCommand(e_, m_, id);
    }
    return true;
  }
  void Timer(const uint8_t* virtualKeys) override {
    if (m_.kind == DialogKind::kControlSetup) ControlSetupTimer(e_, m_, virtualKeys);
  }

 private:
  Engine& e_;
  DialogModel& m_;
};

void Run(Engine& e, DialogModel& m) {
  if (e.platform.ui == nullptr) return;
  Handler handler(e, m);
  e.platform.ui->RunDialog(m, handler);
}

}  // namespace

void RunAboutDialog(Engine& e) {
  DialogModel m;
  m.kind = DialogKind::kAbout;
  m.caption = "About this game";
  m.description = e.config.description;
  Run(e, m);
}

void RunVideoSetupDialog(Engine& e) {
  DialogModel m;
  InitVideoSetup(e, m);
  Run(e, m);
}

void RunControlSetupDialog(Engine& e) {
  DialogModel m;
  InitControlSetup(e, m);
  Run(e, m);
}

void InitVideoSetup(const Engine& e, DialogModel& m) {
  m.kind = DialogKind::kVideoSetup;
  m.caption = "Video/Audio Setup";
  m.fullScreenIndex = e.shell.fullScreenSize;
  m.windowIndex = e.shell.windowSize;
  // Deliberately 16-bit whatever the depth in use is: OK then sets 16 bits unless changed.
  m.depth8 = false;
  m.depth16 = true;
  m.depth32 = false;
  m.music = e.audio.musicEnabled;
}

bool VideoSetupCommand(Engine& e, DialogModel& m, int32_t id) {
  if (id == kVideoCancel || id == kDialogClose) return true;
  if (id != kVideoOk) return false;
  int32_t depthIndex = -1;
  if (m.depth8) depthIndex = 0;
  if (m.depth16) depthIndex = 1;
  if (m.depth32) depthIndex = 2;
  ApplySetupChoices(e, m.fullScreenIndex, m.windowIndex, depthIndex);
  audio::SetMusicEnabled(AudioOf(e), m.music);
  return true;
}

void InitControlSetup(const Engine& e, DialogModel& m) {
  m.kind = DialogKind::kControlSetup;
  m.caption = "Set Controls";
  m.useGamepad = e.input.useGamepad;
  m.buttonA = e.input.ControlMap[9];
  m.buttonB = e.input.ControlMap[10];
  m.buttonC = e.input.ControlMap[11];
  m.buttonStart = e.input.ControlMap[8];
  // A capture left pending by the last opening goes on; say so.
  SetPrompt(m, CapturePrompt(e.shell.captureState));
}

bool ControlSetupCommand(Engine& e, DialogModel& m, int32_t id) {
  if (id == kControlsOk) {
    e.input.useGamepad = m.useGamepad;
    e.input.ControlMap[9] = static_cast<uint8_t>(m.buttonA);
    e.input.ControlMap[10] = static_cast<uint8_t>(m.buttonB);
    e.input.ControlMap[11] = static_cast<uint8_t>(m.buttonC);
    e.input.ControlMap[8] = static_cast<uint8_t>(m.buttonStart);
    return true;
  }
  // Cancel keeps the keys captured meanwhile; only the check box and the lists are dropped.
  if (id == kControlsCancel || id == kDialogClose) return true;
  for (const ControlButton& b : kControlButtons) {
    if (b.id != id) continue;
    // Clicking the control that is waiting for a key cancels the wait.
    e.shell.captureState = e.shell.captureState == b.capture ? 0 : b.capture;
    SetPrompt(m, CapturePrompt(e.shell.captureState));
    break;
  }
  return false;
}

void ControlSetupTimer(Engine& e, DialogModel& m, const uint8_t* virtualKeys) {
  int32_t& capture = e.shell.captureState;
  if (capture <= 0) return;
  if (virtualKeys[27] & 0x80) {
    capture = 0;
    SetPrompt(m, " ");
    return;
  }
  for (int vk = 0; vk < 256; ++vk) {
    if (!(virtualKeys[vk] & 0x80)) continue;
    // Keys without a scan code in the table (F1, digits, mouse buttons) assign 0: no key.
    input::SetControlFromKey(e.input, capture - 1, vk);
    capture = 0;
    SetPrompt(m, " ");
    return;
  }
}

}  // namespace zephrin::engine
