// Bad input to the asset builders: each is rejected with exit status 1 and one message that names
// the file and, where there is one, the position, and no output file is left behind. Tiled's own
// example maps are rejected (or accepted) with such a message too.
#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/png_io.h"
#include "authoring/project.h"
#include "authoring/tiled.h"
#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string Tileset(int tilecount = 5) {
  return R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount=")" +
         std::to_string(tilecount) + R"(" columns="5"><image source=")" +
         (fs::path(ZEPHRIN_SOURCE_DIR) / "tests/fixtures/tiled_project/tiles.png").string() +
         R"(" width="80" height="16"/></tileset>)";
}

// A 16 x 8 map with the given layers (CSV cells) and objects.
std::string Map(const std::string& body, const std::string& attributes = "",
                const std::string& tileset = Tileset()) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" orientation="orthogonal" )"
         R"(width="16" height="8" tilewidth="16" tileheight="16" infinite="0" )" +
         attributes + ">" + tileset + body + "</map>";
}

std::string Layer(const std::string& name, uint32_t firstCell, uint32_t fill = 1) {
  std::string csv = std::to_string(firstCell);
  for (int i = 1; i < 16 * 8; ++i) csv += "," + std::to_string(i >= 112 ? fill : 0);
  return R"(<layer name=")" + name + R"(" width="16" height="8"><data encoding="csv">)" + csv +
         "</data></layer>";
}

std::string LayerWithProperty(const std::string& name, const std::string& key,
                              const std::string& value) {
  std::string layer = Layer(name, 0);
  return layer.insert(layer.find("<data"), R"(<properties><property name=")" + key +
                                               R"(" value=")" + value + R"("/></properties>)");
}

std::string Objects(const std::string& type, int x, int y) {
  return R"(<objectgroup name="o"><object id="1" type=")" + type + R"(" x=")" + std::to_string(x) +
         R"(" y=")" + std::to_string(y) + R"("><point/></object></objectgroup>)";
}

TEST(ToolErrors, StageRejectsWhatTheEngineCannotShow) {
  const struct {
    const char* name;
    std::string map;
    std::string message;
  } cases[] = {
      {"isometric", Map(Layer("Main", 0)).replace(Map("").find("orthogonal"), 10, "isometric"),
       "is an isometric map"},
      {"big tiles",
       Map(Layer("Main", 0)).replace(Map("").find("tilewidth=\"16\""), 14, "tilewidth=\"32\""),
       "has 32 x 16 tiles"},
      {"infinite",
       Map(Layer("Main", 0)).replace(Map("").find("infinite=\"0\""), 12, "infinite=\"1\""),
       "infinite map"},
      {"too tall",
       Map(Layer("Main", 0)).replace(Map("").find("height=\"8\""), 10, "height=\"2041\""),
       "is larger than 2,040 x 2,040 tiles"},
      // Found by fuzzing the clang build: the bound check added 7 to the size and overflowed (gcc
      // folds the sum away; the seed fuzz_tiled/tmx_height_near_int_limit replays it under clang).
      {"height near the int limit",
       Map(Layer("Main", 0)).replace(Map("").find("height=\"8\""), 10, "height=\"2147483647\""),
       "is larger than 2,040 x 2,040 tiles"},
      {"no Main layer", Map(Layer("Ground", 0)), "has no tile layer named 'Main'"},
      {"rotated tile", Map(Layer("Main", 0x20000001)),
       "layer 'Main' cell (0, 0): the tile is rotated"},
      {"two planes in one cell", Map(Layer("Main", 1) + Layer("Front", 2, 0)),
       "cell (0, 0) has a tile in both 'Main' and 'Front'"},
      {"unknown object type", Map(Layer("Main", 0) + Objects("Ghost", 10, 12)),
       "object 1 at (10, 12): unknown object type 'Ghost'"},
      {"object outside", Map(Layer("Main", 0) + Objects("Player", 300, 12)),
       "object 1 at (300, 12) lies outside the map"},
      {"tile id past the picture", Map(Layer("Main", 9)),
       "layer 'Main' cell (0, 0): tile 8 is not in the tileset picture, which holds 5 tiles"},
      {"tile outside the picture", Map(Layer("Main", 0), "", Tileset(7)),
       "tiled_project/tiles.png: tile 6 at pixel (16, 16) lies outside the 80 x 16 picture"},
      {"bad solidity", Map(LayerWithProperty("Main", "solid", "sometimes")),
       "layer 'Main': property 'solid' is 'sometimes'"},
      {"broken XML", Map(Layer("Main", 0)).substr(0, 300), "not well-formed XML"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path map = dir.path() / "act.tmx";
    testing::WriteFile(map, c.map);
    std::string err;
    EXPECT_EQ(testing::RunTool("stage " + Q(dir.path() / "out") + " " + Q(map), nullptr, &err), 1);
    // The message names the map, or the picture when the fault is in the picture.
    EXPECT_TRUE(err.find(map.string() + ":") != std::string::npos ||
                err.find("tiles.png: ") != std::string::npos)
        << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.path() / "out")) << "an output was written";
  }
}

TEST(ToolErrors, StageLimitsOfColoursAndChunks) {
  TempDir dir;
  // 128 opaque colours in two tiles: one too many.
  authoring::RgbaImage many;
  many.width = 32, many.height = 16;
  many.pixels.assign(32 * 16 * 4, 255);
  for (int i = 0; i < 128; ++i)
    many.pixels[i * 4] = static_cast<uint8_t>(i), many.pixels[i * 4 + 1] = 0;
  authoring::WritePng(dir.path() / "many.png", many);
  const std::string manyTileset =
      R"(<tileset firstgid="1" name="m" tilewidth="16" tileheight="16" tilecount="2" columns="2"><image source="many.png" width="32" height="16"/></tileset>)";
  testing::WriteFile(dir.path() / "colours.tmx", Map(Layer("Main", 1), "", manyTileset));
  std::string err;
  EXPECT_EQ(testing::RunTool("stage " + Q(dir.path() / "out") + " " + Q(dir.path() / "colours.tmx"),
                             nullptr, &err),
            1);
  EXPECT_NE(err.find("many.png:30,3: tile 1 brings colour #7E00FF, the 128th"), std::string::npos)
      << err;

  // 529 chunks that all differ: chunk k spells k in binary with tiles 1 and 2 in its first row
  // and column.
  const int side = 23 * 8;
  std::string csv;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int k = (y / 8) * 23 + x / 8;
      const int bit = (y % 8 == 0) ? x % 8 : (x % 8 == 0) ? 7 + y % 8 : -1;
      csv += std::string(x || y ? "," : "") +
             (bit >= 0 && bit < 10 ? ((k >> bit) & 1 ? "1" : "2") : "0");
    }
  }
  std::string big = Map(R"(<layer name="Main" width="184" height="184"><data encoding="csv">)" +
                        csv + "</data></layer>");
  big.replace(big.find("width=\"16\" height=\"8\""), 21, "width=\"184\" height=\"184\"");
  testing::WriteFile(dir.path() / "big.tmx", big);
  EXPECT_EQ(testing::RunTool("stage " + Q(dir.path() / "out") + " " + Q(dir.path() / "big.tmx"),
                             nullptr, &err),
            1);
  EXPECT_NE(err.find("big.tmx: the stage needs more than 512 different chunks"), std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

// Grid values of a tileset file that would put tiles outside the picture, a picture name that is
// a folder, and values of the wrong JSON kind: each gets a message naming its file, never a read
// outside the picture or a bare library error.
TEST(ToolErrors, TilesetGridsAndValuesOfTheWrongKind) {
  TempDir dir;
  authoring::RgbaImage grid;  // 3 x 2 tiles
  grid.width = 48, grid.height = 32;
  grid.pixels.assign(48 * 32 * 4, 255);
  authoring::WritePng(dir.path() / "grid.png", grid);
  auto tileset = [](const std::string& attributes) {
    return R"(<tileset firstgid="1" name="g" tilewidth="16" tileheight="16" )" + attributes +
           R"(><image source="grid.png" width="48" height="32"/></tileset>)";
  };
  testing::WriteFile(dir.path() / "typed.json",
                     std::string(R"({"type": "tileset", "tilewidth": "16", "image": "grid.png"})"));
  const struct {
    const char* name;
    std::string tileset;
    std::string message;
  } cases[] = {
      // The last tile (5, in column 0) lies inside; tiles 3 and 4 of the first row do not.
      {"more columns than fit", tileset(R"(tilecount="6" columns="5")"),
       "grid.png: 5 columns of tiles at pixel 0 do not fit the 48 x 32 picture"},
      {"negative margin", tileset(R"(tilecount="6" columns="3" margin="-16")"),
       "grid.png: margin -16, spacing 0 and columns 3 do not fit"},
      {"huge spacing", tileset(R"(tilecount="6" columns="3" spacing="2147483647")"),
       "grid.png: margin 0, spacing 2147483647 and columns 3 do not fit"},
      {"JSON tileset value of the wrong kind", R"(<tileset firstgid="1" source="typed.json"/>)",
       "act.tmx: unexpected content in a tileset"},
      // Files that are not there are named as such, by the map that names them, in plain paths.
      {"a tileset file that does not exist", R"(<tileset firstgid="1" source="../sets/no.tsx"/>)",
       (dir.path() / "act.tmx").string() + ": its tileset " +
           (dir.path().parent_path() / "sets/no.tsx").string() + " does not exist"},
      {"a tileset picture that does not exist",
       R"(<tileset firstgid="1" name="g" tilewidth="16" tileheight="16"><image source="./art/../gird.png" width="48" height="32"/></tileset>)",
       (dir.path() / "gird.png").string() + ": does not exist"},
      // An empty picture name is the tileset's folder.
      {"picture without a name",
       R"(<tileset firstgid="1" name="g" tilewidth="16" tileheight="16"><image source="" width="48" height="32"/></tileset>)",
       dir.path().string() + "/: is not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path map = dir.path() / "act.tmx";
    testing::WriteFile(map, Map(Layer("Main", 1), "", c.tileset));
    std::string err;
    EXPECT_EQ(testing::RunTool("stage " + Q(dir.path() / "out") + " " + Q(map), nullptr, &err), 1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
  }

  const struct {
    const char* manifest;
    const char* message;
  } manifests[] = {
      {R"({"palette": "p.gpl", "config": "g.json", "pack": "yes"})",
       "zephrin.json: pack: expected true or false"},
      {R"({"palette": "p.gpl", "config": "g.json",
           "stages": [{"folder": "S", "acts": {"1": "a.tmx"}, "sharedScripts": 1}]})",
       "zephrin.json: stages[0].sharedScripts: expected true or false"},
      // Sources the manifest names that are not there: the entry is named as it is written.
      {R"({"palette": "p.gp", "config": "g.json"})",
       "zephrin.json: palette: 'p.gp' does not exist"},
      {R"({"palette": "p.gpl", "config": "g.json",
           "sprites": [{"sheet": "H.gif", "pictures": ["art/hero.png", "art/heor.png"]}]})",
       "zephrin.json: sprites[0].pictures[1]: 'art/heor.png' does not exist"},
      {R"({"palette": "p.gpl", "config": "g.json",
           "stages": [{"folder": "S", "acts": {"1": "a.tmx", "2": "b.tmx"}}]})",
       "zephrin.json: stages[0].acts.2: 'b.tmx' does not exist"},
      {R"({"palette": "p.gpl", "config": "g.json", "folders": {"scripts": "Scripts"},
           "stages": [{"folder": "S", "acts": {"1": "a.tmx"}, "scripts": ["Goal.txt", "Gaol.txt"]}]})",
       "zephrin.json: stages[0].scripts[1]: script 'Gaol.txt' does not exist (looked for "
       "scripts/Gaol.txt)"},
  };
  for (const auto& c : manifests) {
    SCOPED_TRACE(c.manifest);
    TempDir project;
    for (const char* source : {"p.gpl", "g.json", "a.tmx", "art/hero.png", "scripts/Goal.txt"}) {
      testing::WriteFile(project.path() / source, std::string());
    }
    testing::WriteFile(project.path() / "zephrin.json", std::string(c.manifest));
    std::string err;
    EXPECT_EQ(testing::RunTool("build " + Q(project.path()), nullptr, &err), 1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(ToolErrors, TiledExampleMapsGetAClearAnswer) {
  const fs::path examples = "/usr/share/doc/tiled/examples";
  if (!fs::is_directory(examples)) GTEST_SKIP() << "Tiled's examples are not installed";
  int maps = 0;
  for (const auto& entry : fs::recursive_directory_iterator(examples)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmx") == std::string::npos && name.find(".json") == std::string::npos) continue;
    ++maps;
    SCOPED_TRACE(name);
    TempDir dir;
    std::string out, err;
    const int status =
        testing::RunTool("stage " + Q(dir.path() / "out") + " " + Q(entry.path()), &out, &err);
    ASSERT_TRUE(status == 0 || status == 1) << err;
    if (status == 1) {
      // One line, "zephrin-tool: FILE: why", and nothing written.
      EXPECT_EQ(err.rfind("zephrin-tool: /usr/share/doc/tiled/examples/", 0), 0u) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_FALSE(fs::exists(dir.path() / "out"));
    }
  }
  EXPECT_GT(maps, 5);
}

// A gzip-compressed map that inflates past any map's size (a small file from gzip that would
// inflate without end) is named as too large, not as unreadable.
TEST(ToolErrors, AGzipMapTooLargeToInflateSaysSo) {
  TempDir dir;
  const fs::path map = dir.path() / "huge.tmx.gz";
  ASSERT_EQ(std::system(("head -c 70000000 /dev/zero | gzip -1 >" + Q(map)).c_str()), 0);
  std::string err;
  EXPECT_EQ(testing::RunTool("stage " + Q(dir.path() / "out") + " " + Q(map), nullptr, &err), 1);
  EXPECT_NE(err.find("huge.tmx.gz: inflates to more than 64 MiB"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

TEST(ToolErrors, EveryBuilderHasHelpAndRejectsMissingInput) {
  TempDir dir;
  const fs::path missing = dir.path() / "missing.png";
  const struct {
    const char* command;
    std::string args;
  } cases[] = {
      {"palette", Q(missing) + " " + Q(dir.path() / "o.act")},
      {"sprites", Q(dir.path() / "o.gif") + " " + Q(missing) + " --palette " + Q(missing)},
      {"tiles", Q(missing) + " " + Q(dir.path() / "o")},
      {"stage", Q(dir.path() / "o") + " " + Q(dir.path() / "missing.tmx")},
      {"config", Q(dir.path() / "missing.json") + " " + Q(dir.path() / "o.bin")},
      {"anim", "--to-json " + Q(dir.path() / "missing.ani") + " " + Q(dir.path() / "o.json")},
      {"render-act", Q(dir.path()) + " Field 1 " + Q(dir.path() / "o.png")},
      {"build", Q(dir.path())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::string out, err;
    EXPECT_EQ(testing::RunTool(std::string(c.command) + " --help", &out), 0);
    EXPECT_NE(out.find(std::string("usage: zephrin-tool ") + c.command), std::string::npos) << out;
    EXPECT_NE(out.find("example:"), std::string::npos);
    EXPECT_EQ(testing::RunTool(std::string(c.command) + " " + c.args, nullptr, &err), 1);
    EXPECT_NE(err.find(dir.path().string()), std::string::npos) << err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0)
        << "an output was written";
  }
}

// Numbers beyond a double's range in a Tiled JSON map or a manifest (found by fuzzing: the
// parser's range error escaped as an uncaught exception) are reported like any bad JSON.
TEST(ToolErrors, NumbersOutOfRangeAreBadJson) {
  TempDir dir;
  testing::WriteFile(dir.path() / "map.json", std::string(R"({"width": 1e3080})"));
  testing::WriteFile(dir.path() / "zephrin.json", std::string(R"({"output": 5e400})"));
  const auto expectBadJson = [](const auto& run, const fs::path& file) {
    try {
      run();
      ADD_FAILURE() << "accepted " << file;
    } catch (const authoring::AuthoringError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string() + ": not valid JSON: number overflow"),
                std::string::npos)
          << e.what();
      EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos) << e.what();
    }
  };
  expectBadJson([&] { authoring::tiled::ReadMap(dir.path() / "map.json"); },
                dir.path() / "map.json");
  authoring::Warnings warnings;
  expectBadJson([&] { authoring::BuildProject(dir.path(), {}, warnings); },
                dir.path() / "zephrin.json");
}

// A map whose "type" is not a string (found by fuzzing: the check ran outside the handler of
// wrong-typed values) is not a Tiled map, said with the map's name.
TEST(ToolErrors, JsonMapTypeThatIsNotTextIsRefused) {
  TempDir dir;
  testing::WriteFile(dir.path() / "map.json", std::string(R"({"type": 65536, "width": 16})"));
  try {
    authoring::tiled::ReadMap(dir.path() / "map.json");
    ADD_FAILURE() << "accepted a map whose type is a number";
  } catch (const authoring::AuthoringError& e) {
    EXPECT_NE(std::string(e.what()).find("is not a Tiled JSON map"), std::string::npos) << e.what();
  }
}

// A tile layer without its "data" (found by fuzzing: it was read past the end of the layer's
// keys) is refused with a message naming the map.
TEST(ToolErrors, JsonTileLayerWithoutDataIsRefused) {
  TempDir dir;
  testing::WriteFile(
      dir.path() / "map.json",
      std::string(R"({"orientation": "orthogonal", "width": 1, "height": 1, "tilewidth": 16,
          "tileheight": 16, "tilesets": [],
          "layers": [{"type": "tilelayer", "name": "a", "width": 1, "height": 1}]})"));
  try {
    authoring::tiled::ReadMap(dir.path() / "map.json");
    ADD_FAILURE() << "accepted a layer without data";
  } catch (const authoring::AuthoringError& e) {
    EXPECT_NE(std::string(e.what()).find((dir.path() / "map.json").string()), std::string::npos)
        << e.what();
  }
}

// A fraction beyond the range of a whole-number field (found by fuzzing: the JSON library's cast
// of 8.9e38 to a tile number is undefined) is refused naming the map and the field.
TEST(ToolErrors, JsonWholeNumbersOutOfRangeAreRefused) {
  const struct {
    const char* field;
    std::string map;
  } cases[] = {
      {"width", R"({"type": "map", "width": 1e30, "height": 1})"},
      {"firstgid", R"({"type": "map", "width": 1, "height": 1,
          "tilesets": [{"firstgid": 8.88889e+38, "name": "t"}]})"},
      {"data", R"({"type": "map", "width": 1, "height": 1, "layers": [{"type": "tilelayer",
          "name": "a", "width": 1, "height": 1, "data": [8.88889e+38]}]})"},
      {"gid", R"({"type": "map", "width": 1, "height": 1, "layers": [{"type": "objectgroup",
          "name": "o", "objects": [{"id": 1, "gid": -2.5}]}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    TempDir dir;
    testing::WriteFile(dir.path() / "map.json", c.map);
    try {
      authoring::tiled::ReadMap(dir.path() / "map.json");
      ADD_FAILURE() << "accepted";
    } catch (const authoring::AuthoringError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find((dir.path() / "map.json").string()), std::string::npos) << what;
      EXPECT_NE(what.find(std::string("\"") + c.field + "\" is out of range"), std::string::npos)
          << what;
    }
  }
}

// A PNG chunk whose length runs past the end of the file is refused before the decoder reads it
// (found by fuzzing: the decoder allocates what the length says first, so 47 bytes made it ask for
// 1.9 GB); well-formed pictures still read.
TEST(ToolErrors, PngChunksLongerThanTheFileAreRefused) {
  TempDir dir;
  authoring::RgbaImage picture;
  picture.width = 2;
  picture.height = 2;
  picture.pixels.assign(2 * 2 * 4, 200);
  authoring::WritePng(dir.path() / "good.png", picture);
  const testing::Bytes good = testing::ReadFile(dir.path() / "good.png");
  const auto chunk = [&](const char* type) {
    return static_cast<size_t>(std::search(good.begin(), good.end(), type, type + 4) -
                               good.begin());
  };
  const size_t idat = chunk("IDAT");
  const size_t ihdrEnd = chunk("IHDR") + 21;  // type, 13 bytes of data, checksum
  ASSERT_TRUE(idat >= ihdrEnd && idat < good.size());
  testing::Bytes longIdat = good;
  longIdat.at(idat - 3) = 0x10;  // a length of a megabyte more
  testing::Bytes cutIend(good.begin(), good.end() - 1);
  // The fuzzer's file: a signature, a header, then an "sPLT" chunk that claims 1,883,789,683 bytes.
  testing::Bytes huge(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(ihdrEnd));
  const uint8_t claim[] = {0x70, 0x48, 0x59, 0x73, 's', 'P', 'L', 'T', 'O', 'r', 'c', 'h', 'A'};
  huge.insert(huge.end(), std::begin(claim), std::end(claim));
  const struct {
    const char* name;
    testing::Bytes bytes;
    const char* chunk;
  } cases[] = {
      {"long_idat", longIdat, "IDAT"}, {"cut_iend", cutIend, "IEND"}, {"huge", huge, "sPLT"}};
  for (const auto& c : cases) {
    const fs::path file = dir.path() / (std::string(c.name) + ".png");
    testing::WriteFile(file, c.bytes);
    try {
      authoring::ReadPng(file);
      ADD_FAILURE() << "accepted " << c.name;
    } catch (const authoring::AuthoringError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string() + ": is not a PNG picture (its '" +
                                           c.chunk + "' chunk runs past the end of the file)"),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(authoring::ReadPng(dir.path() / "good.png").pixels, picture.pixels);
}

}  // namespace
}  // namespace zephrin
