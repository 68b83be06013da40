// The writers of the authoring library against independent readers: GIFs decoded by PIL and by
// the engine's loader, palettes written by hand in GIMP's format and drawn by PIL, game
// configurations and animation files compared with the tests' own builders and read back by
// the engine, and collision masks whose angles come from the surface shape.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "authoring/gif_writer.h"
#include "authoring/json_formats.h"
#include "authoring/palette_files.h"
#include "authoring/sprites.h"
#include "authoring/tiles.h"
#include "data/game_config.h"
#include "graphics/sprite_sheets.h"
#include "support/animation_builder.h"
#include "support/game_builder.h"
#include "support/image_files.h"

namespace zephrin::authoring {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Python with PIL (the system interpreter; skipped where it is missing).
bool RunPython(const std::string& code) {
  const std::string cmd = "/usr/bin/python3 -c \"" + code + "\" 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

Bytes Pixels(int width, int height) {
  // Runs, gradients and noise, enough distinct strings to fill the code table several times.
  Bytes p(static_cast<size_t>(width) * height);
  uint32_t seed = 12345;
  for (size_t i = 0; i < p.size(); ++i) {
    seed = seed * 1103515245 + 12345;
    const size_t x = i % width;
    p[i] = x < 40 ? uint8_t(7) : x < 120 ? uint8_t(x) : uint8_t(seed >> 24);
  }
  return p;
}

TEST(GifWriter, PilAndTheEngineDecodeWhatWasWritten) {
  TempDir dir;
  Palette256 palette;
  for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  const int w = 301, h = 97;
  const Bytes pixels = Pixels(w, h);
  const Bytes gif = EncodeGif(w, h, palette, pixels);
  // No comment or other extension block: the image separator follows the 256-entry table.
  ASSERT_EQ(gif[13 + 768], 0x2C);
  testing::WriteFile(dir.path() / "a.gif", gif);

  const fs::path raw = dir.path() / "a.raw";
  if (!RunPython("from PIL import Image; im=Image.open('" + (dir.path() / "a.gif").string() +
                 "'); assert im.mode=='P'; open('" + raw.string() +
                 "','wb').write(im.tobytes())")) {
    GTEST_SKIP() << "python3 with PIL is not installed";
  }
  EXPECT_TRUE(testing::ReadFile(raw) == pixels);

  for (bool interlaced : {false, true}) {
    testing::GfxGame game;
    game.Put("Data/Sprites/A.gif", EncodeGif(w, h, palette, pixels, interlaced));
    ASSERT_TRUE(graphics::LoadGifSheet(game.g(), game.pack(), game.ui(), "Data/Sprites/A.gif", 0));
    EXPECT_TRUE(game.SheetPixels(0) == pixels) << "interlaced " << interlaced;
  }
}

TEST(PaletteFiles, GimpPaletteSwatchAndActAgree) {
  TempDir dir;
  const fs::path gpl = dir.path() / "p.gpl";
  testing::WriteFile(gpl,
                     std::string("GIMP Palette\r\nName: Test\r\nColumns: 4\r\n#\r\n"
                                 "  0   0   0\tBlack\r\n255 128   0 Orange\r\n 10  20 30\r\n"));
  const std::vector<Rgb> entries = ReadPalette(gpl);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1], (Rgb{255, 128, 0}));

  // A 16 x 16 swatch drawn by PIL, one entry per pixel, and a 4 x 4-pixel-cell one.
  const fs::path small = dir.path() / "s.png", big = dir.path() / "b.png";
  if (!RunPython("from PIL import Image\nfor n,c in (('" + small.string() + "',1),('" +
                 big.string() +
                 "',4)):\n im=Image.new('RGB',(16*c,16*c))\n for i in range(256): "
                 "im.paste((i,255-i,i//2),(i%16*c,i//16*c,i%16*c+c,i//16*c+c))\n im.save(n)")) {
    GTEST_SKIP() << "python3 with PIL is not installed";
  }
  const std::vector<Rgb> a = ReadPalette(small), b = ReadPalette(big);
  ASSERT_EQ(a.size(), 256u);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a[200], (Rgb{200, 55, 100}));

  // .act -> .gpl -> swatch -> .act keeps every byte.
  WritePalette(dir.path() / "x.act", a);
  WritePalette(dir.path() / "x.gpl", ReadPalette(dir.path() / "x.act"));
  WritePalette(dir.path() / "x.png", ReadPalette(dir.path() / "x.gpl"), 3);
  WritePalette(dir.path() / "y.act", ReadPalette(dir.path() / "x.png", 3));
  EXPECT_EQ(testing::ReadFile(dir.path() / "y.act"), testing::ReadFile(dir.path() / "x.act"));
  EXPECT_EQ(testing::ReadFile(dir.path() / "x.act").size(), 768u);

  // A bad line is named with its number.
  testing::WriteFile(gpl, std::string("GIMP Palette\n0 0 0\n1 2 300\n"));
  try {
    ReadPalette(gpl);
    FAIL() << "accepted a component of 300";
  } catch (const AuthoringError& e) {
    EXPECT_NE(std::string(e.what()).find("p.gpl:3:"), std::string::npos) << e.what();
  }
}

struct MaskCase {
  const char* name;
  std::function<bool(int x, int y)> solid;
  uint8_t orientation, floor, rightWall, leftWall, roof;
};

TEST(CollisionMasks, AnglesFollowTheSurfaceShape) {
  const MaskCase cases[] = {
      {"full block", [](int, int) { return true; }, 0, 0, 192, 64, 128},
      {"slope rising to the right", [](int x, int y) { return y >= 15 - x; }, 0, 224, 224, 64, 128},
      {"slope falling to the right", [](int x, int y) { return y >= x; }, 0, 32, 192, 32, 128},
      {"half-height step", [](int, int y) { return y >= 8; }, 0, 0, 192, 64, 128},
      {"ceiling sloping down to the right", [](int x, int y) { return y <= x; }, 1, 0, 160, 64,
       160},
      // The top's outline climbs 7 rows over 15 columns, the left side's 14 columns over 7 rows.
      {"shallow ramp (1 in 2)", [](int x, int y) { return y >= 15 - x / 2; }, 0, 238, 237, 64, 128},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<bool, 256> solid;
    for (int i = 0; i < 256; ++i) solid[i] = c.solid(i % 16, i / 16);
    const MaskRecord m = MaskFromPixels(solid);
    EXPECT_EQ(m.orientation, c.orientation);
    EXPECT_EQ(m.solidColumns, 0xFFFF);
    EXPECT_EQ(m.floorAngle, c.floor);
    EXPECT_EQ(m.rightWallAngle, c.rightWall);
    EXPECT_EQ(m.leftWallAngle, c.leftWall);
    EXPECT_EQ(m.roofAngle, c.roof);
  }
  // Columns without solid pixels stay empty; overrides win over what is computed.
  std::array<bool, 256> post = {};
  for (int y = 4; y < 16; ++y) post[y * 16 + 7] = post[y * 16 + 8] = true;
  TileOverrides o;
  o.angleTop = 16;
  const MaskRecord m = MaskFromPixels(post, o);
  EXPECT_EQ(m.solidColumns, (1 << 7) | (1 << 8));
  EXPECT_EQ(m.heights[7], 4);
  EXPECT_EQ(m.floorAngle, 16);
}

TEST(JsonFormats, GameConfigMatchesTheTestBuilderAndReadsBack) {
  const std::string text = R"({"title": "Quest", "subtitle": "x", "description": "About it.",
    "scripts": ["Ring.txt", "Items/Spring.txt"], "globals": {"Lives": 3, "Minus": -2},
    "sounds": ["Jump.wav"], "players": [{"animation": "Hero.ani", "script": "Hero.txt", "name": "HERO"}],
    "stages": {"presentation": [{"folder": "Title", "act": "1", "name": "TITLE"}],
               "special": [{"folder": "Orb", "act": 2, "name": "ORB", "mark": 5},
                           {"folder": "Orb", "act": "3", "name": "ORB 2"}],
               "bonus": [{"folder": "B", "act": "1", "name": "B1"}, {"folder": "B", "act": "2", "name": "B2"},
                         {"folder": "B", "act": "3", "name": "B3"}]}})";
  testing::GameConfigDesc desc;
  desc.title = "Quest";
  desc.second = "x";
  desc.description = "About it.";
  desc.scripts = {"Ring.txt", "Items/Spring.txt"};
  desc.globals = {{"Lives", 3}, {"Minus", -2}};
  desc.sounds = {"Jump.wav"};
  desc.players = {{"Hero.ani", "Hero.txt", "HERO"}};
  desc.presentation = {{"Title", "1", "TITLE"}};
  desc.special = {{"Orb", "2", "ORB", 5}, {"Orb", "3", "ORB 2"}};
  desc.bonus = {{"B", "1", "B1"}, {"B", "2", "B2"}, {"B", "3", "B3"}};
  const Bytes bytes = GameConfigFromJson(text, "game.json");
  EXPECT_EQ(bytes, testing::BuildGameConfig(desc));
  EXPECT_EQ(GameConfigFromJson(GameConfigToJson(bytes, "x.bin"), "x.json"), bytes);

  // The engine's reader: lists in file order PRESENTATION, REGULAR, SPECIAL, BONUS.
  TempDir dir;
  testing::WriteFile(dir.path() / "Data/Game/GameConfig.bin", bytes);
  testing::GfxGame game;
  game.e().pack.root = dir.str();
  data::ReadGameConfig(game.e().config, game.e().pack);
  EXPECT_EQ(game.e().config.stageLists[0].count, 1);
  EXPECT_EQ(game.e().config.stageLists[1].count, 0);
  EXPECT_EQ(game.e().config.stageLists[2].count, 3);
  EXPECT_EQ(game.e().config.stageLists[3].count, 2);
  EXPECT_EQ(game.e().config.globalValues[1], -2);
}

TEST(JsonFormats, AnimationMatchesTheTestBuilder) {
  const std::string text = R"({"sheets": ["Hero.gif", "", "Extra.gif"],
    "animations": [{"speed": 240, "loop": 1, "frames": [
        {"x": 0, "y": 0, "width": 24, "height": 32, "pivotX": -12, "pivotY": -32},
        {"sheet": 2, "hitbox": 1, "x": 24, "y": 0, "width": 24, "height": 32, "pivotX": -12, "pivotY": -32}]}],
    "hitboxes": [{"left": -8, "top": -16, "right": 8, "bottom": 16},
                 {"variants": [[-1,-2,3,4],[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0],[5,6,7,8]]}]})";
  testing::AnimationFileDesc desc;
  desc.sheets = {"Hero.gif", "", "Extra.gif", ""};
  desc.animations = {{240, 1, {{0, 0, 0, 0, 24, 32, -12, -32}, {2, 1, 24, 0, 24, 32, -12, -32}}}};
  testing::HitboxDesc odd = testing::UniformHitbox(0, 0, 0, 0);
  odd.left[0] = -1, odd.top[0] = -2, odd.right[0] = 3, odd.bottom[0] = 4;
  odd.left[7] = 5, odd.top[7] = 6, odd.right[7] = 7, odd.bottom[7] = 8;
  desc.hitboxes = {testing::UniformHitbox(-8, -16, 8, 16), odd};
  const Bytes bytes = AnimationFromJson(text, "hero.json");
  EXPECT_EQ(bytes, testing::BuildAnimationFile(desc));
  EXPECT_EQ(AnimationFromJson(AnimationToJson(bytes, "x.ani"), "x.json"), bytes);
}

TEST(JsonFormats, BadValuesNameTheirKeyPath) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"title": "T", "stages": {"regular": [{"folder": "TOOLONGNAME", "act": "1", "name": "N"}]}})",
       "stages.regular[0].folder: 'TOOLONGNAME' has 11 characters; at most 7"},
      {R"({"title": "T", "globals": [{"name": "G", "value": 1.5}]})",
       "globals[0].value: expected a whole number"},
      {R"({"title": "T", "stages": {"extra": []}})", "stages.extra: unknown stage list"},
      {R"({"title": 3})", "title: expected a text"},
      // Above the signed 64-bit range: must not wrap round to -1.
      {R"({"title": "T", "globals": {"G": 18446744073709551615}})",
       "globals.G: 18446744073709551615 is outside"},
      // A number too large for a double is the parser's range error, not its syntax error.
      {R"({"title": "T", "globals": {"G": 1e400}})", "not valid JSON: number overflow"},
  };
  for (const auto& c : cases) {
    try {
      GameConfigFromJson(c.json, "game.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const AuthoringError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("game.json: ") + c.message),
                std::string::npos)
          << e.what();
    }
  }
  // A syntax error names its line and column, in the author's words rather than the parser's.
  const std::pair<std::string, std::string> syntax[] = {
      {"{\"title\": \"T\",",
       "game.json:1:15: not valid JSON: syntax error while parsing object key"},
      {"{\n  \"title\": \"T\"\n  \"description\": \"D\"\n}",
       "game.json:3:15: not valid JSON: syntax error while parsing object - unexpected string "
       "literal"},
  };
  for (const auto& [json, message] : syntax) {
    try {
      GameConfigFromJson(json, "game.json");
      ADD_FAILURE() << "accepted " << json;
    } catch (const AuthoringError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
  try {
    AnimationFromJson(
        R"({"sheets": ["A.gif"], "animations": [{"frames": [{"sheet": 1, "x": 0, "y": 0, "width": 1, "height": 1}]}]})",
        "a.json");
    ADD_FAILURE() << "accepted a frame of a missing sheet";
  } catch (const AuthoringError& e) {
    EXPECT_NE(std::string(e.what()).find("animations[0].frames[0].sheet"), std::string::npos)
        << e.what();
  }
}

// Texts of a binary file are bytes: those that are not UTF-8 still give JSON, with U+FFFD.
TEST(JsonFormats, BinaryTextsThatAreNotUtf8StillConvert) {
  testing::GameConfigDesc desc;
  desc.title = "Caf\xe9";
  const std::string json = GameConfigToJson(testing::BuildGameConfig(desc), "GameConfig.bin");
  EXPECT_NE(json.find("\"title\": \"Caf\xef\xbf\xbd\""), std::string::npos) << json;
  testing::AnimationFileDesc anim;
  anim.sheets = {"\xff.gif", "", "", ""};
  EXPECT_NE(AnimationToJson(testing::BuildAnimationFile(anim), "x.ani").find("\xef\xbf\xbd.gif"),
            std::string::npos);
}

TEST(Sprites, ColoursMapToEntriesAndPicturesArePacked) {
  TempDir dir;
  const fs::path a = dir.path() / "a.png", b = dir.path() / "b.png";
  // a: 3 x 2, an exact colour (entry 2), a near one (255, 0, 10 -> entry 1), a transparent
  // pixel; b: 2 x 3 of entry 3's colour.
  if (!RunPython("from PIL import Image\nim=Image.new('RGBA',(3,2),(0,255,0,255))\n"
                 "im.putpixel((1,0),(255,0,10,255)); im.putpixel((2,1),(9,9,9,0)); im.save('" +
                 a.string() + "')\nImage.new('RGBA',(2,3),(0,0,255,255)).save('" + b.string() +
                 "')")) {
    GTEST_SKIP() << "python3 with PIL is not installed";
  }
  Palette256 palette = {};
  palette[1] = {255, 0, 0};
  palette[2] = {0, 255, 0};
  palette[3] = {0, 0, 255};
  palette[200] = {255, 0, 10};  // outside the allowed range: not used
  Warnings warnings;
  const SpriteSheetBuild sheet = BuildSpriteSheet({a, b}, palette, 1, 127, warnings, 4);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], a.string() +
                                   ": colour #FF000A at 1,0 is not in palette entries 1-127; drawn "
                                   "as entry 1 (#FF0000)");
  // Width 4 holds a but not a and b side by side: b starts a second row.
  ASSERT_EQ(sheet.places.size(), 2u);
  EXPECT_EQ(sheet.places[1].x, 0);
  EXPECT_EQ(sheet.places[1].y, 2);
  EXPECT_EQ(sheet.width, 3);
  EXPECT_EQ(sheet.height, 5);
  // A soft edge of many colours gives one line for the picture, the first three named.
  const fs::path soft = dir.path() / "soft.png";
  ASSERT_TRUE(
      RunPython("from PIL import Image\nim=Image.new('RGBA',(5,1),(0,0,0,0))\n"
                "for x in range(5): im.putpixel((x,0),(250-x,0,0,255))\nim.save('" +
                soft.string() + "')"));
  Warnings many;
  BuildSpriteSheet({soft}, palette, 1, 127, many, 64);
  ASSERT_EQ(many.lines.size(), 1u);
  EXPECT_EQ(many.lines[0], soft.string() +
                               ": 5 colours are not in palette entries 1-127; each is drawn as the "
                               "nearest entry: #FA0000 at 0,0 as entry 1 (#FF0000); #F90000 at 1,0 "
                               "as entry 1 (#FF0000); #F80000 at 2,0 as entry 1 (#FF0000); and 2 "
                               "more");
  testing::GfxGame game;
  game.Put("Data/Sprites/S.gif", sheet.gif);
  ASSERT_TRUE(graphics::LoadGifSheet(game.g(), game.pack(), game.ui(), "Data/Sprites/S.gif", 0));
  EXPECT_EQ(game.SheetPixels(0), (Bytes{2, 1, 2, 2, 2, 0, 3, 3, 0, 3, 3, 0, 3, 3, 0}));
}

// A picture saved without transparency on a solid background is named with that colour; a
// transparent background, a block of one colour or a picture whose corners differ are not.
// Pictures written by PIL, with and without an alpha channel.
TEST(Sprites, APictureOnASolidBackgroundIsNamed) {
  TempDir dir;
  struct Case {
    const char* name;
    const char* make;  // PIL code making `im`
    bool named;
  };
  const Case cases[] = {
      {"rgb.png", "im=Image.new('RGB',(8,8),(255,0,255)); im.paste((200,0,0),(2,2,5,5))", true},
      {"rgba.png", "im=Image.new('RGBA',(8,8),(0,0,0,0)); im.paste((200,0,0,255),(2,2,5,5))",
       false},
      {"block.png", "im=Image.new('RGB',(8,8),(200,0,0))", false},
      {"corners.png", "im=Image.new('RGB',(8,8),(255,0,255)); im.putpixel((7,7),(200,0,0))", false},
  };
  Palette256 palette = {};
  palette[1] = {200, 0, 0};
  palette[2] = {255, 0, 255};
  for (const Case& c : cases) {
    const fs::path picture = dir.path() / c.name;
    if (!RunPython(std::string("from PIL import Image\n") + c.make + "\nim.save('" +
                   picture.string() + "')")) {
      GTEST_SKIP() << "python3 with PIL is not installed";
    }
    Warnings warnings;
    BuildSpriteSheet({picture}, palette, 1, 127, warnings, 64);
    const std::string named = picture.string() +
                              ": has no transparent pixel, and its corners are all #FF00FF: that "
                              "background is drawn as a colour; save the picture with an alpha "
                              "channel, its background transparent";
    EXPECT_EQ(warnings.lines,
              c.named ? std::vector<std::string>{named} : std::vector<std::string>{})
        << c.name;
  }
}

}  // namespace
}  // namespace zephrin::authoring
