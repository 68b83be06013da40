// libFuzzer target for a whole running stage: the input is an object script (up to the first
// 0xFF byte) followed by one byte of held controls per tick. A fixed small stage places objects
// of that script and the player start; the engine then loads the stage and runs 40 ticks of the
// stage loop, so the compiler, the interpreter, every built-in a script can reach, the object
// cycle, collision, the camera, drawing and present all see the script's doings.
//
// Build with clang (-DZEPHRIN_FUZZ=ON) and run, for example:
//   build/fuzz/fuzz_game -max_len=4096 -rss_limit_mb=2048 corpus/
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/trig.h"
#include "data/text.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/headless/headless.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// A stage folder "Fuzz" whose one stage script is "F.txt" (type 2), with an act of 4 x 2 chunks
// holding the player start and five objects of type 2.
const fs::path& ScratchGame() {
  static const fs::path root = [] {
    const fs::path p = zephrin::fuzzing::ScratchFolder("game");
    fs::create_directories(p / "Data/Stages/Fuzz");
    fs::create_directories(p / "Data/Scripts");
    std::vector<uint8_t> config = {0};
    config.resize(1 + 96, 0);
    config.push_back(1);
    PutText(config, "F.txt");
    config.push_back(0);
    Write(p / "Data/Stages/Fuzz/StageConfig.bin", config);
    std::vector<uint8_t> act;
    PutText(act, "FUZZ-1");
    act.insert(act.end(), {0, 9, 9, 9, 1, 4, 2});
    act.resize(act.size() + 2 * 4 * 2, 0);
    act.push_back(0);
    const uint16_t objects[6][3] = {{1, 64, 64},  {2, 100, 100}, {2, 200, 120},
                                    {2, 300, 90}, {2, 40, 200},  {2, 9000, 9000}};
    act.push_back(0);
    act.push_back(6);
    for (const auto& o : objects) {
      act.push_back(static_cast<uint8_t>(o[0]));
      act.push_back(0);
      act.insert(act.end(), {static_cast<uint8_t>(o[1] >> 8), static_cast<uint8_t>(o[1]),
                             static_cast<uint8_t>(o[2] >> 8), static_cast<uint8_t>(o[2])});
    }
    Write(p / "Data/Stages/Fuzz/Act1.bin", act);
    return p;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& root = ScratchGame();
  size_t split = 0;
  while (split < size && data[split] != 0xFF) ++split;
  Write(root / "Data/Scripts/F.txt", std::vector<uint8_t>(data, data + split));

  zephrin::platform::headless::HeadlessBackend backend;
  // One engine for all inputs, reset to its fresh state for each.
  static const std::unique_ptr<zephrin::Engine> shared = zephrin::MakeEngine();
  zephrin::Engine* e = shared.get();
  zephrin::ResetEngine(*e);
  e->platform = backend.Devices();
  e->pack.root = root.string();
  zephrin::base::BuildTrigTables(e->trig);
  zephrin::input::InitInput(e->input);
  e->script.loopLimit = 1000;  // a script's own endless while is not what is being looked for
  e->config.activeList = zephrin::data::kRegular;
  zephrin::data::StageList& list = e->config.stageLists[zephrin::data::kRegular];
  list.count = 1;
  zephrin::data::TextCopy(list.entries[0].folder, "Fuzz");
  zephrin::data::TextCopy(list.entries[0].act, "1");
  e->modes.EngineMode = zephrin::base::kModeStage;
  e->modes.StageMode = 0;
  for (size_t tick = 0; tick < 40; ++tick) {
    const size_t at = split + 1 + tick;
    backend.HoldControls(at < size ? data[at] : 0, e->input.ControlMap.data());
    zephrin::engine::Tick(*e);
  }
  return 0;
}
