// Player benchmarks: the per-frame animation step of both players, the camera update of each
// live style, and the drawing of a 48 x 48 player frame unrotated and turned an eighth.
#include <benchmark/benchmark.h>

#include <random>

#include "base/trig.h"
#include "engine/engine.h"
#include "player/animation.h"
#include "player/player_steps.h"

namespace {

using namespace zephrin;

// A 48 x 48 noise sheet in slot 16 and character slot 0 with eight-frame animations 0-10 cut
// from it.
std::unique_ptr<Engine> CharacterEngine() {
  auto e = MakeEngine();
  base::BuildTrigTables(e->trig);
  graphics::SpriteSheet& s = e->gfx.SpriteSheets[16];
  s.name[0] = 'x';
  s.width = 48;
  s.height = 48;
  s.offset = 0;
  std::mt19937 rng(7);
  for (int i = 0; i < 48 * 48; ++i)
    e->gfx.GfxMemory[i] = static_cast<uint8_t>(rng() % 4 ? rng() : 0);
  player::CharacterSlot& slot = e->players.characters[0];
  for (int a = 0; a <= 10; ++a) {
    slot.Animations[a] = {8, 60, 2, a * 8};
    for (int f = 0; f < 8; ++f) slot.AnimationFrames[a * 8 + f] = {0, 0, 48, 48, -24, -40, 16, 0};
  }
  for (player::PlayerObject& p : e->players.players) {
    p.Animation = p.PreviousAnimation = 6;
    p.Speed = 0x48000;
    p.RunningSpeed = 60;
    p.ScreenXPos = 160;
    p.ScreenYPos = 120;
  }
  e->stage.XBoundary2 = e->stage.NewXBoundary2 = 8192;
  e->stage.YBoundary2 = e->stage.NewYBoundary2 = 2048;
  return e;
}

void BM_AnimationStepBothPlayers(benchmark::State& state) {
  auto e = CharacterEngine();
  for (auto _ : state) {
    player::PlayerAnimationStep(PlayerOf(*e), 0);
    player::PlayerAnimationStep(PlayerOf(*e), 1);
    benchmark::DoNotOptimize(e->players.players[0].Frame);
  }
}
BENCHMARK(BM_AnimationStepBothPlayers);

void BM_CameraFollow(benchmark::State& state) {
  auto e = CharacterEngine();
  player::PlayerObject& p = e->players.players[0];
  p.YPos = 1000 << 16;
  int x = 200;
  for (auto _ : state) {
    x = x < 8000 ? x + 3 : 200;  // running right, wrapping back to the start
    p.XPos = x << 16;
    player::CameraFollow(PlayerOf(*e), 0, static_cast<uint8_t>(state.range(0)));
    benchmark::DoNotOptimize(e->stage.XScrollOffset);
  }
}
BENCHMARK(BM_CameraFollow)->Arg(0)->Arg(1);

void BM_DrawPlayerFrame(benchmark::State& state) {
  auto e = CharacterEngine();
  e->players.players[0].Rotation = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    player::DrawPlayerFrame(PlayerOf(*e), 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawPlayerFrame)->Arg(0)->Arg(30);

}  // namespace

BENCHMARK_MAIN();
