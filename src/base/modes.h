// The engine mode and the stage mode: which loop the main loop runs this tick, and where the
// stage loop (or the built-in menus) stands. Plain state at the bottom of the layers, so that the
// menus and the scripts, which switch modes, need nothing of the engine above them.
#pragma once

#include <cstdint>

namespace zephrin::base {

enum EngineModeValue : uint8_t { kModeMenu = 0, kModeStage = 1, kModeReset = 2, kModeQuit = 3 };

enum StageModeValue : uint8_t { kStageLoad = 0, kStageRun = 1, kStagePaused = 2 };

struct ModeState {
  uint8_t EngineMode = kModeStage;  // the start-up selection sets it before the first tick
  uint8_t StageMode = kStageLoad;   // also the built-in menus' state
};

}  // namespace zephrin::base
