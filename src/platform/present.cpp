// Present. Until palettes exist every index shows as black at 32 bits.
#include "platform/present.h"

#include <array>

#include "engine/engine.h"

namespace zephrin::platform {

void Present(Engine& e) {
  if (e.platform.display == nullptr) return;
  static constexpr std::array<uint32_t, graphics::kScreenWidth * graphics::kScreenHeight> kBlack{};
  e.platform.display->Show(kBlack.data(), graphics::kScreenWidth, graphics::kScreenHeight,
                           graphics::kScreenWidth * 4, nullptr);
}

}  // namespace zephrin::platform
