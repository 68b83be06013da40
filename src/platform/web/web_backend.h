// The web backend's clock, display, input and window services, over emscripten's html5 API and
// the page's script (apps/zephrin-web/page.js, which owns the canvas, the toolbar and the
// dialogs). Only this folder includes emscripten's headers.
//
// - Clock: the browser's monotonic milliseconds. The page's frame callback paces the ticks (see
//   frame_pacer.h), so WaitUntil is never needed and returns at once.
// - Display: 8-bit frames with their 32-bit palette (TakesIndexedFrames: the core hands over the
//   frame's bytes instead of converting them), turned into the canvas's RGBA bytes in one pass
//   and put on the canvas once per screen refresh; the page scales the canvas by whole multiples
//   with sharp pixels. Full screen is the browser's.
// - Input: the keyboard through key events translated to the engine's scan codes; the first
//   connected gamepad through the Gamepad API in the desktop's numbering; the page's on-screen
//   controls added to both as the keys and buttons mapped to them (touch_controls.h).
// - Ui: hot keys (F1, F2, F4, F5, F6; Esc does not quit a page), the toolbar's commands and the
//   page's dialog buttons as events; message boxes shown by the page; the core's About and Set
//   Controls dialogs drawn as the page's HTML dialogs (the Video/Audio Setup closes at once:
//   window sizes and depths mean nothing in a page).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zephrin::platform::web {

class WebBackend : public Clock, public Display, public InputDevice, public Ui {
 public:
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Starts listening to keys, focus and mouse buttons on the page.
  void Listen();

  // Clock: milliseconds.
  uint64_t Frequency() override { return 1000; }
  uint64_t Counter() override;
  void WaitUntil(uint64_t target) override { (void)target; }

  // Display.
  DisplayResult SetMode(const DisplayMode& mode) override;
  void SetCaption(const char* caption) override;
  uint8_t Depth() override { return 1; }
  void Show(const void* pixels, int width, int height, int pitch, const uint32_t* palette) override;
  bool ScalesPicture() override { return true; }
  bool TakesIndexedFrames() override { return true; }
  // Puts the last frame shown on the canvas when it changed since the last call.
  void PutOnCanvas();

  // Input.
  bool ReadKeyboard(uint8_t* state256) override;
  bool OpenController() override;
  bool ReadController(ControllerState& state) override;
  // The virtual keys down now (and the mouse buttons: 1 left, 2 right, 4 middle), for the Set
  // Controls dialog.
  const uint8_t* VirtualKeys() const { return virtualKeys_.data(); }
  // Releases every key (the page lost the focus: their key-up events will not come).
  void ReleaseKeys();
  // The controls the page's on-screen controls hold now (bit 0 Up ... bit 7 Start), read at
  // every poll through `controlMap` (the engine's, set before the first tick).
  void SetTouchControls(uint8_t bits) { touchControls_ = bits; }
  const uint8_t* controlMap = nullptr;

  // Ui.
  bool PollEvent(Event& event) override;
  void PushEvent(const Event& event) { events_.push_back(event); }
  void MessageBox(const char* text, const char* caption) override;
  bool DrawsDialogs() override { return true; }
  void ShowDialog(DialogModel* model) override;
  bool ReadVirtualKeys(uint8_t* keys256) override;
  // True while the page shows one of the core's dialogs.
  bool DialogShown() const { return dialogOpen_; }

  // Key and mouse events from html5.h, by the callbacks Listen() installs.
  bool OnKey(bool down, const char* code, const char* key, bool repeat, bool ctrlOrMeta);
  void OnMouseButton(bool down, int button);

 private:
  std::array<uint8_t, 256> keyboard_ = {};
  std::array<uint8_t, 256> virtualKeys_ = {};
  std::deque<Event> events_;
  std::vector<uint32_t> rgba_;  // the canvas's bytes, R G B A per pixel
  std::array<uint32_t, 256> canvasPalette_ = {};
  uint8_t touchControls_ = 0;
  bool dirty_ = false;
  // While set, key events go to the page's dialog: no hot keys, and every key's browser action
  // is held back so that a key being captured does not press the dialog's buttons.
  bool dialogOpen_ = false;
  const DialogModel* dialog_ = nullptr;  // the dialog the page shows
  char prompt_[64] = {};                 // the Set Controls prompt the page shows
  bool listening_ = false;
};

}  // namespace zephrin::platform::web
