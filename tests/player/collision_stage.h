// The collision proving ground: one act, 20 x 4 chunks (2560 x 512 pixels), built with the stage
// builder, holding every kind of surface the player collision meets, each in its own stretch of
// the act so that tests can start a player next to the one they need:
//
//   x    0 -  511  flat ground, surface row y = 384
//   x  512 - 1023  ground 384, from x 640 a step down of 8 (surface 392), from x 896 a further
//                  step down of 9 (surface 401)
//   x 1024 - 1151  ground 384 and a wall one tile wide: x 1088-1103, y 256-383
//   x 1152 - 1279  ground 384 and a ceiling: y 288-303 (underside 303) over the whole stretch
//   x 1280 - 1407  ground 384 and a platform of Solidity 1: x 1312-1375, y 320-335
//   x 1408 - 1535  a 45-degree hill: up from x 1408 (angle 224) to a top at y 352 over x
//                  1440-1471, down again (angle 32) to 384 at x 1504
//   x 1536 - 1791  a slope of 1 in 2 (angle 237) from 384 at x 1536 to 352 at x 1600, a top to x
//                  1664, then down at 45 degrees built from the rising tile mirrored (Flip 1)
//   x 1792 - 2047  flipped tiles: a ceiling of half tiles mirrored top to bottom (underside 295)
//                  over x 1824-1887; ground of half ceiling tiles mirrored top to bottom (surface
//                  392) over x 1920-1983; a wall solid only on collision plane 0, x 2000-2015,
//                  y 256-383
//   x 2048 - 2303  a full loop: a round hole of radius 112 around (2176, 256) in a solid block
//                  (floor inside at y 368, roof at 144)
//   x 2304 - 2559  flat ground 384
//
// Everything from y 384 down to the bottom of the act is solid, apart from the dips above.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "stage/stage_state.h"
#include "support/stage_builder.h"

namespace zephrin::testing {

namespace proving {
inline constexpr int kGround = 384;
inline constexpr int kStep8X = 640, kStep8Surface = 392;
inline constexpr int kStep9X = 896, kStep9Surface = 401;
inline constexpr int kWallLeft = 1088, kWallRight = 1103, kWallTop = 256;
inline constexpr int kCeilingX = 1152, kCeilingUnderside = 303;
inline constexpr int kPlatformLeft = 1312, kPlatformRight = 1375, kPlatformTop = 320;
inline constexpr int kHillX = 1408, kHillTop = 352;
inline constexpr int kGentleX = 1536;
inline constexpr int kFlippedCeilingX = 1824, kFlippedCeilingUnderside = 295;
inline constexpr int kFlippedFloorX = 1920, kFlippedFloorSurface = 392;
inline constexpr int kPlaneWallLeft = 2000;
inline constexpr int kLoopCentreX = 2176, kLoopCentreY = 256, kLoopRadius = 112;
inline constexpr int kWidthChunks = 20, kHeightChunks = 4;

// Tile numbers of the fixture's tile set.
enum Tile : uint16_t {
  kEmpty = 0,
  kFull = 1,        // solid; floor 0, walls 192 (met with feet right) and 64, roof 128
  kHalf = 2,        // floor heights 8
  kSliver = 3,      // floor heights 1
  kUp45 = 4,        // rising to the right, heights 15 - c, floor angle 224
  kDown45 = 5,      // falling to the right, heights c, floor angle 32
  kGentleLow = 6,   // rising 1 in 2, heights 15 - c/2, angle 237
  kGentleHigh = 7,  // heights 7 - c/2, angle 237
  kRoofHalf = 8,    // ceiling tile: rows 0-7 solid (roof heights 7)
  kPlaneWall = 9,   // solid on collision plane 0, empty on plane 1
  kLedge = 10,      // floor heights 12; not placed, for tests that build their own spots
  kFirstLoopTile = 32,
};
}  // namespace proving

// The stage folder's chunks and masks (no tiles picture, configuration or backgrounds).
StageFolderDesc CollisionStageFolder();

// The act: the proving ground's layout, with a player-0 start at (startX, startY) and the given
// extra placements.
ActDesc CollisionStageAct(uint16_t startX, uint16_t startY,
                          std::vector<PlacementDesc> objects = {});

// The stage tables after loading the proving ground (built and loaded once per test run).
const stage::StageState& LoadedCollisionStage();

}  // namespace zephrin::testing
