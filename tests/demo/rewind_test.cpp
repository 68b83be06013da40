// Rewind on the demo: stepping back through the moments the ring kept shows, at each, exactly
// the frame the unbroken run had at that tick; play going on from there gives the unbroken run's
// frames again, with its music; the way back ends where the ring's history ends (at the stage's
// load at the latest), and the player's own settings stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/save_state.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "platform/input_script.h"
#include "platform/shell_state.h"
#include "support/game_builder.h"
#include "zephrin/save_slots.h"

namespace zephrin {
namespace {

const std::string kBuilt = std::string(ZEPHRIN_SOURCE_DIR) + "/games/demo/build";
const std::string kReplay = std::string(ZEPHRIN_SOURCE_DIR) + "/games/demo/replays/right-fern1.txt";

// The demo on a headless device, its controls from the replay by tick (so that a run taken back
// plays the replay on from where it is).
struct Demo {
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> engine = MakeEngine();
  platform::InputScript script;
  Demo() {
    std::ifstream in(kReplay);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    EXPECT_TRUE(platform::ParseInputScript(text.str(), script, error)) << error;
    backend.keepLogs = false;
    engine->platform = backend.Devices();
    engine->pack.root = kBuilt;
    backend.gameFolder = kBuilt;
    engine::StartUp(*engine);
  }
  uint64_t Hash() const {
    return platform::Fnv1a64(engine->gfx.FrameBuffer.data(), engine->gfx.FrameBuffer.size());
  }
  // One tick; the frame hash after it.
  uint64_t Tick() {
    uint8_t held = 0;
    for (const auto& entry : script.entries) {
      if (entry.tick <= engine->core.ticks) held = entry.controls;
    }
    backend.HoldControls(held, engine->input.ControlMap.data());
    while (!engine::LoopIteration(*engine)) {
    }
    return Hash();
  }
};

TEST(Rewind, StepsBackThroughTheRunsOwnFramesAndPlaysOnAsItDid) {
  constexpr uint64_t kUntil = 700, kEnd = 760;
  std::map<uint64_t, uint64_t> unbroken;  // tick -> frame hash
  int32_t track = -1;
  {
    Demo reference;
    while (reference.engine->core.ticks < kEnd) {
      const uint64_t hash = reference.Tick();
      unbroken[reference.engine->core.ticks] = hash;
      if (reference.engine->core.ticks == 650) track = reference.engine->audio.CurrentTrack;
    }
  }

  Demo d;
  Engine& e = *d.engine;
  engine::RewindRing ring;
  engine::StartRewind(e, ring, 15, 20, 256 * 1024);
  while (e.core.ticks < kUntil) {
    const uint64_t hash = d.Tick();
    ASSERT_EQ(hash, unbroken[e.core.ticks]) << "tick " << e.core.ticks;
    engine::KeepMoment(e, ring);
  }
  const uint8_t up = e.input.ControlMap[0];
  e.input.ControlMap[0] = 17;  // chosen in Set Controls meanwhile: it stays

  // 700 is no moment (15 * 46 = 690): the first step goes to 690, then 15 ticks a step.
  for (uint64_t want : {690u, 675u, 660u, 645u}) {
    ASSERT_TRUE(engine::StepBack(e, ring));
    ASSERT_EQ(e.core.ticks, want);
    EXPECT_EQ(d.Hash(), unbroken[want]) << "tick " << want;
  }
  EXPECT_EQ(e.input.ControlMap[0], 17);
  EXPECT_EQ(e.audio.musicChannel, 0u) << "silent while rewinding";
  engine::EndRewind(e, ring);
  EXPECT_EQ(e.audio.CurrentTrack, track);
  EXPECT_NE(e.audio.musicChannel, 0u) << "the music plays again";
  e.input.ControlMap[0] = up;
  while (e.core.ticks < kEnd) {
    const uint64_t hash = d.Tick();
    ASSERT_EQ(hash, unbroken[e.core.ticks]) << "tick " << e.core.ticks;
    engine::KeepMoment(e, ring);
  }

  // Back as far as the ring goes: every step the run's own frame; then no further.
  uint64_t last = e.core.ticks;
  while (engine::StepBack(e, ring)) {
    ASSERT_LT(e.core.ticks, last);
    ASSERT_EQ(d.Hash(), unbroken[e.core.ticks]) << "tick " << e.core.ticks;
    last = e.core.ticks;
  }
  EXPECT_EQ(last, 750u - 15 * 20) << "twenty moments before the newest (750)";
  EXPECT_FALSE(engine::StepBack(e, ring));
  engine::EndRewind(e, ring);
}

// The player's slot keys in the middle of a rewind: a save holds the moment reached with its
// sound (while rewinding, the sound handles are put away; more than one step back, the moment's
// effects are still known), and a load plays on as the unbroken run did from there, with its
// music and effects, and leaves nothing to rewind into from before.
TEST(Rewind, ASaveOrLoadWhileRewindingKeepsTheMomentsSound) {
  constexpr uint64_t kUntil = 700;
  std::map<uint64_t, uint64_t> unbroken;
  std::map<uint64_t, std::vector<bool>> effects;  // tick -> which sample slots are filled
  {
    Demo reference;
    Engine& r = *reference.engine;
    while (r.core.ticks < kUntil) {
      const uint64_t hash = reference.Tick();
      unbroken[r.core.ticks] = hash;
      std::vector<bool>& filled = effects[r.core.ticks];
      for (platform::AudioHandle h : r.audio.sampleSlots) filled.push_back(h != 0);
    }
  }
  ASSERT_NE(std::count(effects[675].begin(), effects[675].end(), true), 0)
      << "the demo has effects loaded by tick 675";

  testing::TempDir data;
  Demo d;
  Engine& e = *d.engine;
  engine::RewindRing ring;
  engine::StartRewind(e, ring, 15, 20, 256 * 1024);
  app::SaveSlots slots{data.path() / "states", 1, &ring};
  while (e.core.ticks < kUntil) {
    d.Tick();
    engine::KeepMoment(e, ring);
  }
  ASSERT_TRUE(engine::StepBack(e, ring));
  ASSERT_TRUE(engine::StepBack(e, ring));
  ASSERT_EQ(e.core.ticks, 675u);
  EXPECT_EQ(app::HandleSlotKey(e, slots, platform::kKeyF10), "slot 1: saved at tick 675");
  EXPECT_FALSE(ring.rewinding);
  const auto filledNow = [&e] {
    std::vector<bool> filled;
    for (platform::AudioHandle h : e.audio.sampleSlots) filled.push_back(h != 0);
    return filled;
  };
  EXPECT_EQ(filledNow(), effects[675]) << "two steps back, the effects of the moment come back";
  while (e.core.ticks < kUntil) {
    d.Tick();
    engine::KeepMoment(e, ring);
  }
  ASSERT_TRUE(engine::StepBack(e, ring));  // rewinding again when the load comes
  EXPECT_EQ(app::HandleSlotKey(e, slots, platform::kKeyF12), "slot 1: loaded, tick 675");
  EXPECT_FALSE(engine::StepBack(e, ring)) << "no way back from a loaded state into the old run";
  EXPECT_NE(e.audio.musicChannel, 0u) << "the music plays";
  EXPECT_EQ(filledNow(), effects[675]) << "the effects of the moment are loaded";
  while (e.core.ticks < kUntil) {
    const uint64_t hash = d.Tick();
    ASSERT_EQ(hash, unbroken[e.core.ticks]) << "tick " << e.core.ticks;
    engine::KeepMoment(e, ring);
  }
  engine::ShutDown(e);
}

// A moment whose changes do not fit its room (the title giving way to the first act loads a
// stage, most of the tables new) keeps nothing before it: the way back stops there.
TEST(Rewind, AStageLoadEndsTheWayBack) {
  Demo d;
  Engine& e = *d.engine;
  engine::RewindRing ring;
  engine::StartRewind(e, ring, 10, 100, 256 * 1024);
  while (e.core.ticks < 400) {
    d.Tick();
    engine::KeepMoment(e, ring);
  }
  uint64_t last = e.core.ticks;
  while (engine::StepBack(e, ring)) last = e.core.ticks;
  EXPECT_GT(last, 240u) << "not back into the title (Start at 240)";
  EXPECT_LT(last, 300u);
  engine::EndRewind(e, ring);
}

}  // namespace
}  // namespace zephrin
