// The author's mode's overlays, drawn from what core code computed.
#include "platform/sdl/sdl_dev_view.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>

namespace zephrin::platform::sdl {
namespace {

constexpr ImU32 kSolidColour = IM_COL32(255, 40, 40, 110);
constexpr ImU32 kTopOnlyColour = IM_COL32(255, 224, 32, 110);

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
  const float x0 = static_cast<float>(picture.x / scale);
  const float y0 = static_cast<float>(picture.y / scale);
  const float sx = static_cast<float>(picture.width / scale / kOverlayWidth);
  const float sy = static_cast<float>(picture.height / scale / kOverlayHeight);
  // The mask as runs of equal pixels along each row.
  for (int y = 0; y < kOverlayHeight; ++y) {
    const uint8_t* row = s.mask.data() + y * kOverlayWidth;
    for (int x = 0; x < kOverlayWidth;) {
      const uint8_t v = row[x];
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
  list->PushClipRect(ImVec2(x0, y0), ImVec2(x0 + kOverlayWidth * sx, y0 + kOverlayHeight * sy),
                     true);
  for (int i = 0; i < s.boxCount; ++i) {
    const OverlayBox& b = s.boxes[i];
    const ImVec2 a(x0 + b.left * sx, y0 + b.top * sy);
    list->AddRect(a, ImVec2(x0 + (b.right + 1) * sx, y0 + (b.bottom + 1) * sy), BoxColour(b.kind));
    if (b.kind == kBoxObject) {
      // The script's name without its extension keeps rows of objects readable.
      const char* name = view.TypeName(b.type);
      const char* dot = std::strrchr(name, '.');
      const int length =
          dot != nullptr ? static_cast<int>(dot - name) : static_cast<int>(std::strlen(name));
      char label[80];
      std::snprintf(label, sizeof label, "%u %.*s", static_cast<unsigned>(b.type), length, name);
      list->AddText(ImVec2(a.x, a.y - ImGui::GetFontSize()), IM_COL32(255, 255, 255, 255), label);
    }
  }
  list->PopClipRect();
}

}  // namespace

void DrawDevView(DevView& view, const PictureRect& picture, double scale) {
  if (const DebugShapes* shapes = view.Shapes()) DrawShapes(view, *shapes, picture, scale);
  const char* error = view.ErrorText();
  if (error == nullptr || error[0] == 0) return;
  const float margin = 8;
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(picture.x / scale) + margin,
                                 static_cast<float>(picture.y / scale) + margin));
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
    ImGui::PushTextWrapPos(static_cast<float>(picture.width / scale) - 4 * margin);
    ImGui::TextUnformatted(error);
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
  }
  ImGui::End();
}

}  // namespace zephrin::platform::sdl
