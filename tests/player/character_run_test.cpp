// A packed game with one character, run by the headless runner: the start-up selection loads the
// character, the stage loader compiles its script and copies its base speeds, the object cycle
// animates it, the camera places it, and the state dump reports every player field by name.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "script/record_fields.h"
#include "support/animation_builder.h"
#include "support/game_builder.h"
#include "support/image_files.h"
#include "support/stage_builder.h"

namespace zephrin {
namespace {

using nlohmann::json;

std::string Q(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

TEST(CharacterRun, PackedGameLoadsAnimatesAndFramesItsCharacter) {
  testing::TempDir source, packed;
  testing::GameConfigDesc config;
  config.players = {{"Hero.ani", "Hero.txt", "HERO"}};
  config.presentation = {{"Test", "1", "TEST STAGE"}};
  testing::WriteGameConfig(source.path(), config);
  testing::WriteFile(source.path() / "Data" / "Sprites" / "Hero.gif",
                     testing::ReadFile(testing::ImageFixture("pil_tiles_64x40.gif")));
  testing::AnimationFileDesc hero;
  hero.sheets = {"Hero.gif", "", "", ""};
  hero.animations.resize(11, {240, 0, {{0, 0, 0, 0, 16, 24, -8, -24}}});
  hero.animations[3] = {240, 1, std::vector<testing::AnimationFrameDesc>(4, {0, 0, 16, 0, 16, 24})};
  hero.animations[5].speed = 30;
  hero.animations[6].speed = 60;
  hero.animations[10].speed = 50;
  hero.hitboxes = {testing::UniformHitbox(-8, -24, 8, 0)};
  testing::WriteAnimationFile(source.path(), "Hero.ani", hero);
  testing::WriteFile(source.path() / "Data" / "Scripts" / "Hero.txt",
                     std::string("subPlayerMain\r\nPlayer.Animation = 3\r\n"
                                 "Player.TileCollisions = 0\r\nendsub\r\n"));
  testing::WriteStageFolder(source.path(), "Test", {.config = testing::StageConfigDesc{}});
  testing::ActDesc act;
  act.width = 8;
  act.height = 4;
  act.objects = {{1, 0, 100, 300}};
  testing::WriteAct(source.path(), "Test", "1", act);
  ASSERT_EQ(testing::RunTool("pack " + Q(source.path()) + " " + Q(packed.path() / "Data.bin")), 0);

  const auto state = packed.path() / "s.json";
  ASSERT_EQ(testing::RunTool("run --data " + Q(packed.path()) + " --ticks 6 --state " + Q(state)),
            0);
  std::ifstream in(state);
  const json j = json::parse(in);

  ASSERT_EQ(j["players"].size(), 2u);
  const json& p = j["players"][0];
  // Every field of the player record by its name: the fields of the table, and Flailing.
  for (const script::PlayerField& f : script::kPlayerFields)
    EXPECT_TRUE(p.contains(f.name)) << f.name;
  EXPECT_EQ(p.size(), script::kPlayerFields.size() + 1);
  EXPECT_EQ(p["Flailing"], (json{0, 0, 0}));

  EXPECT_EQ(p["XPos"], 100 << 16);
  EXPECT_EQ(p["YPos"], 300 << 16);
  EXPECT_EQ(p["TopSpeed"], 0x60000);
  // The base speeds came from the animation file through the character slot.
  EXPECT_EQ(p["RunningSpeed"], 60);
  EXPECT_EQ(p["WalkingSpeed"], 10);
  EXPECT_EQ(p["JumpingSpeed"], 2);
  // Five running frames of the compiled PlayerMain: the first starts animation 3, the next four
  // step 0 -> 1 -> 2 -> 3 -> loop frame 1.
  EXPECT_EQ(p["Animation"], 3);
  EXPECT_EQ(p["PreviousAnimation"], 3);
  EXPECT_EQ(p["Frame"], 1);
  // The window, centred on x 100, is held by the left boundary; vertically the player is at the
  // reference line.
  EXPECT_EQ(j["stage"]["XScrollOffset"], 0);
  EXPECT_EQ(j["stage"]["YScrollOffset"], 300 - 104);
  EXPECT_EQ(p["ScreenXPos"], 100);
  EXPECT_EQ(p["ScreenYPos"], 104);
  bool sheet = false;
  for (const json& s : j["sheets"]) {
    if (s["Slot"] == 16) sheet = s["Name"] == "Data/Sprites/Hero.gif" && s["Width"] == 64;
  }
  EXPECT_TRUE(sheet);
}

}  // namespace
}  // namespace zephrin
