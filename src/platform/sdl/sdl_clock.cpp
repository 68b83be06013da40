// The frame clock over SDL's performance counter.
#include "platform/sdl/sdl_clock.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace zephrin::platform::sdl {

uint64_t SdlClock::Frequency() {
  return SDL_GetPerformanceFrequency();
}

uint64_t SdlClock::Counter() {
  return SDL_GetPerformanceCounter();
}

void SdlClock::WaitUntil(uint64_t target) {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  // The operating system wakes a sleeper a little late (Linux: about 0.05 ms of timer slack);
  // that last stretch is spun instead, so ticks do not drift late. Kept short: every tick pays
  // for it in processor time.
  const uint64_t spin = frequency / 10000;  // 0.1 ms
  for (;;) {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now > target) return;
    const uint64_t left = target - now;
    if (left > spin) {
      const uint64_t sleepNs = (left - spin) * 1000000000ull / frequency;
      std::this_thread::sleep_for(std::chrono::nanoseconds(sleepNs));
    }
  }
}

}  // namespace zephrin::platform::sdl
