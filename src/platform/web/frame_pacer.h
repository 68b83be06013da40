// The web player's tick clock. The browser calls the page once per screen refresh (60, 120,
// 144 Hz or whatever the screen runs at, and not at all while the tab is hidden); the engine
// ticks 60 times a second whatever the screen. The pacer keeps the time not yet ticked and says
// how many ticks each refresh owes: none on most refreshes of a fast screen, one per refresh at
// 60 Hz, and after a stall (a slow frame, a debugger, a tab switch) at most a few, so that the
// game neither races to catch up nor spirals.
#pragma once

#include <cstdint>

namespace zephrin::platform::web {

class FramePacer {
 public:
  static constexpr double kTickMs = 1000.0 / 60.0;
  // At most this many ticks are run for one refresh; time beyond them is dropped.
  static constexpr int kMaxTicksPerFrame = 4;

  // The ticks owed at time `nowMs` (a monotonic clock in milliseconds). The first call starts
  // the clock and owes one tick.
  int TicksDue(double nowMs);

  // Forgets the time since the last call (after a pause): the next call starts the clock again.
  void Restart() { started_ = false; }

 private:
  bool started_ = false;
  double lastMs_ = 0;
  double owedMs_ = 0;
};

}  // namespace zephrin::platform::web
