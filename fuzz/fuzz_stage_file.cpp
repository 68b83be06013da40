// libFuzzer target for each stage file on its own: a sound stage folder is written once, then
// for every input one of its files is replaced by the input's bytes after the first, and the
// stage is loaded and run for a few ticks. The first byte (modulo 6) picks the file:
// 0 "StageConfig.bin", 1 "16x16Tiles.gif", 2 "128x128Tiles.bin", 3 "CollisionMasks.bin",
// 4 "Backgrounds.bin", 5 "Act1.bin". (fuzz_stage changes them all together.)
//
// Build with clang (-DZEPHRIN_FUZZ=ON) and run, for example:
//   build/fuzz/fuzz_stage_file -max_len=200000 -rss_limit_mb=2048 corpus/
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/text.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"
#include "support/stage_builder.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace zephrin;

// The position in this list is also the index into Harness::sound and the value of the input's
// selector, so all three must keep the same order.
constexpr const char* kFiles[] = {"StageConfig.bin",    "16x16Tiles.gif",  "128x128Tiles.bin",
                                  "CollisionMasks.bin", "Backgrounds.bin", "Act1.bin"};

constexpr const char* kObjectScript =
    "subObjectMain\r\n"
    "  Object.XPos += 0x10000\r\n"
    "endsub\r\n"
    "subObjectDraw\r\n"
    "  DrawSprite(0)\r\n"
    "endsub\r\n"
    "subObjectStartup\r\n"
    "  LoadSpriteSheet(\"Fuzz.gif\")\r\n"
    "  SpriteFrame(-8, -8, 16, 16, 0, 0)\r\n"
    "endsub\r\n";

struct Harness {
  fs::path root = zephrin::fuzzing::ScratchFolder("stagefile");
  fs::path folder = root / "Data/Stages/Fuzz";
  // Intact contents of the six stage files, kept in memory so that a file spoiled by one input can
  // be put back for the next.
  testing::Bytes sound[6];
  std::unique_ptr<Engine> engine = MakeEngine();

  Harness() {
    fs::create_directories(folder);
    testing::StageConfigDesc config;
    config.scripts = {"Obj.txt"};
    for (int i = 0; i < 32; ++i) config.palette[i] = {uint8_t(i * 8), 40, uint8_t(255 - i * 8)};
    testing::TilesDesc tiles;
    for (int t = 0; t < 4; ++t)
      tiles.tiles.push_back(testing::SolidTile(static_cast<uint8_t>(t * 40)));
    // The casts wrap modulo 256: entry 40 gets 40 * 7 = 280, stored as 24.
    for (int i = 0; i < 256; ++i) tiles.palette[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(i * 7)};
    testing::ChunkDesc ground;
    for (int c = 0; c < 64; ++c) {
      // c / 8 is the row in the 8 by 8 chunk. The lower rows cycle through tiles 1 to 3 (c = 35
      // gives 1 + 2 = 3), which stays within the four tiles made above.
      ground[c] = {static_cast<uint16_t>(c / 8 < 4 ? 0 : 1 + c % 3), 0, 0, 0, 0};
      if (c / 8 >= 4)
        ground[c].solidity0 = ground[c].solidity1 = 0;
      else
        ground[c].solidity0 = ground[c].solidity1 = 3;
    }
    testing::TileMasks solid;
    for (auto& m : solid) {
      m.solidColumns = 0xFFFF;
      m.heights.fill(0);
    }
    testing::BackgroundsDesc bg;
    bg.hEntries = {{64, 0, 1}, {32, 16, 0}};
    bg.vEntries = {{16, 0, 0}};
    for (uint8_t kind : {1, 2, 3, 1}) {
      testing::LayerDesc layer;
      layer.width = 2;
      layer.height = 2;
      layer.kind = kind;
      layer.lineScroll = {0, 1, 0, 1};
      layer.layout = {1, 0, 0, 1};
      bg.layers.push_back(layer);
    }
    testing::ActDesc act;
    act.activeLayers = {0, 1, 2, 3};
    act.width = 8;
    act.height = 4;
    // One entry per chunk position, so the count must equal width * height, 8 * 4 = 32. Each names
    // chunk 1, the second of the two built below.
    act.layout.assign(32, 1);
    // The last object lies at 9000, 9000, far outside a stage that is 1024 by 512 pixels at 128
    // pixels a chunk.
    act.objects = {{1, 0, 64, 64}, {2, 0, 100, 100}, {2, 1, 300, 90}, {2, 2, 9000, 9000}};
    sound[0] = testing::BuildStageConfig(config);
    sound[1] = testing::BuildTilesGif(tiles);
    sound[2] = testing::BuildChunks({ground, ground});
    sound[3] = testing::BuildCollisionMasks({solid, solid, solid, solid});
    sound[4] = testing::BuildBackgrounds(bg);
    sound[5] = testing::BuildAct(act);
    testing::WriteFile(root / "Data/Scripts/Obj.txt", std::string(kObjectScript));
    // The sheet the script loads reuses the tile picture, so sound[1] must be built first. It lies
    // outside the stage folder and stays intact when the input replaces the tiles.
    testing::WriteFile(root / "Data/Sprites/Fuzz.gif", sound[1]);
  }
};

// Truncating keeps the tail of a longer earlier file from surviving. The temporary stream closes
// at the end of the statement, so the bytes are written out before the stage is loaded.
void Write(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness h;
  // Without a selector byte there is nothing to pick, and size - 1 would wrap around.
  if (size < 1) return 0;
  const int file = data[0] % 6;
  // All six files are rewritten each time, so that a result depends on this input alone and not on
  // the file an earlier one replaced.
  for (int f = 0; f < 6; ++f) {
    if (f == file) {
      Write(h.folder / kFiles[f], data + 1, size - 1);
    } else {
      Write(h.folder / kFiles[f], h.sound[f].data(), h.sound[f].size());
    }
  }
  Engine& e = *h.engine;
  ResetEngine(e);
  platform::headless::HeadlessBackend backend;
  e.platform = backend.Devices();
  e.pack.root = h.root.string();
  base::BuildTrigTables(e.trig);
  input::InitInput(e.input);
  e.script.loopLimit = 1000;
  e.config.activeList = data::kRegular;
  data::StageList& list = e.config.stageLists[data::kRegular];
  list.count = 1;
  data::TextCopy(list.entries[0].folder, "Fuzz");
  data::TextCopy(list.entries[0].act, "1");
  e.modes.EngineMode = base::kModeStage;
  e.modes.StageMode = 0;
  for (int tick = 0; tick < 6; ++tick) {
    // The selector byte also supplies the controls, shifted left by 0, 1 and 2 in turn. A first
    // byte of 13 replaces file 1 and holds 1, 2, 4, 1, 2, 4 over the six ticks; the largest value,
    // 31 << 2 = 124, still fits the cast.
    backend.HoldControls(static_cast<uint8_t>(data[0] >> 3 << tick % 3), e.input.ControlMap.data());
    engine::Tick(e);
  }
  return 0;
}
