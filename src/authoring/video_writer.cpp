// Videos from GIF frames.
#include "authoring/video_writer.h"

#include "base/bytes.h"

namespace zephrin::authoring {

// On failure the frame may already hold a new size, interlace flag or image data, so use it only
// after true.
bool ReadGifFrame(const Bytes& f, VideoFrame& frame, std::string& why) {
  size_t at = 0;
  auto need = [&](size_t n) { return at + n <= f.size(); };
  if (!need(13) || (std::string(f.begin(), f.begin() + 6) != "GIF87a" &&
                    std::string(f.begin(), f.begin() + 6) != "GIF89a")) {
    why = "not a GIF file";
    return false;
  }
  const uint8_t screenFlags = f[10];
  at = 13;
  Bytes table;
  if (screenFlags & 0x80) {
    // The low three bits give the entry count as a power of two: 7 makes 3 << 8 = 768 bytes, 256
    // colours.
    const size_t size = 3u << ((screenFlags & 7) + 1);
    if (!need(size)) {
      why = "the colour table is cut short";
      return false;
    }
    table.assign(f.begin() + at, f.begin() + at + size);
    at += size;
  }
  // Leaves the position just past the empty block; false when the data ends before one.
  auto skipSubBlocks = [&]() {
    while (need(1)) {
      const uint8_t n = f[at++];
      if (n == 0) return true;
      if (!need(n)) return false;
      at += n;
    }
    return false;
  };
  while (need(1)) {
    const uint8_t block = f[at++];
    // Extensions carry delays and transparency, which are dropped here.
    if (block == 0x21) {  // extension: label, sub-blocks
      if (!need(1)) break;
      ++at;
      if (!skipSubBlocks()) break;
      continue;
    }
    if (block != 0x2C) break;
    if (!need(9)) break;
    frame.width = base::Get16LE(&f[at + 4]);
    frame.height = base::Get16LE(&f[at + 6]);
    const uint8_t flags = f[at + 8];
    frame.interlaced = (flags & 0x40) != 0;
    at += 9;
    if (flags & 0x80) {
      const size_t size = 3u << ((flags & 7) + 1);
      if (!need(size)) break;
      // A local table replaces the global one read earlier.
      table.assign(f.begin() + at, f.begin() + at + size);
      at += size;
    }
    const size_t dataStart = at;
    if (!need(1)) break;
    ++at;  // code size
    if (!skipSubBlocks()) break;
    // The copy runs from the code size byte through the closing empty block, as the record needs
    // it.
    frame.imageData.assign(f.begin() + dataStart, f.begin() + at);
    if (table.empty()) {
      why = "no colour table";
      return false;
    }
    // Also cuts a longer table: 768 bytes become 384, dropping colours 128-255.
    table.resize(384, 0);  // entries 0-127; missing entries are black
    frame.palette = table;
    return true;
  }
  why = "no complete image in the file";
  return false;
}

Bytes VideoBytes(const std::vector<VideoFrame>& frames) {
  Bytes out;
  base::Put16LE(out, static_cast<uint16_t>(frames.size()));
  base::Put16LE(out, static_cast<uint16_t>(frames[0].width));
  base::Put16LE(out, static_cast<uint16_t>(frames[0].height));
  for (const VideoFrame& f : frames) {
    // The length counts its own four bytes: with 100 bytes of image data it is 498.
    const size_t length = 4 + 384 + 1 + 9 + f.imageData.size();
    base::Put32LE(out, static_cast<uint32_t>(length));
    out.insert(out.end(), f.palette.begin(), f.palette.end());
    out.push_back(0x2C);
    base::Put16LE(out, 0);
    base::Put16LE(out, 0);
    base::Put16LE(out, static_cast<uint16_t>(f.width));
    base::Put16LE(out, static_cast<uint16_t>(f.height));
    // The local table bit stays clear because the palette already stands ahead of the separator.
    out.push_back(f.interlaced ? 0x40 : 0x00);
    out.insert(out.end(), f.imageData.begin(), f.imageData.end());
  }
  return out;
}

}  // namespace zephrin::authoring
