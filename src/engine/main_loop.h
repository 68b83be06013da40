// Program start-up, the fixed-rate main loop, engine modes and shutdown.
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// Start-up in order: trigonometry tables, pack detection of "Data.bin" in the game folder, the
// game configuration, the " (Using Data Folder)" suffix without a pack, the devices (input,
// display, audio; a failure clears the running flag), the frame clock, the start-up selection
// and the reset of the script store. `e.platform` and `e.pack.root` are set by the caller.
void StartUp(Engine& e);

// One pass of the loop: handles one waiting event, or else runs a tick when the clock has passed
// the next tick (at most one per pass; a late tick is not made up, the schedule restarts from it),
// or else waits. True when a tick ran.
bool LoopIteration(Engine& e);

// Runs LoopIteration while the running flag is set.
void RunMainLoop(Engine& e);

// One tick: poll the input devices, then act on EngineMode (0 menus + present, 1 stage step,
// 2 reset, 3 quit, others nothing).
void Tick(Engine& e);

// Audio shutdown (display and input belong to the backend, which releases them after this).
void ShutDown(Engine& e);

}  // namespace zephrin::engine
