// The dialogs as engine state: opening and closing them, what their controls start with and what
// OK, Cancel, the control buttons and the capture timer change.
#include "engine/dialogs.h"

#include <cstring>

#include "audio/audio.h"
#include "engine/engine.h"
#include "engine/shell.h"
#include "input/input.h"

namespace zephrin::engine {

using platform::CapturePrompt;
using platform::ControlButton;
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

// What a push button or the close box does to the open dialog; true when it ends the dialog.
bool Ends(Engine& e, DialogModel& m, int32_t id) {
  switch (m.kind) {
    case DialogKind::kAbout:
      return id == kAboutOk || id == kDialogClose;
    case DialogKind::kVideoSetup:
      return VideoSetupCommand(e, m, id);
    case DialogKind::kControlSetup:
      return ControlSetupCommand(e, m, id);
  }
  return true;
}

// Counts of the engine's clock between two runs of the key-capture timer (50 ms).
uint64_t TimerPeriod(Engine& e) {
  const uint64_t frequency = e.platform.clock->Frequency();
  return (frequency != 0 ? frequency : 1000) / 20;
}

void Close(Engine& e) {
  const DialogKind kind = e.shell.dialog.kind;
  e.shell.dialogOpen = false;
  if (e.platform.ui != nullptr) e.platform.ui->ShowDialog(nullptr);
  if (kind == DialogKind::kVideoSetup && e.shell.displayState == platform::kDisplayNotReady) {
    // The setup changed the window's size: the switch below believes it leaves full screen, so
    // it makes the window again at the saved rectangle that the dialog moved.
    e.shell.windowed = false;
    SwitchScreenMode(e, false);
  }
}

}  // namespace

void OpenDialog(Engine& e, DialogKind kind) {
  if (e.platform.ui == nullptr) return;
  DialogModel& m = e.shell.dialog;
  m = DialogModel{};
  switch (kind) {
    case DialogKind::kAbout:
      m.kind = DialogKind::kAbout;
      m.caption = "About this game";
      m.description = e.config.description;
      break;
    case DialogKind::kVideoSetup:
      InitVideoSetup(e, m);
      break;
    case DialogKind::kControlSetup:
      InitControlSetup(e, m);
      break;
  }
  e.shell.dialogOpen = true;
  e.shell.dialogTimerAt =
      e.platform.clock != nullptr ? e.platform.clock->Counter() + TimerPeriod(e) : 0;
  if (!e.platform.ui->DrawsDialogs()) {
    DialogCommand(e, kDialogClose);
    return;
  }
  e.platform.ui->ShowDialog(&m);
}

bool DialogOpen(const Engine& e) {
  return e.shell.dialogOpen;
}

bool DialogCommand(Engine& e, int32_t id) {
  if (!e.shell.dialogOpen || !Ends(e, e.shell.dialog, id)) return false;
  Close(e);
  return true;
}

void DialogFrame(Engine& e) {
  if (!e.shell.dialogOpen || e.platform.ui == nullptr) return;
  if (e.platform.clock != nullptr) {
    const uint64_t now = e.platform.clock->Counter();
    if (now >= e.shell.dialogTimerAt) {
      e.shell.dialogTimerAt = now + TimerPeriod(e);
      uint8_t keys[256];
      if (e.shell.dialog.kind == DialogKind::kControlSetup &&
          e.platform.ui->ReadVirtualKeys(keys)) {
        ControlSetupTimer(e, e.shell.dialog, keys);
      }
    }
  }
  e.platform.ui->ShowDialog(&e.shell.dialog);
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
