// Placing the author's overlay labels (object type names) so that they stay readable when objects
// stand side by side: each label wants its place just above its box, and moves up by its own
// height until it overlaps no label placed before it.
#pragma once

#include <vector>

namespace zephrin::platform {

struct LabelRect {
  float x = 0, y = 0, width = 0, height = 0;  // top-left corner and size, in any unit
};

// Moves each label (in order) up until it overlaps none before it; at most `labels.size()`
// steps each, so a crowd of labels never loops for long.
void StackLabels(std::vector<LabelRect>& labels);

}  // namespace zephrin::platform
