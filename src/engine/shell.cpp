// The window shell: display state machine, reset, hot keys and menu commands. Their state and
// the menu bar are platform/shell_state.h, which the SDL backend reads.
#include "engine/shell.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "audio/audio.h"
#include "data/game_config.h"
#include "engine/dialogs.h"
#include "engine/engine.h"
#include "engine/present.h"
#include "graphics/palette.h"
#include "menus/start_menu.h"

namespace zephrin::engine {

// The shell's vocabulary (command ids, key codes, display states) is the platform's.
using namespace platform;

namespace {

// Doubled (640x480) when windowed at 640x480 or full screen at 640x480; single otherwise, and
// 800x600 and 1024x768 are stretched from the single picture.
bool DoubledLayout(const ShellState& s) {
  return s.windowed ? s.windowSize == 1 : s.fullScreenSize == 1;
}

DisplayMode ModeOf(const ShellState& s) {
  DisplayMode mode;
  mode.windowed = s.windowed;
  mode.depthBits = s.fullScreenDepth;
  if (s.windowed) {
    mode.width = s.windowSize == 1 ? 640 : 320;
    mode.height = s.windowSize == 1 ? 480 : 240;
  } else {
    mode.width = kFullScreenWidths[s.fullScreenSize];
    mode.height = kFullScreenHeights[s.fullScreenSize];
  }
  return mode;
}

void ShowMessage(Engine& e, const char* text, const char* caption) {
  if (e.platform.ui != nullptr) e.platform.ui->MessageBox(text, caption);
}

// Makes the window or full screen for the current settings and takes the depth in use.
DisplayResult CreateSurfaces(Engine& e, const DisplayMode& mode) {
  const DisplayResult result = e.platform.display->SetMode(mode);
  if (result == DisplayResult::kUnsuitableDepth) {
    ShowMessage(e,
                "This Colour Depth is not suitable for Zephrin. Please use either 16bit or 32bit "
                "colour mode",
                "Colour Depth Error");
  }
  if (result != DisplayResult::kOk) return result;
  e.present.doubled = DoubledLayout(e.shell);
  engine::ReadDisplayDepth(e);
  if (e.shell.windowed) e.shell.clientRect = e.platform.display->ClientRect();
  return result;
}

// Leaves full screen and opens the Video/Audio Setup dialog; when the dialog closes having
// changed the window's size (the display state is then 0), the window is made again.
void SetupSequence(Engine& e) {
  SwitchScreenMode(e, true);
  OpenDialog(e, platform::DialogKind::kVideoSetup);
}

}  // namespace

bool CreateDisplay(Engine& e) {
  if (e.platform.display == nullptr) return false;
  e.shell.displayState = kDisplayNotReady;
  e.platform.display->SetCaption(e.config.title);
  const DisplayResult result = CreateSurfaces(e, ModeOf(e.shell));
  if (result == DisplayResult::kFailed) {
    ShowMessage(e, "Couldn't create the Direct Draw object!", "Erroz");
  }
  if (result != DisplayResult::kOk) return false;
  e.shell.displayState = kDisplayReady;
  return true;
}

bool SwitchScreenMode(Engine& e, bool onlyLeaveFullScreen) {
  ShellState& s = e.shell;
  if (e.platform.display == nullptr) return false;
  if (s.windowed) s.savedWindow = e.platform.display->WindowRect();
  if (onlyLeaveFullScreen && s.windowed) return true;
  s.displayState = kDisplayNotReady;
  s.windowed = !s.windowed;
  DisplayMode mode = ModeOf(s);
  if (s.windowed) {
    mode.hasRect = true;
    mode.rect = s.savedWindow;
  }
  if (CreateSurfaces(e, mode) != DisplayResult::kOk) return false;
  s.displayState = kDisplayReady;
  return true;
}

void DisplayDeactivated(Engine& e) {
  if (!e.shell.windowed && e.shell.displayState != kDisplayNotReady) {
    e.shell.displayState = kDisplayLost;
  }
}

void DisplayActivated(Engine& e) {
  if (!e.shell.windowed && e.shell.displayState == kDisplayLost) {
    e.shell.displayState = kDisplayReady;
  }
}

void DisplayWindowMoved(Engine& e) {
  if (e.shell.windowed && e.platform.display != nullptr) {
    e.shell.clientRect = e.platform.display->ClientRect();
  }
}

void ApplySetupChoices(Engine& e, int32_t fullScreenIndex, int32_t windowIndex,
                       int32_t depthIndex) {
  ShellState& s = e.shell;
  if (fullScreenIndex >= 0 && fullScreenIndex <= 3) {
    s.fullScreenSize = static_cast<uint8_t>(fullScreenIndex);
  }
  if ((windowIndex == 0 || windowIndex == 1) && windowIndex != s.windowSize) {
    // Grow or shrink around the window's centre. A window at its own size grows by 160 pixels
    // on the left and right and 120 at the top and bottom; one the player resized by hand keeps
    // its centre too, which the fixed steps would move.
    Rect& w = s.savedWindow;
    const int64_t width = int64_t{w.right} - w.left, height = int64_t{w.bottom} - w.top;
    const int64_t oldWidth = 320 * (s.windowSize + 1), oldHeight = 240 * (s.windowSize + 1);
    // The part above the picture (the menu bar): exact for a window at its own size, else what
    // is left over a 4:3 picture as wide as the window.
    const int64_t above = width == oldWidth && height >= oldHeight
                              ? height - oldHeight
                              : std::clamp<int64_t>(height - width * 3 / 4, 0, 32);
    const int64_t newWidth = 320 * (windowIndex + 1), newHeight = 240 * (windowIndex + 1) + above;
    const int64_t left = w.left + width / 2 - newWidth / 2;
    const int64_t top = w.top + height / 2 - newHeight / 2;
    w.left = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN / 2, INT32_MAX / 2));
    w.top = static_cast<int32_t>(std::clamp<int64_t>(top, INT32_MIN / 2, INT32_MAX / 2));
    w.right = static_cast<int32_t>(w.left + newWidth);
    w.bottom = static_cast<int32_t>(w.top + newHeight);
    s.windowSize = static_cast<uint8_t>(windowIndex);
    s.displayState = kDisplayNotReady;
  }
  static constexpr uint8_t kDepths[3] = {8, 16, 32};
  if (depthIndex >= 0 && depthIndex <= 2) s.fullScreenDepth = kDepths[depthIndex];
}

void ResetGame(Engine& e, bool fade) {
  data::ReadGameConfig(e.config, e.pack);
  menus::StartMenuSetup(MenusOf(e));
  data::ForgetStageFolder(e.config);
  if (fade) graphics::SetFade(e.gfx, 0, 0, 0, 255, 0, 255);
}

void HandleHotKey(Engine& e, int32_t key) {
  // F11 is tested before the switch: as one more case, the switch's code made bench_tick_rate
  // about a fifth slower (measured; the code that runs ticks is elsewhere, so most likely how
  // the build lays out the engine's code). This way the rate stays as it was.
  if (key == kKeyF11) {
    if (e.shell.devMode) e.shell.profiler = !e.shell.profiler;
    return;
  }
  switch (key) {
    case kKeyEscape:
      e.core.running = 0;
      break;
    case kKeyF1:
      SwitchScreenMode(e, true);
      OpenDialog(e, platform::DialogKind::kAbout);
      break;
    case kKeyF2:
      ResetGame(e, false);
      break;
    case kKeyF3:
      if (e.shell.devMode) e.shell.debugOverlay = !e.shell.debugOverlay;
      break;
    case kKeyF7:
      if (e.shell.devMode) e.shell.watchPanel = !e.shell.watchPanel;
      break;
    case kKeyF8:
      if (e.shell.devMode) e.shell.paused = !e.shell.paused;
      break;
    case kKeyF9:
      if (e.shell.devMode && e.shell.paused) e.shell.stepTick = true;
      break;
    case kKeyF4:
      SwitchScreenMode(e, false);
      break;
    case kKeyF5:
      SetupSequence(e);
      break;
    case kKeyF6:
      SwitchScreenMode(e, true);
      OpenDialog(e, platform::DialogKind::kControlSetup);
      break;
    default:
      break;
  }
}

void HandleMenuCommand(Engine& e, int32_t command) {
  switch (command) {
    case kCommandReset:
      ResetGame(e, true);
      break;
    case kCommandQuit:
      e.core.running = 0;
      break;
    case kCommandAbout:
      OpenDialog(e, platform::DialogKind::kAbout);
      break;
    case kCommandVideoSetup:
      SetupSequence(e);
      break;
    case kCommandFullScreen:
      SwitchScreenMode(e, false);
      break;
    case kCommandControlSetup:
      SwitchScreenMode(e, true);
      OpenDialog(e, platform::DialogKind::kControlSetup);
      break;
    default:
      break;
  }
}

void HandleShellEvent(Engine& e, const Event& event) {
  // A dialog is modal: while it is open the hot keys and the menu do nothing.
  const bool dialog = DialogOpen(e);
  switch (event.kind) {
    case EventKind::kQuit:
      // Closing the window while a dialog is open closes the dialog, then the program.
      if (dialog) DialogCommand(e, platform::kDialogClose);
      e.core.running = 0;
      break;
    case EventKind::kDialogCommand:
      DialogCommand(e, event.code);
      break;
    case EventKind::kKey:
    case EventKind::kMenuCommand:
      if (dialog) {
        // Esc closes the open dialog as its Cancel (the About box as its OK), except while Set
        // Controls waits for a key: there the capture timer sees Esc and cancels the wait.
        const bool capturing =
            e.shell.dialog.kind == platform::DialogKind::kControlSetup && e.shell.captureState > 0;
        if (event.kind == EventKind::kKey && event.code == kKeyEscape && !capturing) {
          DialogCommand(e, platform::kDialogClose);
        }
        break;
      }
      if (event.kind == EventKind::kKey) {
        HandleHotKey(e, event.code);
      } else {
        HandleMenuCommand(e, event.code);
      }
      break;
    case EventKind::kFocusLost:
      DisplayDeactivated(e);
      break;
    case EventKind::kFocusGained:
      DisplayActivated(e);
      break;
    case EventKind::kWindowMoved:
      DisplayWindowMoved(e);
      break;
    default:
      break;
  }
}

}  // namespace zephrin::engine
