// The game window's dialogs, drawn with Dear ImGui over the frozen picture: the About,
// Video/Audio Setup and Set Controls dialogs of platform/dialog_model.h, as the core shows them on
// every pass of its loop; their buttons go back to the core as kDialogCommand events.
#include "platform/sdl/sdl_window.h"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <cstring>

#include "platform/dialog_model.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_timing.h"

namespace zephrin::platform::sdl {

// -----------------------------------------------------------------------------------------------
// [SECTION] Dialogs
// -----------------------------------------------------------------------------------------------

namespace {

void CentredText(const char* text) {
  const float width = ImGui::CalcTextSize(text).x;
  const float avail = ImGui::GetContentRegionAvail().x;
  if (avail > width) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (avail - width) / 2);
  ImGui::TextUnformatted(text);
}

// A drop-down list over its model field; ImGui names it by the list's id, or by its label.
void List(DialogModel& m, const DialogControl& c) {
  char name[32];
  if (c.id != 0) {
    std::snprintf(name, sizeof name, "##%d", static_cast<int>(c.id));
  } else {
    std::snprintf(name, sizeof name, "##%s", c.label);
  }
  ImGui::Combo(name, SelectionOf(m, c.field), c.choices, c.choiceCount);
}

// The push buttons clicked in one frame, in order (a frame rarely has more than one).
struct Clicks {
  int32_t ids[4] = {};
  int count = 0;
  void Add(int32_t id) {
    if (count < 4) ids[count++] = id;
  }
};

// Each dialog walks its controls (platform/dialog_model.h) in order; only the layout is ours.

void DrawAbout(DialogModel& m, Clicks& clicks) {
  bool firstLabel = true;
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 290);
  for (const DialogControl& c : ControlsOf(DialogKind::kAbout)) {
    switch (c.kind) {
      case ControlKind::kTitle:
        CentredText(c.label);
        break;
      case ControlKind::kLabel:
        if (!firstLabel) ImGui::Spacing();
        firstLabel = false;
        ImGui::TextUnformatted(c.label);
        break;
      case ControlKind::kText:
        ImGui::TextWrapped("%s", TextOf(m, c.field));
        ImGui::PopTextWrapPos();
        ImGui::Spacing();
        break;
      case ControlKind::kButton:
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 120);
        if (ImGui::Button(c.label, ImVec2(60, 0))) clicks.Add(c.id);
        break;
      default:
        break;
    }
  }
}

void DrawVideoSetup(DialogModel& m, Clicks& clicks) {
  int labels = 0, lists = 0, radios = 0, buttons = 0;
  for (const DialogControl& c : ControlsOf(DialogKind::kVideoSetup)) {
    switch (c.kind) {
      case ControlKind::kLabel:
        if (labels++ > 0) ImGui::Separator();
        ImGui::TextUnformatted(c.label);
        break;
      case ControlKind::kList:
        // The lists side by side, each under its own label.
        if (lists++ > 0) ImGui::SameLine(0, 24);
        ImGui::BeginGroup();
        ImGui::TextUnformatted(c.label);
        ImGui::SetNextItemWidth(100);
        List(m, c);
        ImGui::EndGroup();
        break;
      case ControlKind::kRadio:
        if (radios++ > 0) ImGui::SameLine();
        if (ImGui::RadioButton(c.label, *FlagOf(m, c.field))) ChooseRadio(m, c.field);
        break;
      case ControlKind::kCheck:
        ImGui::Checkbox(c.label, FlagOf(m, c.field));
        break;
      case ControlKind::kButton:
        if (buttons++ == 0) {
          ImGui::Spacing();
        } else {
          ImGui::SameLine();
        }
        if (ImGui::Button(c.label, ImVec2(70, 0))) clicks.Add(c.id);
        break;
      default:
        break;
    }
  }
}

void DrawControlSetup(DialogModel& m, Clicks& clicks) {
  const float side = 44;
  int directions = 0, closing = 0;
  bool prompted = false;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 4));
  for (const DialogControl& c : ControlsOf(DialogKind::kControlSetup)) {
    switch (c.kind) {
      case ControlKind::kLabel:
        ImGui::TextUnformatted(c.label);
        ImGui::BeginGroup();  // the directions as a cross, and Use Gamepad below
        break;
      case ControlKind::kCheck:
        ImGui::Spacing();
        ImGui::Checkbox(c.label, FlagOf(m, c.field));
        ImGui::EndGroup();
        ImGui::SameLine(0, 10);
        ImGui::BeginGroup();  // the buttons, each with the controller button that presses it
        break;
      case ControlKind::kList:
        ImGui::SameLine();
        ImGui::SetNextItemWidth(84);
        List(m, c);
        break;
      case ControlKind::kText:
        ImGui::EndGroup();
        ImGui::PopStyleVar();
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 290);
        ImGui::TextWrapped("%s", TextOf(m, c.field));
        ImGui::PopTextWrapPos();
        prompted = true;
        break;
      case ControlKind::kButton: {
        float width = 64;
        if (prompted) {
          // OK and Cancel.
          if (closing++ > 0) ImGui::SameLine();
          width = 70;
        } else if (directions < 4) {
          // Up; Left and Right; Down.
          if (directions == 0 || directions == 3) {
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + side + 4);
          }
          if (directions == 2) ImGui::SameLine(0, side + 8);
          ++directions;
          width = side;
        }
        if (ImGui::Button(c.label, ImVec2(width, 0))) clicks.Add(c.id);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

void SdlWindow::DrawDialog(DialogModel& m) {
  const ImGuiIO& io = ImGui::GetIO();
  if (!dialogClosing_ && !ImGui::IsPopupOpen(m.caption)) ImGui::OpenPopup(m.caption);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f),
                          ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), io.DisplaySize);
  bool open = true;
  Clicks clicks;
  if (ImGui::BeginPopupModal(m.caption, &open,
                             ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings)) {
    if (dialogClosing_) {
      // The core closed the dialog: this frame lets ImGui forget it too.
      ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
      return;
    }
    switch (m.kind) {
      case DialogKind::kAbout:
        DrawAbout(m, clicks);
        break;
      case DialogKind::kVideoSetup:
        DrawVideoSetup(m, clicks);
        break;
      case DialogKind::kControlSetup:
        DrawControlSetup(m, clicks);
        break;
    }
    // Enter and Space press the dialog's default button, OK; not while Set Controls waits for a
    // key, since both can be assigned to a control.
    const bool capturing =
        m.kind == DialogKind::kControlSetup && m.prompt[0] != 0 && std::strcmp(m.prompt, " ") != 0;
    if (clicks.count == 0 && !capturing &&
        (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
         ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false) ||
         ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Space), false))) {
      clicks.Add(m.kind == DialogKind::kAbout        ? kAboutOk
                 : m.kind == DialogKind::kVideoSetup ? kVideoOk
                                                     : kControlsOk);
    }
    ImGui::EndPopup();
  }
  if (dialogClosing_) return;
  if (!open) clicks.Add(kDialogClose);
  for (int i = 0; i < clicks.count; ++i) Queue(EventKind::kDialogCommand, clicks.ids[i]);
}

void SdlWindow::ShowDialog(DialogModel* model) {
  if (window_ == nullptr) return;
  if (model == nullptr) {
    if (dialog_ == nullptr) return;
    // Closed: one frame closes ImGui's popup, one more without it takes it off the screen.
    dialogClosing_ = true;
    Render();
    dialogClosing_ = false;
    dialog_ = nullptr;
    Redraw();
    return;
  }
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t now = SDL_GetPerformanceCounter();
  if (dialog_ != model) {
    dialog_ = model;
    dialogOpened_ = now;
    dialogLastDraw_ = 0;
    dialogAutoClosed_ = false;
    dialogBusyFrames_ = kImguiSettleFrames;
    std::memcpy(dialogPrompt_, model->prompt, sizeof(dialogPrompt_));
  }
  if (!dialogAutoClosed_ && dialogAutoCloseMs_ >= 0 &&
      (now - dialogOpened_) * 1000 / frequency >= static_cast<uint64_t>(dialogAutoCloseMs_)) {
    dialogAutoClosed_ = true;
    Queue(EventKind::kDialogCommand, kDialogClose);
  }
  if (std::memcmp(dialogPrompt_, model->prompt, sizeof(dialogPrompt_)) != 0) {
    std::memcpy(dialogPrompt_, model->prompt, sizeof(dialogPrompt_));
    dialogBusyFrames_ = kImguiSettleFrames;
  }
  if (dialogBusyFrames_ > 0 || (now - dialogLastDraw_) * 2 >= frequency) {
    const uint64_t start = SDL_GetPerformanceCounter();
    Render();
    SDL_GL_SwapWindow(window_);
    ++stats_.dialogFrames;
    stats_.dialogMs += MsSince(start);
    dialogLastDraw_ = now;
    if (dialogBusyFrames_ > 0) --dialogBusyFrames_;
  }
}

bool SdlWindow::ReadVirtualKeys(uint8_t* keys256) {
  input_.ReadVirtualKeys(keys256);
  return true;
}

}  // namespace zephrin::platform::sdl
