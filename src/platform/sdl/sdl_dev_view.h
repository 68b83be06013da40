// Drawing the author's mode's error text and debug overlay with Dear ImGui.
#pragma once

#include "platform/dev_view.h"
#include "platform/picture_layout.h"

namespace zephrin::platform::sdl {

// Draws over the picture at `picture` (drawable pixels; `scale` drawable pixels per window
// point). Call between ImGui::NewFrame and ImGui::Render.
void DrawDevView(DevView& view, const PictureRect& picture, double scale);

}  // namespace zephrin::platform::sdl
