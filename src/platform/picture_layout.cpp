// Where the picture goes in the window or on the screen.
#include "platform/picture_layout.h"

#include <algorithm>

namespace zephrin::platform {
namespace {

// Computes picture rectangles and window scales in whole pixels. PlacePicture picks a size,
// through Fit when the picture must shrink, and Centre turns it into a position; an odd leftover
// pixel goes to the right or bottom.
PictureRect Centre(int32_t width, int32_t height, int32_t areaWidth, int32_t areaHeight) {
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

// The largest size of the picture's shape that fits the area.
PictureRect Fit(int32_t width, int32_t height, int32_t areaWidth, int32_t areaHeight) {
  // Compares the two shapes by cross-multiplying, in 64 bits to avoid overflow. For 640x480 in
  // 500x300, 240000 > 192000, so height limits: 300 * 640 / 480 = 400 wide.
  if (static_cast<int64_t>(areaWidth) * height <= static_cast<int64_t>(areaHeight) * width) {
    return Centre(areaWidth, static_cast<int32_t>(int64_t{areaWidth} * height / width), areaWidth,
                  areaHeight);
  }
  return Centre(static_cast<int32_t>(int64_t{areaHeight} * width / height), areaHeight, areaWidth,
                areaHeight);
}

}  // namespace

PictureRect PlacePicture(bool windowed, int32_t modeWidth, int32_t modeHeight, int32_t areaWidth,
                         int32_t areaHeight) {
  // Fit divides by the mode size, so zero must not get past here.
  if (areaWidth <= 0 || areaHeight <= 0 || modeWidth <= 0 || modeHeight <= 0) return {};
  if (windowed) {
    // 1000x800 gives min(3, 3) = 3: 960x720 at (20, 40).
    const int32_t k = std::min(areaWidth / 320, areaHeight / 240);
    if (k == 0) return Fit(320, 240, areaWidth, areaHeight);
    return Centre(320 * k, 240 * k, areaWidth, areaHeight);
  }
  if (modeWidth > areaWidth || modeHeight > areaHeight) {
    return Fit(modeWidth, modeHeight, areaWidth, areaHeight);
  }
  return Centre(modeWidth, modeHeight, areaWidth, areaHeight);
}

int32_t WindowScale(int32_t scale, int32_t modeWidth, int32_t modeHeight, int32_t areaWidth,
                    int32_t areaHeight) {
  if (scale > 0) return scale;
  if (modeWidth <= 0 || modeHeight <= 0) return 1;
  return std::max(1, std::min(areaWidth / modeWidth, areaHeight / modeHeight));
}

}  // namespace zephrin::platform
