// The author's watch panel: which object lies under the mouse, and the lines shown for it and
// for the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/watch.h"

namespace zephrin::engine {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Watch, TheObjectUnderAPixelAndItsFields) {
  auto engine = MakeEngine();
  Engine& e = *engine;
  // Type 2's only frame: 16 x 16 centred on the position.
  e.script.objectTypes[2].frames = 0;
  e.objects.spriteFrames[0] = {0, 0, 16, 16, -8, -8, 0};
  e.stage.XScrollOffset = 100;
  auto place = [&](int slot, int x, int y) {
    e.objects.entities[slot].Type = 2;
    e.objects.entities[slot].XPos = x << 16;
    e.objects.entities[slot].YPos = y << 16;
  };
  place(40, 150, 50);  // picture pixels 42-57 across, 42-57 down
  place(41, 158, 50);  // overlaps 40 from 50 on
  const struct {
    int x, y, object;
  } cases[] = {{42, 42, 40}, {49, 57, 40}, {50, 50, 41}, {65, 50, 41},
               {66, 50, -1}, {41, 50, -1}, {45, 58, -1}};
  for (const auto& c : cases) EXPECT_EQ(ObjectAt(e, c.x, c.y), c.object) << c.x << ", " << c.y;

  e.players.players[0].XPos = 3 * 65536 + 32768;
  e.objects.entities[41].Values[2] = -7;
  const std::vector<std::string> lines = WatchLines(e, 41, "Coin.txt");
  EXPECT_EQ(lines.front(), "Player 0");
  EXPECT_TRUE(Has(lines, "XPos 229376 (3.50 px)"));
  EXPECT_TRUE(Has(lines, "Object 41 (type 2 Coin.txt)"));
  EXPECT_TRUE(Has(lines, "YPos 3276800 (50.00 px)"));
  EXPECT_TRUE(Has(lines, "Value2 -7"));
  // No object, or an empty slot: the player alone.
  EXPECT_FALSE(Has(WatchLines(e, -1), "Object 41 (type 2)"));
  EXPECT_EQ(WatchLines(e, 42).size(), WatchLines(e, -1).size());
}

}  // namespace
}  // namespace zephrin::engine
