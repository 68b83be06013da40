// Every data format held to a golden fixture transcribed by hand from its guide in docs/
// (tests/fixtures/golden/): the authoring writer must write exactly those bytes from the record
// the fixture describes, and the engine's reader must read the fixture into what the guide says
// it means. A layout mistake shared by a writer and its reader fails one of the two.
#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/game_files.h"
#include "authoring/stage_files.h"
#include "authoring/video_writer.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "data/pack_writer.h"
#include "golden/golden_bytes.h"
#include "graphics/palette.h"
#include "graphics/sprite_sheets.h"
#include "player/animation.h"
#include "stage/stage_test_support.h"
#include "support/image_files.h"

namespace zephrin {
namespace {

using testing::Bytes;

// [SECTION] Golden fixture syntax

TEST(GoldenFixtures, HexBytesRunsTextsAndComments) {
  // One row of the table: a fixture text, whether it must parse, and the bytes it must give. Rows
  // with ok false leave bytes empty, and only the result of the parse is checked for them. They
  // cover a byte of one or three digits, a character that is not hex, a repeat with no usable
  // count and a quote left open.
  struct Case {
    const char* text;
    bool ok;
    Bytes bytes;
  } cases[] = {
      {"00 ff\n7A # comment 12\n", true, {0x00, 0xFF, 0x7A}},
      {"02 \"ab\"", true, {0x02, 'a', 'b'}},
      {"05*3 01", true, {5, 5, 5, 1}},
      {"0", false, {}},
      {"123", false, {}},
      {"0g", false, {}},
      {"05*", false, {}},
      {"05*x", false, {}},
      {"\"open", false, {}},
  };
  // The parser has to skip everything from # to the end of the line: the 12 in the first row's
  // comment looks like a valid byte and would show up as a fourth one. In "05*3 01" the repeat
  // applies to the 05 alone, which gives 5, 5, 5, 1.
  for (const Case& c : cases) {
    Bytes out;
    std::string why;
    EXPECT_EQ(testing::ParseGolden(c.text, out, why), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.bytes) << c.text;
    }
  }
}

// [SECTION] Game configuration

TEST(GoldenGameConfig, WriterAndReaderFollowTheGuidesExample) {
  const Bytes golden = testing::GoldenBytes("game-config-meadows.golden");
  authoring::GameConfigFile file;
  file.title = "Meadows";
  file.description = "A small walk.";
  file.scripts = {"Objects/Ring.txt"};
  // 258 is 0x102, too large for one byte, so a value that was cut short or had its bytes in the
  // wrong order would not come back as 258.
  file.globals = {{"Score", 258}};
  file.sounds = {"Ring.wav"};
  file.players = {{"Hero.ani", "Hero.txt", "HERO"}};
  // The index into stages is the stage list: 0 comes back as kPresentation and 1 as kRegular. The
  // two lists left unset must still be written as empty ones, because the reader is expected to
  // find a count of 0 for kSpecial and kBonus.
  file.stages[0] = {{"Title", "1", "TITLE"}};
  file.stages[1] = {{"Moss", "1", "MOSS 1"}, {"Moss", "2", "MOSS 2"}};
  EXPECT_EQ(authoring::GameConfigBytes(file), golden);

  testing::TempDir dir;
  // The reader gets the fixture and not the writer's output, so each half can fail without the
  // other.
  testing::WriteFile(dir.path() / data::kGameConfigPath, golden);
  auto e = MakeEngine();
  e->pack.root = dir.str();
  data::ReadGameConfig(e->config, e->pack);
  const data::GameConfig& c = e->config;
  EXPECT_STREQ(c.title, "Meadows");
  EXPECT_STREQ(c.description, "A small walk.");
  ASSERT_EQ(c.globalCount, 1);
  EXPECT_STREQ(c.globalNames[0].data(), "Score");
  EXPECT_EQ(c.globalValues[0], 258);
  EXPECT_EQ(c.stageLists[data::kPresentation].count, 1);
  EXPECT_STREQ(c.stageLists[data::kPresentation].entries[0].folder, "Title");
  ASSERT_EQ(c.stageLists[data::kRegular].count, 2);
  EXPECT_STREQ(c.stageLists[data::kRegular].entries[1].folder, "Moss");
  EXPECT_STREQ(c.stageLists[data::kRegular].entries[1].act, "2");
  EXPECT_EQ(c.stageLists[data::kSpecial].count, 0);
  EXPECT_EQ(c.stageLists[data::kBonus].count, 0);
}

// [SECTION] Stage files

TEST(GoldenStageFiles, StageConfig) {
  const Bytes golden = testing::GoldenBytes("stage-config-shared-two-scripts.golden");
  authoring::StageConfigFile file;
  file.sharedScripts = true;
  // Only the first and last of the stage's 32 colours are set. They land in palette entries 96 + 0
  // = 96 and 96 + 31 = 127, which pins both ends of the range. Entry 97 belongs to colours[1],
  // which was left alone and must read as black.
  file.colours[0] = {10, 20, 30};
  file.colours[31] = {255, 128, 1};
  file.scripts = {"Lamp.txt", "Fireflies.txt"};
  file.sounds = {"Chime.wav"};
  EXPECT_EQ(authoring::StageConfigBytes(file), golden);

  stage::StageGame g;
  testing::WriteStageFile(g.Root(), "Moss", "StageConfig.bin", golden);
  g.Load(0);
  const auto rgb = [&g](int i) {
    const graphics::RgbEntry& c = g.e->gfx.MainPalette.ColourRGB[i];
    return std::array<int, 3>{c.red, c.green, c.blue};
  };
  EXPECT_EQ(rgb(96), (std::array<int, 3>{10, 20, 30}));
  EXPECT_EQ(rgb(97), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(rgb(127), (std::array<int, 3>{255, 128, 1}));
  // The game has no configuration file, so no shared scripts: the stage's start at type 2.
  const std::vector<std::string> stageScripts = g.services.Calls("CompileScript ");
  const std::vector<std::string> want = {"CompileScript Lamp.txt 2",
                                         "CompileScript Fireflies.txt 3"};
  // Each wanted call is searched for among the recorded ones, so this checks the type number given
  // to each script but neither the order of the calls nor the absence of others.
  for (const std::string& call : want) {
    EXPECT_NE(std::find(stageScripts.begin(), stageScripts.end(), call), stageScripts.end())
        << call;
  }
  EXPECT_STREQ(g.e->audio.sampleNames[0].data(), "Chime.wav");
  // The stage file holds the bare name Chime.wav, and the folder is added when it is loaded. The
  // size of 1 also fails if the sample is loaded twice.
  EXPECT_EQ(g.services.Calls("audio SampleFromFile Data/SoundFX/Chime.wav").size(), 1u);
}

// Holds the first two cells and the very last one to the guide, so that both the packing inside a
// cell and the distance between cells are checked.
TEST(GoldenStageFiles, Chunks) {
  const Bytes golden = testing::GoldenBytes("chunks-two-cells.golden");
  // 512 chunks of 64 cells at 3 bytes a cell: 512 * 64 * 3 = 98304.
  ASSERT_EQ(golden.size(), 98304u);
  std::vector<authoring::Chunk> chunks(512);
  // Tile 677 does not fit in 8 bits, so its number has to be spread over more than one byte of the
  // cell. The two solidity values differ, which shows up a swap between them.
  chunks[0][0] = {.tile = 677, .flip = 2, .plane = 1, .solidity = {3, 1}};
  chunks[0][1] = {.tile = 1, .flip = 0, .plane = 0, .solidity = {15, 0}};
  chunks[511][63] = {.tile = 1023, .flip = 3, .plane = 2, .solidity = {2, 2}};
  EXPECT_EQ(authoring::ChunksBytes(chunks), golden);

  stage::StageGame g;
  testing::WriteStageFile(g.Root(), "Moss", "128x128Tiles.bin", golden);
  g.Load(0);
  // The cell number counts through all chunks in one flat array: chunks[511][63] is 511 * 64 + 63
  // = 32767. Cell 2 was never set and must be all zero, which fails if bits of cell 1 spill over
  // into it.
  struct Want {
    int cell, tile, flip, plane, solid0, solid1;
  } wants[] = {
      {0, 677, 2, 1, 3, 1}, {1, 1, 0, 0, 15, 0}, {2, 0, 0, 0, 0, 0}, {32767, 1023, 3, 2, 2, 2}};
  for (const Want& w : wants) {
    const stage::ChunkCell& c = g.Stage().ChunkCells[w.cell];
    EXPECT_EQ(c.tile, w.tile) << w.cell;
    // The offset is worked out by the reader from the tile number, 256 for each tile: tile 677
    // gives 173312.
    EXPECT_EQ(c.tileOffset, w.tile * 256) << w.cell;
    EXPECT_EQ(c.Flip, w.flip) << w.cell;
    EXPECT_EQ(c.VisualPlane, w.plane) << w.cell;
    EXPECT_EQ(c.Solidity[0], w.solid0) << w.cell;
    EXPECT_EQ(c.Solidity[1], w.solid1) << w.cell;
  }
}

// Each tile has two mask records. The test makes one a floor and the other a roof, because the
// orientation decides which of the two height arrays receives the stored heights.
TEST(GoldenStageFiles, CollisionMasks) {
  const Bytes golden = testing::GoldenBytes("collision-masks-one-tile.golden");
  ASSERT_EQ(golden.size(), 30720u);
  // Only tile 0 is described, yet the golden file has the full 30720 bytes, so the writer has to
  // fill in the tiles that were not given.
  std::vector<authoring::TileMasks> masks(1);
  authoring::MaskRecord& floor = masks[0][0];
  // The four angles all differ, so two of them stored in the wrong order cannot go unnoticed.
  floor.floorAngle = 0x10;
  floor.rightWallAngle = 0x40;
  floor.leftWallAngle = 0xC0;
  floor.roofAngle = 0x80;
  // Heights run from 15 in column 0 down to 0 in column 15. Columns 12-15 get heights too,
  // although the bits below leave them out as not solid: the reader must ignore those heights.
  for (int c = 0; c < 16; ++c) floor.heights[c] = static_cast<uint8_t>(15 - c);
  floor.solidColumns = 0x0FFF;  // columns 0-11
  authoring::MaskRecord& roof = masks[0][1];
  roof.orientation = 1;
  roof.flags = 5;
  roof.roofAngle = 0x80;
  roof.heights.fill(3);
  roof.solidColumns = 0x0001;
  EXPECT_EQ(authoring::CollisionMasksBytes(masks), golden);

  stage::StageGame g;
  testing::WriteStageFile(g.Root(), "Moss", "CollisionMasks.bin", golden);
  g.Load(0);
  // The second index of masks picks the engine's mask: masks[0][0] is read into CollisionMasks[0]
  // and masks[0][1] into CollisionMasks[1].
  const stage::CollisionMask& p0 = g.Stage().CollisionMasks[0];
  EXPECT_EQ(p0.FloorAngle[0], 0x10);
  EXPECT_EQ(p0.RightWallAngle[0], 0x40);
  EXPECT_EQ(p0.LeftWallAngle[0], 0xC0);
  EXPECT_EQ(p0.RoofAngle[0], 0x80);
  for (int c = 0; c < 16; ++c) {
    // In a floor record a solid column takes the stored height as its floor and 15 as its roof, so
    // column 3 gives 12 and 15. A column that is not solid gets 64 and -64, both outside the range
    // 0-15 of real heights.
    EXPECT_EQ(p0.FloorHeight[c], c < 12 ? 15 - c : 64) << "column " << c;
    EXPECT_EQ(p0.RoofHeight[c], c < 12 ? 15 : -64) << "column " << c;
  }
  const stage::CollisionMask& p1 = g.Stage().CollisionMasks[1];
  EXPECT_EQ(p1.flags[0], 5);
  EXPECT_EQ(p1.RoofAngle[0], 0x80);
  // A roof record works the other way round: the stored height 3 becomes the roof and the floor is
  // 0. Only bit 0 is set in its solid columns, so column 1 is already empty.
  EXPECT_EQ(p1.FloorHeight[0], 0);
  EXPECT_EQ(p1.RoofHeight[0], 3);
  EXPECT_EQ(p1.RoofHeight[1], -64);
  // Heights of all tiles lie in one array, 16 to a tile, so index 16 is column 0 of tile 1.
  EXPECT_EQ(p0.FloorHeight[16], 64);  // tile 1 has no solid column
}

TEST(GoldenStageFiles, Backgrounds) {
  const Bytes golden = testing::GoldenBytes("backgrounds-one-layer.golden");
  authoring::BackgroundsFile file;
  file.hEntries = {{128, 64, 0}, {64, 0, 1}};
  authoring::BackgroundLayer layer;
  layer.width = 2;
  layer.height = 1;
  layer.kind = 1;
  layer.parallax = 32;
  layer.speed = 3;
  layer.lineScroll = {1, 3, 3, 3, 3, 2};
  layer.layout = {7, 9};
  file.layers = {layer};
  EXPECT_EQ(authoring::BackgroundsBytes(file), golden);

  stage::StageGame g;
  testing::WriteStageFile(g.Root(), "Moss", "Backgrounds.bin", golden);
  g.Load(0);
  const stage::StageState& st = g.Stage();
  ASSERT_EQ(st.HScrollEntryCount, 2);
  EXPECT_EQ(st.VScrollEntryCount, 0);
  EXPECT_EQ(st.HScrollEntries[0].parallaxFactor, 128);
  EXPECT_EQ(st.HScrollEntries[0].scrollSpeed, 64 << 10);  // 64 = one pixel per frame, in 16.16
  EXPECT_EQ(st.HScrollEntries[1].deform, 1);
  // The file's first layer becomes StageLayers[1], because StageLayers[0] is filled from the act's
  // own layout. With one layer in the file, StageLayers[2] stays kLayerNone.
  const stage::StageLayer& l = st.StageLayers[1];
  EXPECT_EQ(l.kind, stage::kLayerHScroll);
  EXPECT_EQ(l.width, 2);
  EXPECT_EQ(l.height, 1);
  EXPECT_EQ(l.parallaxFactor, 32);
  EXPECT_EQ(l.scrollSpeed, 3 << 10);
  // Seven rows are compared though six were given; the seventh must be 0, which catches a reader
  // that carries the last value on.
  const std::vector<uint8_t> rows(l.lineScroll.begin(), l.lineScroll.begin() + 7);
  EXPECT_EQ(rows, (std::vector<uint8_t>{1, 3, 3, 3, 3, 2, 0}));
  EXPECT_EQ(l.layout[0], 7);
  EXPECT_EQ(l.layout[1], 9);
  EXPECT_EQ(st.StageLayers[2].kind, stage::kLayerNone);
}

TEST(GoldenStageFiles, ActLayout) {
  const Bytes golden = testing::GoldenBytes("act-two-objects.golden");
  authoring::ActFile file;
  file.title = "MOSS-1";
  file.activeLayers = {0, 1, 9, 9};
  file.frontSlot = 1;
  file.width = 2;
  file.height = 1;
  // 258 needs more than one byte, so chunk numbers cut to 8 bits would come back as 2.
  file.layout = {5, 258};
  file.extra = {0xAA, 0xBB};
  file.objects = {{1, 0, 64, 256}, {3, 7, 300, 16}};
  EXPECT_EQ(authoring::ActLayoutBytes(file), golden);

  stage::StageGame g;
  testing::WriteStageFile(g.Root(), "Moss", "Act1.bin", golden);
  g.Load(0);
  const stage::StageState& st = g.Stage();
  EXPECT_STREQ(st.ActTitle, "MOSS-1");
  // The split is the index just after the dash: in "MOSS-1" the dash is at 4, so the second part
  // starts at 5.
  EXPECT_EQ(st.ActTitleSplit, 5);
  EXPECT_EQ(st.ActiveLayers, (std::array<uint8_t, 4>{0, 1, 9, 9}));
  EXPECT_EQ(st.FrontLayerSlot, 1);
  EXPECT_EQ(st.StageLayers[0].layout[0], 5);
  EXPECT_EQ(st.StageLayers[0].layout[1], 258);
  // The boundaries follow from the layout size at 128 pixels a chunk: 2 * 128 = 256 across and 1 *
  // 128 = 128 down.
  EXPECT_EQ(st.XBoundary2, 256);
  EXPECT_EQ(st.YBoundary2, 128);
  // The player start places player 0; the other object takes the first act slot after it.
  EXPECT_EQ(g.e->players.players[0].XPos, 64 << 16);
  EXPECT_EQ(g.e->players.players[0].YPos, 256 << 16);
  const objects::ObjectEntity& object = g.e->objects.entities[objects::kFirstActSlot + 1];
  EXPECT_EQ(object.Type, 3);
  EXPECT_EQ(object.PropertyValue, 7);
  EXPECT_EQ(object.XPos, 300 << 16);
  EXPECT_EQ(object.YPos, 16 << 16);
}

// [SECTION] Character animation files

TEST(GoldenAnimation, WriterAndReader) {
  const Bytes golden = testing::GoldenBytes("animation-one-character.golden");
  authoring::AnimationFile file;
  file.sheets[0] = "Hero.gif";
  authoring::AnimationRecord walk;
  walk.speed = 30;
  walk.loopFrame = 1;
  // The frames differ only in their X, 16 and 40, so reading frame 1 below proves that the reader
  // steps over exactly one frame record. The negative pivots must keep their sign.
  walk.frames = {{0, 0, 16, 32, 24, 32, -12, -32}, {0, 0, 40, 32, 24, 32, -12, -32}};
  file.animations = {walk};
  authoring::HitboxRecord box;
  box.left = {-8, -8, -16, -16, -8, -8, -16, -16};
  box.top = {-16, -16, -8, -8, -16, -16, -8, -8};
  box.right = {8, 8, 16, 16, 8, 8, 16, 16};
  box.bottom = {16, 16, 8, 8, 16, 16, 8, 8};
  file.hitboxes = {box};
  EXPECT_EQ(authoring::AnimationBytes(file), golden);

  testing::TempDir dir;
  testing::WriteFile(dir.path() / "Data/Animations/Hero.ani", golden);
  auto e = MakeEngine();
  e->pack.root = dir.str();
  ASSERT_TRUE(player::LoadAnimationFile(PlayerOf(*e), "Hero.ani", 0));
  const player::AnimationEntry& a = player::Animation(e->players, 0, 0);
  EXPECT_EQ(a.FrameCount, 2);
  EXPECT_EQ(a.Speed, 30);
  EXPECT_EQ(a.LoopFrame, 1);
  const player::AnimationFrame& f = player::AnimationFrameOf(e->players, 0, 0, 1);
  EXPECT_EQ(f.X, 40);
  EXPECT_EQ(f.Y, 32);
  EXPECT_EQ(f.Width, 24);
  EXPECT_EQ(f.Height, 32);
  EXPECT_EQ(f.PivotX, -12);
  EXPECT_EQ(f.PivotY, -32);
  EXPECT_EQ(f.Sheet, 16);  // sheet 0 of character slot 0
  EXPECT_EQ(f.Hitbox, 0);
  const player::Hitbox& h = player::HitboxAt(e->players, 0);
  EXPECT_EQ(h.Left[0], -8);
  EXPECT_EQ(h.Top[0], -16);
  EXPECT_EQ(h.Right[0], 8);
  EXPECT_EQ(h.Bottom[0], 16);
  // Entries past the first are checked as well, since entry 0 alone would not show a wrong step
  // between the eight boxes of a record.
  EXPECT_EQ(h.Left[2], -16);
  EXPECT_EQ(h.Bottom[7], 8);
}

// [SECTION] Videos

TEST(GoldenVideo, WriterAndReader) {
  const Bytes golden = testing::GoldenBytes("video-one-frame-2x1.golden");
  authoring::VideoFrame frame;
  frame.width = 2;
  frame.height = 1;
  // 384 bytes are 128 colours of three bytes. Byte 3 is therefore the red part of colour 1, which
  // is why Colour32[1] must end up as 0xFF0000.
  frame.palette.assign(384, 0);
  frame.palette[3] = 255;
  frame.imageData = {0x08, 0x05, 0x00, 0x03, 0x04, 0x08, 0x08, 0x00};
  EXPECT_EQ(authoring::VideoBytes({frame}), golden);

  testing::GfxGame game;
  game.Put("Data/Sprites/Intro.zv", golden);
  EXPECT_EQ(graphics::LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Intro.zv"), 0);
  EXPECT_EQ(game.g().VideoState.frameCount, 1);
  graphics::NextVideoFrame(game.g());
  EXPECT_EQ(game.SheetPixels(0), (Bytes{1, 1}));
  EXPECT_EQ(game.g().MainPalette.Colour32[1], 0xFF0000u);
}

// [SECTION] The data pack

TEST(GoldenPack, WriterAndReader) {
  const Bytes golden = testing::GoldenBytes("pack-one-file-one-music.golden");
  testing::TempDir dir;
  testing::WriteFile(dir.path() / "Data/Game/A.txt", std::string("hi"));
  testing::WriteFile(dir.path() / "Data/Music/T.ogg", std::string("ok"));
  std::string error;
  ASSERT_TRUE(data::WritePack(dir.str(), (dir.path() / "Data.bin").string(), error)) << error;
  EXPECT_EQ(testing::ReadFile(dir.path() / "Data.bin"), golden);

  // A second folder with nothing but the pack in it: the files opened below can only come from
  // Data.bin, not from loose copies on disk.
  testing::TempDir packed;
  testing::WriteFile(packed.path() / "Data.bin", golden);
  data::DataPack pack;
  pack.root = packed.str();
  ASSERT_TRUE(data::DetectPack(pack, "Data.bin"));
  data::FileInfo info;
  ASSERT_TRUE(data::OpenFile(pack, "Data/Game/A.txt", info));
  EXPECT_EQ(info.size, 2u);
  uint8_t text[2] = {};
  data::ReadBytes(pack, text, 2);
  EXPECT_EQ(std::string(text, text + 2), "hi");
  // ReadBytes is given the pack and no file, so the pack itself keeps track of the open file; this
  // one is closed before the next is opened.
  data::CloseFile(pack);
  // Music is handed to the sound library as a part of the pack: its place and size.
  ASSERT_TRUE(data::OpenFile(pack, "Data/Music/T.ogg", info));
  EXPECT_EQ(info.size, 2u);
  EXPECT_EQ(info.packOffset, 58u);  // 36 + the first record (12) + the name and size (10)
  // The offset counts from the start of the whole pack file, so it can index the golden bytes
  // directly and must hit the first letter of "ok".
  EXPECT_EQ(golden[info.packOffset], 'o');
  data::CloseFile(pack);
}

}  // namespace
}  // namespace zephrin
