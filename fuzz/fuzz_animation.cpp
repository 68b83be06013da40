// libFuzzer target for the character animation loader and the player steps that read what it
// loaded.
//
// The first 24 bytes (when present) set up the two players and the camera: Type, Animation,
// Frame, Rotation, Direction, Gravity, AnimationSpeed, a 32-bit Speed per player, then four
// 16-bit boundaries. The rest is written as the animation file "Data/Animations/Fuzz.ani", which
// is loaded into the character slot named by the first byte's lowest bit; then both players run
// a few frames of the animation step, the change step, the frame drawing and the camera.
//
// Build with clang (the CMake target fuzz_animation) and run, for example:
//   build/fuzz/fuzz_animation -max_len=70000 -rss_limit_mb=2048 corpus/
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/trig.h"
#include "engine/engine.h"
#include "player/animation.h"
#include "player/camera.h"
#include "player/player_steps.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kSetupSize = 24;

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    fs::path p = zephrin::fuzzing::ScratchFolder("anim");
    fs::create_directories(p / "Data/Animations");
    return p;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t setup[kSetupSize] = {};
  const size_t setupSize = size < kSetupSize ? size : kSetupSize;
  std::memcpy(setup, data, setupSize);
  const fs::path file = ScratchFolder() / "Data/Animations/Fuzz.ani";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + setupSize),
              static_cast<std::streamsize>(size - setupSize));
  }

  // One engine for all inputs, reset to its fresh state for each.
  static const std::unique_ptr<zephrin::Engine> shared = zephrin::MakeEngine();
  zephrin::Engine* e = shared.get();
  zephrin::ResetEngine(*e);
  zephrin::base::BuildTrigTables(e->trig);
  e->pack.root = ScratchFolder().string();
  zephrin::player::LoadAnimationFile(PlayerOf(*e), "Fuzz.ani", setup[0] & 1);

  for (int p = 0; p < 2; ++p) {
    zephrin::player::PlayerObject& pl = e->players.players[p];
    const uint8_t* s = setup + p * 8;
    pl.Type = s[0] >> 1;
    pl.Animation = s[1];
    pl.Frame = s[2];
    pl.Rotation = static_cast<int8_t>(s[3]) * 5;
    pl.Direction = s[4] & 3;
    pl.Gravity = s[4] >> 7;
    pl.AnimationSpeed = s[5];
    pl.Speed = static_cast<int32_t>(static_cast<uint32_t>(s[6]) << 24 | s[7] << 12);
    pl.ScreenXPos = 160;
    pl.ScreenYPos = 120;
  }
  zephrin::stage::StageState& st = e->stage;
  st.XBoundary2 = st.NewXBoundary2 = setup[16] | setup[17] << 8;
  st.YBoundary2 = st.NewYBoundary2 = setup[18] | setup[19] << 8;
  st.NewXBoundary1 = static_cast<int16_t>(setup[20] | setup[21] << 8);
  st.NewYBoundary1 = static_cast<int16_t>(setup[22] | setup[23] << 8);
  zephrin::player::CameraReset(e->players);
  for (int frame = 0; frame < 4; ++frame) {
    for (int p = 0; p < 2; ++p) {
      zephrin::player::PlayerAnimationStep(PlayerOf(*e), p);
      zephrin::player::PlayerAnimationChangeStep(PlayerOf(*e), p);
      zephrin::player::DrawPlayerFrame(PlayerOf(*e), p);
      (void)zephrin::player::FrameHitbox(e->players, p)->Bottom[7];
    }
    zephrin::player::CameraFollow(PlayerOf(*e), 0, static_cast<uint8_t>(frame & 1));
    zephrin::player::CameraDisabled(PlayerOf(*e), 0);
  }
  return 0;
}
