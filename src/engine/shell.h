// The window shell: the display state machine, reset, the hot keys and the menu commands, over
// the Display and Ui interfaces. Its state and the menu bar are platform/shell_state.h.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/shell_state.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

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

// Every event of the backend: quit, hot keys, menu commands, dialog commands, focus, window moves.
// While a dialog is open the hot keys and menu commands do nothing, and quit closes the dialog
// (as its close box would) before it stops the engine.
void HandleShellEvent(Engine& e, const platform::Event& event);

}  // namespace zephrin::engine
