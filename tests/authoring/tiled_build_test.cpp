// Projects built from maps saved by the real Tiled editor (tests/fixtures/tiled_project, remade
// by its make_fixtures.sh), run through the engine headless: every layer data format gives the
// same stage, a 45-degree slope gets the angle a player needs and the player runs up and down
// it, a mirrored cell collides mirrored, and objects placed in Tiled appear where they were put.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "authoring/gif_writer.h"
#include "authoring/png_io.h"
#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::TempDir;

fs::path Fixture(const std::string& name) {
  return fs::path(ZEPHRIN_SOURCE_DIR) / "tests/fixtures/tiled_project" / name;
}

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// A project around one of the fixture maps: a palette, the game configuration, a character with
// a plain box and the default-physics player script, and a do-nothing "Marker" object script.
void WriteProject(const fs::path& dir, const std::string& map) {
  for (const char* f : {"tiles.png", "tiles.tsx"}) fs::copy_file(Fixture(f), dir / f);
  fs::copy_file(Fixture(map), dir / map);
  testing::WriteFile(dir / "palette.gpl",
                     std::string("GIMP Palette\nName: p\n#\n0 0 0\n255 255 255\n"));
  testing::WriteFile(dir / "game.json", std::string(R"({"title": "Proving",
    "players": [{"animation": "Hero.ani", "script": "Hero.txt", "name": "HERO"}],
    "stages": {"presentation": [{"folder": "Proving", "act": "1", "name": "PROVING"}]}})"));
  testing::WriteFile(dir / "hero.json", std::string(R"({"sheets": ["Hero.gif"],
    "animations": [{"frames": [{"x": 0, "y": 0, "width": 16, "height": 24, "pivotX": -8, "pivotY": -12}]}],
    "hitboxes": [{"left": -6, "top": -12, "right": 6, "bottom": 12},
                 {"left": -6, "top": -7, "right": 6, "bottom": 7}]})"));
  testing::WriteFile(dir / "scripts/Hero.txt", std::string("subPlayerMain\r\n"
                                                           "  if Player.Gravity == 0\r\n"
                                                           "    DefaultGroundMovement()\r\n"
                                                           "  endif\r\n"
                                                           "  if Player.Gravity == 1\r\n"
                                                           "    DefaultAirMovement()\r\n"
                                                           "    DefaultGravityTrue()\r\n"
                                                           "  else\r\n"
                                                           "    DefaultGravityFalse()\r\n"
                                                           "  endif\r\n"
                                                           "endsub\r\n"));
  testing::WriteFile(dir / "scripts/Marker.txt", std::string("subObjectMain\r\nendsub\r\n"));
  // The hero's sheet: a 16 x 24 box of colour 1, so that every file the game names exists.
  authoring::Palette256 colours{};
  colours[1] = {255, 255, 255};
  const authoring::Bytes hero =
      authoring::EncodeGif(16, 24, colours, authoring::Bytes(16 * 24, uint8_t{1}));
  fs::create_directories(dir / "sprites");
  testing::WriteFile(dir / "sprites/Hero.gif", testing::Bytes(hero.begin(), hero.end()));
  testing::WriteFile(dir / "zephrin.json", R"({"palette": "palette.gpl", "config": "game.json",
    "folders": {"scripts": "Scripts", "sprites": "Sprites"},
    "animations": [{"file": "Hero.ani", "source": "hero.json"}],
    "stages": [{"folder": "Proving", "acts": {"1": ")" +
                                               map + R"("},
                "sharedScripts": false, "scripts": ["Marker.txt"]}],
    "pack": true})");
}

std::map<std::string, testing::Bytes> StageFiles(const fs::path& game) {
  std::map<std::string, testing::Bytes> out;
  for (const auto& f : fs::directory_iterator(game / "Data/Stages/Proving")) {
    out[f.path().filename().string()] = testing::ReadFile(f.path());
  }
  return out;
}

TEST(TiledBuild, EveryLayerDataFormatGivesTheSameStage) {
  std::map<std::string, testing::Bytes> first;
  for (const char* map : {"proving-csv.tmx", "proving-base64.tmx", "proving-zlib.tmx",
                          "proving-gzip.tmx", "proving.json"}) {
    SCOPED_TRACE(map);
    TempDir dir;
    WriteProject(dir.path(), map);
    std::string out, err;
    ASSERT_EQ(testing::RunTool("build " + Q(dir.path()), &out, &err), 0) << err;
    const auto files = StageFiles(dir.path() / "build");
    EXPECT_EQ(files.size(), 6u);
    if (first.empty()) {
      first = files;
    } else {
      EXPECT_TRUE(files == first);
    }
  }
  // The slopes' floor angles: picture tiles 1 ('/') and 2 ('\') are engine tiles 2 and 3; each
  // tile has two 15-byte records, the floor angle at byte 1.
  const testing::Bytes& masks = first["CollisionMasks.bin"];
  EXPECT_EQ(masks[2 * 30 + 1], 224);
  EXPECT_EQ(masks[3 * 30 + 1], 32);
  EXPECT_EQ(masks[1 * 30 + 1], 0);
}

struct Sample {
  int x, feet, angle, gravity;
};

// Runs the built game for `ticks` with Right held from the start; the player's state after it.
Sample RunRight(const fs::path& game, int ticks, json* state = nullptr) {
  const fs::path in = game / "right.txt";
  testing::WriteFile(in, std::string("0 R\n"));
  const fs::path out = game / "state.json";
  EXPECT_EQ(testing::RunTool("run --data " + Q(game) + " --ticks " + std::to_string(ticks) +
                             " --input " + Q(in) + " --state " + Q(out)),
            0);
  std::ifstream s(out);
  const json j = json::parse(s);
  if (state != nullptr) *state = j;
  const json& p = j["players"][0];
  return {p["XPos"].get<int>() >> 16, (p["YPos"].get<int>() >> 16) + 12, p["Angle"].get<int>(),
          p["Gravity"].get<int>()};
}

TEST(TiledBuild, PlayerRunsOverTheSlopesAndStopsAtTheMirroredWall) {
  TempDir dir;
  WriteProject(dir.path(), "proving-csv.tmx");
  ASSERT_EQ(testing::RunTool("build " + Q(dir.path())), 0);
  const fs::path game = dir.path() / "build";

  // The objects placed in Tiled: the player's start (48, 176), a point "Marker" with property
  // value 7 at (200, 100), and a "marker" rectangle 32 x 16 at (384, 64), placed at its centre.
  json state;
  const Sample start = RunRight(game, 1, &state);
  EXPECT_EQ(start.x, 48);
  const json& entities = state["entities"];
  ASSERT_EQ(entities.size(), 3u);  // the player object and the two markers
  EXPECT_EQ(entities[1]["Slot"], 33);
  EXPECT_EQ(entities[1]["Type"], 2);
  EXPECT_EQ(entities[1]["PropertyValue"], 7);
  EXPECT_EQ(entities[1]["XPos"], 200 << 16);
  EXPECT_EQ(entities[1]["YPos"], 100 << 16);
  EXPECT_EQ(entities[2]["Type"], 2);
  EXPECT_EQ(entities[2]["XPos"], 400 << 16);
  EXPECT_EQ(entities[2]["YPos"], 72 << 16);

  // Ground at row 192; the '/' tile spans x 160-175 up to the plateau at 176, the '\' tile
  // 224-239 back down.
  bool climbed = false, descended = false, plateau = false;
  for (int ticks = 40; ticks <= 110; ticks += 2) {
    const Sample s = RunRight(game, ticks);
    ASSERT_EQ(s.gravity, 0) << "tick " << ticks;
    climbed = climbed || (s.angle == 224 && s.x >= 160 && s.x < 176);
    plateau = plateau || (s.feet == 176 && s.x > 180 && s.x < 215);
    descended = descended || (s.angle == 32 && s.x >= 224 && s.x < 240 && s.feet > 176);
  }
  EXPECT_TRUE(climbed);
  EXPECT_TRUE(plateau);
  EXPECT_TRUE(descended);

  // The wall at column 20 is the tile solid in its left half, mirrored left-right: its solid
  // half starts at x 328, so the player (right edge 6) stops at 322, not at 314.
  const Sample end = RunRight(game, 150);
  EXPECT_EQ(end.x, 322);
  EXPECT_EQ(end.feet, 192);
}

TEST(TiledBuild, RenderActDrawsTheWholeActWithMasksAndObjects) {
  TempDir dir;
  WriteProject(dir.path(), "proving-csv.tmx");
  ASSERT_EQ(testing::RunTool("build " + Q(dir.path())), 0);
  const fs::path game = dir.path() / "build";
  auto render = [&](const std::string& options) {
    const fs::path png = dir.path() / "act.png";
    EXPECT_EQ(testing::RunTool("render-act " + Q(game) + " Proving 1 " + Q(png) + " " + options),
              0);
    return authoring::ReadPng(png);
  };
  auto rgb = [](const authoring::RgbaImage& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const authoring::RgbaImage plain = render("");
  ASSERT_EQ(plain.width, 512);  // 32 x 16 tiles: 4 x 2 chunks
  ASSERT_EQ(plain.height, 256);
  EXPECT_EQ(rgb(plain, 8, 200), (std::array<int, 3>{140, 90, 50}));  // earth of the ground
  EXPECT_EQ(rgb(plain, 8, 8), (std::array<int, 3>{40, 40, 40}));     // nothing drawn there
  // The mirrored wall tile: its solid half is on the right.
  EXPECT_EQ(rgb(plain, 20 * 16 + 3, 11 * 16 + 8), (std::array<int, 3>{40, 40, 40}));
  EXPECT_EQ(rgb(plain, 20 * 16 + 12, 11 * 16 + 8), (std::array<int, 3>{120, 120, 130}));

  const authoring::RgbaImage masks = render("--collision A --objects");
  EXPECT_GT(rgb(masks, 8, 200)[0], 140);  // shaded red: solid from every side
  EXPECT_EQ(rgb(masks, 8, 8), (std::array<int, 3>{40, 40, 40}));
  const auto platform = rgb(masks, 24 * 16 + 4, 8 * 16 + 1);  // solid from above: yellow
  EXPECT_GT(platform[1], 200);
  EXPECT_EQ(rgb(masks, 48 - 6, 176), (std::array<int, 3>{0x20, 0xFF, 0x20}));  // the start
}

TEST(TiledBuild, SecondBuildRebuildsOnlyWhatChanged) {
  TempDir dir;
  WriteProject(dir.path(), "proving-csv.tmx");
  std::string out;
  ASSERT_EQ(testing::RunTool("build " + Q(dir.path()), &out), 0);
  EXPECT_NE(out.find("built 6, up to date 0"), std::string::npos) << out;
  ASSERT_EQ(testing::RunTool("build " + Q(dir.path()), &out), 0);
  EXPECT_NE(out.find("built 0, up to date 6"), std::string::npos) << out;
  // The same project from its own folder, named "."; the record is the same.
  TempDir capture;
  ASSERT_EQ(std::system(("cd " + Q(dir.path()) + " && '" + std::string(ZEPHRIN_TOOL_PATH) +
                         "' build . >" + Q(capture.path() / "out.txt"))
                            .c_str()),
            0);
  {
    std::ifstream in(capture.path() / "out.txt");
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(out.find("built 0, up to date 6"), std::string::npos) << out;
  // A changed map rebuilds its stage only; a new script file rebuilds the script folder.
  std::string map;
  {
    std::ifstream in(dir.path() / "proving-csv.tmx");
    map.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  testing::WriteFile(dir.path() / "proving-csv.tmx", map + "\n");
  testing::WriteFile(dir.path() / "scripts/Extra.txt", std::string("subObjectMain\r\nendsub\r\n"));
  ASSERT_EQ(testing::RunTool("build " + Q(dir.path()), &out), 0);
  EXPECT_NE(out.find("built 2, up to date 4"), std::string::npos) << out;
  EXPECT_NE(out.find("stage Proving"), std::string::npos);
  EXPECT_NE(out.find("folder scripts"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.path() / "build/Data/Scripts/Extra.txt"));
  EXPECT_TRUE(fs::exists(dir.path() / "build/Data.bin"));
}

// A map without a Player object is warned about, unless its noPlayer property says it is meant
// (a title or an end screen).
TEST(TiledBuild, AMapWithoutAPlayerWarnsUnlessItSaysItIsMeant) {
  TempDir dir;
  const fs::path project = dir.path() / "mygame";
  ASSERT_EQ(testing::RunTool("new " + Q(project)), 0);
  const fs::path map = project / "maps/field.tmx";
  const testing::Bytes bytes = testing::ReadFile(map);
  std::string text(bytes.begin(), bytes.end());
  const std::string player =
      "<object id=\"1\" type=\"Player\" x=\"48\" y=\"176\">\n   <point/>\n  </object>\n";
  ASSERT_NE(text.find(player), std::string::npos);
  text.erase(text.find(player), player.size());
  testing::WriteFile(map, text);
  std::string out, err;
  // check, which the build runs, reports the regular stage's missing player too, and the game
  // is not packed
  EXPECT_EQ(testing::RunTool("build " + Q(project), &out, &err), 1);
  EXPECT_NE(err.find("field.tmx: places no Player object"), std::string::npos) << err;
  EXPECT_NE(err.find("give the map the bool property noPlayer"), std::string::npos) << err;
  EXPECT_NE(out.find("Act1.bin: places no player start"), std::string::npos) << out;
  const std::string title = "<property name=\"title\" value=\"GREEN FIELD\"/>";
  text.insert(text.find(title) + title.size(),
              "\n  <property name=\"noPlayer\" type=\"bool\" value=\"true\"/>");
  testing::WriteFile(map, text);
  // Meant so (an end screen in the REGULAR list): neither the build nor its check says a word.
  EXPECT_EQ(testing::RunTool("build " + Q(project), &out, &err), 0) << out << err;
  EXPECT_EQ(err.find("places no Player object"), std::string::npos) << err;
  EXPECT_EQ(out.find("places no player start"), std::string::npos) << out;
  EXPECT_NE(out.find("packed"), std::string::npos) << out;
  // Taken back: check reports it again.
  text.erase(text.find("\n  <property name=\"noPlayer\""), 55);
  testing::WriteFile(map, text);
  EXPECT_EQ(testing::RunTool("build " + Q(project), &out, &err), 1);
  EXPECT_NE(out.find("places no player start"), std::string::npos) << out;
}

TEST(TiledBuild, StarterProjectBuildsAndStartsItsStage) {
  TempDir dir;
  const fs::path project = dir.path() / "mygame";
  std::string err;
  ASSERT_EQ(testing::RunTool("new " + Q(project), nullptr, &err), 0) << err;
  ASSERT_EQ(testing::RunTool("build " + Q(project), nullptr, &err), 0) << err;
  EXPECT_EQ(err.find("warning"), std::string::npos) << err;
  EXPECT_EQ(err.find("Data.bin is in use"), std::string::npos) << err;  // build packed it itself
  json state;
  RunRight(project / "build", 60, &state);
  EXPECT_EQ(state["engineMode"], 1);
  EXPECT_EQ(state["stage"]["Folder"], "Field");
  EXPECT_EQ(state["stage"]["ActTitle"], "GREEN FIELD");
  EXPECT_GT(state["players"][0]["XPos"].get<int>() >> 16, 100);
  EXPECT_EQ(state["sheets"].size(), 1u);  // the hero's sheet
  // A block left open is a problem of the build and of check, named by file and line.
  const fs::path hero = project / "scripts/Hero.txt";
  std::string text;
  {
    std::ifstream in(hero, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  testing::WriteFile(hero, "subPlayerState 9\r\n  if Player.Up == 1\r\nendsub\r\n" + text);
  std::string out;
  EXPECT_EQ(testing::RunTool("build " + Q(project), &out, &err), 1);
  EXPECT_NE((out + err).find("Hero.txt:2: 'if' without 'endif' before 'endsub'"), std::string::npos)
      << out << err;
  EXPECT_FALSE(fs::exists(project / "build/Data.bin")) << "packed although check found problems";
  EXPECT_EQ(testing::RunTool("check --data " + Q(project / "build"), &out), 1);
  // Named by its source, as the build's record in the game folder says.
  EXPECT_NE(out.find("scripts/Hero.txt:2: 'if' without 'endif'"), std::string::npos) << out;
  EXPECT_EQ(out.find("Data/Scripts/Hero.txt"), std::string::npos) << out;
  // `new` refuses a folder that holds something.
  EXPECT_EQ(testing::RunTool("new " + Q(project), nullptr, &err), 1);
  EXPECT_NE(err.find("not empty"), std::string::npos);
}

// Every path a manifest names stays inside the project (sources) or the game folder (outputs),
// links that lead out included; a manifest that breaks this is refused, naming the entry, before
// anything is written anywhere.
TEST(TiledBuild, ManifestPathsStayInsideTheProject) {
  const struct {
    const char* entry;  // as the message names it
    const char* patch;  // merged into the manifest
    const char* link;   // a link made in the project first: "NAME=TARGET", TARGET below outside
  } cases[] = {
      {"output", R"({"output": "../outside/game"})", nullptr},
      {"output", R"({"output": "OUTSIDE/game"})", nullptr},
      {"output", R"({"output": "linked"})", "linked="},
      {"folders.../outside", R"({"folders": {"../outside": "Scripts"}})", nullptr},
      {"folders.scripts", R"({"folders": {"scripts": "../../../outside/.ssh"}})", nullptr},
      {"folders.scripts", R"({})", "scripts/Leak.txt=secret.txt"},
      {"palette", R"({"palette": "../outside/secret.txt"})", nullptr},
      {"sprites[0].sheet",
       R"({"sprites": [{"sheet": "../../../outside/planted", "pictures": ["sprites/Hero.gif"]}]})",
       nullptr},
      {"sprites[0].places",
       R"({"sprites": [{"sheet": "Hero.gif", "pictures": ["sprites/Hero.gif"],
                        "places": "../outside/places.json"}]})",
       nullptr},
      {"sprites[0].pictures[0]",
       R"({"sprites": [{"sheet": "Hero.gif", "pictures": ["../outside/secret.txt"]}]})", nullptr},
      {"animations[0].file", R"({"animations": [{"file": "../../../outside/x.ani",
                                                "source": "hero.json"}]})",
       nullptr},
      {"stages[0].folder", R"({"stages": [{"folder": "..", "acts": {"1": "proving.json"}}]})",
       nullptr},
      {"stages[0].acts.1", R"({"stages": [{"folder": "P", "acts": {"1": "/etc/hostname"}}]})",
       nullptr},
      {"web", R"({"web": "../outside/page"})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patch);
    TempDir top;
    const fs::path dir = top.path() / "project", outside = top.path() / "outside";
    fs::create_directories(dir);
    testing::WriteFile(outside / "secret.txt", std::string("private"));
    WriteProject(dir, "proving.json");
    json manifest = json::parse(testing::ReadFile(dir / "zephrin.json"));
    std::string patch = c.patch;
    for (size_t at; (at = patch.find("OUTSIDE")) != std::string::npos;) {
      patch.replace(at, 7, outside.string());
    }
    manifest.merge_patch(json::parse(patch));
    testing::WriteFile(dir / "zephrin.json", manifest.dump());
    if (c.link != nullptr) {
      const std::string link = c.link;
      const size_t eq = link.find('=');
      fs::create_symlink(outside / link.substr(eq + 1), dir / link.substr(0, eq));
    }
    std::string err;
    EXPECT_NE(testing::RunTool("build " + Q(dir) + " --pack", nullptr, &err), 0);
    EXPECT_NE(err.find(std::string(c.entry) + ": "), std::string::npos) << err;
    EXPECT_NE(err.find("leads out of"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "build"));
    std::vector<std::string> outsideFiles;
    for (const auto& f : fs::recursive_directory_iterator(outside)) {
      outsideFiles.push_back(f.path().lexically_relative(outside).string());
    }
    EXPECT_EQ(outsideFiles, std::vector<std::string>{"secret.txt"});
  }
}

// A map names its tilesets itself: one outside the project is refused too, before the stage's
// files are written.
TEST(TiledBuild, AMapsTilesetOutsideTheProjectIsRefused) {
  TempDir top;
  const fs::path dir = top.path() / "project", outside = top.path() / "outside";
  fs::create_directories(dir);
  fs::create_directories(outside);
  WriteProject(dir, "proving.json");
  for (const char* f : {"tiles.png", "tiles.tsx"}) fs::rename(dir / f, outside / f);
  json map = json::parse(testing::ReadFile(dir / "proving.json"));
  map["tilesets"][0]["source"] = "../outside/tiles.tsx";
  testing::WriteFile(dir / "proving.json", map.dump());
  std::string err;
  EXPECT_NE(testing::RunTool("build " + Q(dir), nullptr, &err), 0);
  EXPECT_NE(err.find("lies outside the project folder (named by a map of stage Proving)"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(dir / "build/Data/Stages/Proving"));
}

}  // namespace
}  // namespace zephrin
