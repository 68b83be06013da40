// Present: frame buffer -> display pixels -> Display::Show.
#include "engine/present.h"

#include "engine/engine.h"
#include "engine/shell.h"
#include "platform/frame_convert.h"

namespace zephrin::engine {

void ReadDisplayDepth(Engine& e) {
  if (e.platform.display == nullptr) return;
  const uint8_t depth = e.platform.display->Depth();
  if (depth <= 2) e.gfx.DisplayDepth = depth;
}

void Present(Engine& e) {
  // Nothing is shown while the display is being remade or full screen has lost the focus.
  if (e.platform.display == nullptr || e.shell.displayState != platform::kDisplayReady) return;
  ReadDisplayDepth(e);
  graphics::GraphicsState& g = e.gfx;
  PresentState& p = e.present;
  const graphics::Palette& palette = g.FadeCounter > 0 ? g.FadedPalette : g.MainPalette;
  const bool doubled = p.doubled && !e.platform.display->ScalesPicture();
  const int width = doubled ? 2 * graphics::kScreenWidth : graphics::kScreenWidth;
  const int height = doubled ? 2 * graphics::kScreenHeight : graphics::kScreenHeight;
  uint8_t* out = p.pixels.data();
  switch (g.DisplayDepth) {
    case 0:
      platform::ConvertFrame16(g.FrameBuffer.data(), palette.Colour16.data(), out, width * 2,
                               doubled);
      e.platform.display->Show(out, width, height, width * 2, nullptr);
      break;
    case 2:
      platform::ConvertFrame8(g.FrameBuffer.data(), out, width, doubled);
      for (int i = 0; i < 256; ++i) {
        const graphics::RgbEntry& c = palette.ColourRGB[i];
        p.palette8[i] =
            static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | c.blue;
      }
      e.platform.display->Show(out, width, height, width, p.palette8.data());
      break;
    default:
      if (!doubled && e.platform.display->TakesIndexedFrames()) {
        // The display converts: the frame's bytes with the 32-bit palette, rotations and the
        // fade in it as it stands now, so the colours are those ConvertFrame32 would give.
        e.platform.display->Show(g.FrameBuffer.data(), width, height, width,
                                 palette.Colour32.data());
        break;
      }
      platform::ConvertFrame32(g.FrameBuffer.data(), palette.Colour32.data(), out, width * 4,
                               doubled);
      e.platform.display->Show(out, width, height, width * 4, nullptr);
      break;
  }
}

}  // namespace zephrin::engine
