#include "platform/system_clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zephrin::platform {
namespace {

TEST(SystemClock, WaitsPastTheTargetMostlyAsleep) {
  SystemClock clock;
  const uint64_t start = clock.Counter();
  const std::clock_t cpuStart = std::clock();
  for (int i = 1; i <= 6; ++i) {
    const uint64_t target = start + i * clock.Frequency() / 60;
    clock.WaitUntil(target);
    EXPECT_GT(clock.Counter(), target);
  }
  // A tenth of a second of waiting should cost well under that in processor time; the bound is
  // loose so that a busy machine does not fail it, while a spinning wait (100%) would.
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuSeconds, 0.07);
}

}  // namespace
}  // namespace zephrin::platform
