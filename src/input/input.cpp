// Controls: default mapping, device polling, held and newly-pressed mapping.
#include "input/input.h"

namespace zephrin::input {

// Turns raw keyboard or controller state into held and newly pressed controls. InitInput has to
// run first, because SetControlFromKey translates through the table it fills. PollDevices then
// refreshes the device in use, and both mapping functions read that snapshot through
// ControlIsDown. The latches outlive a frame: a control reports a new press only after
// MapPressedControls, with its bit in the mask, has seen it up.
void InitInput(InputState& input) {
  input.KeyCodeTable.fill(0);
  input.KeyCodeTable[13] = 28;  // Return
  input.KeyCodeTable[17] = 29;  // left Ctrl
  input.KeyCodeTable[32] = 57;  // Space
  input.KeyCodeTable[37] = kScanLeft;
  input.KeyCodeTable[38] = kScanUp;
  input.KeyCodeTable[39] = kScanRight;
  input.KeyCodeTable[40] = kScanDown;
  static constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  // Letter keys are numbered from 65 for A, so i = 18 fills slot 83 (S) with 31, the value of
  // kScanS.
  for (int i = 0; i < 26; ++i) input.KeyCodeTable[65 + i] = kLetters[i];
  input.ControlMap = {kScanUp, kScanDown,   kScanLeft, kScanRight, kScanA, kScanS,
                      kScanD,  kScanReturn, 3,         0,          1,      2};
}

void PollDevices(InputState& input, const platform::Platform& platform) {
  if (platform.input == nullptr) return;
  if (!input.useGamepad) {
    platform.input->ReadKeyboard(input.keyboard.data());
    return;
  }
  if (!input.controllerOpen) {
    input.controllerOpen = platform.input->OpenController();
    if (!input.controllerOpen) {
      if (platform.ui != nullptr) platform.ui->MessageBox("Joystick not found", "Zephrin");
      // The next poll takes the keyboard branch; until then the keyboard array keeps its earlier
      // contents.
      input.useGamepad = false;
      return;
    }
  }
  platform.input->ReadController(input.controller);
}

bool ControlIsDown(const InputState& input, int k) {
  if (!input.useGamepad) return (input.keyboard[input.ControlMap[k]] & 0x80) != 0;
  const platform::ControllerState& c = input.controller;
  // The bound matters because SetControlFromKey can store a scan code such as 200 in any slot;
  // such a button reads as up.
  auto button = [&c](uint8_t b) { return b < 32 && (c.buttons[b] & 0x80) != 0; };
  switch (k) {
    case kUp:
      return c.y < -450;
    case kDown:
      return c.y > 450;
    case kLeft:
      return c.x < -450;
    case kRight:
      return c.x > 450;
    case kButtonA:
      return button(input.ControlMap[9]);
    case kButtonB:
      return button(input.ControlMap[10]);
    case kButtonC:
      return button(input.ControlMap[11]);
    case kStart:
      return button(input.ControlMap[8]);
    default:
      return false;
  }
}

void MapHeldControls(InputState& input, uint8_t* dest, uint8_t mask) {
  for (int k = 0; k < 8; ++k) {
    if (mask & (1u << k)) dest[k] = ControlIsDown(input, k) ? 1 : 0;
  }
}

void MapPressedControls(InputState& input, uint8_t* dest, uint8_t mask) {
  for (int k = 0; k < 8; ++k) {
    if (!(mask & (1u << k))) continue;
    if (ControlIsDown(input, k)) {
      // Held over three calls, a control gives 1, 0, 0; the latch must be tested before it is set.
      dest[k] = input.latches[k] == 0 ? 1 : 0;
      input.latches[k] = 1;
    } else {
      dest[k] = 0;
      input.latches[k] = 0;
    }
  }
}

void SetControlFromKey(InputState& input, int index, int virtualKey) {
  if (index < 0 || index >= 12 || virtualKey < 0 || virtualKey > 255) return;
  input.ControlMap[index] = input.KeyCodeTable[virtualKey];
}

}  // namespace zephrin::input
