// The player's list of save slots as a picture: the nine slots in three rows of three, each the
// small picture its state holds (or dark when the slot is empty) with its number in the corner,
// the chosen slot framed in yellow. A backend shows it over the game's picture for a moment after
// a slot key; it is never part of the engine's frame.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::platform {

inline constexpr int kStripSlots = 9;
inline constexpr int kSlotPictureWidth = 80;
inline constexpr int kSlotPictureHeight = 60;

struct SlotStrip {
  struct Slot {
    bool filled = false;
    // R, G, B bytes, rows from the top.
    std::array<uint8_t, kSlotPictureWidth* kSlotPictureHeight* 3> picture = {};
  };
  std::array<Slot, kStripSlots> slots = {};
  int chosen = 1;  // 1-9
};

// Each slot: its picture inside a frame 2 pixels wide; 4 pixels between slots and around them.
inline constexpr int kSlotFrame = 2;
inline constexpr int kSlotGap = 4;
inline constexpr int kSlotCellWidth = kSlotPictureWidth + 2 * kSlotFrame;
inline constexpr int kSlotCellHeight = kSlotPictureHeight + 2 * kSlotFrame;
inline constexpr int kSlotStripWidth = 3 * kSlotCellWidth + 4 * kSlotGap;    // 268
inline constexpr int kSlotStripHeight = 3 * kSlotCellHeight + 4 * kSlotGap;  // 208

inline constexpr uint32_t kStripBackground = 0xFF181818u;
inline constexpr uint32_t kSlotFrameColour = 0xFF707070u;
inline constexpr uint32_t kChosenFrameColour = 0xFFFFD820u;
inline constexpr uint32_t kEmptySlotColour = 0xFF303030u;
inline constexpr uint32_t kSlotNumberColour = 0xFFFFFFFFu;

// The top-left corner of slot `slot` (1-9) in the strip: slots 1-3 on the top row.
inline int SlotCellX(int slot) {
  return kSlotGap + ((slot - 1) % 3) * (kSlotCellWidth + kSlotGap);
}
inline int SlotCellY(int slot) {
  return kSlotGap + ((slot - 1) / 3) * (kSlotCellHeight + kSlotGap);
}

// Draws the strip into `out`: kSlotStripWidth x kSlotStripHeight pixels, 0xAARRGGBB (alpha 255),
// rows from the top.
void DrawSlotStrip(const SlotStrip& strip, uint32_t* out);

}  // namespace zephrin::platform
