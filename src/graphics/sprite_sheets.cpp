// Graphics memory and sheets (not filled in yet).
#include "graphics/sprite_sheets.h"

#include "engine/engine.h"

namespace zephrin::graphics {

void DecodeGifImage(data::DataPack&, int, int, bool, uint8_t*, size_t) {}

uint8_t LoadSpriteSheet(Engine&, const char*) {
  return 0;
}

void RemoveSpriteSheet(GraphicsState&, const char*, int) {}

void ClearSpriteSheets(GraphicsState&) {}

}  // namespace zephrin::graphics
