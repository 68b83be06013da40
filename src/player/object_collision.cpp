// Object collision operations: the player against boxes given by object scripts, and objects
// against the tile floor. All 16.16 arithmetic wraps at 32 bits like the machine's.
#include "player/object_collision.h"

#include <cstdlib>

#include "player/tile_collision.h"

namespace zephrin::player {

int32_t TouchCollision(const PlayerObject& p, const Hitbox& box, int32_t left, int32_t top,
                       int32_t right, int32_t bottom) {
  const int32_t x = p.XPos >> 16, y = p.YPos >> 16;
  const int32_t pl = x + box.Left[0], pt = y + box.Top[0];
  const int32_t pr = x + box.Right[0], pb = y + box.Bottom[0];
  return (pr > left && pl < right && pb > top && pt < bottom) ? 1 : 0;
}

namespace {

// The three foot points (left, middle, right) that land on a top edge. Each one that lands sets
// its Flailing entry; true when any did.
template <typename LandsAt>
bool LandFeet(PlayerObject& p, const Hitbox& box, LandsAt lands) {
  const int32_t feetX[3] = {AddWrap(p.XPos, Fixed(box.Left[0])), p.XPos,
                            AddWrap(p.XPos, Fixed(box.Right[0]))};
  const int32_t y = AddWrap(p.YPos, Fixed(box.Bottom[0]));
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    if (lands(feetX[i], y)) {
      p.Flailing[i] = 1;
      any = true;
    }
  }
  return any;
}

void StandOn(PlayerObject& p, const Hitbox& box, int32_t top) {
  p.YPos = SubWrap(top, Fixed(box.Bottom[0]));
  p.Gravity = 0;
  p.YVelocity = 0;
  p.Angle = 0;
  p.Rotation = 0;
}

}  // namespace

int32_t BoxCollision(PlayerObject& p, const Hitbox& box, int32_t left, int32_t top, int32_t right,
                     int32_t bottom) {
  const int32_t L = box.Left[0], T = box.Top[0], R = box.Right[0], B = box.Bottom[0];
  int32_t result = 0;

  // Top: the feet were at or above it before this frame's move and are at or below it now.
  const int32_t yv = p.YVelocity;
  if (LandFeet(p, box, [&](int32_t x, int32_t y) {
        return left < x && x < right && y >= top && SubWrap(y, yv) <= top;
      })) {
    StandOn(p, box, top);
    result = 1;
  }

  // The sides, for a body that overlaps the box's height by more than two pixels at each end.
  auto besideBox = [&] {
    return AddWrap(p.YPos, Fixed(B - 2)) > top && AddWrap(p.YPos, Fixed(T + 2)) < bottom;
  };
  const int32_t front = AddWrap(p.XPos, Fixed(R));
  if (front > left && SubWrap(front, p.XVelocity) <= left && besideBox()) {
    p.XPos = SubWrap(left, Fixed(R));
    p.XVelocity = 0;
    p.Speed = 0;
    p.Pushing = 2;
    result = 2;
  }
  const int32_t back = AddWrap(p.XPos, Fixed(L));
  if (SubWrap(back, p.XVelocity) >= right && back < right && besideBox()) {
    p.XPos = SubWrap(right, Fixed(L));
    p.XVelocity = 0;
    p.Speed = 0;
    p.Pushing = 2;
    result = 3;
  }

  // Underside: the head was at or below it before the move.
  const int32_t headY = AddWrap(p.YPos, Fixed(T));
  bool bumped = false;
  for (const int32_t x : {AddWrap(p.XPos, Fixed(L)), AddWrap(p.XPos, Fixed(R))}) {
    bumped |= left < x && x < right && headY <= bottom && SubWrap(headY, p.YVelocity) >= bottom;
  }
  if (bumped) {
    p.YPos = SubWrap(bottom, Fixed(T));
    p.YVelocity = 0;
    result = 4;
  }
  return result;
}

int32_t PlatformCollision(PlayerObject& p, const Hitbox& box, int32_t left, int32_t top,
                          int32_t right, int32_t bottom) {
  const bool falling = p.YVelocity >= 0;
  const int32_t catchTop = SubWrap(top, 2);
  if (!LandFeet(p, box, [&](int32_t x, int32_t y) {
        return left < x && x < right && y > catchTop && y < bottom && falling;
      })) {
    return 0;
  }
  StandOn(p, box, top);
  return 1;
}

int32_t ObjectTileCollision(const stage::StageState& stage, objects::ObjectEntity& object,
                            int32_t xOffset, int32_t yOffset, int32_t plane) {
  const int32_t x = AddWrap(object.XPos >> 16, xOffset);
  const int32_t y = AddWrap(object.YPos >> 16, yOffset);
  const stage::StageLayer& layer = stage.StageLayers[0];
  if (x <= 0 || x >= layer.width * 128 || y <= 0 || y >= layer.height * 128) return 0;
  const CollisionView v = MakeCollisionView(stage, plane);
  CollisionCell cell;
  if (!LookupCell(v, x, y, cell) || cell.solidity >= 2) return 0;
  const int m = FloorRow(cell, x & 15);
  if ((y & 15) <= m) return 0;
  object.YPos = Fixed(SubWrap(cell.originY + m, yOffset));
  return 1;
}

int32_t ObjectTileGrip(const stage::StageState& stage, objects::ObjectEntity& object,
                       int32_t xOffset, int32_t yOffset, int32_t plane) {
  const int32_t x = AddWrap(object.XPos >> 16, xOffset);
  const int32_t t = AddWrap(object.YPos >> 16, yOffset);
  const stage::StageLayer& layer = stage.StageLayers[0];
  const int32_t width = layer.width * 128, height = layer.height * 128;
  const CollisionView v = MakeCollisionView(stage, plane);
  int32_t surface = 0;
  bool found = false;
  for (const int32_t y : {SubWrap(t, 16), t, AddWrap(t, 16)}) {
    if (x <= 0 || x >= width || y <= 0 || y >= height) continue;
    CollisionCell cell;
    if (!LookupCell(v, x, y, cell) || cell.solidity >= 2 || FloorEmpty(cell, x & 15)) continue;
    surface = cell.originY + FloorRow(cell, x & 15);
    found = true;
    break;
  }
  if (!found) return 0;
  if (std::abs(surface - t) < 16) {
    object.YPos = Fixed(SubWrap(surface, yOffset));
    return 1;
  }
  object.YPos = Fixed(SubWrap(t, yOffset));
  return 0;
}

}  // namespace zephrin::player
