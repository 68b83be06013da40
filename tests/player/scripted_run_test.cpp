// Whole frames of the stage loop on the collision proving ground: a player script that moves
// the player with the default physics built-ins, driven by held controls through the headless
// backend, so the control step, the scripts, the physics and the collision all take part.
#include <gtest/gtest.h>

#include <vector>

#include "data/text.h"
#include "engine/engine.h"
#include "engine/stage_loop.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "player/collision_rig.h"
#include "player/collision_stage.h"
#include "script/compiler.h"
#include "support/game_builder.h"

namespace zephrin::player {
namespace {

namespace pg = testing::proving;
constexpr int32_t kPx = 0x10000;
constexpr uint8_t kRight = 1u << input::kRight, kLeft = 1u << input::kLeft,
                  kJump = 1u << input::kButtonA;

// Ground movement and jumping on the ground; air control and gravity in the air.
constexpr const char* kPlayerScript =
    "// Walks, runs and jumps with the engine's default physics.\r\n"
    "subPlayerMain\r\n"
    "  if Player.Gravity == 0\r\n"
    "    DefaultGroundMovement()\r\n"
    "    if Player.JumpPress == 1\r\n"
    "      DefaultJumpAction()\r\n"
    "    endif\r\n"
    "  endif\r\n"
    "  if Player.Gravity == 1\r\n"
    "    DefaultAirMovement()\r\n"
    "    DefaultGravityTrue()\r\n"
    "  else\r\n"
    "    DefaultGravityFalse()\r\n"
    "  endif\r\n"
    "endsub\r\n";

struct ScriptedRun {
  testing::TempDir dir;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> e = MakeEngine();

  ScriptedRun() {
    testing::WriteStageFolder(dir.path(), "Proving", testing::CollisionStageFolder());
    testing::WriteAct(dir.path(), "Proving", "1", testing::CollisionStageAct(100, 364));
    testing::WriteFile(dir.path() / "Data/Scripts/Player.txt", std::string(kPlayerScript));
    e->platform = backend.Devices();
    e->pack.root = dir.str();
    base::BuildTrigTables(e->trig);
    input::InitInput(e->input);
    e->config.activeList = data::kRegular;
    data::StageList& list = e->config.stageLists[data::kRegular];
    list.count = 1;
    data::TextCopy(list.entries[0].folder, "Proving");
    data::TextCopy(list.entries[0].act, "1");
    Tick();  // the load tick
    script::CompileScript(CompilerOf(*e), "Player.txt", 0);
    testing::SetPlayerHitbox(*e, player::kDefaultHitbox);  // no character file: a plain box
  }

  PlayerObject& P() { return e->players.players[0]; }
  int Feet() { return (P().YPos >> 16) + 20; }
  int X() { return P().XPos >> 16; }

  void Tick(uint8_t controls = 0) {
    backend.HoldControls(controls, e->input.ControlMap.data());
    input::PollDevices(e->input, e->platform);
    engine::StageStep(*e);
  }
  // Puts the player on the ground at x with its feet on `feet`.
  void Place(int x, int feet, int32_t speed = 0) {
    P().XPos = x * kPx;
    P().YPos = (feet - 20) * kPx;
    P().Gravity = 0;
    P().Speed = speed;
  }
};

TEST(ScriptedRun, WalkingAndJumpingOnFlatGround) {
  ScriptedRun r;
  ASSERT_EQ(r.P().XPos, 100 * kPx);
  ASSERT_EQ(r.P().Gravity, 1);  // a stage starts every player in the air
  // Placed with the feet on the surface row, the player falls until they are a pixel into it.
  int fall = 0;
  while (r.P().Gravity == 1 && fall < 10) {
    r.Tick();
    ++fall;
  }
  EXPECT_EQ(fall, 3);
  EXPECT_EQ(r.P().Gravity, 0);
  EXPECT_EQ(r.Feet(), pg::kGround);
  for (int i = 0; i < 60; ++i) {
    r.Tick(kRight);
    ASSERT_EQ(r.Feet(), pg::kGround);
    ASSERT_EQ(r.P().Gravity, 0);
  }
  EXPECT_EQ(r.P().Speed, 60 * 0xC00);
  EXPECT_EQ(r.P().Flailing, (std::array<uint8_t, 3>{1, 1, 1}));
  const int takeOff = r.X();
  r.Tick(kRight | kJump);
  EXPECT_EQ(r.P().Gravity, 1);
  int top = r.Feet();
  int frames = 0;
  while (r.P().Gravity == 1 && frames < 120) {
    r.Tick(kRight | kJump);
    top = std::min(top, r.Feet());
    ++frames;
  }
  EXPECT_EQ(r.P().Gravity, 0);
  EXPECT_EQ(r.Feet(), pg::kGround);
  EXPECT_GT(r.X(), takeOff);
  // A jump of 6.5 px/frame against 0.21875 px/frame^2 rises about 96 px.
  EXPECT_NEAR(pg::kGround - top, 96, 4);
  EXPECT_NEAR(frames, 59, 2);
}

TEST(ScriptedRun, PushingAWallCountsOneThenTwo) {
  ScriptedRun r;
  r.Place(pg::kWallLeft - 40, pg::kGround);
  std::vector<int> pushing;
  for (int i = 0; i < 80; ++i) {
    r.Tick(kRight);
    pushing.push_back(r.P().Pushing);
    ASSERT_LE(r.X(), pg::kWallLeft - 10);
  }
  EXPECT_EQ(r.X(), pg::kWallLeft - 10);
  EXPECT_EQ(r.P().Speed, 0);
  const auto first = std::find(pushing.begin(), pushing.end(), 1);
  ASSERT_NE(first, pushing.end());
  EXPECT_EQ(*(first + 1), 2);
  EXPECT_EQ(pushing.back(), 2);
  r.Tick();  // let go: no push this frame
  EXPECT_EQ(r.P().Pushing, 0);
}

TEST(ScriptedRun, JumpsUpThroughASolidityOnePlatformAndLandsOnIt) {
  ScriptedRun r;
  r.Place(pg::kPlatformLeft + 32, pg::kGround);
  r.Tick();
  r.Tick(kJump);
  int frames = 0;
  bool wasAbove = false;
  while (frames < 120) {
    r.Tick(kJump);
    wasAbove |= r.Feet() < pg::kPlatformTop;
    if (r.P().Gravity == 0) break;
    ++frames;
  }
  EXPECT_TRUE(wasAbove);
  EXPECT_EQ(r.P().Gravity, 0);
  EXPECT_EQ(r.Feet(), pg::kPlatformTop);
}

TEST(ScriptedRun, StepsDownEightThenFallsAtNineAndLands) {
  ScriptedRun r;
  r.Place(pg::kStep8X - 60, pg::kGround, 0x20000);
  bool sawStep8 = false;
  int fallX = -1;
  for (int i = 0; i < 200 && fallX < 0; ++i) {
    r.Tick(kRight);
    if (r.P().Gravity == 0) sawStep8 |= r.Feet() == pg::kStep8Surface;
    if (r.P().Gravity == 1) fallX = r.X();
  }
  EXPECT_TRUE(sawStep8);
  ASSERT_GT(fallX, 0);
  EXPECT_GE(fallX - 9, pg::kStep9X);
  for (int i = 0; i < 30 && r.P().Gravity == 1; ++i) r.Tick(kRight);
  EXPECT_EQ(r.P().Gravity, 0);
  EXPECT_EQ(r.Feet(), pg::kStep9Surface);
}

// Inside the loop, starting too slow: the player climbs the right side, peels off below
// 2 px/frame, falls back and lands on the loop's floor.
TEST(ScriptedRun, PeelsOffTheLoopWallWhenTooSlow) {
  ScriptedRun r;
  r.Place(pg::kLoopCentreX, pg::kLoopCentreY + pg::kLoopRadius, 0x40000);
  bool climbed = false, peeled = false;
  for (int i = 0; i < 200 && !peeled; ++i) {
    const PlayerObject before = r.P();
    r.Tick(kRight);
    climbed |= r.P().CollisionMode == 1;
    if (r.P().Gravity == 1) {
      peeled = true;
      EXPECT_EQ(before.CollisionMode, 1);
      EXPECT_EQ(r.P().CollisionMode, 0);
      EXPECT_EQ(r.P().Angle, 0);
    }
  }
  EXPECT_TRUE(climbed);
  ASSERT_TRUE(peeled);
  for (int i = 0; i < 120 && r.P().Gravity == 1; ++i) r.Tick();
  EXPECT_EQ(r.P().Gravity, 0);
  const int dx = r.X() - pg::kLoopCentreX;
  EXPECT_GE(r.Feet(), pg::kLoopCentreY + 60);  // back on the lower part of the loop
  EXPECT_LT(std::abs(dx), pg::kLoopRadius);
}

TEST(ScriptedRun, HoldingLeftOffTheActEdgeFallsOutOfTheStage) {
  ScriptedRun r;
  r.Place(40, pg::kGround);
  for (int i = 0; i < 120; ++i) r.Tick(kLeft);
  EXPECT_EQ(r.P().Gravity, 1);
  EXPECT_LT(r.X(), 0);
  EXPECT_GT(r.Feet(), pg::kGround);
}

// Two engines run interleaved, tick by tick, each with its own input, and each shows exactly the
// frames and player positions it shows when it runs alone: no state is shared between engines.
TEST(ScriptedRun, TwoEnginesSideBySideDoNotShareState) {
  struct Trace {
    std::vector<uint64_t> frames;
    std::vector<int32_t> positions;
  };
  auto controlsOf = [](int run, int tick) -> uint8_t {
    if (run == 0) return kRight;
    return tick % 40 < 20 ? kLeft : static_cast<uint8_t>(kLeft | kJump);
  };
  auto step = [&](ScriptedRun& r, Trace& t, int run, int tick) {
    r.Tick(controlsOf(run, tick));
    const auto& frame = r.e->gfx.FrameBuffer;
    t.frames.push_back(platform::Fnv1a64(frame.data(), frame.size()));
    t.positions.push_back(r.P().XPos);
    t.positions.push_back(r.P().YPos);
  };
  constexpr int kTicks = 90;
  Trace solo[2], together[2];
  for (int run = 0; run < 2; ++run) {
    ScriptedRun r;
    for (int tick = 0; tick < kTicks; ++tick) step(r, solo[run], run, tick);
  }
  ScriptedRun a, b;
  for (int tick = 0; tick < kTicks; ++tick) {
    step(a, together[0], 0, tick);
    step(b, together[1], 1, tick);
  }
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(together[run].frames, solo[run].frames) << run;
    EXPECT_EQ(together[run].positions, solo[run].positions) << run;
  }
  // The two inputs lead to different runs, so a mix-up between the engines would show.
  EXPECT_NE(solo[0].positions, solo[1].positions);
}

}  // namespace
}  // namespace zephrin::player
