// The player's hitbox: the box the tile collision, the object collision built-ins and the camera
// measure a player with.
//
// A hitbox holds eight variants of four signed pixel offsets from the player's origin. Variant 0
// is the upright box used in the air, by the object collisions and by the camera; the ground
// walk picks one of the eight by collision mode and angle (0-1 floor, 2-3 right wall, 4-5 roof,
// 6-7 left wall; the odd ones for the steeper angles of each mode).
#pragma once

#include <array>
#include <cstdint>

#include "player/animation_state.h"
#include "player/player_state.h"

namespace zephrin::player {

// A plain 20 x 40 box around the origin, for tests and tools that need a player box without a
// character file. Variants 0, 1, 4 and 5 (feet down or up) are (-10, -20, 10, 20);
// variants 2, 3, 6 and 7 (feet to a side) are the same box turned a quarter: (-20, -10, 20, 10).
inline constexpr Hitbox kDefaultHitbox = {
    {-10, -10, -20, -20, -10, -10, -20, -20},
    {-20, -20, -10, -10, -20, -20, -10, -10},
    {10, 10, 20, 20, 10, 10, 20, 20},
    {20, 20, 10, 10, 20, 20, 10, 10},
};

// The hitbox of player p's current animation frame, from the loaded character data; an all-zero
// box when p is not 0 or 1 or the frame lies outside its tables. Every collision operation
// reads the box through this one function.
const Hitbox& CurrentHitbox(const PlayerState& s, int p);

}  // namespace zephrin::player
