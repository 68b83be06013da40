// GIF pictures as the engine reads them: a 256-entry global colour table always present (the
// engine skips 768 bytes after the header whatever the flags say), no extension or comment
// blocks (the engine takes the first 0x2C byte after the table as the image start), and one
// image straight after the table, LZW coded as GIF89a defines it.
#pragma once

#include <array>

#include "authoring/files.h"

namespace zephrin::authoring {

using Palette256 = std::array<Rgb, 256>;

// width x height palette indexes, row after row (interlaced: stored in the four passes).
Bytes EncodeGif(int width, int height, const Palette256& palette, const Bytes& pixels,
                bool interlaced = false);

// The LZW image data alone: the minimum code size byte (8), the sub-blocks and the
// zero-length block, for `pixels` in the order given.
Bytes EncodeGifImageData(const Bytes& pixels);

}  // namespace zephrin::authoring
