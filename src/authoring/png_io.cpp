#include "authoring/png_io.h"

#include <png.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/bytes.h"

namespace zephrin::authoring {

namespace {

// libpng allocates a chunk's buffer from the length in its header before reading the chunk, so a
// file of a few dozen bytes can make it ask for 2 GiB. The whole file is in memory here: every
// chunk must fit in the bytes that follow its header, or the file is refused before libpng reads
// it. Returns the first chunk that does not fit ("" when all do); files that do not start with
// the PNG signature are left to libpng's own message.
std::string ChunkLongerThanFile(const Bytes& file) {
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) return "";
  size_t at = 8;
  while (file.size() - at >= 8) {
    const uint32_t length = base::Get32BE(&file[at]);
    std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    for (char& c : type) {
      if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
    }
    // Data and the 4-byte checksum after the 8-byte header.
    if (length > file.size() - at - 8 || file.size() - at - 8 - length < 4) return type;
    if (type == "IEND") break;
    at += 12 + size_t{length};
  }
  return "";
}

}  // namespace

bool LooksUnmasked(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!image.Opaque(x, y)) return false;
    }
  }
  const Rgb corner = image.Colour(0, 0);
  const int right = image.width - 1, bottom = image.height - 1;
  if (!(image.Colour(right, 0) == corner && image.Colour(0, bottom) == corner &&
        image.Colour(right, bottom) == corner)) {
    return false;
  }
  // A picture of that one colour alone is a stand-in block, opaque on purpose.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!(image.Colour(x, y) == corner)) return true;
    }
  }
  return false;
}

RgbaImage ReadPng(const std::filesystem::path& path) {
  const Bytes file = ReadBytes(path);
  if (const std::string chunk = ChunkLongerThanFile(file); !chunk.empty()) {
    Fail(path, "is not a PNG picture (its '" + chunk + "' chunk runs past the end of the file)");
  }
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
