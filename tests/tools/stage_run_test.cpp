// A whole stage run headless through zephrin-tool: a packed game whose stage folder has two acts,
// a background of each kind, objects of two script types, a temporary object, a menu, a sprite
// sheet and a stage sound; paused with Start, stepped with Button C, then switched to act 2 by a
// script.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_builder.h"
#include "support/stage_builder.h"

namespace zephrin {
namespace {

using nlohmann::json;
using testing::TempDir;

std::string Q(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

void WriteGame(const std::filesystem::path& dir) {
  testing::GameConfigDesc game;
  game.title = "Field Test";
  game.globals = {{"Score", 0}};
  game.presentation = {{"Field", "1", "FIELD 1"}, {"Field", "2", "FIELD 2"}};
  testing::WriteGameConfig(dir, game);

  // Each frame of subObjectMain moves the object by 65536, one pixel in 16.16 fixed point, and
  // adds 1 to Score, so both count the frames that ran. Value0 starts at 0 on each load and is
  // then set to 1, which limits the temporary object and the sound to one per act. ListPos is set
  // before LoadStage so that the load picks act 2.
  testing::WriteFile(dir / "Data/Scripts/Mover.txt", CrLf({"subObjectStartup",
                                                           "LoadSpriteSheet(\"Field.gif\")",
                                                           "SpriteFrame(-8, -8, 16, 16, 0, 0)",
                                                           "SetupMenu(MENU_1, 0, 1, 0)",
                                                           "AddMenuEntry(MENU_1, \"GO\", 0)",
                                                           "endsub",
                                                           "subObjectMain",
                                                           "Stage.TimeEnabled = 1",
                                                           "Stage.PauseEnabled = 1",
                                                           "Object.XPos += 65536",
                                                           "Score++",
                                                           "if Object.Value0 == 0",
                                                           "CreateTempObject(3, 0, 0, 0)",
                                                           "Object.Value0 = 1",
                                                           "PlayStageSfx(0, 0)",
                                                           "endif",
                                                           "if KeyPress.ButtonA == 1",
                                                           "Stage.ListPos = 1",
                                                           "LoadStage()",
                                                           "endif",
                                                           "endsub",
                                                           "subObjectDraw",
                                                           "DrawSprite(0)",
                                                           "endsub"}));
  // Value1 counts the frames of the temporary object, separately from the Mover that creates it.
  testing::WriteFile(dir / "Data/Scripts/Spark.txt",
                     CrLf({"subObjectMain", "Object.Value1++", "endsub"}));
  // The red part equals the index, so no two entries share a colour. The sheet's index 77, for
  // example, becomes (77, 178, 38).
  std::array<testing::Rgb, 256> palette = {};
  for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
  testing::WriteFile(dir / "Data/Sprites/Field.gif",
                     testing::EncodeGif(16, 16, palette, std::vector<uint8_t>(256, 77)));

  testing::StageFolderDesc stage;
  testing::StageConfigDesc config;
  // The order decides the object types: Mover.txt is type 2, placed by the acts, and Spark.txt is
  // type 3, created by Mover.
  config.scripts = {"Mover.txt", "Spark.txt"};
  config.sounds = {"Ping.wav"};
  stage.config = config;
  testing::TilesDesc tiles;
  tiles.palette = palette;
  tiles.tiles = {testing::SolidTile(0), testing::SolidTile(130), testing::SolidTile(140)};
  stage.tiles = tiles;
  testing::ChunkDesc chunk = {};
  // Even cells get tile 1 and odd cells tile 2, the solid tiles of colour 130 and 140. Tile 0 is
  // left to the blank chunk, which stays first so that the layouts' 1 means this one.
  for (int c = 0; c < 64; ++c) chunk[c].tile = 1 + c % 2;
  stage.chunks = std::vector<testing::ChunkDesc>{testing::ChunkDesc{}, chunk};
  testing::BackgroundsDesc backgrounds;
  backgrounds.hEntries = {{64, 0, 0}, {32, 64, 0}};
  backgrounds.vEntries = {{64, 0, 0}};
  testing::LayerDesc h;
  h.kind = 1;
  h.width = h.height = 2;
  h.lineScroll = std::vector<uint8_t>(256, 0);
  // The first 128 lines use scroll entry 0 and the other 128 use entry 1, so both hEntries are in
  // play.
  for (int i = 128; i < 256; ++i) h.lineScroll[i] = 1;
  h.layout = {1, 1, 1, 1};
  testing::LayerDesc v = h;
  v.kind = 2;
  // The copy from h brings along lines that point to entry 1, but vEntries has only entry 0, so
  // every line is set back to 0.
  v.lineScroll = std::vector<uint8_t>(256, 0);
  testing::LayerDesc p = h;
  p.kind = 3;
  backgrounds.layers = {h, v, p};
  stage.backgrounds = backgrounds;
  testing::WriteStageFolder(dir, "Field", stage);

  testing::ActDesc act1;
  act1.title = "GREEN FIELD-1";
  act1.activeLayers = {1, 2, 3, 0};
  act1.frontSlot = 3;
  act1.width = act1.height = 4;
  act1.objects = {{2, 0, 100, 100}};
  testing::WriteAct(dir, "Field", "1", act1);
  // Act 2 differs only in its title and in the object's start at 200 instead of 100, so the final
  // position tells which act was running.
  testing::ActDesc act2 = act1;
  act2.title = "GREEN FIELD-2";
  act2.objects = {{2, 0, 200, 100}};
  testing::WriteAct(dir, "Field", "2", act2);
}

TEST(StageRun, PauseStepActSwitchAndDeterminism) {
  TempDir loose, packed;
  WriteGame(loose.path());
  const auto wav = loose.path() / "Data/SoundFX/Ping.wav";
  std::filesystem::create_directories(wav.parent_path());
  // The WAV has to exist before the pack is made, because the run reads only the pack. Without sox
  // there is no sound to count, so the test is skipped.
  if (std::system(
          ("sox -n -r 44100 -b 8 -c 1 " + Q(wav) + " synth 0.05 sine 880 2>/dev/null").c_str()) !=
      0) {
    GTEST_SKIP() << "sox is not installed";
  }
  ASSERT_EQ(testing::RunTool("pack " + Q(loose.path()) + " " + Q(packed.path() / "Data.bin")), 0);
  // Start pauses at tick 30, Button C steps once at 35, Start resumes at 40, A switches acts at 50.
  testing::WriteFile(packed.path() / "in.txt",
                     std::string("0 -\n30 S\n31 -\n35 C\n36 -\n40 S\n41 -\n50 A\n51 -\n"));
  // The tag keeps the output files of the two runs apart for the comparison at the end. The exit
  // code is checked with EXPECT because ASSERT returns without a value and cannot be used in a
  // lambda that returns one.
  auto run = [&](const std::string& tag) {
    const auto state = packed.path() / (tag + ".json");
    EXPECT_EQ(testing::RunTool("run --data " + Q(packed.path()) + " --ticks 60 --input " +
                               Q(packed.path() / "in.txt") + " --state " + Q(state) + " --hashes " +
                               Q(packed.path() / (tag + ".hashes")) + " --audio-log " +
                               Q(packed.path() / (tag + ".audio"))),
              0);
    std::ifstream in(state);
    return json::parse(in);
  };
  const json j = run("a");

  // Act 1 ran frames at ticks 1-30, 35 and 41-50 (41 frames); act 2 loaded at tick 51 and ran 8.
  EXPECT_EQ(j["engineMode"], 1);
  EXPECT_EQ(j["stage"]["ActNo"], 2);
  EXPECT_EQ(j["stage"]["ListPos"], 1);
  EXPECT_EQ(j["stage"]["Folder"], "Field");
  EXPECT_EQ(j["stage"]["ActTitle"], "GREEN FIELD-2");
  // The 41 frames of act 1 and the 8 of act 2 add up to 49.
  EXPECT_EQ(j["globals"]["Score"], 49);  // globals are not reset by a stage load
  // The frame count runs on across the load: 40 counted frames in act 1, 7 in act 2.
  EXPECT_EQ(j["stage"]["MilliSeconds"], 47 * 100 / 60);
  const json& entities = j["entities"];
  // Two entities mean that the load dropped act 1's objects and that act 2 made its temporary
  // object only once.
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(entities[0]["Slot"], 32);
  // Positions are 16.16 fixed point: start 200 plus one pixel for each of the 8 frames gives 208
  // << 16.
  EXPECT_EQ(entities[0]["XPos"], (200 + 8) << 16);
  EXPECT_EQ(entities[1]["Slot"], 1056);
  EXPECT_EQ(entities[1]["Type"], 3);
  // Also 8, the same as the Mover's count, so the temporary object already runs in the frame that
  // creates it.
  EXPECT_EQ(entities[1]["Values"][1], 8);
  EXPECT_EQ(j["menus"][0]["Entries"], json::array({"GO"}));
  EXPECT_EQ(j["sheets"][0]["Name"], "Data/Sprites/Field.gif");

  // The stage sound was loaded once (act 2 keeps the folder's data) and played once per act.
  std::ifstream audio(packed.path() / "a.audio");
  int loads = 0, plays = 0;
  for (std::string line; std::getline(audio, line);) {
    // The comparison adds 1 when the line starts with the text and 0 otherwise.
    loads += line.rfind("SampleCreate length", 0) == 0;
    plays += line.rfind("ChannelPlay", 0) == 0;
  }
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(plays, 2);

  // While paused the frame does not change; a second run gives the same frames.
  std::vector<std::string> hashes;
  std::ifstream h(packed.path() / "a.hashes");
  // The tick column is read and dropped. With one line per tick from 0, a hash's index is its
  // tick, which the checks below rely on.
  for (std::string tick, hash; h >> tick >> hash;) hashes.push_back(hash);
  ASSERT_EQ(hashes.size(), 60u);
  // Ticks 31 and 34 both lie between the pause at 30 and the single step at 35.
  EXPECT_EQ(hashes[31], hashes[34]);
  EXPECT_NE(hashes[34], hashes[35]);  // the stepped frame moved the object
  EXPECT_NE(hashes[1], hashes[2]);
  // The second run repeats the same pack and input from the start. Comparing the hash files checks
  // every tick, while frameHash alone covers just the value in the final dump.
  const json again = run("b");
  EXPECT_EQ(again["frameHash"], j["frameHash"]);
  EXPECT_EQ(testing::ReadFile(packed.path() / "a.hashes"),
            testing::ReadFile(packed.path() / "b.hashes"));
}

}  // namespace
}  // namespace zephrin
