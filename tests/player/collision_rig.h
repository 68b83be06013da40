// A fresh engine holding the collision proving ground (collision_stage.h), with helpers to place
// player 0, edit single cells and run the player tile collision step.
#pragma once

#include <memory>

#include "base/trig.h"
#include "engine/engine.h"
#include "player/collision_stage.h"
#include "player/hitbox.h"
#include "player/player_steps.h"

namespace zephrin::testing {

// Every player collides with `box` from now on: the one place tests set a player's hitbox. With
// no animation file loaded every frame record names hitbox 0; hitbox 1 (the rolling box, whose
// height difference the animation-change step applies) gets the same box, so no shift happens.
inline void SetPlayerHitbox(Engine& e, const player::Hitbox& box) {
  e.players.Hitboxes[0] = box;
  e.players.Hitboxes[1] = box;
}

struct CollisionRig {
  std::unique_ptr<Engine> e = MakeEngine();

  CollisionRig() {
    base::BuildTrigTables(e->trig);
    e->stage = LoadedCollisionStage();
    SetPlayerHitbox(*e, player::kDefaultHitbox);
  }

  player::PlayerObject& P() { return e->players.players[0]; }

  // Player 0 on the ground in floor mode with its feet (origin + 20 for the default box) on row
  // `feetY`, at x.
  player::PlayerObject& Stand(int x, int feetY, int32_t speed = 0) {
    player::PlayerObject& p = P();
    p.XPos = x << 16;
    p.YPos = (feetY - 20) << 16;
    p.Gravity = 0;
    p.CollisionMode = 0;
    p.Angle = 0;
    p.Speed = speed;
    return p;
  }

  // Player 0 in the air with its origin at (x, y), whole pixels.
  player::PlayerObject& Fly(int x, int y, int32_t xv, int32_t yv) {
    player::PlayerObject& p = P();
    p.XPos = x << 16;
    p.YPos = y << 16;
    p.XVelocity = xv;
    p.YVelocity = yv;
    p.Speed = xv;
    p.Gravity = 1;
    p.CollisionMode = 0;
    p.Angle = 0;
    return p;
  }

  void Step() { player::PlayerTileCollisionStep(PlayerOf(*e), 0); }

  // The cell covering pixel (px, py) of layer 0 (the proving ground's chunks are all different).
  stage::ChunkCell& Cell(int px, int py) {
    const int chunk = e->stage.StageLayers[0].layout[(py >> 7) * 256 + (px >> 7)];
    return e->stage.ChunkCells[chunk * 64 + ((py & 127) >> 4) * 8 + ((px & 127) >> 4)];
  }
  void SetCell(int px, int py, uint16_t tile, uint8_t flip = 0, uint8_t solidity = 0) {
    stage::ChunkCell& c = Cell(px, py);
    c.tile = tile;
    c.tileOffset = tile * 256;
    c.Flip = flip;
    c.Solidity = {solidity, solidity};
  }

  // Tile `to` becomes a copy of tile `from` on both collision planes.
  void CopyTile(int from, int to) {
    for (stage::CollisionMask& m : e->stage.CollisionMasks) {
      for (int i = 0; i < 16; ++i) {
        m.FloorHeight[to * 16 + i] = m.FloorHeight[from * 16 + i];
        m.RoofHeight[to * 16 + i] = m.RoofHeight[from * 16 + i];
        m.LeftEdge[to * 16 + i] = m.LeftEdge[from * 16 + i];
        m.RightEdge[to * 16 + i] = m.RightEdge[from * 16 + i];
      }
      m.FloorAngle[to] = m.FloorAngle[from];
      m.RightWallAngle[to] = m.RightWallAngle[from];
      m.LeftWallAngle[to] = m.LeftWallAngle[from];
      m.RoofAngle[to] = m.RoofAngle[from];
    }
  }
  void SetFloorAngle(int tile, uint8_t angle) {
    for (stage::CollisionMask& m : e->stage.CollisionMasks) m.FloorAngle[tile] = angle;
  }
};

}  // namespace zephrin::testing
