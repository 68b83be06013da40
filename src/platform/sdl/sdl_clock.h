// The frame clock over SDL's performance counter. Waiting sleeps for all but the last fraction of
// a millisecond and spins only for that, so a game at 60 ticks per second uses almost no
// processor time between ticks and still ticks on time (vsync is not relied on).
#pragma once

#include "platform/platform.h"

namespace zephrin::platform::sdl {

class SdlClock : public Clock {
 public:
  uint64_t Frequency() override;
  uint64_t Counter() override;
  void WaitUntil(uint64_t target) override;
};

}  // namespace zephrin::platform::sdl
