// The demo game as the build makes it (games/demo/build): its replays played headless by the
// tool a user runs, each checked against the end state written at the top of the replay; the
// script check; and the two ways the game starts, from its loose folder and from its Data.bin.
#include <gtest/gtest.h>

#include <algorithm>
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
// PNG when `png` is given). `stage` ("LIST:POS") starts in that stage instead of the title.
json PlayDemo(const TempDir& dir, int ticks, const std::string& replay = "",
              const fs::path& png = "", const std::string& stage = "") {
  const fs::path state = dir.path() / "state.json";
  std::string args =
      "run --data " + Q(dir.path()) + " --ticks " + std::to_string(ticks) + " --state " + Q(state);
  if (!replay.empty()) args += " --input " + Q(kDemo / "replays" / replay);
  if (!png.empty()) args += " --png " + Q(png);
  if (!stage.empty()) args += " --stage " + stage;
  std::string err;
  EXPECT_EQ(RunTool(args, nullptr, &err), 0) << err;
  std::ifstream in(state);
  return json::parse(in);
}

// Runs a Python snippet with Debian's python3 (PIL, as an independent reader) and returns the
// first line it prints.
std::string Python(const TempDir& dir, const std::string& script) {
  const fs::path out = dir.path() / "python.txt";
  EXPECT_EQ(std::system(("/usr/bin/python3 -c \"" + script + "\" > " + Q(out)).c_str()), 0);
  std::string line;
  std::getline(std::ifstream(out), line);
  return line;
}

int Pixel(const json& fixed) {
  return fixed.get<int>() >> 16;
}

// Object types of the shared scripts: 2 + their place in game.json's list.
constexpr int kSeed = 5;
constexpr int kWaypost = 14;
constexpr int kWarden = 16;
constexpr int kSnuffwing = 19;

// The states of the objects of one type in a state dump (the warden's embers, state 10, and
// bursts, 11, left out); with `only`, just the objects in that state.
std::vector<int> StatesOf(const json& j, int type, int only = -1) {
  std::vector<int> states;
  for (const json& e : j["entities"]) {
    const int state = e["State"].get<int>();
    if (e["Type"] == type && state < 10 && (only < 0 || state == only)) states.push_back(state);
  }
  return states;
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
  std::string stage = "";  // --stage LIST:POS, or the title when empty
};

TEST(DemoGame, ReplaysReachTheStatesTheyDescribe) {
  const std::vector<Checkpoint> table = {
      // A new player: Start, then Right held with a jump every 90 frames, gets through every
      // act. Fernhollow 1: the goal's tally counts the bonuses in, then act 2 with the seeds kept.
      {"right-fern1.txt",
       3450,
       {{"/stage/ActNo", 1}, {"/players/0/State", 5}, {"/globals/Tally", 1}}},
      {"right-fern1.txt",
       3700,
       {{"/stage/Folder", "Fern"},
        {"/stage/ActNo", 2},
        {"/globals/Score", 4420},
        {"/globals/Seeds", 44},
        {"/globals/Lives", 3},
        {"/globals/Tally", 0}}},
      // Fernhollow 2 ends in the snuffwing's glade: it wakes as Juno comes in (three hits to
      // take, the small moths in the HUD, the view settling on the glade), the jumps of the new
      // player break it (the last hit at tick 3967), and the lantern by the wall lights only
      // once it has broken into dust; then the orchard.
      {"right-fern2.txt",
       3380,
       {{"/globals/BossHits", 3}, {"/globals/BossKind", 1}, {"/stage/NewXBoundary1", 14368}},
       [](const json& j) { EXPECT_EQ(StatesOf(j, kSnuffwing), std::vector<int>{1}); },
       "REGULAR:1"},
      {"right-fern2.txt",
       4050,
       {{"/globals/BossHits", 1}, {"/globals/Tally", 0}, {"/globals/Lives", 3}},
       [](const json& j) {
         EXPECT_NE(j["players"][0]["State"], 5) << "the lantern is lit under the spent moth";
         EXPECT_EQ(StatesOf(j, kSnuffwing), std::vector<int>{2}) << "breaking into dust";
       },
       "REGULAR:1"},
      {"right-fern2.txt",
       4200,
       {{"/globals/BossHits", 0}, {"/globals/Tally", 1}, {"/players/0/State", 5}},
       [](const json& j) { EXPECT_EQ(StatesOf(j, kSnuffwing), std::vector<int>{}); },
       "REGULAR:1"},
      {"right-fern2.txt",
       4400,
       {{"/stage/Folder", "Orchard"}, {"/globals/Score", 4530}, {"/globals/Lives", 3}},
       nullptr,
       "REGULAR:1"},
      // A first-time player gets through Fernhollow 2 and its keeper with a life to spare (one
      // lost on the way, none in the glade), and through the Cinderworks.
      {"first-timer.txt",
       10400,
       {{"/stage/Folder", "Orchard"}, {"/globals/Lives", 2}},
       nullptr,
       "REGULAR:1"},
      {"first-timer.txt",
       7700,
       {{"/stage/Folder", "Ending"}, {"/globals/Lives", 2}},
       nullptr,
       "REGULAR:2"},
      // The foundry picked in the title menu. Its hall closes behind Juno and the warden wakes
      // with three hits to take, its own tune and the view settling on the hall's middle (the
      // left bound follows the view to it); jumping into it breaks it (the last hit at about
      // tick 4245), and the lantern by the wall lights only when its burst is over (it used to
      // light at the hit, with the warden still bursting over it); back to the title after it,
      // with no ending.
      {"right-cinder.txt",
       3730,
       {{"/stage/Folder", "Cinder"},
        {"/globals/BossHits", 3},
        {"/globals/BossKind", 0},
        {"/stage/NewXBoundary1", 12960}},
       [](const json& j) { EXPECT_EQ(StatesOf(j, kWarden), std::vector<int>{1}); }},
      {"right-cinder.txt",
       4300,
       {{"/globals/BossHits", 1}, {"/globals/Tally", 0}, {"/globals/Lives", 3}},
       [](const json& j) {
         EXPECT_NE(j["players"][0]["State"], 5) << "the lantern is lit under the bursting warden";
         EXPECT_EQ(StatesOf(j, kWarden), std::vector<int>{2}) << "bursting";
       }},
      {"right-cinder.txt",
       4450,
       {{"/globals/BossHits", 0},
        {"/globals/Tally", 1},
        {"/players/0/State", 5},
        {"/globals/Lives", 3}},
       [](const json& j) { EXPECT_EQ(StatesOf(j, kWarden), std::vector<int>{}); }},
      {"right-cinder.txt",
       4700,
       {{"/stage/Folder", "Title"},
        {"/globals/Score", 4850},
        {"/globals/Lives", 3},
        {"/globals/Finished", 0}}},
      // Every stage in order and back to the title, which thanks the player.
      {"whole-game.txt",
       14600,
       {{"/stage/ActiveList", 0},
        {"/stage/Folder", "Title"},
        {"/globals/Score", 15090},
        {"/globals/Lives", 3},
        {"/globals/Finished", 1}}},
      // The first loop: on the roof on plane B, then out to the right on the ground, plane A.
      {"loop.txt",
       870,
       {{"/players/0/CollisionMode", 2},
        {"/players/0/CollisionPlane", 1},
        {"/players/0/Gravity", 0}}},
      {"loop.txt",
       910,
       {{"/players/0/CollisionMode", 0},
        {"/players/0/CollisionPlane", 0},
        {"/players/0/Gravity", 0},
        {"/globals/Seeds", 9},
        {"/globals/Lives", 3}},
       [](const json& j) { EXPECT_EQ(Pixel(j["players"][0]["XPos"]), 2304); }},
      // A first-time player (the model in make_replays.py) gets through Fernhollow 1 in about
      // two minutes: act 2 is loaded by tick 7100.
      {"first-timer.txt",
       7300,
       {{"/stage/Folder", "Fern"}, {"/stage/ActNo", 2}, {"/globals/Lives", 3}},
       nullptr,
       "REGULAR:0"},
      // The secrets in the acts' upper rows. Fernhollow 1's sky road: back left along the first
      // plank walk, two springs up to the plank road at y 160; its 30 seeds; off its end she
      // lands on the spring stair's top (448), ahead of where she left the main route and short
      // of the waypost (x 5312), unhurt; act 2 with every seed kept.
      {"sky-road.txt",
       1200,
       {{"/players/0/State", 0}, {"/globals/Seeds", 26}},
       [](const json& j) { EXPECT_EQ(Pixel(j["players"][0]["YPos"]), 160 - 18) << "on the road"; },
       "REGULAR:0"},
      {"sky-road.txt", 1790, {{"/globals/Seeds", 56}}, nullptr, "REGULAR:0"},
      {"sky-road.txt",
       1850,
       {{"/players/0/State", 0}, {"/globals/Lives", 3}, {"/globals/Seeds", 57}},
       [](const json& j) {
         EXPECT_EQ(Pixel(j["players"][0]["YPos"]), 448 - 18) << "on the stair's top";
         EXPECT_LT(Pixel(j["players"][0]["XPos"]), 5312);
       },
       "REGULAR:0"},
      {"sky-road.txt",
       3800,
       {{"/stage/ActNo", 2}, {"/globals/Seeds", 78}, {"/globals/Lives", 3}},
       nullptr,
       "REGULAR:0"},
      // The Cinderworks' chimney road: back left along the second plank walk, one spring up to
      // the catwalk at y 272; its seeds and the life lantern (a fourth life); off its end onto
      // the main route's 608 step before the last platforms; on through the warden to the
      // ending with the life kept.
      {"chimney-road.txt",
       2770,
       {{"/players/0/State", 0}, {"/globals/Lives", 3}},
       [](const json& j) { EXPECT_EQ(Pixel(j["players"][0]["YPos"]), 272 - 18) << "on the road"; },
       "REGULAR:2"},
      {"chimney-road.txt",
       3300,
       {{"/globals/Seeds", 41}, {"/globals/Lives", 4}},
       nullptr,
       "REGULAR:2"},
      {"chimney-road.txt",
       3400,
       {{"/players/0/State", 0}, {"/globals/Lives", 4}},
       [](const json& j) {
         EXPECT_EQ(Pixel(j["players"][0]["YPos"]), 608 - 18) << "back on the main route";
         EXPECT_GT(Pixel(j["players"][0]["XPos"]), 10880);
       },
       "REGULAR:2"},
      {"chimney-road.txt",
       4800,
       {{"/stage/Folder", "Ending"}, {"/globals/Lives", 4}},
       nullptr,
       "REGULAR:2"},
      // The title left alone for 20 seconds plays the attract run (the new player above, played
      // by Juno's script); Start ends it, and the title comes back without its film; left alone,
      // the run ends by itself after 30 seconds.
      {"attract.txt",
       2400,
       {{"/stage/Folder", "Fern"}, {"/stage/ActNo", 1}, {"/globals/Attract", 1}},
       [](const json& j) { EXPECT_GT(Pixel(j["players"][0]["XPos"]), 4000); }},
      {"attract.txt",
       2600,
       {{"/stage/Folder", "Title"}, {"/globals/Attract", 0}},
       [](const json& j) { EXPECT_EQ(j["entities"][0]["State"], 1) << "the film is skipped"; }},
      {"", 3300, {{"/stage/Folder", "Title"}, {"/globals/Attract", 0}}},
      // A bristlebug knocks Juno back; the hit costs light (ten seeds, here six of her seven:
      // the last is spared once) without costing a life: the seeds rise as sparks that go out,
      // and none can be caught again (they used to scatter to be caught back, another game's
      // rule).
      {"hit-costs-light.txt",
       545,
       {{"/players/0/State", 3}, {"/globals/Seeds", 1}, {"/globals/Lives", 3}},
       [](const json& j) { EXPECT_GT(StatesOf(j, kSeed, 3).size(), 0u) << "no sparks"; }},
      {"hit-costs-light.txt",
       600,
       {{"/globals/Seeds", 1}, {"/globals/Lives", 3}},
       [](const json& j) { EXPECT_EQ(StatesOf(j, kSeed, 3).size(), 0u) << "sparks last"; }},
      // A hit with no seeds costs a life; with none left the game-over screen offers to
      // continue, and CONTINUE plays the same act again with three lives. No waypost passed: the
      // new try starts at the act's start.
      {"game-over.txt",
       1530,
       {{"/stage/Folder", "Fern"}, {"/globals/Lives", 2}, {"/globals/Seeds", 0}},
       [](const json& j) { EXPECT_EQ(Pixel(j["players"][0]["XPos"]), 64); }},
      {"game-over.txt",
       4150,
       {{"/stage/Folder", "Title"},
        {"/globals/GameOver", 1},
        {"/globals/Lives", 0},
        {"/globals/ContinueList", 1},
        {"/globals/ContinuePos", 0},
        {"/menus/0/Entries/0", "CONTINUE"},
        {"/menus/1/Entries", json::array({"GAME OVER"})}}},
      {"game-over.txt",
       4300,
       {{"/stage/Folder", "Fern"},
        {"/stage/ActNo", 1},
        {"/globals/GameOver", 0},
        {"/globals/Lives", 3},
        {"/globals/Score", 0}}},
      // A hundred seeds give a life, once: kept from act to act, the hundredth (two at once, 98
      // to 100) caught in Fernhollow 2.
      {"extra-life.txt",
       4827,
       {{"/stage/Folder", "Fern"}, {"/globals/Seeds", 98}, {"/globals/Lives", 3}},
       nullptr,
       "REGULAR:0"},
      {"extra-life.txt",
       4828,
       {{"/globals/Seeds", 100}, {"/globals/Lives", 4}, {"/globals/NextLife", 200}},
       nullptr,
       "REGULAR:0"},
      {"extra-life.txt",
       8000,
       {{"/stage/Folder", "Cinder"}, {"/globals/Seeds", 103}, {"/globals/Lives", 4}},
       nullptr,
       "REGULAR:0"},
      // A life lost after a waypost: the new try starts at that waypost (x 12608, its feet on
      // the post's base at y 864), lit, and the camera is on her from the first frame (it used
      // to sweep across the whole act from its start, 16 pixels a frame); the warden sleeps
      // again. Standing still in the hall is no shelter: the last ember of each round falls on
      // her (she stood by the right wall for 66 s without a hit).
      {"waypost.txt",
       5300,
       {{"/globals/Seeds", 0}, {"/globals/Lives", 3}, {"/globals/CheckX", 12608}}},
      {"waypost.txt",
       5419,
       {{"/stage/Folder", "Cinder"}, {"/globals/Lives", 2}},
       [](const json& j) {
         EXPECT_EQ(Pixel(j["players"][0]["XPos"]), 12608);
         EXPECT_EQ(j["stage"]["XScrollOffset"], 12608 - 160);
       }},
      {"waypost.txt",
       5460,
       {{"/globals/Lives", 2}, {"/globals/CheckX", 12608}, {"/globals/BossHits", 0}},
       [](const json& j) {
         EXPECT_EQ(Pixel(j["players"][0]["XPos"]), 12608);
         EXPECT_EQ(Pixel(j["players"][0]["YPos"]), 864 - 18) << "standing on the ground";
         for (const json& e : j["entities"]) {
           if (e["Type"] == kWaypost && Pixel(e["XPos"]) == 12608) {
             EXPECT_EQ(e["State"], 1);
           }
         }
         EXPECT_EQ(StatesOf(j, kWarden), std::vector<int>{0});
       }},
  };
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  for (const Checkpoint& c : table) {
    SCOPED_TRACE(std::string(c.replay) + " at tick " + std::to_string(c.ticks));
    const json j = PlayDemo(dir, c.ticks, c.replay, "", c.stage);
    for (const auto& [at, value] : c.want) EXPECT_EQ(j.at(json::json_pointer(at)), value) << at;
    if (c.more) c.more(j);
  }
}

// The first frame shown after a stage loads starts the stage's fade-in from black; it used to
// show the bare stage at full brightness for one frame (mean brightness 139 of 255 on Fernhollow
// 1), and the title three frames of its background before the intro's first picture. The title
// showed one frame at full brightness before its fade-in every time it appeared (after the film,
// after the ending's film, on game over, after the attract run, which also cut to it from the
// running game: it fades out now).
TEST(DemoGame, TheFirstFrameAfterAStageLoadsIsDark) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  struct Frame {
    const char* replay;
    int tick;  // the first frame after the load, or of the title's fade-in
    const char* stage;
    double brightest;  // the largest mean brightness (0-255) allowed
  };
  const std::vector<Frame> table = {
      {"whole-game.txt", 2, "the title at start-up (the intro's first picture, 28)", 40},
      {"whole-game.txt", 275, "Fernhollow 1", 12},
      {"whole-game.txt", 3635, "Fernhollow 2", 12},
      {"whole-game.txt", 7987, "the orchard", 12},
      {"whole-game.txt", 9125, "the Cinderworks", 12},
      {"whole-game.txt", 13614, "the ending", 12},
      {"whole-game.txt", 14487, "the title after the ending", 40},
      {"whole-game.txt", 14676, "the title's fade-in after the ending's film (was 63)", 12},
      {"", 190, "the title's fade-in after the film", 12},
      {"game-over.txt", 4011, "the game-over screen", 12},
      {"attract.txt", 2512, "the attract run fading out after Start (was cut)", 40},
      {"attract.txt", 2517, "the title after the attract run", 12},
  };
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  const fs::path png = dir.path() / "frame.png";
  for (const Frame& f : table) {
    SCOPED_TRACE(f.stage);
    PlayDemo(dir, f.tick, f.replay, png);
    const std::string mean =
        Python(dir, "from PIL import Image, ImageStat; print(ImageStat.Stat(Image.open('" +
                        png.string() + "').convert('L')).mean[0])");
    EXPECT_LT(std::stod(mean), f.brightest) << "tick " << f.tick;
  }
}

// The warden's fight as a player sees it (right-cinder.txt, woken at tick 3720): once the view
// has settled on the hall, the whole of its sway and of its chase is on screen and below the HUD
// (the camera used to put the hall's middle at screen x 5, so it swung to x -128 and dropped embers
// from above the top edge, and it passed under the HUD); it rings harmlessly for a second and a
// half before its first ember (the first one hit 35 frames after it woke); broken, it rests on the
// floor (it sank through it).
TEST(DemoGame, TheWardenFightsInViewAndFair) {
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  auto warden = [](const json& j) {
    for (const json& e : j["entities"]) {
      if (e["Type"] == kWarden && e["State"].get<int>() < 10) return e;
    }
    return json();
  };
  for (int tick = 3810; tick < 4240; tick += 60) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    const json j = PlayDemo(dir, tick, "right-cinder.txt");
    const json w = warden(j);
    ASSERT_FALSE(w.is_null());
    const int x = Pixel(w["XPos"]) - j["stage"]["XScrollOffset"].get<int>();
    const int y = Pixel(w["YPos"]) - j["stage"]["YScrollOffset"].get<int>();
    EXPECT_GE(x - 32, 0);
    EXPECT_LE(x + 32, 320);
    EXPECT_GE(y - 28, 48) << "under the HUD";
  }
  const json waking = PlayDemo(dir, 3802, "right-cinder.txt");
  int embers = 0;
  for (const json& e : waking["entities"]) embers += e["Type"] == kWarden && e["State"] == 10;
  EXPECT_EQ(embers, 0) << "an ember while the warden is still waking";
  const json broken = PlayDemo(dir, 4350, "right-cinder.txt");
  const json w = warden(broken);
  ASSERT_FALSE(w.is_null());
  EXPECT_EQ(w["State"], 2);
  EXPECT_LE(Pixel(w["YPos"]) + 28, 864) << "sinks through the floor";
}

// The snuffwing's fight in Fernhollow 2 as a player sees it (right-fern2.txt, woken at tick
// 3368): once the view has settled on the glade, the moth's whole figure of eight, dive and low
// flight are on screen and below the HUD; it flutters harmlessly for a second and a half before
// its first mote of dust; the HUD shows a small moth for every hit it still takes; its own tune
// starts as it wakes (not the warden's); spent, it lies on the glade's floor, neither sinking
// through it nor hanging in the air.
std::string LastModuleAt(const TempDir& dir, int ticks, const std::string& replay,
                         const std::string& stage);

TEST(DemoGame, TheSnuffwingFightsInViewWithItsOwnTuneAndMarks) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  const std::string stage = "REGULAR:1";
  auto moth = [](const json& j) {
    for (const json& e : j["entities"]) {
      if (e["Type"] == kSnuffwing && e["State"].get<int>() < 10) return e;
    }
    return json();
  };
  for (int tick = 3460; tick < 3960; tick += 50) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    const json j = PlayDemo(dir, tick, "right-fern2.txt", "", stage);
    const json m = moth(j);
    ASSERT_FALSE(m.is_null());
    const int x = Pixel(m["XPos"]) - j["stage"]["XScrollOffset"].get<int>();
    const int y = Pixel(m["YPos"]) - j["stage"]["YScrollOffset"].get<int>();
    EXPECT_GE(x - 40, 0);
    EXPECT_LE(x + 40, 320);
    EXPECT_GE(y - 28, 44) << "under the HUD";
    EXPECT_LE(y + 28, 240);
  }
  const json waking = PlayDemo(dir, 3450, "right-fern2.txt", "", stage);
  int motes = 0;
  for (const json& e : waking["entities"]) motes += e["Type"] == kSnuffwing && e["State"] == 10;
  EXPECT_EQ(motes, 0) << "dust while the moth is still waking";

  // its marks: the moth colours in the HUD's middle, fewer as it weakens, none before it wakes
  const fs::path png = dir.path() / "frame.png";
  auto marks = [&](int tick) {
    PlayDemo(dir, tick, "right-fern2.txt", png, stage);
    return std::stoi(Python(dir, "from PIL import Image; im = Image.open('" + png.string() +
                                     "').convert('RGB'); print(sum(im.getpixel((x, y)) == (120, "
                                     "84, 196) for x in range(120, 200) for y in range(6, 20)))"));
  };
  const int asleep = marks(3300), whole = marks(3400), weak = marks(3800);
  EXPECT_EQ(asleep, 0);
  EXPECT_GT(whole, 0);
  EXPECT_GT(weak, 0);
  EXPECT_LT(weak * 2, whole) << "three marks, then one";

  const std::string before = LastModuleAt(dir, 3367, "right-fern2.txt", stage);
  const std::string fight = LastModuleAt(dir, 3369, "right-fern2.txt", stage);
  EXPECT_NE(fight, "") << "no tune when the moth wakes";
  EXPECT_NE(fight, before);
  EXPECT_NE(fight, LastModuleAt(dir, 3730, "right-cinder.txt", "")) << "the warden's tune";

  const json spent = PlayDemo(dir, 4080, "right-fern2.txt", "", stage);
  const json m = moth(spent);
  ASSERT_FALSE(m.is_null());
  EXPECT_EQ(m["State"], 2);
  const int floor = 640;  // the glade's floor
  EXPECT_LE(Pixel(m["YPos"]) + 22, floor) << "sinks through the floor";
  EXPECT_GE(Pixel(m["YPos"]) + 22, floor - 2) << "hangs over the floor";
}

// Hazards besides enemies, each in a replay that walks into it: the spikes under Fernhollow 2's
// first plank walk and the Cinderworks' crusher are hits (ten seeds burn away, no life lost, the
// hitter is the hazard), the crusher warns before it falls (its eyes glow and its shadow grows),
// and the gap with no floor in Fernhollow 2's second valley, with a sign before it, costs a
// life and the new try starts at the waypost before it. The new player of right-fern2.txt and
// right-cinder.txt gets past all of them (checked above). The pond in Fernhollow 2's valley
// shows its band of the palette over what lies under its surface.
TEST(DemoGame, HazardsHurtAndThePitIsWarned) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  struct Hit {
    const char* replay;
    const char* stage;
    int tick;     // the first frame of the hit
    int hitterX;  // the hazard's x, which the hit reports
    int seeds;
  };
  const std::vector<Hit> hits = {
      {"spikes.txt", "REGULAR:1", 889, 3648, 4},
      {"crusher.txt", "", 1055, 2624, 1},
  };
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.replay);
    const json before = PlayDemo(dir, h.tick - 1, h.replay, "", h.stage);
    EXPECT_NE(before["players"][0]["State"], 3);
    const json j = PlayDemo(dir, h.tick, h.replay, "", h.stage);
    EXPECT_EQ(j["players"][0]["State"], 3) << "not hurt";
    EXPECT_EQ(Pixel(j["entities"][0]["Values"][6]), h.hitterX) << "hurt by something else";
    EXPECT_EQ(j["globals"]["Seeds"], h.seeds);
    EXPECT_EQ(j["globals"]["Lives"], 3);
  }

  // the first crusher's warning, before it falls: its eyes glow (the ember colour) and its
  // shadow darkens the road under it; 35 frames earlier it shows neither
  const fs::path png = dir.path() / "frame.png";
  const fs::path state = dir.path() / "state.json";
  auto look = [&](int tick) {
    PlayDemo(dir, tick, "crusher.txt", png);
    return Python(
        dir,
        "import json; from PIL import Image, ImageStat; im = Image.open('" + png.string() +
            "').convert('RGB'); j = json.load(open('" + state.string() +
            "')); c = [e for e in j['entities'] if e['Type'] == 21 and e['XPos'] >> 16 == "
            "2496][0]; sx = 2496 - j['stage']['XScrollOffset']; sy = (c['YPos'] >> 16) - "
            "j['stage']['YScrollOffset']; gy = 832 - j['stage']['YScrollOffset']; eyes = "
            "sum(im.getpixel((x, y)) == (255, 96, 40) for x in range(max(0, sx - 20), "
            "min(320, sx + 20)) for y in range(max(0, sy - 12), max(0, sy))); road = "
            "ImageStat.Stat(im.convert('L').crop((sx - 16, gy - 6, sx + 16, gy + 4))).mean[0]; "
            "print(eyes, int(road))");
  };
  int eyes = 0, road = 0, calmEyes = 0, calmRoad = 0;
  ASSERT_EQ(std::sscanf(look(1100).c_str(), "%d %d", &eyes, &road), 2);
  ASSERT_EQ(std::sscanf(look(1065).c_str(), "%d %d", &calmEyes, &calmRoad), 2);
  EXPECT_GT(eyes, 0) << "no glow before it falls";
  EXPECT_EQ(calmEyes, 0);
  EXPECT_LT(road + 15, calmRoad) << "no shadow before it falls";

  // the pit: the sign stands in view before the gap as she comes to it; she falls in (no floor
  // under it) and the new try starts at the waypost before it (x 7872)
  PlayDemo(dir, 2080, "warned-pit.txt", png, "REGULAR:1");
  const std::string sign = Python(
      dir, "import json; from PIL import Image; im = Image.open('" + png.string() +
               "').convert('RGB'); j = json.load(open('" + state.string() +
               "')); sx = 8512 - j['stage']['XScrollOffset']; sy = 864 - "
               "j['stage']['YScrollOffset']; box = [im.getpixel((x, y)) for x in range(max(0, sx "
               "- 15), min(320, sx + 15)) for y in range(max(0, sy - 39), min(240, sy - 20))]; "
               "print(box.count((232, 216, 178)), box.count((26, 18, 36)))");
  int paper = 0, ink = 0;
  ASSERT_EQ(std::sscanf(sign.c_str(), "%d %d", &paper, &ink), 2) << sign;
  EXPECT_GT(paper, 100) << "no sign before the pit";
  EXPECT_GT(ink, 20) << "no arrow on the sign";
  const json falling = PlayDemo(dir, 2162, "warned-pit.txt", "", "REGULAR:1");
  EXPECT_EQ(falling["players"][0]["State"], 4);
  EXPECT_GT(Pixel(falling["players"][0]["YPos"]), 1000) << "caught by a floor";
  const json again = PlayDemo(dir, 2300, "warned-pit.txt", "", "REGULAR:1");
  EXPECT_EQ(again["globals"]["Lives"], 2);
  EXPECT_EQ(again["globals"]["CheckX"], 7872);
  EXPECT_EQ(Pixel(again["players"][0]["XPos"]), 7872);

  // the pond in the valley's pit (x 5376-5503, its surface at y 1160): everything under the
  // surface is drawn in the water's own shades (tint table 1, blue over green over red), the
  // forest above it is not
  PlayDemo(dir, 1230, "right-fern2.txt", png, "REGULAR:1");
  const std::string pond = Python(
      dir, "import json; from PIL import Image; im = Image.open('" + png.string() +
               "').convert('RGB'); j = json.load(open('" + state.string() +
               "')); sx = 5376 - j['stage']['XScrollOffset']; sy = 1160 - "
               "j['stage']['YScrollOffset']; blue = lambda p: p[2] > p[1] > p[0]; xs = "
               "range(max(0, sx), min(320, sx + 128)); band = [im.getpixel((x, y)) for x in xs "
               "for y in range(sy + 3, min(240, sy + 40))]; above = [im.getpixel((x, y)) for x "
               "in xs for y in range(sy - 30, sy - 2)]; print(len(band), sum(map(blue, band)) * "
               "100 // len(band), sum(map(blue, above)) * 100 // len(above))");
  int bandPixels = 0, under = 0, over = 0;
  ASSERT_EQ(std::sscanf(pond.c_str(), "%d %d %d", &bandPixels, &under, &over), 3) << pond;
  EXPECT_GT(bandPixels, 2000) << "the pond is not in view";
  EXPECT_GE(under, 95) << "percent of the water band in the water's shades";
  EXPECT_LE(over, 10) << "percent of the forest above it in the water's shades";
}

// The orchard bonus: the ground rushes toward the viewer as the leaf roof does (its bands of
// depth turn colour; it used to be a still picture under a moving roof), Right held keeps the
// ball on the path's right lane, which catches seeds (it rolled off the path and caught none),
// and the count is kept for the result the HUD shows at the end.
TEST(DemoGame, TheOrchardsGroundMovesAndAHeldDirectionStillCatches) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  const fs::path a = dir.path() / "a.png";
  const fs::path b = dir.path() / "b.png";
  PlayDemo(dir, 300, "", a, "BONUS:0");
  PlayDemo(dir, 302, "", b, "BONUS:0");
  // the grass at the left edge, where no sprite is drawn
  const std::string moved = Python(
      dir, "from PIL import Image; a = Image.open('" + a.string() +
               "').convert('RGB'); b = Image.open('" + b.string() +
               "').convert('RGB'); print(sum(a.getpixel((x, y)) != b.getpixel((x, y)) for x in "
               "range(0, 40) for y in range(150, 240)))");
  EXPECT_GT(std::stoi(moved), 500) << "the ground does not move";
  const json j = PlayDemo(dir, 1000, "orchard-right.txt", "", "BONUS:0");
  EXPECT_EQ(j["stage"]["Folder"], "Orchard");
  EXPECT_GE(j["globals"]["BonusCaught"].get<int>(), 4);
}

// Pictures checked by PIL where the game used to show a fault: Juno's picture sinking into a
// wall (about 6 pixels, when her hitbox was narrower than the ball and her running pose), the
// meadow's mossy slab floating in the foundry, and the intro's ring of light drawn as a 1-pixel
// outline.
struct Shot {
  const char* what;
  const char* replay;  // "" for none
  std::string stage;   // --stage LIST:POS, or the title when empty
  int tick;
  std::string check;  // Python: `im` is the frame (RGB), `j` the state; prints "ok" or why not
};

TEST(DemoGame, FramesShowNoneOfTheOldFaults) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  // Juno's colours (fur, cream, limbs, scarf), and the columns right of a wall's face at world
  // x = WALL that show any of them.
  const std::string intoWall =
      "juno = {(200,78,36),(132,40,26),(240,132,64),(252,232,196),(214,178,138),(62,34,30),"
      "(104,58,44),(36,176,164),(20,108,112)}; sx = WALL - j['stage']['XScrollOffset']; "
      "n = [x for x in range(max(0, sx), min(320, sx + 16)) if any(im.getpixel((x, y)) in juno "
      "for y in range(240))]; print('ok' if len(n) <= 1 else '%d columns into the wall' % len(n))";
  auto wall = [&](int x) {
    std::string c = intoWall;
    c.replace(c.find("WALL"), 4, std::to_string(x));
    return c;
  };
  const std::vector<Shot> table = {
      {"Juno falls against a pit's right wall in Fernhollow 2", "right-fern2.txt", "REGULAR:1",
       1060, wall(5376)},
      {"the foundry's platforms are iron, not mossy stone", "right-cinder.txt", "", 570,
       "moss = {(70,150,62),(132,204,84),(34,90,44)}; iron = {(160,166,184),(255,96,40)}; "
       "c = {rgb for _, rgb in im.getcolors(1 << 17)}; "
       "print('ok' if not (c & moss) and (c & iron) else 'moss %d iron %d' % (len(c & moss), "
       "len(c & iron)))"},
      {"the intro's ring of light is a band, not an outline", "", "", 82,
       "row = [im.getpixel((x, 178)) for x in range(226, 262)]; "
       "bright = [p for p in row if p[0] > 200 and p[1] > 120]; "
       "print('ok' if len(bright) >= 4 else '%d bright pixels across the ring' % len(bright))"},
      // the overhang over Fernhollow 2's covered run, its bottom edge at world y 560, filled
      // the full width of the frame: soil was cut off straight there, a floating slab
      {"the overhang over the covered run has an underside and roots", "right-fern2.txt",
       "REGULAR:1", 3000,
       "sy = 560 - j['stage']['YScrollOffset']; soil = {(150,92,58),(132,78,50),(116,66,44),"
       "(140,84,54)}; n = sum(im.getpixel((x, y)) in soil for x in range(320) "
       "for y in range(sy - 6, sy)); roots = sum(im.getpixel((x, y)) == (70,52,50) "
       "for x in range(320) for y in range(sy, sy + 8)); "
       "print('ok' if n < 100 and roots > 20 else 'soil %d roots %d' % (n, roots))"},
  };
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  const fs::path png = dir.path() / "frame.png";
  const fs::path state = dir.path() / "state.json";
  for (const Shot& s : table) {
    SCOPED_TRACE(s.what);
    const json j = PlayDemo(dir, s.tick, s.replay, png, s.stage);
    const std::string verdict = Python(
        dir, "import json; from PIL import Image; im = Image.open('" + png.string() +
                 "').convert('RGB'); j = json.load(open('" + state.string() + "')); " + s.check);
    EXPECT_EQ(verdict, "ok") << "tick " << s.tick;
  }
}

// The floating platforms, which a player jumps onto, must not look like the spikes that hurt:
// under the slab, nothing hangs as a strand one pixel wide between outline pixels for two rows
// or more (the mossy slab had a fringe of 36 such pixels, thin lines that read as spikes; now
// it has rounded tufts). Read by PIL from the sprite sheet the generators wrote.
TEST(DemoGame, PlatformsHangNoSpikeLikeFringe) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TempDir dir;
  const fs::path assets = kDemo / "assets";
  for (const char* frame : {"Platform", "PlatformFoundry"}) {
    SCOPED_TRACE(frame);
    const std::string verdict = Python(
        dir, "import json; from PIL import Image; r = json.load(open('" +
                 (assets / "sprites.json").string() + "'))['Objects']['" + frame +
                 "']; im = Image.open('" + (assets / "Sprites/Objects.png").string() +
                 "').convert('RGBA').crop((r['x'], r['y'], r['x'] + r['w'], r['y'] + r['h'])); "
                 "ink = (26, 18, 36, 255); W, H = im.size; "
                 "edge = lambda x, y: im.getpixel((x, y))[3] == 0 or im.getpixel((x, y)) == ink; "
                 "thin = lambda x, y: not edge(x, y) and edge(x - 1, y) and edge(x + 1, y); "
                 "n = sum(thin(x, y) and thin(x, y + 1) for x in range(1, W - 1) "
                 "for y in range(15, H - 1)); print('ok' if n == 0 else '%d strand pixels' % n)");
    EXPECT_EQ(verdict, "ok");
  }
}

// Every sound effect and the streamed song peak at least 6 dB below full scale (read by sox),
// and the mixer, which adds them, stays below full scale with the song and the two loudest
// effects at their peaks together; they used to reach full scale, and later a spring and a seed
// landing on the song still clipped.
TEST(DemoGame, SoundsLeaveHeadroomForTheMix) {
  if (std::system("command -v sox >/dev/null") != 0) GTEST_SKIP() << "no sox";
  TempDir dir;
  int files = 0;
  std::vector<double> effects;
  double song = 0;
  for (const auto& folder : {kDemo / "assets/SoundFX", kDemo / "assets/Music"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const fs::path& file = entry.path();
      if (file.extension() != ".wav" && file.extension() != ".ogg") continue;
      ++files;
      const fs::path out = dir.path() / "stat.txt";
      ASSERT_EQ(std::system(("sox " + Q(file) + " -n stat 2> " + Q(out)).c_str()), 0) << file;
      std::ifstream in(out);
      std::string line;
      double peak = -1;
      while (std::getline(in, line)) {
        if (line.rfind("Maximum amplitude:", 0) == 0) peak = std::stod(line.substr(18));
      }
      EXPECT_GE(peak, 0.1) << file << ": silent or unread";
      EXPECT_LE(peak, 0.5) << file;
      if (folder.filename() == "SoundFX") {
        effects.push_back(peak);
      } else {
        song = std::max(song, peak);
      }
    }
  }
  EXPECT_GT(files, 10);
  ASSERT_GE(effects.size(), 2u);
  std::sort(effects.rbegin(), effects.rend());
  EXPECT_LT(song + effects[0] + effects[1], 1.0)
      << "song " << song << ", effects " << effects[0] << " and " << effects[1];
}

// The lines of the audio log of a run of `ticks` ticks.
std::vector<std::string> AudioLog(const TempDir& dir, int ticks, const std::string& replay,
                                  const std::string& stage = "") {
  const fs::path log = dir.path() / "audio.log";
  std::string args = "run --data " + Q(dir.path()) + " --ticks " + std::to_string(ticks) +
                     " --audio-log " + Q(log);
  if (!replay.empty()) args += " --input " + Q(kDemo / "replays" / replay);
  if (!stage.empty()) args += " --stage " + stage;
  EXPECT_EQ(RunTool(args, nullptr, nullptr), 0);
  std::vector<std::string> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The offset in Data.bin of the last module started, or "" when none.
std::string LastModule(const std::vector<std::string>& log) {
  std::string offset;
  for (const std::string& line : log) {
    if (line.rfind("ModuleFromFile", 0) == 0) offset = line.substr(0, line.find(" length"));
  }
  return offset;
}

std::string LastModuleAt(const TempDir& dir, int ticks, const std::string& replay,
                         const std::string& stage) {
  return LastModule(AudioLog(dir, ticks, replay, stage));
}

// Sound where a player expects it: the title tune follows the intro's sting halfway through the
// film (it used to start only at the title, 1.7 s after the sting had rung out); the game-over
// screen has a tune of its own (it reused the title's); the life for a hundred seeds has its own
// jingle (it had none).
TEST(DemoGame, SoundCuesComeWhenTheyShould) {
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  const std::string title = LastModule(AudioLog(dir, 97, ""));
  EXPECT_NE(title, "") << "no title tune by tick 97";
  EXPECT_EQ(LastModule(AudioLog(dir, 95, "")), "") << "the tune starts as the sting rings out";
  const std::string gameOver = LastModule(AudioLog(dir, 4100, "game-over.txt"));
  EXPECT_NE(gameOver, "");
  EXPECT_NE(gameOver, title) << "the game-over screen plays the title tune";

  const std::vector<std::string> before = AudioLog(dir, 4827, "extra-life.txt", "REGULAR:0");
  const std::vector<std::string> after = AudioLog(dir, 4829, "extra-life.txt", "REGULAR:0");
  auto played = [](const std::vector<std::string>& log) {
    std::vector<std::string> channels;
    for (const std::string& line : log) {
      if (line.rfind("ChannelPlay", 0) == 0) channels.push_back(line);
    }
    return channels;
  };
  const std::vector<std::string> earlier = played(before);
  bool newSound = false;
  for (const std::string& line : played(after)) {
    newSound |= std::find(earlier.begin(), earlier.end(), line) == earlier.end();
  }
  EXPECT_TRUE(newSound) << "the hundredth seed plays no sound heard before";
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

// The lantern sky: the hidden sky lantern in Fernhollow 1's pit sends Juno there after the act's
// tally and back to the next act after it; all its flames give a life; the sky (perspective
// layer) and the lit path both move; the new player of the other replays never lights it.
TEST(DemoGame, TheLanternSkyIsFoundMovesAndRewardsAFullCatch) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  const fs::path a = dir.path() / "a.png";
  const fs::path b = dir.path() / "b.png";
  PlayDemo(dir, 90, "", a, "SPECIAL:0");
  PlayDemo(dir, 92, "", b, "SPECIAL:0");
  // the sky at the top (no sprite there but the HUD's, kept clear of) and the verge at the left
  const std::string moved = Python(
      dir, "from PIL import Image; a = Image.open('" + a.string() +
               "').convert('RGB'); b = Image.open('" + b.string() +
               "').convert('RGB'); d = lambda x0, x1, y0, y1: sum(a.getpixel((x, y)) != "
               "b.getpixel((x, y)) for x in range(x0, x1) for y in range(y0, y1)); print(d(80, "
               "240, 0, 90), d(0, 40, 150, 240))");
  int sky = 0, ground = 0;
  ASSERT_EQ(std::sscanf(moved.c_str(), "%d %d", &sky, &ground), 2) << moved;
  EXPECT_GT(sky, 1000) << "the sky does not move";
  EXPECT_GT(ground, 200) << "the path does not move";

  struct Point {
    const char* replay;
    int ticks;
    const char* stage;
    const char* folder;
    int list, caught, lives, lit;
  };
  const std::vector<Point> table = {
      // alone, every flame caught: a life; then where the act's tally would have led (the title)
      {"sky-every-flame.txt", 900, "SPECIAL:0", "Sky", 3, 26, 4, 0},
      {"sky-every-flame.txt", 1000, "SPECIAL:0", "Title", 0, 26, 4, 0},
      // no key: only the low flames of the middle lane (8), no life
      {"", 1000, "SPECIAL:0", "Title", 0, 8, 3, 0},
      // found: lit in Fernhollow 1's pit, the lantern sky after the tally, then Fernhollow 2
      {"sky-lantern.txt", 1600, "", "Fern", 1, 0, 3, 1},
      {"sky-lantern.txt", 4400, "", "Sky", 3, 0, 3, 0},
      {"sky-lantern.txt", 5600, "", "Fern", 1, 26, 4, 0},
      // the new player runs over the walk above it: the act's tally leads on as before
      {"right-fern1.txt", 3450, "", "Fern", 1, 0, 3, 0},
  };
  for (const Point& p : table) {
    SCOPED_TRACE(std::string(p.replay) + " tick " + std::to_string(p.ticks));
    const json j = PlayDemo(dir, p.ticks, p.replay, "", p.stage);
    EXPECT_EQ(j["stage"]["Folder"], p.folder);
    EXPECT_EQ(j["stage"]["ActiveList"], p.list);
    EXPECT_EQ(j["globals"]["SkyCaught"], p.caught);
    EXPECT_EQ(j["globals"]["Lives"], p.lives);
    EXPECT_EQ(j["globals"]["SkyLit"], p.lit);
  }
  const json back = PlayDemo(dir, 5600, "sky-lantern.txt");
  EXPECT_EQ(back["stage"]["ListPos"], 1) << "not the act after the one the lantern was found in";
}

// The ending after the Cinderworks: the village's lanterns light one by one as Juno comes home,
// the final score, the credits, then the title, which thanks the player; a stage picked alone in
// the title menu still goes straight back to the title.
TEST(DemoGame, TheEndingLightsTheVillageThenThanksThePlayer) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TempDir dir;
  LinkOutput(dir, "Data.bin");
  const fs::path dark = dir.path() / "dark.png";
  const fs::path lit = dir.path() / "lit.png";
  PlayDemo(dir, 13749, "whole-game.txt", dark);
  const json ending = PlayDemo(dir, 14049, "whole-game.txt", lit);
  EXPECT_EQ(ending["stage"]["Folder"], "Ending");
  EXPECT_EQ(ending["globals"]["Score"], 15090);
  // the lanterns' row (screen rows 96-130): much brighter once they are all lit
  const std::string mean =
      Python(dir,
             "from PIL import Image, ImageStat; m = lambda f: ImageStat.Stat(Image.open(f).convert("
             "'L').crop((20, 96, 300, 130))).mean[0]; print(m('" +
                 lit.string() + "') - m('" + dark.string() + "'))");
  EXPECT_GT(std::stod(mean), 20.0) << "the village's lanterns do not light";
  const json title = PlayDemo(dir, 14600, "whole-game.txt");
  EXPECT_EQ(title["stage"]["Folder"], "Title");
  EXPECT_EQ(title["globals"]["Finished"], 1);
  const json practice = PlayDemo(dir, 4700, "right-cinder.txt");
  EXPECT_EQ(practice["stage"]["Folder"], "Title");
  EXPECT_EQ(practice["globals"]["Finished"], 0);
}

}  // namespace
}  // namespace zephrin
