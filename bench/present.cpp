// Presenting in the player's window: the engine's present (frame through the palette) and the
// window's upload, drawing and buffer swap, in a 640x480 window with its menu bar, on the
// offscreen video driver (or the display the environment names) with the system's OpenGL. The
// target for a frame that changed is under 1 ms of real time at 60 ticks per second; a frame
// like the one on screen should cost only its comparison.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/present.h"
#include "graphics/palette.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"

namespace {

using namespace zephrin;

// A 640x480 window (the doubled layout) showing a noise frame through a random palette.
struct Window {
  Window() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);  // unless the caller chose one
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    window.emplace(input);
    platform::DisplayMode mode;
    mode.width = 640;
    mode.height = 480;
    ok = ok && window->SetMode(mode) == platform::DisplayResult::kOk;
    e = MakeEngine();
    e->platform.display = &*window;
    e->present.doubled = true;
    std::mt19937 rng(3);
    for (auto& b : e->gfx.FrameBuffer) b = static_cast<uint8_t>(rng());
    for (int i = 0; i < 256; ++i) {
      graphics::SetPaletteEntry(e->gfx, i, static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                static_cast<uint8_t>(rng()));
    }
  }
  ~Window() {
    window.reset();
    SDL_Quit();
  }
  bool ok = false;
  platform::sdl::SdlInput input;
  std::optional<platform::sdl::SdlWindow> window;
  std::unique_ptr<Engine> e;
};

// A frame that changed every time: one pixel moves.
void PresentChangedFrame(benchmark::State& state, Window& w) {
  int i = 0;
  for (auto _ : state) {
    ++w.e->gfx.FrameBuffer[(i++ * 7919) % w.e->gfx.FrameBuffer.size()];
    engine::Present(*w.e);
  }
}

// The 8-bit display's frames: the bytes through the palette given with them, in the window.
void ShowChanged8BitFrame(benchmark::State& state, Window& w) {
  std::vector<uint8_t> frame(w.e->gfx.FrameBuffer.begin(), w.e->gfx.FrameBuffer.end());
  std::vector<uint32_t> palette(256);
  for (int c = 0; c < 256; ++c) palette[c] = static_cast<uint32_t>(c * 0x010101);
  int i = 0;
  for (auto _ : state) {
    ++frame[(i++ * 7919) % frame.size()];
    w.window->Show(frame.data(), 320, 240, 320, palette.data());
  }
}

// The same frame again (a still scene): compared with the one on screen and left alone.
void PresentUnchangedFrame(benchmark::State& state, Window& w) {
  for (int i = 0; i < 5; ++i) engine::Present(*w.e);  // the menu bar settles
  const uint64_t before = w.window->stats().unchanged;
  for (auto _ : state) engine::Present(*w.e);
  if (w.window->stats().unchanged == before) state.SkipWithError("the still frame was drawn again");
}

}  // namespace

// One window for all (a display server may refuse to start the video system a second time in a
// process).
int main(int argc, char** argv) {
  Window w;
  if (!w.ok) {
    std::fprintf(stderr, "bench_present: no window: %s\n", SDL_GetError());
    return 1;
  }
  benchmark::RegisterBenchmark("BM_PresentChangedFrame", PresentChangedFrame, std::ref(w))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_ShowChanged8BitFrame", ShowChanged8BitFrame, std::ref(w))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_PresentUnchangedFrame", PresentUnchangedFrame, std::ref(w))
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
