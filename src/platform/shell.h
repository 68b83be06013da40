// The window shell: display settings and the display state machine, the menu commands and hot
// keys, and the state of the setup dialogs. Everything here is core code over the Display and Ui
// interfaces; a backend only makes windows, draws and reports.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zephrin {
struct Engine;
}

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
// The author's mode only: F7 the watch panel, F8 pause, F9 one tick while paused.
inline constexpr int32_t kKeyF7 = 118;
inline constexpr int32_t kKeyF8 = 119;
inline constexpr int32_t kKeyF9 = 120;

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
  // clears `stepTick`). All stay false otherwise.
  bool devMode = false;
  bool debugOverlay = false;
  bool watchPanel = false;
  bool paused = false;
  bool stepTick = false;
};

// The full-screen sizes of the setup dialog's list, by index.
inline constexpr int32_t kFullScreenWidths[4] = {320, 640, 800, 1024};
inline constexpr int32_t kFullScreenHeights[4] = {240, 480, 600, 768};

// Creates the display at start-up: the caption, a 320x240 window, the depth in use. Failure
// shows the matching message box and returns false (start-up then fails).
bool CreateDisplay(Engine& e);

// Toggles between window and full screen; with `onlyLeaveFullScreen` it only leaves full screen
// and does nothing in a window. The window rectangle is saved whenever it is called in a window.
// False when the new mode could not be made (the display stays not ready).
bool SwitchScreenMode(Engine& e, bool onlyLeaveFullScreen);

// Focus changes: in full screen losing the focus stops presenting until it comes back.
void DisplayDeactivated(Engine& e);
void DisplayActivated(Engine& e);

// The window was moved or resized: records the client rectangle again (windowed only).
void DisplayWindowMoved(Engine& e);

// The setup dialog's choices (indexes into its lists; other values leave a setting alone).
// A changed window size makes the saved window rectangle the new size around its centre (for a
// window at its own size: out from 320x240 to 640x480, or in, by 160 pixels left and right and
// 120 top and bottom) and sets the display state to 0: the caller then rebuilds the window.
void ApplySetupChoices(Engine& e, int32_t fullScreenIndex, int32_t windowIndex, int32_t depthIndex);

// Reset: reads the game configuration again, runs the start-up selection, forgets the stage
// folder. `fade`: then fades all 256 palette entries to black (the menu command; F2 does not).
void ResetGame(Engine& e, bool fade);

// A hot key (virtual-key code); keys other than Esc, F1, F2, F4, F5, F6 do nothing, except F3,
// F7, F8 and F9 in the author's mode.
void HandleHotKey(Engine& e, int32_t key);

// A menu command id; unknown ids do nothing.
void HandleMenuCommand(Engine& e, int32_t command);

// Every event of the backend other than quit: hot keys, menu commands, focus, window moves.
void HandleShellEvent(Engine& e, const Event& event);

}  // namespace zephrin::platform
