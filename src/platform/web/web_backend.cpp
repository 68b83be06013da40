// The web backend's clock, display, input and window services.
#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/dialog_model.h"
#include "platform/shell_state.h"
#include "platform/web/gamepad_map.h"
#include "platform/web/key_codes.h"
#include "platform/web/touch_controls.h"

namespace zephrin::platform::web {
namespace {

// The page's side (page.js keeps these on its Zephrin object).
EM_JS(void, js_put_frame, (const uint8_t* rgba), { Zephrin.putFrame(rgba); });
EM_JS(void, js_set_title, (const char* title), { Zephrin.setTitle(UTF8ToString(title)); });
EM_JS(void, js_set_full_screen, (int on), { Zephrin.setFullScreen(!!on); });
EM_JS(void, js_message_box, (const char* text, const char* caption),
      { Zephrin.messageBox(UTF8ToString(text), UTF8ToString(caption)); });
EM_JS(void, js_open_about, (const char* description),
      { Zephrin.openAbout(UTF8ToString(description)); });
EM_JS(void, js_controls_open, (int useGamepad, int a, int b, int c, int start, const char* prompt),
      {
        Zephrin.controlsOpen(!!useGamepad, [ a, b, c, start ], UTF8ToString(prompt));
      });
EM_JS(void, js_controls_prompt, (const char* prompt),
      { Zephrin.controlsPrompt(UTF8ToString(prompt)); });
EM_JS(void, js_dialog_close, (), { Zephrin.dialogClose(); });

constexpr int kWidth = 320, kHeight = 240;

EM_BOOL KeyCallback(int type, const EmscriptenKeyboardEvent* e, void* user) {
  auto* self = static_cast<WebBackend*>(user);
  return self->OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, e->code, e->key, e->repeat,
                     e->ctrlKey || e->metaKey);
}

EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* e, void* user) {
  static_cast<WebBackend*>(user)->OnMouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, e->button);
  return EM_FALSE;
}

EM_BOOL BlurCallback(int, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebBackend*>(user)->ReleaseKeys();
  return EM_FALSE;
}

bool IsHotKey(uint8_t vk) {
  return vk == kKeyF1 || vk == kKeyF2 || vk == kKeyF4 || vk == kKeyF5 || vk == kKeyF6;
}

}  // namespace

WebBackend::WebBackend() : rgba_(static_cast<size_t>(kWidth) * kHeight, 0xFF000000u) {}

WebBackend::~WebBackend() {
  if (!listening_) return;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void WebBackend::Listen() {
  listening_ = true;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyCallback);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyCallback);
  emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, MouseCallback);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, MouseCallback);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, BlurCallback);
}

uint64_t WebBackend::Counter() {
  return static_cast<uint64_t>(emscripten_get_now());
}

// --- Display ----------------------------------------------------------------------------------

DisplayResult WebBackend::SetMode(const DisplayMode& mode) {
  js_set_full_screen(mode.windowed ? 0 : 1);
  return DisplayResult::kOk;
}

void WebBackend::SetCaption(const char* caption) {
  js_set_title(caption);
}

namespace {

// 0x00RRGGBB as the canvas's bytes R, G, B, A (opaque) read as one little-endian word.
uint32_t CanvasWord(uint32_t c) {
  return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

}  // namespace

void WebBackend::Show(const void* pixels, int width, int height, int pitch,
                      const uint32_t* palette) {
  // 320x240 frames (the page scales them): the frame's bytes with the 0x00RRGGBB palette they
  // are shown through (TakesIndexedFrames), or 32-bit 0x00RRGGBB pixels where the core
  // converted them itself. Either way one pass writes the canvas's bytes, which the page puts on
  // the canvas as they lie in memory.
  if (width != kWidth || height != kHeight) return;
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  uint32_t* out = rgba_.data();
  if (palette != nullptr) {
    for (int i = 0; i < 256; ++i) canvasPalette_[i] = CanvasWord(palette[i]);
    for (int y = 0; y < kHeight; ++y) {
      const uint8_t* row = bytes + static_cast<size_t>(y) * pitch;
      for (int x = 0; x < kWidth; ++x) *out++ = canvasPalette_[row[x]];
    }
  } else {
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(bytes + static_cast<size_t>(y) * pitch);
      for (int x = 0; x < kWidth; ++x) *out++ = CanvasWord(row[x]);
    }
  }
  dirty_ = true;
}

void WebBackend::PutOnCanvas() {
  if (!dirty_) return;
  dirty_ = false;
  js_put_frame(reinterpret_cast<const uint8_t*>(rgba_.data()));
}

// --- Input ------------------------------------------------------------------------------------

bool WebBackend::OnKey(bool down, const char* code, const char* key, bool repeat, bool ctrlOrMeta) {
  const uint8_t scan = ScanCodeOfKey(code);
  const uint8_t vk = VirtualKeyOfKey(code, key);
  if (scan != 0) keyboard_[scan] = down ? 0x80 : 0;
  // Browsers call both Enter keys "Enter", and players expect either to press what Enter does
  // (Start, on most games): the keypad's also holds the main key's scan code.
  if (scan == kScanNumpadEnter) keyboard_[kScanEnter] = down ? 0x80 : 0;
  if (vk != 0) {
    virtualKeys_[vk] = down ? 0x80 : 0;
    if (const uint8_t generic = GenericModifier(vk)) virtualKeys_[generic] = down ? 0x80 : 0;
  }
  if (dialogOpen_) return EM_TRUE;
  if (down && !repeat && IsHotKey(vk)) events_.push_back({EventKind::kKey, vk});
  // The browser keeps its own shortcuts (with Ctrl or Cmd, full screen on F11, tools on F12)
  // and keys the game does not know; the game's keys do not scroll the page.
  if (ctrlOrMeta || scan == 0 || vk == 122 || vk == 123) return EM_FALSE;
  return EM_TRUE;
}

void WebBackend::OnMouseButton(bool down, int button) {
  static constexpr uint8_t kButtonKeys[3] = {1, 4, 2};  // left, middle, right
  if (button >= 0 && button < 3) virtualKeys_[kButtonKeys[button]] = down ? 0x80 : 0;
}

void WebBackend::ReleaseKeys() {
  keyboard_.fill(0);
  virtualKeys_.fill(0);
}

bool WebBackend::ReadKeyboard(uint8_t* state256) {
  std::memcpy(state256, keyboard_.data(), 256);
  if (controlMap != nullptr) {
    ControllerState unused;
    AddTouchControls(touchControls_, controlMap, state256, unused);
  }
  return true;
}

namespace {

// The first connected pad, read fresh from the browser.
bool FirstPad(BrowserPad& pad) {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent g;
    if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) {
      continue;
    }
    pad.standardMapping = std::strcmp(g.mapping, "standard") == 0;
    pad.axisCount = g.numAxes;
    pad.buttonCount = g.numButtons;
    for (int a = 0; a < g.numAxes && a < 64; ++a) pad.axes[a] = g.axis[a];
    for (int b = 0; b < g.numButtons && b < 64; ++b) pad.buttons[b] = g.digitalButton[b] != 0;
    return true;
  }
  return false;
}

}  // namespace

bool WebBackend::OpenController() {
  BrowserPad pad;
  return FirstPad(pad);
}

bool WebBackend::ReadController(ControllerState& state) {
  // A pad unplugged while playing gives the neutral state; one plugged in is read from then on.
  BrowserPad pad;
  state = FirstPad(pad) ? PadToController(pad) : ControllerState{};
  if (controlMap != nullptr) {
    uint8_t unused[256] = {};
    AddTouchControls(touchControls_, controlMap, unused, state);
  }
  return true;
}

// --- Ui ---------------------------------------------------------------------------------------

bool WebBackend::PollEvent(Event& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void WebBackend::MessageBox(const char* text, const char* caption) {
  js_message_box(text, caption);
}

void WebBackend::ShowDialog(DialogModel* model) {
  if (model == nullptr) {
    if (dialogOpen_) js_dialog_close();
    dialogOpen_ = false;
    dialog_ = nullptr;
    ReleaseKeys();  // their key-up events went to the page's dialog
    return;
  }
  if (dialog_ != model) {
    dialog_ = model;
    switch (model->kind) {
      case DialogKind::kAbout:
        js_open_about(model->description);
        dialogOpen_ = true;
        break;
      case DialogKind::kControlSetup:
        js_controls_open(model->useGamepad ? 1 : 0, model->buttonA, model->buttonB, model->buttonC,
                         model->buttonStart, model->prompt);
        std::memcpy(prompt_, model->prompt, sizeof(prompt_));
        dialogOpen_ = true;
        break;
      case DialogKind::kVideoSetup:
        // Window sizes and depths mean nothing in a page (it scales the picture itself, and the
        // toolbar switches the sound): the dialog closes at once, changing nothing.
        PushEvent({EventKind::kDialogCommand, kDialogClose});
        break;
    }
    return;
  }
  if (model->kind == DialogKind::kControlSetup &&
      std::memcmp(prompt_, model->prompt, sizeof(prompt_)) != 0) {
    std::memcpy(prompt_, model->prompt, sizeof(prompt_));
    js_controls_prompt(model->prompt);
  }
}

bool WebBackend::ReadVirtualKeys(uint8_t* keys256) {
  std::memcpy(keys256, virtualKeys_.data(), 256);
  return true;
}

}  // namespace zephrin::platform::web
