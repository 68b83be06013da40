// Where the engine's picture loaders find what they read in a sprite sheet or tile picture file,
// written down once: the sheet loaders (sprite_sheets.cpp), the stage tile loader
// (stage/stage_loader.cpp) and the whole-game check, which reports what those loaders would
// misread. docs/graphics.md describes the files for game authors.
#pragma once

#include <cstdint>

namespace zephrin::graphics {

// GIF. The screen's width and height are little-endian 16-bit numbers from byte 6; its flags
// (global colour table and its size) are byte 10 of the 13-byte header. The loaders skip 256
// colours after the header whatever the flags say, and look for the picture (its image
// descriptor, byte 0x2C) from there: a sheet at the first 0x2C, the stage tiles exactly there.
inline constexpr uint32_t kGifSizeAt = 6;
inline constexpr uint32_t kGifScreenFlagsAt = 10;
inline constexpr uint32_t kGifHeaderBytes = 13;
inline constexpr uint32_t kGifAssumedColours = 256;
inline constexpr uint32_t kGifPictureSearchFrom = kGifHeaderBytes + kGifAssumedColours * 3;
inline constexpr uint8_t kGifImageDescriptor = 0x2C;
// The image descriptor: 0x2C, left, top, width and height (16-bit each, not used), then its
// flags. A local colour table is skipped as if it held 128 colours, whatever its size bits say.
inline constexpr uint32_t kGifDescriptorFlagsAt = 9;  // from the 0x2C
inline constexpr uint8_t kGifLocalTable = 0x80;
inline constexpr uint8_t kGifInterlaced = 0x40;
inline constexpr uint32_t kGifLocalColoursSkipped = 128;
inline constexpr uint8_t kGifLocalSizeSkipped = 6;  // the size bits of a 128-colour table

struct GifDescriptorFlags {
  bool interlaced = false;
  bool localTable = false;
};

// What the descriptor's flags byte says.
inline GifDescriptorFlags GifDescriptor(uint8_t flags) {
  return {(flags & kGifInterlaced) != 0, (flags & kGifLocalTable) != 0};
}

// BMP: width and height little-endian 32-bit from byte 18; bits per pixel (16-bit) at 28 and the
// compression at 30. The loader reads only the size; the pixels are the file's last width x
// height bytes, bottom row first.
inline constexpr uint32_t kBmpSizeAt = 18;
inline constexpr uint32_t kBmpBitsAt = 28;
inline constexpr uint32_t kBmpCompressionAt = 30;
inline constexpr uint32_t kBmpHeaderBytes = 54;

// The engine's own ".gfx" sheets: width and height big-endian 16-bit from byte 0, then 255
// colours that nothing reads, then the run-length stream.
inline constexpr uint32_t kGfxHeaderBytes = 4;
inline constexpr uint32_t kGfxStreamAt = kGfxHeaderBytes + 255 * 3;

}  // namespace zephrin::graphics
