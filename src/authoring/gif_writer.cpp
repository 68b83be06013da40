#include "authoring/gif_writer.h"

#include <algorithm>

namespace zephrin::authoring {
namespace {

// Codes are packed from the lowest bit of each byte up, then cut into sub-blocks of 255 bytes.
class BitPacker {
 public:
  void Put(uint32_t code, int bits) {
    accumulator_ |= code << count_;
    count_ += bits;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<uint8_t>(accumulator_ & 0xFF));
      accumulator_ >>= 8;
      count_ -= 8;
    }
  }
  Bytes Finish() {
    if (count_ > 0) bytes_.push_back(static_cast<uint8_t>(accumulator_ & 0xFF));
    return std::move(bytes_);
  }

 private:
  Bytes bytes_;
  uint32_t accumulator_ = 0;
  int count_ = 0;
};

}  // namespace

Bytes EncodeGifImageData(const Bytes& pixels) {
  constexpr int kMinCodeSize = 8;
  constexpr int kClear = 256, kEnd = 257, kMaxCodes = 4096;
  // next[prefix x 256 + byte] = code of prefix followed by byte, or -1.
  std::vector<int16_t> next(static_cast<size_t>(kMaxCodes) * 256, -1);
  BitPacker bits;
  int width = kMinCodeSize + 1;
  int nextCode = kEnd + 1;
  bits.Put(kClear, width);
  int prefix = -1;
  for (uint8_t p : pixels) {
    if (prefix < 0) {
      prefix = p;
      continue;
    }
    const size_t key = static_cast<size_t>(prefix) * 256 + p;
    if (next[key] >= 0) {
      prefix = next[key];
      continue;
    }
    bits.Put(static_cast<uint32_t>(prefix), width);
    if (nextCode < kMaxCodes) {
      next[key] = static_cast<int16_t>(nextCode);
      // The decoder widens its codes once the next free code needs another bit; it sees the new
      // entry one code later than we do, so widen when the entry just made reaches the limit.
      if (nextCode == (1 << width) && width < 12) ++width;
      ++nextCode;
    } else {
      bits.Put(kClear, width);
      std::fill(next.begin(), next.end(), int16_t{-1});
      width = kMinCodeSize + 1;
      nextCode = kEnd + 1;
    }
    prefix = p;
  }
  if (prefix >= 0) bits.Put(static_cast<uint32_t>(prefix), width);
  bits.Put(kEnd, width);
  const Bytes data = bits.Finish();

  Bytes out{static_cast<uint8_t>(kMinCodeSize)};
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);
  return out;
}

Bytes EncodeGif(int width, int height, const Palette256& palette, const Bytes& pixels,
                bool interlaced) {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  Put16LE(out, static_cast<uint16_t>(width));
  Put16LE(out, static_cast<uint16_t>(height));
  out.push_back(0xF7);  // a global colour table of 256 entries, 8 bits per primary
  out.push_back(0);     // background colour
  out.push_back(0);     // aspect ratio
  for (const Rgb& c : palette) out.insert(out.end(), {c.r, c.g, c.b});

  out.push_back(0x2C);  // the image descriptor, right after the table
  Put16LE(out, 0);
  Put16LE(out, 0);
  Put16LE(out, static_cast<uint16_t>(width));
  Put16LE(out, static_cast<uint16_t>(height));
  out.push_back(interlaced ? 0x40 : 0x00);

  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
  Bytes ordered;
  ordered.reserve(size);
  auto row = [&](int y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      ordered.push_back(i < pixels.size() ? pixels[i] : 0);
    }
  };
  if (!interlaced) {
    for (int y = 0; y < height; ++y) row(y);
  } else {
    const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = starts[pass]; y < height; y += steps[pass]) row(y);
    }
  }
  const Bytes data = EncodeGifImageData(ordered);
  out.insert(out.end(), data.begin(), data.end());
  out.push_back(0x3B);  // trailer
  return out;
}

}  // namespace zephrin::authoring
