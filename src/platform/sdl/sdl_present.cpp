// The game window's picture: converting and uploading the frame, drawing it scaled with the menu
// bar (and the author's view) over it, reading the window back for tests.
//
// [SECTION] Presenting
// [SECTION] Menu bar
#include "platform/sdl/sdl_window.h"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/picture_layout.h"
#include "platform/sdl/sdl_dev_view.h"
#include "platform/sdl/sdl_gl.h"
#include "platform/sdl/sdl_timing.h"
#include "platform/shell_state.h"
#include "platform/slot_strip.h"

namespace zephrin::platform::sdl {

// -----------------------------------------------------------------------------------------------
// [SECTION] Presenting
// -----------------------------------------------------------------------------------------------

SdlWindow::Rows SdlWindow::ChangedRows(const void* pixels, int width, int height, int pitch,
                                       int bytesPerPixel, const uint32_t* palette) {
  int drawableW = 0, drawableH = 0;
  SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
  OnScreen& s = onScreen_;
  const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
  const auto* in = static_cast<const uint8_t*>(pixels);
  const auto row = [&](int y) { return in + static_cast<size_t>(y) * pitch; };
  const auto copy = [&](int y) { return s.pixels.data() + static_cast<size_t>(y) * rowBytes; };
  Rows rows{0, height};
  // The texture holds the copy (through the same palette): only rows that differ need it again.
  if (s.valid && s.width == width && s.height == height && s.bytesPerPixel == bytesPerPixel &&
      s.hasPalette == (palette != nullptr) &&
      (palette == nullptr || std::memcmp(s.palette.data(), palette, sizeof(s.palette)) == 0)) {
    while (rows.first < height && std::memcmp(copy(rows.first), row(rows.first), rowBytes) == 0) {
      ++rows.first;
    }
    if (rows.first == height) rows = {0, 0};
    while (rows.end > rows.first &&
           std::memcmp(copy(rows.end - 1), row(rows.end - 1), rowBytes) == 0) {
      --rows.end;
    }
  }
  // What the screen shows is this frame when no row changed and nothing else did (the slot
  // strip is drawn until the frame after it went).
  const bool menuStill = devView_ == nullptr && (!mode_.windowed || imguiIdle_);
  rows.draw = rows.first < rows.end || !s.shown || !menuStill || s.drawableWidth != drawableW ||
              s.drawableHeight != drawableH || stripUntil_ != 0;
  for (int y = rows.first; y < rows.end; ++y) std::memcpy(copy(y), row(y), rowBytes);
  if (palette != nullptr) std::memcpy(s.palette.data(), palette, sizeof(s.palette));
  s.valid = true;
  s.shown = true;
  s.width = width;
  s.height = height;
  s.bytesPerPixel = bytesPerPixel;
  s.drawableWidth = drawableW;
  s.drawableHeight = drawableH;
  s.hasPalette = palette != nullptr;
  return rows;
}

void SdlWindow::Show(const void* pixels, int width, int height, int pitch,
                     const uint32_t* palette) {
  if (window_ == nullptr || width <= 0 || height <= 0 || width > 640 || height > 480) return;
  const int bytesPerPixel = palette != nullptr ? 1 : pitch >= width * 4 ? 4 : 2;
  if (pitch < width * bytesPerPixel) return;
  // Many frames repeat the last one (menus, pauses, still scenes): the screen already shows it,
  // so nothing is uploaded, drawn or swapped. Of the others, only the rows that changed are
  // converted and uploaded.
  const Rows rows = ChangedRows(pixels, width, height, pitch, bytesPerPixel, palette);
  if (!rows.draw) {
    ++stats_.unchanged;
    return;
  }
  const uint64_t start = SDL_GetPerformanceCounter();
  const double startCpu = ProcessCpuMs();
  // Two kinds of texture: 5-6-5 for 16-bit frames, 8 bits a component for the others.
  const uint8_t kind = bytesPerPixel == 2 ? 0 : 1;
  const bool fresh = width != textureWidth_ || height != textureHeight_ || kind != textureDepth_;
  const int first = fresh ? 0 : rows.first, end = fresh ? height : rows.end;
  const auto* bytes = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(first) * pitch;
  const void* upload = bytes;
  int rowPixels = pitch / 2;
  GLenum format = GL_RGB, type = GL_UNSIGNED_SHORT_5_6_5;
  if (kind == 1) {
    // 0xAARRGGBB words, as GL_BGRA reads them, with alpha 255 (the picture is opaque, and the
    // program passes the texture's alpha on): 8-bit frames through their palette, as a screen's
    // own palette would show them (the 8-bit display, and the 32-bit one when the engine hands
    // over its frame unconverted), 32-bit frames with their alpha set.
    uint32_t* out = expanded_.data() + static_cast<size_t>(first) * width;
    upload = out;
    rowPixels = width;
    format = GL_BGRA;
    type = GL_UNSIGNED_INT_8_8_8_8_REV;
    if (bytesPerPixel == 1) {
      std::array<uint32_t, 256> opaque;
      for (int i = 0; i < 256; ++i) opaque[i] = 0xFF000000u | palette[i];
      for (int y = first; y < end; ++y, bytes += pitch, out += width) {
        for (int x = 0; x < width; ++x) out[x] = opaque[bytes[x]];
      }
    } else {
      for (int y = first; y < end; ++y, bytes += pitch, out += width) {
        for (int x = 0; x < width; ++x) {
          uint32_t p;
          std::memcpy(&p, bytes + x * 4, 4);
          out[x] = 0xFF000000u | p;
        }
      }
    }
  }
  gl_->BindTexture(GL_TEXTURE_2D, texture_);
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  if (fresh) {
    // Only when the mode changes: a new texture of the picture's size and kind. The unsized
    // GL_RGBA lets GL store the pixels in the order they come (blue in the lowest byte): uploads
    // are then plain copies, and that is the order Mesa's llvmpipe copies and scales fastest.
    gl_->TexImage2D(GL_TEXTURE_2D, 0, kind == 1 ? GL_RGBA : GL_RGB565, width, height, 0, format,
                    type, upload);
    SetNearest();
    textureWidth_ = width;
    textureHeight_ = height;
    textureDepth_ = kind;
  } else if (first < end) {
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width, end - first, format, type, upload);
  }
  gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  stats_.rows += static_cast<uint64_t>(end - first);
  havePicture_ = true;
  Render();
  const double drawMs = MsSince(start);
  SDL_GL_SwapWindow(window_);
  const double totalMs = MsSince(start);
  // The first presents compile the renderer's shaders: they are counted but not timed.
  if (++stats_.frames <= Stats::kUntimed) return;
  stats_.cpuMs += ProcessCpuMs() - startCpu;
  stats_.drawMs += drawMs;
  stats_.totalMs += totalMs;
  if (drawMs > stats_.drawMaxMs) stats_.drawMaxMs = drawMs;
  if (totalMs > stats_.totalMaxMs) stats_.totalMaxMs = totalMs;
}

void SdlWindow::Redraw() {
  if (window_ == nullptr) return;
  Render();
  SDL_GL_SwapWindow(window_);
}

bool SdlWindow::Capture(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (window_ == nullptr) return false;
  Render();
  SDL_GL_GetDrawableSize(window_, &width, &height);
  std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
  gl_->BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl_->PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_->ReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  pixels.resize(rows.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<size_t>(y) * width + x] =
          rows[static_cast<size_t>(height - 1 - y) * width + x] & 0xFFFFFF;
    }
  }
  SDL_GL_SwapWindow(window_);
  return true;
}

void SdlWindow::Render() {
  DialogModel* dialog = dialog_;
  int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
  SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const double scale = windowW > 0 ? static_cast<double>(drawableW) / windowW : 1.0;
  const int menu = static_cast<int>(std::lround(MenuBarHeight() * scale));
  const int panel = FitSidePanel(scale);
  if (panel != panelDrawn_) {
    // The window was just widened or narrowed for the panel.
    SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
    panelDrawn_ = panel;
  }

  gl_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_->Viewport(0, 0, drawableW, drawableH);
  gl_->ClearColor(0, 0, 0, 1);
  if (havePicture_) {
    const PictureRect r = PictureInDrawable(drawableW, drawableH, scale);
    // GL counts rows from the bottom.
    const int bottom = drawableH - r.y - r.height, top = drawableH - r.y;
    // Only the area around the picture is cleared: the picture covers the rest, and a software
    // renderer pays for every pixel written.
    gl_->Enable(GL_SCISSOR_TEST);
    const int strips[4][4] = {{0, top, drawableW, drawableH - top},
                              {0, 0, drawableW, bottom},
                              {0, bottom, r.x, r.height},
                              {r.x + r.width, bottom, drawableW - r.x - r.width, r.height}};
    for (const auto& strip : strips) {
      if (strip[2] <= 0 || strip[3] <= 0) continue;
      gl_->Scissor(strip[0], strip[1], strip[2], strip[3]);
      gl_->Clear(GL_COLOR_BUFFER_BIT);
    }
    gl_->Disable(GL_SCISSOR_TEST);
    DrawTexture(texture_, false, r.x, bottom, r.width, r.height);
    DrawSlotStrip(drawableH, r.x, r.y, r.width, r.height);
  } else {
    gl_->Clear(GL_COLOR_BUFFER_BIT);
  }
  gl_->BindFramebuffer(GL_FRAMEBUFFER, 0);

  // Full screen has no menu bar; the author's overlay still draws there.
  if (!mode_.windowed && dialog == nullptr && devView_ == nullptr) return;
  // The menu bar looks the same from frame to frame until the user does something: ImGui builds
  // a new frame only then (and for a few frames after, while it settles), while a menu is open,
  // and for dialogs. Otherwise the bar's pixels, copied from the screen once it was still, are
  // drawn again (drawing ImGui's shapes and text costs a software renderer several times more).
  const bool menuOnly = dialog == nullptr && mode_.windowed && menu > 0;
  if (imguiIdle_ && dialog == nullptr && devView_ == nullptr && drawableW == imguiWidth_ &&
      drawableH == imguiHeight_) {
    if (menuOnly && menuCached_) {
      DrawTexture(menuTexture_, true, 0, drawableH - menu, drawableW, menu);
    } else {
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    return;
  }
  menuCached_ = false;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (devView_ != nullptr) {
    DrawDevView(*devView_, PictureInDrawable(drawableW, drawableH, scale), scale);
    if (panel > 0) {
      DrawSidePanel(*devView_, panelLines_, panelCount_,
                    PictureRect{drawableW - panel, menu, panel, drawableH - menu}, scale);
    }
  }
  if (mode_.windowed) DrawMenuBar();
  if (dialog != nullptr) DrawDialog(*dialog);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  imguiWidth_ = drawableW;
  imguiHeight_ = drawableH;
  // Dialogs and the author's overlay change from frame to frame: ImGui draws them every time.
  if (dialog != nullptr || devView_ != nullptr) imguiBusyFrames_ = kImguiSettleFrames;
  if (imguiBusyFrames_ > 0) --imguiBusyFrames_;
  imguiIdle_ = imguiBusyFrames_ == 0 && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
  if (imguiIdle_ && menuOnly) {
    // Still, the menu bar is all ImGui drew: its rows of the screen become the cached bar.
    gl_->BindTexture(GL_TEXTURE_2D, menuTexture_);
    if (menuWidth_ != drawableW || menuHeight_ != menu) {
      gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, drawableW, menu, 0, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
      SetNearest();
      menuWidth_ = drawableW;
      menuHeight_ = menu;
    }
    gl_->CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, drawableH - menu, drawableW, menu);
    menuCached_ = true;
  }
}

PictureRect SdlWindow::PictureInDrawable(int drawableW, int drawableH, double scale) const {
  const int menu = static_cast<int>(std::lround(MenuBarHeight() * scale));
  const int panel = static_cast<int>(std::lround(panelWidth_ * scale));
  PictureRect r =
      PlacePicture(mode_.windowed, mode_.width, mode_.height, drawableW - panel, drawableH - menu);
  r.y += menu;
  return r;
}

int SdlWindow::FitSidePanel(double scale) {
  panelCount_ = 0;
  panelLines_ = devView_ != nullptr ? devView_->Panel(panelCount_) : nullptr;
  const int wanted = panelLines_ != nullptr ? kSidePanelWidth : 0;
  if (wanted != panelWidth_) {
    // The picture keeps its size: the window grows to the right for the panel, and shrinks
    // back when it closes. Full screen keeps its size, and the picture moves over.
    if (mode_.windowed) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      SDL_SetWindowMinimumSize(window_, 320 + wanted, 240 + MenuBarHeight());
      SDL_SetWindowSize(window_, w + wanted - panelWidth_, h);
    }
    panelWidth_ = wanted;
    onScreen_.shown = false;
  }
  return static_cast<int>(std::lround(panelWidth_ * scale));
}

void SdlWindow::ClickPicture(int x, int y) {
  int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
  SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const double scale = windowW > 0 ? static_cast<double>(drawableW) / windowW : 1.0;
  const PictureRect r = PictureInDrawable(drawableW, drawableH, scale);
  if (r.width <= 0 || r.height <= 0) return;
  const double px = x * scale - r.x, py = y * scale - r.y;
  if (px < 0 || py < 0 || px >= r.width || py >= r.height) return;
  devView_->PickAt(static_cast<int>(px * kOverlayWidth / r.width),
                   static_cast<int>(py * kOverlayHeight / r.height));
}

void SdlWindow::DrawTexture(uint32_t texture, bool bottomUp, int x, int y, int width, int height) {
  int drawableW = 0, drawableH = 0;
  SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
  gl_->Viewport(x, y, width, height);
  gl_->UseProgram(program_);
  gl_->Uniform1i(bottomUpLocation_, bottomUp ? 1 : 0);
  gl_->BindVertexArray(vertexArray_);
  gl_->ActiveTexture(GL_TEXTURE0);
  gl_->BindTexture(GL_TEXTURE_2D, texture);
  gl_->DrawArrays(GL_TRIANGLES, 0, 6);  // see MakePictureProgram
  gl_->Viewport(0, 0, drawableW, drawableH);
}

void SdlWindow::ShowSlotStrip(const uint32_t* pixels, int ms) {
  if (window_ == nullptr) return;
  gl_->BindTexture(GL_TEXTURE_2D, stripTexture_);
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSlotStripWidth, kSlotStripHeight, 0, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  SetNearest();
  stripUntil_ = SDL_GetTicks64() + static_cast<uint64_t>(ms > 0 ? ms : 1);
  onScreen_.shown = false;
}

void SdlWindow::DrawSlotStrip(int drawableH, int x, int y, int width, int height) {
  if (stripUntil_ == 0) return;
  if (SDL_GetTicks64() >= stripUntil_) {
    stripUntil_ = 0;  // this frame is drawn without it
    return;
  }
  // At the picture's own whole multiple (a 320x240 picture in a 960x720 rectangle: 3), so the
  // small pictures stay sharp, centred on the picture.
  const int scale = std::max(1, std::min(width / 320, height / 240));
  const int w = kSlotStripWidth * scale, h = kSlotStripHeight * scale;
  const int left = x + (width - w) / 2, top = y + (height - h) / 2;
  DrawTexture(stripTexture_, false, left, drawableH - top - h, w, h);
}

void SdlWindow::SetNearest() {
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Menu bar
// -----------------------------------------------------------------------------------------------

bool SdlWindow::MenuOpen() const {
  // A dialog is an ImGui popup too, but not a menu: Esc there goes to the core as its Cancel.
  return imgui_ && dialog_ == nullptr &&
         ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

void SdlWindow::DrawMenuBar() {
  if (closeMenus_) {
    closeMenus_ = false;
    ImGui::ClosePopupsExceptModals();
  }
  if (!ImGui::BeginMainMenuBar()) return;
  bool open = false;
  for (const MenuLine& line : kMenuBar) {
    if (line.popup != nullptr) {
      if (open) ImGui::EndMenu();
      open = ImGui::BeginMenu(line.popup);
    }
    if (!open) continue;
    if (line.command == 0) {
      ImGui::Separator();
    } else if (ImGui::MenuItem(line.text)) {
      Queue(EventKind::kMenuCommand, line.command);
    }
  }
  if (open) ImGui::EndMenu();
  ImGui::EndMainMenuBar();
}

}  // namespace zephrin::platform::sdl
