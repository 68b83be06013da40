// zephrin-tool check on whole games: a small clean game passes, loose and packed; each mistake an
// author makes on the way (a configuration whose counts are off, files that are not there, GIFs
// saved by PIL and ImageMagick in ways the engine misreads, broken animation and stage files, a
// sheet name with the folder written twice) gives one plain "file: message" line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/animation_builder.h"
#include "support/game_builder.h"
#include "support/image_files.h"
#include "support/stage_builder.h"

namespace zephrin::testing {
namespace {

namespace fs = std::filesystem;

// The terminator goes after the last line too, so a script ends in CRLF. An empty list gives an
// empty text.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The single quotes keep a path with spaces one argument in the command string given to RunTool.
// The path itself must hold no single quote, which would end the quoting.
std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// A sheet of colour 5 with one transparent pixel (colour 0) at its top left, or none.
Bytes SmallGif(int width, int height, bool transparent = true) {
  // Entry i is the grey (i, i, i), so all 256 entries differ and the encoder gets a full table,
  // unlike the 4- and 16-colour fixtures further down.
  std::array<Rgb, 256> palette = {};
  for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
  // The cast makes the product a size_t. Both dimensions must be at least 1, since pixels[0] is
  // written below.
  std::vector<uint8_t> pixels(size_t(width) * height, 5);
  if (transparent) pixels[0] = 0;
  return EncodeGif(width, height, palette, pixels);
}

Bytes RealFile(const std::string& fixture) {
  return ReadFile(ImageFixture(fixture));
}

// A WAV file of four silent sample frames.
Bytes Wav(int channels, uint32_t rate, int bits) {
  Bytes b;
  // Appends the low n bytes of v, lowest first, as RIFF stores its numbers: put(44100, 4) gives 44
  // AC 00 00. n must not pass 4, or the shift would exceed the width of v.
  auto put = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // Four frames of 8-bit mono take 4 bytes; of 16-bit stereo, 4 * 2 * 2 = 16. bits must be a
  // multiple of 8, as the division drops any rest.
  const uint32_t data = 4u * channels * (bits / 8);
  for (char c : std::string("RIFF")) b.push_back(c);
  // The RIFF size leaves out its own 8-byte header. The full header is 44 bytes, so 36 of them
  // count, plus the samples.
  put(36 + data, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  // The format chunk holds 16 bytes for plain PCM, which is format tag 1 on the next line.
  put(16, 4);
  put(1, 2);
  put(channels, 2);
  put(rate, 4);
  // Bytes per second, then bytes per frame. For 22050 Hz 16-bit stereo these are 88200 and 4; they
  // must agree with the rate, channels and bits around them.
  put(rate * channels * (bits / 8), 4);
  put(channels * (bits / 8), 2);
  put(bits, 2);
  for (char c : std::string("data")) b.push_back(c);
  put(data, 4);
  // 8-bit WAV samples are unsigned, so silence lies at the middle value 128; 16-bit samples are
  // signed and silent at 0.
  b.insert(b.end(), data, bits == 8 ? 128 : 0);
  return b;
}

// Mistakes take their own copy of this and change one thing. Some of them patch the built bytes at
// offsets that depend on these names and on how many entries each list has, so a change here can
// shift those offsets and the expected messages.
GameConfigDesc CleanConfig() {
  GameConfigDesc game;
  game.title = "Checked";
  game.globals = {{"Score", 0}};
  game.sounds = {"Ding.wav"};
  game.players = {{"Hero.ani", "Hero.txt", "HERO"}};
  game.regular = {{"Meadow", "1", "MEADOW"}};
  return game;
}

// Shared by the clean game and the two animation mistakes. They index animations[3] and
// animations[0] and rely on there being exactly one hitbox and on the frame filling Hero.gif.
AnimationFileDesc CleanAnimation() {
  AnimationFileDesc ani;
  ani.sheets = {"Hero.gif", "", "", ""};
  ani.animations.resize(11);
  for (AnimationDesc& a : ani.animations) {
    a.speed = 60;
    // The frame is 24x32 cut from 0,0 and so covers the 24x32 Hero.gif to its last pixel. Any
    // larger width or height reaches past the sheet.
    a.frames = {{0, 0, 0, 0, 24, 32, -12, -32}};
  }
  ani.hitboxes = {UniformHitbox(-8, -16, 8, 16)};
  return ani;
}

// A game in which every file the engine reads is present and well formed.
void WriteCleanGame(const fs::path& dir) {
  WriteGameConfig(dir, CleanConfig());
  // 256 colours of three bytes each make the 768 bytes of a full palette.
  WriteFile(dir / "Data/Palettes/MasterPalette.act", Bytes(768, 40));
  WriteFile(dir / "Data/Game/SystemText.gif", SmallGif(16, 288));
  // 8-bit mono at 44100 Hz is the one form that sounds the same loose and packed, so this file
  // brings no finding either way.
  WriteFile(dir / "Data/SoundFX/Ding.wav", Wav(1, 44100, 8));
  // The four letters an Ogg stream begins with are enough here: the clean game passes with them,
  // so no real music is needed.
  WriteFile(dir / "Data/Music/Tune.ogg", std::string("OggS"));
  WriteFile(dir / "Data/Sprites/Hero.gif", SmallGif(24, 32));
  WriteFile(dir / "Data/Sprites/Mover.gif", SmallGif(64, 16));
  WriteAnimationFile(dir, "Hero.ani", CleanAnimation());
  WriteFile(dir / "Data/Scripts/Hero.txt",
            Crlf({"subPlayerMain", "DefaultGroundMovement()", "endsub"}));
  WriteFile(dir / "Data/Scripts/Mover.txt",
            Crlf({"#alias \"Tune.ogg\": TUNE", "subObjectStartup", "LoadSpriteSheet(\"Mover.gif\")",
                  "SetMusicTrack(TUNE, 0, 1)", "endsub", "subObjectMain", "Object.XPos += 65536",
                  "endsub"}));
  StageFolderDesc stage;
  StageConfigDesc config;
  // With no game-wide object scripts in CleanConfig, this single script becomes object type 2, the
  // only type the stage compiles.
  config.scripts = {"Mover.txt"};
  stage.config = config;
  TilesDesc tiles;
  tiles.tiles = {SolidTile(0), SolidTile(130)};
  stage.tiles = tiles;
  stage.chunks = std::vector<ChunkDesc>{ChunkDesc{}};
  stage.masks = std::vector<TileMasks>{};
  WriteStageFolder(dir, "Meadow", stage);
  ActDesc act;
  // Type 1 is the player start and type 2 is Mover.txt. Without the first, the act itself would be
  // reported; a type 3 would name a script that is not there.
  act.objects = {{1, 0, 64, 64}, {2, 0, 100, 64}};
  WriteAct(dir, "Meadow", "1", act);
}

// Returns the tool's exit status, 0 for a game without findings and 1 with some, and leaves the
// printed report in `out`.
int Check(const fs::path& dir, std::string& out) {
  return RunTool("check --data " + Q(dir), &out);
}

TEST(CheckGame, CleanGamePassesLooseAndPacked) {
  TempDir loose, packed;
  WriteCleanGame(loose.path());
  std::string out;
  EXPECT_EQ(Check(loose.path(), out), 0) << out;
  EXPECT_EQ(out, "");
  // The pack goes into a folder of its own with no Data folder beside it, so the second check can
  // read nothing but Data.bin. A failed pack stops the test, as there would be nothing to check.
  ASSERT_EQ(RunTool("pack " + Q(loose.path()) + " " + Q(packed.path() / "Data.bin")), 0);
  EXPECT_EQ(Check(packed.path(), out), 0) << out;
  EXPECT_EQ(out, "");
}

// Without a pack the engine draws its menus in SystemText.gif; with one it never shows them.
TEST(CheckGame, SystemFontMattersOnlyWithoutAPack) {
  TempDir loose, packed;
  WriteCleanGame(loose.path());
  // The pack is made before the font is removed, so it still holds the font and the loose folder
  // alone is missing it.
  ASSERT_EQ(RunTool("pack " + Q(loose.path()) + " " + Q(packed.path() / "Data.bin")), 0);
  fs::remove(loose.path() / "Data/Game/SystemText.gif");
  std::string out;
  EXPECT_EQ(Check(loose.path(), out), 1);
  EXPECT_NE(out.find("Data/Game/SystemText.gif: does not exist"), std::string::npos) << out;
  // The pack holds SystemText.gif, but a pack without it is fine too: unpack, drop it, repack.
  TempDir unpacked, repacked;
  ASSERT_EQ(RunTool("unpack " + Q(packed.path() / "Data.bin") + " " + Q(unpacked.path())), 0);
  fs::remove(unpacked.path() / "Data/Game/SystemText.gif");
  ASSERT_EQ(RunTool("pack " + Q(unpacked.path()) + " " + Q(repacked.path() / "Data.bin")), 0);
  EXPECT_EQ(Check(repacked.path(), out), 0) << out;
}

struct Mistake {
  const char* desc;
  // Called on a folder that already holds the clean game, and changes it in place.
  std::function<void(const fs::path&)> make;
  std::string expected;  // a whole line of the report, or its start
};

TEST(CheckGame, EachMistakeGetsOnePlainLine) {
  const Mistake mistakes[] = {
      {"an object script count one too high: the next name takes a length byte as text",
       [](const fs::path& d) {
         GameConfigDesc g = CleanConfig();
         // The name gives the script list one entry, so the count to be patched is 1 and a
         // complete name follows it.
         g.scripts = {"A.txt"};
         Bytes b = BuildGameConfig(g);
         // title, second text, description, then the script count
         const size_t at = 3 + g.title.size() + g.second.size() + g.description.size();
         // Guards the computed offset: the 3 in it stands for the length bytes of the three texts.
         // A failed ASSERT leaves only this lambda; the loop below then goes on with the unpatched
         // game and reports that too.
         ASSERT_EQ(b[at], 1);
         // The reader now looks for a second script name where the globals list begins. It takes
         // that list's count, 1, as the length and the length byte of "Score", 5, as the one
         // character of text, hence "\x05".
         b[at] = 2;
         WriteFile(d / "Data/Game/GameConfig.bin", b);
         WriteFile(d / "Data/Scripts/A.txt", Crlf({"subObjectMain", "endsub"}));
       },
       "Data/Game/GameConfig.bin: byte 40: object script 1 reads as \"\\x05\", which holds control "
       "bytes: the configuration's layout looks wrong here"},
      {"a stage count one too high: the next list's count becomes a name length",
       [](const fs::path& d) {
         GameConfigDesc g = CleanConfig();
         g.presentation = {{"Meadow", "1", "TITLE"}};
         Bytes b = BuildGameConfig(g);
         // From the end: BONUS and SPECIAL counts, the REGULAR entry (17 bytes) and count, the
         // PRESENTATION entry (16 bytes), then its count.
         const size_t at = b.size() - 1 - 1 - 17 - 1 - 16 - 1;
         ASSERT_EQ(b[at], 1);
         // The second stage is read from the REGULAR list's start: its count 1 becomes a length
         // and the 6 before "Meadow" the text. Stages are numbered from 0, so the report calls it
         // stage 1.
         b[at] = 2;
         WriteFile(d / "Data/Game/GameConfig.bin", b);
       },
       "the PRESENTATION list, stage 1, folder reads as \"\\x06\", which holds control bytes"},
      {"bytes left over after the last list",
       [](const fs::path& d) {
         Bytes b = BuildGameConfig(CleanConfig());
         b.push_back(0);
         WriteFile(d / "Data/Game/GameConfig.bin", b);
       },
       "Data/Game/GameConfig.bin: 1 byte follows the BONUS list"},
      {"a folder name longer than the engine keeps",
       [](const fs::path& d) {
         GameConfigDesc g = CleanConfig();
         // Added after Meadow, so it is stage 1 of the list counting from 0. Meadow, with 6
         // characters, stays within the limit of 7.
         g.regular.push_back({"Meadowland", "1", "LONG"});
         WriteGameConfig(d, g);
       },
       "the REGULAR list, stage 1, folder \"Meadowland\" is 10 characters long; the engine uses "
       "at most 7"},
      {"a sheet name with the sprite folder written again",
       [](const fs::path& d) {
         WriteFile(d / "Data/Scripts/Mover.txt",
                   Crlf({"subObjectStartup", "LoadSpriteSheet(\"Sprites/Mover.gif\")", "endsub"}));
       },
       "Data/Scripts/Mover.txt:2: LoadSpriteSheet(\"Sprites/Mover.gif\") loads nothing: "
       "Data/Sprites/Sprites/Mover.gif does not exist; names are below Data/Sprites/, so write "
       "\"Mover.gif\""},
      {"a sprite frame reaching past its sheet",
       [](const fs::path& d) {
         WriteFile(d / "Data/Scripts/Mover.txt",
                   Crlf({"#alias 16: SIZE", "subObjectStartup", "LoadSpriteSheet(\"Mover.gif\")",
                         "SpriteFrame(-8, -8, SIZE, SIZE, 0, 0)",
                         "SpriteFrame(-8, -8, SIZE, SIZE, 56, 0)", "endsub"}));
       },
       "Data/Scripts/Mover.txt:5: SpriteFrame reaches past Data/Sprites/Mover.gif (56,0 16x16 on a "
       "64x16 sheet)"},
      {"an upper-case extension picks no loader",
       [](const fs::path& d) {
         WriteFile(d / "Data/Scripts/Mover.txt",
                   Crlf({"subObjectStartup", "LoadSpriteSheet(\"Mover.GIF\")", "endsub"}));
       },
       "Data/Scripts/Mover.txt:2: LoadSpriteSheet(\"Mover.GIF\") loads nothing: the last letter"},
      {"a music file that is not there, named through an alias",
       [](const fs::path& d) { fs::remove(d / "Data/Music/Tune.ogg"); },
       "Data/Scripts/Mover.txt:4: SetMusicTrack(\"Tune.ogg\") loads nothing: Data/Music/Tune.ogg "
       "does not exist"},
      {"a sheet saved by PIL's default GIF writer (a 4-colour table)",
       [](const fs::path& d) {
         WriteFile(d / "Data/Sprites/Mover.gif", RealFile("pil_default_save_16x16.gif"));
       },
       "Data/Sprites/Mover.gif: its global colour table holds 4 colours, but the engine always "
       "skips 256 colours"},
      {"a sheet whose comment block holds a comma",
       [](const fs::path& d) {
         // 0x2C is both a comma and the byte that opens a GIF picture. The header takes 13 bytes
         // and the table 768, so the blocks start at byte 781; a search from there meets the comma
         // at 797 before the picture at 804.
         WriteFile(d / "Data/Sprites/Mover.gif", RealFile("pil_comma_comment_16x16.gif"));
       },
       "Data/Sprites/Mover.gif: the first 0x2C byte after the colour table is at byte 797, inside "
       "an extension block (the picture starts at byte 804)"},
      {"a 16-colour sheet from ImageMagick",
       [](const fs::path& d) {
         WriteFile(d / "Data/Sprites/Hero.gif", RealFile("im_plasma_16_37x23.gif"));
       },
       "Data/Sprites/Hero.gif: its global colour table holds 16 colours"},
      {"stage tiles from ImageMagick, with a graphic control block before the picture",
       [](const fs::path& d) {
         // The 8-byte graphic control block sits at byte 781, where the table ends (13 + 768), and
         // pushes the picture to 789.
         WriteStageFile(d, "Meadow", "16x16Tiles.gif", RealFile("im_plasma_256_37x23.gif"));
       },
       "Data/Stages/Meadow/16x16Tiles.gif: byte 781, right after the 256-colour table, is not the "
       "picture's 0x2C (the picture starts at byte 789)"},
      {"collision masks cut short",
       [](const fs::path& d) { WriteStageFile(d, "Meadow", "CollisionMasks.bin", Bytes(100)); },
       "Data/Stages/Meadow/CollisionMasks.bin: is 100 bytes long; the engine reads exactly 30720"},
      {"an act with no player start and an object type no script gives",
       [](const fs::path& d) {
         ActDesc act;
         // Type 3 has no script either, but this entry looks only for the missing player start;
         // the next one adds a start and looks for the type.
         act.objects = {{3, 0, 10, 10}};
         WriteAct(d, "Meadow", "1", act);
       },
       "Data/Stages/Meadow/Act1.bin: places no player start"},
      {"an object type no script gives",
       [](const fs::path& d) {
         ActDesc act;
         act.objects = {{1, 0, 10, 10}, {3, 0, 10, 10}};
         WriteAct(d, "Meadow", "1", act);
       },
       "Data/Stages/Meadow/Act1.bin: places objects of type 3, but the stage compiles only types "
       "2-2"},
      {"a stage configuration with a sound count one too high",
       [](const fs::path& d) {
         StageConfigDesc config;
         config.scripts = {"Mover.txt"};
         Bytes b = BuildStageConfig(config);
         ASSERT_EQ(b.back(), 0);  // the sound count
         // The file now promises one sound name and stops there, so reading the name's length runs
         // off the end.
         b.back() = 1;
         WriteStageFile(d, "Meadow", "StageConfig.bin", b);
       },
       "Data/Stages/Meadow/StageConfig.bin: ends early (109 bytes): a count or a name length"},
      {"a stage configuration with a byte after its sound effect names",
       [](const fs::path& d) {
         StageConfigDesc config;
         config.scripts = {"Mover.txt"};
         Bytes b = BuildStageConfig(config);
         b.push_back(7);
         WriteStageFile(d, "Meadow", "StageConfig.bin", b);
       },
       "Data/Stages/Meadow/StageConfig.bin: 1 byte follows the sound effect names and is never "
       "read"},
      {"an act with a byte after its placements",
       [](const fs::path& d) {
         ActDesc act;
         act.objects = {{1, 0, 64, 64}, {2, 0, 100, 64}};
         Bytes b = BuildAct(act);
         b.push_back(7);
         WriteStageFile(d, "Meadow", "Act1.bin", b);
       },
       "Data/Stages/Meadow/Act1.bin: 1 byte follows the object placements and is never read"},
      {"an act whose object count is off",
       [](const fs::path& d) {
         Bytes b = BuildAct(ActDesc{});
         b.resize(b.size() - 1);
         WriteStageFile(d, "Meadow", "Act1.bin", b);
       },
       "Data/Stages/Meadow/Act1.bin: ends early"},
      {"an animation frame using a hitbox the file does not have",
       [](const fs::path& d) {
         AnimationFileDesc ani = CleanAnimation();
         // Hitboxes are counted from 0, so with one in the file the only valid index is 0.
         ani.animations[3].frames[0].hitbox = 2;
         WriteAnimationFile(d, "Hero.ani", ani);
       },
       "Data/Animations/Hero.ani: animation 3, frame 0 uses hitbox 2; the file has 1"},
      {"an animation frame reaching past its sheet",
       [](const fs::path& d) {
         AnimationFileDesc ani = CleanAnimation();
         // The frame starts at column 0 and would end at 40, while Hero.gif is 24 wide.
         ani.animations[0].frames[0].width = 40;
         WriteAnimationFile(d, "Hero.ani", ani);
       },
       "Data/Animations/Hero.ani: animation 0, frame 0 reaches past its sheet"},
      {"an animation file that is missing",
       [](const fs::path& d) { fs::remove(d / "Data/Animations/Hero.ani"); },
       "Data/Animations/Hero.ani: does not exist (named by Data/Game/GameConfig.bin)"},
      {"a sound effect that is missing",
       [](const fs::path& d) { fs::remove(d / "Data/SoundFX/Ding.wav"); },
       "Data/SoundFX/Ding.wav: does not exist (named by Data/Game/GameConfig.bin)"},
      {"a 16-bit stereo sound effect, which a pack plays as noise",
       [](const fs::path& d) { WriteFile(d / "Data/SoundFX/Ding.wav", Wav(2, 22050, 16)); },
       "Data/SoundFX/Ding.wav: holds 16-bit, 2-channel, 22050 Hz sound; it plays from the Data "
       "folder, but once packed the engine plays it as 8-bit mono 44100 Hz"},
      {"a player script whose subs never run",
       [](const fs::path& d) {
         // State 1 alone is not enough: without subPlayerMain or subPlayerState 0 nothing in the
         // script gets started.
         WriteFile(d / "Data/Scripts/Hero.txt",
                   Crlf({"subPlayerState 1", "DefaultGroundMovement()", "endsub"}));
       },
       "Data/Scripts/Hero.txt: has neither subPlayerMain nor subPlayerState 0"},
      {"a menu font one glyph high",
       [](const fs::path& d) { WriteFile(d / "Data/Game/SystemText.gif", SmallGif(128, 8)); },
       "Data/Game/SystemText.gif: is 128x8; the menu font needs 16x288"},
      {"a menu font wider than the graphics memory holds",
       [](const fs::path& d) { WriteFile(d / "Data/Game/SystemText.gif", SmallGif(14600, 288)); },
       "Data/Game/SystemText.gif: is 14600x288: 4204800 pixels, more than the 4194304"},
      {"sprite sheets of one stage past the 4 MiB of graphics memory: named, largest first",
       [](const fs::path& d) {
         // At a byte a pixel, Sky takes 2,252,800 and Hills 2,048,000. Each fits alone; with Mover
         // (1,024) and Hero (768) they come to 4,302,592. The script loads them smallest first, so
         // the expected order shows that the report sorts them.
         WriteFile(d / "Data/Sprites/Sky.gif", SmallGif(2048, 1100));
         WriteFile(d / "Data/Sprites/Hills.gif", SmallGif(2048, 1000));
         WriteFile(
             d / "Data/Scripts/Mover.txt",
             Crlf({"subObjectStartup", "LoadSpriteSheet(\"Mover.gif\")",
                   "LoadSpriteSheet(\"Hills.gif\")", "LoadSpriteSheet(\"Sky.gif\")", "endsub"}));
       },
       "Data/Stages/Meadow/Act1.bin: the sprite sheets of this stage take 4,302,592 bytes of the "
       "4,194,304 of graphics memory: Data/Sprites/Sky.gif 2048x1100 (2,252,800), "
       "Data/Sprites/Hills.gif 2048x1000 (2,048,000), Data/Sprites/Mover.gif 64x16 (1,024), "
       "Data/Sprites/Hero.gif 24x32 (768); what lies past the end is not drawn"},
      {"a sheet drawn on a solid background, no pixel of it transparent",
       [](const fs::path& d) {
         std::array<Rgb, 256> palette = {};
         std::vector<uint8_t> pixels(64 * 16, 9);
         // Row 8, column 30 lies away from the corners, so all four corners stay colour 9 and no
         // pixel is colour 0, the two things the finding needs.
         pixels[8 * 64 + 30] = 5;  // the sprite itself
         WriteFile(d / "Data/Sprites/Mover.gif", EncodeGif(64, 16, palette, pixels));
       },
       "Data/Sprites/Mover.gif: has no pixel of colour 0, the transparent one, and its corners "
       "are all colour 9: every frame cut from it is drawn as a solid rectangle"},
      {"a short master palette",
       [](const fs::path& d) { WriteFile(d / "Data/Palettes/MasterPalette.act", Bytes(30)); },
       "Data/Palettes/MasterPalette.act: is 30 bytes long"},
  };
  for (const Mistake& m : mistakes) {
    // A new folder each time, so that one mistake cannot show up in the report of the next.
    TempDir dir;
    WriteCleanGame(dir.path());
    m.make(dir.path());
    std::string out;
    EXPECT_EQ(Check(dir.path(), out), 1) << m.desc;
    // The text may stand anywhere in the report, so an entry can leave out the start of its line,
    // as the PRESENTATION and REGULAR ones do. Further findings from the same mistake are allowed.
    EXPECT_NE(out.find(m.expected), std::string::npos)
        << m.desc << "\n  wanted: " << m.expected << "\n  got:\n"
        << out;
    // Every finding names a file of the game first.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      // rfind with position 0 tests the start of the line alone: it gives 0 if the line begins
      // with "Data/" and npos if not.
      EXPECT_EQ(line.rfind("Data/", 0), 0u) << m.desc << ": " << line;
    }
  }
}

// Every script example of the guides (a fenced block marked "script") is compiled by check in a
// clean game: object examples as game-wide object scripts, examples with player subs as player
// scripts. Only missing picture or music files are allowed (the examples name files the test
// game does not have).
TEST(CheckGame, EveryScriptExampleInTheGuidesCompilesClean) {
  std::vector<std::pair<std::string, std::string>> examples;  // where, text
  // The folder is read in no fixed order and without its subfolders, so the number an example gets
  // below can differ between runs; whereOf leads back to the guide.
  for (const auto& doc : fs::directory_iterator(fs::path(ZEPHRIN_SOURCE_DIR) / "docs")) {
    if (doc.path().extension() != ".md") continue;
    std::ifstream in(doc.path());
    std::string line, block;
    int lineNo = 0, start = 0;
    bool inside = false;
    while (std::getline(in, line)) {
      ++lineNo;
      // The opening line must match exactly; an indented fence or one with more text after the
      // word is passed over. A block still open at the end of its guide is dropped.
      if (!inside && line == "```script") {
        inside = true;
        start = lineNo;
        block.clear();
      } else if (inside && line.rfind("```", 0) == 0) {
        inside = false;
        examples.push_back({doc.path().filename().string() + ":" + std::to_string(start), block});
      } else if (inside) {
        block += line + "\r\n";
      }
    }
  }
  // Without this the test would pass with nothing compiled if the guides moved or their fences
  // were marked differently.
  ASSERT_FALSE(examples.empty());

  TempDir dir;
  WriteCleanGame(dir.path());
  GameConfigDesc config = CleanConfig();
  std::map<std::string, std::string> whereOf;
  for (size_t i = 0; i < examples.size(); ++i) {
    const std::string name = "Doc" + std::to_string(i) + ".txt";
    whereOf["Data/Scripts/" + name] = examples[i].first;
    WriteFile(dir.path() / "Data/Scripts" / name, examples[i].second);
    // Matches both subPlayerMain and subPlayerState. Such examples share Hero.ani, which the clean
    // game has, so the animation adds no findings of its own.
    if (examples[i].second.find("subPlayer") != std::string::npos) {
      config.players.push_back({"Hero.ani", name, "DOC"});
    } else {
      config.scripts.push_back(name);
    }
  }
  // Replaces the clean configuration once the loop has named every example in it; a script it did
  // not name would not be compiled as part of the game.
  WriteGameConfig(dir.path(), config);
  std::string out;
  // The exit status is left unread because the missing files allowed below are findings too and
  // make it 1.
  Check(dir.path(), out);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("does not exist") != std::string::npos) continue;
    // A finding reads "Data/Scripts/Doc3.txt:2: ...", so the text up to the first colon is the key
    // into whereOf. A finding in another file has no entry there and is shown with "?".
    const std::string file = line.substr(0, line.find(':'));
    ADD_FAILURE() << "example at docs/" << (whereOf.count(file) ? whereOf[file] : "?") << ": "
                  << line;
  }
}

// A Data.bin that is no sound pack is named in one line, whatever it claims: a record cut short
// or claiming 4 GiB is not read (nor allocated), and a pipe is not waited on.
TEST(CheckGame, APackThatIsNoSoundPackIsOneLine) {
  TempDir src;
  GameConfigDesc desc;
  WriteGameConfig(src.path(), desc);
  WriteFile(src.path() / "Data/Sprites/Last.gif", Bytes(40, 7));
  ASSERT_EQ(RunTool("pack " + Q(src.path()) + " " + Q(src.path() / "Data.bin")), 0);
  const Bytes good = ReadFile(src.path() / "Data.bin");
  Bytes claim4G = good;  // Last.gif is the last record: its size ends 40 bytes from the end
  // The four size bytes stand right before the 40 bytes of data, so they begin 44 from the end.
  // All set to FF they claim 4,294,967,295 bytes.
  for (size_t i = good.size() - 44; i < good.size() - 40; ++i) claim4G[i] = 0xFF;
  Bytes padded = good;
  // The zeros after the last record are taken for the start of another one, whose file name is
  // then refused.
  padded.insert(padded.end(), 16, 0);
  const struct {
    const char* name;
    Bytes pack;
    const char* says;
  } cases[] = {
      {"cut short", Bytes(good.begin(), good.end() - 10), "runs past the end"},
      {"claims 4 GiB", claim4G, "runs past the end"},
      {"padded", padded, "refusing file name"},
      {"a pipe", {}, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir game;
    if (std::string(c.name) == "a pipe") {
      // Opening a pipe for reading blocks until something opens it for writing, and nothing here
      // does. The tool has to look at the kind of file first, or the test would hang.
      ASSERT_EQ(mkfifo((game.path() / "Data.bin").c_str(), 0600), 0);
    } else {
      WriteFile(game.path() / "Data.bin", c.pack);
    }
    std::string out, err;
    EXPECT_EQ(RunTool("check --data " + Q(game.path()), &out, &err), 1);
    EXPECT_EQ(out.rfind("Data.bin: not a game pack (", 0), 0u) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    // One newline in the whole output means that no second finding, such as a missing
    // configuration, follows the refused pack.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

}  // namespace
}  // namespace zephrin::testing
