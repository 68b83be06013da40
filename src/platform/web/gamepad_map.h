// Game controllers of the web backend: the browser's Gamepad API state put into the numbering
// the desktop player uses, so that a control map set up on one works on the other.
//
// A pad the browser knows ("standard" mapping) is numbered as the desktop numbers the pads it
// knows: 0 A/cross, 1 B/circle, 2 X/square, 3 Y/triangle, 4 Back, 5 Guide, 6 Start, 7 and 8 the
// stick buttons, 9 and 10 the shoulders, 11-14 the d-pad (up, down, left, right); the left
// stick gives the axes. Other pads give their first two axes and their buttons as the browser
// numbers them. The d-pad also pushes the axes to their ends.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zephrin::platform::web {

// One pad as the browser reports it: axes -1.0..1.0, buttons pressed or not.
struct BrowserPad {
  bool standardMapping = false;
  int axisCount = 0;
  double axes[64] = {};
  int buttonCount = 0;
  bool buttons[64] = {};
};

// The controller state of `pad`.
ControllerState PadToController(const BrowserPad& pad);

}  // namespace zephrin::platform::web
