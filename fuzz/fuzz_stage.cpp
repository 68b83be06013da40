// libFuzzer target for the stage loaders and the layer drawers.
//
// The input is a sequence of records: one byte naming a file, a 16-bit little-endian length,
// then that many bytes of content. Files: 0 "StageConfig.bin", 1 "16x16Tiles.gif",
// 2 "128x128Tiles.bin", 3 "CollisionMasks.bin", 4 "Backgrounds.bin", 5 "Act1.bin",
// 6 "Data/Game/GameConfig.bin"; 7 gives the camera position (two 32-bit values). The files are
// written to a scratch game folder, loaded with LoadStage as a new stage and then as the next act
// of the same folder, and drawn for two frames.
//
// Build with clang (the CMake target fuzz_stage) and run, for example:
//   build/fuzz/fuzz_stage -max_len=200000 -rss_limit_mb=2048 corpus/
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/game_config.h"
#include "data/text.h"
#include "engine/engine.h"
#include "engine/stage_services.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {
    "Data/Stages/Fuzz/StageConfig.bin",  "Data/Stages/Fuzz/16x16Tiles.gif",
    "Data/Stages/Fuzz/128x128Tiles.bin", "Data/Stages/Fuzz/CollisionMasks.bin",
    "Data/Stages/Fuzz/Backgrounds.bin",  "Data/Stages/Fuzz/Act1.bin",
    "Data/Game/GameConfig.bin",
};
constexpr int kFileCount = 7;

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    fs::path p = zephrin::fuzzing::ScratchFolder("stage");
    fs::create_directories(p / "Data/Stages/Fuzz");
    fs::create_directories(p / "Data/Game");
    return p;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& root = ScratchFolder();
  for (const char* name : kFiles) fs::remove(root / name);

  int32_t camera[2] = {0, 0};
  size_t pos = 0;
  while (pos + 3 <= size) {
    const int file = data[pos];
    const size_t length = std::min<size_t>(data[pos + 1] | (data[pos + 2] << 8), size - pos - 3);
    const uint8_t* content = data + pos + 3;
    pos += 3 + length;
    if (file < kFileCount) {
      std::ofstream out(root / kFiles[file], std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(content), static_cast<std::streamsize>(length));
    } else if (file == kFileCount && length >= 8) {
      std::memcpy(camera, content, 8);
    }
  }

  // One engine for all inputs, reset to its fresh state for each.
  static const std::unique_ptr<zephrin::Engine> shared = zephrin::MakeEngine();
  zephrin::Engine* e = shared.get();
  zephrin::ResetEngine(*e);
  e->pack.root = root.string();
  e->config.activeList = zephrin::data::kRegular;
  zephrin::data::StageList& list = e->config.stageLists[zephrin::data::kRegular];
  list.count = 2;
  for (int i = 0; i < 2; ++i) {
    zephrin::data::TextCopy(list.entries[i].folder, "Fuzz");
    zephrin::data::TextCopy(list.entries[i].act, "1");
  }
  for (int act = 0; act < 2; ++act) {
    e->config.listPos = act;
    zephrin::engine::LoadStage(*e);
    e->stage.XScrollOffset = camera[0];
    e->stage.YScrollOffset = camera[1];
    e->stage.HScrollCacheWidth = -1;
    e->stage.VScrollCacheHeight = -1;
    zephrin::engine::DrawStage(*e);
  }
  return 0;
}
