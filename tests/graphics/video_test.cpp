// Videos made by `zephrin-tool make-video` from GIF frames written by PIL, played frame by frame;
// and videos with bad records.
#include <gtest/gtest.h>

#include "data/pack_writer.h"
#include "engine/engine.h"
#include "engine/save_state.h"
#include "graphics/palette.h"
#include "graphics/sprite_sheets.h"
#include "support/image_files.h"

namespace zephrin::graphics {
namespace {

using testing::Bytes;
using testing::GfxGame;
using testing::ImageFixture;

// Single quotes keep a path with spaces together as one argument in the tool's command line; the
// path must not contain a single quote itself.
std::string Q(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// Builds Data/Sprites/Intro.zv in the game folder from the three fixture frames.
void MakeIntro(GfxGame& game) {
  // The output path comes first, then the frames in playing order. The ASSERT below leaves only
  // this helper, so after a failed tool run the calling test goes on without a video.
  std::string args = "make-video " + Q(game.dir.path() / "Data/Sprites/Intro.zv");
  for (int k = 0; k < 3; ++k)
    args += " " + Q(ImageFixture("video_frame" + std::to_string(k) + ".gif"));
  std::filesystem::create_directories(game.dir.path() / "Data/Sprites");
  std::string err;
  ASSERT_EQ(testing::RunTool(args, nullptr, &err), 0) << err;
}

// Entries 1-127 come from the frame's colour table; entry 0 is always black.
void ExpectPaletteOf(GfxGame& game, int k) {
  const Bytes gif = testing::ReadFile(ImageFixture("video_frame" + std::to_string(k) + ".gif"));
  const Palette& p = game.g().MainPalette;
  EXPECT_EQ(p.Colour32[0], 0u);
  for (int i = 1; i < 128; ++i) {
    // A GIF's global colour table follows the 6-byte signature and the 7-byte screen descriptor,
    // three bytes per colour: entry 1 is at 16, entry 127 at 394.
    const uint8_t* c = gif.data() + 13 + 3 * i;
    ASSERT_EQ(p.ColourRGB[i].red, c[0]) << "entry " << i;
    ASSERT_EQ(p.ColourRGB[i].green, c[1]) << "entry " << i;
    ASSERT_EQ(p.ColourRGB[i].blue, c[2]) << "entry " << i;
    ASSERT_EQ(p.Colour32[i], static_cast<uint32_t>(c[0] << 16 | c[1] << 8 | c[2]));
  }
}

Bytes FramePixels(int k) {
  return testing::ReadFile(ImageFixture("video_frame" + std::to_string(k) + ".gif.idx"));
}

void ExpectFrame(GfxGame& game, int slot, int k) {
  SCOPED_TRACE("frame " + std::to_string(k));
  EXPECT_EQ(game.SheetPixels(slot), FramePixels(k));
  ExpectPaletteOf(game, k);
}

// Little-endian. The top byte is widened to unsigned before the shift, because a value of 0x80 or
// more shifted by 24 would not fit in an int.
uint32_t U32At(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Inverse of U32At, low byte first: 0x7FFFFFF0 is stored as F0 FF FF 7F. The four bytes must
// already exist in b.
void PutU32At(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(Video, FramesPlayInOrderThenPlaybackEnds) {
  GfxGame game;
  MakeIntro(game);
  // Set before loading, so that the check after the last frame can show that the frames' colours
  // stop at entry 127.
  SetPaletteEntry(game.g(), 200, 1, 2, 3);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Intro.zv"), 0);
  const VideoPlayback& v = game.g().VideoState;
  EXPECT_EQ(v.playing, 1);
  EXPECT_EQ(v.frameCount, 3);
  // The header takes six bytes (frame count, width and height, two bytes each), so the first
  // record starts at 6. Loading reserves the sheet but plays no frame yet.
  EXPECT_EQ(v.nextFramePosition, 6);
  EXPECT_EQ(game.g().SpriteSheets[0].width, 24);
  EXPECT_EQ(game.g().SpriteSheets[0].height, 16);
  EXPECT_EQ(game.g().GfxMemoryUsed, 24u * 16u);
  for (int k = 0; k < 3; ++k) {
    NextVideoFrame(game.g());
    EXPECT_EQ(v.frameIndex, k + 1);
    ExpectFrame(game, 0, k);
  }
  EXPECT_EQ(game.g().MainPalette.Colour32[200], 0x010203u);  // entries 128-255 untouched
  NextVideoFrame(game.g());  // after the last frame: playback ends, the sheet keeps frame 3
  EXPECT_EQ(v.playing, 0);
  EXPECT_EQ(v.reader.file, nullptr);
  // A call after the end must be harmless: picture and palette are still those of the third frame.
  NextVideoFrame(game.g());
  ExpectFrame(game, 0, 2);
}

TEST(Video, TheVideoReadsOnWhileOtherFilesAreOpenedAndFromAPack) {
  GfxGame loose;
  MakeIntro(loose);
  loose.Put("Data/Sprites/Other.gif", testing::GifFile(2, 1, testing::LiteralGifImageData({1, 2})));
  testing::TempDir packed;
  std::string error;
  ASSERT_TRUE(data::WritePack(loose.dir.str(), (packed.path() / "Data.bin").string(), error));
  // The same steps run twice: only the second folder holds Data.bin, so there the video is read
  // out of the pack.
  for (const std::string& root : {loose.dir.str(), packed.str()}) {
    GfxGame game;
    game.e().pack.root = root;
    data::DetectPack(game.e().pack, "Data.bin");
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Intro.zv"), 0);
    NextVideoFrame(game.g());
    // Opening this file between two frames would disturb the video's position if playback shared
    // the main reader. Its pixels are checked too, since they lie right behind the video's 384
    // bytes.
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Other.gif"),
              1);  // the main reader opens another file
    NextVideoFrame(game.g());
    ExpectFrame(game, 0, 1);
    EXPECT_EQ(game.SheetPixels(1), (Bytes{1, 2}));
  }
}

// A saved state goes on with the video where it was: the state's engine opens the file again
// and reads the next frame, loose and from a pack alike.
TEST(Video, ASavedStateGoesOnWithTheNextFrame) {
  GfxGame loose;
  MakeIntro(loose);
  testing::TempDir packed;
  std::string error;
  ASSERT_TRUE(data::WritePack(loose.dir.str(), (packed.path() / "Data.bin").string(), error));
  for (const std::string& root : {loose.dir.str(), packed.str()}) {
    SCOPED_TRACE(root);
    GfxGame game;
    game.e().pack.root = root;
    data::DetectPack(game.e().pack, "Data.bin");
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Intro.zv"), 0);
    NextVideoFrame(game.g());
    std::vector<uint8_t> state;
    engine::SaveState(game.e(), state);

    GfxGame later;
    later.e().pack.root = root;
    data::DetectPack(later.e().pack, "Data.bin");
    ASSERT_TRUE(engine::LoadState(later.e(), state.data(), state.size(), error)) << error;
    NextVideoFrame(later.g());
    ExpectFrame(later, 0, 1);
    NextVideoFrame(later.g());
    ExpectFrame(later, 0, 2);
  }
}

TEST(Video, FramesOfARemovedSheetAreNotWritten) {
  GfxGame game;
  MakeIntro(game);
  // Same size as the video, 24 x 16 = 384 pixels, so a frame still written to the old place would
  // overwrite the nines.
  game.Put("Data/Sprites/Other.gif",
           testing::GifFile(24, 16, testing::LiteralGifImageData(Bytes(384, 9))));
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Intro.zv"), 0);
  NextVideoFrame(game.g());
  RemoveSpriteSheet(game.g(), "Data/Sprites/Intro.zv", -1);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Other.gif"),
            0);  // takes the slot and the memory
  NextVideoFrame(game.g());
  EXPECT_EQ(game.SheetPixels(0), Bytes(384, 9));
  ExpectPaletteOf(game, 1);  // the frame's colours still arrive
}

TEST(Video, BadRecordsReadZerosAndPlaybackStillEnds) {
  GfxGame source;
  MakeIntro(source);
  const Bytes good = testing::ReadFile(source.dir.path() / "Data/Sprites/Intro.zv");
  const uint32_t firstLength = U32At(good, 6);
  // The first record must leave data behind it, or the cut below could not fall inside the second
  // frame.
  ASSERT_LT(6 + firstLength, good.size());

  struct Case {
    const char* what;
    Bytes file;
    int frames;  // NextVideoFrame calls before playback ends
  };
  Bytes pastEnd = good;
  PutU32At(pastEnd, 6, 0x7FFFFFF0);  // the first record claims to run far past the end
  // Only the low byte of the frame count changes. Ten frames are then expected from three records,
  // so the count ends playback, not the end of the data.
  Bytes moreFrames = good;
  moreFrames[0] = 10;
  Bytes cut(good.begin(), good.begin() + 6 + firstLength + 384 + 40);
  // Width and height both become 65535, far more than the 4 MiB store can hold.
  Bytes huge = good;
  huge[2] = huge[3] = huge[4] = huge[5] = 0xFF;
  const Case cases[] = {
      {"record length past the end", pastEnd, 3}, {"more frames than records", moreFrames, 10},
      {"cut inside the second frame", cut, 3},    {"no frames", Bytes{0, 0, 24, 0, 16, 0}, 0},
      {"65535 x 65535 frames", huge, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GfxGame game;
    game.g().GfxMemory.fill(0xEE);
    game.Put("Data/Sprites/Bad.zv", c.file);
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Bad.zv"), 0);
    // Playback must stay on after each counted frame, the last included; only the following call
    // turns it off. With no frames the loop is skipped and the first call ends playback.
    for (int k = 0; k < c.frames; ++k) {
      NextVideoFrame(game.g());
      EXPECT_EQ(game.g().VideoState.playing, 1);
    }
    NextVideoFrame(game.g());
    EXPECT_EQ(game.g().VideoState.playing, 0);
    const SpriteSheet& s = game.g().SpriteSheets[0];
    // The sheet starts at offset 0, so byte 384 is the first one behind it. The huge video has no
    // such byte inside the store; there the single message from loading is checked, which also
    // shows that playing frames adds no more.
    if (s.width == 24) {
      EXPECT_EQ(game.g().GfxMemory[24 * 16], 0xEE);  // nothing past the sheet
    } else {
      EXPECT_EQ(game.backend.uiLog.size(), 1u);  // the store is exhausted
    }
  }
  // The first frame of the cut video is whole; the second keeps what the picture had.
  GfxGame game;
  game.Put("Data/Sprites/Cut.zv", cut);
  LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Cut.zv");
  NextVideoFrame(game.g());
  ExpectFrame(game, 0, 0);
}

}  // namespace
}  // namespace zephrin::graphics
