/*
 * Builds image files in memory, byte by byte, so that a test controls every field, including
 * malformed ones. For a GIF, a list of LZW codes first gets its bit widths, is then packed into
 * length-prefixed sub-blocks, and the result is wrapped in a header, colour table and image
 * descriptor. The BMP and .gfx builders put a header and palette before pixel data taken as given,
 * and a loaded sheet's pixels can be copied back for comparison.
 */
#include "support/image_files.h"

#include <algorithm>

namespace zephrin::testing {

// Follows the decoder's table without storing it. With minCodeSize 2, clear is 4 and next starts
// at 6: the codes 4, 1, 1, 1 are all written 3 bits wide, the last of them raises next to 8, and
// the following code takes 4 bits.
std::vector<GifCode> WithWidths(int minCodeSize, const std::vector<int>& codes) {
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1;
  int next = clear + 2;
  bool first = true;
  std::vector<GifCode> out;
  for (int code : codes) {
    out.push_back({code, width});
    if (code == clear) {
      width = minCodeSize + 1;
      next = clear + 2;
      first = true;
    } else if (code == clear + 1) {
      // the end code changes nothing
    } else if (first) {
      // The first code after a clear has no predecessor to extend, so it leaves next alone.
      if (code < clear) first = false;  // a larger code here is malformed and adds nothing
    } else if (code <= next && next < 4096) {
      // A code equal to next is valid: it names the entry being made by this very step.
      ++next;
      if (next >= (1 << width) && width < 12) ++width;
    }
  }
  return out;
}

Bytes GifImageData(int minCodeSize, const std::vector<GifCode>& codes) {
  Bytes packed;
  uint32_t bits = 0;
  int count = 0;
  for (const GifCode& c : codes) {
    // At most 7 bits wait here between codes, so a code of up to 12 bits fits the 32-bit buffer
    // easily. Codes 256 and 257 at 9 bits give the bytes 00 03 02.
    bits |= static_cast<uint32_t>(c.value) << count;
    count += c.width;
    while (count >= 8) {
      packed.push_back(static_cast<uint8_t>(bits));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) packed.push_back(static_cast<uint8_t>(bits));
  Bytes out{static_cast<uint8_t>(minCodeSize)};
  for (size_t at = 0; at < packed.size(); at += 255) {
    const size_t n = std::min<size_t>(255, packed.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), packed.begin() + at, packed.begin() + at + n);
  }
  out.push_back(0);
  return out;
}

Bytes LiteralGifImageData(const Bytes& pixels) {
  std::vector<GifCode> codes;
  for (size_t i = 0; i < pixels.size(); ++i) {
    // After a clear, the first pixel adds no entry and the other 253 raise next from 258 to 511.
    // One more would reach 512 and widen the following code to 10 bits.
    if (i % 254 == 0) codes.push_back({256, 9});
    codes.push_back({pixels[i], 9});
  }
  codes.push_back({257, 9});
  return GifImageData(8, codes);
}

namespace {
void PutU16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(Bytes& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
}  // namespace

Bytes GifFile(int width, int height, const Bytes& imageData, uint8_t imageFlags,
              const Bytes& beforeImage) {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  PutU16(out, static_cast<uint32_t>(width));
  PutU16(out, static_cast<uint32_t>(height));
  out.push_back(0xF7);
  out.push_back(0);
  out.push_back(0);
  // Entry n is the colour (n, 0, 0), a ramp of reds.
  for (int i = 0; i < 768; ++i) out.push_back(static_cast<uint8_t>(i % 3 == 0 ? i / 3 : 0));
  out.insert(out.end(), beforeImage.begin(), beforeImage.end());
  out.push_back(0x2C);
  PutU16(out, 0);
  PutU16(out, 0);
  PutU16(out, static_cast<uint32_t>(width));
  PutU16(out, static_cast<uint32_t>(height));
  out.push_back(imageFlags);
  // The table's length is fixed at 128 three-byte entries, whatever the low bits of imageFlags
  // say.
  if (imageFlags & 0x80) out.insert(out.end(), 384, 0x11);
  out.insert(out.end(), imageData.begin(), imageData.end());
  out.push_back(0x3B);
  return out;
}

// Rows are not padded here: pixelData must already hold each row filled up to a multiple of four
// bytes.
Bytes BmpFile(int32_t width, int32_t height, const Bytes& pixelData) {
  Bytes out = {'B', 'M'};
  PutU32(out, static_cast<uint32_t>(54 + 1024 + pixelData.size()));
  PutU32(out, 0);
  PutU32(out, 54 + 1024);
  PutU32(out, 40);
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(height));
  PutU16(out, 1);
  PutU16(out, 8);
  PutU32(out, 0);
  PutU32(out, static_cast<uint32_t>(pixelData.size()));
  PutU32(out, 2835);
  PutU32(out, 2835);
  PutU32(out, 256);
  PutU32(out, 0);
  for (int i = 0; i < 256; ++i) PutU32(out, static_cast<uint32_t>(i * 0x010101));
  out.insert(out.end(), pixelData.begin(), pixelData.end());
  return out;
}

Bytes GfxFile(int width, int height, const Bytes& stream) {
  // Made at its full size first: growing it by inserts draws GCC 12's false -Wstringop-overread.
  Bytes out(4 + 765 + stream.size(), 0x40);
  out[0] = static_cast<uint8_t>(width >> 8);
  out[1] = static_cast<uint8_t>(width);
  out[2] = static_cast<uint8_t>(height >> 8);
  out[3] = static_cast<uint8_t>(height);
  std::copy(stream.begin(), stream.end(), out.begin() + 4 + 765);
  return out;
}

std::filesystem::path ImageFixture(const std::string& name) {
  return std::filesystem::path(ZEPHRIN_SOURCE_DIR) / "tests/fixtures/images" / name;
}

// Copies the sheet out of the memory that sheets share, starting at its offset; slot is not
// range-checked.
Bytes GfxGame::SheetPixels(int slot) {
  const graphics::SpriteSheet& s = engine->gfx.SpriteSheets[slot];
  const size_t size = static_cast<size_t>(s.width) * s.height;
  const auto begin = engine->gfx.GfxMemory.begin() + s.offset;
  return Bytes(begin, begin + size);
}

}  // namespace zephrin::testing
