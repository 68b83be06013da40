// The object cycle: startup subs, the update pass with its ActiveRegion and draw lists, player
// objects by PropertyValue, and the draw pass.
#include "engine/object_cycle.h"

#include "script/script_fixture.h"

namespace zephrin::engine {

using objects::DrawList;
using objects::kDrawListCount;
using objects::kFirstTempSlot;
using objects::ObjectEntity;
namespace {

class ObjectCycleTest : public script::ScriptTest {
 protected:
  // Type 2's Main counts its runs in Value0; its Draw counts draws in Value1.
  void CountingType() {
    Compile("Counter.txt", {"subObjectMain", "Object.Value0++", "endsub", "subObjectDraw",
                            "Object.Value1++", "endsub"});
  }
  ObjectEntity& Place(int n, uint8_t type, int32_t x, int32_t y, uint8_t priority = 0) {
    ObjectEntity& o = Entity(n);
    o = ObjectEntity{};
    o.Type = type;
    o.XPos = x << 16;
    o.YPos = y << 16;
    o.Priority = priority;
    return o;
  }
  std::vector<int> List(int k) const {
    const DrawList& l = e.objects.drawLists[k];
    return {l.entities.begin(), l.entities.begin() + l.count};
  }
};

TEST_F(ObjectCycleTest, ActiveRegionEdgesAreStrict) {
  CountingType();
  e.stage.XScrollOffset = 1000;
  e.stage.YScrollOffset = 500;
  struct Case {
    int32_t x, y;
    bool runs;
  } cases[] = {
      {1000 + 447, 600, true},  {1000 + 448, 600, false}, {1000 - 127, 600, true},
      {1000 - 128, 600, false}, {1100, 500 + 495, true},  {1100, 500 + 496, false},
      {1100, 500 - 255, true},  {1100, 500 - 256, false},
  };
  for (const Case& c : cases) {
    Place(40, 2, c.x, c.y);
    UpdateObjects(e);
    EXPECT_EQ(Entity(40).Values[0], c.runs ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(List(3).size(), c.runs ? 1u : 0u);
  }
  // Priority 1 runs and is listed however far away it is.
  Place(41, 2, -50000, 90000, 1);
  UpdateObjects(e);
  EXPECT_EQ(Entity(41).Values[0], 1);
  DrawObjectList(e, 3);
  EXPECT_EQ(Entity(41).Values[1], 1);
}

TEST_F(ObjectCycleTest, DrawListIsReadAfterTheSubsRan) {
  Compile("Vanish.txt", {"subObjectMain", "Object.Type = 0", "endsub"}, 2);
  Compile("Mover.txt", {"subObjectMain", "Object.DrawOrder = 5", "endsub"}, 3);
  Compile("Wild.txt", {"subObjectMain", "Object.DrawOrder = 9", "endsub"}, 4);
  Place(50, 2, 10, 10);
  Place(51, 3, 10, 10);
  Place(52, 4, 10, 10);
  UpdateObjects(e);
  EXPECT_EQ(List(3), (std::vector<int>{50}));  // emptied by its own Main, still listed
  EXPECT_EQ(List(5), (std::vector<int>{51}));  // moved lists in the same frame
  for (int k = 0; k < kDrawListCount; ++k) {
    for (int n : List(k)) EXPECT_NE(n, 52);  // a DrawOrder past the lists is not drawn
  }
  DrawObjectList(e, 3);  // the emptied entity draws nothing and does not crash
}

TEST_F(ObjectCycleTest, StartupSubsRunOnceAsEntityZero) {
  Compile("A.txt",
          {"subObjectStartup", "SpriteFrame(0, 0, 8, 8, 0, 0)", "SpriteFrame(0, 0, 8, 8, 8, 0)",
           "SpriteFrame(0, 0, 8, 8, 16, 0)", "Object.Value0 = Object.Type", "endsub"},
          2);
  Compile("B.txt",
          {"subObjectStartup", "SpriteFrame(1, 1, 4, 4, 0, 8)", "SpriteFrame(1, 1, 4, 4, 4, 8)",
           "SpriteFrame(1, 1, 4, 4, 8, 8)", "Object.Value1 = Object.Type", "endsub",
           "subObjectMain", "SpriteFrame(0, 0, 1, 1, 0, 0)", "endsub"},
          3);
  Entity(0).Type = 1;
  RunStartupSubs(e);
  EXPECT_EQ(e.script.objectTypes[2].frames, 0);
  EXPECT_EQ(e.script.objectTypes[2].frameCount, 3);
  EXPECT_EQ(e.script.objectTypes[3].frames, 3);
  EXPECT_EQ(e.script.objectTypes[3].frameCount, 3);
  EXPECT_EQ(e.objects.spriteFrames[4].SheetX, 4);
  EXPECT_EQ(Entity(0).Values[0], 2);  // written through entity 0, wearing each type in turn
  EXPECT_EQ(Entity(0).Values[1], 3);
  EXPECT_EQ(Entity(0).Type, 1);
  EXPECT_EQ(e.objects.spriteFrameCount, 0);
  EXPECT_EQ(e.script.registers[script::kRegTempObjectPos], kFirstTempSlot);
  // SpriteFrame outside a Startup sub adds nothing.
  Place(60, 3, 10, 10);
  UpdateObjects(e);
  EXPECT_EQ(e.objects.spriteFrameCount, 0);
}

TEST_F(ObjectCycleTest, PlayerInteractionRunsOncePerActivePlayer) {
  Compile("Touch.txt", {"subObjectPlayerInteraction", "Object.Value0++",
                        "Object.Value1 = Player.EntityNo", "endsub"});
  Place(70, 2, 10, 10).Values[1] = 9;
  e.players.players[0].ObjectInteraction = 1;
  UpdateObjects(e);
  EXPECT_EQ(Entity(70).Values[0], 1);
  EXPECT_EQ(Entity(70).Values[1], 0);
  e.players.players[0].ObjectInteraction = 0;
  UpdateObjects(e);
  EXPECT_EQ(Entity(70).Values[0], 1);
}

TEST_F(ObjectCycleTest, PlayerObjectsByPropertyValue) {
  ObjectEntity& p0 = Place(0, 1, 100, 100, 1);
  p0.PropertyValue = 2;  // debug flight
  player::PlayerObject& pl = e.players.players[0];
  pl.ControlMode = 0;
  e.input.KeyDown[input::kRight] = 1;
  for (int i = 0; i < 3; ++i) UpdateObjects(e);
  EXPECT_GT(pl.XPos, 0);
  EXPECT_EQ(e.players.camera.CameraEnabled, 1);
  e.input.KeyPress[input::kButtonB] = 1;
  UpdateObjects(e);
  EXPECT_EQ(p0.PropertyValue, 0);
  EXPECT_EQ(pl.TileCollisions, 1);
  EXPECT_EQ(pl.ObjectInteraction, 1);
  EXPECT_EQ(List(3), (std::vector<int>{0}));

  // A player object outside slots 0-1 is emptied when its PropertyValue is 0, kept otherwise.
  Place(33, 1, 10, 10).PropertyValue = 0;
  Place(34, 1, 10, 10).PropertyValue = 3;
  UpdateObjects(e);
  EXPECT_EQ(Entity(33).Type, 0);
  EXPECT_EQ(Entity(34).Type, 1);
  DrawObjectList(e, 3);  // neither draws through a player record
}

}  // namespace
}  // namespace zephrin::engine
