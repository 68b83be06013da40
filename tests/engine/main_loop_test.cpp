/*
 * Drives start-up, the timed loop and the engine modes through a headless backend, so no window or
 * real device is needed. Each test builds an engine rooted in an empty temporary folder, adds data
 * or changes a device where the case needs it, and then calls StartUp, which reads the
 * configuration and takes the loop's timing from the clock. After that, LoopIteration handles
 * events and runs at most one tick, while Tick bypasses the clock. The running flag links these
 * steps: a failed start, a handled key or quit mode clears it.
 */
#include "engine/main_loop.h"

#include <gtest/gtest.h>

#include "data/pack_writer.h"
#include "data/text.h"
#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"

namespace zephrin::engine {
namespace {

// A clock whose time the test sets; WaitUntil records what it was asked and does not move time.
class ManualClock : public platform::Clock {
 public:
  uint64_t now = 1000;
  uint64_t frequency = 6000;  // period 100
  int waits = 0;
  uint64_t Frequency() override { return frequency; }
  uint64_t Counter() override { return now; }
  void WaitUntil(uint64_t) override { ++waits; }
};

// The engine is declared last so that it is destroyed first, while the backend and clock its
// platform points to still exist.
struct Running {
  testing::TempDir dir;
  platform::headless::HeadlessBackend backend;
  ManualClock clock;
  std::unique_ptr<Engine> e = MakeEngine();
  explicit Running(bool manualClock = false) {
    e->platform = backend.Devices();
    // Must follow the Devices() assignment, which would otherwise overwrite the manual clock.
    if (manualClock) e->platform.clock = &clock;
    e->pack.root = dir.str();
  }
};

TEST(MainLoop, StartUpWithoutAnyDataEntersTheMenusWithTheSuffixedTitle) {
  Running r;
  StartUp(*r.e);
  EXPECT_STREQ(r.e->config.title, "Zephrin Engine (Using Data Folder)");
  EXPECT_EQ(r.e->modes.EngineMode, base::kModeMenu);
  EXPECT_EQ(r.e->core.running, 1);
  EXPECT_EQ(r.e->trig.Sin512[128], 512);
}

TEST(MainLoop, PackedGameStartsItsFirstStageWithTheTitleUnsuffixed) {
  testing::TempDir loose;
  testing::GameConfigDesc desc;
  desc.title = "Packed";
  testing::WriteGameConfig(loose.path(), desc);
  Running r;
  std::string error;
  // The loose files lie outside the engine's root, so the title can only come from the pack.
  ASSERT_TRUE(data::WritePack(loose.str(), (r.dir.path() / "Data.bin").string(), error));
  StartUp(*r.e);
  EXPECT_STREQ(r.e->config.title, "Packed");
  // EngineModes sets no stages either, yet enters the menus from loose files; the pack makes the
  // difference.
  EXPECT_EQ(r.e->modes.EngineMode, base::kModeStage);
  EXPECT_EQ(r.e->config.activeList, 0);
  EXPECT_EQ(r.e->config.listPos, 0);
}

TEST(MainLoop, FailedDeviceStartClearsTheRunningFlag) {
  Running r;
  r.backend.audioAvailable = false;
  StartUp(*r.e);
  EXPECT_EQ(r.e->core.running, 0);
  RunMainLoop(*r.e);  // returns at once
  ShutDown(*r.e);
}

TEST(MainLoop, AtMostOneTickPerIterationAndLateTicksAreNotMadeUp) {
  Running r(true);
  StartUp(*r.e);
  ASSERT_EQ(r.e->core.clock.period, 100u);
  // The first tick is due at the start time itself, but the comparison is strict: 1000 waits, 1001
  // runs.
  EXPECT_EQ(r.e->core.clock.nextTick, 1000u);
  EXPECT_FALSE(LoopIteration(*r.e));  // not past the next tick yet: wait
  EXPECT_EQ(r.clock.waits, 1);
  r.clock.now = 1001;
  EXPECT_TRUE(LoopIteration(*r.e));
  EXPECT_EQ(r.e->core.clock.nextTick, 1101u);
  // A tick that took three periods: the next one runs at once, then the schedule restarts.
  r.clock.now = 1401;
  EXPECT_TRUE(LoopIteration(*r.e));
  EXPECT_FALSE(LoopIteration(*r.e));
  // Counted from the late tick, 1401 + 100, not from the missed 1101, so no backlog builds up.
  EXPECT_EQ(r.e->core.clock.nextTick, 1501u);
  r.clock.now = 1502;
  EXPECT_TRUE(LoopIteration(*r.e));
  EXPECT_EQ(r.e->core.ticks, 3u);
}

TEST(MainLoop, MillisecondFallbackTicksEvery8Milliseconds) {
  Running r(true);
  // Set before StartUp, which picks the time source and period from it.
  r.clock.frequency = 0;
  StartUp(*r.e);
  EXPECT_FALSE(r.e->core.clock.highResolution);
  EXPECT_EQ(r.e->core.clock.period, 8u);
}

TEST(MainLoop, EventsAreHandledBeforeTicks) {
  Running r;
  StartUp(*r.e);
  r.backend.PushEvent({platform::EventKind::kKey, 27});
  EXPECT_FALSE(LoopIteration(*r.e));
  EXPECT_EQ(r.e->core.running, 0);
}

TEST(MainLoop, EngineModes) {
  Running r;
  testing::GameConfigDesc desc;
  desc.title = "Modes";
  desc.globals = {{"Score", 7}};
  testing::WriteGameConfig(r.dir.path(), desc);
  StartUp(*r.e);
  Engine& e = *r.e;
  // Modes without a handler must pass through a tick unchanged and keep the loop alive.
  for (uint8_t mode : {4, 200, 255}) {
    e.modes.EngineMode = mode;
    Tick(e);
    EXPECT_EQ(e.modes.EngineMode, mode);
    EXPECT_EQ(e.core.running, 1);
  }
  // Reset reads the configuration again (globals back to their start values, no title suffix),
  // reruns the start-up selection and forgets the stage folder.
  e.config.globalValues[0] = 99;
  data::TextCopy(e.config.currentFolder, "Zone");
  e.modes.EngineMode = base::kModeReset;
  Tick(e);
  EXPECT_EQ(e.config.globalValues[0], 7);
  EXPECT_STREQ(e.config.title, "Modes");
  EXPECT_EQ(e.modes.EngineMode, base::kModeMenu);
  EXPECT_STREQ(e.config.currentFolder, "");
  e.modes.EngineMode = base::kModeQuit;
  Tick(e);
  EXPECT_EQ(e.core.running, 0);
}

}  // namespace
}  // namespace zephrin::engine
