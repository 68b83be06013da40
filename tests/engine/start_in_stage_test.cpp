// Starting straight in a stage: the same state the built-in menus leave after the same choices,
// and nothing changed for a list, entry or character the game does not have.
#include "engine/start_in_stage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/headless/headless.h"
#include "support/animation_builder.h"
#include "support/game_builder.h"

namespace zephrin::engine {
namespace {

constexpr uint8_t kDown = 2, kStart = 128;

testing::GameConfigDesc TwoCharacters() {
  testing::GameConfigDesc desc;
  desc.players = {{"A.ani", "A.txt", "ALPHA"}, {"B.ani", "B.txt", "BETA"}};
  desc.regular = {{"Zone", "1", "ZONE 1"}, {"Zone", "2", "ZONE 2"}, {"Cave", "1", "CAVE"}};
  return desc;
}

struct Game {
  testing::TempDir dir;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> e = MakeEngine();
  explicit Game(const testing::GameConfigDesc& desc) {
    testing::WriteGameConfig(dir.path(), desc);
    // The two characters differ in their walking speed base (animation 5's speed - 20).
    for (const auto& [name, speed] : {std::pair{"A.ani", 30}, std::pair{"B.ani", 55}}) {
      testing::AnimationFileDesc ani;
      ani.animations.resize(6);
      ani.animations[5].speed = static_cast<uint8_t>(speed);
      testing::WriteAnimationFile(dir.path(), name, ani);
    }
    e->platform = backend.Devices();
    e->pack.root = dir.str();
    StartUp(*e);
  }
  void Press(uint8_t controls) {
    for (uint8_t held : {controls, uint8_t{0}}) {
      backend.HoldControls(held, e->input.ControlMap.data());
      Tick(*e);
    }
  }
};

TEST(StartInStage, LeavesWhatTheMenusLeaveForTheSameChoices) {
  Game menus(TwoCharacters());
  // Title -> player BETA -> REGULAR -> the third stage.
  for (uint8_t key : {kStart, kDown, kStart, kDown, kStart, kDown, kDown}) menus.Press(key);
  menus.backend.HoldControls(kStart, menus.e->input.ControlMap.data());
  Tick(*menus.e);
  ASSERT_EQ(menus.e->modes.EngineMode, base::kModeStage);

  Game direct(TwoCharacters());
  ASSERT_EQ(direct.e->modes.EngineMode, base::kModeMenu);
  ASSERT_TRUE(StartInStage(*direct.e, data::kRegular, 2, 1));

  for (Engine* e : {menus.e.get(), direct.e.get()}) {
    EXPECT_EQ(e->modes.EngineMode, base::kModeStage);
    EXPECT_EQ(e->modes.StageMode, 0);  // the next tick loads
    EXPECT_EQ(e->config.activeList, data::kRegular);
    EXPECT_EQ(e->config.listPos, 2);
    EXPECT_STREQ(e->players.characters[0].scriptName, "B.txt");
    EXPECT_EQ(e->players.characters[0].WalkingSpeed, 35);
  }
  // Both load the same stage on the next tick.
  Tick(*menus.e);
  Tick(*direct.e);
  EXPECT_STREQ(menus.e->config.currentFolder, "Cave");
  EXPECT_STREQ(direct.e->config.currentFolder, "Cave");
  EXPECT_EQ(direct.e->modes.StageMode, 1);
}

TEST(StartInStage, RefusesWhatTheGameDoesNotHaveAndChangesNothing) {
  struct Case {
    int list, pos, player;
  };
  const Case cases[] = {
      {4, 0, 0},                    // no such list
      {data::kPresentation, 0, 0},  // an empty list
      {data::kRegular, 3, 0},       // past the last entry
      {data::kRegular, -1, 0},
      {data::kRegular, 0, 2},  // no third character
      {data::kRegular, 0, -1},
  };
  for (const Case& c : cases) {
    Game g(TwoCharacters());
    const std::string script = g.e->players.characters[0].scriptName;
    EXPECT_FALSE(StartInStage(*g.e, static_cast<uint8_t>(c.list), c.pos, c.player))
        << c.list << ":" << c.pos << " player " << c.player;
    EXPECT_EQ(g.e->modes.EngineMode, base::kModeMenu);
    EXPECT_EQ(g.e->config.listPos, 0);
    EXPECT_EQ(g.e->players.characters[0].scriptName, script);
  }
}

TEST(StartInStage, GameWithoutCharactersStartsWithCharacterZero) {
  testing::GameConfigDesc desc;
  desc.bonus = {{"Bon", "1", "BONUS"}};
  Game g(desc);
  EXPECT_EQ(PlayerCount(*g.e), 0);
  EXPECT_TRUE(StartInStage(*g.e, data::kBonus, 0, 0));
  EXPECT_FALSE(StartInStage(*g.e, data::kBonus, 0, 1));
  EXPECT_EQ(g.e->config.activeList, data::kBonus);
}

}  // namespace
}  // namespace zephrin::engine
