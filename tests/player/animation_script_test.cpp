// The script side of the player animations: DrawLifeIcon and the Player.CollisionLeft ...
// Player.CollisionBottom variables, run from compiled scripts against a loaded character.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "player/animation.h"
#include "script/script_fixture.h"
#include "support/animation_builder.h"
#include "support/image_files.h"

namespace zephrin::player {
namespace {

using testing::AnimationDesc;
using testing::AnimationFileDesc;
using testing::Bytes;

class AnimationScriptTest : public script::ScriptTest {
 protected:
  AnimationScriptTest() {
    testing::WriteFile(dir.path() / "Data" / "Sprites" / "Tiles.gif",
                       testing::ReadFile(testing::ImageFixture("pil_tiles_64x40.gif")));
    // Slot 0: animation 15 shows rectangle (0, 0, 10, 10); slot 1: (20, 8, 12, 6). The frames of
    // animation 0 name hitboxes 0-2.
    for (int slot = 0; slot < 2; ++slot) {
      AnimationFileDesc desc;
      desc.sheets = {"Tiles.gif", "", "", ""};
      desc.animations.resize(16);
      desc.animations[0] = {240, 0, {{0, 0, 0, 0, 8, 8, 0, 0}, {0, 2, 0, 0, 8, 8, 0, 0}}};
      desc.animations[15].frames = {slot == 0
                                        ? testing::AnimationFrameDesc{0, 0, 0, 0, 10, 10, -5, -9}
                                        : testing::AnimationFrameDesc{0, 0, 20, 8, 12, 6, 3, -2}};
      desc.hitboxes = {testing::UniformHitbox(static_cast<int8_t>(-10 - slot), -20, 10, 20),
                       testing::UniformHitbox(-1, -1, 1, 1),
                       testing::UniformHitbox(-6, -7, 8, static_cast<int8_t>(9 + slot))};
      const std::string name = "C" + std::to_string(slot) + ".ani";
      testing::WriteAnimationFile(dir.path(), name, desc);
      EXPECT_TRUE(LoadAnimationFile(PlayerOf(e), name.c_str(), slot));
    }
    sheet = testing::ReadFile(testing::ImageFixture("pil_tiles_64x40.gif.idx"));
  }

  // The screen after drawing only the rectangle (sx, sy, w, h) of the sheet at (x, y).
  std::vector<uint8_t> Expected(int x, int y, int w, int h, int sx, int sy) const {
    std::vector<uint8_t> out(320 * 240, 0);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const uint8_t s = sheet[(sy + j) * 64 + sx + i];
        const int cx = x + i, cy = y + j;
        if (s != 0 && cx >= 0 && cx < 320 && cy >= 0 && cy < 240) out[cy * 320 + cx] = s;
      }
    }
    return out;
  }
  bool ScreenIs(const std::vector<uint8_t>& expected) const {
    return std::equal(expected.begin(), expected.end(), e.gfx.FrameBuffer.begin());
  }

  Bytes sheet;
};

// The icon comes from the character of player 0's Type, whoever runs the script.
TEST_F(AnimationScriptTest, LifeIconIsTheFirstFrameOfAnimationFifteenOfPlayerZerosCharacter) {
  e.gfx.FrameBuffer.fill(0);
  Run({"DrawLifeIcon(100, 50)"});
  EXPECT_TRUE(ScreenIs(Expected(95, 41, 10, 10, 0, 0)));

  e.players.players[0].Type = 1;
  e.players.players[1].Type = 0;
  e.gfx.FrameBuffer.fill(0);
  Run({"DrawLifeIcon(300, 0)"});  // clipped at the right and top edges
  EXPECT_TRUE(ScreenIs(Expected(303, -2, 12, 6, 20, 8)));

  e.players.players[0].Type = 4;  // no such character: nothing is drawn
  e.gfx.FrameBuffer.fill(0);
  Run({"DrawLifeIcon(100, 50)"});
  EXPECT_EQ(std::count(e.gfx.FrameBuffer.begin(), e.gfx.FrameBuffer.end(), 0), 320 * 240);
}

TEST_F(AnimationScriptTest, CollisionVariablesReadVariantZeroOfTheCurrentFramesHitbox) {
  PlayerObject& p1 = e.players.players[1];
  p1.Type = 1;
  p1.Animation = p1.PreviousAnimation = 0;
  p1.Frame = 1;                           // hitbox 2 of slot 1 (number 10)
  e.players.Hitboxes[10].Bottom[3] = 50;  // other variants play no part
  Run({"Player.EntityNo = 1", "TempValue0 = Player.CollisionLeft",
       "TempValue1 = Player.CollisionTop", "TempValue2 = Player.CollisionRight",
       "TempValue3 = Player.CollisionBottom", "Player.CollisionTop = 99",
       "TempValue4 = Player.CollisionTop", "Player.EntityNo = 0",
       "TempValue5 = Player.CollisionLeft"});
  EXPECT_EQ(Temp(0), -6);
  EXPECT_EQ(Temp(1), -7);
  EXPECT_EQ(Temp(2), 8);
  EXPECT_EQ(Temp(3), 10);
  EXPECT_EQ(Temp(4), -7);   // writing has no effect
  EXPECT_EQ(Temp(5), -10);  // player 0: Type 0, animation 0, frame 0, hitbox 0
}

}  // namespace
}  // namespace zephrin::player
