// The camera: which 320 x 240 part of the stage is shown. It follows player 0, keeps the view
// inside the stage boundaries, eases the boundaries toward the targets scripts set, and writes
// the player's on-screen position (ScreenXPos, ScreenYPos).
//
// The stage loop runs one update per frame, after the object cycle and before drawing, while
// entity 0 is the player object: `CameraFollow` with Stage.CameraStyle while Stage.CameraEnabled
// is 1, `CameraDisabled` otherwise (both declared in player/player_steps.h). The stage loader
// calls `CameraReset` once a stage has loaded. The window, lead and lag live in
// `e.players.camera`; the scroll in `e.stageLoop`; the boundaries in `e.stage`.
#pragma once

#include <cstdint>

#include "player/player_context.h"

namespace zephrin::player {

// Centres the camera window on player 0: left = x - 160, top = y - 104 (whole pixels), 320 x 240.
// The lead and the lag keep their values.
void CameraReset(PlayerState& players);

// How far player p stands taller than it is tracked: Bottom[0] of hitbox 0 of character slot 0
// (the standing box) minus Bottom[0] of the hitbox of p's current frame. The vertical tracking
// follows (YPos >> 16) minus this, so a rolling or crouching player is tracked as if standing.
int32_t StandingHeightCorrection(const PlayerState& s, int p);

}  // namespace zephrin::player
