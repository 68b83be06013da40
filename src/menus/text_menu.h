// The two text menus: short text entries stored as glyph numbers of an 8x8 font and drawn one
// per row from the text sheet, with a selected row and an optional highlighted heading.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/graphics_state.h"

namespace zephrin::menus {

inline constexpr int kMenuGlyphs = 4096;
inline constexpr int kMenuEntries = 128;

struct TextMenu {
  std::array<int8_t, kMenuGlyphs> glyphs = {};
  std::array<int32_t, kMenuEntries> entryStart = {};
  std::array<int32_t, kMenuEntries> entryLength = {};
  std::array<uint8_t, kMenuEntries> entryFlag = {};
  int32_t glyphCount = 0;
  int8_t entryCount = 0;
  uint8_t alignment = 0;       // 0 left, 1 right, 2 centred
  uint8_t selectionStyle = 0;  // 1, 2 or 3; other values draw nothing
  int8_t selection = 0;        // Menu1.Selection / Menu2.Selection
  int8_t secondRow = 0;
};

// The glyph number stored for a character: space 0, digits 27-36, codes 58-101 minus 64 (so "A"
// is 1), everything else its own code.
int8_t GlyphOf(char c);

// Empties the glyph store and sets the entry count.
void SetupTextMenu(TextMenu& menu, int8_t entryCount);

// Appends `text` as a new entry. Glyphs past the store's 4,096 are dropped; a menu already holding
// 127 entries takes no more.
void AddTextMenuEntry(TextMenu& menu, const char* text);

// Rewrites entry `row` from its start. The text is cut at the entry's old length so that the
// entries after it are never overwritten; rows outside the table are ignored.
void EditTextMenuEntry(TextMenu& menu, const char* text, int row);

// Draws the menu with its reference point at (x, y) from text sheet `sheet`. Style 3 first
// makes the last flagged row at or above the selection the second (heading) row.
void DrawTextMenu(graphics::GraphicsState& g, TextMenu& menu, int32_t x, int32_t y, uint8_t sheet);

}  // namespace zephrin::menus
