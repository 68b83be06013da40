// Where the picture goes in the window or on the screen.
#pragma once

#include <cstdint>

namespace zephrin::platform {

struct PictureRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The picture's place in an area of `areaWidth` x `areaHeight` pixels (the window's drawable area
// below the menu bar, or the whole screen), centred, the rest black.
// - Full screen: the chosen size (`modeWidth` x `modeHeight`: 320x240, 640x480 doubled, 800x600
//   or 1024x768 stretched).
// - Windowed: the largest whole multiple of 320x240 that fits, so the picture stays sharp however
//   the window is sized and on high-DPI screens (whose drawable area has more pixels than the
//   window has points); a window smaller than 320x240 shrinks it, keeping its shape.
// A full-screen size larger than the screen also shrinks to fit, keeping its shape.
PictureRect PlacePicture(bool windowed, int32_t modeWidth, int32_t modeHeight, int32_t areaWidth,
                         int32_t areaHeight);

// How many times a window's size is `scale` times `modeWidth` x `modeHeight` (the player's
// --scale): `scale` itself from 1 up; for 0 the largest whole multiple that fits an area of
// `areaWidth` x `areaHeight` (the desktop's usable part, less the menu bar and the window's
// frame), at least 1.
int32_t WindowScale(int32_t scale, int32_t modeWidth, int32_t modeHeight, int32_t areaWidth,
                    int32_t areaHeight);

}  // namespace zephrin::platform
