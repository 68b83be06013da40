// PNG pictures in and out, through libpng: any PNG an image editor saves is read as 8-bit RGBA.
#pragma once

#include "authoring/files.h"

namespace zephrin::authoring {

struct RgbaImage {
  int width = 0, height = 0;
  Bytes pixels;  // 4 bytes per pixel (red, green, blue, alpha), rows from the top

  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * 4];
  }
  // A pixel counts as transparent when its alpha is below 128.
  bool Opaque(int x, int y) const { return At(x, y)[3] >= 128; }
  Rgb Colour(int x, int y) const {
    const uint8_t* p = At(x, y);
    return {p[0], p[1], p[2]};
  }
};

// True when no pixel of the picture is transparent (alpha below 128) and its four corners have
// one colour that is not its only one: a picture drawn on a solid background that was meant to
// be see-through (saved without an alpha channel, or with a background colour instead of
// transparency). A block of one colour is taken as meant.
bool LooksUnmasked(const RgbaImage& image);

// Throws AuthoringError naming the file when it is missing or not a PNG.
RgbaImage ReadPng(const std::filesystem::path& path);

// Writes an RGBA picture as a PNG (complete or not at all).
void WritePng(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace zephrin::authoring
