// Present: converts the frame buffer through the palette in use into the display's pixel form
// and hands it to the display.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

inline constexpr int kMaxPresentWidth = 640;
inline constexpr int kMaxPresentHeight = 480;

// The converted picture, kept in the engine so that presenting allocates nothing.
struct PresentState {
  // Doubled layout (640x480, each frame pixel a 2x2 block) instead of single (320x240). Set by
  // the display settings: windowed at 640x480 or full screen at 640x480.
  bool doubled = false;
  // Room for the largest layout at 32 bits; 16-bit and 8-bit pictures use its start.
  alignas(16) std::array<uint8_t, kMaxPresentWidth* kMaxPresentHeight* 4> pixels = {};
  // The 8-bit display's palette as 0x00RRGGBB, taken from the ColourRGB form in use.
  std::array<uint32_t, 256> palette8 = {};
};

// Takes the display's depth into DisplayDepth (0 = 16-bit, 1 = 32-bit, 2 = 8-bit; any other value
// leaves it). Called at start-up once the display exists, and by every present.
void ReadDisplayDepth(Engine& e);

// Converts the frame through the palette in use (FadedPalette while FadeCounter is above 0, else
// MainPalette) at the display's depth, single or doubled, and shows it: 16-bit through Colour16,
// 32-bit through Colour32, 8-bit as the frame bytes with the ColourRGB entries as the palette.
void Present(Engine& e);

}  // namespace zephrin::engine
