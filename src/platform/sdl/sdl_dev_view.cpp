// The author's mode's overlays, drawn from what core code computed.
#include "platform/sdl/sdl_dev_view.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/label_layout.h"

namespace zephrin::platform::sdl {
namespace {

// Turns the debug shapes, pause state, error text and panel lines held by a DevView into Dear
// ImGui draw calls for the current frame. Rectangles arrive in drawable pixels and are divided by
// `scale`, since ImGui works in window points. Mask and boxes go to the background draw list,
// under ImGui's windows; notes and the panel are windows of their own. Data flows one way, from
// view to screen, except that a click in the side panel calls back into view.TogglePin.
constexpr ImU32 kSolidColour = IM_COL32(255, 40, 40, 110);
// Alpha 110 of 255, about 43 percent, lets the picture show through the mask.
constexpr ImU32 kTopOnlyColour = IM_COL32(255, 224, 32, 110);

// Kinds without a case of their own, kBoxObject among them, take the default colour.
ImU32 BoxColour(uint8_t kind) {
  switch (kind) {
    case kBoxPlayer:
      return IM_COL32(40, 255, 40, 255);
    case kBoxStageBounds:
      return IM_COL32(255, 64, 255, 255);
    default:
      return IM_COL32(64, 200, 255, 255);
  }
}

void DrawShapes(DevView& view, const DebugShapes& s, const PictureRect& picture, double scale) {
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  std::vector<LabelRect> labels;
  std::vector<std::string> texts;
  const float x0 = static_cast<float>(picture.x / scale);
  const float y0 = static_cast<float>(picture.y / scale);
  // Size in points of one overlay pixel: a picture 1280 pixels wide at scale 2 covers 640 points,
  // which are shared out over kOverlayWidth columns.
  const float sx = static_cast<float>(picture.width / scale / kOverlayWidth);
  const float sy = static_cast<float>(picture.height / scale / kOverlayHeight);
  // The mask as runs of equal pixels along each row.
  for (int y = 0; y < kOverlayHeight; ++y) {
    const uint8_t* row = s.mask.data() + y * kOverlayWidth;
    for (int x = 0; x < kOverlayWidth;) {
      const uint8_t v = row[x];
      // `end` is one past the run, so the next run starts there and a rectangle's right edge meets
      // its neighbour without a gap. One rectangle per run keeps the draw list far smaller than
      // one per pixel.
      int end = x + 1;
      while (end < kOverlayWidth && row[end] == v) ++end;
      if (v != kMaskEmpty) {
        list->AddRectFilled(ImVec2(x0 + x * sx, y0 + y * sy),
                            ImVec2(x0 + end * sx, y0 + (y + 1) * sy),
                            v == kMaskSolid ? kSolidColour : kTopOnlyColour);
      }
      x = end;
    }
  }
  // Boxes may reach past the picture and labels sit above their boxes, so both are cut at the
  // picture's edges.
  list->PushClipRect(ImVec2(x0, y0), ImVec2(x0 + kOverlayWidth * sx, y0 + kOverlayHeight * sy),
                     true);
  for (int i = 0; i < s.boxCount; ++i) {
    const OverlayBox& b = s.boxes[i];
    const ImVec2 a(x0 + b.left * sx, y0 + b.top * sy);
    // Right and bottom are inclusive, hence the + 1: a box with left 10 and right 10 is one
    // overlay pixel wide, not zero.
    list->AddRect(a, ImVec2(x0 + (b.right + 1) * sx, y0 + (b.bottom + 1) * sy), BoxColour(b.kind));
    if (b.kind == kBoxObject) {
      // The script's name without its extension keeps rows of objects readable.
      const char* name = view.TypeName(b.type);
      // The last dot counts: "a.b.c" is shown as "a.b", and a name without a dot is shown whole.
      const char* dot = std::strrchr(name, '.');
      const int length =
          dot != nullptr ? static_cast<int>(dot - name) : static_cast<int>(std::strlen(name));
      char label[80];
      // The precision stops the copy at the dot without changing the name; a label over 79
      // characters is cut, and the cut text is what gets measured.
      std::snprintf(label, sizeof label, "%u %.*s", static_cast<unsigned>(b.type), length, name);
      const ImVec2 size = ImGui::CalcTextSize(label);
      // The label's bottom edge rests on the box's top edge. The 2 extra points leave one on
      // either side of the text, which is drawn at x + 1.
      labels.push_back({a.x, a.y - size.y, size.x + 2, size.y});
      // Labels and texts are paired by index when drawn, so they must grow together and
      // StackLabels must leave the order alone.
      texts.emplace_back(label);
    }
  }
  // Objects side by side would write their labels over each other: stack them upward.
  StackLabels(labels);
  // A second pass, since positions are final only after stacking; it also puts the labels over all
  // the boxes.
  for (size_t i = 0; i < labels.size(); ++i) {
    const LabelRect& l = labels[i];
    list->AddRectFilled(ImVec2(l.x, l.y), ImVec2(l.x + l.width, l.y + l.height),
                        IM_COL32(0, 0, 0, 150));
    list->AddText(ImVec2(l.x + 1, l.y), IM_COL32(255, 255, 255, 255), texts[i].c_str());
  }
  list->PopClipRect();
}

// A note over the picture while the game is paused.
void DrawPauseNote(DevView& view, const PictureRect& picture, double scale) {
  if (!view.Paused()) return;
  const float x0 = static_cast<float>(picture.x / scale);
  const float y0 = static_cast<float>(picture.y / scale);
  const float width = static_cast<float>(picture.width / scale);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                 ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing;
  // The pivot (0.5, 0) makes the position the window's top centre, so the note stays centred
  // whatever width its text needs.
  ImGui::SetNextWindowPos(ImVec2(x0 + width / 2, y0 + 8), 0, ImVec2(0.5f, 0));
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (ImGui::Begin("##paused", nullptr, flags)) {
    ImGui::TextUnformatted("PAUSED: F8 goes on, F9 one tick");
  }
  ImGui::End();
}

}  // namespace

void DrawDevView(DevView& view, const PictureRect& picture, double scale) {
  if (const DebugShapes* shapes = view.Shapes()) DrawShapes(view, *shapes, picture, scale);
  DrawPauseNote(view, picture, scale);
  const char* error = view.ErrorText();
  // Only the error window depends on the text; shapes and the pause note are already drawn by now.
  if (error == nullptr || error[0] == 0) return;
  const float margin = 8;
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(picture.x / scale) + margin,
                                 static_cast<float>(picture.y / scale) + margin));
  // Leaves the margin on both sides: a picture 640 points wide allows a window of at most 624.
  ImGui::SetNextWindowSizeConstraints(
      ImVec2(0, 0), ImVec2(static_cast<float>(picture.width / scale) - 2 * margin,
                           static_cast<float>(picture.height / scale) - 2 * margin));
  ImGui::SetNextWindowBgAlpha(0.85f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                 ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing;
  if (ImGui::Begin("##build error", nullptr, flags)) {
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 120, 120, 255));
    // The window sizes itself to its text, so the text needs a wrap position of its own: 608 for a
    // 640-point picture, inside the 624 limit.
    ImGui::PushTextWrapPos(static_cast<float>(picture.width / scale) - 4 * margin);
    ImGui::TextUnformatted(error);
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
  }
  // ImGui wants End after each Begin, even when Begin returned false, so it stays outside the if.
  ImGui::End();
}

}  // namespace zephrin::platform::sdl

namespace zephrin::platform::sdl {

void DrawSidePanel(DevView& view, const PanelLine* lines, int count, const PictureRect& area,
                   double scale) {
  // Unlike the notes above, the panel keeps its scroll bar and takes input, which scrolling and
  // pinning need.
  const ImGuiWindowFlags flags =
      ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
  ImGui::SetNextWindowPos(
      ImVec2(static_cast<float>(area.x / scale), static_cast<float>(area.y / scale)));
  ImGui::SetNextWindowSize(
      ImVec2(static_cast<float>(area.width / scale), static_cast<float>(area.height / scale)));
  ImGui::SetNextWindowBgAlpha(1.0f);
  // Tight rows: a 240-point window shows about seventeen lines.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 1));
  // Pushed before Begin because a window takes its padding there; PopStyleVar(2) undoes both
  // pushes.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 3));
  if (ImGui::Begin("##side panel", nullptr, flags)) {
    for (int i = 0; i < count; ++i) {
      const PanelLine& line = lines[i];
      // ImGui derives an item's identity from its text, and a pinned field can appear on two
      // lines; the row number keeps their clicks apart.
      ImGui::PushID(i);
      if (line.kind == kPanelHeading) {
        ImGui::TextColored(ImVec4(1.0f, 0.82f, 0.3f, 1.0f), "%s", line.text);
      } else if (line.pin < 0) {
        ImGui::TextUnformatted(line.text);
      } else if (ImGui::Selectable(line.text, line.kind == kPanelPinned)) {
        // A click pins a field, or unpins it (on its line under "Pinned" too).
        view.TogglePin(line.pin);
      }
      ImGui::PopID();
    }
  }
  ImGui::End();
  ImGui::PopStyleVar(2);
}

}  // namespace zephrin::platform::sdl
