// Tick rate of the whole engine on a real game: the demo's first act played headless from its
// input script (the title screen, then act 1 to the goal and the start of act 2), every tick as
// the player program runs it. Built natively and with emscripten (cmake/web.cmake, run under
// node), so that the web build's rate can be set beside the native one.
//
// Usage: bench_tick_rate [GAME_DIR [INPUT [TICKS [ROUNDS]]]]
// (defaults: games/demo/build, games/demo/replays/right-fern1.txt, 1500, 5; run from the
// repository after a native build, which builds the demo). Prints ticks per second of each
// round and the best.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/input_script.h"

namespace {

using zephrin::Engine;

// One run from start-up; the ticks run (fewer when the game quits early).
uint64_t PlayOnce(const std::string& game, const zephrin::platform::InputScript& script,
                  uint64_t ticks) {
  std::unique_ptr<Engine> engine = zephrin::MakeEngine();
  Engine& e = *engine;
  zephrin::platform::headless::HeadlessBackend backend;
  backend.keepLogs = false;
  e.platform = backend.Devices();
  e.pack.root = game;
  backend.gameFolder = game;
  zephrin::engine::StartUp(e);
  size_t next = 0;
  uint8_t held = 0;
  uint64_t tick = 0;
  while (tick < ticks && e.core.running != 0) {
    while (next < script.entries.size() && script.entries[next].tick <= tick) {
      held = script.entries[next++].controls;
    }
    backend.HoldControls(held, e.input.ControlMap.data());
    if (zephrin::engine::LoopIteration(e)) ++tick;
  }
  zephrin::engine::ShutDown(e);
  return tick;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string game = argc > 1 ? argv[1] : "games/demo/build";
  const std::string input = argc > 2 ? argv[2] : "games/demo/replays/right-fern1.txt";
  const uint64_t ticks = argc > 3 ? std::stoull(argv[3]) : 1500;
  const int rounds = argc > 4 ? std::stoi(argv[4]) : 5;
  std::ifstream in(input);
  if (!in) {
    std::fprintf(stderr, "bench_tick_rate: cannot read '%s'\n", input.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  zephrin::platform::InputScript script;
  std::string error;
  if (!zephrin::platform::ParseInputScript(text.str(), script, error)) {
    std::fprintf(stderr, "bench_tick_rate: %s: %s\n", input.c_str(), error.c_str());
    return 2;
  }
  double best = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t ran = PlayOnce(game, script, ticks);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = static_cast<double>(ran) / seconds;
    if (rate > best) best = rate;
    std::printf("round %d: %llu ticks in %.3f s, %.0f ticks/s\n", round + 1,
                static_cast<unsigned long long>(ran), seconds, rate);
  }
  std::printf("best: %.0f ticks/s (%.1f times real time)\n", best, best / 60.0);
  return 0;
}
