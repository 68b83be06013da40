// The game window over SDL2, OpenGL 3.3 and Dear ImGui.
//
// [SECTION] GL functions
// [SECTION] Window and modes
// [SECTION] Presenting
// [SECTION] Menu bar
// [SECTION] Dialogs
// [SECTION] Events and message boxes
#include "platform/sdl/sdl_window.h"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/dialogs.h"
#include "platform/picture_layout.h"
#include "platform/sdl/sdl_dev_view.h"
#include "platform/sdl/sdl_input.h"
#include "platform/shell.h"

namespace zephrin::platform::sdl {

// -----------------------------------------------------------------------------------------------
// [SECTION] GL functions
// -----------------------------------------------------------------------------------------------

// The few GL calls the picture needs, fetched from the context (no loader library).
struct GlFunctions {
  PFNGLGENTEXTURESPROC GenTextures = nullptr;
  PFNGLDELETETEXTURESPROC DeleteTextures = nullptr;
  PFNGLBINDTEXTUREPROC BindTexture = nullptr;
  PFNGLTEXIMAGE2DPROC TexImage2D = nullptr;
  PFNGLTEXSUBIMAGE2DPROC TexSubImage2D = nullptr;
  PFNGLTEXPARAMETERIPROC TexParameteri = nullptr;
  PFNGLPIXELSTOREIPROC PixelStorei = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLCREATESHADERPROC CreateShader = nullptr;
  PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
  PFNGLCOMPILESHADERPROC CompileShader = nullptr;
  PFNGLDELETESHADERPROC DeleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
  PFNGLATTACHSHADERPROC AttachShader = nullptr;
  PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
  PFNGLUSEPROGRAMPROC UseProgram = nullptr;
  PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
  PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
  PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
  PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
  PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
  PFNGLDRAWARRAYSPROC DrawArrays = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
  PFNGLUNIFORM1IPROC Uniform1i = nullptr;
  PFNGLCOPYTEXSUBIMAGE2DPROC CopyTexSubImage2D = nullptr;
  PFNGLCLEARCOLORPROC ClearColor = nullptr;
  PFNGLCLEARPROC Clear = nullptr;
  PFNGLSCISSORPROC Scissor = nullptr;
  PFNGLENABLEPROC Enable = nullptr;
  PFNGLDISABLEPROC Disable = nullptr;
  PFNGLVIEWPORTPROC Viewport = nullptr;
  PFNGLREADPIXELSPROC ReadPixels = nullptr;

  bool Load() {
    bool ok = true;
    auto get = [&ok](auto& f, const char* name) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_GL_GetProcAddress(name));
      ok = ok && f != nullptr;
    };
    get(GenTextures, "glGenTextures");
    get(DeleteTextures, "glDeleteTextures");
    get(BindTexture, "glBindTexture");
    get(TexImage2D, "glTexImage2D");
    get(TexSubImage2D, "glTexSubImage2D");
    get(TexParameteri, "glTexParameteri");
    get(PixelStorei, "glPixelStorei");
    get(BindFramebuffer, "glBindFramebuffer");
    get(CreateShader, "glCreateShader");
    get(ShaderSource, "glShaderSource");
    get(CompileShader, "glCompileShader");
    get(DeleteShader, "glDeleteShader");
    get(CreateProgram, "glCreateProgram");
    get(AttachShader, "glAttachShader");
    get(LinkProgram, "glLinkProgram");
    get(GetProgramiv, "glGetProgramiv");
    get(UseProgram, "glUseProgram");
    get(DeleteProgram, "glDeleteProgram");
    get(GenVertexArrays, "glGenVertexArrays");
    get(BindVertexArray, "glBindVertexArray");
    get(DeleteVertexArrays, "glDeleteVertexArrays");
    get(ActiveTexture, "glActiveTexture");
    get(DrawArrays, "glDrawArrays");
    get(GetUniformLocation, "glGetUniformLocation");
    get(Uniform1i, "glUniform1i");
    get(CopyTexSubImage2D, "glCopyTexSubImage2D");
    get(ClearColor, "glClearColor");
    get(Clear, "glClear");
    get(Scissor, "glScissor");
    get(Enable, "glEnable");
    get(Disable, "glDisable");
    get(Viewport, "glViewport");
    get(ReadPixels, "glReadPixels");
    return ok;
  }

  // The program that draws the picture: one rectangle over the viewport, the texture sampled
  // nearest-neighbour, texture row 0 (the picture's top) at the top, or at the bottom with
  // `bottomUp` (rows copied from the screen). A plain texture lookup is what software renderers
  // draw fastest. 0 when the program cannot be made.
  uint32_t MakePictureProgram() {
    static constexpr const char* kVertex =
        "#version 330 core\n"
        "out vec2 uv;\n"
        "uniform int bottomUp;\n"
        "void main() {\n"
        "  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));\n"
        "  uv = vec2(corner.x, bottomUp != 0 ? corner.y : 1.0 - corner.y);\n"
        "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
        "}\n";
    static constexpr const char* kFragment =
        "#version 330 core\n"
        "in vec2 uv;\n"
        "out vec4 colour;\n"
        "uniform sampler2D picture;\n"
        "void main() { colour = texture(picture, uv); }\n";
    const uint32_t program = CreateProgram();
    for (auto [kind, source] :
         {std::pair{GL_VERTEX_SHADER, kVertex}, {GL_FRAGMENT_SHADER, kFragment}}) {
      const uint32_t shader = CreateShader(kind);
      ShaderSource(shader, 1, &source, nullptr);
      CompileShader(shader);
      AttachShader(program, shader);
      DeleteShader(shader);  // kept while attached
    }
    LinkProgram(program);
    GLint linked = GL_FALSE;
    GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    DeleteProgram(program);
    return 0;
  }
};

namespace {

double MsSince(uint64_t start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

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

// Processor time of the whole process so far (the renderer's threads included), in ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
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
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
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
    const int width = mode.width, height = mode.height + MenuBarHeight();
    // Below 320x240 the picture would have to be scaled down, which blurs it.
    SDL_SetWindowMinimumSize(window_, 320, 240 + MenuBarHeight());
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
// [SECTION] Presenting
// -----------------------------------------------------------------------------------------------

bool SdlWindow::SameAsOnScreen(const void* pixels, int width, int height, int pitch,
                               const uint32_t* palette) {
  int drawableW = 0, drawableH = 0;
  SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
  OnScreen& s = onScreen_;
  const size_t bytes = static_cast<size_t>(pitch) * height;
  const bool menuStill = devView_ == nullptr && (!mode_.windowed || imguiIdle_);
  if (s.valid && menuStill && s.width == width && s.height == height && s.pitch == pitch &&
      s.drawableWidth == drawableW && s.drawableHeight == drawableH &&
      s.hasPalette == (palette != nullptr) &&
      (palette == nullptr || std::memcmp(s.palette.data(), palette, sizeof(s.palette)) == 0) &&
      std::memcmp(s.pixels.data(), pixels, bytes) == 0) {
    return true;
  }
  s.valid = pitch > 0 && bytes <= s.pixels.size();
  if (!s.valid) return false;
  std::memcpy(s.pixels.data(), pixels, bytes);
  if (palette != nullptr) std::memcpy(s.palette.data(), palette, sizeof(s.palette));
  s.width = width;
  s.height = height;
  s.pitch = pitch;
  s.drawableWidth = drawableW;
  s.drawableHeight = drawableH;
  s.hasPalette = palette != nullptr;
  return false;
}

void SdlWindow::Show(const void* pixels, int width, int height, int pitch,
                     const uint32_t* palette) {
  if (window_ == nullptr || width <= 0 || height <= 0 || width > 640 || height > 480) return;
  // Many frames repeat the last one (menus, pauses, still scenes): the screen already shows it,
  // so nothing is uploaded, drawn or swapped.
  if (SameAsOnScreen(pixels, width, height, pitch, palette)) {
    ++stats_.unchanged;
    return;
  }
  const uint64_t start = SDL_GetPerformanceCounter();
  const double startCpu = ProcessCpuMs();
  const uint8_t depth = palette != nullptr ? 2 : (pitch >= width * 4 ? 1 : 0);
  const void* upload = pixels;
  int rowPixels = pitch / (depth == 0 ? 2 : 4);
  if (depth == 2) {
    // The 8-bit display's palette is applied here, as the screen's own palette would.
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = bytes + static_cast<size_t>(y) * pitch;
      uint32_t* out = expanded_.data() + static_cast<size_t>(y) * width;
      for (int x = 0; x < width; ++x) out[x] = palette[row[x]];
    }
    upload = expanded_.data();
    rowPixels = width;
  }
  const bool wide = depth != 0;
  const GLenum format = wide ? GL_BGRA : GL_RGB;
  const GLenum type = wide ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_SHORT_5_6_5;
  gl_->BindTexture(GL_TEXTURE_2D, texture_);
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  const uint8_t kind = wide ? 1 : 0;
  if (width != textureWidth_ || height != textureHeight_ || kind != textureDepth_) {
    // Only when the mode changes: a new texture of the picture's size and kind.
    gl_->TexImage2D(GL_TEXTURE_2D, 0, wide ? GL_RGBA8 : GL_RGB565, width, height, 0, format, type,
                    upload);
    SetNearest();
    // The pixels carry no alpha (0x00RRGGBB): the picture is opaque.
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    textureWidth_ = width;
    textureHeight_ = height;
    textureDepth_ = kind;
  } else {
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, type, upload);
  }
  gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  havePicture_ = true;
  Render(nullptr, nullptr, nullptr);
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
  Render(nullptr, nullptr, nullptr);
  SDL_GL_SwapWindow(window_);
}

bool SdlWindow::Capture(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (window_ == nullptr) return false;
  Render(nullptr, nullptr, nullptr);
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

void SdlWindow::Render(DialogModel* dialog, DialogHandler* handler, bool* dialogDone) {
  int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
  SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const double scale = windowW > 0 ? static_cast<double>(drawableW) / windowW : 1.0;
  const int menu = static_cast<int>(std::lround(MenuBarHeight() * scale));

  gl_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_->Viewport(0, 0, drawableW, drawableH);
  gl_->ClearColor(0, 0, 0, 1);
  if (havePicture_) {
    PictureRect r =
        PlacePicture(mode_.windowed, mode_.width, mode_.height, drawableW, drawableH - menu);
    r.y += menu;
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
    PictureRect r =
        PlacePicture(mode_.windowed, mode_.width, mode_.height, drawableW, drawableH - menu);
    r.y += menu;
    DrawDevView(*devView_, r, scale);
  }
  if (mode_.windowed) DrawMenuBar();
  if (dialog != nullptr) *dialogDone = DrawDialog(*dialog, *handler);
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
      gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, drawableW, menu, 0, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
      SetNearest();
      menuWidth_ = drawableW;
      menuHeight_ = menu;
    }
    gl_->CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, drawableH - menu, drawableW, menu);
    menuCached_ = true;
  }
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
  gl_->DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  gl_->Viewport(0, 0, drawableW, drawableH);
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
  return imgui_ &&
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

// -----------------------------------------------------------------------------------------------
// [SECTION] Dialogs
// -----------------------------------------------------------------------------------------------

namespace {

constexpr const char* kButtonNames[10] = {"Button 0", "Button 1", "Button 2", "Button 3",
                                          "Button 4", "Button 5", "Button 6", "Button 7",
                                          "Button 8", "Button 9"};

void CentredText(const char* text) {
  const float width = ImGui::CalcTextSize(text).x;
  const float avail = ImGui::GetContentRegionAvail().x;
  if (avail > width) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (avail - width) / 2);
  ImGui::TextUnformatted(text);
}

bool DrawAbout(DialogModel& m, DialogHandler& h) {
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 290);
  CentredText("Zephrin Engine 2008 Revision");
  ImGui::TextUnformatted("A data-driven engine for 2D platform games.");
  ImGui::Spacing();
  ImGui::TextUnformatted("Game Description:");
  ImGui::TextWrapped("%s", m.description);
  ImGui::PopTextWrapPos();
  ImGui::Spacing();
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 120);
  return ImGui::Button("OK", ImVec2(60, 0)) && h.Command(kAboutOk);
}

bool DrawVideoSetup(DialogModel& m, DialogHandler& h) {
  ImGui::TextUnformatted("Screen Size");
  ImGui::BeginGroup();
  ImGui::TextUnformatted("Window");
  ImGui::SetNextItemWidth(100);
  ImGui::Combo("##window", &m.windowIndex, kVideoSizeNames, 2);
  ImGui::EndGroup();
  ImGui::SameLine(0, 24);
  ImGui::BeginGroup();
  ImGui::TextUnformatted("Full Screen");
  ImGui::SetNextItemWidth(100);
  ImGui::Combo("##fullscreen", &m.fullScreenIndex, kVideoSizeNames, 4);
  ImGui::EndGroup();
  ImGui::Separator();
  ImGui::TextUnformatted("Full Screen Colour Depth");
  // Radio buttons of one group: choosing one clears the others.
  if (ImGui::RadioButton("8-bit", m.depth8)) m.depth8 = true, m.depth16 = m.depth32 = false;
  ImGui::SameLine();
  if (ImGui::RadioButton("16-bit", m.depth16)) m.depth16 = true, m.depth8 = m.depth32 = false;
  ImGui::SameLine();
  if (ImGui::RadioButton("32-bit", m.depth32)) m.depth32 = true, m.depth8 = m.depth16 = false;
  ImGui::Separator();
  ImGui::TextUnformatted("Sound");
  ImGui::Checkbox("Music", &m.music);
  ImGui::Spacing();
  bool done = false;
  if (ImGui::Button("OK", ImVec2(70, 0))) done = h.Command(kVideoOk);
  ImGui::SameLine();
  if (ImGui::Button("Cancel", ImVec2(70, 0))) done = h.Command(kVideoCancel);
  return done;
}

bool DrawControlSetup(DialogModel& m, DialogHandler& h) {
  bool done = false;
  auto control = [&](int i, float width) {
    const ControlButton& b = kControlButtons[i];
    if (ImGui::Button(b.caption, ImVec2(width, 0))) done = h.Command(b.id) || done;
  };
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 4));
  ImGui::TextUnformatted("Player 1");
  // The directions as a cross.
  const float side = 44;
  ImGui::BeginGroup();
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + side + 4);
  control(0, side);
  control(2, side);
  ImGui::SameLine(0, side + 8);
  control(3, side);
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + side + 4);
  control(1, side);
  ImGui::Spacing();
  ImGui::Checkbox("Use Gamepad", &m.useGamepad);
  ImGui::EndGroup();
  ImGui::SameLine(0, 10);
  // The buttons, each with the controller button that presses it.
  ImGui::BeginGroup();
  int32_t* lists[4] = {&m.buttonA, &m.buttonB, &m.buttonC, &m.buttonStart};
  static constexpr const char* kListIds[4] = {"##1034", "##1038", "##1039", "##1040"};
  for (int i = 0; i < 4; ++i) {
    control(4 + i, 64);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(84);
    ImGui::Combo(kListIds[i], lists[i], kButtonNames, 10);
  }
  ImGui::EndGroup();
  ImGui::PopStyleVar();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 290);
  ImGui::TextWrapped("%s", m.prompt);
  ImGui::PopTextWrapPos();
  if (ImGui::Button("OK", ImVec2(70, 0))) done = h.Command(kControlsOk) || done;
  ImGui::SameLine();
  if (ImGui::Button("Cancel", ImVec2(70, 0))) done = h.Command(kControlsCancel) || done;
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
          // The author's mode's own keys: overlay, watch panel, pause and one tick.
          const SDL_Scancode sc = ev.key.keysym.scancode;
          const int32_t devKey = sc == SDL_SCANCODE_F3   ? kKeyF3
                                 : sc == SDL_SCANCODE_F7 ? kKeyF7
                                 : sc == SDL_SCANCODE_F8 ? kKeyF8
                                 : sc == SDL_SCANCODE_F9 ? kKeyF9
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
        if (const int32_t key = HotKey(ev.key.keysym.scancode)) {
          event = {EventKind::kKey, key};
          return true;
        }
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
