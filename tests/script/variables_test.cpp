// The variable bindings: widths, read-only variables, each code bound to its own piece of
// engine state, and the variables with rules of their own.
#include "script/variables.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "script/record_fields.h"
#include "script/vocabulary.h"
#include "script_fixture.h"

namespace zephrin::script {
namespace {

class VariablesTest : public ::testing::Test {
 protected:
  VariablesTest() : engine_(MakeEngine()), e(*engine_) {}
  int32_t Read(int code, int32_t n = 0) { return ReadVariable(e, code, n); }
  void Write(int code, int32_t v, int32_t n = 0) { WriteVariable(e, code, n, v); }
  int32_t Read(const char* name, int32_t n = 0) { return Read(Code(name), n); }
  void Write(const char* name, int32_t v, int32_t n = 0) { Write(Code(name), v, n); }
  static int Code(const char* name) {
    const int code = FindVariable(name);
    EXPECT_GE(code, 0) << name;
    return code;
  }

  std::unique_ptr<Engine> engine_;
  Engine& e;
};

// Codes with rules beyond "store with the width": the integer positions (they share XPos and
// YPos), the current player number (it moves every Player variable), the music volume (it
// clamps) and the boundaries (a write also moves the target).
bool HasOwnRule(int code) {
  return code == 4 || code == 5 || code == 105 || code == 119 || (code >= 122 && code <= 129);
}

// The codes the bindings name (VariableCode) are written by hand beside the vocabulary: each must
// be the code of the variable it is named after.
TEST(VariableCodes, EachNamedCodeIsItsVariablesCode) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {kVarObjectType, "Object.Type"},
      {kVarObjectXPos, "Object.XPos"},
      {kVarObjectYPos, "Object.YPos"},
      {kVarObjectIXPos, "Object.iXPos"},
      {kVarObjectIYPos, "Object.iYPos"},
      {kVarObjectRotation, "Object.Rotation"},
      {kVarObjectScale, "Object.Scale"},
      {kVarObjectValue0, "Object.Value0"},
      {kVarObjectValue7, "Object.Value7"},
      {kVarTempValue0, "TempValue0"},
      {kVarCheckResult, "CheckResult"},
      {kVarArrayPos0, "ArrayPos0"},
      {kVarArrayPos1, "ArrayPos1"},
      {kVarKeyDownUp, "KeyDown.Up"},
      {kVarKeyPressUp, "KeyPress.Up"},
      {kVarMenu1Selection, "Menu1.Selection"},
      {kVarMenu2Selection, "Menu2.Selection"},
      {kVarStageActiveList, "Stage.ActiveList"},
      {kVarStageListPos, "Stage.ListPos"},
      {kVarXScrollOffset, "XScrollOffset"},
      {kVarYScrollOffset, "YScrollOffset"},
      {kVarGlobal, "Global"},
      {kVarStageTimeEnabled, "Stage.TimeEnabled"},
      {kVarStageMilliSeconds, "Stage.MilliSeconds"},
      {kVarStageSeconds, "Stage.Seconds"},
      {kVarStageMinutes, "Stage.Minutes"},
      {kVarStageActNo, "Stage.ActNo"},
      {kVarObjectEntityNo, "Object.EntityNo"},
      {kVarPlayerType, "Player.Type"},
      {kVarPlayerEntityNo, "Player.EntityNo"},
      {kVarPlayerCollisionLeft, "Player.CollisionLeft"},
      {kVarPlayerCollisionBottom, "Player.CollisionBottom"},
      {kVarPlayerFlailing, "Player.Flailing"},
      {kVarStagePauseEnabled, "Stage.PauseEnabled"},
      {kVarStageListSize, "Stage.ListSize"},
      {kVarStageCameraEnabled, "Stage.CameraEnabled"},
      {kVarStageCameraStyle, "Stage.CameraStyle"},
      {kVarMusicVolume, "Music.Volume"},
      {kVarMusicCurrentTrack, "Music.CurrentTrack"},
      {kVarStageNewXBoundary1, "Stage.NewXBoundary1"},
      {kVarStageNewXBoundary2, "Stage.NewXBoundary2"},
      {kVarStageNewYBoundary1, "Stage.NewYBoundary1"},
      {kVarStageNewYBoundary2, "Stage.NewYBoundary2"},
      {kVarStageXBoundary1, "Stage.XBoundary1"},
      {kVarStageXBoundary2, "Stage.XBoundary2"},
      {kVarStageYBoundary1, "Stage.YBoundary1"},
      {kVarStageYBoundary2, "Stage.YBoundary2"},
      {kVarObjectOutOfBounds, "Object.OutOfBounds"},
  };
  for (const auto& c : cases) EXPECT_STREQ(kVariables[c.code].name, c.name) << c.code;
}

TEST_F(VariablesTest, ReadOnlyVariablesIgnoreWrites) {
  int readOnly = 0;
  for (int code = 0; code < kVariableCount; ++code) {
    if (!kVariables[code].readOnly) continue;
    ++readOnly;
    const int32_t before = Read(code);
    Write(code, 123456);
    EXPECT_EQ(Read(code), before) << kVariables[code].name;
  }
  EXPECT_EQ(readOnly, 16 + 1 + 4 + 2);  // controls, EntityNo, hitbox edges, ListSize, OutOfBounds
}

TEST_F(VariablesTest, WritesAreCutToTheWidth) {
  for (int code = 0; code < kVariableCount; ++code) {
    const VariableInfo& v = kVariables[code];
    if (v.readOnly || HasOwnRule(code)) continue;
    Write(code, 300);
    const int32_t expected300 = v.width == Width::kS32 ? 300 : 44;
    EXPECT_EQ(Read(code), expected300) << v.name;
    Write(code, 200);
    const int32_t expected200 = v.width == Width::kS8 ? -56 : 200;
    EXPECT_EQ(Read(code), expected200) << v.name;
  }
}

TEST_F(VariablesTest, EachCodeHasItsOwnState) {
  // Write a distinct value through every plain variable, then read them all back: two codes
  // bound to the same field would show here.
  auto value = [](int code) { return code + 1; };
  for (int code = 0; code < kVariableCount; ++code) {
    if (!kVariables[code].readOnly && !HasOwnRule(code)) Write(code, value(code));
  }
  for (int code = 0; code < kVariableCount; ++code) {
    if (!kVariables[code].readOnly && !HasOwnRule(code)) {
      EXPECT_EQ(Read(code), value(code)) << kVariables[code].name;
    }
  }
}

TEST_F(VariablesTest, BoundToEngineState) {
  Write("Object.XPos", 0x12345, 40);
  EXPECT_EQ(e.objects.entities[40].XPos, 0x12345);
  Write("Object.Value7", -9, 1183);
  EXPECT_EQ(e.objects.entities[1183].Values[7], -9);
  Write("TempValue5", 77);
  EXPECT_EQ(e.script.registers[kRegTempValue0 + 5], 77);
  e.input.KeyDown[4] = 1;   // ButtonA
  e.input.KeyPress[7] = 1;  // Start
  EXPECT_EQ(Read("KeyDown.ButtonA"), 1);
  EXPECT_EQ(Read("KeyPress.Start"), 1);
  EXPECT_EQ(Read("KeyDown.Up"), 0);
  Write("Stage.ActiveList", 2);
  EXPECT_EQ(e.config.activeList, 2);
  e.config.stageLists[2].count = 5;
  EXPECT_EQ(Read("Stage.ListSize"), 5);  // of the active list
  Write("Stage.ActiveList", 9);
  EXPECT_EQ(Read("Stage.ListSize"), 0);  // no such list
  Write("XScrollOffset", -40);
  EXPECT_EQ(e.stage.XScrollOffset, -40);
  Write("Stage.Seconds", 59);
  EXPECT_EQ(e.stageLoop.Seconds, 59);
  Write(kVarGlobal, 31, 2);
  EXPECT_EQ(e.config.globalValues[2], 31);
  Write("Player.XPos", 0x50000);
  EXPECT_EQ(e.players.players[0].XPos, 0x50000);
  Write(kVarPlayerFlailing, 1, 2);
  EXPECT_EQ(e.players.players[0].Flailing[2], 1);
  e.objects.runningEntity = 77;
  EXPECT_EQ(Read("Object.EntityNo", 5), 77);  // ignores the index
}

// Each field of the entity and player tables is the variable of its name, with that variable's
// width, and a write through the variable lands in that field and no other.
TEST_F(VariablesTest, FieldTablesMatchTheVocabulary) {
  auto check = [&](const auto& fields, const std::string& prefix, const auto& record) {
    for (const auto& f : fields) {
      if (f.code == kNoVariable) continue;
      SCOPED_TRACE(prefix + f.name);
      ASSERT_EQ(f.code, Code((prefix + f.name).c_str()));
      EXPECT_EQ(kVariables[f.code].width, f.width);
      Write(f.code, 0x44);
      for (const auto& other : fields) {
        EXPECT_EQ(other.read(record()), &other == &f ? 0x44 : 0) << other.name;
      }
      Write(f.code, 0);
    }
  };
  e.objects.entities[0] = objects::ObjectEntity{};
  e.objects.entities[0].Scale = 0;
  e.objects.entities[0].DrawOrder = 0;
  check(kEntityFields, "Object.",
        [&]() -> const objects::ObjectEntity& { return e.objects.entities[0]; });
  check(kPlayerFields, "Player.",
        [&]() -> const player::PlayerObject& { return e.players.players[0]; });
}

TEST_F(VariablesTest, OutsideTheTablesReadZeroAndDropWrites) {
  Write("Object.Value0", 5, 1184);
  Write("Object.Value0", 5, -1);
  EXPECT_EQ(Read("Object.Value0", 1184), 0);
  Write(kVarGlobal, 5, 256);
  EXPECT_EQ(Read(kVarGlobal, 256), 0);
  EXPECT_EQ(Read(kVarGlobal, 1000), 0);  // no index: the running entity's number
  Write(kVarPlayerFlailing, 1, 3);
  EXPECT_EQ(Read(kVarPlayerFlailing, 3), 0);
  EXPECT_EQ(Read(131), 0);
  Write(-1, 5);
}

TEST_F(VariablesTest, IntegerPositions) {
  e.objects.entities[0].XPos = 0x1FFFF;
  Write("Object.iXPos", 5);
  EXPECT_EQ(e.objects.entities[0].XPos, 0x50000);  // the fraction is cleared
  e.objects.entities[0].XPos = -0x8000;
  EXPECT_EQ(Read("Object.iXPos"), -1);
  Write("Object.iYPos", -2);
  EXPECT_EQ(e.objects.entities[0].YPos, -0x20000);
}

TEST_F(VariablesTest, BoundaryWritesMoveTheTargetOnlyOnChange) {
  const int x1 = 126, newX1 = 122;
  Write(x1, 100);
  EXPECT_EQ(Read(x1), 100);
  EXPECT_EQ(Read(newX1), 100);
  Write(newX1, 250);
  Write(x1, 100);  // unchanged: the pending target stays
  EXPECT_EQ(Read(newX1), 250);
  Write(x1, 120);
  EXPECT_EQ(Read(newX1), 120);
}

TEST_F(VariablesTest, MusicVolumeClamps) {
  Write("Music.Volume", 300);
  EXPECT_EQ(Read("Music.Volume"), 100);
  Write("Music.Volume", -5);
  EXPECT_EQ(Read("Music.Volume"), 0);
}

TEST_F(VariablesTest, OutOfBoundsIsTheActiveRegionTest) {
  e.stage.XScrollOffset = 1000;
  e.stage.YScrollOffset = 0;
  objects::ObjectEntity& o = e.objects.entities[0];
  o.YPos = 100 << 16;
  o.XPos = (1000 + 447) << 16;
  EXPECT_EQ(Read("Object.OutOfBounds"), 0);
  o.XPos = (1000 + 448) << 16;
  EXPECT_EQ(Read("Object.OutOfBounds"), 1);
  o.XPos = (1000 - 127) << 16;
  EXPECT_EQ(Read("Object.OutOfBounds"), 0);
  o.XPos = (1000 - 128) << 16;
  EXPECT_EQ(Read("Object.OutOfBounds"), 1);
}

}  // namespace
}  // namespace zephrin::script

namespace zephrin::script {
namespace {

// Variables that live in other subsystems' state: stage boundaries, music and menu selections.
using OwnerVariables = ScriptTest;

TEST_F(OwnerVariables, ReachTheirOwnersState) {
  e.stage.NewYBoundary1 = 77;
  Run({"Stage.XBoundary2 = 500", "Stage.YBoundary1 = Stage.NewYBoundary1", "Music.CurrentTrack = 3",
       "Menu2.Selection = 4", "TempValue0 = Stage.XBoundary2"});
  EXPECT_EQ(e.stage.XBoundary2, 500);
  EXPECT_EQ(e.stage.YBoundary1, 77);
  EXPECT_EQ(e.audio.CurrentTrack, 3);
  EXPECT_EQ(e.menus.TextMenus[1].selection, 4);
  EXPECT_EQ(Temp(0), 500);
}

}  // namespace
}  // namespace zephrin::script
