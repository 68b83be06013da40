// Inputs the fuzz targets once found slow or harmful, kept in fuzz/corpus and replayed here
// through the whole engine: loading must finish and leave a stage that runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/text.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/stage_loop.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"
#include "support/stage_builder.h"

namespace zephrin::engine {
namespace {

namespace fs = std::filesystem;

// The stage-file target's inputs: the first byte (modulo 6) picks the stage file that the rest
// replaces in an otherwise sound stage.
constexpr const char* kStageFiles[] = {"StageConfig.bin",    "16x16Tiles.gif",  "128x128Tiles.bin",
                                       "CollisionMasks.bin", "Backgrounds.bin", "Act1.bin"};

struct StageRun {
  testing::TempDir dir;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> e = MakeEngine();

  explicit StageRun(const testing::Bytes& input) {
    testing::StageConfigDesc config;
    config.scripts = {"Obj.txt"};
    testing::TilesDesc tiles;
    tiles.tiles = {testing::SolidTile(0), testing::SolidTile(40)};
    testing::ActDesc act;
    act.title = "FOUND";
    act.width = 2;
    act.layout = {1, 1};
    act.objects = {{2, 0, 64, 64}};
    testing::WriteStageFolder(dir.path(), "Fuzz",
                              {.config = config,
                               .tiles = tiles,
                               .chunks = std::vector<testing::ChunkDesc>(2),
                               .masks = std::vector<testing::TileMasks>(2),
                               .backgrounds = testing::BackgroundsDesc{}});
    testing::WriteAct(dir.path(), "Fuzz", "1", act);
    testing::WriteFile(dir.path() / "Data/Scripts/Obj.txt",
                       std::string("subObjectMain\r\n  Object.XPos += 0x10000\r\nendsub\r\n"));
    testing::WriteStageFile(dir.path(), "Fuzz", kStageFiles[input.at(0) % 6],
                            testing::Bytes(input.begin() + 1, input.end()));

    e->platform = backend.Devices();
    e->pack.root = dir.str();
    base::BuildTrigTables(e->trig);
    input::InitInput(e->input);
    e->script.loopLimit = 1000;
    e->config.activeList = data::kRegular;
    data::StageList& list = e->config.stageLists[data::kRegular];
    list.count = 1;
    data::TextCopy(list.entries[0].folder, "Fuzz");
    data::TextCopy(list.entries[0].act, "1");
    e->modes.EngineMode = base::kModeStage;
    e->modes.StageMode = base::kStageLoad;
  }
};

// StageConfig.bin naming a stage script with an empty name: the script path is the scripts
// folder itself, which once opened as a file of 4 GiB of zeros and took minutes to compile.
TEST(FuzzFindings, StageFileInputsLoadAndRun) {
  for (const char* name : {"StageConfig-empty-script-name"}) {
    SCOPED_TRACE(name);
    StageRun run(
        testing::ReadFile(fs::path(ZEPHRIN_SOURCE_DIR) / "fuzz/corpus/fuzz_stage_file" / name));
    for (int tick = 0; tick < 4; ++tick) Tick(*run.e);
    EXPECT_EQ(run.e->modes.StageMode, base::kStageRun);
    EXPECT_EQ(run.e->modes.EngineMode, base::kModeStage);
    EXPECT_EQ(run.e->pack.file, nullptr);  // every stage file closed again
    EXPECT_EQ(run.backend.PresentCount(), 3);
  }
}

}  // namespace
}  // namespace zephrin::engine
