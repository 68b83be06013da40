// The window shell's state and vocabulary: the menu bar with its command ids, the hot keys, the
// display settings and the display state. The engine's shell (engine/shell.h) acts on them over
// the Display and Ui interfaces; a backend reads the menu bar and reports commands and keys.
#pragma once

#include <cstdint>

#include "platform/dialog_model.h"
#include "platform/platform.h"

namespace zephrin::platform {

// Menu command ids.
inline constexpr int32_t kCommandReset = 40001;
inline constexpr int32_t kCommandQuit = 40006;
inline constexpr int32_t kCommandAbout = 40008;
inline constexpr int32_t kCommandVideoSetup = 40009;
inline constexpr int32_t kCommandFullScreen = 40011;
inline constexpr int32_t kCommandControlSetup = 40012;

// Hot keys, as virtual-key codes.
inline constexpr int32_t kKeyEscape = 27;
inline constexpr int32_t kKeyF1 = 112;
inline constexpr int32_t kKeyF2 = 113;
inline constexpr int32_t kKeyF3 = 114;  // the author's debug overlay, only in the author's mode
inline constexpr int32_t kKeyF4 = 115;
inline constexpr int32_t kKeyF5 = 116;
inline constexpr int32_t kKeyF6 = 117;
// The author's mode only: F7 the watch panel, F8 pause, F9 one tick while paused, F11 the
// profiler.
inline constexpr int32_t kKeyF7 = 118;
inline constexpr int32_t kKeyF8 = 119;
inline constexpr int32_t kKeyF9 = 120;
inline constexpr int32_t kKeyF11 = 122;
// The player program's save states (never the engine's): F10 saves, F12 loads, 1-9 pick the slot.
inline constexpr int32_t kKeyF10 = 121;
inline constexpr int32_t kKeyF12 = 123;

// One line of the window's menu bar: a popup title starts a popup; an item with command 0 is a
// separator.
struct MenuLine {
  const char* popup;  // non-null: a new popup with this title
  const char* text;
  int32_t command;
};

inline constexpr MenuLine kMenuBar[] = {
    {"Game", "Reset (F2)", kCommandReset},
    {nullptr, nullptr, 0},
    {nullptr, "Quit (ESC)", kCommandQuit},
    {"Options", "Full Screen (F4)", kCommandFullScreen},
    {nullptr, nullptr, 0},
    {nullptr, "Video/Audio Setup (F5)", kCommandVideoSetup},
    {nullptr, nullptr, 0},
    {nullptr, "Control Setup (F6)", kCommandControlSetup},
    {"Help", "About (F1)", kCommandAbout},
};

// Display state: 0 not ready, 1 ready, 2 lost (full screen without the focus).
enum DisplayStateValue : uint8_t { kDisplayNotReady = 0, kDisplayReady = 1, kDisplayLost = 2 };

struct ShellState {
  bool windowed = true;
  uint8_t fullScreenSize = 0;    // 0 320x240, 1 640x480, 2 800x600, 3 1024x768
  uint8_t fullScreenDepth = 16;  // bits: 8, 16 or 32
  uint8_t windowSize = 0;        // 0 320x240, 1 640x480
  // Ready from the start, so that a backend without a screen presents from the first tick;
  // CreateDisplay sets it from the real display.
  uint8_t displayState = kDisplayReady;
  Rect savedWindow;  // restored when leaving full screen
  Rect clientRect;   // the client area in screen coordinates, kept up to date by WindowMoved
  // The Control Setup key capture: 0 none, 1-8 the control awaiting a key (control index + 1).
  // Lives for the whole run: a capture left pending goes on when the dialog opens again.
  int32_t captureState = 0;
  // The author's mode (zephrin --dev): F3 toggles the debug overlay, F7 the watch panel, F8
  // pauses the game, F9 asks for one tick while it is paused (the player program runs it and
  // clears `stepTick`), F11 toggles the profiler. All stay false otherwise.
  bool devMode = false;
  bool debugOverlay = false;
  bool watchPanel = false;
  bool paused = false;
  bool stepTick = false;
  bool profiler = false;
  // The dialog open over the frozen game (engine/dialogs.h): while `dialogOpen`, no tick runs and
  // every loop pass shows `dialog` to the backend. `dialogTimerAt`: the engine clock's count at
  // which the key-capture timer runs next.
  bool dialogOpen = false;
  DialogModel dialog;
  uint64_t dialogTimerAt = 0;
};

// The full-screen sizes of the setup dialog's list, by index.
inline constexpr int32_t kFullScreenWidths[4] = {320, 640, 800, 1024};
inline constexpr int32_t kFullScreenHeights[4] = {240, 480, 600, 768};

}  // namespace zephrin::platform
