// State of the player subsystem, held by the Engine.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::player {

struct PlayerState {};

}  // namespace zephrin::player
