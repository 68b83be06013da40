// The built-in menus: title, player choice, list choice and stage choice, driven by key presses.
#include "menus/start_menu.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"

namespace zephrin::menus {
namespace {

constexpr uint8_t kUp = 1, kDown = 2, kStart = 128;

struct Menus {
  testing::TempDir dir;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> e = MakeEngine();
  explicit Menus(const testing::GameConfigDesc& desc) {
    testing::WriteGameConfig(dir.path(), desc);
    e->platform = backend.Devices();
    e->pack.root = dir.str();
    engine::StartUp(*e);
  }
  // A press: one tick held, one tick released.
  void Press(uint8_t controls) {
    for (uint8_t held : {controls, uint8_t{0}}) {
      backend.HoldControls(held, e->input.ControlMap.data());
      engine::Tick(*e);
    }
  }
  int Cursor() const { return e->menus.TextMenus[0].secondRow; }
};

testing::GameConfigDesc SampleGame() {
  testing::GameConfigDesc desc;
  desc.players = {{"A.ani", "A.txt", "ALPHA"}, {"B.ani", "B.txt", "BETA"}};
  desc.regular = {{"Zone", "1", "ZONE 1", 1}, {"Zone", "2", "ZONE 2", 0}, {"Cave", "1", "CAVE", 0}};
  desc.bonus = {{"Bon", "1", "BONUS 1", 0}};
  return desc;
}

TEST(StartMenu, TitleCursorWrapsAndQuitEndsTheEngine) {
  Menus m(SampleGame());
  EXPECT_EQ(m.e->modes.EngineMode, base::kModeMenu);
  EXPECT_EQ(m.Cursor(), 7);
  m.Press(kDown);
  EXPECT_EQ(m.Cursor(), 9);
  m.Press(kDown);
  EXPECT_EQ(m.Cursor(), 7);
  m.Press(kUp);
  EXPECT_EQ(m.Cursor(), 9);
  m.Press(kStart);
  EXPECT_EQ(m.e->modes.EngineMode, base::kModeQuit);
}

TEST(StartMenu, PlayerListAndStageChoiceStartTheStage) {
  Menus m(SampleGame());
  m.Press(kStart);
  const TextMenu& players = m.e->menus.TextMenus[1];
  ASSERT_EQ(players.entryCount, 2);
  m.Press(kUp);  // from the first entry to the last
  EXPECT_EQ(players.selection, 1);
  m.Press(kStart);
  EXPECT_EQ(m.Cursor(), 3);
  // PRESENTATION (row 3) is empty: ActiveList stays and Start does nothing.
  m.e->config.activeList = 2;
  m.Press(kStart);
  EXPECT_EQ(m.e->modes.StageMode, 2);
  EXPECT_EQ(m.e->config.activeList, 2);
  m.Press(kDown);  // row 5: REGULAR, chosen at once
  EXPECT_EQ(m.e->config.activeList, data::kRegular);
  m.Press(kStart);
  const TextMenu& stages = m.e->menus.TextMenus[1];
  ASSERT_EQ(stages.entryCount, 3);
  EXPECT_EQ(stages.entryFlag[0], 1);
  EXPECT_EQ(stages.selectionStyle, 3);
  m.Press(kDown);
  m.Press(kDown);
  m.backend.HoldControls(kStart, m.e->input.ControlMap.data());
  engine::Tick(*m.e);
  EXPECT_EQ(m.e->modes.EngineMode, base::kModeStage);
  EXPECT_EQ(m.e->modes.StageMode, 0);  // the stage loop begins by loading
  EXPECT_EQ(m.e->config.listPos, 2);
}

TEST(StartMenu, ListRowsMapToTheListNumbers) {
  Menus m(SampleGame());
  m.Press(kStart);
  m.Press(kStart);
  m.Press(kUp);  // from row 3 up to row 9: BONUS, list 2
  EXPECT_EQ(m.Cursor(), 9);
  EXPECT_EQ(m.e->config.activeList, data::kBonus);
  m.Press(kStart);
  EXPECT_EQ(m.e->menus.TextMenus[1].entryCount, 1);  // the BONUS stage names
}

}  // namespace
}  // namespace zephrin::menus
