// The stage loop: load, run and paused modes, the stage timer and the per-frame order of work.
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

struct StageLoopState {
  uint8_t TimeEnabled = 0;
  uint8_t frameCount = 0;  // frames within the current second, 0-59
  uint8_t MilliSeconds = 0;
  uint8_t Seconds = 0;
  uint8_t Minutes = 0;
  uint8_t PauseEnabled = 0;
};

// One step of the stage loop; called once per tick while EngineMode is 1.
void StageStep(Engine& e);

}  // namespace zephrin::engine
