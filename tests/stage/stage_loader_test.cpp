// Stage loading: the order of LoadStage's steps, and each stage file read field by field.
#include "stage/stage_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "data/pack_writer.h"
#include "graphics/palette.h"
#include "stage/stage_test_support.h"

namespace zephrin::stage {
namespace {

using testing::ActDesc;
using testing::BackgroundsDesc;
using testing::Bytes;
using testing::CellDesc;
using testing::ChunkDesc;
using testing::LayerDesc;
using testing::MaskDesc;
using testing::PlacementDesc;
using testing::StageConfigDesc;
using testing::StageFolderDesc;
using testing::TileMasks;

// Entry `i` of the main palette as red, green, blue.
std::array<int, 3> Rgb(const Engine& e, int i) {
  const graphics::RgbEntry& c = e.gfx.MainPalette.ColourRGB[i];
  return {c.red, c.green, c.blue};
}

// Sets every main palette entry to a colour no stage file here uses, so that a test sees which
// entries a loader wrote.
constexpr std::array<int, 3> kUntouched = {250, 251, 252};
void MarkPalette(Engine& e) {
  // These three numbers must stay equal to kUntouched, since tests compare the entries a loader
  // left alone against that constant.
  for (int i = 0; i < 256; ++i) graphics::SetPaletteEntry(e.gfx, i, 250, 251, 252);
}

// ---------------------------------------------------------------------------------------------
// LoadStage

// Which of the loader's own steps have run, as letters: P the master palette is in, X sprite
// sheet 0 is gone (the sheets go from 15 down), S the stage's sounds hold their slots, T the tile
// pictures are decoded, M the music slots are cleared.
std::string LoaderSteps(const Engine& e) {
  // Letters are added in a fixed order, not in the order the steps ran. The order shows only when
  // snapshots from successive service calls are compared: "P", then "PX", then "PXS".
  std::string steps;
  // 9 is the red byte that RunsEveryStepInOrderForANewFolder puts first in its master palette
  // file.
  if (e.gfx.MainPalette.ColourRGB[0].red == 9) steps += 'P';
  // Clearing goes from sheet 15 down to 0, so an empty name here means the whole table has been
  // cleared.
  if (e.gfx.SpriteSheets[0].name[0] == 0) steps += 'X';
  // Slot 3 is the first stage sound slot only because the test sets globalSoundCount to 3; stage
  // sounds follow the global ones.
  if (std::string(e.audio.sampleNames[3].data()) == "a.wav") steps += 'S';
  // A tile picture takes 256 bytes, so this is the first pixel of the second tile. The first tile
  // would not do: its colour is the picture's top-left colour, which the loader turns into 0.
  if (e.stage.TileGraphics[256] == 2) steps += 'T';
  // A cleared music slot holds the bare folder path, not an empty string.
  if (std::string(e.audio.musicSlots[0].path) == "Data/Music/") steps += 'M';
  return steps;
}

// The service log gives the order of calls, and the snapshot after "@" gives the loader's own
// progress at each script call. Together they fix the position of steps that call no service, such
// as the palette read and the sheet clearing.
TEST(LoadStage, RunsEveryStepInOrderForANewFolder) {
  StageGame g;
  testing::GameConfigDesc game;
  // Five shared scripts take types 2 to 6, so the stage's two scripts must get 7 and 8.
  game.scripts = {"A.txt", "B.txt", "C.txt", "D.txt", "E.txt"};
  testing::WriteGameConfig(g.Root(), game);
  StageFolderDesc folder;
  folder.config = StageConfigDesc{true, {}, {"S1.txt", "S2.txt"}, {"a.wav", "b.wav"}};
  folder.tiles = testing::TilesDesc{{testing::SolidTile(1), testing::SolidTile(2)}};
  testing::WriteStageFolder(g.Root(), "Moss", folder);
  // The placement is type 5, property value 0, at 10, 10. It lands in entity 32, and "entity32=5"
  // in the last log entry then proves that the act layout was read before the startup subs ran.
  testing::WriteAct(g.Root(), "Moss", "1", ActDesc{.objects = {{5, 0, 10, 10}}});
  Bytes master(768, 0);
  master[0] = 9;
  testing::WriteFile(g.Root() / "Data/Palettes/MasterPalette.act", master);
  // What the last stage left: one stage sound effect playing, sheets, a music track.
  g.e->audio.globalSoundCount = 3;
  // With three global sounds and one stage sound, slot 3 is the one slot the loader has to stop
  // and free.
  g.e->audio.stageSoundCount = 1;
  g.e->audio.sampleSlots[3] = 77;
  // Sheets 0 and 15 are the two ends of the table: LoaderSteps watches sheet 0 during the load,
  // and sheet 15 is checked at the end.
  data::TextCopy(g.e->gfx.SpriteSheets[0].name, "Old.gif");
  data::TextCopy(g.e->gfx.SpriteSheets[15].name, "Older.gif");
  data::TextCopy(g.e->audio.musicSlots[0].path, "Data/Music/Old.ogg");
  // The character's script compiles as type 0, after the stage's sounds are in but before the
  // tiles are decoded, hence "@PXS" below.
  data::TextCopy(g.e->players.characters[0].scriptName, "Hero.txt");
  // Runs while the load is in progress, at each script service call, so it must read the engine as
  // it stands at that moment.
  g.services.snapshot = [&g] { return LoaderSteps(*g.e); };

  g.Load(0);

  // The old sound is stopped before it is freed, and both happen before the script store is reset.
  // The reset sees the new palette but the old sprite sheets, so its snapshot is "P" without "X".
  std::vector<std::string> expected = {"audio SampleStop 77", "audio FreeSample 77",
                                       "ResetScriptStore @P"};
  for (const char* s :
       {"A.txt 2", "B.txt 3", "C.txt 4", "D.txt 5", "E.txt 6", "S1.txt 7", "S2.txt 8"}) {
    // No "S" yet: every shared and stage script compiles before the first stage sound takes its
    // slot.
    expected.push_back("CompileScript " + std::string(s) + " @PX");
  }
  for (const char* s : {"a.wav", "b.wav"}) {
    expected.push_back("audio SampleFromFile Data/SoundFX/" + std::string(s) + " -> 0");
  }
  expected.push_back("CompileScript Hero.txt 0 @PXS");
  expected.push_back("RunStartupSubs entity32=5 @PXSTM");
  EXPECT_EQ(g.services.log, expected);
  // The count is replaced, not added to: the one old stage sound gives way to a.wav and b.wav.
  EXPECT_EQ(g.e->audio.stageSoundCount, 2);
  EXPECT_STREQ(g.e->gfx.SpriteSheets[15].name, "");
  EXPECT_STREQ(g.e->config.currentFolder, "Moss");
  EXPECT_EQ(g.e->config.actNo, 1);
}

// The camera is centred on player 0 as the startup subs leave it, after they have run.
TEST(LoadStage, CameraCentresOnPlayerZeroAfterTheStartupSubs) {
  StageGame g;
  // Type 1 with property value 0 is player 0's start, so the placement moves the player to 400,
  // 300 and leaves entity 32 blank. That is why the log below says "entity32=0".
  testing::WriteAct(g.Root(), "Moss", "1", ActDesc{.objects = {{1, 0, 400, 300}}});
  g.services.snapshot = [&g] {
    player::PlayerObject& p0 = g.e->players.players[0];
    // A shift made by a script call before the layout is read does not last, because placing the
    // player sets XPos afresh. Only the one at RunStartupSubs counts: 400 + 40 = 440.
    p0.XPos += 40 << 16;  // a startup sub moves the player
    return std::to_string(p0.XPos >> 16);
  };
  g.Load(0);
  EXPECT_EQ(g.services.log.back(), "RunStartupSubs entity32=0 @440");
  const player::CameraWindowRect& w = g.e->players.camera.CameraWindow;
  // The window is 320 wide with the player in the middle: 440 - 160 = 280 to 600. A camera placed
  // before the startup subs would give 240 instead.
  EXPECT_EQ(w.left, 440 - 160);
  EXPECT_EQ(w.right, 440 - 160 + 320);
  // Vertically the player is not in the middle of the 240 lines: 104 lie above and 136 below, so
  // 300 gives 196 to 436.
  EXPECT_EQ(w.top, 300 - 104);
  EXPECT_EQ(w.bottom, 300 - 104 + 240);
}

// Stage scripts take the type numbers after the shared ones; the shared ones only with flag 1.
TEST(LoadStage, StageScriptTypeNumbersFollowTheSharedScripts) {
  struct Case {
    bool shared;
    std::vector<std::string> expected;
  };
  // Numbering starts at 2. Without the flag S1.txt takes 2 itself; with it the five shared scripts
  // come first and S1.txt takes 2 + 5 = 7.
  const Case cases[] = {
      {false, {"CompileScript S1.txt 2", "CompileScript S2.txt 3"}},
      {true,
       {"CompileScript A.txt 2", "CompileScript B.txt 3", "CompileScript C.txt 4",
        "CompileScript D.txt 5", "CompileScript E.txt 6", "CompileScript S1.txt 7",
        "CompileScript S2.txt 8"}},
  };
  for (const Case& c : cases) {
    // Each case needs a new game. In a game that already holds Moss, loading it again would take
    // the same-folder path and compile nothing.
    StageGame g;
    testing::GameConfigDesc game;
    game.scripts = {"A.txt", "B.txt", "C.txt", "D.txt", "E.txt"};
    testing::WriteGameConfig(g.Root(), game);
    testing::WriteStageFolder(g.Root(), "Moss",
                              {.config = StageConfigDesc{c.shared, {}, {"S1.txt", "S2.txt"}, {}}});
    g.Load(0);
    EXPECT_EQ(g.services.Calls("CompileScript"), c.expected) << "shared " << c.shared;
  }
}

// The second load must leave scripts, sounds, chunks and the other shared data alone. The test
// changes the shared files between the loads, so a second read would be visible.
TEST(LoadStage, NextActOfTheSameFolderReadsOnlyItsLayout) {
  StageGame g;
  StageFolderDesc folder;
  folder.config = StageConfigDesc{false, {}, {"S1.txt"}, {"a.wav", "b.wav"}};
  ChunkDesc chunk{};
  chunk[0] = CellDesc{7, 1, 0, 0, 0};
  folder.chunks = std::vector<ChunkDesc>{chunk};
  testing::WriteStageFolder(g.Root(), "Moss", folder);
  testing::WriteAct(g.Root(), "Moss", "1", ActDesc{.title = "FIRST", .width = 2});
  testing::WriteAct(g.Root(), "Moss", "2", ActDesc{.title = "SECOND", .width = 3});
  g.Load(0);
  ASSERT_EQ(g.Stage().ChunkCells[0].tile, 7);
  // No global sounds are set up here, so stage sounds start at slot 0.
  g.e->audio.sampleSlots[0] = 77;  // the first stage sound effect, playing
  data::TextCopy(g.e->audio.musicSlots[4].path, "Data/Music/Act1.ogg");

  // Shared files changed on disk are not read again for act 2.
  chunk[0].tile = 9;
  // Had the folder been read again, cell 0 would hold tile 9 instead of 7, slot 0 would be c.wav,
  // and the sound count would be 3 instead of 2.
  folder.chunks = std::vector<ChunkDesc>{chunk};
  folder.config->sounds = {"c.wav", "d.wav", "e.wav"};
  testing::WriteStageFolder(g.Root(), "Moss", folder);
  // Drops the first load's calls, so that the exact comparison below covers act 2 alone.
  g.services.log.clear();
  g.Load(1);

  // The sounds stop but stay loaded; the music slots are cleared.
  EXPECT_EQ(g.services.log,
            (std::vector<std::string>{"audio SampleStop 77", "RunStartupSubs entity32=0"}));
  EXPECT_STREQ(g.e->audio.musicSlots[4].path, "Data/Music/");
  EXPECT_STREQ(g.e->audio.sampleNames[0].data(), "a.wav");
  EXPECT_EQ(g.Stage().ChunkCells[0].tile, 7);
  EXPECT_EQ(g.e->audio.stageSoundCount, 2);
  EXPECT_STREQ(g.Stage().ActTitle, "SECOND");
  // The boundary comes from the new act's width, 3 chunks of 128 pixels = 384.
  EXPECT_EQ(g.Stage().XBoundary2, 3 * 128);
  EXPECT_EQ(g.e->config.actNo, 2);

  // A different folder loads everything again.
  g.services.log.clear();
  // Stopping the sound during act 2's load left its handle 77 in the slot, so the change of folder
  // still finds it and frees it.
  g.Load(2);
  EXPECT_EQ(g.services.Calls("audio FreeSample"), std::vector<std::string>{"audio FreeSample 77"});
}

TEST(LoadStage, ResetsEveryEntityBeforePlacingTheAct) {
  StageGame g;
  testing::WriteAct(g.Root(), "Moss", "1", ActDesc{.objects = {{4, 9, 1, 2}}});
  // Every slot is dirtied, also those the act does not place anything in, so that a reset of the
  // used slots alone would fail.
  for (objects::ObjectEntity& ent : g.e->objects.entities) {
    ent.Type = 3;
    ent.Values[5] = 7;
    ent.Scale = 100;
    ent.DrawOrder = 6;
    ent.Frame = 2;
  }
  g.Load(0);
  // Placements start at slot 32.
  const objects::ObjectEntity& placed = g.e->objects.entities[32];
  EXPECT_EQ(placed.Type, 4);
  EXPECT_EQ(placed.PropertyValue, 9);
  // A placement sets type, property value and position but not Values, so 0 here comes from the
  // reset that ran before it. In the other order the placed type would be gone too.
  EXPECT_EQ(placed.Values[5], 0);
  // The blank state is not all zeros: Scale is 512 and DrawOrder is 3.
  EXPECT_EQ(placed.Scale, 512);
  EXPECT_EQ(placed.DrawOrder, 3);
  // Samples both ends of the table (0 and 1183), the last slot before the placements (31) and the
  // first after the single one (33).
  for (int slot : {0, 1, 31, 33, 1183}) {
    const objects::ObjectEntity& ent = g.e->objects.entities[slot];
    EXPECT_EQ(ent.Type, 0) << slot;
    EXPECT_EQ(ent.Values[5], 0) << slot;
    EXPECT_EQ(ent.Scale, 512) << slot;
    EXPECT_EQ(ent.DrawOrder, 3) << slot;
    EXPECT_EQ(ent.Frame, 0) << slot;
  }
}

// No stage or act file exists, so each table gets a value that a loader would overwrite or clear.
// Chunks, masks and tiles must keep theirs, while the steps that need no file (music slots,
// startup subs, camera) must still run.
TEST(LoadStage, MissingFilesLeaveTheTablesAndStillRunTheActSteps) {
  StageGame g;
  g.Stage().ChunkCells[5].tile = 77;
  g.Stage().CollisionMasks[1].FloorHeight[40] = 9;
  g.Stage().TileGraphics[300] = 12;
  g.Stage().StageLayers[3].kind = kLayerVScroll;
  data::TextCopy(g.e->audio.musicSlots[15].path, "Data/Music/Old.ogg");
  // A value the camera step must replace, showing that centring does not depend on the act file.
  g.e->players.camera.CameraWindow.left = 999;
  g.Load(0);
  EXPECT_EQ(g.Stage().ChunkCells[5].tile, 77);
  EXPECT_EQ(g.Stage().CollisionMasks[1].FloorHeight[40], 9);
  EXPECT_EQ(g.Stage().TileGraphics[300], 12);
  // Backgrounds.bin missing: no background layer stays drawable.
  EXPECT_EQ(g.Stage().StageLayers[3].kind, kLayerNone);
  EXPECT_TRUE(g.services.Calls("CompileScript").empty());
  EXPECT_STREQ(g.e->audio.musicSlots[15].path, "Data/Music/");
  EXPECT_EQ(g.services.log.back(), "RunStartupSubs entity32=0");
  EXPECT_EQ(g.e->players.camera.CameraWindow.left, -160);  // centred on player 0 at 0
}

TEST(LoadStage, ReadsTheSameStageFromADataPack) {
  // The loose files live in a folder of their own, outside the game's root, so the load can find
  // them only through the pack.
  testing::TempDir loose;
  testing::GameConfigDesc game;
  game.scripts = {"A.txt", "B.txt"};
  testing::WriteGameConfig(loose.path(), game);
  StageFolderDesc folder;
  folder.config = StageConfigDesc{true, {}, {"S1.txt"}, {"a.wav"}};
  // Stage palette entry 3 lands at main palette entry 96 + 3 = 99.
  folder.config->palette[3] = {1, 2, 3};
  ChunkDesc chunk{};
  // The last cell of the chunk, with a tile number above 255 so that it needs bits from both of
  // its bytes.
  chunk[63] = CellDesc{513, 2, 1, 4, 5};
  folder.chunks = std::vector<ChunkDesc>{chunk};
  folder.backgrounds = BackgroundsDesc{{{10, 1, 0}}, {}, {LayerDesc{.layout = {1}}}};
  testing::WriteStageFolder(loose.path(), "Moss", folder);
  testing::WriteAct(loose.path(), "Moss", "1", ActDesc{.title = "PACKED", .width = 4});

  StageGame g;
  std::string error;
  ASSERT_TRUE(data::WritePack(loose.str(), (g.Root() / "Data.bin").string(), error)) << error;
  // The pack must be detected before the load, since this is what points the engine's file reads
  // at Data.bin.
  ASSERT_TRUE(data::DetectPack(g.e->pack, "Data.bin"));
  g.Load(0);
  // Two shared scripts take 2 and 3, so the stage's script gets 4. Getting this right needs both
  // GameConfig and StageConfig from the pack.
  EXPECT_EQ(g.services.Calls("CompileScript"),
            (std::vector<std::string>{"CompileScript A.txt 2", "CompileScript B.txt 3",
                                      "CompileScript S1.txt 4"}));
  EXPECT_STREQ(g.e->audio.sampleNames[0].data(), "a.wav");
  EXPECT_EQ(Rgb(*g.e, 99), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(g.Stage().ChunkCells[63].tile, 513);
  EXPECT_EQ(g.Stage().HScrollEntries[0].parallaxFactor, 10);
  // The file's first layer goes to StageLayers[1]; layer 0 belongs to the act layout.
  EXPECT_EQ(g.Stage().StageLayers[1].layout[0], 1);
  EXPECT_STREQ(g.Stage().ActTitle, "PACKED");
  EXPECT_EQ(g.Stage().XBoundary2, 512);
}

TEST(LoadStage, TypeNumbersPastTheTypeTableCompileNothing) {
  StageGame g;
  testing::GameConfigDesc game;
  // Script i gets type 2 + i, so G253 takes 255, the last type. G254 and the stage's S would need
  // 256 and 257 and are passed over.
  for (int i = 0; i < 255; ++i) game.scripts.push_back("G" + std::to_string(i));
  testing::WriteGameConfig(g.Root(), game);
  testing::WriteStageFolder(g.Root(), "Moss", {.config = StageConfigDesc{true, {}, {"S"}, {}}});
  g.Load(0);
  const auto compiles = g.services.Calls("CompileScript");
  ASSERT_EQ(compiles.size(), 254u);  // types 2-255
  EXPECT_EQ(compiles.back(), "CompileScript G253 255");
}

// ---------------------------------------------------------------------------------------------
// StageConfig.bin palette and 16x16Tiles.gif

TEST(StageConfig, SetsPaletteEntries96To127) {
  StageGame g;
  StageConfigDesc config;
  for (int i = 0; i < 32; ++i) {
    // The three channels use separate ranges (0-31, 100-131, 200-231), so swapped channels or a
    // shifted entry cannot match by chance, and no entry equals the untouched marker.
    config.palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(100 + i),
                         static_cast<uint8_t>(200 + i)};
  }
  testing::WriteStageFolder(g.Root(), "Moss", {.config = config});
  // Must come before the load. No master palette file is written, so the entries outside the
  // stage's range keep the marker.
  MarkPalette(*g.e);
  g.Load(0);
  for (int i = 0; i < 256; ++i) {
    const bool stageEntry = i >= 96 && i < 128;
    // Entry 100, for example, is the file's entry 4 and must read 4, 104, 204.
    const std::array<int, 3> want =
        stageEntry ? std::array<int, 3>{i - 96, 100 + i - 96, 200 + i - 96} : kUntouched;
    EXPECT_EQ(Rgb(*g.e, i), want) << i;
  }
}

// Two tiles that share colour 37, the colour of the picture's top-left pixel. Tile 0 has a single
// 5 at row 1, column 1; tile 1 is all 6 except for a 37 in its last pixel, so the change to
// transparent can be seen beyond the first tile.
testing::TilesDesc TwoTiles() {
  testing::TilesDesc tiles;
  testing::TilePixels a = testing::SolidTile(37);
  a[17] = 5;
  testing::TilePixels b = testing::SolidTile(6);
  b[255] = 37;
  tiles.tiles = {a, b};
  for (int i = 0; i < 256; ++i) {
    tiles.palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 9};
  }
  return tiles;
}

// Joins the tiles in order, 256 pixels each. This is both the layout of TileGraphics and the row
// order of the picture, in which the tiles stand one below the other.
std::vector<uint8_t> Pixels(const testing::TilesDesc& tiles) {
  std::vector<uint8_t> out;
  for (const auto& t : tiles.tiles) out.insert(out.end(), t.begin(), t.end());
  return out;
}

TEST(StageTiles, UpperPaletteHalfAndTopLeftColourBecomesTransparent) {
  StageGame g;
  const testing::TilesDesc tiles = TwoTiles();
  testing::WriteStageFolder(g.Root(), "Moss", {.tiles = tiles});
  g.Stage().TileGraphics[600] = 37;  // beyond the picture, still turned into 0
  // A different colour beyond the picture, which must survive: only pixels equal to the top-left
  // colour change.
  g.Stage().TileGraphics[601] = 8;
  MarkPalette(*g.e);
  LoadStageTiles(StageOf(*g.e));

  for (int i = 0; i < 256; ++i) {
    // Only the upper half of the GIF's colour table is taken. The lower half holds the master and
    // stage colours, which the tile picture must not replace.
    const std::array<int, 3> want = i >= 128 ? std::array<int, 3>{i, 255 - i, 9} : kUntouched;
    EXPECT_EQ(Rgb(*g.e, i), want) << i;
  }
  const auto& t = g.Stage().TileGraphics;
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[16], 0);
  EXPECT_EQ(t[17], 5);
  EXPECT_EQ(t[256], 6);
  // The last pixel of the second tile, stored as 37 in the file.
  EXPECT_EQ(t[511], 0);
  EXPECT_EQ(t[600], 0);
  EXPECT_EQ(t[601], 8);
}

TEST(StageTiles, InterlacedFlagAndLocalColourTableSkipOf384Bytes) {
  StageGame g;
  testing::TilesDesc tiles = TwoTiles();
  tiles.interlaced = true;
  Bytes gif = testing::BuildTilesGif(tiles);
  // Descriptor flags at 6 + 7 + 768 + 9: add a local table flag (size bits 7: 768 bytes by the
  // format) and only 384 bytes of table, which is all the loader skips.
  const size_t flagsAt = 6 + 7 + 768 + 9;
  // OR keeps the interlace bit that the builder has set, so both features are tested at once.
  gif[flagsAt] |= 0x87;
  // The filler goes between the flags and the start of the image data. A skip of any other length
  // would start the decoder inside the filler or part way into the data.
  gif.insert(gif.begin() + flagsAt + 1, 384, 0xEE);
  testing::WriteStageFile(g.Root(), "Moss", "16x16Tiles.gif", gif);
  LoadStageTiles(StageOf(*g.e));
  // The picture comes out whole and in row order: the decoder started at the image data.
  Bytes want = Pixels(tiles);
  // The loader turns the top-left colour into 0, so the expected pixels need the same change.
  std::replace(want.begin(), want.end(), uint8_t{37}, uint8_t{0});
  EXPECT_EQ(Bytes(g.Stage().TileGraphics.begin(), g.Stage().TileGraphics.begin() + 512), want);
}

TEST(StageTiles, AnExtensionBeforeTheImageKeepsTheOldPicturesButReadsThePalette) {
  StageGame g;
  Bytes gif = testing::BuildTilesGif(TwoTiles());
  // A complete block: introducer, label, length 4, four data bytes and the 0 that ends it.
  const Bytes extension = {0x21, 0xF9, 4, 1, 0, 0, 0, 0};  // graphic control extension
  // Placed right after the global colour table, where the image separator would otherwise stand.
  gif.insert(gif.begin() + 6 + 7 + 768, extension.begin(), extension.end());
  testing::WriteStageFile(g.Root(), "Moss", "16x16Tiles.gif", gif);
  // 44 occurs nowhere in the two tiles, so finding it afterwards means no pixel was decoded. It
  // also shows that the top-left colour was not cleared, since that step would have turned this
  // very pixel into 0.
  g.Stage().TileGraphics[0] = 44;
  LoadStageTiles(StageOf(*g.e));
  EXPECT_EQ(g.Stage().TileGraphics[0], 44);
  EXPECT_EQ(Rgb(*g.e, 200), (std::array<int, 3>{200, 55, 9}));
}

// The builder's GIF is a real GIF: ImageMagick reads back the same pixels through the palette.
TEST(StageTiles, BuilderGifDecodesWithImageMagick) {
  // Checks the builder, not the loader, and needs an outside program; a machine without it skips
  // the test instead of failing.
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ImageMagick";
  testing::TempDir dir;
  for (bool interlaced : {false, true}) {
    testing::TilesDesc tiles;
    for (int t = 0; t < 40; ++t) {
      testing::TilePixels p;
      // The pattern changes along each row, from row to row and from tile to tile (wrapping at
      // 256), so that rows put back in the wrong interlace order cannot look right.
      for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(t * 31 + i * 7 + (i >> 4));
      tiles.tiles.push_back(p);
    }
    for (int i = 0; i < 256; ++i) {
      tiles.palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 5),
                          static_cast<uint8_t>(255 - i)};
    }
    tiles.interlaced = interlaced;
    const auto gif = dir.path() / "t.gif";
    const auto rgb = dir.path() / "t.rgb";
    testing::WriteFile(gif, testing::BuildTilesGif(tiles));
    // The raw rgb output has no header: three bytes per pixel in row order, which can be compared
    // directly with the expected bytes.
    const std::string command =
        "convert '" + gif.string() + "' -depth 8 'rgb:" + rgb.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Bytes got = testing::ReadFile(rgb);
    Bytes want;
    for (uint8_t index : Pixels(tiles)) {
      want.insert(want.end(),
                  {tiles.palette[index].r, tiles.palette[index].g, tiles.palette[index].b});
    }
    EXPECT_EQ(got, want) << "interlaced " << interlaced;
  }
}

// ---------------------------------------------------------------------------------------------
// 128x128Tiles.bin

TEST(Chunks, CellsDecodeTileFlipPlaneAndSolidity) {
  StageGame g;
  std::vector<ChunkDesc> chunks(512);
  // The fields are tile, flip, plane and the two solidities. The second cell holds the largest
  // value of each: 1023 for the 10-bit tile, 3 for the 2-bit flip and plane, and 15 for the 4-bit
  // solidities.
  const CellDesc cells[] = {
      {0, 0, 0, 0, 0},    {1023, 3, 3, 15, 15}, {256, 1, 1, 12, 3},
      {513, 2, 2, 1, 14}, {255, 0, 1, 0, 9},
  };
  // Chunk k's cell (r, c) lands at k x 64 + r x 8 + c.
  const int places[][3] = {{0, 0, 0}, {0, 0, 1}, {1, 2, 3}, {300, 7, 0}, {511, 7, 7}};
  for (int i = 0; i < 5; ++i) chunks[places[i][0]][places[i][1] * 8 + places[i][2]] = cells[i];
  testing::WriteStageFolder(g.Root(), "Moss", {.chunks = chunks});
  LoadChunks(StageOf(*g.e));
  for (int i = 0; i < 5; ++i) {
    const ChunkCell& got =
        g.Stage().ChunkCells[places[i][0] * 64 + places[i][1] * 8 + places[i][2]];
    SCOPED_TRACE(i);
    EXPECT_EQ(got.tile, cells[i].tile);
    // The offset of the tile's picture in TileGraphics, 256 bytes per tile: tile 513 gives 131328.
    EXPECT_EQ(got.tileOffset, cells[i].tile * 256);
    EXPECT_EQ(got.Flip, cells[i].flip);
    EXPECT_EQ(got.VisualPlane, cells[i].plane);
    EXPECT_EQ(got.Solidity[0], cells[i].solidity0);
    EXPECT_EQ(got.Solidity[1], cells[i].solidity1);
  }
}

TEST(Chunks, TopTwoBitsOfTheFirstByteAreIgnored) {
  StageGame g;
  Bytes file = testing::BuildChunks({});
  // The low two bits are the top of the tile number: 2 x 256 + 5 = 0x205. Flip sits in bits 2-3
  // and plane in bits 4-5.
  file[0] = 0xC0 | 0x10 | 0x04 | 0x02;  // ignored bits, plane 1, flip 1, tile bits 8-9 = 2
  file[1] = 0x05;
  testing::WriteStageFile(g.Root(), "Moss", "128x128Tiles.bin", file);
  LoadChunks(StageOf(*g.e));
  EXPECT_EQ(g.Stage().ChunkCells[0].tile, 0x205);
  EXPECT_EQ(g.Stage().ChunkCells[0].Flip, 1);
  EXPECT_EQ(g.Stage().ChunkCells[0].VisualPlane, 1);
}

// ---------------------------------------------------------------------------------------------
// CollisionMasks.bin

struct MaskExpect {
  // Floor and roof are indexed by column, left and right by row. 64 (floor, left) and -64 (roof,
  // right) mark a column or row without collision.
  std::array<int, 16> floor, roof, left, right;
};

// Both ends are included: Fill(8, 15, 0, 64) gives 64 for entries 0-7 and 0 for 8-15.
std::array<int, 16> Fill(int first, int last, int inside, int outside) {
  std::array<int, 16> out;
  for (int i = 0; i < 16; ++i) out[i] = (i >= first && i <= last) ? inside : outside;
  return out;
}

TEST(CollisionMasks, DerivesFloorRoofAndBothEdgeTables) {
  MaskDesc floor8;
  // With orientation 0 a column is solid from its height down to row 15, so height 8 gives floor
  // 8, roof 15 and solid rows 8-15.
  floor8.heights.fill(8);
  floor8.solidColumns = 0xFFFF;
  MaskDesc roof8 = floor8;
  // Orientation 1 turns this round: solid from row 0 down to the height, so floor 0, roof 8 and
  // solid rows 0-8.
  roof8.orientation = 1;
  MaskDesc gap = floor8;
  // Bit c stands for column c, so clearing bit 3 empties column 3. The row edges stay 0 and 15,
  // because a row's edges are its outermost solid columns and a gap inside does not show.
  gap.solidColumns = 0xFFF7;  // column 3 empty
  MaskDesc slope;             // heights 0..15 from the left, columns 8-15 solid only
  for (int c = 0; c < 16; ++c) slope.heights[c] = static_cast<uint8_t>(c);
  slope.solidColumns = 0xFF00;

  std::array<int, 16> gapFloor = Fill(0, 15, 8, 8), gapRoof = Fill(0, 15, 15, 15);
  gapFloor[3] = 64;
  gapRoof[3] = -64;
  std::array<int, 16> slopeFloor = Fill(0, 7, 64, 0), slopeRoof = Fill(0, 7, -64, 15);
  // In the solid half a column's floor is its own height, so column 10 starts at row 10.
  for (int c = 8; c < 16; ++c) slopeFloor[c] = c;
  // Slope rows: row r has collision in columns 8 .. min(r, 15) from row 8 on.
  std::array<int, 16> slopeRight = Fill(0, 7, -64, 0);
  // Row 10 is reached by columns 8, 9 and 10, so its left edge is 8 and its right edge 10.
  for (int r = 8; r < 16; ++r) slopeRight[r] = r;

  struct Case {
    const char* name;
    MaskDesc desc;
    MaskExpect want;
  };
  const Case cases[] = {
      {"floor 8",
       floor8,
       {Fill(0, 15, 8, 8), Fill(0, 15, 15, 15), Fill(8, 15, 0, 64), Fill(8, 15, 15, -64)}},
      {"roof 8",
       roof8,
       {Fill(0, 15, 0, 0), Fill(0, 15, 8, 8), Fill(0, 8, 0, 64), Fill(0, 8, 15, -64)}},
      {"column 3 empty", gap, {gapFloor, gapRoof, Fill(8, 15, 0, 64), Fill(8, 15, 15, -64)}},
      {"slope", slope, {slopeFloor, slopeRoof, Fill(8, 15, 8, 64), slopeRight}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageGame g;
    std::vector<TileMasks> masks(1024);
    // Only this copy gets angles and flags, each with a different value, so that two swapped
    // fields would show.
    MaskDesc plane1 = c.desc;
    plane1.floorAngle = 0x20;
    plane1.rightWallAngle = 0x40;
    plane1.leftWallAngle = 0xC0;
    plane1.roofAngle = 0x80;
    plane1.flags = 0xA;
    // The case is tried on plane 1 of a middle tile and on plane 0 of the last tile, with an empty
    // mask on the other plane each time. A wrong record size or plane order would put it
    // elsewhere.
    masks[700] = {MaskDesc{}, plane1};
    masks[1023] = {c.desc, MaskDesc{}};
    testing::WriteStageFolder(g.Root(), "Moss", {.masks = masks});
    LoadCollisionMasks(StageOf(*g.e));
    for (const auto& [plane, tile] : {std::pair{1, 700}, std::pair{0, 1023}}) {
      const CollisionMask& m = g.Stage().CollisionMasks[plane];
      for (int i = 0; i < 16; ++i) {
        // Each tile owns 16 entries per table, so tile 700 starts at 11200.
        EXPECT_EQ(m.FloorHeight[tile * 16 + i], c.want.floor[i]) << plane << " col " << i;
        EXPECT_EQ(m.RoofHeight[tile * 16 + i], c.want.roof[i]) << plane << " col " << i;
        EXPECT_EQ(m.LeftEdge[tile * 16 + i], c.want.left[i]) << plane << " row " << i;
        EXPECT_EQ(m.RightEdge[tile * 16 + i], c.want.right[i]) << plane << " row " << i;
      }
    }
    const CollisionMask& m1 = g.Stage().CollisionMasks[1];
    EXPECT_EQ(m1.FloorAngle[700], 0x20);
    EXPECT_EQ(m1.RightWallAngle[700], 0x40);
    EXPECT_EQ(m1.LeftWallAngle[700], 0xC0);
    EXPECT_EQ(m1.RoofAngle[700], 0x80);
    EXPECT_EQ(m1.flags[700], 0xA);
    // The other plane of the same tile is an empty record.
    EXPECT_EQ(g.Stage().CollisionMasks[0].FloorHeight[700 * 16], 64);
    // An empty mask has no solid column, so its edge tables hold the "no collision" values too.
    EXPECT_EQ(g.Stage().CollisionMasks[0].LeftEdge[700 * 16], 64);
  }
}

// ---------------------------------------------------------------------------------------------
// Backgrounds.bin

TEST(Backgrounds, LineScrollStreamDecoding) {
  struct Case {
    const char* name;
    Bytes stream;
    std::vector<uint8_t> want;  // entries from 0; all later entries are 0
  };
  // A byte other than 0xFF is one entry. 0xFF, value, count is a run of count - 1 entries, so
  // {0xFF, 2, 4} gives three 2s; count 1 gives none, and count 0 wraps round to 255. 0xFF 0xFF
  // ends the stream.
  const Case cases[] = {
      {"literal and run", {0x01, 0xFF, 0x02, 0x04, 0xFF, 0xFF}, {1, 2, 2, 2}},
      {"count 1 gives none", {0x03, 0xFF, 0x09, 0x01, 0x04, 0xFF, 0xFF}, {3, 4}},
      {"count 0 gives 255",
       {0xFF, 0x07, 0x00, 0x05, 0xFF, 0xFF},
       [] {
         // The single entry after the run of 255 must land at index 255, which shows the run's
         // exact length.
         std::vector<uint8_t> v(255, 7);
         v.push_back(5);
         return v;
       }()},
      {"empty", {0xFF, 0xFF}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageGame g;
    // Old contents, so that the zeros expected after the stream prove the table was cleared and
    // not merely unused.
    g.Stage().StageLayers[1].lineScroll.fill(0x55);
    LayerDesc layer{.width = 2, .height = 1, .lineScrollStream = c.stream, .layout = {3, 4}};
    testing::WriteStageFolder(g.Root(), "Moss", {.backgrounds = BackgroundsDesc{{}, {}, {layer}}});
    LoadBackgrounds(StageOf(*g.e));
    const StageLayer& l = g.Stage().StageLayers[1];
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(l.lineScroll[i], c.want[i]) << i;
    for (size_t i = c.want.size(); i < c.want.size() + 300; ++i) {
      EXPECT_EQ(l.lineScroll[i], 0) << i;
    }
    EXPECT_EQ(l.lineScroll[kLineScrollSize - 1], 0);
    // The layout follows the stream.
    EXPECT_EQ(l.layout[0], 3);
    EXPECT_EQ(l.layout[1], 4);
  }
}

TEST(Backgrounds, EntriesLayersAndLayouts) {
  StageGame g;
  BackgroundsDesc bg;
  // Each entry is parallax factor, speed and deform.
  bg.hEntries = {{128, 64, 1}, {32, 255, 0}};
  bg.vEntries = {{7, 2, 3}};
  bg.layers = {
      LayerDesc{.width = 3,
                .height = 2,
                .kind = 1,
                .parallax = 32,
                .speed = 64,
                .lineScroll = {0, 0, 1, 1, 1, 1, 1, 1, 0},
                .layout = {1, 2, 3, 4, 5, 6}},
      LayerDesc{.width = 1,
                .height = 4,
                .kind = 2,
                .parallax = 200,
                .speed = 1,
                .layout = {9, 8, 7, 255}},
      LayerDesc{.width = 2, .height = 2, .kind = 3, .layout = {11, 12, 13, 14}},
  };
  StageState& st = g.Stage();
  st.StageLayers[2].layout[5] = 99;         // cleared: the whole layout is reset first
  st.StageLayers[2].scrollPosition = 1234;  // reset
  st.StageLayers[0].lineScroll[10] = 4;     // layer 0's table is cleared
  st.StageLayers[5].kind = 1;               // not in the file: becomes kind 0
  st.HScrollEntries[200].scrollPosition = 77;
  st.HScrollEntries[200].parallaxFactor = 5;  // entries past the count keep all but the position
  testing::WriteStageFolder(g.Root(), "Moss", {.backgrounds = bg});
  LoadBackgrounds(StageOf(*g.e));

  EXPECT_EQ(st.HScrollEntryCount, 2);
  EXPECT_EQ(st.HScrollEntries[0].parallaxFactor, 128);
  // The speed byte is stored shifted left by 10, so 64 becomes 0x10000, which is 1.0 in 16.16
  // fixed point.
  EXPECT_EQ(st.HScrollEntries[0].scrollSpeed, 64 << 10);
  EXPECT_EQ(st.HScrollEntries[0].deform, 1);
  EXPECT_EQ(st.HScrollEntries[1].scrollSpeed, 255 << 10);
  EXPECT_EQ(st.HScrollEntries[200].scrollPosition, 0);
  EXPECT_EQ(st.HScrollEntries[200].parallaxFactor, 5);
  EXPECT_EQ(st.VScrollEntryCount, 1);
  EXPECT_EQ(st.VScrollEntries[0].parallaxFactor, 7);
  EXPECT_EQ(st.VScrollEntries[0].scrollSpeed, 2 << 10);
  EXPECT_EQ(st.VScrollEntries[0].deform, 3);

  // Layers from the file start at StageLayers[1], so the three described above are checked at 1, 2
  // and 3.
  const StageLayer& l1 = st.StageLayers[1];
  EXPECT_EQ(l1.width, 3);
  EXPECT_EQ(l1.height, 2);
  EXPECT_EQ(l1.kind, kLayerHScroll);
  EXPECT_EQ(l1.parallaxFactor, 32);
  EXPECT_EQ(l1.scrollSpeed, 64 << 10);
  EXPECT_EQ(l1.lineScroll[1], 0);
  EXPECT_EQ(l1.lineScroll[2], 1);
  EXPECT_EQ(l1.lineScroll[7], 1);
  EXPECT_EQ(l1.lineScroll[8], 0);
  EXPECT_EQ(l1.layout[0], 1);
  EXPECT_EQ(l1.layout[2], 3);
  EXPECT_EQ(l1.layout[3], 0);  // past the row's width
  // Layout rows are 256 entries apart whatever the layer's width. The fourth byte of a layer 3
  // wide is therefore at row 1, column 0.
  EXPECT_EQ(l1.layout[256], 4);
  EXPECT_EQ(l1.layout[258], 6);
  const StageLayer& l2 = st.StageLayers[2];
  EXPECT_EQ(l2.kind, kLayerVScroll);
  EXPECT_EQ(l2.layout[3 * 256], 255);
  EXPECT_EQ(l2.layout[5], 0);
  EXPECT_EQ(l2.scrollPosition, 0);
  EXPECT_EQ(st.StageLayers[3].kind, kLayerPerspective);
  EXPECT_EQ(st.StageLayers[3].layout[257], 14);
  EXPECT_EQ(st.StageLayers[0].lineScroll[10], 0);
  EXPECT_EQ(st.StageLayers[5].kind, kLayerNone);
}

// ---------------------------------------------------------------------------------------------
// Act layout

TEST(ActLayout, TitleSplitFallsAfterTheLastDash) {
  // The split is the position just after the last '-', or the title's length when there is none.
  // The title is cut to 23 characters first, so a '-' past the cut does not count.
  struct Case {
    std::string title;
    std::string stored;
    int split;
  };
  const Case cases[] = {
      {"MOSS -ONE", "MOSS -ONE", 6},     // nine characters, '-' sixth
      {"MOSSHOLLOW", "MOSSHOLLOW", 10},  // no '-'
      {"AB-DE-GHIJ", "AB-DE-GHIJ", 6},   // '-' at 2 and 5
      {"", "", 0},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ-1", "ABCDEFGHIJKLMNOPQRSTUVW", 23},  // cut at 23
      {"ABCDEFGHIJKLMNOPQRSTUV-XYZ", "ABCDEFGHIJKLMNOPQRSTUV-", 23},
  };
  for (const Case& c : cases) {
    StageGame g;
    // The type 7 placement is a landmark: the title is of variable length, and reading too many or
    // too few of its bytes would shift everything that follows.
    testing::WriteAct(g.Root(), "Moss", "1", ActDesc{.title = c.title, .objects = {{7, 0, 0, 0}}});
    LoadActLayout(StageOf(*g.e));
    EXPECT_STREQ(g.Stage().ActTitle, c.stored.c_str()) << c.title;
    EXPECT_EQ(g.Stage().ActTitleSplit, c.split) << c.title;
    EXPECT_EQ(g.e->objects.entities[32].Type, 7) << c.title;  // the rest still lines up
  }
}

TEST(ActLayout, SlotsBoundsLayoutAndExtraBytes) {
  StageGame g;
  StageState& st = g.Stage();
  // A pattern found nowhere in the act, to tell cells the loader wrote from those it left alone.
  st.StageLayers[0].layout.fill(0xAAAA);
  // Nonzero so that the resets to 0 are visible, in the current boundaries and in their targets.
  st.XBoundary1 = st.YBoundary1 = st.NewXBoundary1 = st.NewYBoundary1 = 50;
  ActDesc act;
  act.activeLayers = {1, 0, 9, 2};
  act.frontSlot = 2;
  act.width = 3;
  act.height = 2;
  act.layout = {0x0102, 0x01FF, 3, 0xFFFF, 5, 6};
  act.extra = {1, 2, 3};
  act.objects = {{9, 4, 1, 2}};
  testing::WriteAct(g.Root(), "Moss", "1", act);
  LoadActLayout(StageOf(*g.e));

  EXPECT_EQ(st.ActiveLayers, (std::array<uint8_t, 4>{1, 0, 9, 2}));
  EXPECT_EQ(st.FrontLayerSlot, 2);
  EXPECT_EQ(st.XBoundary1, 0);
  EXPECT_EQ(st.YBoundary1, 0);
  EXPECT_EQ(st.NewXBoundary1, 0);
  EXPECT_EQ(st.NewYBoundary1, 0);
  // The far boundaries are the act's size in pixels, 3 x 128 and 2 x 128. The targets get the same
  // values, so no boundary movement is pending when the act starts.
  EXPECT_EQ(st.XBoundary2, 384);
  EXPECT_EQ(st.NewXBoundary2, 384);
  EXPECT_EQ(st.YBoundary2, 256);
  EXPECT_EQ(st.NewYBoundary2, 256);
  const StageLayer& fg = st.StageLayers[0];
  EXPECT_EQ(fg.layout[0], 0x0102);  // big-endian
  EXPECT_EQ(fg.layout[1], 0x01FF);
  EXPECT_EQ(fg.layout[2], 3);
  EXPECT_EQ(fg.layout[3], 0xAAAA);  // outside W x H: kept
  // Row 1 starts at entry 256, not at entry 3.
  EXPECT_EQ(fg.layout[256], 0xFFFF);
  EXPECT_EQ(fg.layout[258], 6);
  EXPECT_EQ(fg.layout[512], 0xAAAA);
  EXPECT_EQ(fg.width, 3);
  EXPECT_EQ(fg.height, 2);
  EXPECT_EQ(fg.kind, kLayerHScroll);
  // Three extra bytes skipped: the object count and placement still line up.
  EXPECT_EQ(g.e->objects.entities[32].Type, 9);
  EXPECT_EQ(g.e->objects.entities[32].PropertyValue, 4);
}

TEST(ActLayout, PlacementsFillEntitiesFrom32InFileOrder) {
  StageGame g;
  ActDesc act;
  // The positions take in 0, 32768 and 65535, the ends of the 16-bit range and the point where the
  // shift by 16 reaches the sign bit.
  act.objects = {{2, 0, 100, 200}, {3, 255, 0, 65535}, {4, 1, 32768, 0}};
  testing::WriteAct(g.Root(), "Moss", "1", act);
  LoadActLayout(StageOf(*g.e));
  const auto& ents = g.e->objects.entities;
  EXPECT_EQ(ents[31].Type, 0);
  EXPECT_EQ(ents[32].Type, 2);
  EXPECT_EQ(ents[32].XPos, 100 << 16);
  EXPECT_EQ(ents[32].YPos, 200 << 16);
  EXPECT_EQ(ents[33].Type, 3);
  EXPECT_EQ(ents[33].PropertyValue, 255);
  EXPECT_EQ(ents[33].YPos, static_cast<int32_t>(0xFFFF0000u));  // 65535 wraps to -1.0
  EXPECT_EQ(ents[34].XPos, INT32_MIN);
  // The slot after the last placement, like slot 31 before the first, stays blank.
  EXPECT_EQ(ents[35].Type, 0);
}

TEST(ActLayout, PlayerStartPlacesPlayerZeroAndLeavesItsOwnEntityBlank) {
  StageGame g;
  player::PlayerObject& p0 = g.e->players.players[0];
  // A placement of type 1 is player 0's start only when its property value equals this Type. The
  // act below therefore has one that does not match (1) and one that does (0).
  p0.Type = 0;
  // Rolling acceleration is the one movement value here that the loader gives no default, so this
  // marker must still be there afterwards.
  p0.RollingAcceleration = 0x1234;
  player::CharacterSlot& hero = g.e->players.characters[0];
  hero.RunningSpeed = 30;
  hero.WalkingSpeed = 20;
  hero.JumpingSpeed = 10;
  ActDesc act;
  act.objects = {{5, 0, 1, 1}, {1, 1, 50, 60}, {1, 0, 300, 400}, {6, 0, 2, 2}};
  testing::WriteAct(g.Root(), "Moss", "1", act);
  LoadActLayout(StageOf(*g.e));

  const auto& ents = g.e->objects.entities;
  // Entity 0 is the player's own entity, filled in by the loader without a placement for it.
  EXPECT_EQ(ents[0].Type, 1);
  EXPECT_EQ(ents[0].DrawOrder, 4);
  EXPECT_EQ(ents[0].Priority, 1);
  EXPECT_EQ(ents[32].Type, 5);
  EXPECT_EQ(ents[33].Type, 1);  // property value 1 is not player 0's Type: an ordinary entity
  EXPECT_EQ(ents[34].Type, 0);  // the start itself stays blank...
  EXPECT_EQ(ents[34].XPos, 300 << 16);
  EXPECT_EQ(ents[35].Type, 6);  // ...and the next placement takes the next slot
  EXPECT_EQ(p0.XPos, 300 << 16);
  EXPECT_EQ(p0.YPos, 400 << 16);
  // Defaults are 16.16 fixed point: top speed 0x60000 is 6.0, and jump strength 0x68000 is 6.5.
  EXPECT_EQ(p0.TopSpeed, 0x60000);
  EXPECT_EQ(p0.Acceleration, 0xC00);
  EXPECT_EQ(p0.Deceleration, 0xC00);
  EXPECT_EQ(p0.AirAcceleration, 0x1800);
  EXPECT_EQ(p0.AirDeceleration, 0x600);
  EXPECT_EQ(p0.GravityStrength, 0x3800);
  EXPECT_EQ(p0.JumpStrength, 0x68000);
  EXPECT_EQ(p0.RollingDeceleration, 0x2000);
  EXPECT_EQ(p0.RollingAcceleration, 0x1234);
  // These three speeds come from character slot 0, not from fixed defaults.
  EXPECT_EQ(p0.RunningSpeed, 30);
  EXPECT_EQ(p0.WalkingSpeed, 20);
  EXPECT_EQ(p0.JumpingSpeed, 10);
  EXPECT_EQ(g.e->players.players[1].TopSpeed, 0);  // player 1 gets no defaults
}

TEST(ActLayout, MissingFileKeepsTheActButSetsTheActNumber) {
  StageGame g;
  StageState& st = g.Stage();
  data::TextCopy(st.ActTitle, "OLD");
  st.XBoundary2 = 999;
  st.StageLayers[0].kind = kLayerNone;
  // List position 1 is the second act, so the act number comes from the stage list and is set even
  // though no layout file can be read.
  g.e->config.listPos = 1;
  LoadActLayout(StageOf(*g.e));
  EXPECT_STREQ(st.ActTitle, "OLD");
  EXPECT_EQ(st.XBoundary2, 999);
  EXPECT_EQ(st.StageLayers[0].kind, kLayerNone);
  EXPECT_EQ(g.e->config.actNo, 2);
}

// ---------------------------------------------------------------------------------------------
// Bad input: nothing is written outside a table, nothing hangs.

TEST(StageBadInput, MoreThan1152PlacementsStopAtTheLastEntity) {
  StageGame g;
  ActDesc act;
  // 1184 entities less the first 32 leave room for 1152 placements; the remaining 148 must be
  // dropped. Types run from 2 to 201, avoiding type 1, so none is taken for a player start.
  for (int i = 0; i < 1300; ++i)
    act.objects.push_back({static_cast<uint8_t>(2 + i % 200), 0, 0, 0});
  testing::WriteAct(g.Root(), "Moss", "1", act);
  LoadActLayout(StageOf(*g.e));
  // Entity 1183 holds placement 1183 - 32 = 1151, which has type 2 + 151 = 153.
  EXPECT_EQ(g.e->objects.entities[1183].Type, 2 + 1151 % 200);
  EXPECT_EQ(g.e->objects.entities[1056].Type, 2 + 1024 % 200);  // reaches into the temp slots
}

TEST(StageBadInput, OverlongLineScrollIsCutAndTheLayoutStillLinesUp) {
  StageGame g;
  // 40,000 entries of 3 in runs, then the end marker.
  Bytes stream;
  // Count 0 gives 255 entries per run, so 160 runs give 40800, more than the table holds.
  for (int i = 0; i < 160; ++i) stream.insert(stream.end(), {0xFF, 3, 0});
  stream.insert(stream.end(), {0xFF, 0xFF});
  LayerDesc layer{.width = 1, .height = 1, .lineScrollStream = stream, .layout = {42}};
  // The second layer can be right only if the whole overlong stream was read to its end marker,
  // with the surplus entries dropped rather than left unread.
  LayerDesc second{.width = 1, .height = 1, .layout = {43}};
  testing::WriteStageFolder(g.Root(), "Moss",
                            {.backgrounds = BackgroundsDesc{{}, {}, {layer, second}}});
  LoadBackgrounds(StageOf(*g.e));
  EXPECT_EQ(g.Stage().StageLayers[1].lineScroll[kLineScrollSize - 1], 3);
  EXPECT_EQ(g.Stage().StageLayers[1].layout[0], 42);
  EXPECT_EQ(g.Stage().StageLayers[2].layout[0], 43);
}

TEST(StageBadInput, StreamWithoutEndMarkerStopsAtTheEndOfTheFile) {
  StageGame g;
  // Three counts and a five-byte layer head come first, so the stream starts at the ninth byte.
  Bytes file = {1, 0, 0, 2, 2, 1, 64, 0, 5, 6, 7};  // one layer, stream 5 6 7 and no end
  testing::WriteStageFile(g.Root(), "Moss", "Backgrounds.bin", file);
  LoadBackgrounds(StageOf(*g.e));
  const StageLayer& l = g.Stage().StageLayers[1];
  EXPECT_EQ(l.lineScroll[0], 5);
  EXPECT_EQ(l.lineScroll[2], 7);
  // Once the file has ended, nothing more goes into the table and the rest keeps its cleared
  // value.
  EXPECT_EQ(l.lineScroll[3], 0);
}

TEST(StageBadInput, MoreThanEightBackgroundLayersKeepTheFirstEight) {
  StageGame g;
  BackgroundsDesc bg;
  for (int i = 0; i < 12; ++i) {
    // Layer l of the stage gets the value l. Layers 9 to 12 of the file have no place and are
    // dropped.
    bg.layers.push_back(LayerDesc{.layout = {static_cast<uint8_t>(i + 1)}});
  }
  testing::WriteStageFolder(g.Root(), "Moss", {.backgrounds = bg});
  LoadBackgrounds(StageOf(*g.e));
  for (int l = 1; l <= 8; ++l) EXPECT_EQ(g.Stage().StageLayers[l].layout[0], l);
  // Layer 0 is not used to make room: it is still without a kind, as only the act layout fills it.
  EXPECT_EQ(g.Stage().StageLayers[0].kind, kLayerNone);
}

// Every stage file cut short at several lengths loads without reading or writing outside a
// table (the sanitizer build checks); what the reader gives past the end is 0 for loose files.
TEST(StageBadInput, TruncatedFilesLoadWithoutHarm) {
  StageFolderDesc full;
  full.config = StageConfigDesc{true, {}, {"S1.txt", "S2.txt"}, {"a.wav"}};
  full.tiles = TwoTiles();
  full.chunks = std::vector<ChunkDesc>(3);
  full.masks = std::vector<TileMasks>(3);
  BackgroundsDesc bg;
  bg.hEntries = {{1, 2, 3}};
  bg.layers = {LayerDesc{.width = 4, .height = 4, .lineScroll = {1, 1, 1, 1, 1, 2}},
               LayerDesc{.width = 255, .height = 255, .kind = 2}};
  full.backgrounds = bg;
  // The layout takes 200 x 200 x 2 = 80000 bytes, so most of the cuts end inside it, before the
  // placements are reached.
  ActDesc act{.title = "CUT-SHORT", .width = 200, .height = 200};
  for (int i = 0; i < 50; ++i) act.objects.push_back({1, 0, 9, 9});

  // Fraction 0.0 leaves empty files, which is not the same case as missing ones: they open, and
  // the loader reads on.
  for (double fraction : {0.0, 0.01, 0.3, 0.5, 0.99}) {
    SCOPED_TRACE(fraction);
    StageGame g;
    testing::GameConfigDesc game;
    game.scripts = {"G.txt"};
    testing::WriteGameConfig(g.Root(), game);
    // Written in full again for every fraction, because the loop below cuts the files in place.
    testing::WriteStageFolder(g.Root(), "Moss", full);
    testing::WriteAct(g.Root(), "Moss", "1", act);
    for (const char* name : {"StageConfig.bin", "16x16Tiles.gif", "128x128Tiles.bin",
                             "CollisionMasks.bin", "Backgrounds.bin", "Act1.bin"}) {
      const auto path = testing::StageFolderPath(g.Root(), "Moss") / name;
      Bytes bytes = testing::ReadFile(path);
      bytes.resize(static_cast<size_t>(bytes.size() * fraction));
      testing::WriteFile(path, bytes);
    }
    g.Load(0);
    // Tests only that the entry begins with the name; the entity type after it depends on where
    // the act file was cut.
    EXPECT_EQ(g.services.log.back().rfind("RunStartupSubs", 0), 0u);
    // A missing act file leaves this kind alone, but one that exists sets it, even with no bytes
    // in it.
    EXPECT_EQ(g.Stage().StageLayers[0].kind, kLayerHScroll);
    // The split must stay inside the title, whatever length byte and characters the cut file
    // yields.
    EXPECT_LE(g.Stage().ActTitleSplit, kActTitleLength);
  }
}

}  // namespace
}  // namespace zephrin::stage
