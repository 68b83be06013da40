// State of the graphics subsystem, held by the Engine: the frame buffer, the palette in its three
// forms and its faded copy, the ink-effect tables, the graphics memory with its 24 sprite sheet
// slots, and the one video that can play at a time.
#pragma once

#include <array>
#include <cstdint>

#include "data/data_pack.h"

namespace zephrin::graphics {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;
inline constexpr int kPaletteSize = 256;
inline constexpr uint32_t kGfxMemorySize = 4194304;  // 4 MiB of palette indexes
inline constexpr int kSheetCount = 24;               // 0-15 general, 16-23 the two characters
inline constexpr int kGeneralSheetCount = 16;
inline constexpr int kTintTableCount = 4;

// One palette entry as the 8-bit display takes it: red, green, blue and a flags byte that is
// always 0.
struct RgbEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
};

// 256 entries held in three ready-made forms so that the display converts a frame pixel with a
// single lookup. The operations write all three forms together, except RotatePalette, which turns
// only the form of the depth in use.
struct Palette {
  // 5-6-5: (red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3).
  std::array<uint16_t, kPaletteSize> Colour16 = {};
  // 0x00RRGGBB.
  std::array<uint32_t, kPaletteSize> Colour32 = {};
  std::array<RgbEntry, kPaletteSize> ColourRGB = {};
};

// One slot of the sheet table. Pixel (x, y) of the sheet is GfxMemory[offset + y * width + x].
struct SpriteSheet {
  char name[data::kPathSize] = {};  // full path of the loaded file; empty = free slot
  int32_t width = 0;
  int32_t height = 0;
  uint32_t offset = 0;
};

// The one video that can play at a time. It reads its file through a reader of its own, so that
// files opened by other loaders between two frames do not disturb it.
struct VideoPlayback {
  uint8_t slot = 0;               // sheet slot that receives the frames
  int32_t frameIndex = 0;         // frames shown so far
  int32_t frameCount = 0;         // frames in the file
  int32_t nextFramePosition = 0;  // file position of the next frame record
  uint8_t playing = 0;            // 1 while a video plays
  data::DataPack reader;
  data::FileInfo file;
};

struct GraphicsState {
  // 320x240 palette indexes, row after row. Index 0 is transparent for sprite and tile drawing.
  std::array<uint8_t, kScreenWidth* kScreenHeight> FrameBuffer = {};
  // The palette the display uses normally.
  Palette MainPalette;
  // Filled by SetFade; shown instead of MainPalette while FadeCounter is above 0.
  Palette FadedPalette;
  // Set to 1 by SetFade, lowered once per stage frame, cleared by the built-in menu setup.
  uint8_t FadeCounter = 0;
  // [destination index * 256 + source index]: the index a blended source pixel leaves.
  std::array<uint8_t, kPaletteSize* kPaletteSize> BlendTable = {};
  // Four tables indexed by the destination index.
  std::array<std::array<uint8_t, kPaletteSize>, kTintTableCount> TintTable = {};
  // Screen depth in use: 0 = 16-bit, 1 = 32-bit, 2 = 8-bit. Taken from the display at start-up
  // and by every present; RotatePalette reads it.
  uint8_t DisplayDepth = 0;

  // Sprite pixels; sheets are packed one after another from offset 0.
  std::array<uint8_t, kGfxMemorySize> GfxMemory = {};
  // Bytes taken by sheets; the next sheet goes here. May exceed the store after an overflowing
  // load (the reservation stays counted).
  uint32_t GfxMemoryUsed = 0;
  std::array<SpriteSheet, kSheetCount> SpriteSheets = {};
  VideoPlayback VideoState;
};

}  // namespace zephrin::graphics
