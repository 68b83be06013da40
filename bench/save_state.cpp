// Save states on a real game: what one snapshot of the running demo costs (SaveState into a
// buffer kept between calls), what bringing it back costs (LoadState), and, beside them, one
// tick of the same moment. These are the figures that decide whether a ring of snapshots taken
// every few ticks (a rewind) could fit into the tick's time, and what the rewind ring's own
// moments cost instead: sizes are counters.
//
// Measured on a 2-core share of a busy machine (load 8): SaveState 23 ms, LoadState 19 ms, a tick
// 0.065 ms, the state 794 KiB. A snapshot through the save-state path costs more than a whole
// tick's period (16.7 ms): most of it is copying and hashing the 13 MB of tables, graphics memory
// and the script store among them, which hardly change within a stage. The rewind ring keeps only
// what changed: 0.74 ms a moment (every 15 ticks), at most 82 KiB of changes in act 1, 21.7 MiB
// for the ring of 40 moments.
//
// Run from the repository after a native build (which builds the demo):
//   build/release/bench_save_state
#include <benchmark/benchmark.h>

#include <algorithm>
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

  // A moment to come back to, with its place in the replay.
  std::vector<uint8_t> mark;
  size_t markNext = 0;
  uint8_t markHeld = 0;
  void Mark() {
    engine::SaveState(*engine, mark);
    markNext = next;
    markHeld = held;
  }
  bool BackToMark(std::string& error) {
    next = markNext;
    held = markHeld;
    return engine::LoadState(*engine, mark.data(), mark.size(), error);
  }
};

// Starts `p`, or marks the benchmark skipped when the demo or its replay is not there.
bool StartOrSkip(Played& p, benchmark::State& state) {
  if (p.Start()) return true;
  state.SkipWithError("run from the repository after a build (no demo or replay)");
  return false;
}

void BM_SaveState(benchmark::State& state) {
  Played p;
  if (!StartOrSkip(p, state)) return;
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
  if (!StartOrSkip(p, state)) return;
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

// Keeping a rewind moment after 15 ticks of play (the player's spacing): the comparison of the
// tables with the newest moment and the copy of what changed. Counters: the room the moment's
// changes took, and the ring's memory as the player makes it (10 s: 40 moments).
void BM_KeepRewindMoment(benchmark::State& state) {
  Played p;
  if (!StartOrSkip(p, state)) return;
  engine::RewindRing ring;
  engine::StartRewind(*p.engine, ring, 15, 40, 256 * 1024);
  p.Mark();
  std::string error;
  size_t most = 0;
  uint64_t kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // back to the moment every 450 ticks: all of it act 1
    if (++kept % 30 == 0 && !p.BackToMark(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < 15; ++i) p.Tick();
    state.ResumeTiming();
    engine::KeepMoment(*p.engine, ring);
    if (ring.count > 0) most = std::max(most, ring.moments[static_cast<size_t>(ring.newest)].bytes);
  }
  state.counters["moment_KiB_most"] = static_cast<double>(most) / 1024;
  state.counters["ring_MiB"] =
      static_cast<double>(ring.head.size() + ring.undo.size()) / (1024 * 1024);
}
BENCHMARK(BM_KeepRewindMoment)->Unit(benchmark::kMillisecond);

// One tick of the moment the states above are taken at, for scale.
void BM_TickOfTheSameMoment(benchmark::State& state) {
  Played p;
  if (!StartOrSkip(p, state)) return;
  p.Mark();
  std::string error;
  uint64_t ticks = 0;
  for (auto _ : state) {
    // Every 60 ticks back to the moment and its place in the replay, so that each tick is one of
    // act 1.
    if (++ticks % 60 == 0) {
      state.PauseTiming();
      if (!p.BackToMark(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      state.ResumeTiming();
    }
    p.Tick();
  }
}
BENCHMARK(BM_TickOfTheSameMoment)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zephrin

BENCHMARK_MAIN();
