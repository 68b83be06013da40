// The demo game as the build makes it (games/demo/build): its replays played headless by the
// tool a user runs, each checked against the end state written at the top of the replay; the
// script check; and the two ways the game starts, from its loose folder and from its Data.bin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::RunTool;
using testing::TempDir;

const fs::path kDemo = fs::path(ZEPHRIN_SOURCE_DIR) / "games/demo";
const fs::path kBuilt = kDemo / "build";

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// A folder that holds only one of the two build outputs ("Data" or "Data.bin"), so a run shows
// that output works alone.
void LinkOutput(const TempDir& dir, const std::string& name) {
  ASSERT_TRUE(fs::exists(kBuilt / name)) << "the build makes " << (kBuilt / name);
  fs::create_symlink(kBuilt / name, dir.path() / name);
}

// Runs the game in `dir` for `ticks` ticks and returns the state dump (and the last frame as a
// PNG when `png` is given).
json PlayDemo(const TempDir& dir, int ticks, const std::string& replay = "",
              const fs::path& png = "") {
  const fs::path state = dir.path() / "state.json";
  std::string args =
      "run --data " + Q(dir.path()) + " --ticks " + std::to_string(ticks) + " --state " + Q(state);
  if (!replay.empty()) args += " --input " + Q(kDemo / "replays" / replay);
  if (!png.empty()) args += " --png " + Q(png);
  std::string err;
  EXPECT_EQ(RunTool(args, nullptr, &err), 0) << err;
  std::ifstream in(state);
  return json::parse(in);
}

int Pixel(const json& fixed) {
  return fixed.get<int>() >> 16;
}

// Which colours a frame shows, read back by PIL: "COUNT BRIGHTEST" (the number of distinct
// colours, and the largest r+g+b among them).
std::string FrameColours(const TempDir& dir, const fs::path& png) {
  const fs::path out = dir.path() / "colours.txt";
  const std::string script = "from PIL import Image; c = Image.open('" + png.string() +
                             "').getcolors(1 << 17); print(len(c), max(sum(x[1]) for x in c))";
  EXPECT_EQ(std::system(("/usr/bin/python3 -c \"" + script + "\" > " + Q(out)).c_str()), 0);
  std::string line;
  std::getline(std::ifstream(out), line);
  return line;
}

// A frame with at least two colours (something drawn over the background) and not all black.
void ExpectPictureShown(const TempDir& dir, const fs::path& png) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  const std::string colours = FrameColours(dir, png);
  int count = 0, brightest = 0;
  ASSERT_EQ(std::sscanf(colours.c_str(), "%d %d", &count, &brightest), 2) << colours;
  EXPECT_GT(count, 1);
  EXPECT_GT(brightest, 0);
}

// One point of a replay: the state after `ticks` ticks of it.
struct Checkpoint {
  const char* replay;
  int ticks;
  std::vector<std::pair<const char*, json>> want;  // JSON pointer into the state dump: value
  std::function<void(const json&)> more = nullptr;
};

// Object types of the shared scripts, in game.json's order from type 2.
constexpr int kGlowfin = 8;

TEST(DemoGame, ReplaysReachTheStatesTheyDescribe) {
  const std::vector<Checkpoint> table = {
      // Fernhollow 1 from the title to the lantern, then act 2 with every counter as earned.
      {"act1-to-goal.txt", 1320, {{"/stage/ActNo", 1}, {"/players/0/State", 5}}},
      {"act1-to-goal.txt",
       1500,
       {{"/engineMode", 1},
        {"/stage/ActiveList", 1},
        {"/stage/Folder", "Fern"},
        {"/stage/ActNo", 2},
        {"/globals/Score", 3840},
        {"/globals/Seeds", 30},
        {"/globals/Lives", 3}}},
      // The first loop: on the roof on plane B, then out to the right on the ground, plane A.
      {"loop.txt",
       672,
       {{"/players/0/CollisionMode", 2},
        {"/players/0/CollisionPlane", 1},
        {"/players/0/Gravity", 0}}},
      {"loop.txt",
       720,
       {{"/players/0/CollisionMode", 0},
        {"/players/0/CollisionPlane", 0},
        {"/players/0/Gravity", 0},
        {"/globals/Seeds", 18},
        {"/globals/Lives", 3}},
       [](const json& j) { EXPECT_EQ(Pixel(j["players"][0]["XPos"]), 1703); }},
      // A bristlebug knocks Juno back and scatters her seeds without costing a life; then she
      // lands on the glowfin over the hill, which breaks (+100).
      {"hit-and-defeat.txt",
       495,
       {{"/players/0/State", 3}, {"/globals/Seeds", 0}, {"/globals/Lives", 3}}},
      {"hit-and-defeat.txt",
       860,
       {{"/globals/Score", 160}, {"/globals/Seeds", 0}, {"/globals/Lives", 3}},
       [](const json& j) {
         int glowfins = 0;
         for (const json& e : j["entities"]) {
           if (e["Type"] != kGlowfin) continue;
           ++glowfins;
           EXPECT_GT(std::abs(Pixel(e["XPos"]) - 960), 100) << "glowfin in slot " << e["Slot"];
         }
         EXPECT_GT(glowfins, 0) << "the glowfins further on are still there";
       }},
      // Every stage in order and back to the title, which thanks the player.
      {"whole-game.txt",
       4900,
       {{"/stage/ActiveList", 0},
        {"/stage/Folder", "Title"},
        {"/globals/Score", 11420},
        {"/globals/Lives", 3},
        {"/globals/Finished", 1}}},
  };
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  for (const Checkpoint& c : table) {
    SCOPED_TRACE(std::string(c.replay) + " at tick " + std::to_string(c.ticks));
    const json j = PlayDemo(dir, c.ticks, c.replay);
    for (const auto& [at, value] : c.want) EXPECT_EQ(j.at(json::json_pointer(at)), value) << at;
    if (c.more) c.more(j);
  }
}

TEST(DemoGame, CheckFindsNoProblemInTheBuiltGame) {
  std::string out, err;
  EXPECT_EQ(RunTool("check --data " + Q(kBuilt), &out, &err), 0) << out << err;
  EXPECT_EQ(out, "");
}

TEST(DemoGame, FromItsFolderTheBuiltInMenusShowInTheGameFont) {
  TempDir dir;
  LinkOutput(dir, "Data");
  const fs::path png = dir.path() / "frame.png";
  const json j = PlayDemo(dir, 60, "", png);
  EXPECT_EQ(j["title"], "Lantern Trail (Using Data Folder)");
  EXPECT_EQ(j["engineMode"], 0);
  EXPECT_EQ(j["sheets"][0]["Name"], "Data/Game/SystemText.gif");
  ExpectPictureShown(dir, png);
}

TEST(DemoGame, FromItsDataBinItStartsAtTheTitleScreen) {
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  const json first = PlayDemo(dir, 1);
  EXPECT_EQ(first["title"], "Lantern Trail");
  EXPECT_EQ(first["engineMode"], 1);
  EXPECT_EQ(first["stage"]["ActiveList"], 0);
  EXPECT_EQ(first["stage"]["ListPos"], 0);
  EXPECT_EQ(first["stage"]["Folder"], "Title");

  const fs::path png = dir.path() / "frame.png";
  PlayDemo(dir, 120, "", png);
  ExpectPictureShown(dir, png);
}

}  // namespace
}  // namespace zephrin
