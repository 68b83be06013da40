// Frame conversion. Pixels are stored with memcpy so that the byte buffer may hold any of the
// three pixel sizes; the compiler turns each into one store. In the doubled layout each row is
// converted once and the finished output row copied below itself.
#include "platform/frame_convert.h"

#include <cstddef>
#include <cstring>

#include "graphics/graphics_state.h"

namespace zephrin::platform {
namespace {

constexpr int kW = graphics::kScreenWidth;
constexpr int kH = graphics::kScreenHeight;

template <typename Pixel>
void ConvertThrough(const uint8_t* frame, const Pixel* palette, uint8_t* out, int pitch,
                    bool doubled) {
  for (int y = 0; y < kH; ++y) {
    const uint8_t* in = frame + y * kW;
    if (!doubled) {
      uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = 0; x < kW; ++x) {
        const Pixel p = palette[in[x]];
        std::memcpy(row + x * sizeof(Pixel), &p, sizeof(Pixel));
      }
      continue;
    }
    uint8_t* row = out + static_cast<std::ptrdiff_t>(2 * y) * pitch;
    for (int x = 0; x < kW; ++x) {
      const Pixel p[2] = {palette[in[x]], palette[in[x]]};
      std::memcpy(row + 2 * x * sizeof(Pixel), p, sizeof p);
    }
    std::memcpy(row + pitch, row, 2 * kW * sizeof(Pixel));
  }
}

}  // namespace

void ConvertFrame16(const uint8_t* frame, const uint16_t* palette, uint8_t* out, int pitch,
                    bool doubled) {
  ConvertThrough(frame, palette, out, pitch, doubled);
}

void ConvertFrame32(const uint8_t* frame, const uint32_t* palette, uint8_t* out, int pitch,
                    bool doubled) {
  ConvertThrough(frame, palette, out, pitch, doubled);
}

void ConvertFrame8(const uint8_t* frame, uint8_t* out, int pitch, bool doubled) {
  for (int y = 0; y < kH; ++y) {
    const uint8_t* in = frame + y * kW;
    if (!doubled) {
      std::memcpy(out + static_cast<std::ptrdiff_t>(y) * pitch, in, kW);
      continue;
    }
    uint8_t* row = out + static_cast<std::ptrdiff_t>(2 * y) * pitch;
    for (int x = 0; x < kW; ++x) row[2 * x] = row[2 * x + 1] = in[x];
    std::memcpy(row + pitch, row, 2 * kW);
  }
}

}  // namespace zephrin::platform
