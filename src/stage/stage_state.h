// State of the stage subsystem, held by the Engine.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::stage {

struct StageState {};

}  // namespace zephrin::stage
