#include "platform/system_clock.h"

#include <gtest/gtest.h>

namespace zephrin::platform {
namespace {

// How much processor time a wait costs is measured by bench_clock, not here: a loaded machine
// would make any bound in a test flaky.
TEST(SystemClock, WaitsPastTheTarget) {
  SystemClock clock;
  const uint64_t start = clock.Counter();
  for (int i = 1; i <= 6; ++i) {
    const uint64_t target = start + i * clock.Frequency() / 60;
    clock.WaitUntil(target);
    EXPECT_GT(clock.Counter(), target);
  }
}

}  // namespace
}  // namespace zephrin::platform
