// Palette forms, palette files, fades, rotation, blend and tint tables, screen clear.
#include "graphics/palette.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/engine.h"
#include "support/blend_search.h"
#include "support/game_builder.h"

namespace zephrin::graphics {
namespace {

using testing::Bytes;
using testing::TempDir;

void ExpectEntry(const Palette& p, int i, int r, int g, int b) {
  EXPECT_EQ(p.ColourRGB[i].red, r) << "entry " << i;
  EXPECT_EQ(p.ColourRGB[i].green, g) << "entry " << i;
  EXPECT_EQ(p.ColourRGB[i].blue, b) << "entry " << i;
  EXPECT_EQ(p.ColourRGB[i].flags, 0) << "entry " << i;
  EXPECT_EQ(p.Colour16[i], (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)) << "entry " << i;
  EXPECT_EQ(p.Colour32[i], static_cast<uint32_t>(r << 16 | g << 8 | b)) << "entry " << i;
}

void RandomPalette(GraphicsState& g, uint32_t seed, int levels = 256) {
  std::mt19937 rng(seed);
  for (int i = 0; i < 256; ++i) {
    // Few levels give many equal components and equal distances: ties for the search.
    auto c = [&] { return static_cast<uint8_t>((rng() % levels) * (255 / (levels - 1))); };
    const uint8_t r = c(), gr = c(), b = c();
    SetPaletteEntry(g, i, r, gr, b);
  }
}

TEST(Palette, EntryIsWrittenInAllThreeForms) {
  auto e = MakeEngine();
  SetPaletteEntry(e->gfx, 7, 255, 128, 0);
  EXPECT_EQ(e->gfx.MainPalette.Colour16[7], 64512);  // fields 31, 32, 0
  EXPECT_EQ(e->gfx.MainPalette.Colour32[7], 16744448u);
  ExpectEntry(e->gfx.MainPalette, 7, 255, 128, 0);
  SetPaletteEntry(e->gfx, 256 + 9, 1, 2, 3);  // low 8 bits select the entry
  ExpectEntry(e->gfx.MainPalette, 9, 1, 2, 3);
}

TEST(Palette, LoadPaletteReadsTheRequestedRangeOnly) {
  TempDir dir;
  Bytes file(768);
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7 + 1);
  testing::WriteFile(dir.path() / "Data/Palettes/MasterPalette.act", file);
  auto e = MakeEngine();
  e->pack.root = dir.str();

  LoadPalette(e->gfx, e->pack, "Data/Palettes/MasterPalette.act", 96, 128);
  for (int i = 0; i < 256; ++i) {
    if (i >= 96 && i < 128) {
      ExpectEntry(e->gfx.MainPalette, i, file[3 * i], file[3 * i + 1], file[3 * i + 2]);
    } else {
      ExpectEntry(e->gfx.MainPalette, i, 0, 0, 0);
    }
  }
  LoadPalette(e->gfx, e->pack, "Data/Palettes/MasterPalette.act", 0, 256);
  for (int i = 0; i < 256; ++i) {
    ExpectEntry(e->gfx.MainPalette, i, file[3 * i], file[3 * i + 1], file[3 * i + 2]);
  }
  // A missing file changes nothing; a range past 256 writes nothing outside the palette.
  const Palette before = e->gfx.MainPalette;
  LoadPalette(e->gfx, e->pack, "Data/Palettes/Missing.act", 0, 256);
  LoadPalette(e->gfx, e->pack, "Data/Palettes/MasterPalette.act", 300, 400);
  EXPECT_EQ(e->gfx.MainPalette.Colour32, before.Colour32);
}

TEST(Palette, SetFadeMixesTowardTheColourAndLimitsAmountAndRange) {
  auto e = MakeEngine();
  GraphicsState& g = e->gfx;
  SetPaletteEntry(g, 0, 255, 255, 255);
  SetPaletteEntry(g, 1, 200, 100, 50);
  SetPaletteEntry(g, 255, 10, 20, 30);

  SetFade(g, 0, 0, 0, 300, 0, 255);  // amount limited to 255: all black
  EXPECT_EQ(g.FadeCounter, 1);
  for (int i : {0, 1, 255}) ExpectEntry(g.FadedPalette, i, 0, 0, 0);

  SetFade(g, 0, 0, 0, 0, 0, 256);  // amount 0 still scales by 255/256; last 256 reaches 255
  ExpectEntry(g.FadedPalette, 0, 254, 254, 254);
  ExpectEntry(g.FadedPalette, 1, 199, 99, 49);
  ExpectEntry(g.FadedPalette, 255, 9, 19, 29);

  SetFade(g, 255, 255, 255, 255, 0, 255);
  ExpectEntry(g.FadedPalette, 1, 254, 254, 254);

  SetFade(g, 0, 0, 0, 128, 1, 1);  // (200 x 127 + 0) >> 8 = 99; other entries keep their fade
  ExpectEntry(g.FadedPalette, 1, 99, 49, 24);
  ExpectEntry(g.FadedPalette, 0, 254, 254, 254);

  SetFade(g, 9, 9, 9, 255, -50, 1000);  // outside 0-255 nothing is written
  ExpectEntry(g.FadedPalette, 255, 8, 8, 8);
}

TEST(Palette, RotateTurnsOnlyTheFormOfTheDisplayDepth) {
  struct Case {
    uint8_t first, last, direction;
    std::vector<int> expected;  // sources of entries 1-5 afterwards
  };
  const Case cases[] = {
      {1, 4, 0, {2, 3, 4, 1, 5}}, {1, 4, 1, {4, 1, 2, 3, 5}}, {5, 3, 0, {1, 2, 5, 4, 5}},
      {3, 3, 0, {1, 2, 3, 4, 5}}, {3, 3, 1, {1, 2, 3, 4, 5}}, {1, 4, 2, {1, 2, 3, 4, 5}},
  };
  auto e = MakeEngine();
  GraphicsState& g = e->gfx;
  for (uint8_t depth : {0, 1, 2}) {
    for (const Case& c : cases) {
      for (int i = 1; i <= 5; ++i) SetPaletteEntry(g, i, i * 10, i * 20, i * 30);
      const Palette original = g.MainPalette;
      g.DisplayDepth = depth;
      RotatePalette(g, c.first, c.last, c.direction);
      for (int i = 1; i <= 5; ++i) {
        const int from = c.expected[i - 1];
        const Palette& p = g.MainPalette;
        EXPECT_EQ(p.Colour16[i], original.Colour16[depth == 0 ? from : i]);
        EXPECT_EQ(p.Colour32[i], original.Colour32[depth == 1 ? from : i]);
        EXPECT_EQ(p.ColourRGB[i].red, original.ColourRGB[depth == 2 ? from : i].red);
        EXPECT_EQ(p.ColourRGB[i].blue, original.ColourRGB[depth == 2 ? from : i].blue);
      }
    }
  }
  // A fade after a 16-bit rotation fades the unrotated colours.
  SetPaletteEntry(e->gfx, 1, 100, 0, 0);
  SetPaletteEntry(e->gfx, 2, 0, 100, 0);
  e->gfx.DisplayDepth = 0;
  RotatePalette(e->gfx, 1, 2, 0);
  SetFade(e->gfx, 0, 0, 0, 0, 0, 255);
  ExpectEntry(e->gfx.FadedPalette, 1, 99, 0, 0);
}

TEST(Palette, BlendTypeZeroFindsTheSameEntriesAsThePlainSearch) {
  // A random palette, and one of few levels that is full of equal colours and ties, with an
  // alpha outside 0-255 (the mix wraps). Each case is a whole table: 16.8 million plain tests.
  const struct {
    uint32_t seed;
    int levels;
    int32_t alpha;
  } cases[] = {{1, 256, 128}, {4, 4, 100000}};
  for (const auto& c : cases) {
    auto fast = MakeEngine();
    auto plain = MakeEngine();
    RandomPalette(fast->gfx, c.seed, c.levels);
    RandomPalette(plain->gfx, c.seed, c.levels);
    SetBlendTable(fast->gfx, c.alpha, 0, 0, 0);
    testing::SetBlendTableBySearch(plain->gfx, c.alpha);
    EXPECT_EQ(fast->gfx.BlendTable, plain->gfx.BlendTable)
        << "seed " << c.seed << " levels " << c.levels << " alpha " << c.alpha;
  }
}

TEST(Palette, BlendTypeZeroTakesOnlyEntriesStrictlyCloserInAllComponents) {
  auto e = MakeEngine();
  GraphicsState& g = e->gfx;
  // Blending entry 1 over itself gives the target (99, 99, 99) for any alpha.
  SetPaletteEntry(g, 1, 100, 100, 100);
  SetPaletteEntry(g, 2, 100, 100, 100);  // a tie: stays out
  SetPaletteEntry(g, 3, 128, 128, 0);    // closer in no component
  SetPaletteEntry(g, 4, 99, 99, 100);    // closer in two components, equal in the third
  SetBlendTable(g, 77, 0, 0, 0);
  EXPECT_EQ(g.BlendTable[1 * 256 + 1], 1);
  SetPaletteEntry(g, 5, 99, 99, 99);
  SetBlendTable(g, 77, 0, 0, 0);
  EXPECT_EQ(g.BlendTable[1 * 256 + 1], 5);
  // Blending black over black: entry 0 is exact and nothing can be strictly closer.
  EXPECT_EQ(g.BlendTable[0], 0);
}

TEST(Palette, BlendTypeOneIsABrightnessRampAndOtherTypesChangeNothing) {
  auto e = MakeEngine();
  GraphicsState& g = e->gfx;
  SetPaletteEntry(g, 1, 90, 120, 150);  // brightness 120
  SetPaletteEntry(g, 2, 30, 30, 30);    // brightness 30
  SetBlendTable(g, 200, 1, 64, 10);
  // v = (120 x 200 + 30 x 55) >> 8 = 100; (100 x 64) / 256 = 25; + 10.
  EXPECT_EQ(g.BlendTable[2 * 256 + 1], 35);
  SetBlendTable(g, 200, 1, -64, -10);  // -25 then -35: 221 as a byte
  EXPECT_EQ(g.BlendTable[2 * 256 + 1], 221);
  const auto before = g.BlendTable;
  SetBlendTable(g, 200, 2, 64, 10);
  EXPECT_EQ(g.BlendTable, before);
}

TEST(Palette, TintTableFollowsTheChosenBrightness) {
  auto e = MakeEngine();
  GraphicsState& g = e->gfx;
  SetPaletteEntry(g, 3, 150, 200, 250);  // mean 200
  SetTintTable(g, 0, 0, 0, 127, 16, 2);
  // (200 x 255) >> 8 = 199, (199 x 127) / 256 = 98, 98 + 16 = 114.
  EXPECT_EQ(g.TintTable[2][3], 114);
  SetTintTable(g, 256, 40, 3, 127, 0, 1);  // all base: (40 x 256 - 250) >> 8 = 39; 39 x 127 / 256
  EXPECT_EQ(g.TintTable[1][3], 19);
  SetTintTable(g, 0, 0, 1, 127, 0, 0);  // red: (150 x 255) >> 8 = 149 -> 73
  EXPECT_EQ(g.TintTable[0][3], 73);
  const auto before = g.TintTable;
  SetTintTable(g, 0, 0, 0, 127, 16, 4);  // table above 3
  SetTintTable(g, 0, 0, 4, 127, 16, 0);  // unknown type
  EXPECT_EQ(g.TintTable, before);
}

TEST(Palette, ClearScreenUsesTheLowByte) {
  auto e = MakeEngine();
  ClearScreen(e->gfx, 300);
  for (uint8_t b : e->gfx.FrameBuffer) ASSERT_EQ(b, 44);
}

}  // namespace
}  // namespace zephrin::graphics
