// The stage loop: load, run and paused modes, the stage timer and the per-frame order of work.
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

enum StageModeValue : uint8_t { kStageLoad = 0, kStageRun = 1, kStagePaused = 2 };

struct StageLoopState {
  uint8_t StageMode = kStageLoad;  // also the built-in menus' state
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
