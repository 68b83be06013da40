// State of the objects subsystem, held by the Engine.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::objects {

struct ObjectState {};

}  // namespace zephrin::objects
