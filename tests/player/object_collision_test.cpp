// The object collision operations, and the script built-ins that call them.
#include "player/object_collision.h"
#include "player/collision_rig.h"

#include <gtest/gtest.h>

#include "player/collision_rig.h"
#include "player/collision_stage.h"
#include "script/script_fixture.h"

namespace zephrin::player {
namespace {

namespace pg = testing::proving;
// One pixel in 16.16 fixed point. TouchCollision takes its box in whole pixels, while BoxCollision
// and PlatformCollision take theirs in this unit, so only their arguments are multiplied by it.
constexpr int32_t kPx = 0x10000;
using Flags = std::array<uint8_t, 3>;

// A player with the default box (-10, -20, 10, 20) at (x, y) pixels.
PlayerObject At(int x, int y, int32_t xv = 0, int32_t yv = 0) {
  // The player starts airborne and tilted, with Gravity 1 and both angles at 40, so that a
  // landing, which resets all three, can be told from a call that did nothing.
  PlayerObject p;
  p.XPos = x * kPx;
  p.YPos = y * kPx;
  p.XVelocity = xv;
  p.YVelocity = yv;
  p.Speed = xv;
  p.Gravity = 1;
  p.Angle = 40;
  p.Rotation = 40;
  return p;
}

// Edges that only meet do not touch: the player's right edge is 110, so a box starting at 110
// misses and one starting at 109 hits. The last case lies wholly inside the player and still
// counts.
TEST(TouchCollision, OverlapIsStrictOnAllFourEdges) {
  const PlayerObject p = At(100, 100);  // box 90..110 x 80..120
  struct Case {
    int l, t, r, b, want;
  } cases[] = {
      {110, 80, 130, 120, 0}, {109, 80, 130, 120, 1}, {70, 80, 90, 120, 0},
      {70, 80, 91, 120, 1},   {90, 120, 110, 140, 0}, {90, 119, 110, 140, 1},
      {90, 60, 110, 80, 0},   {90, 60, 110, 81, 1},   {95, 95, 105, 105, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TouchCollision(p, kDefaultHitbox, c.l, c.t, c.r, c.b), c.want)
        << c.l << "," << c.t << "," << c.r << "," << c.b;
  }
}

// Whether the feet came from above is judged by taking the velocity back off. At 123 with 4 px a
// frame they were at 119, above the top at 120, and land. With 2 px a frame they were at 121,
// already below it, and do not. Being level with the top, as at 120 with no velocity, is enough.
TEST(BoxCollision, TopLandsFeetThatWereAboveItBeforeTheMove) {
  struct Case {
    const char* what;
    int feet;
    int32_t yv;
    int32_t want;
  } cases[] = {
      {"standing exactly on the top lands again", 120, 0, 1},
      {"3 px past it at 4 px/frame", 123, 0x40000, 1},
      {"3 px past it at 2 px/frame: already below", 123, 0x20000, 0},
      {"above it", 119, 0, 0},
  };
  for (const Case& c : cases) {
    PlayerObject p = At(100, c.feet - 20, 0, c.yv);
    const int32_t got = BoxCollision(p, kDefaultHitbox, 80 * kPx, 120 * kPx, 120 * kPx, 160 * kPx);
    EXPECT_EQ(got, c.want) << c.what;
    if (c.want == 1) {
      EXPECT_EQ(p.YPos, 100 * kPx) << c.what;
      EXPECT_EQ(p.Gravity, 0) << c.what;
      EXPECT_EQ(p.YVelocity, 0) << c.what;
      EXPECT_EQ(p.Angle, 0) << c.what;
      EXPECT_EQ(p.Rotation, 0) << c.what;
      EXPECT_EQ(p.Flailing, (Flags{1, 1, 1})) << c.what;
    } else {
      EXPECT_EQ(p.Gravity, 1) << c.what;
      EXPECT_EQ(p.Flailing, (Flags{0, 0, 0})) << c.what;
    }
  }
}

TEST(BoxCollision, OnlyFeetOverTheBoxSetFlailingAndNoneAreCleared) {
  PlayerObject p = At(100, 100);
  // The left foot will be off the box, so this flag can only stay 1 if the call leaves it alone.
  // Flags gathered from several objects in a frame therefore add up.
  p.Flailing = {1, 0, 0};
  EXPECT_EQ(BoxCollision(p, kDefaultHitbox, 95 * kPx, 120 * kPx, 200 * kPx, 160 * kPx), 1);
  EXPECT_EQ(p.Flailing, (Flags{1, 1, 1}));
  // A new record is needed, because the first call has landed the player and set its flags.
  p = At(100, 100);
  EXPECT_EQ(BoxCollision(p, kDefaultHitbox, 95 * kPx, 120 * kPx, 200 * kPx, 160 * kPx), 1);
  EXPECT_EQ(p.Flailing, (Flags{0, 1, 1}));  // the left foot at x 90 is off the box
}

// Sides and underside also compare with the position before the move. At x 91 the right edge is
// 101 and was 99, so it crossed 100 and is put back to x 90. At y 158 the head is at 138 and was
// at 142, so it crossed the underside at 140 and ends at y 160.
TEST(BoxCollision, SidesStopThePlayerAndUndersideBumpsTheHead) {
  struct Case {
    const char* what;
    int x, y;
    int32_t xv, yv;
    int32_t want;
    int wantX, wantY;
  } cases[] = {
      {"walking right into the left side", 91, 120, 0x20000, 0, 2, 90, 120},
      {"walking left into the right side", 149, 120, -0x20000, 0, 3, 150, 120},
      {"already beside it before the move: nothing", 89, 120, 0x20000, 0, 0, 89, 120},
      {"jumping into the underside", 100, 158, 0, -0x40000, 4, 100, 160},
      {"a body only 2 px into the box's height misses the side", 91, 82, 0x20000, 0, 0, 91, 82},
  };
  for (const Case& c : cases) {
    PlayerObject p = At(c.x, c.y, c.xv, c.yv);
    const int32_t got = BoxCollision(p, kDefaultHitbox, 100 * kPx, 100 * kPx, 140 * kPx, 140 * kPx);
    EXPECT_EQ(got, c.want) << c.what;
    EXPECT_EQ(p.XPos, c.wantX * kPx) << c.what;
    EXPECT_EQ(p.YPos, c.wantY * kPx) << c.what;
    if (c.want == 2 || c.want == 3) {
      // An object's side sets Pushing to 2 at once, without first passing through 1 as a tile wall
      // does.
      EXPECT_EQ(p.Pushing, 2) << c.what;
      EXPECT_EQ(p.Speed, 0) << c.what;
      EXPECT_EQ(p.XVelocity, 0) << c.what;
    }
    // Bumping the head takes the upward speed but leaves the player in the air, to fall from the
    // next frame.
    if (c.want == 4) {
      EXPECT_EQ(p.YVelocity, 0) << c.what;
      EXPECT_EQ(p.Gravity, 1) << c.what;
    }
  }
}

// Unlike the box, the platform does not ask where the feet were before the move: at 130 and
// falling 1 px a frame they were already below the top at 120, and are still lifted onto it. The
// range starts one raw unit, 1/65536 px, above the top and ends just before the bottom.
TEST(PlatformCollision, CatchesFeetBetweenTopAndBottomWhileNotRising) {
  const int32_t top = 120 * kPx, bottom = 136 * kPx;
  struct Case {
    const char* what;
    int32_t feet, yv, want;
  } cases[] = {
      {"falling, feet inside", 130 * kPx, 0x10000, 1},
      {"standing, feet on the top", top, 0, 1},
      {"feet one raw unit above the top", top - 1, 0, 1},
      {"feet two raw units above the top", top - 2, 0, 0},
      {"feet on the bottom edge", bottom, 0x10000, 0},
      {"rising through it", 130 * kPx, -0x10000, 0},
  };
  for (const Case& c : cases) {
    PlayerObject p = At(100, 0, 0, c.yv);
    // The feet are given in raw units to reach cases a single unit apart, so this replaces the
    // whole-pixel position set by At.
    p.YPos = c.feet - 20 * kPx;
    EXPECT_EQ(PlatformCollision(p, kDefaultHitbox, 80 * kPx, top, 120 * kPx, bottom), c.want)
        << c.what;
    EXPECT_EQ(p.Gravity, c.want == 1 ? 0 : 1) << c.what;
    if (c.want == 1) {
      EXPECT_EQ(p.YPos, top - 20 * kPx) << c.what;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Objects on the tile floor of the proving ground

objects::ObjectEntity Object(int x, int32_t y) {
  // x is in whole pixels but y is raw, so that a case can carry a fraction and show whether the
  // call keeps it.
  objects::ObjectEntity o;
  o.XPos = x * kPx;
  o.YPos = y;
  return o;
}

// The probe is the object's position plus the offset. 370 + 16 = 386 is inside the ground at 384,
// so the object rises to 384 - 16 = 368. A probe on row 384 itself is not yet inside, and the
// object keeps even its fraction. Points outside the act find no floor and change nothing.
TEST(ObjectTileCollision, DropsTheObjectOntoTheFloorItsProbeIsIn) {
  const stage::StageState& s = testing::LoadedCollisionStage();
  struct Case {
    const char* what;
    int x;
    int32_t y;
    int yo, plane;
    int32_t want, wantY;
  } cases[] = {
      {"probe 2 px into the ground", 100, 370 * kPx, 16, 0, 1, 368 * kPx},
      {"probe on the surface row", 100, 370 * kPx + 0x8000, 14, 0, 0, 370 * kPx + 0x8000},
      {"a Solidity 1 platform is a floor", 1340, 310 * kPx, 12, 0, 1, 308 * kPx},
      {"ground of mirrored ceiling tiles", pg::kFlippedFloorX + 4, 390 * kPx, 4, 0, 1, 388 * kPx},
      {"the plane-0 wall on plane 1", pg::kPlaneWallLeft + 4, 300 * kPx, 0, 1, 0, 300 * kPx},
      {"the plane-0 wall on plane 0", pg::kPlaneWallLeft + 4, 300 * kPx, 0, 0, 1, 288 * kPx},
      {"a bad plane reads all-zero masks", 100, 300 * kPx, 0, 9, 1, 288 * kPx},
      {"x 0 is outside", 0, 390 * kPx, 0, 0, 0, 390 * kPx},
      {"past the act's width", 2560, 390 * kPx, 0, 0, 0, 390 * kPx},
      {"past the act's height", 100, 512 * kPx, 0, 0, 0, 512 * kPx},
  };
  for (const Case& c : cases) {
    objects::ObjectEntity o = Object(c.x, c.y);
    EXPECT_EQ(ObjectTileCollision(s, o, 0, c.yo, c.plane), c.want) << c.what;
    EXPECT_EQ(o.YPos, c.wantY) << c.what;
  }
}

// With the offset of 10, y 364 probes at 374, and the surface at 384 is 10 px away, so the object
// moves to 374. From 358 the gap is 16 and already too far. It works upwards as well: a probe at
// 300 takes the surface at 288, giving 278. A found but distant surface still clears the fraction,
// whereas an empty column leaves it.
TEST(ObjectTileGrip, TakesTheFirstSurfaceInTheColumnWithin16Pixels) {
  const stage::StageState& s = testing::LoadedCollisionStage();
  struct Case {
    const char* what;
    int x;
    int32_t y;
    int32_t want, wantY;
  } cases[] = {
      {"10 px below an empty probe point", 100, 364 * kPx + 0x8000, 1, 374 * kPx},
      {"16 px below: too far, the fraction is cleared", 100, 358 * kPx + 0x8000, 0, 358 * kPx},
      {"17 px below", 900, 374 * kPx + 0x8000, 0, 374 * kPx},
      {"a surface above the probe point wins", 1200, 290 * kPx, 1, 278 * kPx},
      {"nothing in the three tiles: unchanged", 100, 100 * kPx + 0x8000, 0, 100 * kPx + 0x8000},
  };
  for (const Case& c : cases) {
    objects::ObjectEntity o = Object(c.x, c.y);
    EXPECT_EQ(ObjectTileGrip(s, o, 0, 10, 0), c.want) << c.what;
    EXPECT_EQ(o.YPos, c.wantY) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// The built-ins

class CollisionBuiltins : public script::ScriptTest {
 protected:
  // The built-ins measure from the running entity, so entity 40 is made the running one. The
  // player gets the same default box as in the direct tests, which keeps the numbers comparable.
  CollisionBuiltins() {
    e.stage = testing::LoadedCollisionStage();
    e.objects.runningEntity = 40;
    testing::SetPlayerHitbox(e, kDefaultHitbox);
  }
  // Returned by reference so that a test can also plant a value here, such as 7, and later see
  // whether a built-in wrote a result at all.
  int32_t& Check() { return e.script.registers[script::kRegCheckResult]; }
  PlayerObject& Player() { return e.players.players[0]; }
};

TEST_F(CollisionBuiltins, PlayerObjectCollisionBoxesAroundTheRunningEntity) {
  // The fractions are 0.75 and 0.25, which makes it visible which operations keep them. The feet
  // at 142 were at 138 before the move, above the top at 140.25, so the box catches them.
  Entity(40).XPos = 200 * kPx + 0xC000;
  Entity(40).YPos = 150 * kPx + 0x4000;
  Player() = At(200, 122, 0, 0x40000);  // feet at 142, 4 px past the box top at 140.25

  Run({"PlayerObjectCollision(C_BOX, -16, -10, 16, 10)"});
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(Player().YPos, 120 * kPx + 0x4000);  // the top keeps the object's fraction
  EXPECT_EQ(Player().Gravity, 0);

  // C_TOUCH works in whole pixels: the object's fraction is dropped (box 184..216).
  Player() = At(226, 150);
  // The player's left edge is 226 - 10 = 216, level with the box's right edge, so nothing touches.
  // Had the fraction been kept, the edge at 216.75 would overlap.
  Run({"PlayerObjectCollision(C_TOUCH, -16, -10, 16, 10)"});
  EXPECT_EQ(Check(), 0);
  Player() = At(225, 150);
  Run({"PlayerObjectCollision(C_TOUCH, -16, -10, 16, 10)"});
  EXPECT_EQ(Check(), 1);

  // The platform spans 150.25 to 166.25 and the feet are at 160, moving down, so the player is set
  // on its top with the centre at 130.25.
  Player() = At(200, 140, 0, 0x10000);
  Run({"PlayerObjectCollision(C_PLATFORM, -16, 0, 16, 16)"});
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(Player().YPos, 130 * kPx + 0x4000);

  // An unknown collision type must leave the result register alone and not write 0. The same goes
  // for the player number 2 below, although that large box would cover player 0.
  Check() = 7;
  Run({"PlayerObjectCollision(3, -16, -10, 16, 10)"});
  EXPECT_EQ(Check(), 7);
  e.script.PlayerNo = 2;
  Run({"PlayerObjectCollision(C_TOUCH, -100, -100, 100, 100)"});
  EXPECT_EQ(Check(), 7);
}

TEST_F(CollisionBuiltins, ObjectTileFunctionsMoveTheRunningEntity) {
  Entity(40).XPos = 100 * kPx;
  Entity(40).YPos = 370 * kPx;
  Run({"ObjectTileCollision(0, 0, 16, 0)"});
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(Entity(40).YPos, 368 * kPx);

  Check() = 7;
  Entity(40).YPos = 370 * kPx;
  // Types other than 0 do nothing: with type 0 the first of these calls would have moved the
  // object to 368, as above.
  Run({"ObjectTileCollision(1, 0, 16, 0)", "ObjectTileGrip(2, 0, 16, 0)"});
  EXPECT_EQ(Check(), 7);
  EXPECT_EQ(Entity(40).YPos, 370 * kPx);

  // The probe at 370 is 14 px above the ground at 384, so the grip pulls the object down to 374,
  // where the plain tile collision would have found nothing.
  Entity(40).YPos = 360 * kPx;
  Run({"ObjectTileGrip(0, 0, 10, 0)"});
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(Entity(40).YPos, 374 * kPx);
}

}  // namespace
}  // namespace zephrin::player
