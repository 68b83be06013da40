// The eight controls (Up, Down, Left, Right, ButtonA, ButtonB, ButtonC, Start), read from the
// keyboard or the first game controller, mapped into the held (`KeyDown`) and newly-pressed
// (`KeyPress`) states that the stage loop, the built-in menus and the scripts read.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace zephrin::input {

enum Control : uint8_t {
  kUp = 0,
  kDown,
  kLeft,
  kRight,
  kButtonA,
  kButtonB,
  kButtonC,
  kStart,
};

// Keyboard scan codes of the default mapping.
inline constexpr uint8_t kScanUp = 200, kScanDown = 208, kScanLeft = 203, kScanRight = 205;
inline constexpr uint8_t kScanA = 30, kScanS = 31, kScanD = 32, kScanReturn = 28;

struct InputState {
  // 0-7: keyboard scan codes of the eight controls; 8-11: controller buttons of Start, ButtonA,
  // ButtonB, ButtonC.
  std::array<uint8_t, 12> ControlMap = {};
  // Virtual-key code -> scan code, used by the Control Setup dialog.
  std::array<uint8_t, 256> KeyCodeTable = {};
  bool useGamepad = false;
  bool controllerOpen = false;
  std::array<uint8_t, 256> keyboard = {};
  platform::ControllerState controller;
  std::array<uint8_t, 8> latches = {};
  std::array<uint8_t, 8> KeyDown = {};
  std::array<uint8_t, 8> KeyPress = {};
};

// Fills KeyCodeTable and puts ControlMap to its defaults (arrows, A, S, D, Enter; controller
// buttons 3, 0, 1, 2).
void InitInput(InputState& input);

// Reads the keyboard, or the controller while useGamepad is set. A controller that cannot be
// opened shows "Joystick not found" (caption "Zephrin") once and hands control back to the
// keyboard.
void PollDevices(InputState& input, const platform::Platform& platform);

// True when control k is down in the state captured by the last poll.
bool ControlIsDown(const InputState& input, int k);

// For each control whose bit is set in `mask` (bit 0 Up ... bit 7 Start): dest[k] = 1 when it is
// held, else 0.
void MapHeldControls(InputState& input, uint8_t* dest, uint8_t mask);

// For each control in `mask`: dest[k] = 1 only on the first poll in which it is down. The latches
// are shared by every caller; controls outside the mask keep theirs.
void MapPressedControls(InputState& input, uint8_t* dest, uint8_t mask);

// ControlMap[index] = KeyCodeTable[virtualKey].
void SetControlFromKey(InputState& input, int index, int virtualKey);

}  // namespace zephrin::input
