// Reading the stage's collision masks: the cell under a pixel of layer 0 and the four surfaces
// of its tile, read through the unflipped masks for all four Flip values. Shared by the player
// tile collision (airborne sweep and ground walk) and the object collision built-ins.
//
// Positions are whole pixels of layer 0. The layout table covers pixels 0-32767 on both axes
// (256 x 256 chunks of 128); a pixel outside it has no cell and collides with nothing. A chunk
// number past the 512 chunks reads as an all-zero cell (tile 0, not flipped, Solidity 0), as the
// layer drawer draws it. A collision plane other than 0 or 1 reads as if every value of its
// tables were 0: Solidity 0 and all heights, edges and angles 0.
#pragma once

#include <cstdint>

#include "base/trig.h"
#include "base/wrap.h"
#include "player/hitbox.h"
#include "player/player_state.h"
#include "stage/stage_state.h"

namespace zephrin::player {

// The tables of one collision plane over layer 0, fixed for one collision operation.
struct CollisionView {
  const uint16_t* layout = nullptr;            // layer 0, 256 chunks per row
  const stage::ChunkCell* cells = nullptr;     // the 32,768 chunk cells
  const stage::CollisionMask* mask = nullptr;  // the plane's masks (all zero for a bad plane)
  bool planeValid = false;                     // plane 0 or 1
  int plane = 0;
};

CollisionView MakeCollisionView(const stage::StageState& stage, int32_t plane);

// The cell under one pixel, with everything the surface reads need.
struct CollisionCell {
  const stage::CollisionMask* mask = nullptr;
  int tile = 0;      // 0-1023
  int flip = 0;      // 0-3
  int solidity = 0;  // of the view's plane: 0 solid, 1 solid from above only, 2+ never
  int originX = 0;   // the tile's top-left pixel
  int originY = 0;
};

// An all-zero mask table: what a bad plane or tile number reads.
inline constexpr stage::CollisionMask kZeroCollisionMask{};

// Looks up the cell at pixel (x, y). False, with `out` untouched, outside the layout table.
inline bool LookupCell(const CollisionView& v, int32_t x, int32_t y, CollisionCell& out) {
  if (static_cast<uint32_t>(x) >= 32768u || static_cast<uint32_t>(y) >= 32768u) return false;
  const uint32_t chunk = v.layout[(y >> 7) * stage::kLayoutSize + (x >> 7)];
  out.originX = x & ~15;
  out.originY = y & ~15;
  out.mask = v.mask;
  if (chunk >= static_cast<uint32_t>(stage::kChunkCount)) {
    out.tile = 0;
    out.flip = 0;
    out.solidity = 0;
    return true;
  }
  const stage::ChunkCell& cell =
      v.cells[chunk * stage::kChunkCells + ((y & 127) >> 4) * 8 + ((x & 127) >> 4)];
  out.tile = cell.tile;
  out.flip = cell.Flip & 3;
  out.solidity = v.planeValid ? cell.Solidity[v.plane] : 0;
  if (out.tile >= stage::kTileCount) {
    out.tile = 0;
    out.mask = &kZeroCollisionMask;
  }
  return true;
}

// [SECTION] Surfaces of a cell's tile as seen through its Flip.
// c is the column (0-15) of the pixel inside the tile, r its row. Rows and columns are inside the
// tile; an empty column or row gives a value no pixel of the tile can pass (64 or more, or -49
// and below).

// The top surface in column c, as a row.
inline int FloorRow(const CollisionCell& k, int c) {
  const int base = k.tile * 16;
  switch (k.flip) {
    case 0:
      return k.mask->FloorHeight[base + c];
    case 1:
      return k.mask->FloorHeight[base + 15 - c];
    case 2:
      return 15 - k.mask->RoofHeight[base + c];
    default:
      return 15 - k.mask->RoofHeight[base + 15 - c];
  }
}

// The bottom surface in column c, as a row.
inline int RoofRow(const CollisionCell& k, int c) {
  const int base = k.tile * 16;
  switch (k.flip) {
    case 0:
      return k.mask->RoofHeight[base + c];
    case 1:
      return k.mask->RoofHeight[base + 15 - c];
    case 2:
      return 15 - k.mask->FloorHeight[base + c];
    default:
      return 15 - k.mask->FloorHeight[base + 15 - c];
  }
}

// The left surface in row r (a wall to the right of whoever meets it), as a column.
inline int WallToRightColumn(const CollisionCell& k, int r) {
  const int base = k.tile * 16;
  switch (k.flip) {
    case 0:
      return k.mask->LeftEdge[base + r];
    case 1:
      return 15 - k.mask->RightEdge[base + r];
    case 2:
      return k.mask->LeftEdge[base + 15 - r];
    default:
      return 15 - k.mask->RightEdge[base + 15 - r];
  }
}

// The right surface in row r (a wall to the left), as a column.
inline int WallToLeftColumn(const CollisionCell& k, int r) {
  const int base = k.tile * 16;
  switch (k.flip) {
    case 0:
      return k.mask->RightEdge[base + r];
    case 1:
      return 15 - k.mask->LeftEdge[base + r];
    case 2:
      return k.mask->RightEdge[base + 15 - r];
    default:
      return 15 - k.mask->LeftEdge[base + 15 - r];
  }
}

// Emptiness as the ground walk tests it, on the raw table value the flip reads.
inline bool FloorEmpty(const CollisionCell& k, int c) {
  const int i = k.tile * 16 + ((k.flip & 1) ? 15 - c : c);
  return k.flip < 2 ? k.mask->FloorHeight[i] == 64 : k.mask->RoofHeight[i] == -64;
}
inline bool RoofEmpty(const CollisionCell& k, int c) {
  const int i = k.tile * 16 + ((k.flip & 1) ? 15 - c : c);
  return k.flip < 2 ? k.mask->RoofHeight[i] == -64 : k.mask->FloorHeight[i] == 64;
}
inline bool WallToRightEmpty(const CollisionCell& k, int r) {
  const int i = k.tile * 16 + ((k.flip & 2) ? 15 - r : r);
  return (k.flip & 1) == 0 ? k.mask->LeftEdge[i] == 64 : k.mask->RightEdge[i] == -64;
}
inline bool WallToLeftEmpty(const CollisionCell& k, int r) {
  const int i = k.tile * 16 + ((k.flip & 2) ? 15 - r : r);
  return (k.flip & 1) == 0 ? k.mask->RightEdge[i] == -64 : k.mask->LeftEdge[i] == 64;
}

// Surface angles (0-255) of a cell's tile as seen through its Flip.
inline int32_t WrapAngle(int a) {
  if (a < 0) a += 256;
  if (a > 255) a -= 256;
  return a;
}
// `own` is the tile's angle of the surface asked for, `opposite` that of the surface a flip
// across it brings into its place: Flip bit `swapBit` (2, top-bottom, for floor and roof; 1,
// left-right, for the walls) swaps them. A left-right mirror turns an angle a into 256 - a, a
// top-bottom one into 128 - a, and both into 256 - (128 - a).
inline int32_t AngleThroughFlip(int flip, int own, int opposite, int swapBit) {
  const int a = (flip & swapBit) != 0 ? opposite : own;
  switch (flip) {
    case 0:
      return a;
    case 1:
      return WrapAngle(256 - a);
    case 2:
      return WrapAngle(128 - a);
    default:
      return WrapAngle(256 - (128 - a));
  }
}
inline int32_t FloorAngleOf(const CollisionCell& k) {
  return AngleThroughFlip(k.flip, k.mask->FloorAngle[k.tile], k.mask->RoofAngle[k.tile], 2);
}
inline int32_t RoofAngleOf(const CollisionCell& k) {
  return AngleThroughFlip(k.flip, k.mask->RoofAngle[k.tile], k.mask->FloorAngle[k.tile], 2);
}
// The angle of the left surface, met by a player whose feet point right.
inline int32_t WallToRightAngleOf(const CollisionCell& k) {
  const int rw = k.mask->RightWallAngle[k.tile], lw = k.mask->LeftWallAngle[k.tile];
  return AngleThroughFlip(k.flip, rw, lw, 1);
}
// The angle of the right surface, met by a player whose feet point left.
inline int32_t WallToLeftAngleOf(const CollisionCell& k) {
  const int rw = k.mask->RightWallAngle[k.tile], lw = k.mask->LeftWallAngle[k.tile];
  return AngleThroughFlip(k.flip, lw, rw, 1);
}

// [SECTION] Sensors and the two halves of the player tile collision step.

// A point sensor: 16.16 while it travels; once it has met a surface, the coordinate that met it
// holds a whole pixel (still in 16.16).
struct Sensor {
  int32_t x = 0;
  int32_t y = 0;
  int32_t angle = 0;
  bool found = false;
};

// The wall tests of the airborne sweep, also the ground walk's push sensor test: the cell at the
// sensor must have Solidity 0; the sensor meets the wall when its column inside the tile is past
// the wall's surface column (greater for a wall to the right, less for one to the left). Then
// its x becomes the surface's whole pixel and `found` is set.
bool MeetWallToRight(const CollisionView& v, Sensor& s);
bool MeetWallToLeft(const CollisionView& v, Sensor& s);

// The airborne sweep (Gravity 1), with hitbox variant 0.
void AirborneSweep(const base::TrigTables& trig, const CollisionView& v, PlayerObject& p,
                   const Hitbox& box);

// The ground walk (Gravity not 1), with the variant its collision mode and angle choose.
void GroundWalk(const base::TrigTables& trig, const CollisionView& v, PlayerObject& p,
                const Hitbox& box);

// Sin256 and Cos256 of an angle that scripts may have set to anything: outside 0-255 they read 0.
inline int32_t Sin256Of(const base::TrigTables& trig, int32_t angle) {
  return angle >= 0 && angle < 256 ? trig.Sin256[angle] : 0;
}
inline int32_t Cos256Of(const base::TrigTables& trig, int32_t angle) {
  return angle >= 0 && angle < 256 ? trig.Cos256[angle] : 0;
}

}  // namespace zephrin::player
