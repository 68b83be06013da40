// The author's debug overlay, computed from the engine state behind the current picture.
#pragma once

#include "platform/dev_view.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// Fills `out`: the collision mask of player 0's plane for the foreground tiles in view, each
// player's upright hitbox, the box of each object's current sprite frame in view (with its
// type), and the stage boundaries, all in picture pixels. Reads the engine only.
void ComputeDebugShapes(const Engine& e, platform::DebugShapes& out);

}  // namespace zephrin::engine
