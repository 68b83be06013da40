// State of the audio subsystem, held by the Engine.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::audio {

struct AudioState {};

}  // namespace zephrin::audio
