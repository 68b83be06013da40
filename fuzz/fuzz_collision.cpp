// libFuzzer target for the player tile collision and the object collision operations.
//
// The input fills, in order and as far as it reaches: player 0's record (every field, raw), the
// player's hitbox (32 signed bytes), the collision masks of tiles 0-15 on both planes (16 bytes
// each of floor, roof, left and right tables, then four angles), the cells of chunks 0-3 (tile
// number, Flip, Solidity of both planes) and a 4 x 4 corner of the act layout (16-bit chunk
// numbers, so numbers past the 512 chunks occur). Then the player collision step runs for 32
// frames (between frames the velocities are rebuilt from the input's last bytes) and the object
// operations run with operands taken from the record.
//
// Build with clang (the CMake target fuzz_collision) and run, for example:
//   build/fuzz/fuzz_collision -max_len=4096 corpus/
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/trig.h"
#include "engine/engine.h"
#include "player/object_collision.h"
#include "player/player_steps.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  uint8_t Byte() { return pos < size ? data[pos++] : 0; }
  void Bytes(void* out, size_t n) {
    auto* b = static_cast<uint8_t*>(out);
    for (size_t i = 0; i < n; ++i) b[i] = Byte();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zephrin;
  Reader in{data, size};
  // One engine for all inputs: every table the collision reads is rewritten below, the rest of
  // the layout stays chunk 0 and the masks of tiles past 15 stay empty.
  static const std::unique_ptr<Engine> shared = [] {
    auto made = MakeEngine();
    base::BuildTrigTables(made->trig);
    return made;
  }();
  Engine* e = shared.get();
  player::PlayerObject& p = e->players.players[0];
  in.Bytes(&p, sizeof p);
  for (auto* edge : {&e->players.Hitboxes[0].Left, &e->players.Hitboxes[0].Top,
                     &e->players.Hitboxes[0].Right, &e->players.Hitboxes[0].Bottom}) {
    in.Bytes(edge->data(), edge->size());
  }
  for (stage::CollisionMask& m : e->stage.CollisionMasks) {
    for (int t = 0; t < 16; ++t) {
      in.Bytes(&m.FloorHeight[t * 16], 16);
      in.Bytes(&m.RoofHeight[t * 16], 16);
      in.Bytes(&m.LeftEdge[t * 16], 16);
      in.Bytes(&m.RightEdge[t * 16], 16);
      m.FloorAngle[t] = in.Byte();
      m.RightWallAngle[t] = in.Byte();
      m.LeftWallAngle[t] = in.Byte();
      m.RoofAngle[t] = in.Byte();
    }
  }
  for (int i = 0; i < 4 * stage::kChunkCells; ++i) {
    stage::ChunkCell& c = e->stage.ChunkCells[i];
    const uint8_t a = in.Byte(), b = in.Byte();
    c.tile = static_cast<uint16_t>(((a & 3) << 8) | in.Byte());
    c.Flip = (a >> 2) & 3;
    c.Solidity = {static_cast<uint8_t>(b >> 4), static_cast<uint8_t>(b & 15)};
  }
  stage::StageLayer& layer = e->stage.StageLayers[0];
  layer.width = in.Byte();
  layer.height = in.Byte();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      layer.layout[y * 256 + x] = static_cast<uint16_t>(in.Byte() << 8 | in.Byte());
    }
  }

  const int32_t xv = p.XVelocity, yv = p.YVelocity;
  for (int frame = 0; frame < 32; ++frame) {
    player::PlayerTileCollisionStep(PlayerOf(*e), 0);
    if (p.Gravity == 1) {
      p.XVelocity = xv;
      p.YVelocity = yv;
    }
  }

  const player::Hitbox& box = e->players.Hitboxes[0];
  const int32_t l = p.Speed, t = p.Angle, r = p.Rotation, b = p.Timer;
  player::TouchCollision(p, box, l, t, r, b);
  player::BoxCollision(p, box, l, t, r, b);
  player::PlatformCollision(p, box, l, t, r, b);
  objects::ObjectEntity& o = e->objects.entities[40];
  o.XPos = p.XPos;
  o.YPos = p.YPos;
  player::ObjectTileCollision(e->stage, o, l, t, p.CollisionPlane);
  player::ObjectTileGrip(e->stage, o, r, b, p.LookPos);
  return 0;
}
