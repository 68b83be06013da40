// The on-screen controls added to the devices the engine reads.
#include "platform/web/touch_controls.h"

#include "platform/replay.h"

namespace zephrin::platform::web {

void AddTouchControls(uint8_t touchBits, const uint8_t* controlMap, uint8_t* keyboard256,
                      ControllerState& controller) {
  if (touchBits == 0) return;
  // The touched controls as the devices would hold them on their own (the replay's mapping),
  // then merged into what the devices hold.
  uint8_t keys[256];
  ControllerState pad;
  ControlsToDevices(touchBits, controlMap, keys, pad);
  for (int i = 0; i < 256; ++i) keyboard256[i] |= keys[i];
  if (pad.x != 0) controller.x = pad.x;
  if (pad.y != 0) controller.y = pad.y;
  for (int b = 0; b < 32; ++b) controller.buttons[b] |= pad.buttons[b];
}

}  // namespace zephrin::platform::web
