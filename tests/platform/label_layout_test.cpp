// The overlay's object labels stay readable: side by side they stack upward, apart they stay.
#include <gtest/gtest.h>

#include "platform/label_layout.h"

namespace zephrin::platform {
namespace {

TEST(LabelLayout, OverlappingLabelsStackUpward) {
  const struct {
    const char* what;
    std::vector<LabelRect> in;
    std::vector<float> ys;
  } cases[] = {
      {"apart", {{0, 50, 30, 10}, {40, 50, 30, 10}}, {50, 50}},
      {"touching edges", {{0, 50, 30, 10}, {30, 50, 30, 10}, {0, 40, 30, 10}}, {50, 50, 40}},
      {"side by side", {{0, 50, 30, 10}, {10, 50, 30, 10}, {20, 52, 30, 10}}, {50, 40, 22}},
      // The third clears the first but lands on the second, and goes on up.
      {"three deep", {{0, 50, 60, 10}, {0, 45, 60, 10}, {0, 50, 60, 10}}, {50, 35, 20}},
  };
  for (const auto& c : cases) {
    std::vector<LabelRect> labels = c.in;
    StackLabels(labels);
    std::vector<float> ys;
    for (const LabelRect& l : labels) ys.push_back(l.y);
    EXPECT_EQ(ys, c.ys) << c.what;
  }
  // A crowd ends in bounded time, every label placed.
  std::vector<LabelRect> crowd(300, LabelRect{0, 0, 10, 10});
  StackLabels(crowd);
  EXPECT_EQ(crowd.back().y, -2990);
}

}  // namespace
}  // namespace zephrin::platform
