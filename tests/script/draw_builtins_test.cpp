// Drawing built-ins: numbers, act names, effects and menus, through a sheet whose frames are
// single pixels of distinct colours, so each drawn glyph shows as one coloured pixel.
#include "script_fixture.h"

namespace zephrin::script {
namespace {

class DrawBuiltinsTest : public ScriptTest {
 protected:
  // Sheet 1: a 64 x 1 strip where pixel k holds colour k + 1. Type 2 has 64 frames, frame k
  // being pixel k (1 x 1, pivot 0).
  void SetUp() override {
    graphics::SpriteSheet& s = e.gfx.SpriteSheets[1];
    s.width = 64;
    s.height = 1;
    s.offset = 1000;
    for (int k = 0; k < 64; ++k) {
      e.gfx.GfxMemory[1000 + k] = static_cast<uint8_t>(k + 1);
      objects::SpriteFrameRecord& f = e.objects.spriteFrames[k];
      f = {};
      f.SheetX = k;
      f.Width = 1;
      f.Height = 1;
    }
    e.script.objectTypes[2].sheet = 1;
    e.script.objectTypes[2].frames = 0;
    Entity(40).Type = 2;
    e.objects.runningEntity = 40;
  }
  // Frames seen along row y from x = 0 to 319, as frame numbers (-1 for none).
  std::vector<int> Row(int y) const {
    std::vector<int> out;
    for (int x = 0; x < 320; ++x) {
      const int v = e.gfx.FrameBuffer[y * 320 + x];
      if (v != 0) out.push_back(v - 1);
    }
    return out;
  }
  void Draw(const std::string& statement) {
    e.gfx.FrameBuffer.fill(0);
    Compile("D" + std::to_string(n_++) + ".txt", {"subObjectDraw", statement, "endsub"});
    e.objects.runningEntity = 40;
    RunSub(e, e.script.objectTypes[2].Draw, kSubDraw);
  }
  int n_ = 0;
};

TEST_F(DrawBuiltinsTest, DrawNumbers) {
  struct Case {
    const char* call;
    std::vector<int> frames;  // left to right
  } cases[] = {
      {"DrawNumbers(0, 100, 5, 0, 5, 8, 0)", {0}},
      {"DrawNumbers(0, 100, 5, 12345, 3, 8, 0)", {3, 4, 5}},
      {"DrawNumbers(0, 100, 5, 7, 3, 8, 1)", {0, 0, 7}},
      {"DrawNumbers(10, 100, 5, 42, 9, 8, 0)", {14, 12}},
  };
  for (const Case& c : cases) {
    Draw(c.call);
    EXPECT_EQ(Row(5), c.frames) << c.call;
  }
  // Forty digits with leading zeros: the place value wraps at 32 bits; drawing stops once no
  // digit can be taken instead of dividing by zero.
  Draw("DrawNumbers(0, 300, 5, 5, 40, 1, 1)");
  EXPECT_GE(Row(5).size(), 10u);
}

TEST_F(DrawBuiltinsTest, DrawActNameParts) {
  data::TextCopy(e.stage.ActTitle, "AB-CD");
  e.stage.ActTitleSplit = 3;
  Draw("DrawActName(0, 10, 7, 1, 0, 4, 1)");
  EXPECT_EQ(Row(7), (std::vector<int>{0, 1}));  // "AB": A and B are glyphs 0 and 1
  Draw("DrawActName(0, 10, 7, 2, 0, 4, 1)");
  EXPECT_EQ(Row(7), (std::vector<int>{2, 3}));
  Draw("DrawActName(0, 10, 7, 2, 1, 4, 1)");  // first letter from its own set, the rest +26
  EXPECT_EQ(Row(7), (std::vector<int>{2, 29}));
  data::TextCopy(e.stage.ActTitle, "ZONE");
  e.stage.ActTitleSplit = 4;
  Draw("DrawActName(0, 10, 7, 2, 0, 4, 1)");
  EXPECT_TRUE(Row(7).empty());  // no "-": part 2 is empty
  Draw("DrawActName(0, 10, 7, 3, 0, 4, 1)");
  EXPECT_TRUE(Row(7).empty());
}

TEST_F(DrawBuiltinsTest, EffectsFollowTheEntityInkAndScale) {
  Entity(40).Scale = 512;
  Draw("DrawSpriteScreenFX(5, 0, 20, 9)");
  EXPECT_EQ(Row(9), (std::vector<int>{5}));
  Entity(40).InkEffect = 3;  // ink drawing with an unknown ink draws nothing
  Draw("DrawSpriteScreenFX(5, 2, 20, 9)");
  EXPECT_TRUE(Row(9).empty());
  Draw("DrawSpriteScreenFX(5, 7, 20, 9)");
  EXPECT_TRUE(Row(9).empty());
  // World positions go through the camera.
  e.stage.XScrollOffset = 100;
  Entity(40).InkEffect = 0;
  Draw("DrawSpriteFX(6, 2, 7208960, 589824)");  // (110, 9) in 16.16
  EXPECT_EQ(e.gfx.FrameBuffer[9 * 320 + 10], 7);
  // Frames outside the table draw nothing.
  Draw("DrawSpriteScreenXY(5000, 20, 9)");
  EXPECT_TRUE(Row(9).empty());
}

TEST_F(DrawBuiltinsTest, MenusThroughScripts) {
  Compile("M.txt", {"subObjectMain", "SetupMenu(MENU_2, 0, 1, 0)",
                    "AddMenuEntry(MENU_2, \"AB\", 0)", "AddMenuEntry(MENU_2, \"CD\", 1)",
                    "EditMenuEntry(MENU_2, \"X\", 0, 1)", "Menu2.Selection = 1", "endsub"});
  e.objects.runningEntity = 40;
  RunSub(e, e.script.objectTypes[2].Main, kSubMain);
  const menus::TextMenu& m = e.menus.TextMenus[1];
  EXPECT_EQ(m.entryCount, 2);
  EXPECT_EQ(m.selectionStyle, 1);
  EXPECT_EQ(m.entryFlag[0], 1);
  EXPECT_EQ(m.entryFlag[1], 1);
  EXPECT_EQ(m.entryLength[0], 1);
  EXPECT_EQ(m.selection, 1);
}

}  // namespace
}  // namespace zephrin::script
