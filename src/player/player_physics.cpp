// Player physics defaults.
#include "player/player_physics.h"

namespace zephrin::player {

// Overwrites only tuning constants, so position, velocity and control state survive a call in
// mid-motion.
void ResetPlayerPhysics(PlayerObject& p) {
  p.TopSpeed = 0x60000;
  p.Acceleration = 0xC00;
  p.Deceleration = 0xC00;
  // Twice the ground rate: 0x1800 against 0xC00.
  p.AirAcceleration = 0x1800;
  p.AirDeceleration = 0x600;
  p.GravityStrength = 0x3800;
  p.JumpStrength = 0x68000;
  p.RollingDeceleration = 0x2000;
}

}  // namespace zephrin::player
