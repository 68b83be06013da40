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

// How a loop pass decides to tick.
enum class Pacing : uint8_t {
  // A pass ticks when the engine's clock has passed the next tick, and otherwise waits: at most
  // one tick per pass, a late tick is not made up, the schedule restarts from the late tick. The
  // player window and `zephrin-tool run` (whose headless clock is always past the next tick).
  kClock,
  // Every pass that handles no event ticks; the caller's budget paces the ticks (the web page's
  // refresh pacer, replays in the page, `zephrin-tool soak`).
  kCaller,
};

inline constexpr uint64_t kNoLimit = ~uint64_t{0};

// What one call of DriveLoop may spend: it runs loop passes until one of these is used up or the
// running flag clears. A pass that handles an event counts as a pass but not as a tick.
struct FrameBudget {
  // Ticks at most; once they ran the drive ends. 0: no tick, but the waiting events and the
  // open dialog are still handled.
  uint64_t ticks = kNoLimit;
  uint64_t passes = kNoLimit;  // loop passes at most
  // Stops after the pass in which the engine's clock (Clock::Counter) reached this value; 0 for
  // no time limit. At least one pass always runs.
  uint64_t untilCounter = 0;
  Pacing pacing = Pacing::kClock;
};

// Told of every tick a drive runs, around it: the program's own work per tick (recording,
// frame hashes, the author's mode, scripted input) without a loop of its own.
class TickObserver {
 public:
  virtual ~TickObserver() = default;
  // Before the tick polls the input devices.
  virtual void BeforeTick(Engine& e) { (void)e; }
  // After the tick; it may clear the running flag to end the run.
  virtual void AfterTick(Engine& e) { (void)e; }
};

// The one loop driver of every program (the player window, the web page, `run`, `soak`): runs
// loop passes within `budget` and returns the ticks it ran. Each pass handles one waiting event;
// or else, while a dialog is open, gives the dialog its frame (engine/dialogs.h) and ends the
// drive, since no tick runs then; or else ticks as `pacing` says.
uint64_t DriveLoop(Engine& e, const FrameBudget& budget, TickObserver* observer = nullptr);

// One pass with clock pacing: DriveLoop for a single pass. True when a tick ran.
bool LoopIteration(Engine& e);

// Runs the loop with clock pacing until the running flag clears.
void RunMainLoop(Engine& e, TickObserver* observer = nullptr);

// One tick: poll the input devices, then act on EngineMode (0 menus + present, 1 stage step,
// 2 reset, 3 quit, others nothing).
void Tick(Engine& e);

// Audio shutdown (display and input belong to the backend, which releases them after this).
void ShutDown(Engine& e);

}  // namespace zephrin::engine
