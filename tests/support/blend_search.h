// The type-0 blend table built by the plain search over all 256 candidates for every cell (16.8
// million tests), as a reference: graphics::SetBlendTable gives exactly the same table much
// faster, and the tests and the graphics benchmark hold it to this one.
#pragma once

#include <cstdint>

#include "graphics/graphics_state.h"

namespace zephrin::testing {

void SetBlendTableBySearch(graphics::GraphicsState& g, int32_t alpha);

}  // namespace zephrin::testing
