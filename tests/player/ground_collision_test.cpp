// The ground walk, on the collision proving ground.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "player/collision_rig.h"
#include "player/movement.h"

namespace zephrin::player {
namespace {

using testing::CollisionRig;
namespace pg = testing::proving;

constexpr int32_t kPx = 0x10000;
using Flags = std::array<uint8_t, 3>;

// The feet are 20 px below the centre, so a YPos of 364 px gives 384. The shift drops the
// fraction, so a test that cares about sub-pixel placement has to check the low 16 bits itself.
int Feet(const PlayerObject& p) {
  return (p.YPos >> 16) + 20;
}

// Flailing lists the left, middle and right floor sensors in that order, and 1 means the sensor
// found floor. One sensor with floor under it is not the same as falling: Gravity stays 0 in these
// cases although a side sensor may find nothing.
TEST(GroundWalk, StandingSensorsAndFlailing) {
  struct Case {
    const char* what;
    int x, feet;
    Flags flailing;
  } cases[] = {
      {"level ground: all three", 100, 384, {1, 1, 1}},
      {"the left sensor over a drop of 17", 1030, 384, {0, 1, 1}},
      {"the right sensor over a step down of 9", 890, 392, {1, 1, 0}},
      {"a step down of 8 under the right sensor is found", 636, 384, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    CollisionRig r;
    PlayerObject& p = r.Stand(c.x, c.feet);
    r.Step();
    EXPECT_EQ(p.Gravity, 0) << c.what;
    EXPECT_EQ(p.XPos, c.x * kPx) << c.what;
    EXPECT_EQ(Feet(p), c.feet) << c.what;
    EXPECT_EQ(p.YPos & 0xFFFF, 0) << c.what;
    EXPECT_EQ(p.Flailing, c.flailing) << c.what;
  }
}

// At four pixels a step, 6 px is one whole step and a rest of 2, 1.5 px is only a rest, and 4 px
// is one step with no rest. The move must still add up to exactly the speed, fraction included, in
// both directions.
TEST(GroundWalk, SpeedSplitsIntoStepsOfFourPixels) {
  for (const int32_t speed : {0x60000, -0x60000, 0x18000, 0x40000}) {
    CollisionRig r;
    PlayerObject& p = r.Stand(100, 384, speed);
    r.Step();
    EXPECT_EQ(p.XPos, 100 * kPx + speed) << speed;
    EXPECT_EQ(Feet(p), 384) << speed;
    EXPECT_EQ(p.Gravity, 0) << speed;
  }
}

// Walking right at 2 px/frame: the step down of 8 is followed once the last sensor is over it;
// at the step down of 9 no sensor accepts the lower ground and the player falls with the ground
// speed as its velocity.
TEST(GroundWalk, FollowsAStepDownOfEightAndFallsAtNine) {
  CollisionRig r;
  PlayerObject& p = r.Stand(600, 384, 0x20000);
  int lastFeet = 384;
  // The frame limit allows 600 px of walking, which keeps a player that never falls from looping
  // for ever. The assertion after the loop then reports it.
  for (int frame = 0; frame < 300 && p.Gravity == 0; ++frame) {
    // Taken before the step, so that after the loop it still holds the height of the last grounded
    // frame and not that of the falling one.
    lastFeet = Feet(p);
    r.Step();
    if (p.Gravity != 0) break;
    const int x = p.XPos >> 16;
    // Walking right, the left sensor at x - 9 is the last to leave the upper ground, and until
    // then it holds the player up at the old height.
    EXPECT_EQ(Feet(p), x - 9 >= pg::kStep8X ? pg::kStep8Surface : pg::kGround) << x;
  }
  ASSERT_EQ(p.Gravity, 1);
  EXPECT_EQ(lastFeet, pg::kStep8Surface);
  const int x = p.XPos >> 16;
  EXPECT_GE(x - 9, pg::kStep9X);  // the left sensor had just passed the edge
  // One frame earlier, 2 px to the left, the sensor was still short of the edge, so the fall began
  // on the first frame it could.
  EXPECT_LT(x - 9 - 2, pg::kStep9X);
  EXPECT_EQ(p.XVelocity, 0x20000);
  EXPECT_EQ(p.YVelocity, 0);
  EXPECT_EQ(p.Speed, 0x20000);
  EXPECT_EQ(p.Angle, 0);
}

// Angles run 0 to 255 and wrap, so the difference is taken the short way round: 10 to 250 is 16
// apart, 240 to 16 is 32 and accepted, 239 to 16 is 33 and refused. A refused surface counts as no
// floor, so the player falls with Angle and Rotation cleared instead of keeping the old angle.
TEST(GroundWalk, FloorAngleLimitIs32RoundTheCircle) {
  struct Case {
    int prev, surface;
    bool accepted;
  } cases[] = {{0, 32, true},   {0, 33, false},   {10, 250, true}, {250, 10, true},
               {240, 16, true}, {239, 16, false}, {40, 8, true},   {41, 8, false}};
  for (const Case& c : cases) {
    CollisionRig r;
    r.CopyTile(pg::kFull, 1000);
    r.SetFloorAngle(1000, static_cast<uint8_t>(c.surface));
    // Two neighbouring cells get the tile, because the left sensor stands at x 91 while the middle
    // one is at x 100.
    r.SetCell(90, 384, 1000);
    r.SetCell(100, 384, 1000);
    PlayerObject& p = r.Stand(100, 384);
    p.Angle = c.prev;
    r.Step();
    const std::string what = std::to_string(c.prev) + " -> " + std::to_string(c.surface);
    EXPECT_EQ(p.Gravity, c.accepted ? 0 : 1) << what;
    EXPECT_EQ(p.Angle, c.accepted ? c.surface : 0) << what;
    EXPECT_EQ(p.Rotation, c.accepted ? c.surface : 0) << what;
  }
}

// From floor mode, angles 161 to 223 lead to mode 1 and 33 to 95 to mode 3. The bounds themselves,
// 160, 224, 32 and 96, leave the mode at 0.
TEST(GroundWalk, SurfaceAngleSwitchesTheModeOnlyStrictlyInsideItsRange) {
  struct Case {
    int angle;
    uint8_t mode;
  } cases[] = {{224, 0}, {223, 1}, {160, 0}, {161, 1}, {32, 0}, {33, 3}, {96, 0}, {95, 3}};
  for (const Case& c : cases) {
    CollisionRig r;
    r.CopyTile(pg::kFull, 1000);
    r.SetFloorAngle(1000, static_cast<uint8_t>(c.angle));
    r.SetCell(90, 384, 1000);
    r.SetCell(100, 384, 1000);
    PlayerObject& p = r.Stand(100, 384, 0x30000);
    // The player starts with the surface's own angle. From 0, an angle such as 160 would be 96
    // away and refused by the limit of 32 before any mode could be chosen.
    p.Angle = c.angle;
    r.Step();
    EXPECT_EQ(p.Gravity, 0) << c.angle;
    EXPECT_EQ(p.CollisionMode, c.mode) << c.angle;
    EXPECT_EQ(p.Angle, c.angle) << c.angle;
  }
}

// Holding a direction into a wall: Speed 0, Pushing 1, then 2, and it stays 2; a frame without
// the wall puts it back to 0.
TEST(GroundWalk, PushingAgainstAWallCountsToTwo) {
  struct Case {
    const char* what;
    int x;
    bool right;
  } cases[] = {{"the wall's left face", pg::kWallLeft - 10, true},
               {"the wall's right face", pg::kWallRight + 11, false}};
  for (const Case& c : cases) {
    CollisionRig r;
    PlayerObject& p = r.Stand(c.x, 384);
    p.Deceleration = p.Acceleration = 0xC00;
    p.TopSpeed = 0x60000;
    for (int frame = 0; frame < 4; ++frame) {
      p.Right = c.right && frame < 3;
      p.Left = !c.right && frame < 3;
      // The movement has to run before the step: it turns the held direction into a speed of 0xC00
      // in size, and the step then meets the wall, takes that speed away and counts the push. XPos
      // must not keep even that fraction of a pixel.
      DefaultGroundMovement(p, r.e->trig);
      r.Step();
      EXPECT_EQ(p.XPos, c.x * kPx) << c.what << frame;
      EXPECT_EQ(p.Speed, 0) << c.what << frame;
      EXPECT_EQ(p.Pushing, frame < 3 ? std::min(frame + 1, 2) : 0) << c.what << frame;
    }
  }
}

// On a roof the direction of travel is reversed, so the sensor must look right for a negative
// speed. From 1204 a free move of 3 px would end at 1207, but the wall at 1216 holds the centre 10
// px off, at 1206. In the mirrored case 1212 would reach 1209 and is held at 1210.
TEST(GroundWalk, RoofPushSensorLooksTheOtherWay) {
  struct Case {
    const char* what;
    int wallX, x;
    int32_t speed;
    int wantX;
  } cases[] = {
      {"negative speed runs right on a roof", 1216, 1204, -0x30000, 1206},
      {"positive speed runs left", 1184, 1212, 0x30000, 1210},
  };
  for (const Case& c : cases) {
    CollisionRig r;
    r.SetCell(c.wallX, 304, pg::kFull);
    PlayerObject& p = r.Stand(c.x, 0, c.speed);
    p.YPos = (pg::kCeilingUnderside + 20) * kPx;  // head-first: the sensors are at Y - 20
    p.CollisionMode = 2;
    p.Angle = 128;
    r.Step();
    // The wall has just set Speed to 0, yet the player is still on the roof: being stopped does
    // not make it drop within the same step.
    EXPECT_EQ(p.Gravity, 0) << c.what;
    EXPECT_EQ(p.XPos, c.wantX * kPx) << c.what;
    EXPECT_EQ(p.Speed, 0) << c.what;
    EXPECT_EQ(p.YPos, (pg::kCeilingUnderside + 20) * kPx) << c.what;
    EXPECT_EQ(p.CollisionMode, 2) << c.what;
  }
}

// Too slow on a wall (climbing up) or on a roof (either way): the player drops with its velocity.
TEST(GroundWalk, PeelsOffWallsAndRoofsBelowTwoPixelsPerFrame) {
  const int cx = pg::kLoopCentreX, cy = pg::kLoopCentreY, rad = pg::kLoopRadius;
  struct Spot {
    uint8_t mode;
    int x, y, angle;
  };
  // Each centre lies 20 px inside the loop's surface, so the feet touch it, with the angle that
  // belongs to that side: 192 on the right, 128 on top, 64 on the left.
  const Spot right{1, cx + rad - 20, cy, 192}, roof{2, cx, cy - rad + 20, 128},
      left{3, cx - rad + 20, cy, 64};
  struct Case {
    Spot at;
    int32_t speed;
    bool peels;
  } cases[] = {
      {right, 0x18000, true},   {right, 0, true},        {right, 0x20000, false},
      {right, -0x18000, false}, {roof, 0x18000, true},   {roof, -0x18000, true},
      {roof, 0x20000, false},   {roof, -0x20000, false}, {left, -0x18000, true},
      {left, 0, true},          {left, -0x20000, false}, {left, 0x18000, false},
  };
  // Climbing is a positive speed on the right wall and a negative one on the left, so the sign
  // that peels differs between them. Exactly 0x20000 still holds, 0x18000 does not, and standing
  // still on a wall counts as too slow.
  for (const Case& c : cases) {
    CollisionRig r;
    PlayerObject& p = r.Stand(c.at.x, 0, c.speed);
    p.YPos = c.at.y * kPx;
    p.CollisionMode = c.at.mode;
    p.Angle = c.at.angle;
    // Arbitrary values unlike any ground speed in the table, so the checks below can tell that
    // Speed was taken from XVelocity and that the velocity itself was left alone.
    p.XVelocity = 0x1234;
    p.YVelocity = -0x5678;
    r.Step();
    const std::string what = std::to_string(c.at.mode) + " at " + std::to_string(c.speed);
    EXPECT_EQ(p.Gravity, c.peels ? 1 : 0) << what;
    EXPECT_EQ(p.CollisionMode, c.peels ? 0 : c.at.mode) << what;
    if (c.peels) {
      EXPECT_EQ(p.Angle, 0) << what;
      EXPECT_EQ(p.Speed, 0x1234) << what;
      EXPECT_EQ(p.XVelocity, 0x1234) << what;
      EXPECT_EQ(p.YVelocity, -0x5678) << what;
    } else {
      EXPECT_EQ(p.Speed, c.speed) << what;
      // A player that holds on also moves up to 2 px round the curve, so its angle may differ a
      // little from the starting one.
      EXPECT_NEAR(p.Angle, c.at.angle, 8) << what;
      EXPECT_EQ(p.Rotation, p.Angle) << what;
    }
  }
}

// Round the loop at a steady 8 px/frame: floor, right wall, roof, left wall and floor again,
// twice, never leaving the surface.
TEST(GroundWalk, RunsRoundTheLoopThroughAllFourModes) {
  CollisionRig r;
  PlayerObject& p = r.Stand(pg::kLoopCentreX, pg::kLoopCentreY + pg::kLoopRadius, 0x80000);
  std::vector<int> modes = {0};
  for (int frame = 0; frame < 400; ++frame) {
    r.Step();
    ASSERT_EQ(p.Gravity, 0) << "frame " << frame;
    ASSERT_EQ(p.Rotation, p.Angle) << "frame " << frame;
    // Only changes of mode are recorded. Starting from the single 0, eight changes make two full
    // rounds, hence the stop at nine entries.
    if (p.CollisionMode != modes.back()) modes.push_back(p.CollisionMode);
    const double dx = (p.XPos >> 16) - pg::kLoopCentreX, dy = (p.YPos >> 16) - pg::kLoopCentreY;
    // The centre rides 20 px inside the surface, so its distance from the loop's centre should be
    // the radius less 20. The tolerance takes up the unevenness of a curve made of tiles.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), pg::kLoopRadius - 20, 12) << "frame " << frame;
    if (modes.size() == 9) break;
  }
  EXPECT_EQ(modes, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST(GroundWalk, OverSlopesAndMirroredSlopesTheAngleFollows) {
  CollisionRig r;
  PlayerObject& p = r.Stand(pg::kHillX - 30, pg::kGround, 0x30000);
  std::set<int> angles;
  while ((p.XPos >> 16) < 1780) {
    r.Step();
    ASSERT_EQ(p.Gravity, 0) << (p.XPos >> 16);
    angles.insert(p.Angle);
  }
  // Comparing the whole set also proves that no other angle turned up on the way. 224 and 32 are
  // mirror images, since 256 - 224 = 32.
  EXPECT_EQ(angles, (std::set<int>{0, 224, 32, 237}));
  EXPECT_EQ(Feet(p), pg::kGround);
}

TEST(GroundWalk, WalkingOffTheLeftEdgeOfTheActFalls) {
  CollisionRig r;
  PlayerObject& p = r.Stand(12, 384, -0x40000);
  int frames = 0;
  // At 4 px a frame the centre goes 12, 8, 4, 0, -4, -8, -12, so the sixth step is the first to
  // bring it past -8, well within the limit of ten.
  while (p.Gravity == 0 && frames < 10) {
    r.Step();
    ++frames;
  }
  EXPECT_EQ(p.Gravity, 1);
  EXPECT_LT(p.XPos >> 16, -8);
  for (int i = 0; i < 5; ++i) r.Step();  // and keeps flying through nothing
  EXPECT_EQ(p.Gravity, 1);
}

TEST(GroundWalk, ACollisionModePastFourMovesNothing) {
  CollisionRig r;
  PlayerObject& p = r.Stand(100, 384, 0x40000);
  p.CollisionMode = 4;
  // All flags are set beforehand to show that the step still clears them for a mode outside 0 to
  // 3, even though position and Gravity stay as they were.
  p.Flailing = {1, 1, 1};
  r.Step();
  EXPECT_EQ(p.XPos, 100 * kPx);
  EXPECT_EQ(p.YPos, 364 * kPx);
  EXPECT_EQ(p.Gravity, 0);
  EXPECT_EQ(p.Flailing, (Flags{0, 0, 0}));
}

}  // namespace
}  // namespace zephrin::player
