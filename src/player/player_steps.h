// The per-frame player steps the object cycle and the stage loop run: animation, tile collision,
// player frame drawing and the camera. Each acts on player record `p` (0 or 1).
#pragma once

#include <cstdint>

#include "player/player_context.h"

namespace zephrin::player {

// Advances the player's animation frame.
void PlayerAnimationStep(const PlayerContext& e, int p);

// Applies the velocities against the stage's collision masks (airborne sweep or ground walk).
void PlayerTileCollisionStep(const PlayerContext& e, int p);

// Before drawing: the animation-change step (height shift when the animation changed).
void PlayerAnimationChangeStep(const PlayerContext& e, int p);

// Draws the player's current animation frame.
void DrawPlayerFrame(const PlayerContext& e, int p);

// The camera step of `style` (0 or 1; others do nothing) following player p.
void CameraFollow(const PlayerContext& e, int p, uint8_t style);

// The camera step while the camera is disabled.
void CameraDisabled(const PlayerContext& e, int p);

}  // namespace zephrin::player
