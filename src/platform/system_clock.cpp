/*
 * Reads the steady clock in nanoseconds and waits by comparing fresh readings with a target on
 * that same scale.
 */
#include "platform/system_clock.h"

#include <chrono>
#include <thread>

namespace zephrin::platform {

uint64_t SystemClock::Counter() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

void SystemClock::WaitUntil(uint64_t target) {
  constexpr uint64_t kSpinWindow = 1000000;  // the last millisecond is yielded, not slept
  for (;;) {
    const uint64_t now = Counter();
    // A target already passed returns here, so the unsigned subtraction below cannot wrap.
    if (now > target) return;
    const uint64_t left = target - now;
    if (left > kSpinWindow) {
      // With 5 ms left this sleeps for 4, then the loop reads the clock again.
      std::this_thread::sleep_for(std::chrono::nanoseconds(left - kSpinWindow));
    } else {
      std::this_thread::yield();
    }
  }
}

}  // namespace zephrin::platform
