// The save slots as a picture: see slot_strip.h.
#include "platform/slot_strip.h"

namespace zephrin::platform {
namespace {

// The digits 1 to 9, 3x5 pixels each, a row a byte (the lowest three bits, left pixel highest).
constexpr uint8_t kDigits[9][5] = {
    {2, 6, 2, 2, 7}, {6, 1, 2, 4, 7}, {6, 1, 2, 1, 6}, {5, 5, 7, 1, 1}, {7, 4, 6, 1, 6},
    {3, 4, 6, 5, 2}, {7, 1, 2, 2, 2}, {2, 5, 2, 5, 2}, {2, 5, 3, 1, 6},
};

void Fill(uint32_t* out, int x, int y, int width, int height, uint32_t colour) {
  for (int row = y; row < y + height; ++row) {
    for (int col = x; col < x + width; ++col) out[row * kSlotStripWidth + col] = colour;
  }
}

// The slot's number, each font pixel 2x2, on a black patch in the picture's top-left corner.
void DrawNumber(uint32_t* out, int x, int y, int digit) {
  Fill(out, x, y, 3 * 2 + 2, 5 * 2 + 2, 0xFF000000u);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 3; ++col) {
      if ((kDigits[digit - 1][row] >> (2 - col)) & 1) {
        Fill(out, x + 1 + col * 2, y + 1 + row * 2, 2, 2, kSlotNumberColour);
      }
    }
  }
}

}  // namespace

void DrawSlotStrip(const SlotStrip& strip, uint32_t* out) {
  Fill(out, 0, 0, kSlotStripWidth, kSlotStripHeight, kStripBackground);
  for (int slot = 1; slot <= kStripSlots; ++slot) {
    const int x = SlotCellX(slot), y = SlotCellY(slot);
    Fill(out, x, y, kSlotCellWidth, kSlotCellHeight,
         slot == strip.chosen ? kChosenFrameColour : kSlotFrameColour);
    const int px = x + kSlotFrame, py = y + kSlotFrame;
    const SlotStrip::Slot& s = strip.slots[slot - 1];
    if (!s.filled) {
      Fill(out, px, py, kSlotPictureWidth, kSlotPictureHeight, kEmptySlotColour);
    } else {
      for (int row = 0; row < kSlotPictureHeight; ++row) {
        const uint8_t* in = s.picture.data() + row * kSlotPictureWidth * 3;
        uint32_t* line = out + (py + row) * kSlotStripWidth + px;
        for (int col = 0; col < kSlotPictureWidth; ++col, in += 3) {
          line[col] = 0xFF000000u | uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
        }
      }
    }
    DrawNumber(out, px, py, slot);
  }
}

}  // namespace zephrin::platform
