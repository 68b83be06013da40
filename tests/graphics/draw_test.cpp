// Sprite drawing: clipping, transparency, ink effects, scaling and rotation.
#include "graphics/draw.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/engine.h"

namespace zephrin::graphics {
namespace {

constexpr uint8_t kBack = 0xEE;  // what the frame holds before drawing

// An engine with sheet 3: a 32 x 24 picture at offset 1000 whose pixel (x, y) is
// 1 + (x + 7y) % 200, with transparent pixels (0) on every fifth column. The store around it
// holds 0x99, so reads outside the sheet show up.
struct DrawFixture {
  std::unique_ptr<Engine> engine = MakeEngine();
  GraphicsState& g = engine->gfx;
  static constexpr int kSheet = 3, kW = 32, kH = 24;

  DrawFixture() {
    base::BuildTrigTables(engine->trig);
    g.GfxMemory.fill(0x99);
    SpriteSheet& s = g.SpriteSheets[kSheet];
    s.width = kW;
    s.height = kH;
    s.offset = 1000;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) g.GfxMemory[1000 + y * kW + x] = Pixel(x, y);
    }
    g.FrameBuffer.fill(kBack);
  }
  static uint8_t Pixel(int x, int y) {
    return x % 5 == 4 ? 0 : static_cast<uint8_t>(1 + (x + 7 * y) % 200);
  }
  uint8_t At(int x, int y) const { return g.FrameBuffer[y * 320 + x]; }
  // Sheet pixel, or what the store holds beside the sheet.
  uint8_t Source(int64_t col, int64_t row) const {
    const int64_t a = 1000 + row * kW + col;
    return a >= 0 && a < int64_t{kGfxMemorySize} ? g.GfxMemory[a] : 0;
  }
};

TEST(Draw, RectClipsToTheFrameAndMovesTheSheetPosition) {
  struct Case {
    int x, y, width, height;
    int firstScreenX, lastScreenX, firstSheetX;  // columns drawn
    int firstScreenY, lastScreenY, firstSheetY;  // rows drawn
  };
  const Case cases[] = {
      {-5, 10, 16, 8, 0, 10, 5, 10, 17, 0},      // left edge: sheet columns 5-15 at 0-10
      {310, 10, 16, 8, 310, 319, 0, 10, 17, 0},  // right edge: 10 columns
      {50, -3, 16, 8, 50, 65, 0, 0, 4, 3},       // top edge
      {50, 236, 16, 8, 50, 65, 0, 236, 239, 0},  // bottom edge
      {-10, -10, 30, 20, 0, 19, 10, 0, 9, 10},
      {300, 232, 20, 8, 300, 319, 0, 232, 239, 0},  // the frame's last pixels
      {-7, 100, 27, 3, 0, 19, 7, 100, 102, 0},      // 20 wide: a piece of 4 after 16
  };
  for (const Case& c : cases) {
    DrawFixture f;
    DrawSpriteRect(f.g, c.x, c.y, c.width, c.height, 0, 0, DrawFixture::kSheet);
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        uint8_t expected = kBack;
        if (x >= c.firstScreenX && x <= c.lastScreenX && y >= c.firstScreenY &&
            y <= c.lastScreenY) {
          const uint8_t s = DrawFixture::Pixel(c.firstSheetX + x - c.firstScreenX,
                                               c.firstSheetY + y - c.firstScreenY);
          if (s != 0) expected = s;
        }
        ASSERT_EQ(f.At(x, y), expected)
            << "case x=" << c.x << " y=" << c.y << " at " << x << "," << y;
      }
    }
  }
}

// A sheet whose last row ends where the store ends: rows shorter than a 16-pixel piece are drawn
// exactly, also at the store's end and in the frame's last row.
TEST(Draw, RectRowsEndingAtTheStoreEnd) {
  DrawFixture f;
  constexpr int kWidth = 20, kHeight = 3;
  SpriteSheet& s = f.g.SpriteSheets[5];
  s.width = kWidth;
  s.height = kHeight;
  s.offset = kGfxMemorySize - kWidth * kHeight;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    f.g.GfxMemory[s.offset + i] = static_cast<uint8_t>(i % 7 == 3 ? 0 : 1 + i);
  }
  for (const int y : {0, 237}) {
    f.g.FrameBuffer.fill(kBack);
    DrawSpriteRect(f.g, 300, y, kWidth, kHeight, 0, 0, 5);
    for (int row = 0; row < kHeight; ++row) {
      for (int col = 0; col < kWidth; ++col) {
        const uint8_t p = f.g.GfxMemory[s.offset + row * kWidth + col];
        ASSERT_EQ(f.At(300 + col, y + row), p == 0 ? kBack : p) << y << " " << row << "," << col;
      }
    }
  }
}

TEST(Draw, NothingIsDrawnOffScreenOrWithBadArguments) {
  DrawFixture f;
  const auto before = f.g.FrameBuffer;
  DrawSpriteRect(f.g, 320, 0, 16, 16, 0, 0, 3);
  DrawSpriteRect(f.g, -16, 0, 16, 16, 0, 0, 3);
  DrawSpriteRect(f.g, 0, 240, 16, 16, 0, 0, 3);
  DrawSpriteRect(f.g, 0, -16, 16, 16, 0, 0, 3);
  DrawSpriteRect(f.g, 0, 0, 16, 16, 0, 0, 24);  // no such sheet
  DrawSpriteRectBlended(f.g, 0, 0, 0, 16, 0, 0, 3);
  DrawTintRect(f.g, 0, 0, 100, 100, 4);                               // no such table
  DrawSpriteScaled(f.g, {0, 50, 50, 0, 0, 0, 512, 16, 16, 0, 0, 3});  // scale 0
  DrawSpriteScaled(f.g, {2, 50, 50, 0, 0, 512, 512, 16, 16, 0, 0, 3});
  DrawSpriteScaledTinted(f.g, {0, 50, 50, 0, 0, 512, 512, 16, 16, 0, 0, 3}, 4);
  DrawSpriteRotated(f.g, f.engine->trig, {2, 50, 50, 8, 8, 0, 0, 16, 16, 0, 3});
  // Extreme values must neither crash nor write: far off screen.
  for (int32_t v : {INT32_MIN, INT32_MAX}) {
    DrawSpriteRect(f.g, v, v, INT32_MAX, INT32_MAX, v, v, 3);
    DrawSpriteScaled(f.g, {1, v, v, v, v, 1, 1, INT32_MAX, INT32_MAX, v, v, 3});
    DrawSpriteRotated(f.g, f.engine->trig, {1, v, v, v, v, v, v, 16, 16, v, 3});
  }
  EXPECT_EQ(f.g.FrameBuffer, before);
}

TEST(Draw, ExtremeValuesOnScreenReadOutsideTheStoreAsTransparent) {
  DrawFixture f;
  // Sheet rectangles far outside the store: every read is 0, nothing is written.
  DrawSpriteRect(f.g, 0, 0, 320, 240, INT32_MIN, INT32_MAX, 3);
  DrawSpriteScaled(
      f.g, {0, 0, 0, 0, 0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, 3});
  DrawSpriteScaled(f.g, {1, 100, 100, INT32_MIN, INT32_MAX, 1, 1, INT32_MAX, INT32_MAX, 0, 0, 3});
  DrawSpriteRotated(f.g, f.engine->trig,
                    {0, 160, 120, 0, 0, INT32_MAX, INT32_MAX, 400, 400, 77, 3});
  for (uint8_t b : f.g.FrameBuffer) ASSERT_EQ(b, kBack);
}

TEST(Draw, InkEffectsUseTheTables) {
  DrawFixture f;
  for (int d = 0; d < 256; ++d) {
    for (int s = 0; s < 256; ++s) f.g.BlendTable[d * 256 + s] = static_cast<uint8_t>(d ^ s);
  }
  for (int t = 0; t < 4; ++t) {
    for (int d = 0; d < 256; ++d) f.g.TintTable[t][d] = static_cast<uint8_t>(d + 10 * t + 1);
  }
  DrawSpriteRectBlended(f.g, 10, 10, 32, 24, 0, 0, 3);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint8_t s = DrawFixture::Pixel(x, y);
      ASSERT_EQ(f.At(10 + x, 10 + y), s == 0 ? kBack : (kBack ^ s));
    }
  }
  // The tint rectangle has no transparency: pixels of value 0 are tinted too.
  f.g.FrameBuffer[0] = 0;
  DrawTintRect(f.g, -2, -2, 5, 5, 2);
  EXPECT_EQ(f.At(0, 0), 21);
  EXPECT_EQ(f.At(2, 2), static_cast<uint8_t>(kBack + 21));
  EXPECT_EQ(f.At(3, 3), kBack);
  // A scaled tinted sprite is a mask: the frame's own pixels are tinted under it.
  f.g.FrameBuffer.fill(kBack);
  DrawSpriteScaledTinted(f.g, {0, 100, 100, 0, 0, 512, 512, 32, 24, 0, 0, 3}, 1);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint8_t expected = DrawFixture::Pixel(x, y) == 0 ? kBack : kBack + 11;
      ASSERT_EQ(f.At(100 + x, 100 + y), expected);
    }
  }
}

// The scaled draw as a direct formula: screen pixel (left + i, top + j) of the unclipped area
// shows source column firstCol +- ((i x step) >> 11) and row sheetY + ((j x step) >> 11).
void ScaledReference(DrawFixture& f, int dir, int x, int y, int px, int py, int sx, int sy, int w,
                     int h, int sheetX, int sheetY) {
  const int64_t left = x - ((int64_t{px} * sx * 4) >> 11);
  const int64_t top = y - ((int64_t{py} * sy * 4) >> 11);
  const int64_t dw = (int64_t{w} * sx * 4) >> 11, dh = (int64_t{h} * sy * 4) >> 11;
  const int64_t stepX = 1048576 / sx, stepY = 1048576 / sy;
  for (int64_t j = 0; j < dh; ++j) {
    for (int64_t i = 0; i < dw; ++i) {
      const int64_t X = left + i, Y = top + j;
      if (X < 0 || X >= 320 || Y < 0 || Y >= 240) continue;
      const int64_t col =
          dir == 0 ? sheetX + ((i * stepX) >> 11) : sheetX + w - 1 - ((i * stepX) >> 11);
      const uint8_t s = f.Source(col, sheetY + ((j * stepY) >> 11));
      if (s != 0) f.g.FrameBuffer[Y * 320 + X] = s;
    }
  }
}

TEST(Draw, ScaledMatchesPlainRectsAtFullSizeAndSteppingEverywhere) {
  {
    DrawFixture a, b;
    DrawSpriteScaled(a.g, {0, 40, 30, 5, 7, 512, 512, 20, 15, 3, 2, 3});
    DrawSpriteRect(b.g, 35, 23, 20, 15, 3, 2, 3);
    EXPECT_EQ(a.g.FrameBuffer, b.g.FrameBuffer);
  }
  {
    // Half size takes every second pixel; double size makes 2 x 2 blocks.
    DrawFixture f;
    DrawSpriteScaled(f.g, {0, 0, 0, 0, 0, 256, 256, 32, 24, 0, 0, 3});
    DrawSpriteScaled(f.g, {0, 100, 100, 0, 0, 1024, 1024, 32, 24, 0, 0, 3});
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        const uint8_t s = DrawFixture::Pixel(2 * x, 2 * y);
        ASSERT_EQ(f.At(x, y), s == 0 ? kBack : s);
      }
    }
    EXPECT_EQ(f.At(16, 0), kBack);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const uint8_t s = DrawFixture::Pixel(x / 2, y / 2);
        ASSERT_EQ(f.At(100 + x, 100 + y), s == 0 ? kBack : s);
      }
    }
  }
  {
    // Mirrored at full size: the mirror image in the same screen rectangle.
    DrawFixture f;
    DrawSpriteScaled(f.g, {1, 50, 60, 10, 4, 512, 512, 32, 24, 0, 0, 3});
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x) {
        const uint8_t s = DrawFixture::Pixel(31 - x, y);
        ASSERT_EQ(f.At(40 + x, 56 + y), s == 0 ? kBack : s);
      }
    }
    EXPECT_EQ(f.At(39, 56), kBack);
    EXPECT_EQ(f.At(72, 56), kBack);
  }
  // Random placements across all edges, scales and both directions against the formula.
  std::mt19937 rng(7);
  DrawFixture a, b;
  for (int n = 0; n < 300; ++n) {
    const int dir = static_cast<int>(rng() % 2);
    const int x = static_cast<int>(rng() % 440) - 60, y = static_cast<int>(rng() % 360) - 60;
    const int px = static_cast<int>(rng() % 40), py = static_cast<int>(rng() % 30);
    const int sx = 1 + static_cast<int>(rng() % 2000), sy = 1 + static_cast<int>(rng() % 2000);
    const int w = 1 + static_cast<int>(rng() % 32), h = 1 + static_cast<int>(rng() % 24);
    const int sheetX = static_cast<int>(rng() % 8), sheetY = static_cast<int>(rng() % 8);
    a.g.FrameBuffer.fill(kBack);
    b.g.FrameBuffer.fill(kBack);
    DrawSpriteScaled(a.g,
                     {static_cast<uint8_t>(dir), x, y, px, py, sx, sy, w, h, sheetX, sheetY, 3});
    ScaledReference(b, dir, x, y, px, py, sx, sy, w, h, sheetX, sheetY);
    ASSERT_EQ(a.g.FrameBuffer, b.g.FrameBuffer)
        << "dir " << dir << " at " << x << "," << y << " pivot " << px << "," << py << " scale "
        << sx << "," << sy << " size " << w << "x" << h;
  }
}

// The rotated draw as a direct formula over the same bounding box.
void RotatedReference(DrawFixture& f, int dir, int x, int y, int pivotX, int pivotY, int sheetX,
                      int sheetY, int w, int h, int rotation) {
  const auto& trig = f.engine->trig;
  int angle = ((rotation % 512) + 512) % 512;
  int64_t pvX = pivotX;
  if (dir == 0) {
    if (angle != 0) angle = 512 - angle;
  } else {
    pvX -= 1;
  }
  const int64_t px = sheetX + pvX, py = sheetY + pivotY;
  const int64_t c = trig.Cos512[angle], s = trig.Sin512[angle];
  int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
  for (int k = 0; k < 4; ++k) {
    const int64_t a =
        dir == 0 ? (k % 2 == 0 ? -pvX - 2 : w - pvX + 2) : (k % 2 == 0 ? pvX + 2 : pvX - w - 2);
    const int64_t b = k < 2 ? -pivotY - 2 : h - pivotY + 2;
    const int64_t cx = dir == 0 ? x + ((a * c + b * s) >> 9) : x + ((a * c - b * s) >> 9);
    const int64_t cy = dir == 0 ? y + ((b * c - a * s) >> 9) : y + ((b * c + a * s) >> 9);
    minX = std::min(minX, cx), maxX = std::max(maxX, cx);
    minY = std::min(minY, cy), maxY = std::max(maxY, cy);
  }
  const int64_t left = std::clamp<int64_t>(minX, 0, 320), right = std::clamp<int64_t>(maxX, 0, 320);
  const int64_t top = std::clamp<int64_t>(minY, 0, 240), bottom = std::clamp<int64_t>(maxY, 0, 240);
  for (int64_t Y = top; Y < bottom; ++Y) {
    for (int64_t X = left; X < right; ++X) {
      const int64_t dx = X - x, dy = Y - y;
      int64_t col, row;
      if (dir == 0) {
        col = px + ((dx * c - dy * s) >> 9);
        row = py + ((dy * c + dx * s) >> 9);
      } else {
        col = (px * 512 - (dx * c + dy * s)) >> 9;
        row = (py * 512 + (dy * c - dx * s)) >> 9;
      }
      if (col < sheetX || col >= sheetX + w || row < sheetY || row >= sheetY + h) continue;
      const uint8_t p = f.Source(col, row);
      if (p != 0) f.g.FrameBuffer[Y * 320 + X] = p;
    }
  }
}

TEST(Draw, RotatedFollowsItsFixedPointMapping) {
  const auto& Rotated = [](DrawFixture& f, int dir, int x, int y, int pvx, int pvy, int sx, int sy,
                           int w, int h, int rot) {
    DrawSpriteRotated(f.g, f.engine->trig,
                      {static_cast<uint8_t>(dir), x, y, pvx, pvy, sx, sy, w, h, rot, 3});
  };
  {
    // Rotation 0 draws the frame unrotated with the pivot at (x, y); 512 and -512 are the same.
    DrawFixture a, b, c;
    Rotated(a, 0, 100, 80, 6, 5, 2, 3, 20, 15, 0);
    Rotated(c, 0, 100, 80, 6, 5, 2, 3, 20, 15, -512);
    DrawSpriteRect(b.g, 94, 75, 20, 15, 2, 3, 3);
    EXPECT_EQ(a.g.FrameBuffer, b.g.FrameBuffer);
    EXPECT_EQ(c.g.FrameBuffer, b.g.FrameBuffer);
  }
  {
    // Mirrored at rotation 0: columns x + pivotX - width .. x + pivotX - 1, mirrored about the
    // pivot, where direction 0 covers x - pivotX .. x - pivotX + width - 1.
    DrawFixture f;
    Rotated(f, 1, 100, 80, 6, 5, 0, 0, 20, 15, 0);
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 20; ++x) {
        const uint8_t s = DrawFixture::Pixel(19 - x, y);
        ASSERT_EQ(f.At(86 + x, 75 + y), s == 0 ? kBack : s) << x << "," << y;
      }
    }
    EXPECT_EQ(f.At(85, 75), kBack);
    EXPECT_EQ(f.At(106, 75), kBack);
  }
  {
    // A quarter turn stands a 3 x 1 strip up: its left end goes up.
    DrawFixture f;
    f.g.GfxMemory[1000] = 11;
    f.g.GfxMemory[1001] = 12;
    f.g.GfxMemory[1002] = 13;
    Rotated(f, 0, 100, 100, 1, 0, 0, 0, 3, 1, 128);
    EXPECT_EQ(f.At(100, 99), 11);
    EXPECT_EQ(f.At(100, 100), 12);
    EXPECT_EQ(f.At(100, 101), 13);
    int drawn = 0;
    for (uint8_t b : f.g.FrameBuffer) drawn += b != kBack;
    EXPECT_EQ(drawn, 3);
  }
  {
    // -128 is 384; a box past the bottom draws rows down to 239 only.
    DrawFixture a, b;
    Rotated(a, 0, 160, 120, 16, 12, 0, 0, 32, 24, -128);
    Rotated(b, 0, 160, 120, 16, 12, 0, 0, 32, 24, 384);
    EXPECT_EQ(a.g.FrameBuffer, b.g.FrameBuffer);
    DrawFixture c;
    Rotated(c, 0, 160, 235, 16, 12, 0, 0, 32, 24, 40);
    EXPECT_NE(c.At(160, 239), kBack);
  }
  std::mt19937 rng(11);
  DrawFixture a, b;
  for (int n = 0; n < 300; ++n) {
    const int dir = static_cast<int>(rng() % 2);
    const int x = static_cast<int>(rng() % 420) - 50, y = static_cast<int>(rng() % 340) - 50;
    const int pvx = static_cast<int>(rng() % 32), pvy = static_cast<int>(rng() % 24);
    const int w = 1 + static_cast<int>(rng() % 32), h = 1 + static_cast<int>(rng() % 24);
    const int sx = static_cast<int>(rng() % 4), sy = static_cast<int>(rng() % 4);
    const int rot = static_cast<int>(rng() % 2048) - 1024;
    a.g.FrameBuffer.fill(kBack);
    b.g.FrameBuffer.fill(kBack);
    Rotated(a, dir, x, y, pvx, pvy, sx, sy, w, h, rot);
    RotatedReference(b, dir, x, y, pvx, pvy, sx, sy, w, h, rot);
    ASSERT_EQ(a.g.FrameBuffer, b.g.FrameBuffer) << "dir " << dir << " at " << x << "," << y
                                                << " pivot " << pvx << "," << pvy << " rot " << rot;
  }
}

}  // namespace
}  // namespace zephrin::graphics
