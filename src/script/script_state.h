// State of the script subsystem, held by the Engine.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::script {

struct ScriptState {};

}  // namespace zephrin::script
