// Frame clock benchmark: one wait of a sixtieth of a second on the player program's clock. The
// wait should sleep most of that time, so the processor time per wait (the CPU column) should
// stay far below the real time; a spinning wait would show them equal.
#include <benchmark/benchmark.h>

#include "platform/sdl/sdl_clock.h"

namespace {

void BM_WaitOneFrame(benchmark::State& state) {
  zephrin::platform::sdl::SdlClock clock;
  const uint64_t frame = clock.Frequency() / 60;
  for (auto _ : state) clock.WaitUntil(clock.Counter() + frame);
}
BENCHMARK(BM_WaitOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
