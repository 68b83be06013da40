// The sheet table, the graphics memory and the GIF, BMP and .gfx loaders, with hand-built files
// for the edge cases (the real-file comparisons are in real_images_test.cpp).
#include "graphics/sprite_sheets.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/image_files.h"

namespace zephrin::graphics {
namespace {

using testing::BmpFile;
using testing::Bytes;
using testing::GfxFile;
using testing::GfxGame;
using testing::GifFile;
using testing::GifImageData;
using testing::LiteralGifImageData;
using testing::WithWidths;

constexpr uint8_t kUntouched = 0xEE;

Bytes Ramp(size_t n, int start = 1) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((start + i) % 251 + 1);
  return b;
}

// A GIF sheet file whose pixels are `pixels`, under Data/Sprites/.
void PutGif(GfxGame& game, const std::string& name, int w, int h, const Bytes& pixels) {
  game.Put("Data/Sprites/" + name, GifFile(w, h, LiteralGifImageData(pixels)));
}

TEST(SpriteSheets, NamesAreFoundAgainIgnoringCaseAndTheLoaderFollowsTheLastCharacter) {
  GfxGame game;
  PutGif(game, "Player.gif", 4, 2, Ramp(8));
  PutGif(game, "Title.gif", 2, 2, Ramp(4, 50));
  game.Put("Data/Sprites/Shot.bmp", BmpFile(4, 1, {9, 8, 7, 6}));
  game.Put("Data/Sprites/Shot.png", BmpFile(4, 1, {9, 8, 7, 6}));
  PutGif(game, "Upper.GIF", 2, 2, Ramp(4));

  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Player.gif"), 0);
  EXPECT_STREQ(game.g().SpriteSheets[0].name, "Data/Sprites/Player.gif");
  const uint32_t used = game.g().GfxMemoryUsed;
  std::filesystem::remove(game.dir.path() / "Data/Sprites/Player.gif");
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Player.gif"),
            0);  // found by name, not read again
  EXPECT_EQ(game.g().GfxMemoryUsed, used);

  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Title.gif"), 1);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Title.GIF"), 1);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Shot.bmp"), 2);
  EXPECT_EQ(game.SheetPixels(2), (Bytes{9, 8, 7, 6}));
  // Only the last character counts, in lower case: ".png" ends in 'g' and ".GIF" in 'F', so
  // neither loads; the slot is returned and stays empty.
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Shot.png"), 3);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Upper.GIF"), 3);
  EXPECT_EQ(game.g().SpriteSheets[3].name[0], 0);
  // A missing file: the slot is returned and stays empty.
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Missing.gif"), 3);
  EXPECT_EQ(game.g().SpriteSheets[3].name[0], 0);
}

TEST(SpriteSheets, SheetsPackOneAfterAnotherAndRemovalCompactsTheStore) {
  GfxGame game;
  const Bytes a = Ramp(100 * 100, 1), b = Ramp(50 * 20, 2), c = Ramp(10 * 10, 3);
  PutGif(game, "A.gif", 100, 100, a);
  PutGif(game, "B.gif", 50, 20, b);
  PutGif(game, "C.gif", 10, 10, c);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "A.gif"), 0);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "B.gif"), 1);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "C.gif"), 2);
  const auto& s = game.g().SpriteSheets;
  EXPECT_EQ(s[0].offset, 0u);
  EXPECT_EQ(s[1].offset, 10000u);
  EXPECT_EQ(s[2].offset, 11000u);
  EXPECT_EQ(game.g().GfxMemoryUsed, 11100u);
  EXPECT_EQ(game.SheetPixels(0), a);

  RemoveSpriteSheet(game.g(), "data/sprites/a.GIF", -1);
  EXPECT_EQ(s[0].name[0], 0);
  EXPECT_EQ(s[1].offset, 0u);
  EXPECT_EQ(s[2].offset, 1000u);
  EXPECT_EQ(game.g().GfxMemoryUsed, 1100u);
  EXPECT_EQ(game.SheetPixels(1), b);
  EXPECT_EQ(game.SheetPixels(2), c);

  // The search stops at the gap in slot 0, so B is loaded a second time there.
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "B.gif"), 0);
  EXPECT_EQ(s[0].offset, 1100u);
  EXPECT_EQ(game.g().GfxMemoryUsed, 2100u);
  // Removing by name takes the last slot that matches; removing an empty slot does nothing.
  RemoveSpriteSheet(game.g(), "Data/Sprites/B.gif", -1);
  EXPECT_STREQ(s[0].name, "Data/Sprites/B.gif");
  EXPECT_EQ(s[1].name[0], 0);
  EXPECT_EQ(s[0].offset, 100u);
  EXPECT_EQ(s[2].offset, 0u);
  RemoveSpriteSheet(game.g(), "", 1);
  RemoveSpriteSheet(game.g(), "Data/Sprites/Nothing.gif", -1);
  RemoveSpriteSheet(game.g(), nullptr, 99);
  EXPECT_EQ(game.g().GfxMemoryUsed, 1100u);
  EXPECT_EQ(game.SheetPixels(0), b);
  EXPECT_EQ(game.SheetPixels(2), c);

  // Clearing empties every name and the count, and keeps sizes and offsets.
  ClearSpriteSheets(game.g());
  EXPECT_EQ(game.g().GfxMemoryUsed, 0u);
  EXPECT_EQ(s[0].name[0], 0);
  EXPECT_EQ(s[0].width, 50);
  EXPECT_EQ(s[0].offset, 100u);
}

TEST(SpriteSheets, ASeventeenthNameReturnsZeroWithoutLoading) {
  GfxGame game;
  for (int i = 0; i < 17; ++i) PutGif(game, "S" + std::to_string(i) + ".gif", 2, 1, {1, 2});
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(),
                              ("S" + std::to_string(i) + ".gif").c_str()),
              i);
  }
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "S16.gif"), 0);
  EXPECT_EQ(game.g().GfxMemoryUsed, 32u);
  EXPECT_STREQ(game.g().SpriteSheets[0].name, "Data/Sprites/S0.gif");
}

TEST(SpriteSheets, GfxStreamsRunLengthDecode) {
  struct Case {
    int width, height;
    Bytes stream, expected;
  };
  const Case cases[] = {
      {4, 1, {0x05, 0xFF, 0x07, 0x03, 0xFF, 0xFF}, {5, 7, 7, 7}},
      {4, 1, {0xFF, 0x02, 0x00, 0x03, 0xFF, 0xFF, 0x09}, {3, kUntouched, kUntouched, kUntouched}},
      {3, 1, {0x01, 0x02}, {1, 2, kUntouched}},                 // no end mark
      {3, 1, {0x01, 0xFF, 0x04}, {1, kUntouched, kUntouched}},  // cut inside a run
      {2, 1, {0xFF, 0x06, 0x09, 0xFF, 0xFF}, {6, 6}},           // a run past the sheet is cut there
  };
  for (const Case& c : cases) {
    GfxGame game;
    game.g().GfxMemory.fill(kUntouched);
    game.Put("Data/Sprites/A.gfx", GfxFile(c.width, c.height, c.stream));
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "A.gfx"), 0);
    EXPECT_EQ(game.SheetPixels(0), c.expected);
    EXPECT_EQ(game.g().GfxMemory[static_cast<size_t>(c.width) * c.height], kUntouched);
  }
}

TEST(SpriteSheets, BmpRowsComeFromTheEndOfTheFileBottomUp) {
  GfxGame game;
  Bytes rows(32);
  for (int i = 0; i < 32; ++i) rows[i] = static_cast<uint8_t>(i);
  game.Put("Data/Sprites/A.bmp", BmpFile(16, 2, rows));
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "A.bmp"), 0);
  Bytes expected(32);
  for (int i = 0; i < 16; ++i) {
    expected[i] = static_cast<uint8_t>(16 + i);
    expected[16 + i] = static_cast<uint8_t>(i);
  }
  EXPECT_EQ(game.SheetPixels(0), expected);
}

TEST(SpriteSheets, BmpLargerThanItsFileReadsZeroBeforeTheFileStart) {
  GfxGame game;
  game.g().GfxMemory.fill(kUntouched);
  // Claims 100 x 100 but holds 1,078 header bytes and 22 pixels: the sheet's last rows (the
  // file's first) would lie before the file's start.
  Bytes file = BmpFile(100, 100, Bytes(22, 0x33));
  game.Put("Data/Sprites/Big.bmp", file);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Big.bmp"), 0);
  const Bytes pixels = game.SheetPixels(0);
  // The top row is the file's last 100 bytes: 78 header/palette bytes, then the 22 pixels.
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 100, file.end() - 100));
  // Rows 1-10 hold the rest of the file, each row the 100 bytes before the row above; below
  // that the rows would lie before the file's start and read as 0.
  for (int r = 1; r <= 10; ++r) {
    EXPECT_TRUE(std::equal(pixels.begin() + r * 100, pixels.begin() + r * 100 + 100,
                           file.begin() + (10 - r) * 100))
        << "row " << r;
  }
  EXPECT_EQ(std::count(pixels.begin() + 1100, pixels.end(), 0), 10000 - 1100);
  EXPECT_EQ(game.g().GfxMemory[10000], kUntouched);
  // Negative sizes give an empty sheet that reserves nothing.
  game.Put("Data/Sprites/Neg.bmp", BmpFile(4, -4, Bytes(16, 1)));
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Neg.bmp"), 1);
  EXPECT_EQ(game.g().GfxMemoryUsed, 10000u);
  EXPECT_EQ(game.g().GfxMemory[10000], kUntouched);
}

TEST(SpriteSheets, GifLoaderSkipsExtensionsAndLocalTablesAndFollowsInterlacing) {
  GfxGame game;
  Bytes pixels(10);
  for (int i = 0; i < 10; ++i) pixels[i] = static_cast<uint8_t>(i + 1);
  // An interlaced 1 x 10 picture arrives in row order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  const Bytes comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 0};
  game.Put("Data/Sprites/I.gif", GifFile(1, 10, LiteralGifImageData(pixels), 0xC0, comment));
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "I.gif"), 0);
  EXPECT_EQ(game.SheetPixels(0), (Bytes{1, 6, 4, 7, 3, 8, 5, 9, 2, 10}));
}

TEST(SpriteSheets, MalformedCodesEndTheRowAndDecodingGoesOnWithTheNext) {
  // Code size 2: clear 4, end 5, first free 6.
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> codes;
    Bytes expected;
    int minCodeSize = 2;
  };
  const uint8_t U = kUntouched;
  const Case cases[] = {
      {"end code inside a row", 4, 2, {4, 1, 2, 5, 3, 3, 3, 3}, {1, 2, U, U, 3, 3, 3, 3}},
      {"code above the next free one", 4, 2, {4, 1, 7, 2, 2, 2, 2}, {1, U, U, U, 2, 2, 2, 2}},
      {"multi-byte code just after a clear", 2, 2, {4, 6, 1, 2}, {U, U, 1, 2}},
      {"string across a row end", 3, 2, {4, 1, 2, 6, 3, 3, 5}, {1, 2, 1, 2, 3, 3}},
      // The end code ends the row the string ran into, not the one it started in.
      {"end code after a string across a row end",
       3,
       3,
       {4, 1, 2, 6, 5, 3, 3, 3},
       {1, 2, 1, 2, U, U, 3, 3, 3}},
      {"code defined by its own use", 3, 1, {4, 1, 6, 5}, {1, 1, 1}},
      // The last byte's padding bits still make one 4-bit code (0).
      {"data end before the picture", 2, 3, {4, 1, 2, 3}, {1, 2, 3, 0, U, U}},
      {"code size too large", 2, 1, {}, {U, U}, 12},
  };
  for (const Case& c : cases) {
    GfxGame game;
    game.g().GfxMemory.fill(kUntouched);
    const Bytes data = c.minCodeSize == 12 ? Bytes{12, 1, 0xFF, 0}
                                           : GifImageData(c.minCodeSize, WithWidths(2, c.codes));
    game.Put("Data/Sprites/M.gif", GifFile(c.width, c.height, data));
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "M.gif"), 0) << c.what;
    EXPECT_EQ(game.SheetPixels(0), c.expected) << c.what;
    EXPECT_EQ(game.g().GfxMemory[c.expected.size()], U) << c.what;
  }
}

TEST(SpriteSheets, FillingTheStoreShowsTheMessageAndKeepsTheReservation) {
  const std::string kLine = "Gfx Memory\tEnd of Graphics Buffer has been reached!";
  // A load that brings the count to exactly 4 MiB shows the message although the sheet fits: a
  // GIF is then left undecoded, a BMP or .gfx sheet is filled.
  struct Case {
    const char* name;
    Bytes file;
    bool filled;
  };
  const Case cases[] = {
      {"A.gif", GifFile(10, 10, LiteralGifImageData(Bytes(100, 7))), false},
      {"A.bmp", BmpFile(10, 10, Bytes(100, 7)), true},
      {"A.gfx", GfxFile(10, 10, {0xFF, 7, 100, 0xFF, 0xFF}), true},
  };
  for (const Case& c : cases) {
    GfxGame game;
    game.g().GfxMemory.fill(kUntouched);
    game.g().GfxMemoryUsed = kGfxMemorySize - 100;
    game.Put(std::string("Data/Sprites/") + c.name, c.file);
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), c.name), 0);
    EXPECT_EQ(game.g().GfxMemoryUsed, kGfxMemorySize) << c.name;
    ASSERT_EQ(game.backend.uiLog.size(), 1u) << c.name;
    EXPECT_EQ(game.backend.uiLog[0], kLine);
    EXPECT_EQ(game.g().GfxMemory[kGfxMemorySize - 1], c.filled ? 7 : kUntouched) << c.name;
    EXPECT_EQ(game.g().GfxMemory[kGfxMemorySize - 101], kUntouched) << c.name;

    // The next load lies wholly past the store: the message again, nothing written.
    game.Put("Data/Sprites/B.bmp", BmpFile(4, 1, Bytes(4, 9)));
    EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "B.bmp"), 1);
    EXPECT_EQ(game.g().SpriteSheets[1].offset, kGfxMemorySize);
    EXPECT_EQ(game.backend.uiLog.size(), 2u);
  }
}

TEST(SpriteSheets, HugeSheetsReserveWithoutWritingOrWrapping) {
  GfxGame game;
  game.g().GfxMemory.fill(kUntouched);
  game.Put("Data/Sprites/Huge.gif", GifFile(65535, 65535, LiteralGifImageData(Bytes(300, 5))));
  game.Put("Data/Sprites/Huge.bmp", BmpFile(65535, 65535, Bytes(300, 5)));
  game.Put("Data/Sprites/Huge.gfx", GfxFile(65535, 65535, {0xFF, 5, 255, 0xFF, 5, 255}));
  game.Put("Data/Sprites/Small.gif", GifFile(2, 1, LiteralGifImageData({3, 4})));
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Small.gif"), 0);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Huge.gif"), 1);
  EXPECT_EQ(game.g().GfxMemoryUsed, 2u + 65535u * 65535u);
  EXPECT_EQ(game.backend.uiLog.size(), 1u);
  EXPECT_EQ(game.g().GfxMemory[2], kUntouched);  // undecoded
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Huge.bmp"), 2);
  EXPECT_EQ(LoadSpriteSheet(game.g(), game.pack(), game.ui(), "Huge.gfx"), 3);
  EXPECT_EQ(game.g().GfxMemoryUsed, 0xFFFFFFFFu);  // saturated, never wrapped back
  EXPECT_EQ(game.backend.uiLog.size(), 3u);
  EXPECT_EQ(game.g().GfxMemory[2], kUntouched);
  // Removing the huge GIF moves the rest down; the small sheet keeps its pixels.
  RemoveSpriteSheet(game.g(), "Data/Sprites/Huge.gif", -1);
  EXPECT_EQ(game.SheetPixels(0), (Bytes{3, 4}));
}

TEST(SpriteSheets, TruncatedFilesWriteNothingOutsideTheirSheet) {
  const Bytes gif = testing::ReadFile(testing::ImageFixture("pil_tiles_64x40.gif"));
  const Bytes bmp = testing::ReadFile(testing::ImageFixture("pil_64x20.bmp"));
  const Bytes gfx = GfxFile(64, 40, Ramp(2000));
  ASSERT_GT(gif.size(), 1000u);
  ASSERT_GT(bmp.size(), 1000u);
  GfxGame game;
  for (const auto& [name, full] : {std::pair{"T.gif", gif}, {"T.bmp", bmp}, {"T.gfx", gfx}}) {
    for (size_t cut : {size_t{0}, size_t{5}, size_t{13}, size_t{780}, size_t{800}, size_t{801},
                       full.size() / 2, full.size() - 3, full.size() - 1}) {
      ClearSpriteSheets(game.g());
      game.g().GfxMemory.fill(kUntouched);
      game.Put(std::string("Data/Sprites/") + name, Bytes(full.begin(), full.begin() + cut));
      LoadSpriteSheet(game.g(), game.pack(), game.ui(), name);
      const SpriteSheet& s = game.g().SpriteSheets[0];
      const size_t size = s.width > 0 && s.height > 0 ? size_t(s.width) * s.height : 0;
      ASSERT_LE(size, 64u * 40u) << name << " cut " << cut;
      const auto& m = game.g().GfxMemory;
      EXPECT_EQ(std::count(m.begin() + size, m.begin() + 65536, kUntouched), 65536 - size)
          << name << " cut " << cut;
    }
  }
}

}  // namespace
}  // namespace zephrin::graphics
