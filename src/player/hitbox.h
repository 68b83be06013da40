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

namespace zephrin {
struct Engine;
}

namespace zephrin::player {

struct Hitbox {
  std::array<int8_t, 8> Left = {};
  std::array<int8_t, 8> Top = {};
  std::array<int8_t, 8> Right = {};
  std::array<int8_t, 8> Bottom = {};
};

// The box a player collides with until character hitboxes are loaded: 20 pixels wide and 40
// tall around the origin. Variants 0, 1, 4 and 5 (feet down or up) are (-10, -20, 10, 20);
// variants 2, 3, 6 and 7 (feet to a side) are the same box turned a quarter: (-20, -10, 20, 10).
inline constexpr Hitbox kDefaultHitbox = {
    {-10, -10, -20, -20, -10, -10, -20, -20},
    {-20, -20, -10, -10, -20, -20, -10, -10},
    {10, 10, 20, 20, 10, 10, 20, 20},
    {20, 20, 10, 10, 20, 20, 10, 10},
};

// The hitbox of player p's current animation frame (p is 0 or 1; any other number reads
// player 0's). Every collision operation reads the box through this one function.
const Hitbox& CurrentHitbox(const Engine& e, int p);

}  // namespace zephrin::player
