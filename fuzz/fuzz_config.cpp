// libFuzzer target for the game configuration on its own: the input is
// "Data/Game/GameConfig.bin" of an otherwise empty game folder, and the engine starts up with it
// as the player program does (title, object scripts, global variables, sounds, players, the stage
// lists), then runs a few ticks of whatever mode the start-up chose.
//
// Build with clang (-DZEPHRIN_FUZZ=ON) and run, for example:
//   build/fuzz/fuzz_config -max_len=8192 -rss_limit_mb=2048 corpus/
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/game_config.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/headless/headless.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
  fs::path root = zephrin::fuzzing::ScratchFolder("config");
  std::unique_ptr<zephrin::Engine> engine = zephrin::MakeEngine();
  Harness() { fs::create_directories(root / "Data/Game"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness h;
  std::ofstream(h.root / "Data/Game/GameConfig.bin", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  zephrin::Engine& e = *h.engine;
  zephrin::ResetEngine(e);
  zephrin::platform::headless::HeadlessBackend backend;
  e.platform = backend.Devices();
  e.pack.root = h.root.string();
  e.script.loopLimit = 1000;
  zephrin::engine::StartUp(e);
  for (int list = 0; list < 4; ++list) {
    for (int32_t pos = -1; pos <= e.config.stageLists[list].count; ++pos) {
      (void)zephrin::data::StageEntry(e.config, list, pos).folder[0];
    }
  }
  for (int tick = 0; tick < 4 && e.core.running != 0; ++tick) {
    backend.HoldControls(static_cast<uint8_t>(tick == 2 ? 0x80 : 0), e.input.ControlMap.data());
    zephrin::engine::Tick(e);
  }
  zephrin::engine::ShutDown(e);
  return 0;
}
