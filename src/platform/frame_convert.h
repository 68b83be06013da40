// Conversion of the 320x240 indexed frame into display pixels: one palette lookup per frame
// pixel, in the single layout (320x240) or doubled (640x480, every pixel a 2x2 block). `out`
// receives rows `pitch` bytes apart; the caller provides room for the whole layout.
#pragma once

#include <cstdint>

namespace zephrin::platform {

// 16-bit pixels through a 256-entry Colour16 (5-6-5) palette.
void ConvertFrame16(const uint8_t* frame, const uint16_t* palette, uint8_t* out, int pitch,
                    bool doubled);

// 32-bit pixels through a 256-entry Colour32 (0x00RRGGBB) palette.
void ConvertFrame32(const uint8_t* frame, const uint32_t* palette, uint8_t* out, int pitch,
                    bool doubled);

// The frame bytes themselves (the display's own palette gives the colours).
void ConvertFrame8(const uint8_t* frame, uint8_t* out, int pitch, bool doubled);

}  // namespace zephrin::platform
