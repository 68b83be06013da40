// The object collision operations behind the script functions PlayerObjectCollision,
// ObjectTileCollision and ObjectTileGrip. Each returns the value the script's CheckResult takes.
//
// The player's box is variant 0 of its current hitbox (L, T, R, B, whole pixels from the origin).
// Boxes of objects are given in stage pixels: whole pixels for the touch test, 16.16 for the
// solid box and the platform.
#pragma once

#include <cstdint>

#include "objects/object_state.h"
#include "player/hitbox.h"
#include "player/player_state.h"
#include "stage/stage_state.h"

namespace zephrin::player {

// The collision kinds of PlayerObjectCollision (script aliases C_TOUCH, C_BOX, C_PLATFORM).
enum ObjectCollisionKind : int32_t { kTouch = 0, kBox = 1, kPlatform = 2 };

// C_TOUCH: 1 when the player's box overlaps the box (all four comparisons strict), else 0. The
// player is not changed.
int32_t TouchCollision(const PlayerObject& p, const Hitbox& box, int32_t left, int32_t top,
                       int32_t right, int32_t bottom);

// C_BOX: a solid box. The player lands on its top (1), is stopped by its left (2) or right (3)
// side, or bumps its underside (4); 0 when nothing touched. Later tests see the player as the
// earlier ones left it, and the last one that hit gives the result. Landing sets the Flailing
// entry of each foot (left, middle, right) that landed.
int32_t BoxCollision(PlayerObject& p, const Hitbox& box, int32_t left, int32_t top, int32_t right,
                     int32_t bottom);

// C_PLATFORM: lands a player that is not rising and whose feet are between the platform's top and
// bottom (1); otherwise 0.
int32_t PlatformCollision(PlayerObject& p, const Hitbox& box, int32_t left, int32_t top,
                          int32_t right, int32_t bottom);

// Mode 0 of ObjectTileCollision: drops the object onto the tile floor when the probe point
// (object position + offset, whole pixels) is inside it; 1 then, else 0. Points on or outside the
// act's layout edges test nothing.
int32_t ObjectTileCollision(const stage::StageState& stage, objects::ObjectEntity& object,
                            int32_t xOffset, int32_t yOffset, int32_t plane);

// Mode 0 of ObjectTileGrip: looks for a floor in the tiles 16 pixels above, at and 16 below the
// probe point; the first tile with any floor in the column wins. Within 16 pixels the object
// moves onto it (1); further away the object is set to the probe's whole-pixel height and the
// result is 0. Nothing found: the object stays, 0.
int32_t ObjectTileGrip(const stage::StageState& stage, objects::ObjectEntity& object,
                       int32_t xOffset, int32_t yOffset, int32_t plane);

}  // namespace zephrin::player
