// Browser gamepads in the desktop's numbering.
#include "platform/web/gamepad_map.h"

#include <algorithm>

namespace zephrin::platform::web {
namespace {

// The desktop's button number of each standard-mapping button (-1: none, the triggers are axes
// there).
constexpr int kStandardToDesktop[17] = {
    0,   // A
    1,   // B
    2,   // X
    3,   // Y
    9,   // left shoulder
    10,  // right shoulder
    -1,  // left trigger
    -1,  // right trigger
    4,   // back / select
    6,   // start
    7,   // left stick
    8,   // right stick
    11,  // d-pad up
    12,  // d-pad down
    13,  // d-pad left
    14,  // d-pad right
    5,   // guide
};

int32_t ScaleAxis(double value) {
  return std::clamp(static_cast<int32_t>(value * 1000.0), -1000, 1000);
}

}  // namespace

ControllerState PadToController(const BrowserPad& pad) {
  ControllerState state;
  const int axisCount = std::clamp(pad.axisCount, 0, 64);
  const int buttonCount = std::clamp(pad.buttonCount, 0, 64);
  if (axisCount >= 2) {
    state.x = ScaleAxis(pad.axes[0]);
    state.y = ScaleAxis(pad.axes[1]);
  }
  if (!pad.standardMapping) {
    for (int b = 0; b < buttonCount && b < 32; ++b) {
      if (pad.buttons[b]) state.buttons[b] = 0x80;
    }
    return state;
  }
  for (int b = 0; b < buttonCount && b < 17; ++b) {
    if (pad.buttons[b] && kStandardToDesktop[b] >= 0) state.buttons[kStandardToDesktop[b]] = 0x80;
  }
  auto pressed = [&](int b) { return b < buttonCount && pad.buttons[b]; };
  if (pressed(12)) state.y = -1000;
  if (pressed(13)) state.y = 1000;
  if (pressed(14)) state.x = -1000;
  if (pressed(15)) state.x = 1000;
  return state;
}

}  // namespace zephrin::platform::web
