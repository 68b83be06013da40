// The player program's core pieces: replays and recordings, and where the picture goes on the
// screen.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "platform/picture_layout.h"
#include "platform/replay.h"
#include "support/game_builder.h"

namespace zephrin::platform {
namespace {

// Frame hashes of `ticks` ticks of an engine on the headless backend whose input is `device`
// (or the backend's own keyboard driven through HoldControls when null).
std::vector<uint64_t> RunHashes(const std::string& dir, const InputScript& script, bool replay,
                                int ticks, InputRecorder* recorder = nullptr) {
  auto e = MakeEngine();
  platform::headless::HeadlessBackend backend;
  e->platform = backend.Devices();
  ReplayInput replayInput(script, e->core.ticks, e->input.ControlMap.data());
  if (replay) e->platform.input = &replayInput;
  e->pack.root = dir;
  engine::StartUp(*e);
  std::vector<uint64_t> hashes;
  while (static_cast<int>(hashes.size()) < ticks) {
    if (!replay)
      backend.HoldControls(ControlsAt(script, hashes.size()), e->input.ControlMap.data());
    if (!engine::LoopIteration(*e)) continue;
    if (recorder != nullptr) recorder->Record(e->core.ticks - 1, HeldControls(e->input));
    hashes.push_back(Fnv1a64(e->gfx.FrameBuffer.data(), e->gfx.FrameBuffer.size()));
  }
  return hashes;
}

TEST(Replay, ReplayRecordAndReplayAgainGiveTheHeadlessRunnersFrames) {
  // The sample game's built-in menus: Down moves the selection, Start enters the player choice,
  // so different controls give different frames.
  const std::string sample = ZEPHRIN_SOURCE_DIR "/games/sample";
  testing::TempDir dir;
  std::string error;
  InputScript script;
  ASSERT_TRUE(
      ParseInputScript("0 -\n5 D\n7 -\n9 D\n11 -\n14 S\n16 -\n20 DU\n24 -\n", script, error));
  const auto headless = RunHashes(sample, script, false, 30);
  EXPECT_NE(headless[4], headless[29]);

  const auto recordPath = dir.path() / "rec.txt";
  std::vector<uint64_t> replayed;
  {
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(recordPath.string()));
    replayed = RunHashes(sample, script, true, 30, &recorder);
  }
  EXPECT_EQ(replayed, headless);

  std::ifstream in(recordPath);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  InputScript recorded;
  ASSERT_TRUE(ParseInputScript(text, recorded, error)) << error;
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            "0 -\n5 D\n7 -\n9 D\n11 -\n14 S\n16 -\n20 UD\n24 -\n# last tick: 29\n");
  EXPECT_EQ(recorded.lastTick, 29);
  EXPECT_EQ(recorded.stage, "");
  EXPECT_EQ(RunHashes(sample, recorded, true, 30), headless);
}

TEST(Replay, ControlsReachTheDevicesThroughTheControlMap) {
  uint8_t map[12] = {200, 208, 203, 205, 30, 0, 32, 28, 3, 0, 40, 2};
  uint8_t keyboard[256];
  ControllerState pad;
  ControlsToDevices(0xFF, map, keyboard, pad);
  for (int code : {200, 208, 203, 205, 30, 32, 28}) EXPECT_EQ(keyboard[code], 0x80) << code;
  EXPECT_EQ(keyboard[0], 0) << "scan code 0 is no key";
  EXPECT_EQ(pad.buttons[0], 0x80);
  EXPECT_EQ(pad.buttons[3], 0x80);
  EXPECT_EQ(pad.buttons[2], 0x80);
  ControlsToDevices(0x05, map, keyboard, pad);  // Up and Left
  EXPECT_EQ(pad.y, -1000);
  EXPECT_EQ(pad.x, -1000);
  EXPECT_EQ(keyboard[208], 0);
}

TEST(PictureLayout, PlacesThePicture) {
  struct Case {
    bool windowed;
    int modeW, modeH, areaW, areaH;
    PictureRect rect;
  } cases[] = {
      {true, 320, 240, 320, 240, {0, 0, 320, 240}},
      {true, 640, 480, 640, 480, {0, 0, 640, 480}},
      {true, 320, 240, 640, 480, {0, 0, 640, 480}},        // high-DPI: twice the pixels
      {true, 320, 240, 1000, 760, {20, 20, 960, 720}},     // resized: 3x, letterboxed
      {true, 320, 240, 700, 1000, {30, 260, 640, 480}},    // tall window: 2x
      {true, 320, 240, 160, 240, {0, 60, 160, 120}},       // smaller than 320x240: shrinks
      {false, 320, 240, 1024, 768, {352, 264, 320, 240}},  // full screen 320x240 centred
      {false, 640, 480, 1024, 768, {192, 144, 640, 480}},
      {false, 800, 600, 1024, 768, {112, 84, 800, 600}},
      {false, 1024, 768, 1024, 768, {0, 0, 1024, 768}},
      {false, 1024, 768, 800, 600, {0, 0, 800, 600}},  // bigger than the screen: shrinks
      {false, 640, 480, 1920, 1080, {640, 300, 640, 480}},
      {true, 320, 240, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePicture(c.windowed, c.modeW, c.modeH, c.areaW, c.areaH), c.rect)
        << c.windowed << " " << c.modeW << " in " << c.areaW << "x" << c.areaH;
  }
}

// --scale: a given factor as it is; 0 the largest whole multiple that fits, at least 1.
TEST(PictureLayout, ScalesTheWindow) {
  struct Case {
    int scale, modeW, modeH, areaW, areaH, want;
  } cases[] = {
      {1, 320, 240, 1920, 1000, 1}, {3, 320, 240, 100, 100, 3},   {0, 320, 240, 1920, 1000, 4},
      {0, 320, 240, 1280, 719, 2},  {0, 640, 480, 1920, 1000, 2}, {0, 320, 240, 300, 200, 1},
      {0, 320, 240, 3840, 2100, 8}, {0, 320, 240, 1279, 2000, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowScale(c.scale, c.modeW, c.modeH, c.areaW, c.areaH), c.want)
        << c.scale << " " << c.modeW << " in " << c.areaW << "x" << c.areaH;
  }
}

}  // namespace
}  // namespace zephrin::platform
