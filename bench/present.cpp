// Presenting in the player's window: the engine's present (frame through the palette) and the
// window's upload, drawing and buffer swap, in a 640x480 window with its menu bar, on the
// offscreen video driver (or the display the environment names) with the system's OpenGL. The
// target for a frame that changed is under 1 ms of real time at 60 ticks per second; a frame
// like the one on screen should cost only its comparison. The scrolling benchmarks change every
// row of every frame, as a stage that scrolls does, in both window sizes, and count the processor
// time of the whole process per frame ("cpu_ms": a software renderer draws in threads of its own).
// Under Xvfb with software OpenGL, as scripts/measure-player runs the player:
//   xvfb-run -a -s '-screen 0 1024x768x24' env SDL_VIDEODRIVER=x11 build/release/bench_present
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/present.h"
#include "graphics/palette.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_timing.h"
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
  // Opens the window at `width` x `height` (the picture scaled to fit).
  bool Resize(int width, int height) {
    platform::DisplayMode mode;
    mode.width = width;
    mode.height = height;
    return window->SetMode(mode) == platform::DisplayResult::kOk;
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

// A stage scrolling right by a pixel a frame: every row changes. The window is 320x240 or
// 640x480 (state.range(0) is the width).
void PresentScrollingFrame(benchmark::State& state, Window& w) {
  const int width = static_cast<int>(state.range(0));
  if (!w.Resize(width, width * 3 / 4)) {
    state.SkipWithError("the window cannot take the size");
    return;
  }
  // A wide strip of noise with long runs of one colour (tiles are not noise), shown through a
  // window that moves along it.
  constexpr int kStrip = 1024;
  std::vector<uint8_t> strip(static_cast<size_t>(kStrip) * graphics::kScreenHeight);
  std::mt19937 rng(5);
  for (size_t i = 0; i < strip.size(); i += 4) {
    const auto c = static_cast<uint8_t>(rng());
    for (size_t k = i; k < i + 4 && k < strip.size(); ++k) strip[k] = c;
  }
  auto& frame = w.e->gfx.FrameBuffer;
  int scroll = 0;
  const double cpuStart = platform::sdl::ProcessCpuMs();
  for (auto _ : state) {
    scroll = (scroll + 1) % (kStrip - graphics::kScreenWidth);
    for (int y = 0; y < graphics::kScreenHeight; ++y) {
      std::memcpy(&frame[static_cast<size_t>(y) * graphics::kScreenWidth],
                  &strip[static_cast<size_t>(y) * kStrip + scroll], graphics::kScreenWidth);
    }
    engine::Present(*w.e);
  }
  state.counters["cpu_ms"] = benchmark::Counter(platform::sdl::ProcessCpuMs() - cpuStart,
                                                benchmark::Counter::kAvgIterations);
  w.Resize(640, 480);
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
  benchmark::RegisterBenchmark("BM_PresentScrollingFrame", PresentScrollingFrame, std::ref(w))
      ->Arg(320)
      ->Arg(640)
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
