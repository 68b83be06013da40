// Palette operations: single entries, palette files, fades and effect tables.
#pragma once

#include <cstdint>

#include "data/data_pack.h"
#include "graphics/graphics_state.h"

namespace zephrin::graphics {

// Writes MainPalette entry (index & 255) in all its forms.
void SetPaletteEntry(GraphicsState& g, int index, uint8_t red, uint8_t green, uint8_t blue);

// Reads entries first .. end-1 from a bare RGB palette file (entry n at byte 3n). A file that
// cannot be opened changes nothing.
void LoadPalette(GraphicsState& g, data::DataPack& pack, const char* path, int first, int end);

}  // namespace zephrin::graphics
