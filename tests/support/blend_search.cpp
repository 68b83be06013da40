// The plain-search blend table (blend_search.h).
#include "support/blend_search.h"

#include <cstdlib>

namespace zephrin::testing {
namespace {

// src x alpha + dst x (255 - alpha), over 256, in unsigned 32-bit arithmetic.
uint8_t Mix(int a, int b, int32_t alpha) {
  const uint32_t ua = static_cast<uint32_t>(alpha);
  const uint32_t sum = static_cast<uint32_t>(a) * ua + static_cast<uint32_t>(b) * (255u - ua);
  return static_cast<uint8_t>(sum >> 8);
}

// The nearest-entry rule: walking the palette in order, entry k becomes the best only when all
// three of its component distances to the target are strictly smaller than those of the best so
// far (starting from 255, 255, 255 with entry 0).
uint8_t SearchNearest(const graphics::Palette& p, const int (&t)[3]) {
  int best = 0;
  int bd[3] = {255, 255, 255};
  for (int k = 0; k < 256; ++k) {
    const graphics::RgbEntry& e = p.ColourRGB[k];
    const int d[3] = {std::abs(e.red - t[0]), std::abs(e.green - t[1]), std::abs(e.blue - t[2])};
    if (d[0] < bd[0] && d[1] < bd[1] && d[2] < bd[2]) {
      best = k;
      bd[0] = d[0];
      bd[1] = d[1];
      bd[2] = d[2];
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

void SetBlendTableBySearch(graphics::GraphicsState& g, int32_t alpha) {
  const graphics::Palette& p = g.MainPalette;
  for (int d = 0; d < 256; ++d) {
    for (int s = 0; s < 256; ++s) {
      const graphics::RgbEntry& src = p.ColourRGB[s];
      const graphics::RgbEntry& dst = p.ColourRGB[d];
      const int target[3] = {Mix(src.red, dst.red, alpha), Mix(src.green, dst.green, alpha),
                             Mix(src.blue, dst.blue, alpha)};
      g.BlendTable[d * 256 + s] = SearchNearest(p, target);
    }
  }
}

}  // namespace zephrin::testing
