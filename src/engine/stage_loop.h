// The stage loop: load, run and paused modes, the stage timer and the per-frame order of work.
#pragma once

// Its state, StageLoopState (the stage timer and the pause switch), is part of the engine state
// (state/engine_state.h).

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// One step of the stage loop; called once per tick while EngineMode is 1.
void StageStep(Engine& e);

}  // namespace zephrin::engine
