// Placing the author's overlay labels.
#include "platform/label_layout.h"

#include <cstddef>

namespace zephrin::platform {
namespace {

// Settles labels in list order, each moving only against those already settled; edges that merely
// touch do not count as overlap.
bool Overlap(const LabelRect& a, const LabelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void StackLabels(std::vector<LabelRect>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    LabelRect& l = labels[i];
    for (std::size_t step = 0; step < labels.size(); ++step) {
      bool clear = true;
      for (std::size_t k = 0; k < i && clear; ++k) clear = !Overlap(l, labels[k]);
      if (clear) break;
      // Two 10-high labels at y 50: the second moves to 40 and just touches the first.
      l.y -= l.height;
    }
  }
}

}  // namespace zephrin::platform
