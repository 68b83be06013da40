// The ground walk: the grounded half of the player tile collision step. The player moves along
// the surface in steps of at most 4 pixels; three surface sensors keep the feet on it and follow
// its angle through the four collision modes (0 floor, 1 right wall, 2 roof, 3 left wall); in
// modes 0 and 2 a push sensor stops the player at walls. At the end the player stays on the
// surface, falls off it, or peels off a wall or roof climbed too slowly.
#include <cstdlib>

#include "player/tile_collision.h"

namespace zephrin::player {
namespace {

// The hitbox variant for a collision mode and angle.
int Variant(int mode, int32_t angle) {
  switch (mode) {
    case 0:
      return (angle <= 16 || angle >= 240) ? 0 : 1;
    case 1:
      return (angle >= 176 && angle <= 208) ? 2 : 3;
    case 2:
      return (angle >= 112 && angle <= 144) ? 4 : 5;
    default:
      return (angle >= 48 && angle <= 80) ? 6 : 7;
  }
}

struct Edges {
  int32_t L = 0, T = 0, R = 0, B = 0;
};

struct Walk {
  int32_t X = 0, Y = 0;  // the walked origin, 16.16
  Sensor s[3];           // surface sensors S0, S1, S2
  Sensor push;           // modes 0 and 2 only
  Edges box;             // the variant of the last placement
};

// Puts the sensors around (X, Y) for the player's current mode; angles and found flags stay.
void Place(Walk& w, const PlayerObject& p, const Hitbox& hitbox) {
  const int var = Variant(p.CollisionMode, p.Angle);
  Edges& b = w.box;
  b = {hitbox.Left[var], hitbox.Top[var], hitbox.Right[var], hitbox.Bottom[var]};
  const int32_t X = w.X, Y = w.Y;
  auto at = [](int32_t origin, int32_t pixels) { return AddWrap(origin, Fixed(pixels)); };
  switch (p.CollisionMode) {
    case 0:
      w.s[0].x = at(X, b.L + 1), w.s[0].y = at(Y, b.B);
      w.s[1].x = X, w.s[1].y = at(Y, b.B);
      w.s[2].x = at(X, b.R - 2), w.s[2].y = at(Y, b.B);
      w.push.y = at(Y, b.B - 4);
      if (p.Speed > 0 && p.Speed < 0x10000) {
        w.push.x = at(X, b.R + 1);
      } else if (p.Speed >= 0x10000) {
        w.push.x = at(X, b.R);
      } else {
        w.push.x = at(X, b.L - 1);
      }
      break;
    case 1:
      w.s[0].x = at(X, b.R), w.s[0].y = at(Y, b.T + 1);
      w.s[1].x = at(X, b.R), w.s[1].y = Y;
      w.s[2].x = at(X, b.R), w.s[2].y = at(Y, b.B - 2);
      break;
    case 2:
      w.s[0].x = at(X, b.L + 1), w.s[0].y = at(Y, b.T);
      w.s[1].x = X, w.s[1].y = at(Y, b.T);
      w.s[2].x = at(X, b.R - 2), w.s[2].y = at(Y, b.T);
      w.push.y = at(Y, b.T + 4);
      w.push.x = p.Speed < 0 ? at(X, b.R) : at(X, b.L - 1);
      break;
    default:
      w.s[0].x = at(X, b.L), w.s[0].y = at(Y, b.T + 1);
      w.s[1].x = at(X, b.L), w.s[1].y = Y;
      w.s[2].x = at(X, b.L), w.s[2].y = at(Y, b.B - 2);
      break;
  }
}

// The surface probe of `mode` on one sensor: up to three points a tile apart along the probe
// axis, from the body's side of the sensor outward; the first non-empty surface within the
// distance limit is taken. Mode 0 rejects a surface whose angle is more than 32 from the sensor's
// previous angle (measured round the circle), mode 3 likewise but straight; a rejection ends the
// probe. A surface too far away is skipped, but its angle stays with the sensor.
void Probe(const CollisionView& v, int mode, Sensor& s) {
  const bool xAxis = mode == 1 || mode == 3;
  int32_t& coord = xAxis ? s.x : s.y;
  const int32_t a = coord >> 16;
  const int32_t prev = s.angle;
  const int32_t towardBody = mode <= 1 ? -16 : 16;
  const int32_t limit = mode == 2 ? 15 : 8;
  for (int k = 0; k < 3 && !s.found; ++k) {
    const int32_t point = a + towardBody * (1 - k);
    const int32_t px = xAxis ? point : s.x >> 16;
    const int32_t py = xAxis ? s.y >> 16 : point;
    CollisionCell cell;
    if (!LookupCell(v, px, py, cell) || cell.solidity >= 2) continue;
    int32_t surface, angle;
    switch (mode) {
      case 0:
        if (FloorEmpty(cell, px & 15)) continue;
        surface = cell.originY + FloorRow(cell, px & 15);
        angle = FloorAngleOf(cell);
        break;
      case 1:
        if (WallToRightEmpty(cell, py & 15)) continue;
        surface = cell.originX + WallToRightColumn(cell, py & 15);
        angle = WallToRightAngleOf(cell);
        break;
      case 2:
        if (RoofEmpty(cell, px & 15)) continue;
        surface = cell.originY + RoofRow(cell, px & 15);
        angle = RoofAngleOf(cell);
        break;
      default:
        if (WallToLeftEmpty(cell, py & 15)) continue;
        surface = cell.originX + WallToLeftColumn(cell, py & 15);
        angle = WallToLeftAngleOf(cell);
        break;
    }
    coord = Fixed(surface);
    s.angle = angle;
    s.found = true;
    const int64_t d = static_cast<int64_t>(angle) - prev;
    const bool rejected =
        (mode == 0 && std::llabs(d) > 32 && std::llabs(d - 256) > 32 && std::llabs(d + 256) > 32) ||
        (mode == 3 && std::llabs(d) > 32);
    if (rejected) {
      coord = Fixed(a);
      s.found = false;
      s.angle = prev;
      return;
    }
    if (std::abs(surface - a) > limit) {
      coord = Fixed(a);
      s.found = false;
    }
  }
}

// The found sensor nearest the body: mode 0 the smallest y, 1 the smallest x, 2 the largest y,
// 3 the largest x; the lower-numbered sensor keeps a tie. Null when none was found.
const Sensor* Best(const Walk& w, int mode) {
  const Sensor* best = nullptr;
  for (const Sensor& s : w.s) {
    if (!s.found) continue;
    if (best == nullptr) {
      best = &s;
      continue;
    }
    bool better = false;
    switch (mode) {
      case 0:
        better = s.y < best->y;
        break;
      case 1:
        better = s.x < best->x;
        break;
      case 2:
        better = s.y > best->y;
        break;
      default:
        better = s.x > best->x;
        break;
    }
    if (better) best = &s;
  }
  return best;
}

// Moves every surface sensor onto the best one and the origin after it.
void Snap(Walk& w, int mode, const Sensor& best) {
  const Sensor b = best;  // the sensors below are overwritten
  for (Sensor& s : w.s) {
    if (mode == 1 || mode == 3) {
      s.x = b.x;
    } else {
      s.y = b.y;
    }
    s.angle = b.angle;
  }
  switch (mode) {
    case 0:
      w.push.y = SubWrap(b.y, Fixed(4));
      w.X = w.s[1].x;
      w.Y = SubWrap(b.y, Fixed(w.box.B));
      break;
    case 1:
      w.X = SubWrap(b.x, Fixed(w.box.R));
      w.Y = w.s[1].y;
      break;
    case 2:
      w.push.y = AddWrap(b.y, Fixed(4));
      w.X = w.s[1].x;
      w.Y = SubWrap(b.y, Fixed(w.box.T));
      break;
    default:
      w.X = SubWrap(b.x, Fixed(w.box.L));
      w.Y = w.s[1].y;
      break;
  }
}

// The mode the surface angle of S0 turns the player to; the same mode when none applies.
uint8_t NextMode(uint8_t mode, int32_t a) {
  if (mode == 0 || mode == 2) {
    if (a > 160 && a < 224) return 1;
    if (a > 32 && a < 96) return 3;
  } else {
    if (a > 224 || a < 32) return 0;
    if (a > 96 && a < 160) return 2;
  }
  return mode;
}

// Leaving the ground along the surface: the ground speed becomes the velocities.
void FallOff(const base::TrigTables& trig, PlayerObject& p) {
  p.Gravity = 1;
  p.CollisionMode = 0;
  p.XVelocity = MulWrap(Cos256Of(trig, p.Angle), p.Speed) >> 8;
  p.YVelocity = MulWrap(Sin256Of(trig, p.Angle), p.Speed) >> 8;
  p.Speed = p.XVelocity;
  p.Angle = 0;
}

// Dropping off a wall or roof too slow to hold on: this frame's velocities are kept.
void PeelOff(PlayerObject& p) {
  p.Gravity = 1;
  p.Angle = 0;
  p.CollisionMode = 0;
  p.Speed = p.XVelocity;
}

// A wall met by the push sensor in floor mode: the player stands against it and, while a
// direction is held, counts up to two frames of pushing.
void PushAgainstWall(PlayerObject& p, const Walk& w) {
  const int32_t x = w.push.x >> 16;
  if (p.Speed > 0) {
    p.XPos = Fixed(x - w.box.R);
  } else if (p.Speed < 0) {
    p.XPos = Fixed(x - w.box.L + 1);
  }
  p.Speed = 0;
  if ((p.Left == 1 || p.Right == 1) && p.Pushing < 2) ++p.Pushing;
}

void Finish(const base::TrigTables& trig, PlayerObject& p, const Walk& w, bool found) {
  switch (p.CollisionMode) {
    case 0:
      if (!found) {
        FallOff(trig, p);
        if (w.push.found) {
          PushAgainstWall(p, w);
        } else {
          p.Pushing = 0;
          p.XPos = AddWrap(p.XPos, p.XVelocity);
        }
        p.YPos = AddWrap(p.YPos, p.YVelocity);
      } else {
        p.Angle = w.s[0].angle;
        p.Rotation = p.Angle;
        for (int i = 0; i < 3; ++i) p.Flailing[i] = w.s[i].found ? 1 : 0;
        if (w.push.found) {
          PushAgainstWall(p, w);
        } else {
          p.Pushing = 0;
          p.XPos = w.X;
        }
        p.YPos = w.Y;
      }
      break;
    case 1:
      if (!found) {
        FallOff(trig, p);
      } else if (p.Speed >= 0 && p.Speed < 0x20000) {
        PeelOff(p);
      } else {
        p.Angle = w.s[0].angle;
        p.Rotation = p.Angle;
      }
      p.XPos = w.X;
      p.YPos = w.Y;
      break;
    case 2:
      if (!found) {
        FallOff(trig, p);
      } else if (p.Speed > -0x20000 && p.Speed < 0x20000) {
        PeelOff(p);
      } else {
        p.Angle = w.s[0].angle;
        p.Rotation = p.Angle;
      }
      p.YPos = w.Y;
      if (w.push.found) {
        // On the roof, positive speed runs to the left.
        const int32_t x = w.push.x >> 16;
        if (p.Speed < 0) {
          p.XPos = Fixed(x - w.box.R);
        } else if (p.Speed > 0) {
          p.XPos = Fixed(x - w.box.L + 1);
        }
        p.Speed = 0;
      } else {
        p.XPos = w.X;
      }
      break;
    default:
      if (!found) {
        FallOff(trig, p);
      } else if (p.Speed > -0x20000 && p.Speed <= 0) {
        PeelOff(p);
      } else {
        p.Angle = w.s[0].angle;
        p.Rotation = p.Angle;
      }
      p.XPos = w.X;
      p.YPos = w.Y;
      break;
  }
}

}  // namespace

void GroundWalk(const base::TrigTables& trig, const CollisionView& v, PlayerObject& p,
                const Hitbox& box) {
  // A collision mode past the four has no sensors and no way off the ground: nothing moves.
  if (p.CollisionMode > 3) return;

  Walk w;
  w.X = p.XPos;
  w.Y = p.YPos;
  w.push.found = false;
  for (Sensor& s : w.s) s.angle = p.Angle;
  Place(w, p, box);

  // Full steps of 4 pixels along the surface, then the rest of the speed.
  const int64_t speed = std::llabs(static_cast<int64_t>(p.Speed));
  const int64_t fullSteps = speed >> 18;
  const int32_t rest = static_cast<int32_t>(speed & 0x3FFFF);
  bool found = false;
  for (int64_t i = 0; i <= fullSteps; ++i) {
    const int32_t cos = Cos256Of(trig, p.Angle), sin = Sin256Of(trig, p.Angle);
    int32_t stepX = i < fullSteps ? cos * 1024 : (cos * rest) >> 8;
    int32_t stepY = i < fullSteps ? sin * 1024 : (sin * rest) >> 8;
    if (p.Speed < 0) {
      stepX = -stepX;
      stepY = -stepY;
    }
    const uint8_t mode = p.CollisionMode;

    w.X = AddWrap(w.X, stepX);
    w.Y = AddWrap(w.Y, stepY);
    for (Sensor& s : w.s) {
      s.found = false;
      s.x = AddWrap(s.x, stepX);
      s.y = AddWrap(s.y, stepY);
      Probe(v, mode, s);
    }
    const Sensor* best = Best(w, mode);
    found = best != nullptr;
    if (found) Snap(w, mode, *best);

    if ((mode == 0 || mode == 2) && !w.push.found) {
      w.push.x = AddWrap(w.push.x, stepX);
      const bool toRight = mode == 0 ? p.Speed > 0 : p.Speed < 0;
      const bool toLeft = mode == 0 ? p.Speed < 0 : p.Speed > 0;
      if (toRight) {
        MeetWallToRight(v, w.push);
      } else if (toLeft) {
        MeetWallToLeft(v, w.push);
      }
    }

    p.CollisionMode = NextMode(mode, w.s[0].angle);
    if (found) p.Angle = w.s[0].angle;
    if (w.push.found || !found) break;
    if (i < fullSteps) Place(w, p, box);
  }
  Finish(trig, p, w, found);
}

}  // namespace zephrin::player
