// A Clock over the operating system's monotonic clock, for backends that run in real time.
#pragma once

#include "platform/platform.h"

namespace zephrin::platform {

class SystemClock : public Clock {
 public:
  // Nanoseconds.
  uint64_t Frequency() override { return 1000000000ull; }
  uint64_t Counter() override;
  // Sleeps until about a millisecond before the target, then yields until it has passed, so a
  // waiting engine uses almost no processor time and still ticks on time.
  void WaitUntil(uint64_t target) override;
};

}  // namespace zephrin::platform
