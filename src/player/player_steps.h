// The per-frame player steps the object cycle and the stage loop run: animation, tile collision,
// player frame drawing and the camera. Each acts on player record `p` (0 or 1).
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::player {

// Advances the player's animation frame.
void PlayerAnimationStep(Engine& e, int p);

// Applies the velocities against the stage's collision masks (airborne sweep or ground walk).
void PlayerTileCollisionStep(Engine& e, int p);

// Before drawing: the animation-change step (height shift when the animation changed).
void PlayerAnimationChangeStep(Engine& e, int p);

// Draws the player's current animation frame.
void DrawPlayerFrame(Engine& e, int p);

// The camera step of `style` (0 or 1; others do nothing) following player p.
void CameraFollow(Engine& e, int p, uint8_t style);

// The camera step while the camera is disabled.
void CameraDisabled(Engine& e, int p);

}  // namespace zephrin::player
