// Palette operations (not filled in yet).
#include "graphics/palette.h"

namespace zephrin::graphics {

void SetPaletteEntry(GraphicsState&, int, uint8_t, uint8_t, uint8_t) {}

void LoadPalette(GraphicsState&, data::DataPack&, const char*, int, int) {}

}  // namespace zephrin::graphics
