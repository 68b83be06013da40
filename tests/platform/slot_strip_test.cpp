// The list of save slots as the player shows it: every slot's picture pixel for pixel or the
// empty colour, its own number, and the chosen slot framed.
#include "platform/slot_strip.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace zephrin::platform {
namespace {

TEST(SlotStrip, EachSlotShowsItsPictureOrEmptyWithItsNumberAndTheChosenOneFramed) {
  SlotStrip strip;
  // Slot 2 a gradient, slot 9 a flat colour, the others empty; slot 9 chosen.
  for (int i = 0; i < kSlotPictureWidth * kSlotPictureHeight; ++i) {
    uint8_t* p = &strip.slots[1].picture[static_cast<size_t>(i) * 3];
    p[0] = static_cast<uint8_t>(i % kSlotPictureWidth * 3);
    p[1] = static_cast<uint8_t>(i / kSlotPictureWidth * 4);
    p[2] = 77;
    uint8_t* q = &strip.slots[8].picture[static_cast<size_t>(i) * 3];
    q[0] = 10, q[1] = 20, q[2] = 200;
  }
  strip.slots[1].filled = strip.slots[8].filled = true;
  strip.chosen = 9;
  std::vector<uint32_t> out(kSlotStripWidth * kSlotStripHeight, 0);
  DrawSlotStrip(strip, out.data());
  const auto at = [&](int slot, int x, int y) {  // x, y: in the slot's picture
    return out[static_cast<size_t>(SlotCellY(slot) + kSlotFrame + y) * kSlotStripWidth +
               SlotCellX(slot) + kSlotFrame + x];
  };
  // Away from the number in the corner, slot 2's picture pixel for pixel.
  for (int y = 14; y < kSlotPictureHeight; y += 5) {
    for (int x = 0; x < kSlotPictureWidth; x += 7) {
      const uint32_t want = 0xFF000000u | uint32_t(x * 3) << 16 | uint32_t(y * 4) << 8 | 77;
      ASSERT_EQ(at(2, x, y), want) << x << "," << y;
    }
  }
  EXPECT_EQ(at(9, 79, 59), 0xFF0A14C8u);
  EXPECT_EQ(at(1, 40, 30), kEmptySlotColour);
  EXPECT_EQ(at(5, 79, 0), kEmptySlotColour);
  // The frames: the chosen slot's in yellow, the others' grey.
  EXPECT_EQ(at(9, -1, 30), kChosenFrameColour);
  EXPECT_EQ(at(9, 80, 60), kChosenFrameColour);
  EXPECT_EQ(at(2, -1, 30), kSlotFrameColour);
  EXPECT_EQ(at(1, 40, 60), kSlotFrameColour);
  EXPECT_EQ(out[0], kStripBackground);
  // Each slot's number: white pixels on a black patch, nine different patterns.
  std::set<std::vector<uint32_t>> numbers;
  for (int slot = 1; slot <= kStripSlots; ++slot) {
    std::vector<uint32_t> patch;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 8; ++x) patch.push_back(at(slot, x, y));
    }
    const std::set<uint32_t> colours(patch.begin(), patch.end());
    EXPECT_EQ(colours, (std::set<uint32_t>{0xFF000000u, kSlotNumberColour})) << slot;
    numbers.insert(patch);
  }
  EXPECT_EQ(numbers.size(), 9u);
}

}  // namespace
}  // namespace zephrin::platform
