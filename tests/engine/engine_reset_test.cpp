// A reset engine must behave exactly like a fresh one, whatever the run before it did: the
// fuzzers and the soak reuse one engine for thousands of runs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/text.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "player/collision_stage.h"
#include "support/game_builder.h"

namespace zephrin {
namespace {

constexpr const char* kPlayerScript =
    "subPlayerMain\r\n"
    "  if Player.Gravity == 0\r\n"
    "    DefaultGroundMovement()\r\n"
    "    if Player.JumpPress == 1\r\n"
    "      DefaultJumpAction()\r\n"
    "    endif\r\n"
    "    DefaultGravityFalse()\r\n"
    "  else\r\n"
    "    DefaultAirMovement()\r\n"
    "    DefaultGravityTrue()\r\n"
    "  endif\r\n"
    "endsub\r\n";

// The proving ground as the one regular stage, with a player script in both slots of the
// game configuration.
struct ResetGame {
  testing::TempDir dir;
  ResetGame() {
    testing::WriteStageFolder(dir.path(), "Proving", testing::CollisionStageFolder());
    testing::WriteAct(dir.path(), "Proving", "1", testing::CollisionStageAct(100, 364));
    testing::WriteAct(dir.path(), "Proving", "2", testing::CollisionStageAct(900, 300));
    testing::WriteFile(dir.path() / "Data/Scripts/Player.txt", std::string(kPlayerScript));
    testing::GameConfigDesc desc;
    desc.players = {{"", "Player.txt", "ONE"}};
    desc.regular = {{"Proving", "1", "ONE", 0}, {"Proving", "2", "TWO", 0}};
    testing::WriteGameConfig(dir.path(), desc);
  }
};

// Starts the game on `e` and runs `ticks` loop iterations with controls from `pattern`; returns
// one hash per tick of the frame and of the first player's record.
std::vector<uint64_t> RunGame(Engine& e, platform::headless::HeadlessBackend& backend,
                              const ResetGame& game, int ticks, uint32_t pattern) {
  e.platform = backend.Devices();
  e.pack.root = game.dir.str();
  engine::StartUp(e);
  e.config.activeList = data::kRegular;
  e.config.listPos = static_cast<uint8_t>(pattern & 1);
  e.modes.EngineMode = base::kModeStage;
  e.modes.StageMode = 0;
  std::vector<uint64_t> hashes;
  for (int t = 0; t < ticks; ++t) {
    const uint8_t controls = static_cast<uint8_t>((pattern >> (t / 8 % 4 * 8)) & 0x3C);
    backend.HoldControls(controls, e.input.ControlMap.data());
    engine::Tick(e);
    hashes.push_back(platform::Fnv1a64(e.gfx.FrameBuffer.data(), e.gfx.FrameBuffer.size()) ^
                     platform::Fnv1a64(reinterpret_cast<const uint8_t*>(&e.players.players[0]),
                                       sizeof e.players.players[0]));
  }
  return hashes;
}

TEST(EngineReset, ReusedEngineRunsLikeAFreshOne) {
  ResetGame game;
  // Each pattern starts a different act and holds different controls; each runs once on a
  // fresh engine and once on the one engine reset after the pattern before it.
  const uint32_t patterns[] = {0x080C2014u, 0x2C100425u, 0x00000000u, 0x3C3C3C3Du};
  std::vector<std::vector<uint64_t>> fresh;
  for (uint32_t p : patterns) {
    platform::headless::HeadlessBackend backend;
    auto e = MakeEngine();
    fresh.push_back(RunGame(*e, backend, game, 90, p));
  }
  auto reused = MakeEngine();
  for (size_t i = 0; i < std::size(patterns); ++i) {
    SCOPED_TRACE(i);
    platform::headless::HeadlessBackend backend;
    ResetEngine(*reused);
    EXPECT_EQ(RunGame(*reused, backend, game, 90, patterns[i]), fresh[i]);
    // Leave a file open and tables written, as a run cut short would.
    data::FileInfo info;
    EXPECT_TRUE(data::OpenFile(reused->pack, "Data/Scripts/Player.txt", info));
    reused->gfx.GfxMemory.fill(0x5A);
  }
  // The runs must differ, or the comparison above proves nothing.
  EXPECT_NE(fresh[0], fresh[1]);
  EXPECT_NE(fresh[0], fresh[2]);
}

TEST(EngineReset, ResetClosesFilesAndRestoresInitialValues) {
  testing::TempDir dir;
  testing::WriteFile(dir.path() / "Data/A.bin", testing::Bytes{1, 2, 3});
  auto e = MakeEngine();
  auto fresh = MakeEngine();
  e->pack.root = dir.str();
  data::FileInfo info;
  ASSERT_TRUE(data::OpenFile(e->pack, "Data/A.bin", info));
  e->gfx.GfxMemory.fill(7);
  e->script.loopLimit = 5;
  e->modes.EngineMode = base::kModeQuit;
  ResetEngine(*e);
  EXPECT_EQ(e->pack.file, nullptr);
  EXPECT_TRUE(e->pack.root.empty());
  EXPECT_EQ(
      std::memcmp(e->gfx.GfxMemory.data(), fresh->gfx.GfxMemory.data(), e->gfx.GfxMemory.size()),
      0);
  EXPECT_EQ(e->script.loopLimit, fresh->script.loopLimit);
  EXPECT_EQ(e->modes.EngineMode, fresh->modes.EngineMode);
}

}  // namespace
}  // namespace zephrin
