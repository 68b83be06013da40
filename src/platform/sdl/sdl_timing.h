// Time measurements of the game window: milliseconds since a performance counter value, and the
// processor time of the whole process.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zephrin::platform::sdl {

// Milliseconds since the performance counter read `start`.
inline double MsSince(uint64_t start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Processor time of the whole process so far (the renderer's threads included), in ms.
inline double ProcessCpuMs() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  const auto ms = [](const FILETIME& f) {  // 100 ns units
    return static_cast<double>((static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime) /
           1e4;
  };
  return ms(kernel) + ms(user);
#else
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
}

}  // namespace zephrin::platform::sdl
