// Frame conversion and Present: the frame through the palette in use at each depth, single and
// doubled.
#include "engine/present.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "graphics/palette.h"
#include "platform/frame_convert.h"
#include "platform/headless/headless.h"

namespace zephrin::platform {
namespace {

// A display of a chosen depth that keeps a copy of what it was shown.
class RecordingDisplay : public Display {
 public:
  RecordingDisplay(uint8_t depth, bool scales, bool indexed = false)
      : depth_(depth), scales_(scales), indexed_(indexed) {}
  uint8_t Depth() override { return depth_; }
  bool ScalesPicture() override { return scales_; }
  bool TakesIndexedFrames() override { return indexed_; }
  void Show(const void* pixels, int width, int height, int pitch,
            const uint32_t* palette) override {
    this->width = width;
    this->height = height;
    this->pitch = pitch;
    bytes.assign(static_cast<const uint8_t*>(pixels),
                 static_cast<const uint8_t*>(pixels) + static_cast<size_t>(pitch) * height);
    this->palette.assign(palette ? palette : nullptr, palette ? palette + 256 : nullptr);
  }
  template <typename T>
  T Pixel(int x, int y) const {
    T v;
    std::memcpy(&v, bytes.data() + static_cast<size_t>(y) * pitch + x * sizeof(T), sizeof v);
    return v;
  }
  int width = 0, height = 0, pitch = 0;
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> palette;

 private:
  uint8_t depth_;
  bool scales_, indexed_;
};

void FillRandom(Engine& e, uint32_t seed) {
  std::mt19937 rng(seed);
  for (auto& b : e.gfx.FrameBuffer) b = static_cast<uint8_t>(rng());
  for (int i = 0; i < 256; ++i) {
    graphics::SetPaletteEntry(e.gfx, i, static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                              static_cast<uint8_t>(rng()));
  }
}

// A display that scales the picture itself is shown the single layout in the doubled one too.
TEST(Present, EachDepthConvertsThroughItsPaletteFormSingleAndDoubled) {
  for (uint8_t depth : {0, 1, 2}) {
    for (auto [doubled, scales] : {std::pair{false, false}, {true, false}, {true, true}}) {
      auto e = MakeEngine();
      RecordingDisplay display(depth, scales);
      e->platform.display = &display;
      e->present.doubled = doubled;
      FillRandom(*e, depth * 3 + doubled + scales);
      // The 8-bit palette comes from the ColourRGB form: rotating it there shows.
      e->gfx.DisplayDepth = depth;
      graphics::RotatePalette(e->gfx, 10, 20, 0);
      engine::Present(*e);
      EXPECT_EQ(e->gfx.DisplayDepth, depth);
      const int scale = doubled && !scales ? 2 : 1;
      ASSERT_EQ(display.width, 320 * scale);
      ASSERT_EQ(display.height, 240 * scale);
      const graphics::Palette& p = e->gfx.MainPalette;
      for (int y = 0; y < 240 * scale; ++y) {
        for (int x = 0; x < 320 * scale; ++x) {
          const uint8_t index = e->gfx.FrameBuffer[(y / scale) * 320 + x / scale];
          if (depth == 0) {
            ASSERT_EQ(display.Pixel<uint16_t>(x, y), p.Colour16[index]) << x << "," << y;
          } else if (depth == 1) {
            ASSERT_EQ(display.Pixel<uint32_t>(x, y), p.Colour32[index]) << x << "," << y;
          } else {
            ASSERT_EQ(display.Pixel<uint8_t>(x, y), index) << x << "," << y;
          }
        }
      }
      if (depth == 2) {
        ASSERT_EQ(display.palette.size(), 256u);
        for (int i = 0; i < 256; ++i) {
          const graphics::RgbEntry& c = p.ColourRGB[i];
          EXPECT_EQ(display.palette[i], static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue));
        }
        EXPECT_EQ(display.palette[10], p.Colour32[11]);  // rotated in the 8-bit form only
      } else {
        EXPECT_TRUE(display.palette.empty());
      }
    }
  }
}

// A display that applies the palette itself gets the frame's bytes with the palette the engine
// would have converted them through: at 32 bits the Colour32 form (rotations done there, the
// faded palette during a fade). The doubled layout of a display that does not scale, and the
// 16-bit depth, are still converted.
TEST(Present, ADisplayThatTakesIndexedFramesGetsTheBytesAndThePaletteInUse) {
  struct Case {
    uint8_t depth;
    bool doubled, scales, fading;
    bool indexed;  // shown as an 8-bit frame with the 32-bit palette
  } cases[] = {{1, false, true, false, true},
               {1, true, true, false, true},
               {1, false, true, true, true},
               {1, true, false, false, false},
               {0, false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << int{c.depth} << " doubled " << c.doubled
                                    << " scales " << c.scales << " fading " << c.fading);
    auto e = MakeEngine();
    RecordingDisplay display(c.depth, c.scales, true);
    e->platform.display = &display;
    e->present.doubled = c.doubled;
    FillRandom(*e, 7);
    e->gfx.DisplayDepth = c.depth;
    graphics::RotatePalette(e->gfx, 10, 20, 0);
    if (c.fading) graphics::SetFade(e->gfx, 0, 0, 255, 100, 0, 255);
    engine::Present(*e);
    const graphics::Palette& p = c.fading ? e->gfx.FadedPalette : e->gfx.MainPalette;
    if (!c.indexed) {
      EXPECT_TRUE(display.palette.empty());
      EXPECT_EQ(display.pitch, display.width * (c.depth == 0 ? 2 : 4));
      continue;
    }
    ASSERT_EQ(display.width, 320);
    ASSERT_EQ(display.height, 240);
    ASSERT_EQ(display.pitch, 320);
    EXPECT_TRUE(std::equal(display.bytes.begin(), display.bytes.end(), e->gfx.FrameBuffer.begin()));
    ASSERT_EQ(display.palette.size(), 256u);
    EXPECT_TRUE(std::equal(display.palette.begin(), display.palette.end(), p.Colour32.begin()));
    if (!c.fading) {
      const graphics::RgbEntry& moved = p.ColourRGB[11];  // entry 11 turned to place 10
      EXPECT_EQ(display.palette[10],
                static_cast<uint32_t>(moved.red << 16 | moved.green << 8 | moved.blue));
    }
  }
}

TEST(Present, FadedPaletteShowsWhileTheFadeCounterIsAboveZero) {
  auto e = MakeEngine();
  platform::headless::HeadlessBackend backend;
  e->platform = backend.Devices();
  e->gfx.DisplayDepth = 0;
  e->gfx.FrameBuffer.fill(5);
  e->gfx.FrameBuffer[320 * 239 + 319] = 6;
  graphics::SetPaletteEntry(e->gfx, 5, 200, 100, 50);
  graphics::SetPaletteEntry(e->gfx, 6, 255, 255, 255);
  graphics::SetFade(e->gfx, 0, 0, 255, 128, 5, 5);
  engine::Present(*e);
  EXPECT_EQ(e->gfx.DisplayDepth, 1);  // the headless display is 32-bit
  // Entry 5 faded: (200 x 127 + 0) >> 8 = 99, (100 x 127) >> 8 = 49, (50 x 127 + 255 x 128) >> 8.
  EXPECT_EQ(backend.Frame()[0], 0x633198u);
  // Entry 6 was outside the fade: the faded palette still holds 0 there.
  EXPECT_EQ(backend.Frame()[320 * 240 - 1], 0u);
  e->gfx.FadeCounter = 0;
  engine::Present(*e);
  EXPECT_EQ(backend.Frame()[0], 0xC86432u);
  EXPECT_EQ(backend.Frame()[320 * 240 - 1], 0xFFFFFFu);
}

TEST(FrameConvert, RowsFollowThePitch) {
  // A pitch wider than the row leaves the bytes between rows alone.
  std::vector<uint8_t> frame(320 * 240);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 31);
  std::vector<uint32_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = 0x010203u * i;
  const int pitch = 640 * 4 + 12;
  std::vector<uint8_t> out(static_cast<size_t>(pitch) * 480, 0xAB);
  ConvertFrame32(frame.data(), palette.data(), out.data(), pitch, true);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint32_t v;
      std::memcpy(&v, out.data() + y * pitch + x * 4, 4);
      ASSERT_EQ(v, palette[frame[(y / 2) * 320 + x / 2]]);
    }
    for (int k = 640 * 4; k < pitch; ++k) ASSERT_EQ(out[y * pitch + k], 0xAB);
  }
}

}  // namespace
}  // namespace zephrin::platform
