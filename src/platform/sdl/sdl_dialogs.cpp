// The game window's modal dialogs, drawn with Dear ImGui over the frozen picture: the About,
// Video/Audio Setup and Set Controls dialogs of platform/dialog_model.h, and the dialog loop with
// its key-capture timer.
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

// Each dialog walks its controls (platform/dialog_model.h) in order; only the layout is ours.

bool DrawAbout(DialogModel& m, DialogHandler& h) {
  bool done = false;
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
        done = (ImGui::Button(c.label, ImVec2(60, 0)) && h.Command(c.id)) || done;
        break;
      default:
        break;
    }
  }
  return done;
}

bool DrawVideoSetup(DialogModel& m, DialogHandler& h) {
  bool done = false;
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
        if (ImGui::Button(c.label, ImVec2(70, 0))) done = h.Command(c.id);
        break;
      default:
        break;
    }
  }
  return done;
}

bool DrawControlSetup(DialogModel& m, DialogHandler& h) {
  bool done = false;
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
        if (ImGui::Button(c.label, ImVec2(width, 0))) done = h.Command(c.id) || done;
        break;
      }
      default:
        break;
    }
  }
  return done;
}

}  // namespace

bool SdlWindow::DrawDialog(DialogModel& m, DialogHandler& h) {
  const ImGuiIO& io = ImGui::GetIO();
  if (!ImGui::IsPopupOpen(m.caption)) ImGui::OpenPopup(m.caption);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f),
                          ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), io.DisplaySize);
  bool open = true;
  bool done = false;
  if (ImGui::BeginPopupModal(m.caption, &open,
                             ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings)) {
    if (closeRequested_) {
      // Closed from outside (the window was closed): as the close box would.
      closeRequested_ = false;
      done = h.Command(kDialogClose);
    }
    if (!done) switch (m.kind) {
        case DialogKind::kAbout:
          done = DrawAbout(m, h);
          break;
        case DialogKind::kVideoSetup:
          done = DrawVideoSetup(m, h);
          break;
        case DialogKind::kControlSetup:
          done = DrawControlSetup(m, h);
          break;
      }
    // Enter and Space press the dialog's default button, OK; not while Set Controls waits for a
    // key, since both can be assigned to a control.
    const bool capturing =
        m.kind == DialogKind::kControlSetup && m.prompt[0] != 0 && std::strcmp(m.prompt, " ") != 0;
    if (!done && !capturing && !closeRequested_ &&
        (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
         ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false) ||
         ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Space), false))) {
      done = h.Command(m.kind == DialogKind::kAbout        ? kAboutOk
                       : m.kind == DialogKind::kVideoSetup ? kVideoOk
                                                           : kControlsOk);
    }
    if (done) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  if (!open && !done) done = h.Command(kDialogClose);
  return done;
}

void SdlWindow::RunDialog(DialogModel& model, DialogHandler& handler) {
  if (window_ == nullptr) {
    handler.Command(kDialogClose);
    return;
  }
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t opened = SDL_GetPerformanceCounter();
  uint64_t lastTimer = opened, lastDraw = 0;
  bool done = false, quit = false;
  int busyFrames = 3;  // frames to draw after something happened, so ImGui settles
  uint8_t virtualKeys[256];
  while (!done) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      ImGui_ImplSDL2_ProcessEvent(&ev);
      busyFrames = 3;
      if (ev.type == SDL_QUIT) quit = true;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    if (quit || (dialogAutoCloseMs_ >= 0 &&
                 (now - opened) * 1000 / frequency >= static_cast<uint64_t>(dialogAutoCloseMs_))) {
      // Closing the window while a dialog is open closes the dialog, then the program. The close
      // goes through a frame so that ImGui forgets the dialog too.
      closeRequested_ = true;
      busyFrames = 1;
    }
    // The key-capture timer, every 50 ms.
    if ((now - lastTimer) * 1000 / frequency >= 50) {
      lastTimer = now;
      input_.ReadVirtualKeys(virtualKeys);
      char before[sizeof(model.prompt)];
      std::memcpy(before, model.prompt, sizeof(before));
      handler.Timer(virtualKeys);
      if (std::memcmp(before, model.prompt, sizeof(before)) != 0) busyFrames = 3;
    }
    // Nothing moves in a dialog unless the user does something: draw a few frames after each
    // event and otherwise twice a second, which keeps an open dialog cheap.
    if (busyFrames > 0 || (now - lastDraw) * 2 >= frequency) {
      const uint64_t start = SDL_GetPerformanceCounter();
      Render(&model, &handler, &done);
      SDL_GL_SwapWindow(window_);
      ++stats_.dialogFrames;
      stats_.dialogMs += MsSince(start);
      lastDraw = now;
      if (busyFrames > 0) --busyFrames;
    }
    if (!done) SDL_Delay(16);
  }
  closeRequested_ = false;
  // One more frame without the dialog, so that it leaves the screen at once.
  Redraw();
  if (quit) Queue(EventKind::kQuit, 0);
}

}  // namespace zephrin::platform::sdl
