// Palette operations: single entries, palette files, fades, rotation, the blend and tint tables,
// and clearing the screen. All colour components are bytes; callers that hold wider integers pass
// their low 8 bits unless a parameter says otherwise.
#pragma once

#include <cstdint>

#include "data/data_pack.h"
#include "graphics/graphics_state.h"

namespace zephrin::graphics {

// Writes MainPalette entry (index & 255) in all its forms. Used by the stage palette and videos.
void SetPaletteEntry(GraphicsState& g, int index, uint8_t red, uint8_t green, uint8_t blue);

// Reads entries first .. end-1 from a bare RGB palette file (entry n at byte 3n, no header), the
// path taken as it is ("Data/Palettes/MasterPalette.act"). A file that cannot be opened changes
// nothing. Entries outside 0-255 are never written.
void LoadPalette(GraphicsState& g, data::DataPack& pack, const char* path, int first, int end);

// Fills FadedPalette entries first..last (first..255 when last is 256 or more) with the main
// palette moved toward (red, green, blue) by amount/256 (amount above 255 counts as 255), and sets
// FadeCounter to 1. Entries outside 0-255 are never written.
void SetFade(GraphicsState& g, uint8_t red, uint8_t green, uint8_t blue, uint16_t amount,
             int32_t first, int32_t last);

// Rotates entries first..last of the one MainPalette form that the display depth uses (Colour16
// at depth 0, Colour32 at 1, ColourRGB at 2) by one place: direction 0 toward lower indexes,
// direction 1 toward higher ones, anything else does nothing.
void RotatePalette(GraphicsState& g, uint8_t first, uint8_t last, uint8_t direction);

// Builds BlendTable from the ColourRGB form of MainPalette. Type 0: for each destination and
// source the nearest palette entry (by the engine's strict all-components rule) to the mix of
// source x alpha and destination x (255 - alpha), over 256. Type 1: a brightness ramp, offset +
// scale/256 x the mixed brightness. Other types leave the table as it was. alpha is not limited
// to any range.
void SetBlendTable(GraphicsState& g, int32_t alpha, uint8_t type, int8_t scale, int8_t offset);

// Builds TintTable[table] (table 0-3; above 3 writes nothing): each entry maps a palette index to
// offset + scale/256 x (a brightness between base and the entry's own, by alpha). type selects the
// entry's brightness: 0 the mean of red, green and blue, 1 red, 2 green, 3 blue; other types write
// nothing.
void SetTintTable(GraphicsState& g, int32_t alpha, int32_t base, int8_t type, int8_t scale,
                  int8_t offset, uint8_t table);

// Fills the whole frame with the low 8 bits of colour.
void ClearScreen(GraphicsState& g, int32_t colour);

}  // namespace zephrin::graphics
