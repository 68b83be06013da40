// The stage loop: load, timer, pause and single-frame stepping.
#include "engine/stage_loop.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"

namespace zephrin::engine {
namespace {

// An engine without StartUp or game files, for running the stage loop alone. InitInput has to come
// before the first Step, which reads ControlMap to know which keys to hold.
struct Stage {
  testing::TempDir dir;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> e = MakeEngine();
  Stage() {
    e->platform = backend.Devices();
    e->pack.root = dir.str();
    input::InitInput(e->input);
  }
  // One tick with exactly `controls` held.
  void Step(uint8_t controls = 0) {
    backend.HoldControls(controls, e->input.ControlMap.data());
    // StageStep works from the polled state, so keys are held first, then polled, then used.
    input::PollDevices(e->input, e->platform);
    StageStep(*e);
  }
};

constexpr uint8_t kStart = 1u << input::kStart, kC = 1u << input::kButtonC;

TEST(StageLoop, LoadTickPresentsNothingAndResetsThePlayers) {
  Stage s;
  s.e->players.players[1].Speed = 77;
  s.e->players.players[1].Water = 5;
  s.e->stageLoop.frameCount = 12;
  s.Step();
  EXPECT_EQ(s.e->modes.StageMode, base::kStageRun);
  EXPECT_EQ(s.backend.PresentCount(), 0);
  EXPECT_EQ(s.e->players.camera.CameraEnabled, 1);
  EXPECT_EQ(s.e->stageLoop.PauseEnabled, 0);
  EXPECT_EQ(s.e->players.players[1].Speed, 0);
  EXPECT_EQ(s.e->players.players[1].Gravity, 1);
  EXPECT_EQ(s.e->players.players[1].Water, 5);  // other fields keep their values
  EXPECT_EQ(s.e->stageLoop.frameCount, 12);     // the frame count is not reset
  s.Step();
  EXPECT_EQ(s.backend.PresentCount(), 1);
}

TEST(StageLoop, TimerCountsMinutesSecondsAndHundredths) {
  Stage s;
  s.Step();
  s.e->stageLoop.TimeEnabled = 1;
  // Hundredths come from the frame count at 60 frames a second: 59 * 100 / 60 is 98 after rounding
  // down. 3600 frames make exactly one minute.
  for (int i = 0; i < 59; ++i) s.Step();
  EXPECT_EQ(s.e->stageLoop.MilliSeconds, 98);
  for (int i = 59; i < 3600; ++i) s.Step();
  EXPECT_EQ(s.e->stageLoop.Minutes, 1);
  EXPECT_EQ(s.e->stageLoop.Seconds, 0);
  EXPECT_EQ(s.e->stageLoop.MilliSeconds, 0);
  s.e->stageLoop.Minutes = 59;
  s.e->stageLoop.Seconds = 59;
  // The last frame of 59:59, so a single step carries through seconds and minutes and wraps both
  // to 0.
  s.e->stageLoop.frameCount = 59;
  s.Step();
  EXPECT_EQ(s.e->stageLoop.Minutes, 0);
  EXPECT_EQ(s.e->stageLoop.Seconds, 0);
}

TEST(StageLoop, StartPausesOnlyWhenEnabledAndButtonCStepsOneFrame) {
  Stage s;
  s.Step();
  s.e->stageLoop.TimeEnabled = 1;
  s.Step(kStart);  // pausing is off after loading
  EXPECT_EQ(s.e->modes.StageMode, base::kStageRun);
  // A step with nothing held. Start acts when it goes down, so it must be released before the next
  // press can count.
  s.Step();
  s.e->stageLoop.PauseEnabled = 1;
  const uint8_t before = s.e->stageLoop.frameCount;
  s.Step(kStart);  // pauses; this frame still advances
  EXPECT_EQ(s.e->modes.StageMode, base::kStagePaused);
  EXPECT_EQ(s.e->stageLoop.frameCount, before + 1);
  s.Step();
  s.Step();
  EXPECT_EQ(s.e->stageLoop.frameCount, before + 1);  // frozen
  s.Step(kC);  // one frame, with Button C reading 0 for its scripts
  // The step ran with the press hidden, so scripts don't take the stepping key for a player's
  // Button C.
  EXPECT_EQ(s.e->stageLoop.frameCount, before + 2);
  EXPECT_EQ(s.e->input.KeyPress[input::kButtonC], 0);
  s.Step(kC);  // held: no further step
  EXPECT_EQ(s.e->stageLoop.frameCount, before + 2);
  s.Step();
  s.Step(kStart);
  EXPECT_EQ(s.e->modes.StageMode, base::kStageRun);
  bool paused = false, resumed = false;
  for (const std::string& line : s.backend.audioLog) {
    paused |= line.rfind("PauseAll", 0) == 0;
    resumed |= line.rfind("ResumeAll", 0) == 0;
  }
  EXPECT_TRUE(paused);
  EXPECT_TRUE(resumed);
}

TEST(StageLoop, FadeCountsDownOncePerFrame) {
  Stage s;
  s.Step();
  s.e->gfx.FadeCounter = 2;
  s.Step();
  EXPECT_EQ(s.e->gfx.FadeCounter, 1);
  s.Step();
  // The first of these two steps reaches 0; the second shows that the counter stops there instead
  // of wrapping.
  s.Step();
  EXPECT_EQ(s.e->gfx.FadeCounter, 0);
}

}  // namespace
}  // namespace zephrin::engine
