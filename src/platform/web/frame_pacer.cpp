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
  // Refresh times jitter around 16.67 ms apart at 60 Hz (more so where the browser runs the
  // frame callback late, on a slow or throttled machine): a tick is due once half a tick's time
  // is owed, and what is left over (also when negative) carries on. The ticks run are then the
  // owed time rounded to whole ticks, so that a refresh late by up to half a tick neither skips
  // nor doubles one, and the long-run rate stays 60 per second.
  constexpr double kDueMs = kTickMs / 2;
  int ticks = 0;
  while (owedMs_ >= kDueMs && ticks < kMaxTicksPerFrame) {
    owedMs_ -= kTickMs;
    ++ticks;
  }
  // A stall: what the catch-up did not cover is dropped.
  if (ticks == kMaxTicksPerFrame && owedMs_ > kTickMs) owedMs_ = 0;
  return ticks;
}

}  // namespace zephrin::platform::web
