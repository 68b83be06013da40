// Videos as the engine plays them (docs/graphics.md), made from GIF frames of one size.
//
// Video file (integers little-endian):
//   u16 frame count, u16 width, u16 height, then per frame a record:
//   u32 record length (from the record's start to the next record), 128 palette entries of
//   red, green, blue (entries 0-127 of the engine's palette; entry 0 is always shown black),
//   the image separator 0x2C, a 9-byte image descriptor (left, top, width, height, flags: bit 6
//   interlaced), then the GIF's LZW image data unchanged (code size byte, sub-blocks, 0).
// The frames' pixel values are palette indexes; values from 128 up show the engine's own palette
// entries at that moment, which the video does not set.
#pragma once

#include <string>
#include <vector>

#include "authoring/files.h"

namespace zephrin::authoring {

struct VideoFrame {
  int width = 0;
  int height = 0;
  bool interlaced = false;
  Bytes palette;    // 128 entries of 3 bytes
  Bytes imageData;  // the GIF's LZW data: code size byte, sub-blocks, the empty block
};

// Walks a GIF's blocks to its first image: takes its colour table (the local one, else the
// global one), its size, its interlace flag and its LZW data. False with a reason on a file that
// is not a usable GIF.
bool ReadGifFrame(const Bytes& gif, VideoFrame& frame, std::string& why);

// The video file of `frames` (at least one, all of the first one's size, at most 65,535).
Bytes VideoBytes(const std::vector<VideoFrame>& frames);

}  // namespace zephrin::authoring
