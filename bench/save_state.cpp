// Save states on a real game: what one snapshot of the running demo costs (SaveState into a
// buffer kept between calls), what bringing it back costs (LoadState), and, beside them, one
// tick of the same moment. These are the figures that decide whether a ring of snapshots taken
// every few ticks (a rewind) fits into the tick's time: the state's size is a counter.
//
// Measured on a 2-core share of a busy machine (load 8): SaveState 23 ms, LoadState 19 ms, a tick
// 0.065 ms, the state 794 KiB. A snapshot through the save-state path costs more than a whole
// tick's period (16.7 ms): most of it is copying and hashing the 13 MB of tables, graphics memory
// and the script store among them, which hardly change within a stage. A rewind ring needs
// snapshots of what changed instead.
//
// Run from the repository after a native build (which builds the demo):
//   build/release/bench_save_state
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/save_state.h"
#include "platform/headless/headless.h"
#include "platform/input_script.h"

namespace zephrin {
namespace {

constexpr const char* kGame = "games/demo/build";
constexpr const char* kInput = "games/demo/replays/right-fern1.txt";
constexpr uint64_t kTicks = 900;  // act 1, running

// The demo played headless from its replay for kTicks; null when the demo or replay is missing.
struct Played {
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> engine = MakeEngine();
  platform::InputScript script;
  size_t next = 0;
  uint8_t held = 0;

  bool Start() {
    std::ifstream in(kInput);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!platform::ParseInputScript(text.str(), script, error)) return false;
    Engine& e = *engine;
    backend.keepLogs = false;
    e.platform = backend.Devices();
    e.pack.root = kGame;
    backend.gameFolder = kGame;
    engine::StartUp(e);
    while (e.core.ticks < kTicks && e.core.running != 0) Tick();
    return e.core.running != 0 && e.core.ticks == kTicks;
  }
  void Tick() {
    Engine& e = *engine;
    while (next < script.entries.size() && script.entries[next].tick <= e.core.ticks) {
      held = script.entries[next++].controls;
    }
    backend.HoldControls(held, e.input.ControlMap.data());
    engine::LoopIteration(e);
  }
};

void BM_SaveState(benchmark::State& state) {
  Played p;
  if (!p.Start()) {
    state.SkipWithError("run from the repository after a build (no demo or replay)");
    return;
  }
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    engine::SaveState(*p.engine, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["state_KiB"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(BM_SaveState)->Unit(benchmark::kMillisecond);

void BM_LoadState(benchmark::State& state) {
  Played p;
  if (!p.Start()) {
    state.SkipWithError("run from the repository after a build (no demo or replay)");
    return;
  }
  std::vector<uint8_t> bytes;
  engine::SaveState(*p.engine, bytes);
  std::string error;
  for (auto _ : state) {
    if (!engine::LoadState(*p.engine, bytes.data(), bytes.size(), error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
}
BENCHMARK(BM_LoadState)->Unit(benchmark::kMillisecond);

// One tick of the moment the states above are taken at, for scale.
void BM_TickOfTheSameMoment(benchmark::State& state) {
  Played p;
  if (!p.Start()) {
    state.SkipWithError("run from the repository after a build (no demo or replay)");
    return;
  }
  std::vector<uint8_t> bytes;
  engine::SaveState(*p.engine, bytes);
  const size_t next = p.next;
  const uint8_t held = p.held;
  std::string error;
  uint64_t ticks = 0;
  for (auto _ : state) {
    // Every 60 ticks back to the moment and its place in the replay, so that each tick is one of
    // act 1.
    if (++ticks % 60 == 0) {
      state.PauseTiming();
      engine::LoadState(*p.engine, bytes.data(), bytes.size(), error);
      p.next = next;
      p.held = held;
      state.ResumeTiming();
    }
    p.Tick();
  }
}
BENCHMARK(BM_TickOfTheSameMoment)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zephrin

BENCHMARK_MAIN();
