// Text menus: glyph conversion, entries, and drawing from a font sheet whose cells are filled
// with numbers that say which glyph and column they are.
#include "menus/text_menu.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace zephrin::menus {
namespace {

// A font sheet in slot 0: 16 x 320 pixels, two columns of 40 glyph cells. Every pixel of glyph
// g's normal cell holds g, of its highlighted cell g + 100.
struct Font {
  std::unique_ptr<Engine> e = MakeEngine();
  Font() {
    graphics::SpriteSheet& s = e->gfx.SpriteSheets[0];
    s.width = 16;
    s.height = 320;
    s.offset = 0;
    for (int y = 0; y < 320; ++y) {
      for (int x = 0; x < 16; ++x) {
        e->gfx.GfxMemory[y * 16 + x] = static_cast<uint8_t>(y / 8 + 1 + (x >= 8 ? 100 : 0));
      }
    }
  }
  // The value drawn in the cell at character column `col` of the row starting at (x, y).
  int Cell(int x, int y, int col) const {
    return e->gfx.FrameBuffer[(y + 3) * 320 + x + 8 * col + 3];
  }
};

TEST(TextMenu, GlyphConversion) {
  TextMenu m;
  AddTextMenuEntry(m, "1 PLAYER");
  ASSERT_EQ(m.entryLength[0], 8);
  const int8_t want[8] = {28, 0, 16, 12, 1, 25, 5, 18};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m.glyphs[i], want[i]) << i;
  EXPECT_EQ(GlyphOf('a'), 33);  // lower case is not folded
  EXPECT_EQ(GlyphOf(':'), -6);  // codes 58-64 become -6..0
  EXPECT_EQ(GlyphOf('@'), 0);
  EXPECT_EQ(GlyphOf('f'), 'f');  // from "f" on, characters keep their code
}

TEST(TextMenu, EntriesStayInTheirTables) {
  TextMenu m;
  AddTextMenuEntry(m, "AB");
  AddTextMenuEntry(m, "CD");
  EditTextMenuEntry(m, "XYZW", 0);  // longer than the entry: cut, the next entry is intact
  EXPECT_EQ(m.entryLength[0], 2);
  EXPECT_EQ(m.glyphs[0], GlyphOf('X'));
  EXPECT_EQ(m.glyphs[2], GlyphOf('C'));
  EditTextMenuEntry(m, "Q", 300);  // no such row
  for (int i = 0; i < 200; ++i) AddTextMenuEntry(m, std::string(40, 'A').c_str());
  EXPECT_EQ(m.entryCount, 127);
  EXPECT_EQ(m.glyphCount, kMenuGlyphs);
  SetupTextMenu(m, 0);
  EXPECT_EQ(m.entryCount, 0);
  EXPECT_EQ(m.glyphCount, 0);
}

TEST(TextMenu, AlignmentAndSelectionStyles) {
  Font f;
  TextMenu m;
  AddTextMenuEntry(m, "ABCDE");
  AddTextMenuEntry(m, "ABCD");
  m.alignment = 2;
  m.selectionStyle = 1;
  m.selection = 1;
  DrawTextMenu(f.e->gfx, m, 160, 20, 0);
  EXPECT_EQ(f.Cell(144, 20, 0), 1);    // length 5 centred on 160 starts at 144
  EXPECT_EQ(f.Cell(144, 28, 0), 101);  // length 4 too; selected row from the second column
  EXPECT_EQ(f.Cell(144, 20, 4), 5);

  // Style 1 with the selection outside the entries draws every row normally.
  Font g;
  m.selection = 9;
  m.alignment = 1;
  DrawTextMenu(g.e->gfx, m, 100, 40, 0);
  EXPECT_EQ(g.Cell(60, 40, 0), 1);
  EXPECT_EQ(g.Cell(68, 48, 0), 1);
}

TEST(TextMenu, StyleThreeHighlightsTheLastHeadingAboveTheSelection) {
  Font f;
  TextMenu m;
  for (int i = 0; i < 8; ++i) {
    m.entryFlag[i] = (i == 0 || i == 4) ? 1 : 0;
    AddTextMenuEntry(m, "ABC");
  }
  m.selectionStyle = 3;
  m.selection = 6;
  DrawTextMenu(f.e->gfx, m, 0, 0, 0);
  EXPECT_EQ(m.secondRow, 4);
  EXPECT_EQ(f.Cell(0, 32, 0), 101);  // heading row: highlighted...
  EXPECT_EQ(f.Cell(0, 32, 2), 3);    // ...except its last glyph
  EXPECT_EQ(f.Cell(0, 48, 2), 103);  // the selection
  EXPECT_EQ(f.Cell(0, 0, 0), 1);     // the earlier heading stays plain
  m.selection = 3;
  DrawTextMenu(f.e->gfx, m, 0, 0, 0);
  EXPECT_EQ(m.secondRow, 0);
  m.entryFlag[0] = 0;
  DrawTextMenu(f.e->gfx, m, 0, 0, 0);
  EXPECT_EQ(m.secondRow, -1);
}

}  // namespace
}  // namespace zephrin::menus
