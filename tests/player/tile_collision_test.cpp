// The cell lookup and the airborne sweep, on the collision proving ground.
#include "player/tile_collision.h"

#include <gtest/gtest.h>

#include "player/collision_rig.h"

namespace zephrin::player {
namespace {

using testing::CollisionRig;
namespace pg = testing::proving;

constexpr int32_t kPx = 0x10000;

// ---------------------------------------------------------------------------------------------
// Cell lookup and the flip table

TEST(CellLookup, ReadsTheActLayoutAndFlipsTheMasks) {
  CollisionRig r;
  const CollisionView v = MakeCollisionView(r.e->stage, 0);
  CollisionCell k;
  ASSERT_TRUE(LookupCell(v, pg::kGentleX + 8 * 16 + 3, 22 * 16 + 5, k));  // the Flip-1 slope
  EXPECT_EQ(k.tile, pg::kUp45);
  EXPECT_EQ(k.flip, 1);
  EXPECT_EQ(k.originX, pg::kGentleX + 8 * 16);
  EXPECT_EQ(k.originY, 22 * 16);
  // Mirrored left-right, the rising slope falls: column 3 reads the unflipped column 12.
  EXPECT_EQ(FloorRow(k, 3), 15 - 12);
  EXPECT_EQ(FloorAngleOf(k), 32);         // 256 - 224
  EXPECT_EQ(RoofAngleOf(k), 128);         // 256 - 128
  EXPECT_EQ(WallToRightAngleOf(k), 192);  // 256 - the left-wall angle 64
  EXPECT_EQ(WallToLeftAngleOf(k), 64);

  // Mirrored top to bottom: a floor tile with heights 8 becomes a ceiling whose underside is row 7.
  ASSERT_TRUE(LookupCell(v, pg::kFlippedCeilingX, 18 * 16, k));
  EXPECT_EQ(k.flip, 2);
  EXPECT_EQ(RoofRow(k, 0), 7);
  EXPECT_EQ(FloorRow(k, 0), 0);            // 15 - RoofHeight 15
  EXPECT_EQ(FloorAngleOf(k), 0);           // 128 - RoofAngle 128
  EXPECT_EQ(RoofAngleOf(k), 128);          // 128 - FloorAngle 0
  EXPECT_EQ(WallToRightColumn(k, 7), 0);   // LeftEdge of row 15 - 7 = 8
  EXPECT_EQ(WallToRightColumn(k, 8), 64);  // row 7 of the unflipped tile is empty
  EXPECT_FALSE(FloorEmpty(k, 0));
  EXPECT_TRUE(WallToRightEmpty(k, 8));
}

TEST(CellLookup, AnglesOfAllFourFlipsWrapIntoOneTurn) {
  CollisionRig r;
  const int t = 1000;
  r.CopyTile(pg::kFull, t);
  stage::CollisionMask& m = r.e->stage.CollisionMasks[0];
  m.FloorAngle[t] = 10;
  m.RoofAngle[t] = 140;
  m.RightWallAngle[t] = 200;
  m.LeftWallAngle[t] = 60;
  const CollisionView v = MakeCollisionView(r.e->stage, 0);
  struct Case {
    int flip, floor, roof, wallToRight, wallToLeft;
  } cases[] = {
      {0, 10, 140, 200, 60},
      {1, 246, 116, 196, 56},  // 256 - x (the two walls swap)
      {2, 244, 118, 184, 68},  // 128 - x, wrapped
      {3, 12, 138, 188, 72},   // 256 - (128 - x), wrapped
  };
  for (const Case& c : cases) {
    r.SetCell(32, 32, t, static_cast<uint8_t>(c.flip));
    CollisionCell k;
    ASSERT_TRUE(LookupCell(v, 32, 32, k));
    EXPECT_EQ(FloorAngleOf(k), c.floor) << c.flip;
    EXPECT_EQ(RoofAngleOf(k), c.roof) << c.flip;
    EXPECT_EQ(WallToRightAngleOf(k), c.wallToRight) << c.flip;
    EXPECT_EQ(WallToLeftAngleOf(k), c.wallToLeft) << c.flip;
  }
}

TEST(CellLookup, OutsideTheTablesReadsNothingOrZero) {
  CollisionRig r;
  CollisionCell k;
  const CollisionView v0 = MakeCollisionView(r.e->stage, 0);
  EXPECT_FALSE(LookupCell(v0, -1, 100, k));
  EXPECT_FALSE(LookupCell(v0, 100, -1, k));
  EXPECT_FALSE(LookupCell(v0, 32768, 100, k));
  EXPECT_FALSE(LookupCell(v0, 100, 32768, k));
  EXPECT_TRUE(LookupCell(v0, 32767, 32767, k));

  // A chunk number past the 512 chunks: tile 0, not flipped, Solidity 0, as the drawer shows it.
  r.e->stage.StageLayers[0].layout[0] = 600;
  ASSERT_TRUE(LookupCell(v0, 5, 5, k));
  EXPECT_EQ(k.tile, 0);
  EXPECT_EQ(k.flip, 0);
  EXPECT_EQ(k.solidity, 0);

  // A tile number past the table, and a collision plane past the two, read all-zero masks.
  r.Cell(100, 300).tile = 2000;
  ASSERT_TRUE(LookupCell(v0, 100, 300, k));
  EXPECT_EQ(k.mask, &kZeroCollisionMask);
  const CollisionView v7 = MakeCollisionView(r.e->stage, 7);
  ASSERT_TRUE(LookupCell(v7, 100, 200, k));
  EXPECT_EQ(k.mask, &kZeroCollisionMask);
  EXPECT_EQ(k.solidity, 0);
}

// ---------------------------------------------------------------------------------------------
// Airborne sweep: floors

TEST(AirborneSweep, FloorIsMetOnlyOnePixelBelowItsSurfaceRow) {
  struct Case {
    const char* what;
    int feetY;
    int32_t yv;
    bool lands;
    int32_t wantY;
  } cases[] = {
      {"a fall of 6 lands with the feet on the surface row", 380, 0x60000, true, 364 * kPx},
      {"2.5 px from a whole pixel is two steps: not yet in", 382, 0x28000, false,
       362 * kPx + 0x28000},
      {"feet reaching the surface row have not met it", 383, 0x10000, false, 364 * kPx},
      {"one sub-pixel step is still tested", 385, 0x100, true, 364 * kPx},
      {"a sub-pixel step on the surface row meets nothing", 384, 0x100, false, 364 * kPx + 0x100},
  };
  for (const Case& c : cases) {
    CollisionRig r;
    PlayerObject& p = r.Fly(100, c.feetY - 20, 0, c.yv);
    r.Step();
    EXPECT_EQ(p.Gravity, c.lands ? 0 : 1) << c.what;
    EXPECT_EQ(p.YPos, c.wantY) << c.what;
    EXPECT_EQ(p.YVelocity, c.lands ? 0 : c.yv) << c.what;
    EXPECT_EQ(p.XPos, 100 * kPx) << c.what;
  }
}

TEST(AirborneSweep, LandingAngleSetsModeRotationAndSpeed) {
  struct Case {
    int angle;
    uint8_t modeBefore, modeAfter;
  } cases[] = {{0, 0, 0},   {32, 0, 0},  {33, 0, 3},  {48, 0, 3},  {95, 0, 3},  {96, 0, 0},
               {160, 0, 0}, {161, 0, 1}, {223, 0, 1}, {224, 0, 0}, {200, 2, 1}, {100, 2, 2}};
  for (const Case& c : cases) {
    CollisionRig r;
    r.CopyTile(pg::kFull, 1000);
    r.SetFloorAngle(1000, static_cast<uint8_t>(c.angle));
    r.SetCell(90, 384, 1000);
    r.SetCell(100, 384, 1000);
    PlayerObject& p = r.Fly(100, 361, 0x8000, 0x40000);
    p.CollisionMode = c.modeBefore;
    r.Step();
    EXPECT_EQ(p.Gravity, 0) << c.angle;
    EXPECT_EQ(p.Angle, c.angle) << c.angle;
    EXPECT_EQ(p.Rotation, c.angle) << c.angle;
    EXPECT_EQ(p.CollisionMode, c.modeAfter) << c.angle;
    EXPECT_EQ(p.Speed, 0x8000 + ((r.e->trig.Sin256[c.angle] * 0x40000) >> 8)) << c.angle;
    EXPECT_EQ(p.YVelocity, 0) << c.angle;
  }
}

TEST(AirborneSweep, TwoFloorSensorsSmallerYWinsAndTheRightOneWinsATie) {
  struct Case {
    const char* what;
    uint16_t leftTile, rightTile;
    int wantFeet, wantAngle;
  } cases[] = {
      {"same height: the right sensor's angle", 1000, 1001, 384, 20},
      {"the left one higher", 1000, pg::kHalf, 384, 10},
      {"the right one higher", pg::kHalf, 1001, 384, 20},
  };
  for (const Case& c : cases) {
    CollisionRig r;
    r.CopyTile(pg::kFull, 1000);
    r.SetFloorAngle(1000, 10);
    r.CopyTile(pg::kFull, 1001);
    r.SetFloorAngle(1001, 20);
    // Sensors at x 91 and 108, starting 11 px into the floor so that both meet in one step.
    r.SetCell(91, 384, c.leftTile);
    r.SetCell(108, 384, c.rightTile);
    PlayerObject& p = r.Fly(100, 395 - 20, 0, 0x100);
    r.Step();
    EXPECT_EQ(p.YPos, (c.wantFeet - 20) * kPx) << c.what;
    EXPECT_EQ(p.Angle, c.wantAngle) << c.what;
  }
}

// A sensor that meets a floor looks again 15 pixels up and takes the surface there if it meets
// one: moving sideways into a stack of two ledges (floor heights 12) puts the feet on the upper.
TEST(AirborneSweep, ASensorThatMetTheFloorTriesOneTileHigher) {
  CollisionRig r;
  r.SetCell(160, 336, pg::kLedge);
  r.SetCell(160, 320, pg::kLedge);
  PlayerObject& p = r.Fly(150, 349 - 20, 0x20000, 0x100);
  r.Step();
  EXPECT_EQ(p.Gravity, 0);
  EXPECT_EQ(p.YPos, (332 - 20) * kPx);
  EXPECT_EQ(p.XPos, 152 * kPx);
}

// ---------------------------------------------------------------------------------------------
// Airborne sweep: walls and ceilings

TEST(AirborneSweep, WallsStopTheSensorPastTheirSurfaceColumn) {
  struct Case {
    const char* what;
    int x;
    int32_t xv;
    int32_t wantX, wantXv, wantSpeed;
  } cases[] = {
      {"into the wall's left face", 1076, 0x40000, 1078 * kPx, 0, 0},
      {"up to the face: not met", 1076, 0x20000, 1078 * kPx, 0x20000, 0x20000},
      {"into the wall's right face", 1116, -0x40000, 1114 * kPx, 0, 0},
      {"at rest with a sensor inside the wall", 1080, 0, 1078 * kPx, 0, 0},
  };
  for (const Case& c : cases) {
    CollisionRig r;
    PlayerObject& p = r.Fly(c.x, 330, c.xv, 0);
    r.Step();
    EXPECT_EQ(p.XPos, c.wantX) << c.what;
    EXPECT_EQ(p.XVelocity, c.wantXv) << c.what;
    EXPECT_EQ(p.Speed, c.wantSpeed) << c.what;
    EXPECT_EQ(p.YPos, 330 * kPx) << c.what;
    EXPECT_EQ(p.Gravity, 1) << c.what;
  }
}

TEST(AirborneSweep, FloorAndWallInOneFrameBothApply) {
  CollisionRig r;
  PlayerObject& p = r.Fly(1076, 362, 0x40000, 0x40000);
  r.Step();
  EXPECT_EQ(p.XPos, 1078 * kPx);
  EXPECT_EQ(p.YPos, 364 * kPx);
  EXPECT_EQ(p.Gravity, 0);
  EXPECT_EQ(p.XVelocity, 0);
}

TEST(AirborneSweep, CeilingsStopTheHeadAndKeepThePlayerInTheAir) {
  struct Case {
    const char* what;
    int x, y, wantY;
  } cases[] = {
      {"a full tile's underside, row 15", 1200, 327, 324},
      {"a floor tile mirrored top to bottom: underside row 7", pg::kFlippedCeilingX + 20, 320, 316},
  };
  for (const Case& c : cases) {
    CollisionRig r;
    PlayerObject& p = r.Fly(c.x, c.y, 0, -0x50000);
    r.Step();
    EXPECT_EQ(p.YPos, c.wantY * kPx) << c.what;
    EXPECT_EQ(p.YVelocity, 0) << c.what;
    EXPECT_EQ(p.Gravity, 1) << c.what;
  }
}

TEST(AirborneSweep, SolidityOneIsAFloorOnlyFromAbove) {
  CollisionRig r;
  PlayerObject& p = r.Fly(1340, 360, 0, -0x60000);  // head 6 px into the platform's rows
  r.Step();
  EXPECT_EQ(p.YPos, 354 * kPx);
  EXPECT_EQ(p.YVelocity, -0x60000);

  r.Fly(1300, 340, 0x80000, 0);  // the wall sensors cross it sideways
  r.Step();
  EXPECT_EQ(p.XPos, 1308 * kPx);
  EXPECT_EQ(p.Speed, 0x80000);

  r.Fly(1340, 296, 0, 0x60000);  // falling onto it lands
  r.Step();
  EXPECT_EQ(p.Gravity, 0);
  EXPECT_EQ(p.YPos, (pg::kPlatformTop - 20) * kPx);
}

TEST(AirborneSweep, CollisionPlaneChoosesMasksAndSolidity) {
  CollisionRig r;
  PlayerObject& p = r.Fly(pg::kPlaneWallLeft - 14, 330, 0x80000, 0);
  p.CollisionPlane = 1;
  r.Step();
  EXPECT_EQ(p.XPos, (pg::kPlaneWallLeft - 6) * kPx);  // straight through on plane 1
  r.Fly(pg::kPlaneWallLeft - 14, 330, 0x80000, 0);
  p.CollisionPlane = 0;
  r.Step();
  EXPECT_EQ(p.XPos, (pg::kPlaneWallLeft - 10) * kPx);
}

// ---------------------------------------------------------------------------------------------
// Airborne sweep: outside the act

TEST(AirborneSweep, OutsideTheLayoutTableNothingCollides) {
  struct Case {
    int x, y;
  } cases[] = {{-50, 300}, {100, -100}, {-2000, -2000}};
  for (const Case& c : cases) {
    CollisionRig r;
    PlayerObject& p = r.Fly(c.x, c.y, -0x30000, 0x60000);
    r.Step();
    EXPECT_EQ(p.XPos, c.x * kPx - 0x30000);
    EXPECT_EQ(p.YPos, c.y * kPx + 0x60000);
    EXPECT_EQ(p.Gravity, 1);
  }
}

// Layout entries past the act's width still belong to the table and are read as they are; a
// chunk number of 512 or more is an all-zero cell: tile 0 with Solidity 0.
TEST(AirborneSweep, ChunkNumbersPastTheTableAreTileZeroAndSolid) {
  CollisionRig r;
  r.CopyTile(pg::kFull, 0);
  // Chunk 300 (unused by the act): tile 0 that never collides.
  for (int i = 300 * 64; i < 301 * 64; ++i) r.e->stage.ChunkCells[i].Solidity = {2, 2};
  auto& layout = r.e->stage.StageLayers[0].layout;
  layout[2 * 256 + 23] = 300;
  for (const uint16_t chunk : {512, 600, 65535}) {
    layout[3 * 256 + 23] = chunk;
    PlayerObject& p = r.Fly(3000, 360, 0, 0x60000);
    r.Step();
    EXPECT_EQ(p.Gravity, 0) << chunk;
    EXPECT_EQ(p.YPos, 364 * kPx) << chunk;
  }
  layout[3 * 256 + 23] = 300;
  PlayerObject& p = r.Fly(3000, 360, 0, 0x60000);
  r.Step();
  EXPECT_EQ(p.Gravity, 1);
}

// A collision plane above 1 reads every table of the plane as 0: Solidity 0, every floor at
// row 0, every left face at column 0 and right faces and roofs nowhere.
TEST(AirborneSweep, APlaneAboveOneReadsAllZeroMasks) {
  CollisionRig r;
  PlayerObject& p = r.Fly(100, 280, 0, 0x40000);
  p.CollisionPlane = 2;
  r.Step();
  EXPECT_EQ(p.Gravity, 0);
  EXPECT_EQ(p.YPos, (272 - 20) * kPx);  // met at 288, then once more at 272
  EXPECT_EQ(p.XPos, 86 * kPx);          // the right sensors met column 0 of their tile
}

TEST(TileCollisionStep, ClearsFlailingAndSkipsPlayersPastTwo) {
  CollisionRig r;
  PlayerObject& p = r.Fly(100, 200, 0, 0);
  p.Flailing = {1, 1, 1};
  r.Step();
  EXPECT_EQ(p.Flailing, (std::array<uint8_t, 3>{0, 0, 0}));
  PlayerTileCollisionStep(PlayerOf(*r.e), 2);
  PlayerTileCollisionStep(PlayerOf(*r.e), -1);
}

}  // namespace
}  // namespace zephrin::player
