// The page's on-screen controls (a d-pad and the buttons A, B, C and Start drawn for fingers)
// as the engine sees them: the controls the fingers hold are added to the keyboard and the
// controller the backend reads, through the engine's current control map, exactly as the keys
// and buttons mapped to them would be. A script, a replay recording and the built-in menus see
// held keys, never where they came from.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zephrin::platform::web {

// Adds the controls in `touchBits` (bit 0 Up ... bit 7 Start, as in input scripts) to a keyboard
// state (256 bytes by scan code) and a controller state read from the real devices, through
// `controlMap` (the engine's: 0-7 scan codes of the controls, 8 Start and 9-11 ButtonA-C
// controller buttons). Keys and buttons already down stay down; a direction touched overrides
// the stick's axis on that side.
void AddTouchControls(uint8_t touchBits, const uint8_t* controlMap, uint8_t* keyboard256,
                      ControllerState& controller);

}  // namespace zephrin::platform::web
