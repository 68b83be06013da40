// State of the audio subsystem: music slots and sound-effect slots.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::audio {

struct AudioState {
  int32_t globalSoundCount = 0;  // slots 0 .. count-1 hold the global effects
  int32_t stageSoundCount = 0;   // the stage's effects follow the global ones
};

}  // namespace zephrin::audio
