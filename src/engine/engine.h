// The one engine state (its layout is state/engine_state.h) and how one is made. Operations are
// free functions over the parts they need.
#pragma once

#include <memory>

#include "engine/present.h"
#include "engine/stage_loop.h"
#include "state/engine_state.h"

namespace zephrin {

// A fresh engine with every table at its initial value, not yet started.
std::unique_ptr<Engine> MakeEngine();

// Turns `e` back into a fresh engine in the memory it already has: closes its files, then builds
// the same initial values MakeEngine gives. Much cheaper than a new engine (no new pages to map),
// for callers that run many short sessions one after another. The platform devices and the game
// folder must be set again afterwards.
void ResetEngine(Engine& e);

}  // namespace zephrin
