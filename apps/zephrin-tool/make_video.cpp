// make-video: builds an engine video file from GIF frames of one size.
//
// Video file (integers little-endian):
//   u16 frame count, u16 width, u16 height, then per frame a record:
//   u32 record length (from the record's start to the next record), 128 palette entries of
//   red, green, blue (entries 0-127 of the engine's palette; entry 0 is always shown black),
//   the image separator 0x2C, a 9-byte image descriptor (left, top, width, height, flags: bit 6
//   interlaced), then the GIF's LZW image data unchanged (code size byte, sub-blocks, 0).
// The frames' pixel values are palette indexes; values from 128 up show the engine's own palette
// entries at that moment, which the video does not set.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tool.h"

namespace zephrin::tool {
namespace {

using Bytes = std::vector<uint8_t>;

struct GifFrame {
  int width = 0;
  int height = 0;
  bool interlaced = false;
  Bytes palette;  // 128 entries of 3 bytes
  Bytes imageData;
};

// Walks a GIF's blocks to its first image: takes its colour table (the local one, else the
// global one), its size, its interlace flag and its LZW data. False with a reason on a file that
// is not a usable GIF.
bool ParseGif(const Bytes& f, GifFrame& frame, std::string& why) {
  size_t at = 0;
  auto need = [&](size_t n) { return at + n <= f.size(); };
  auto u16 = [&](size_t p) { return f[p] | f[p + 1] << 8; };
  if (!need(13) || (std::string(f.begin(), f.begin() + 6) != "GIF87a" &&
                    std::string(f.begin(), f.begin() + 6) != "GIF89a")) {
    why = "not a GIF file";
    return false;
  }
  const uint8_t screenFlags = f[10];
  at = 13;
  Bytes table;
  if (screenFlags & 0x80) {
    const size_t size = 3u << ((screenFlags & 7) + 1);
    if (!need(size)) {
      why = "the colour table is cut short";
      return false;
    }
    table.assign(f.begin() + at, f.begin() + at + size);
    at += size;
  }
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
    if (block == 0x21) {  // extension: label, sub-blocks
      if (!need(1)) break;
      ++at;
      if (!skipSubBlocks()) break;
      continue;
    }
    if (block != 0x2C) break;
    if (!need(9)) break;
    frame.width = u16(at + 4);
    frame.height = u16(at + 6);
    const uint8_t flags = f[at + 8];
    frame.interlaced = (flags & 0x40) != 0;
    at += 9;
    if (flags & 0x80) {
      const size_t size = 3u << ((flags & 7) + 1);
      if (!need(size)) break;
      table.assign(f.begin() + at, f.begin() + at + size);
      at += size;
    }
    const size_t dataStart = at;
    if (!need(1)) break;
    ++at;  // code size
    if (!skipSubBlocks()) break;
    frame.imageData.assign(f.begin() + dataStart, f.begin() + at);
    if (table.empty()) {
      why = "no colour table";
      return false;
    }
    table.resize(384, 0);  // entries 0-127; missing entries are black
    frame.palette = table;
    return true;
  }
  why = "no complete image in the file";
  return false;
}

void PutU16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(Bytes& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

int MakeVideoCommand(const Args& args) {
  if (args.size() < 2) return UsageError("make-video: give OUT and at least one FRAME.gif");
  if (args.size() - 1 > 65535) return UsageError("make-video: at most 65535 frames");
  std::vector<GifFrame> frames;
  for (size_t i = 1; i < args.size(); ++i) {
    std::ifstream in(args[i], std::ios::binary);
    if (!in) return UsageError("make-video: cannot read '" + args[i] + "'");
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GifFrame frame;
    std::string why;
    if (!ParseGif(file, frame, why)) return UsageError("make-video: " + args[i] + ": " + why);
    if (!frames.empty() && (frame.width != frames[0].width || frame.height != frames[0].height)) {
      return UsageError("make-video: " + args[i] + ": " + std::to_string(frame.width) + "x" +
                        std::to_string(frame.height) + " differs from the first frame's " +
                        std::to_string(frames[0].width) + "x" + std::to_string(frames[0].height));
    }
    frames.push_back(std::move(frame));
  }

  Bytes out;
  PutU16(out, static_cast<uint32_t>(frames.size()));
  PutU16(out, frames[0].width);
  PutU16(out, frames[0].height);
  for (const GifFrame& f : frames) {
    const size_t length = 4 + 384 + 1 + 9 + f.imageData.size();
    PutU32(out, static_cast<uint32_t>(length));
    out.insert(out.end(), f.palette.begin(), f.palette.end());
    out.push_back(0x2C);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, f.width);
    PutU16(out, f.height);
    out.push_back(f.interlaced ? 0x40 : 0x00);
    out.insert(out.end(), f.imageData.begin(), f.imageData.end());
  }
  std::ofstream file(args[0], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    std::fprintf(stderr, "zephrin-tool: make-video: cannot write '%s'\n", args[0].c_str());
    return 1;
  }
  return 0;
}

}  // namespace zephrin::tool
