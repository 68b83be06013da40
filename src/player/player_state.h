// The two player records. Scripts reach the current player's record through the Player variables
// (Player.XPos and the others); the physics, collision, animation and camera steps move it.
#pragma once

#include <array>
#include <cstdint>

#include "player/hitbox.h"

namespace zephrin::player {

// Fields in the engine's order. Positions, velocities, speeds and physics constants are 16.16.
struct PlayerObject {
  int32_t XPos = 0;
  int32_t YPos = 0;
  int32_t XVelocity = 0;
  int32_t YVelocity = 0;
  int32_t Speed = 0;
  int32_t ScreenXPos = 0;
  int32_t ScreenYPos = 0;
  int32_t Angle = 0;  // 0-255
  int32_t Rotation = 0;
  int32_t Timer = 0;  // jump flag
  uint8_t Type = 0;   // character slot
  uint8_t State = 0;
  uint8_t CollisionMode = 0;   // 0 floor, 1 right wall, 2 roof, 3 left wall
  int32_t AnimationTimer = 0;  // not a script variable
  uint8_t Animation = 0;
  uint8_t AnimationSpeed = 0;
  uint8_t PreviousAnimation = 0;  // not a script variable
  uint8_t Frame = 0;
  uint8_t Direction = 0;  // 0 right, 1 left
  uint8_t Skidding = 0;
  uint8_t Pushing = 0;
  uint8_t CollisionPlane = 0;
  int8_t ControlMode = 0;
  uint8_t FrictionLoss = 0;
  int32_t LookPos = 0;
  int32_t TopSpeed = 0;
  int32_t Acceleration = 0;
  int32_t Deceleration = 0;
  int32_t AirAcceleration = 0;
  int32_t AirDeceleration = 0;
  int32_t GravityStrength = 0;
  int32_t JumpStrength = 0;
  int32_t RollingAcceleration = 0;
  int32_t RollingDeceleration = 0;
  uint8_t Visible = 0;
  uint8_t TileCollisions = 0;
  uint8_t ObjectInteraction = 0;
  uint8_t Left = 0;
  uint8_t Right = 0;
  uint8_t Up = 0;
  uint8_t Down = 0;
  uint8_t JumpPress = 0;
  uint8_t JumpHold = 0;
  uint8_t FollowPlayer1 = 0;
  uint8_t TrackScroll = 0;
  uint8_t Gravity = 0;  // 1 airborne, 0 on the ground
  uint8_t Water = 0;
  std::array<uint8_t, 3> Flailing = {};  // left, middle, right floor sensor
  uint8_t RunningSpeed = 0;
  uint8_t WalkingSpeed = 0;
  uint8_t JumpingSpeed = 0;
};

struct PlayerState {
  std::array<PlayerObject, 2> players = {};
  // Shift registers of Up, Down, Left, Right, JumpPress, JumpHold; bit 0 is the newest frame.
  std::array<uint16_t, 6> InputHistory = {};
  // The box CurrentHitbox gives both players until character hitboxes are loaded; tests set it.
  Hitbox defaultHitbox = kDefaultHitbox;
};

}  // namespace zephrin::player
