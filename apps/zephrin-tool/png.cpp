#include "png.h"

#ifdef ZEPHRIN_NO_PNG

namespace zephrin::tool {

bool CanWritePng() {
  return false;
}

bool WriteRgbPng(const std::string&, const uint32_t*, int, int) {
  return false;
}

}  // namespace zephrin::tool

#else

#include <png.h>

#include <cstdio>
#include <vector>

namespace zephrin::tool {

bool CanWritePng() {
  return true;
}

bool WriteRgbPng(const std::string& path, const uint32_t* pixels, int width, int height) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns nonzero and runs
  // the cleanup below. The null tests come first because png_jmpbuf needs a valid png.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      // The cast keeps the low 8 bits: 0x00112233 becomes the bytes 0x11, 0x22, 0x33.
      row[x * 3 + 0] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a late write failure still shows up as false.
  return std::fclose(f) == 0;
}

}  // namespace zephrin::tool

#endif  // ZEPHRIN_NO_PNG
