// Present: converts the frame buffer through the palette in use into the display's pixel form
// and hands it to the display.
#pragma once

namespace zephrin {
struct Engine;
}

namespace zephrin::platform {

void Present(Engine& e);

}  // namespace zephrin::platform
