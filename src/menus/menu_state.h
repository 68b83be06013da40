// State of the menus subsystem, held by the Engine.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::menus {

struct MenuState {};

}  // namespace zephrin::menus
