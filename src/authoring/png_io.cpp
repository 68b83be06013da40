#include "authoring/png_io.h"

#include <png.h>

#include <cstring>

namespace zephrin::authoring {

RgbaImage ReadPng(const std::filesystem::path& path) {
  const Bytes file = ReadBytes(path);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    Fail(path, std::string("is not a PNG picture (") + image.message + ")");
  }
  if (static_cast<uint64_t>(image.width) * image.height > (64u << 20)) {
    png_image_free(&image);
    Fail(path, "is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " pixels; too large for a game picture");
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    Fail(path, "cannot be decoded (" + why + ")");
  }
  return out;
}

void WritePng(const std::filesystem::path& path, const RgbaImage& in) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(in.width);
  image.height = static_cast<png_uint_32>(in.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, in.pixels.data(), 0, nullptr)) {
    Fail(path, "cannot be encoded as PNG");
  }
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, in.pixels.data(), 0, nullptr)) {
    Fail(path, "cannot be encoded as PNG");
  }
  out.resize(size);
  WriteFileAtomic(path, out);
}

}  // namespace zephrin::authoring
