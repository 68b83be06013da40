// Recorded runs of the collision proving ground through the programs a user runs: the game is
// packed with `zephrin-tool pack`, so the engine starts its PRESENTATION stage at once, and
// played by `zephrin-tool run` with an input script. A controller object drives player 0 with the
// default physics and copies the player's record into globals every frame; the globals of the
// final state dump must equal the recorded ones.
//
// The recordings live in tests/fixtures/collision_runs/: NAME.input.txt (the input script, with
// the tick count on its first line as "# ticks N") and NAME.expected.json (the globals). To
// record them again after a deliberate change, run this test with ZEPHRIN_RECORD_RUNS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "player/collision_stage.h"
#include "support/game_builder.h"

namespace zephrin::player {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kRuns = fs::path(ZEPHRIN_SOURCE_DIR) / "tests/fixtures/collision_runs";

constexpr const char* kController =
    "// Drives player 0 with the default physics and shows its record in globals.\r\n"
    "subObjectMain\r\n"
    "  Object.Priority = 1\r\n"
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
    "  PlayerX = Player.XPos\r\n"
    "  PlayerY = Player.YPos\r\n"
    "  PlayerSpeed = Player.Speed\r\n"
    "  PlayerAngle = Player.Angle\r\n"
    "  PlayerMode = Player.CollisionMode\r\n"
    "  PlayerGravity = Player.Gravity\r\n"
    "  PlayerPushing = Player.Pushing\r\n"
    "  Flailing0 = Player.Flailing[0]\r\n"
    "  Flailing1 = Player.Flailing[1]\r\n"
    "  Flailing2 = Player.Flailing[2]\r\n"
    "  if PlayerTop > PlayerY\r\n"
    "    PlayerTop = PlayerY\r\n"
    "  endif\r\n"
    "endsub\r\n";

// The character's animation file: no sheets, animations 0-10 of one frame each using hitbox 0,
// and hitboxes 0 and 1 both the 20 x 40 box (-10, -20, 10, 20) in every variant turned for the
// side modes, as the collision code's stand-in box.
testing::Bytes HeroAnimation() {
  testing::Bytes b = {0, 0, 0, 0, 0, 0, 0, 0, 0, 11};
  for (int a = 0; a < 11; ++a) {
    b.insert(b.end(), {1, 0, 0});                         // one frame, speed 0, loop frame 0
    b.insert(b.end(), {0, 0, 0, 0, 16, 16, 0xF8, 0xF8});  // sheet 0, hitbox 0, 16 x 16 at -8
  }
  b.push_back(2);
  for (int h = 0; h < 2; ++h) {
    for (int v = 0; v < 8; ++v) {
      const bool side = (v / 2) % 2 == 1;
      const int8_t w = side ? 20 : 10, t = side ? 10 : 20;
      for (int8_t e : {static_cast<int8_t>(-w), static_cast<int8_t>(-t), w, t}) {
        b.push_back(static_cast<uint8_t>(e));
      }
    }
  }
  return b;
}

// The packed game in `dir`/Packed/Data.bin.
void BuildPackedGame(const fs::path& dir) {
  const fs::path loose = dir / "Loose";
  testing::GameConfigDesc game;
  game.title = "Proving Ground";
  game.globals = {{"PlayerX", 0},       {"PlayerY", 0},           {"PlayerSpeed", 0},
                  {"PlayerAngle", 0},   {"PlayerMode", 0},        {"PlayerGravity", 0},
                  {"PlayerPushing", 0}, {"Flailing0", 0},         {"Flailing1", 0},
                  {"Flailing2", 0},     {"PlayerTop", 0x7FFFFFFF}};
  game.players = {{"Hero.ani", "", "HERO"}};
  game.presentation = {{"Proving", "1", "PROVING GROUND"}};
  testing::WriteGameConfig(loose, game);
  testing::WriteFile(loose / "Data/Animations/Hero.ani", HeroAnimation());
  testing::WriteFile(loose / "Data/Scripts/Controller.txt", std::string(kController));
  testing::StageFolderDesc folder = testing::CollisionStageFolder();
  folder.config = testing::StageConfigDesc{false, {}, {"Controller.txt"}, {}};
  testing::WriteStageFolder(loose, "Proving", folder);
  testing::WriteAct(loose, "Proving", "1",
                    testing::CollisionStageAct(100, 364, {{2, 0, 160, 100}}));
  fs::create_directories(dir / "Packed");
  ASSERT_EQ(testing::RunTool("pack '" + loose.string() + "' '" +
                             (dir / "Packed/Data.bin").string() + "'"),
            0);
}

int TicksOf(const fs::path& input) {
  std::ifstream in(input);
  std::string line;
  std::getline(in, line);
  int ticks = 0;
  std::istringstream(line.substr(line.find("ticks") + 5)) >> ticks;
  return ticks;
}

class RecordedRun : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedRun, GlobalsMatchTheRecording) {
  testing::TempDir dir;
  BuildPackedGame(dir.path());
  const std::string name = GetParam();
  const fs::path input = kRuns / (name + ".input.txt");
  const fs::path expectedFile = kRuns / (name + ".expected.json");
  const fs::path state = dir.path() / "state.json";
  ASSERT_EQ(testing::RunTool("run --data '" + (dir.path() / "Packed").string() + "' --ticks " +
                             std::to_string(TicksOf(input)) + " --input '" + input.string() +
                             "' --state '" + state.string() + "'"),
            0);
  std::ifstream in(state);
  const json got = json::parse(in);
  ASSERT_EQ(got["stage"]["Folder"], "Proving");
  if (std::getenv("ZEPHRIN_RECORD_RUNS") != nullptr) {
    std::ofstream(expectedFile) << got["globals"].dump(2) << "\n";
  }
  std::ifstream expectedIn(expectedFile);
  ASSERT_TRUE(expectedIn.good()) << expectedFile;
  EXPECT_EQ(got["globals"], json::parse(expectedIn));
}

INSTANTIATE_TEST_SUITE_P(CollisionRuns, RecordedRun,
                         ::testing::Values("run_into_step", "jump_on_flat"));

}  // namespace
}  // namespace zephrin::player
