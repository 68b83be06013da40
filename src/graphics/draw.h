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

// Draws the rectangle scaled by scaleX/512 and scaleY/512 with its pivot (pivotX, pivotY, measured
// from the rectangle's top-left) at (x, y). Steps through the source in 1/2048 pixels. Direction 1
// mirrors the picture inside the same screen rectangle. A scale of 0 draws nothing.
void DrawSpriteScaled(GraphicsState& g, uint8_t direction, int32_t x, int32_t y, int32_t pivotX,
                      int32_t pivotY, int32_t scaleX, int32_t scaleY, int32_t width, int32_t height,
                      int32_t sheetX, int32_t sheetY, uint8_t sheet);

// As DrawSpriteScaled, but the sprite is a mask: each screen pixel d under a source pixel other
// than 0 becomes TintTable[table][d].
void DrawSpriteScaledTinted(GraphicsState& g, uint8_t direction, int32_t x, int32_t y,
                            int32_t pivotX, int32_t pivotY, int32_t scaleX, int32_t scaleY,
                            int32_t width, int32_t height, int32_t sheetX, int32_t sheetY,
                            uint8_t table, uint8_t sheet);

// Draws the rectangle rotated by rotation/512 of a turn about its pivot, which lands at (x, y), by
// mapping every pixel of a bounding box back into the sheet in 1/512 pixels. Direction 1 mirrors
// about the pivot. Note the order: sheet position before size.
void DrawSpriteRotated(GraphicsState& g, const base::TrigTables& trig, uint8_t direction, int32_t x,
                       int32_t y, int32_t pivotX, int32_t pivotY, int32_t sheetX, int32_t sheetY,
                       int32_t width, int32_t height, int32_t rotation, uint8_t sheet);

}  // namespace zephrin::graphics
