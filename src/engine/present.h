// Present: converts the frame buffer through the palette in use into the display's pixel form
// and hands it to the display.
#pragma once

// The converted picture, PresentState, is part of the engine state (state/engine_state.h).

#include "state/engine_state.h"

namespace zephrin::engine {

// Takes the display's depth into DisplayDepth (0 = 16-bit, 1 = 32-bit, 2 = 8-bit; any other value
// leaves it). Called at start-up once the display exists, and by every present.
void ReadDisplayDepth(Engine& e);

// Converts the frame through the palette in use (FadedPalette while FadeCounter is above 0, else
// MainPalette) at the display's depth, single or doubled, and shows it: 16-bit through Colour16,
// 32-bit through Colour32, 8-bit as the frame bytes with the ColourRGB entries as the palette.
void Present(Engine& e);

}  // namespace zephrin::engine
