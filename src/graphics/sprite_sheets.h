// Graphics memory and its sprite sheets, and the picture decoders that fill them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/data_pack.h"
#include "graphics/graphics_state.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::graphics {

// Decodes GIF LZW image data from the reader's current position into `destination`
// (width x height bytes, rows top to bottom), writing at most `capacity` bytes.
void DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                    uint8_t* destination, size_t capacity);

// Loads a sheet below "Data/Sprites/" (or finds it already loaded) and returns its slot.
uint8_t LoadSpriteSheet(Engine& e, const char* name);

// Removes one sheet and compacts the graphics memory; slot -1 finds the slot by name.
void RemoveSpriteSheet(GraphicsState& g, const char* name, int slot);

// Empties all 24 slots.
void ClearSpriteSheets(GraphicsState& g);

}  // namespace zephrin::graphics
