// The author's watch panel: which object lies under a click, the lines shown for the globals,
// the player and the picked object, and pins that stay whatever is picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/watch.h"

namespace zephrin::engine {
namespace {

struct Panel {
  std::vector<platform::PanelLine> lines = std::vector<platform::PanelLine>(400);
  int count = 0;
  void Fill(const Engine& e, const WatchPanel& w, const char* name = "") {
    count = WatchPanelLines(e, w, name, lines.data(), static_cast<int>(lines.size()));
  }
  // The line with this text, or null.
  const platform::PanelLine* Find(const std::string& text) const {
    for (int i = 0; i < count; ++i) {
      if (text == lines[i].text) return &lines[i];
    }
    return nullptr;
  }
  int IndexOf(const std::string& text, int from = 0) const {
    for (int i = from; i < count; ++i) {
      if (text == lines[i].text) return i;
    }
    return -1;
  }
};

struct Fixture {
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  Fixture() {
    // Type 2's only frame: 16 x 16 centred on the position.
    e.script.objectTypes[2].frames = 0;
    e.objects.spriteFrames[0] = {0, 0, 16, 16, -8, -8, 0};
    e.stage.XScrollOffset = 100;
    Place(40, 150, 50);  // picture pixels 42-57 across, 42-57 down
    Place(41, 158, 50);  // overlaps 40 from 50 on
  }
  void Place(int slot, int x, int y) {
    e.objects.entities[slot].Type = 2;
    e.objects.entities[slot].XPos = x << 16;
    e.objects.entities[slot].YPos = y << 16;
  }
};

TEST(Watch, TheObjectUnderAPixelAndItsFields) {
  Fixture f;
  Engine& e = f.e;
  const struct {
    int x, y, object;
  } cases[] = {{42, 42, 40}, {49, 57, 40}, {50, 50, 41}, {65, 50, 41},
               {66, 50, -1}, {41, 50, -1}, {45, 58, -1}};
  for (const auto& c : cases) EXPECT_EQ(ObjectAt(e, c.x, c.y), c.object) << c.x << ", " << c.y;

  e.players.players[0].XPos = 3 * 65536 + 32768;
  e.objects.entities[41].Values[2] = -7;
  WatchPanel w;
  PickAt(e, w, 60, 45);
  EXPECT_EQ(w.picked, 41);
  Panel p;
  p.Fill(e, w, "Coin.txt");
  EXPECT_STREQ(p.lines[0].text, "Player 0");  // no globals, no pins
  EXPECT_EQ(p.lines[0].kind, platform::kPanelHeading);
  EXPECT_NE(p.Find("XPos 229376 (3.50 px)"), nullptr);
  EXPECT_NE(p.Find("Object 41 (type 2 Coin.txt)"), nullptr);
  EXPECT_NE(p.Find("YPos 3276800 (50.00 px)"), nullptr);
  ASSERT_NE(p.Find("Value2 -7"), nullptr);
  EXPECT_EQ(p.Find("Value2 -7")->pin, WatchPin(kWatchObject, 41, p.Find("Value2 -7")->pin & 0xFFF));
  // A click on no object drops the pick; an emptied slot shows no object.
  const int withObject = p.count;
  PickAt(e, w, 10, 10);
  EXPECT_EQ(w.picked, -1);
  p.Fill(e, w);
  EXPECT_EQ(p.Find("Object 41 (type 2)"), nullptr);
  w.picked = 42;
  Panel empty;
  empty.Fill(e, w);
  EXPECT_EQ(empty.count, p.count);
  EXPECT_LT(p.count, withObject);
}

// Globals by their names with the values scripts gave them; a pinned field is listed first and
// follows its value after the pick moved to another object.
TEST(Watch, GlobalsAndPinsThatStay) {
  Fixture f;
  Engine& e = f.e;
  e.config.globalCount = 2;
  std::strcpy(e.config.globalNames[0].data(), "Score");
  std::strcpy(e.config.globalNames[1].data(), "Lives");
  e.config.globalValues[0] = 1200;
  e.config.globalValues[1] = 3;
  WatchPanel w;
  w.picked = 40;
  e.objects.entities[40].Values[1] = 5;
  Panel p;
  p.Fill(e, w);
  EXPECT_STREQ(p.lines[0].text, "Globals");
  ASSERT_NE(p.Find("Score 1200"), nullptr);
  ASSERT_NE(p.Find("Lives 3"), nullptr);
  const int32_t scorePin = p.Find("Score 1200")->pin, valuePin = p.Find("Value1 5")->pin;

  ASSERT_TRUE(TogglePin(w, valuePin));
  ASSERT_TRUE(TogglePin(w, scorePin));
  w.picked = 41;  // the pick moves on; the pins stay
  e.objects.entities[40].Values[1] = 6;
  e.config.globalValues[0] = 1300;
  p.Fill(e, w);
  EXPECT_STREQ(p.lines[0].text, "Pinned");
  EXPECT_STREQ(p.lines[1].text, "Object 40 Value1 6");
  EXPECT_STREQ(p.lines[2].text, "Score 1300");
  EXPECT_EQ(p.lines[1].kind, platform::kPanelPinned);
  EXPECT_EQ(p.lines[1].pin, valuePin);
  // The pinned global is marked in its own section too; the new pick's Value1 is not pinned.
  EXPECT_EQ(p.lines[p.IndexOf("Score 1300", 3)].kind, platform::kPanelPinned);
  EXPECT_NE(p.Find("Object 41 (type 2)"), nullptr);

  // Clicking a pin again unpins it; at most kWatchPinCapacity pins, the rest refused.
  ASSERT_TRUE(TogglePin(w, valuePin));
  EXPECT_EQ(w.pinCount, 1);
  for (int32_t field = 0; field < kWatchPinCapacity - 1; ++field) {
    EXPECT_TRUE(TogglePin(w, WatchPin(kWatchPlayer, 0, field)));
  }
  EXPECT_FALSE(TogglePin(w, WatchPin(kWatchPlayer, 0, 20)));
  EXPECT_EQ(w.pinCount, kWatchPinCapacity);
  // A pin whose global the game no longer declares says so instead of showing a stale value.
  e.config.globalCount = 0;
  p.Fill(e, w);
  EXPECT_STREQ(p.lines[1].text, "(a field no longer there)");
}

}  // namespace
}  // namespace zephrin::engine
