// The player program's core pieces: its command line, replays and recordings, and where the
// picture goes on the screen.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "platform/picture_layout.h"
#include "platform/player_args.h"
#include "platform/replay.h"
#include "support/game_builder.h"

namespace zephrin::platform {
namespace {

TEST(PlayerArgs, GoodAndBadCommandLines) {
  testing::TempDir dir;
  const std::string game = dir.str();
  testing::WriteFile(dir.path() / "good.txt", std::string("# run\n0 -\n30 R\n90 RA\n"));
  testing::WriteFile(dir.path() / "bad.txt", std::string("0 -\n\n5 RX\n"));
  testing::WriteFile(dir.path() / "order.txt", std::string("10 R\n10 L\n"));
  testing::WriteFile(dir.path() / "pack/Data.bin", std::string("not a pack"));
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string error;  // start of the message
  } cases[] = {
      {{}, true, ""},
      {{game}, true, ""},
      {{"--help"}, true, ""},
      {{"--version", "/nonexistent"}, true, ""},
      {{"--replay", game + "/good.txt", game}, true, ""},
      {{"--record", game + "/out.txt", game}, true, ""},
      {{"/nonexistent"}, false, "zephrin: game folder '/nonexistent' does not exist"},
      {{"--fast"}, false, "zephrin: unknown option '--fast'"},
      {{game, game}, false, "zephrin: only one game folder"},
      {{"--replay"}, false, "zephrin: --replay needs a value"},
      {{"--replay", game + "/none.txt", game}, false, "zephrin: cannot read the replay"},
      {{"--replay", game + "/bad.txt", game},
       false,
       "zephrin: " + game + "/bad.txt: line 3: unknown key 'X'"},
      {{"--replay", game + "/order.txt", game},
       false,
       "zephrin: " + game + "/order.txt: line 2: ticks must increase"},
      {{"--record", "a", "--replay", game + "/good.txt", game}, false, "zephrin: --record and"},
      {{"--exit-after", "12x"}, false, "zephrin: --exit-after takes a whole number"},
      {{"--open-dialog", "setup"}, false, "zephrin: --open-dialog takes about"},
      {{"--stage", "regular:2", "--player", "1", game}, true, ""},
      {{"--stage", "REGULAR", game}, false, "zephrin: --stage takes LIST:POS"},
      {{"--stage", "4:0", game}, false, "zephrin: --stage takes LIST:POS"},
      {{"--player", "1", game}, false, "zephrin: --player goes with --stage"},
      {{"--window-size", "2"}, false, "zephrin: --window-size takes 0 or 1"},
      // The author's mode takes a project folder or its manifest.
      {{"--dev", game}, true, ""},
      {{"--dev", game + "/good.txt", "--stage", "1:0"}, true, ""},
      {{"--dev", "/nonexistent"}, false, "zephrin: project '/nonexistent' does not exist"},
      {{game + "/good.txt"},
       false,
       "zephrin: '" + game +
           "/good.txt' is a file, not a game folder: give the folder that holds "
           "Data/ or Data.bin"},
      {{game + "/Data.bin"}, false, "zephrin: game folder '" + game + "/Data.bin' does not exist"},
      {{game + "/pack/Data.bin"},
       false,
       "zephrin: '" + game +
           "/pack/Data.bin' is a file, not a game folder: give the folder that "
           "holds it, '" +
           game + "/pack'"},
  };
  for (const Case& c : cases) {
    PlayerOptions o;
    std::string error;
    const bool ok = ParsePlayerArgs(c.args, o, error);
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(ok, c.ok) << what << ": " << error;
    if (!c.ok) {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
  PlayerOptions o;
  std::string error;
  ASSERT_TRUE(
      ParsePlayerArgs({"--replay", game + "/good.txt", "--exit-after", "300", game}, o, error));
  EXPECT_EQ(o.gameDir, game);
  EXPECT_EQ(o.exitAfter, 300);
  ASSERT_EQ(o.replayScript.entries.size(), 3u);
  EXPECT_EQ(o.replayScript.entries[2].tick, 90u);

  // Each numeric option lands in its own field.
  PlayerOptions n;
  ASSERT_TRUE(ParsePlayerArgs({"--window-size", "1", "--close-dialog-after", "40", "--stage",
                               "bonus:3", "--player", "2", game},
                              n, error));
  EXPECT_EQ(n.windowSize, 1);
  EXPECT_EQ(n.closeDialogAfterMs, 40);
  EXPECT_EQ(n.stageList, 2);
  EXPECT_EQ(n.stagePos, 3);
  EXPECT_EQ(n.character, 2);
}

// Frame hashes of `ticks` ticks of an engine on the headless backend whose input is `device`
// (or the backend's own keyboard driven through HoldControls when null).
std::vector<uint64_t> RunHashes(const std::string& dir, const InputScript& script, bool replay,
                                int ticks, InputRecorder* recorder = nullptr) {
  auto e = MakeEngine();
  HeadlessBackend backend;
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
            "0 -\n5 D\n7 -\n9 D\n11 -\n14 S\n16 -\n20 UD\n24 -\n");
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

}  // namespace
}  // namespace zephrin::platform
