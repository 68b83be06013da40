// The web player's tick clock.
#include "platform/web/frame_pacer.h"

namespace zephrin::platform::web {

int FramePacer::TicksDue(double nowMs) {
  if (!started_) {
    started_ = true;
    lastMs_ = nowMs;
    owedMs_ = 0;
    return 1;
  }
  double elapsed = nowMs - lastMs_;
  lastMs_ = nowMs;
  if (elapsed < 0) elapsed = 0;  // a clock that went back owes nothing
  owedMs_ += elapsed;
  // Refresh intervals jitter around 16.67 ms at 60 Hz: a tick is due once nearly a whole tick's
  // time is owed, and what is left over (also when negative) carries on, so that the long-run
  // rate stays 60 per second without skipping or doubling ticks on jitter.
  constexpr double kSlackMs = 2.0;
  int ticks = 0;
  while (owedMs_ >= kTickMs - kSlackMs && ticks < kMaxTicksPerFrame) {
    owedMs_ -= kTickMs;
    ++ticks;
  }
  // A stall: what the catch-up did not cover is dropped.
  if (ticks == kMaxTicksPerFrame && owedMs_ > kTickMs) owedMs_ = 0;
  return ticks;
}

}  // namespace zephrin::platform::web
