// Text menus: glyph conversion, setup, add, edit and draw.
#include "menus/text_menu.h"

#include "graphics/draw.h"

namespace zephrin::menus {
namespace {

// Draws glyphs [0, count) of the entry from column `column`; the heading variant draws the last
// glyph from column 0.
void DrawEntry(graphics::GraphicsState& g, const TextMenu& menu, int entry, int32_t x, int32_t y,
               int32_t column, bool heading, uint8_t sheet) {
  const int32_t start = menu.entryStart[entry];
  const int32_t length = menu.entryLength[entry];
  for (int32_t j = 0; j < length; ++j) {
    const int32_t index = start + j;
    if (index < 0 || index >= kMenuGlyphs) break;
    const int8_t glyph = menu.glyphs[index];
    // Blanks and negative codes draw nothing, but j still advances, so they leave an 8-pixel gap.
    if (glyph <= 0) continue;
    const int32_t col = heading && j == length - 1 ? 0 : column;
    // Glyph 1 sits at the top of the sheet and each further glyph 8 pixels lower, so glyph 27, the
    // digit 0, is taken from y = 208.
    graphics::DrawSpriteRect(g, x + 8 * j, y, 8, 8, col, (glyph - 1) * 8, sheet);
  }
}

}  // namespace

int8_t GlyphOf(char c) {
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return static_cast<int8_t>(c - 21);
  if (c > '9' && c < 'f') return static_cast<int8_t>(c - 64);
  return static_cast<int8_t>(c);
}

void SetupTextMenu(TextMenu& menu, int8_t entryCount) {
  // Resetting the counts is enough to empty the menu, as added entries overwrite the old glyphs,
  // starts and lengths. The entry flags stay as they were.
  menu.glyphCount = 0;
  menu.entryCount = entryCount;
}

void AddTextMenuEntry(TextMenu& menu, const char* text) {
  const int entry = menu.entryCount;
  // The limit is one below the table size because entryCount is an int8_t, which cannot hold 128.
  if (entry < 0 || entry >= kMenuEntries - 1) return;
  menu.entryStart[entry] = menu.glyphCount;
  menu.entryLength[entry] = 0;
  for (int i = 0; text[i] != 0 && menu.glyphCount < kMenuGlyphs; ++i) {
    menu.glyphs[menu.glyphCount++] = GlyphOf(text[i]);
    ++menu.entryLength[entry];
  }
  // The entry counts even if the glyph store was full and its length stayed 0, so row numbers
  // still match the order of the calls.
  ++menu.entryCount;
}

void EditTextMenuEntry(TextMenu& menu, const char* text, int row) {
  if (row < 0 || row >= kMenuEntries) return;
  const int32_t start = menu.entryStart[row];
  const int32_t oldLength = menu.entryLength[row];
  int32_t length = 0;
  for (int i = 0; text[i] != 0 && length < oldLength; ++i) {
    const int32_t index = start + length;
    if (index < 0 || index >= kMenuGlyphs) break;
    menu.glyphs[index] = GlyphOf(text[i]);
    ++length;
  }
  // Shortening is lasting: an entry of 5 glyphs rewritten with "AB" has length 2, and later edits
  // can use no more than 2.
  menu.entryLength[row] = length;
}

void DrawTextMenu(graphics::GraphicsState& g, TextMenu& menu, int32_t x, int32_t y, uint8_t sheet) {
  if (menu.selectionStyle == 3) {
    // Recomputed on each draw, which is why the menu is not const; -1 matches no row, so nothing
    // is highlighted as a heading.
    menu.secondRow = -1;
    for (int i = 0; i <= menu.selection && i < kMenuEntries; ++i) {
      if (menu.entryFlag[i] == 1) menu.secondRow = static_cast<int8_t>(i);
    }
  }
  if (menu.alignment > 2) return;
  for (int i = 0; i < menu.entryCount; ++i, y += 8) {
    const int32_t length = menu.entryLength[i];
    int32_t ex = x;
    if (menu.alignment == 1) ex = x - 8 * length;
    // Half the length is rounded down to whole glyphs: 5 glyphs shift left by 16 pixels, not 20.
    if (menu.alignment == 2) ex = x - 8 * (length >> 1);
    switch (menu.selectionStyle) {
      case 1:
        DrawEntry(g, menu, i, ex, y, i == menu.selection ? 8 : 0, false, sheet);
        break;
      case 2:
        DrawEntry(g, menu, i, ex, y, i == menu.selection || i == menu.secondRow ? 8 : 0, false,
                  sheet);
        break;
      case 3:
        DrawEntry(g, menu, i, ex, y, i == menu.selection ? 8 : 0, false, sheet);
        // This pass draws over the plain row just drawn. A heading that is itself selected is
        // already fully highlighted and needs no second pass.
        if (i == menu.secondRow && i != menu.selection) {
          DrawEntry(g, menu, i, ex, y, 8, true, sheet);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace zephrin::menus
