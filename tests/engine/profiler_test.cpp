// The author's profiler on a small game whose counts are known: per type the instructions and
// draw calls of one tick, the entities, graphics memory, chunks and tiles the stage uses; and it
// leaves the game's frames and state as they would be without it.
#include "engine/profiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/start_in_stage.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"
#include "support/panel_game.h"

namespace zephrin::engine {
namespace {

struct Game {
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  explicit Game(const testing::TempDir& dir) {
    e.platform = backend.Devices();
    e.pack.root = dir.str();
    StartUp(e);
    EXPECT_TRUE(StartInStage(e, data::kPresentation, 0, 0));
  }
};

// Counts a hook is told, to see that the profiler passes everything on to a hook set before it.
class CountingHook final : public script::DebugHook {
 public:
  int started = 0, ended = 0, instructions = 0;
  void SubStarted(Engine&, script::ScriptSub, script::SubKind) override { ++started; }
  script::DebugAction BeforeInstruction(Engine&, int32_t) override {
    ++instructions;
    return script::DebugAction::kRun;
  }
  void SubEnded(Engine&) override { ++ended; }
};

TEST(Profiler, CountsWhatTheGameDoesAndChangesNothing) {
  testing::TempDir dir;
  testing::WritePanelGame(dir.path());
  Game plain(dir), watched(dir);
  ScriptProfiler profiler;
  CountingHook earlier;
  watched.e.scriptWatch.hook = &earlier;
  for (int tick = 0; tick < 6; ++tick) {
    if (tick == 2) profiler.Attach(watched.e);
    Tick(plain.e);
    Tick(watched.e);
    if (profiler.Attached()) profiler.EndTick();
  }
  ASSERT_EQ(watched.e.modes.EngineMode, base::kModeStage);
  EXPECT_EQ(profiler.TicksCounted(), 4u);
  constexpr int n = testing::kPanelGameObjects;
  const TypeWork& blinker = profiler.Last()[2];
  EXPECT_EQ(blinker.instructions,
            n * (testing::kPanelGameInstructions + testing::kPanelGameDrawInstructions));
  EXPECT_EQ(blinker.drawCalls, 2u * n);
  EXPECT_EQ(blinker.runs, 2u * n);  // ObjectMain and ObjectDraw of each
  EXPECT_GT(blinker.nanoseconds, 0u);
  for (int type = 0; type < 256; ++type) {
    if (type != 2) {
      EXPECT_EQ(profiler.Last()[type].runs, 0u) << type;
    }
  }
  // The hook set before it still saw every run and instruction (End words too).
  EXPECT_EQ(earlier.started, earlier.ended);
  EXPECT_GE(earlier.instructions, 4 * static_cast<int>(blinker.instructions));

  const TableUse use = CountTableUse(watched.e);
  EXPECT_EQ(use.entities, n);
  EXPECT_EQ(use.gfxMemoryUsed, static_cast<uint32_t>(testing::kPanelGameSheetBytes));
  EXPECT_EQ(use.chunks, testing::kPanelGameChunks);
  EXPECT_EQ(use.tiles, testing::kPanelGameTiles);
  std::vector<platform::PanelLine> lines(64);
  const auto name = [](void*, uint8_t type) { return type == 2 ? "Blinker.txt" : ""; };
  const int count = ProfileLines(profiler, use, name, nullptr, lines.data(), 64);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.emplace_back(lines[i].text);
  for (const char* expected :
       {"entities 3 of 1184", "draw calls 6", "instructions 12",
        "graphics memory 256 of 4 MiB (0%)", "chunks 2 of 512", "tiles 3 of 1024"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  ASSERT_EQ(texts.back().rfind("2 Blinker: 12 instr, 6 draws, ", 0), 0u) << texts.back();

  // Off again, the engine has the hook it had before; the game went as it goes unwatched.
  profiler.Detach(watched.e);
  EXPECT_EQ(watched.e.scriptWatch.hook, &earlier);
  EXPECT_EQ(watched.backend.Frame(), plain.backend.Frame());
  EXPECT_EQ(watched.e.config.globalValues, plain.e.config.globalValues);
  EXPECT_EQ(plain.e.config.globalValues[1], 6 * n - 3) << "the objects' first tick";
}

}  // namespace
}  // namespace zephrin::engine
