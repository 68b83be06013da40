// State of the graphics subsystem, held by the Engine: the frame buffer and the palettes.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::graphics {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;

struct GraphicsState {
  // 320x240 palette indexes, row after row. Index 0 is transparent for sprite and tile drawing.
  std::array<uint8_t, kScreenWidth* kScreenHeight> FrameBuffer = {};
  // Frames left in a fade; while above 0 the faded palette is shown.
  int32_t FadeCounter = 0;
};

}  // namespace zephrin::graphics
