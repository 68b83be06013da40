// The two player records. Scripts reach the current player's record through the Player variables
// (Player.XPos and the others); the physics, collision, animation and camera steps move it.
#pragma once

#include <array>
#include <cstdint>

#include "player/animation_state.h"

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

// Writes the default physics constants into `p`, as the act layout does when it places the
// player: TopSpeed 6.0, Acceleration and Deceleration 0.046875, AirAcceleration 0.09375,
// AirDeceleration 0.0234375, GravityStrength 0.21875, JumpStrength 6.5, RollingDeceleration 0.125
// (all 16.16). RollingAcceleration keeps its value.
inline void ResetPlayerPhysics(PlayerObject& p) {
  p.TopSpeed = 0x60000;
  p.Acceleration = 0xC00;
  p.Deceleration = 0xC00;
  p.AirAcceleration = 0x1800;
  p.AirDeceleration = 0x600;
  p.GravityStrength = 0x3800;
  p.JumpStrength = 0x68000;
  p.RollingDeceleration = 0x2000;
}

struct PlayerState {
  std::array<PlayerObject, 2> players = {};
  // Shift registers of Up, Down, Left, Right, JumpPress, JumpHold; bit 0 is the newest frame.
  std::array<uint16_t, 6> InputHistory = {};
  // Character slots 0 and 1 (a player's Type names its slot) and the shared hitbox table.
  std::array<CharacterSlot, kCharacterSlots> characters = {};
  std::array<Hitbox, kHitboxCount> Hitboxes = {};
  CameraState camera;
};

}  // namespace zephrin::player
