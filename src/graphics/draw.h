// Sprite drawing: rectangles of a sprite sheet copied into the frame buffer, plain, blended,
// tinted, scaled and rotated, and a tint-only rectangle.
//
// Every operation clips to the 320x240 frame, never copies a source pixel of value 0, and works in
// integer fixed point. x and y are screen pixels. A sheet number above 23, a direction other than
// 0 (as stored) or 1 (mirrored left to right), and a tint table above 3 draw nothing. Source
// pixels that lie outside GfxMemory count as 0; sheet rectangles may otherwise reach past their
// sheet into the neighbouring bytes of the store, as sprite frames have always been able to.
#pragma once

#include <cstdint>

#include "base/trig.h"
#include "graphics/graphics_state.h"

namespace zephrin::graphics {

// Copies the width x height rectangle at (sheetX, sheetY) of the sheet to the screen with its
// top-left corner at (x, y).
void DrawSpriteRect(GraphicsState& g, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t sheetX, int32_t sheetY, uint8_t sheet);

// As DrawSpriteRect, but each source pixel s turns the screen pixel d into BlendTable[d][s].
void DrawSpriteRectBlended(GraphicsState& g, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t sheetX, int32_t sheetY, uint8_t sheet);

// Turns every screen pixel d of the rectangle into TintTable[table][d] (no transparency test).
void DrawTintRect(GraphicsState& g, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint8_t table);

// A rectangle of a sheet drawn scaled about its pivot: the pivot (pivotX, pivotY, measured from
// the rectangle's top-left) lands at screen (x, y), and the picture is scaled by scaleX/512 and
// scaleY/512. The fields are in the order the script built-ins hand them over.
struct ScaledSprite {
  uint8_t direction = 0;  // 1 mirrors the picture inside the same screen rectangle
  int32_t x = 0;
  int32_t y = 0;
  int32_t pivotX = 0;
  int32_t pivotY = 0;
  int32_t scaleX = 512;  // 0 draws nothing
  int32_t scaleY = 512;
  int32_t width = 0;
  int32_t height = 0;
  int32_t sheetX = 0;
  int32_t sheetY = 0;
  uint8_t sheet = 0;
};

// Draws `s` scaled, stepping through the source in 1/2048 pixels.
void DrawSpriteScaled(GraphicsState& g, const ScaledSprite& s);

// As DrawSpriteScaled, but the sprite is a mask: each screen pixel d under a source pixel other
// than 0 becomes TintTable[table][d].
void DrawSpriteScaledTinted(GraphicsState& g, const ScaledSprite& s, uint8_t table);

// A rectangle of a sheet drawn rotated by rotation/512 of a turn about its pivot, which lands at
// screen (x, y). Note the order, the one the callers have always used: sheet position before size.
struct RotatedSprite {
  uint8_t direction = 0;  // 1 mirrors about the pivot
  int32_t x = 0;
  int32_t y = 0;
  int32_t pivotX = 0;
  int32_t pivotY = 0;
  int32_t sheetX = 0;
  int32_t sheetY = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t rotation = 0;
  uint8_t sheet = 0;
};

// Draws `s` rotated by mapping every pixel of a bounding box back into the sheet in 1/512 pixels.
void DrawSpriteRotated(GraphicsState& g, const base::TrigTables& trig, const RotatedSprite& s);

}  // namespace zephrin::graphics
