// Collision benchmarks: one call of the player tile collision step at 24 px/frame, on the ground
// (7 steps of the ground walk) and in a fall (24 steps of the airborne sweep), on a stage of
// level ground built straight into the tables.
#include <benchmark/benchmark.h>

#include "base/trig.h"
#include "engine/engine.h"
#include "player/player_steps.h"

namespace zephrin {
namespace {

constexpr int32_t kPx = 0x10000;
constexpr int kGround = 512;  // surface row of the level ground

// Chunk 1 is solid tile 1 (a full block: floor 0, walls 192 and 64, roof 128); chunk 0 empty.
// The act is 256 x 256 chunks: empty above y 512, solid below.
std::unique_ptr<Engine> LevelGround() {
  auto e = MakeEngine();
  base::BuildTrigTables(e->trig);
  stage::StageState& s = e->stage;
  for (stage::CollisionMask& m : s.CollisionMasks) {
    for (int i = 0; i < 16; ++i) {
      m.FloorHeight[i] = 64;
      m.RoofHeight[i] = -64;
      m.LeftEdge[i] = 64;
      m.RightEdge[i] = -64;
      m.FloorHeight[16 + i] = 0;
      m.RoofHeight[16 + i] = 15;
      m.LeftEdge[16 + i] = 0;
      m.RightEdge[16 + i] = 15;
    }
    m.RightWallAngle[1] = 192;
    m.LeftWallAngle[1] = 64;
    m.RoofAngle[1] = 128;
  }
  for (int i = 0; i < 64; ++i) {
    s.ChunkCells[64 + i].tile = 1;
    s.ChunkCells[64 + i].tileOffset = 256;
  }
  stage::StageLayer& layer = s.StageLayers[0];
  layer.width = 255;
  layer.height = 255;
  for (int y = kGround / 128; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) layer.layout[y * 256 + x] = 1;
  }
  return e;
}

void BM_GroundWalk24(benchmark::State& state) {
  auto e = LevelGround();
  player::PlayerObject& p = e->players.players[0];
  for (auto _ : state) {
    if (p.XPos > 30000 * kPx || p.Gravity != 0) {
      p.XPos = 100 * kPx;
      p.YPos = (kGround - 20) * kPx;
      p.Gravity = 0;
      p.Angle = 0;
      p.CollisionMode = 0;
    }
    p.Speed = 0x180000;
    player::PlayerTileCollisionStep(PlayerOf(*e), 0);
    benchmark::DoNotOptimize(p.XPos);
  }
  state.SetLabel(p.Gravity == 0 ? "on the ground" : "fell");
}
BENCHMARK(BM_GroundWalk24);

void BM_AirborneFall24(benchmark::State& state) {
  auto e = LevelGround();
  player::PlayerObject& p = e->players.players[0];
  for (auto _ : state) {
    p.XPos = 1000 * kPx;
    p.YPos = 200 * kPx;
    p.XVelocity = 0x30000;
    p.YVelocity = 0x180000;
    p.Gravity = 1;
    player::PlayerTileCollisionStep(PlayerOf(*e), 0);
    benchmark::DoNotOptimize(p.YPos);
  }
}
BENCHMARK(BM_AirborneFall24);

// The same fall ending on the ground within the frame (the sweep stops at the floor).
void BM_AirborneLanding24(benchmark::State& state) {
  auto e = LevelGround();
  player::PlayerObject& p = e->players.players[0];
  for (auto _ : state) {
    p.XPos = 1000 * kPx;
    p.YPos = (kGround - 20 - 20) * kPx;
    p.XVelocity = 0x30000;
    p.YVelocity = 0x180000;
    p.Gravity = 1;
    player::PlayerTileCollisionStep(PlayerOf(*e), 0);
    benchmark::DoNotOptimize(p.YPos);
  }
}
BENCHMARK(BM_AirborneLanding24);

}  // namespace
}  // namespace zephrin

BENCHMARK_MAIN();
