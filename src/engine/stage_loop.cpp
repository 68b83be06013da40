// Stage loop. Until stages load, a step only moves from Load to Run and presents the frame.
#include "engine/stage_loop.h"

#include "engine/engine.h"
#include "platform/present.h"

namespace zephrin::engine {

void StageStep(Engine& e) {
  StageLoopState& s = e.stageLoop;
  switch (s.StageMode) {
    case kStageLoad:
      s.CameraEnabled = 1;
      s.XScrollOffset = 0;
      s.YScrollOffset = 0;
      s.PauseEnabled = 0;
      s.TimeEnabled = 0;
      s.MilliSeconds = 0;
      s.Seconds = 0;
      s.Minutes = 0;
      s.StageMode = kStageRun;
      break;
    case kStageRun:
    case kStagePaused:
      platform::Present(e);
      break;
    default:
      break;
  }
}

}  // namespace zephrin::engine
