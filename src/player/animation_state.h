// The character data of the two character slots: animations, animation frames and hitboxes, as
// the animation loader reads them from a character's animation file, and the camera's own state.
// Held in `player::PlayerState` (Engine::players).
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::player {

inline constexpr int kCharacterSlots = 2;
inline constexpr int kAnimationCount = 64;         // animations per character slot
inline constexpr int kAnimationFrameCount = 1024;  // frame records per character slot
inline constexpr int kHitboxesPerSlot = 8;         // slot s owns hitboxes 8s to 8s + 7
inline constexpr int kHitboxCount = kHitboxesPerSlot * kCharacterSlots;
inline constexpr int kHitboxVariants = 8;
inline constexpr int kFirstCharacterSheet = 16;  // slot s uses sheets 16 + 4s to 19 + 4s

// Animation numbers with a role in the engine.
inline constexpr uint8_t kWalkingAnimation = 5;
inline constexpr uint8_t kRunningAnimation = 6;
inline constexpr uint8_t kFastRunningAnimation = 8;
inline constexpr uint8_t kJumpingAnimation = 10;
inline constexpr uint8_t kLifeIconAnimation = 15;
inline constexpr uint8_t kRotatedAnimation = 34;
// AnimationTimer units per frame step: Speed 240 advances one frame every game frame.
inline constexpr int32_t kFrameStep = 240;

struct AnimationEntry {
  uint8_t FrameCount = 0;
  uint8_t Speed = 0;      // added to AnimationTimer each game frame
  uint8_t LoopFrame = 0;  // frame that follows the last one
  int32_t Frames = 0;     // first of FrameCount records in the slot's frame table
};

struct AnimationFrame {
  int32_t X = 0;  // source rectangle in the sheet
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t PivotX = 0;  // offset from the player's origin to the frame's top-left corner
  int32_t PivotY = 0;
  uint8_t Sheet = 0;   // sprite sheet slot
  uint8_t Hitbox = 0;  // hitbox number in the shared table of 16
};

// Edges in pixels from the player's origin, one set per variant 0-7. Variant 0 serves the airborne
// and object collisions, the camera and the Player.Collision* variables; the ground collision
// picks among all eight.
struct Hitbox {
  std::array<int8_t, kHitboxVariants> Left = {};
  std::array<int8_t, kHitboxVariants> Top = {};
  std::array<int8_t, kHitboxVariants> Right = {};
  std::array<int8_t, kHitboxVariants> Bottom = {};
};

// One character slot: everything that comes from the animation file, and the name of the
// character's script. Its compiled subs stay in script::PlayerScript of the same number.
struct CharacterSlot {
  char scriptName[64] = {};  // empty: the player has no script
  std::array<AnimationEntry, kAnimationCount> Animations = {};
  uint8_t RunningSpeed = 0;
  uint8_t WalkingSpeed = 0;
  uint8_t JumpingSpeed = 0;
  std::array<AnimationFrame, kAnimationFrameCount> AnimationFrames = {};
};

struct CameraWindowRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The camera's state between frames, in stage pixels. The window is set at each stage load; the
// lead and the lag are never reset.
struct CameraState {
  uint8_t CameraEnabled = 0;      // Stage.CameraEnabled: 1 follows player 0
  uint8_t CameraStyle = 0;        // Stage.CameraStyle
  CameraWindowRect CameraWindow;  // the window camera's 320 x 240 rectangle
  int32_t CameraLead = 0;         // horizontal look-ahead of the leading camera, -64 to 64
  int32_t CameraLag = 0;          // vertical lag, -32 to 32; 32 while tracking an airborne player
};

}  // namespace zephrin::player
