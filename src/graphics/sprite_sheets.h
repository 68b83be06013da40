// Graphics memory and its sprite sheets, the picture decoders that fill them (GIF, 8-bit BMP, the
// engine's run-length .gfx) and the video player.
//
// Loaders take a full data path ("Data/Sprites/Title.gif") and a slot 0-23. Each one: opens the
// file (a file that cannot be opened changes nothing and returns false), names the slot after
// the path, reads the picture size, reserves width x height bytes at GfxMemoryUsed, shows the
// message "End of Graphics Buffer has been reached!" (caption "Gfx Memory") when the store is
// then exhausted (through `ui`; null shows nothing), fills the pixels and closes the file. Pixels
// that would lie past the end of GfxMemory are never written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/data_pack.h"
#include "graphics/graphics_state.h"
#include "platform/platform.h"

namespace zephrin::graphics {

// Decodes GIF LZW image data (minimum code size byte, then data sub-blocks) from the reader's
// current position into `destination`: width x height bytes, row r at destination + r x width,
// rows in order or, when interlaced, in the four GIF passes. At most `capacity` bytes are
// written; pixels past it are decoded and dropped. Decoder state carries over from row to row. A
// malformed code (an end code before the end of a row, a code neither in the dictionary nor the
// next free one) ends the current row, whose rest keeps its previous content; decoding goes on
// with the next row. When the data end (a zero-length sub-block), the remaining rows are kept.
void DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                    uint8_t* destination, size_t capacity);

// Loads a sheet below "Data/Sprites/" and returns its slot, or the slot that already holds that
// path (letter case ignored). The search of slots 0-15 stops at the first empty slot, which gets
// the sheet. The loader is chosen by the path's last character: 'f' GIF, 'p' BMP, 'x' .gfx, 'v'
// video; any other loads nothing. Returns 0 without loading when all 16 general slots hold other
// sheets.
uint8_t LoadSpriteSheet(GraphicsState& g, data::DataPack& pack, platform::Ui* ui, const char* name);

// Removes one sheet and compacts the graphics memory: everything behind the sheet moves down
// and the offsets of all slots behind it follow. slot -1 finds the slot by name (the last of the
// 24 slots whose name matches, letter case ignored).
void RemoveSpriteSheet(GraphicsState& g, const char* name, int slot);

// Empties all 24 slots and sets GfxMemoryUsed to 0. Sizes, offsets and pixels stay.
void ClearSpriteSheets(GraphicsState& g);

// GIF: the logical screen size at byte 6 is the sheet size; a 256-entry global colour table is
// assumed whatever the flags say; bytes are passed over up to the image separator 0x2C; a local
// colour table is skipped as 384 bytes. Not decoded when the store is exhausted.
bool LoadGifSheet(GraphicsState& g, data::DataPack& pack, platform::Ui* ui, const char* path,
                  uint8_t slot);

// 8-bit BMP: width and height (32-bit) at byte 18; the pixels are the last width x height bytes
// of the file, bottom row first, without row padding.
bool LoadBmpSheet(GraphicsState& g, data::DataPack& pack, platform::Ui* ui, const char* path,
                  uint8_t slot);

// .gfx: 16-bit big-endian width and height, 255 skipped colour entries, then from byte 769 a
// run-length stream (a byte other than 0xFF is a pixel; 0xFF v n is n pixels of v; 0xFF 0xFF
// ends).
bool LoadGfxSheet(GraphicsState& g, data::DataPack& pack, platform::Ui* ui, const char* path,
                  uint8_t slot);

// Opens a video into `slot`: header (16-bit little-endian frame count, width, height), then one
// record per frame. The file stays open in the video's own reader, which resolves paths as `pack`
// does; nothing is decoded yet.
// Opening a video stops the one that played before.
bool OpenVideo(GraphicsState& g, const data::DataPack& pack, platform::Ui* ui, const char* path,
               uint8_t slot);

// Shows the next frame of the playing video: its 128 palette entries become MainPalette entries
// 0-127 (entry 0 then black) and its picture is decoded into the video's sheet. After the last
// frame the next call ends playback and closes the file; without a video it does nothing.
void NextVideoFrame(GraphicsState& g);

}  // namespace zephrin::graphics
