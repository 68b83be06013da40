// Player physics. For now only the default physics constants that a player gets when the act
// layout places it.
#pragma once

#include "player/player_state.h"

namespace zephrin::player {

// Writes the default physics constants into `p`: TopSpeed 6.0, Acceleration and Deceleration
// 0.046875, AirAcceleration 0.09375, AirDeceleration 0.0234375, GravityStrength 0.21875,
// JumpStrength 6.5, RollingDeceleration 0.125 (all 16.16). RollingAcceleration keeps its value.
void ResetPlayerPhysics(PlayerObject& p);

}  // namespace zephrin::player
