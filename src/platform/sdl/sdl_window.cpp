// The game window over SDL2, OpenGL 3.3 and Dear ImGui: the window and its modes, events and
// message boxes. Presenting and the menu bar are in sdl_present.cpp, the dialogs in
// sdl_dialogs.cpp, the GL functions in sdl_gl.cpp.
//
// [SECTION] Window and modes
// [SECTION] Events and message boxes
#include "platform/sdl/sdl_window.h"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
// On Windows the GL header brings in <windows.h>, whose MessageBox macro (MessageBoxA) would
// rename the method of the Ui interface defined here.
#ifdef MessageBox
#undef MessageBox
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/picture_layout.h"
#include "platform/sdl/sdl_dev_view.h"
#include "platform/sdl/sdl_gl.h"
#include "platform/sdl/sdl_input.h"
#include "platform/shell_state.h"

namespace zephrin::platform::sdl {

namespace {

// Virtual-key code of a hot key's scancode; 0 for other keys.
int32_t HotKey(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE:
      return kKeyEscape;
    case SDL_SCANCODE_F1:
      return kKeyF1;
    case SDL_SCANCODE_F2:
      return kKeyF2;
    case SDL_SCANCODE_F4:
      return kKeyF4;
    case SDL_SCANCODE_F5:
      return kKeyF5;
    case SDL_SCANCODE_F6:
      return kKeyF6;
    default:
      return 0;
  }
}

// Events that can change what the menu bar or a dialog shows (ImGui reads the mouse's state
// itself when it builds a frame, so motion and release count too).
bool WakesImgui(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_WINDOWEVENT:
      return true;
    default:
      return false;
  }
}

}  // namespace

// -----------------------------------------------------------------------------------------------
// [SECTION] Window and modes
// -----------------------------------------------------------------------------------------------

SdlWindow::SdlWindow(SdlInput& input) : input_(input), expanded_(640 * 480) {
  onScreen_.pixels.resize(640 * 480 * 4);
}

SdlWindow::~SdlWindow() {
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (gl_ != nullptr) {
    if (program_ != 0) gl_->DeleteProgram(program_);
    if (vertexArray_ != 0) gl_->DeleteVertexArrays(1, &vertexArray_);
    if (texture_ != 0) gl_->DeleteTextures(1, &texture_);
    if (menuTexture_ != 0) gl_->DeleteTextures(1, &menuTexture_);
    if (stripTexture_ != 0) gl_->DeleteTextures(1, &stripTexture_);
    delete gl_;
  }
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

int SdlWindow::MenuBarHeight() const {
  if (!mode_.windowed || !imgui_) return 0;
  // The main menu bar is one frame high: the font and the padding above and below it.
  const ImGuiStyle& style = ImGui::GetStyle();
  return static_cast<int>(ImGui::GetIO().Fonts->Fonts[0]->FontSize + 2 * style.FramePadding.y);
}

bool SdlWindow::OpenWindow(const DisplayMode& mode) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL falls back from an X or Wayland display it cannot reach to its offscreen driver: a window
  // nobody sees, on which the player would wait for ever. Unless that driver was asked for (the
  // tests do), say so and fail, so that the player ends.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "zephrin: no display to open the window on (DISPLAY=%s, WAYLAND_DISPLAY=%s): "
                 "is the display running, and may this user use it?\n",
                 display != nullptr ? display : "", wayland != nullptr ? wayland : "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Without a graphics card, Mesa's software renderer (llvmpipe) draws in a thread per processor
  // and wakes them all for every frame. A textured rectangle or two a frame is little work:
  // drawn in this thread, at the buffer swap, it takes less processor time in all than handing
  // it over (measured while the stage scrolls: about 1 point of one core at 320x240, 1.5 at
  // 640x480). Read when the GL library starts; a value the user set stays.
  SDL_setenv("LP_NUM_THREADS", "0", 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Nothing here is depth-tested: no depth or stencil buffer. Software renderers (Mesa's
  // llvmpipe) take their fast path for textured rectangles only without one.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  window_ = SDL_CreateWindow(
      caption_, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mode.width, mode.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return false;
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) return false;
  // The engine times its own ticks; waiting for the screen here would only add latency.
  SDL_GL_SetSwapInterval(0);
  gl_ = new GlFunctions;
  if (!gl_->Load()) return false;
  gl_->GenTextures(1, &texture_);
  program_ = gl_->MakePictureProgram();
  if (program_ == 0) return false;
  bottomUpLocation_ = gl_->GetUniformLocation(program_, "bottomUp");
  gl_->GenTextures(1, &menuTexture_);
  gl_->GenTextures(1, &stripTexture_);
  gl_->GenVertexArrays(1, &vertexArray_);  // empty: the corners come from the vertex number

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the engine writes nothing
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  // The font is built now, so that the menu bar's height is known before the first frame.
  io.Fonts->AddFontDefault();
  io.Fonts->Build();
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  imgui_ = true;
  // No text is typed anywhere; text events would only pile up while full screen draws no menu.
  SDL_StopTextInput();

  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    desktopBits_ = SDL_BYTESPERPIXEL(desktop.format) * 8;
  }
  return true;
}

DisplayResult SdlWindow::SetMode(const DisplayMode& mode) {
  if (window_ == nullptr && !OpenWindow(mode)) return DisplayResult::kFailed;
  // A desktop of three bytes per pixel cannot show the engine's 16- or 32-bit pictures.
  if (mode.windowed && desktopBits_ == 24) return DisplayResult::kUnsuitableDepth;
  mode_ = mode;
  WakeImgui();  // the menu bar comes or goes
  if (mode.windowed) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_ShowCursor(SDL_ENABLE);
    // --scale: the usable desktop less the menu bar and room for the window's title bar.
    SDL_Rect usable{0, 0, mode.width, mode.height};
    if (scale_ == 0) SDL_GetDisplayUsableBounds(0, &usable);
    constexpr int kFrame = 40;
    const int k =
        WindowScale(scale_, mode.width, mode.height, usable.w, usable.h - MenuBarHeight() - kFrame);
    const int width = mode.width * k + panelWidth_, height = mode.height * k + MenuBarHeight();
    // Below 320x240 the picture would have to be scaled down, which blurs it.
    SDL_SetWindowMinimumSize(window_, 320 + panelWidth_, 240 + MenuBarHeight());
    SDL_SetWindowSize(window_, width, height);
    if (mode.hasRect) {
      SDL_SetWindowPosition(window_, mode.rect.left, mode.rect.top);
    } else {
      // A new window sits 16 pixels up and left of the screen's centre.
      SDL_Rect screen{0, 0, 640, 480};
      SDL_GetDisplayBounds(0, &screen);
      SDL_SetWindowPosition(window_, screen.x + screen.w / 2 - width / 2 - 16,
                            screen.y + screen.h / 2 - height / 2 - 16);
    }
    SDL_ShowWindow(window_);
  } else {
    SDL_ShowWindow(window_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);
  }
  // The last picture stays in its texture and is drawn at the new size until the next one: a
  // dialog opened right after leaving full screen shows over the frozen game, not over nothing.
  return DisplayResult::kOk;
}

uint8_t SdlWindow::Depth() {
  const int bits = mode_.windowed ? desktopBits_ : mode_.depthBits;
  return bits == 16 ? 0 : bits == 8 ? 2 : 1;
}

void SdlWindow::SetCaption(const char* caption) {
  std::snprintf(caption_, sizeof(caption_), "%s", caption);
  if (window_ != nullptr) SDL_SetWindowTitle(window_, caption_);
}

Rect SdlWindow::WindowRect() {
  if (window_ == nullptr) return {};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  return {x, y, x + w, y + h};
}

Rect SdlWindow::ClientRect() {
  Rect r = WindowRect();
  r.top += MenuBarHeight();
  return r;
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Events and message boxes
// -----------------------------------------------------------------------------------------------

void SdlWindow::Queue(EventKind kind, int32_t code) {
  if (queueCount_ == queue_.size()) return;
  queue_[(queueHead_ + queueCount_) % queue_.size()] = {kind, code};
  ++queueCount_;
}

bool SdlWindow::TranslateEvent(const void* sdlEvent, Event& event) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  switch (ev.type) {
    case SDL_QUIT:
      event = {EventKind::kQuit, 0};
      return true;
    case SDL_KEYDOWN:
      // Held keys repeat; a hot key acts once per press.
      if (ev.key.repeat == 0) {
        if (devView_ != nullptr) {
          // The author's mode's own keys: overlay, watch panel, pause, one tick, profiler.
          const SDL_Scancode sc = ev.key.keysym.scancode;
          const int32_t devKey = sc == SDL_SCANCODE_F3    ? kKeyF3
                                 : sc == SDL_SCANCODE_F7  ? kKeyF7
                                 : sc == SDL_SCANCODE_F8  ? kKeyF8
                                 : sc == SDL_SCANCODE_F9  ? kKeyF9
                                 : sc == SDL_SCANCODE_F11 ? kKeyF11
                                                          : 0;
          if (devKey != 0) {
            event = {EventKind::kKey, devKey};
            return true;
          }
        }
        if (ev.key.keysym.scancode == SDL_SCANCODE_ESCAPE && MenuOpen()) {
          // A menu of the menu bar is open: Esc closes it, as in every other program.
          closeMenus_ = true;
          WakeImgui();
          Redraw();
          return false;
        }
        const SDL_Scancode sc = ev.key.keysym.scancode;
        const int32_t playerKey = sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9
                                      ? '1' + (sc - SDL_SCANCODE_1)
                                  : sc == SDL_SCANCODE_F10 ? kKeyF10
                                  : sc == SDL_SCANCODE_F12 ? kKeyF12
                                                           : 0;
        if (playerKey != 0) {
          if (playerKeyCount_ < playerKeys_.size()) playerKeys_[playerKeyCount_++] = playerKey;
          return false;
        }
        if (const int32_t key = HotKey(ev.key.keysym.scancode)) {
          event = {EventKind::kKey, key};
          return true;
        }
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
      // The author picks an object by clicking it; an open menu takes its clicks itself.
      if (devView_ != nullptr && ev.button.button == SDL_BUTTON_LEFT && !MenuOpen()) {
        ClickPicture(ev.button.x, ev.button.y);
      }
      return false;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          event = {EventKind::kFocusLost, 0};
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          event = {EventKind::kFocusGained, 0};
          return true;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Redraw();
          event = {EventKind::kWindowMoved, 0};
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
          Redraw();
          return false;
        default:
          return false;
      }
    default:
      return false;
  }
}

bool SdlWindow::RewindHeld() const {
  int count = 0;
  const uint8_t* keys = SDL_GetKeyboardState(&count);
  return window_ != nullptr && keys != nullptr && count > SDL_SCANCODE_BACKSPACE &&
         keys[SDL_SCANCODE_BACKSPACE] != 0 &&
         (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

bool SdlWindow::TakePlayerKey(int32_t& key) {
  if (playerKeyCount_ == 0) return false;
  key = playerKeys_[0];
  std::copy(playerKeys_.begin() + 1, playerKeys_.begin() + static_cast<long>(playerKeyCount_),
            playerKeys_.begin());
  --playerKeyCount_;
  return true;
}

bool SdlWindow::PollEvent(Event& event) {
  if (queueCount_ > 0) {
    event = queue_[queueHead_];
    queueHead_ = (queueHead_ + 1) % queue_.size();
    --queueCount_;
    return true;
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (imgui_) {
      ImGui_ImplSDL2_ProcessEvent(&ev);
      if (WakesImgui(ev)) WakeImgui();
    }
    if (dialog_ != nullptr) dialogBusyFrames_ = kImguiSettleFrames;
    if (TranslateEvent(&ev, event)) return true;
  }
  return false;
}

void SdlWindow::MessageBox(const char* text, const char* caption) {
  // Without a screen to show it on, the message goes to the error output.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
}

}  // namespace zephrin::platform::sdl
