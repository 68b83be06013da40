// The player tile collision step and its airborne half: six point sensors stepped pixel by pixel
// along the velocity, stopped by walls, floors and ceilings. The grounded half is in
// ground_collision.cpp.
#include "player/tile_collision.h"

#include <cstdlib>

#include "player/player_steps.h"

namespace zephrin::player {

CollisionView MakeCollisionView(const stage::StageState& stage, int32_t plane) {
  CollisionView v;
  v.layout = stage.StageLayers[0].layout.data();
  v.cells = stage.ChunkCells.data();
  v.planeValid = plane == 0 || plane == 1;
  v.plane = v.planeValid ? plane : 0;
  v.mask = v.planeValid ? &stage.CollisionMasks[plane] : &kZeroCollisionMask;
  return v;
}

bool MeetWallToRight(const CollisionView& v, Sensor& s) {
  const int32_t px = s.x >> 16, py = s.y >> 16;
  CollisionCell k;
  if (!LookupCell(v, px, py, k) || k.solidity != 0) return false;
  const int m = WallToRightColumn(k, py & 15);
  if ((px & 15) <= m) return false;
  s.x = Fixed(k.originX + m);
  s.found = true;
  return true;
}

bool MeetWallToLeft(const CollisionView& v, Sensor& s) {
  const int32_t px = s.x >> 16, py = s.y >> 16;
  CollisionCell k;
  if (!LookupCell(v, px, py, k) || k.solidity != 0) return false;
  const int m = WallToLeftColumn(k, py & 15);
  if ((px & 15) >= m) return false;
  s.x = Fixed(k.originX + m);
  s.found = true;
  return true;
}

namespace {

// A floor sensor at pixel (px, py): a cell of Solidity 0 or 1 whose top surface in the sensor's
// column lies above the sensor's row.
bool MeetFloorAt(const CollisionView& v, int32_t px, int32_t py, Sensor& s) {
  CollisionCell k;
  if (!LookupCell(v, px, py, k) || k.solidity > 1) return false;
  const int m = FloorRow(k, px & 15);
  if ((py & 15) <= m) return false;
  s.y = Fixed(k.originY + m);
  s.angle = FloorAngleOf(k);
  s.found = true;
  return true;
}

// A floor sensor that has met the floor looks once more 15 pixels above the surface it found, so
// that a sensor that went into the tile below a slope's surface comes back up to it.
void MeetFloor(const CollisionView& v, Sensor& s) {
  const int32_t px = s.x >> 16;
  if (!MeetFloorAt(v, px, s.y >> 16, s)) return;
  MeetFloorAt(v, px, (s.y >> 16) - 15, s);
}

// A roof sensor: a cell of Solidity 0 whose bottom surface lies below the sensor's row.
void MeetRoof(const CollisionView& v, Sensor& s) {
  const int32_t px = s.x >> 16, py = s.y >> 16;
  CollisionCell k;
  if (!LookupCell(v, px, py, k) || k.solidity != 0) return;
  const int m = RoofRow(k, px & 15);
  if ((py & 15) >= m) return;
  s.y = Fixed(k.originY + m);
  s.found = true;
}

inline void Move(Sensor& s, int32_t dx, int32_t dy) {
  s.x = AddWrap(s.x, dx);
  s.y = AddWrap(s.y, dy);
}

enum VerticalMode { kNone, kFloor, kRoof };

}  // namespace

void AirborneSweep(const base::TrigTables& trig, const CollisionView& v, PlayerObject& p,
                   const Hitbox& box) {
  const int32_t L = box.Left[0], T = box.Top[0], R = box.Right[0], B = box.Bottom[0];
  const int32_t X = p.XPos, Y = p.YPos;
  const int32_t xv = p.XVelocity, yv = p.YVelocity;

  // Wall pairs: [0] upper, [1] lower.
  Sensor right[2], left[2], vertical[2];
  right[0] = {AddWrap(X, Fixed(R)), AddWrap(Y, Fixed(T + 4))};
  right[1] = {AddWrap(X, Fixed(R)), AddWrap(Y, Fixed(B - 4))};
  left[0] = {AddWrap(X, Fixed(L - 1)), AddWrap(Y, Fixed(T + 4))};
  left[1] = {AddWrap(X, Fixed(L - 1)), AddWrap(Y, Fixed(B - 4))};
  const bool rightActive = xv >= 0, leftActive = xv <= 0;
  const VerticalMode startMode = yv > 0 ? kFloor : (yv < 0 ? kRoof : kNone);
  const int32_t vy = AddWrap(Y, startMode == kFloor ? Fixed(B) : Fixed(T - 1));
  vertical[0] = {AddWrap(X, Fixed(L + 1)), vy};
  vertical[1] = {AddWrap(X, Fixed(R - 2)), vy};
  VerticalMode mode = startMode;

  // Steps: one per whole pixel along the longer axis, or one sub-pixel step when neither axis
  // crosses a pixel. The shorter axis's step is truncated toward 0.
  const int32_t dx = (AddWrap(X, xv) >> 16) - (X >> 16);
  const int32_t dy = (AddWrap(Y, yv) >> 16) - (Y >> 16);
  int32_t steps = 1, sx = xv, sy = yv;
  if (dx != 0 || dy != 0) {
    if (std::abs(dx) > std::abs(dy)) {
      steps = std::abs(dx);
      sx = dx > 0 ? 0x10000 : -0x10000;
      sy = Fixed(dy) / steps;
    } else {
      steps = std::abs(dy);
      sy = dy > 0 ? 0x10000 : -0x10000;
      sx = Fixed(dx) / steps;
    }
  }

  bool rightFound = false, leftFound = false;
  for (int32_t i = 0; i < steps; ++i) {
    if (rightActive && !rightFound) {
      for (Sensor& s : right) {
        Move(s, sx, sy);
        rightFound |= MeetWallToRight(v, s);
      }
    }
    if (rightFound) sx = 0;
    if (leftActive && !leftFound) {
      for (Sensor& s : left) {
        Move(s, sx, sy);
        leftFound |= MeetWallToLeft(v, s);
      }
    }
    if (leftFound) sx = 0;
    if (mode == kFloor) {
      for (Sensor& s : vertical) {
        Move(s, sx, sy);
        MeetFloor(v, s);
      }
    } else if (mode == kRoof) {
      for (Sensor& s : vertical) {
        Move(s, sx, sy);
        MeetRoof(v, s);
      }
    }
    if (vertical[0].found || vertical[1].found) break;
  }

  // Horizontal result. A right wall: the nearer (smaller x) sensor, the lower one on a tie; a left
  // wall: the larger x, the lower one on a tie.
  if (rightFound) {
    const Sensor& s = !right[0].found   ? right[1]
                      : !right[1].found ? right[0]
                                        : (right[0].x < right[1].x ? right[0] : right[1]);
    p.XVelocity = 0;
    p.Speed = 0;
    p.XPos = Fixed((s.x >> 16) - R);
  }
  if (leftFound) {
    const Sensor& s = !left[0].found   ? left[1]
                      : !left[1].found ? left[0]
                                       : (left[0].x > left[1].x ? left[0] : left[1]);
    p.XVelocity = 0;
    p.Speed = 0;
    p.XPos = Fixed((s.x >> 16) - L + 1);
  }
  if (!rightFound && !leftFound) p.XPos = AddWrap(p.XPos, xv);

  // Vertical result. Both sensors met: the floor takes the smaller y, the roof the larger; the
  // right sensor wins a tie.
  const bool hit = vertical[0].found || vertical[1].found;
  if (!hit) {
    p.YPos = AddWrap(p.YPos, yv);
    return;
  }
  const Sensor& a = vertical[0];
  const Sensor& b = vertical[1];
  if (startMode == kFloor) {
    const Sensor& s = !a.found ? b : !b.found ? a : (a.y < b.y ? a : b);
    p.Gravity = 0;
    p.YPos = Fixed((s.y >> 16) - B);
    p.Angle = s.angle;
    if (p.Angle > 160 && p.Angle < 224 && p.CollisionMode != 1) p.CollisionMode = 1;
    if (p.Angle > 32 && p.Angle < 96 && p.CollisionMode != 3) p.CollisionMode = 3;
    p.Rotation = p.Angle;
    p.Speed = AddWrap(p.Speed, MulWrap(Sin256Of(trig, p.Angle), p.YVelocity) >> 8);
    p.YVelocity = 0;
  } else {
    const Sensor& s = !a.found ? b : !b.found ? a : (a.y > b.y ? a : b);
    p.YVelocity = 0;
    p.YPos = Fixed((s.y >> 16) - T + 1);
  }
}

void PlayerTileCollisionStep(const PlayerContext& e, int p) {
  if (p < 0 || p > 1) return;
  PlayerObject& player = e.players.players[p];
  player.Flailing = {0, 0, 0};
  const CollisionView v = MakeCollisionView(e.stage, player.CollisionPlane);
  const Hitbox& box = CurrentHitbox(e.players, p);
  if (player.Gravity == 1) {
    AirborneSweep(e.trig, v, player, box);
  } else {
    GroundWalk(e.trig, v, player, box);
  }
}

}  // namespace zephrin::player
