// Drawing the author's mode's error text and debug overlay with Dear ImGui.
#pragma once

#include "platform/dev_view.h"
#include "platform/picture_layout.h"

namespace zephrin::platform::sdl {

// Draws over the picture at `picture` (drawable pixels; `scale` drawable pixels per window
// point). Call between ImGui::NewFrame and ImGui::Render.
void DrawDevView(DevView& view, const PictureRect& picture, double scale);

// Draws the side panel's `count` lines over `area` (drawable pixels) with a scroll bar; a click
// on a field's line goes to view.TogglePin. Call between ImGui::NewFrame and ImGui::Render.
void DrawSidePanel(DevView& view, const PanelLine* lines, int count, const PictureRect& area,
                   double scale);

// The side panel's width in window points: as wide as the picture at its own size, about 45
// characters of the default font, which the profiler's longest lines take.
inline constexpr int kSidePanelWidth = 320;

}  // namespace zephrin::platform::sdl
