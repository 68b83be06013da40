// The window shell's core logic: the display state machine, the setup sequence with its
// rectangle move, hot keys and menu commands, and the dialogs' OK, Cancel and key capture.
#include "engine/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/dialogs.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "graphics/palette.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"

namespace zephrin::engine {
namespace {

using namespace platform;

// A display that records the modes it is asked for and reports a fixed window rectangle.
class FakeDisplay : public Display {
 public:
  // SetMode appends a request before it answers, so a refused mode is counted too. The size is the
  // number of requests so far, and index 0 is the one made by StartUp.
  std::vector<DisplayMode> modes;
  // 320 wide and 259 high: the 19 rows that ClientRect takes off the top, plus a 240-row picture.
  // Tests overwrite it to act as a window that was moved or resized.
  Rect window{100, 50, 420, 309};
  DisplayResult result = DisplayResult::kOk;
  int shows = 0;
  uint8_t Depth() override {
    // The depth follows the last mode asked for, and a window, or no mode yet, counts as a 32-bit
    // desktop. The codes returned are 0 for 16 bits, 2 for 8 bits and 1 for the rest, which is why
    // the tests expect DisplayDepth 1 in a window.
    const int bits = modes.empty() || modes.back().windowed ? 32 : modes.back().depthBits;
    return bits == 16 ? 0 : bits == 8 ? 2 : 1;
  }
  void Show(const void*, int, int, int, const uint32_t*) override { ++shows; }
  DisplayResult SetMode(const DisplayMode& mode) override {
    modes.push_back(mode);
    return result;
  }
  Rect WindowRect() override { return window; }
  Rect ClientRect() override { return {window.left, window.top + 19, window.right, window.bottom}; }
};

// What a user does in the open dialog: its buttons (true when the dialog closed) and the keys
// the capture timer sees.
struct Clicks {
  Engine& e;
  bool Command(int32_t id) { return DialogCommand(e, id); }
  void Timer(const uint8_t* keys) { ControlSetupTimer(e, e.shell.dialog, keys); }
};

// A Ui whose dialogs are played by a test function as they open (or closed at once); message
// boxes and dialogs are logged, and the events in `events` are handed out in order.
class FakeUi : public Ui {
 public:
  Engine* engine = nullptr;
  std::vector<std::string> log;
  std::vector<Event> events;
  std::function<void(DialogModel&, Clicks&)> play;
  int shows = 0;   // ShowDialog calls with a dialog
  int closes = 0;  // and without, once each dialog closed
  bool PollEvent(Event& event) override {
    if (events.empty()) return false;
    event = events.front();
    events.erase(events.begin());
    return true;
  }
  void MessageBox(const char* text, const char* caption) override {
    log.push_back(std::string(caption) + ": " + text);
  }
  bool DrawsDialogs() override { return true; }
  std::array<uint8_t, 256> keys = {};  // the virtual keys down, for the capture timer
  bool ReadVirtualKeys(uint8_t* out) override {
    std::copy(keys.begin(), keys.end(), out);
    return true;
  }
  void ShowDialog(DialogModel* m) override {
    if (m == nullptr) {
      shown_ = false;
      ++closes;
      return;
    }
    ++shows;
    if (shown_) return;
    shown_ = true;
    log.push_back(std::string("dialog ") + m->caption);
    Clicks clicks{*engine};
    if (play) {
      play(*m, clicks);
    } else {
      clicks.Command(kDialogClose);
    }
  }

 private:
  bool shown_ = false;
};

struct Rig {
  testing::TempDir dir;
  platform::headless::HeadlessBackend backend;
  FakeDisplay display;
  FakeUi ui;
  std::unique_ptr<Engine> e = MakeEngine();
  Rig() {
    testing::GameConfigDesc game;
    game.description = "Collect the lanterns.";
    testing::WriteGameConfig(dir.path(), game);
    e->platform = backend.Devices();
    e->platform.display = &display;
    e->platform.ui = &ui;
    ui.engine = e.get();
    e->pack.root = dir.str();
    engine::StartUp(*e);
  }
  ShellState& s() { return e->shell; }
};

TEST(Display, StartsAsA320WindowCentredAndReady) {
  Rig r;
  ASSERT_EQ(r.display.modes.size(), 1u);
  const DisplayMode& m = r.display.modes[0];
  EXPECT_TRUE(m.windowed);
  EXPECT_EQ(m.width, 320);
  EXPECT_EQ(m.height, 240);
  EXPECT_FALSE(m.hasRect);
  EXPECT_EQ(r.s().displayState, kDisplayReady);
  EXPECT_EQ(r.e->gfx.DisplayDepth, 1);
  // The top is the fake's 50 plus its 19 rows above the client area, 69; the other three edges
  // equal the window's.
  EXPECT_EQ(r.s().clientRect, (Rect{100, 69, 420, 309}));
}

TEST(Display, StartFailuresShowTheirMessageAndStopTheEngine) {
  struct Case {
    DisplayResult result;
    std::string message;
  } cases[] = {
      {DisplayResult::kFailed, "Erroz: Couldn't create the Direct Draw object!"},
      {DisplayResult::kUnsuitableDepth,
       "Colour Depth Error: This Colour Depth is not suitable for Zephrin. Please use either "
       "16bit or 32bit colour mode"},
  };
  for (const Case& c : cases) {
    // Built by hand because Rig's constructor runs StartUp before a test could set the result. The
    // root names no game folder, yet the display's message has to be the sole one logged.
    auto e = MakeEngine();
    platform::headless::HeadlessBackend backend;
    FakeDisplay display;
    FakeUi ui;
    display.result = c.result;
    e->platform = backend.Devices();
    e->platform.display = &display;
    e->platform.ui = &ui;
    e->pack.root = "/nonexistent";
    engine::StartUp(*e);
    EXPECT_EQ(e->core.running, 0);
    ASSERT_EQ(ui.log.size(), 1u);
    EXPECT_EQ(ui.log[0], c.message);
  }
}

TEST(Display, FullScreenRoundTripKeepsTheWindowRectangleAndDepth) {
  Rig r;
  r.s().fullScreenSize = 1;  // 640x480, doubled
  r.s().fullScreenDepth = 8;
  ASSERT_TRUE(SwitchScreenMode(*r.e, false));
  // A reference into `modes`. The next SetMode appends to that vector and may move its elements,
  // so the checks on `full` have to come before the second switch.
  const DisplayMode& full = r.display.modes.back();
  EXPECT_FALSE(full.windowed);
  EXPECT_EQ(full.width, 640);
  EXPECT_EQ(full.depthBits, 8);
  EXPECT_TRUE(r.e->present.doubled);
  EXPECT_EQ(r.e->gfx.DisplayDepth, 2);
  // Saved on the way into full screen, while the display still reports the window. The switch back
  // passes this rectangle to SetMode.
  EXPECT_EQ(r.s().savedWindow, r.display.window);

  r.display.window = {0, 0, 1024, 768};  // what the full-screen window reports is not kept
  ASSERT_TRUE(SwitchScreenMode(*r.e, false));
  const DisplayMode& back = r.display.modes.back();
  EXPECT_TRUE(back.windowed);
  EXPECT_TRUE(back.hasRect);
  EXPECT_EQ(back.rect, (Rect{100, 50, 420, 309}));
  EXPECT_FALSE(r.e->present.doubled);
  EXPECT_EQ(r.e->gfx.DisplayDepth, 1);
  EXPECT_EQ(r.s().displayState, kDisplayReady);
}

TEST(Display, OnlyLeavingFullScreenDoesNothingInAWindow) {
  Rig r;
  r.display.window = {7, 8, 327, 267};
  // With true as its second argument the call can leave full screen but not enter it. In a window
  // it therefore succeeds without asking for a mode.
  EXPECT_TRUE(SwitchScreenMode(*r.e, true));
  EXPECT_EQ(r.display.modes.size(), 1u);
  EXPECT_EQ(r.s().savedWindow, (Rect{7, 8, 327, 267}));  // saved all the same
  EXPECT_TRUE(r.s().windowed);
}

TEST(Display, AFailedSwitchLeavesTheDisplayNotReadyAndNothingIsPresented) {
  Rig r;
  r.display.result = DisplayResult::kUnsuitableDepth;
  EXPECT_FALSE(SwitchScreenMode(*r.e, false));
  EXPECT_EQ(r.s().displayState, kDisplayNotReady);
  // rfind with position 0 can match at the start alone, so this checks the prefix: the caption
  // matters here, not the message text.
  EXPECT_EQ(r.ui.log.back().rfind("Colour Depth Error: ", 0), 0u);
  // Start-up may already have shown something, so the count is compared with its value before
  // Present, not with zero.
  const int shows = r.display.shows;
  engine::Present(*r.e);
  EXPECT_EQ(r.display.shows, shows);
}

TEST(Display, FocusChangesMatterOnlyInFullScreen) {
  struct Case {
    bool windowed;
    uint8_t state;
    bool lose;
    uint8_t after;
  } cases[] = {
      {false, kDisplayReady, true, kDisplayLost},
      {false, kDisplayNotReady, true, kDisplayNotReady},
      {false, kDisplayLost, false, kDisplayReady},
      {false, kDisplayReady, false, kDisplayReady},
      {true, kDisplayReady, true, kDisplayReady},
      {true, kDisplayLost, false, kDisplayLost},
  };
  for (const Case& c : cases) {
    Rig r;
    r.s().windowed = c.windowed;
    r.s().displayState = c.state;
    HandleShellEvent(*r.e, {c.lose ? EventKind::kFocusLost : EventKind::kFocusGained, 0});
    EXPECT_EQ(r.s().displayState, c.after) << c.windowed << " " << int(c.state) << " " << c.lose;
  }
  // While lost, ticks present nothing.
  Rig r;
  // Sets the flag directly, without a mode request, so that DisplayDeactivated takes its
  // full-screen path.
  r.s().windowed = false;
  DisplayDeactivated(*r.e);
  const int shows = r.display.shows;
  engine::Present(*r.e);
  EXPECT_EQ(r.display.shows, shows);
}

TEST(Display, WindowMovedRecordsTheClientRectangleOnlyInAWindow) {
  Rig r;
  r.display.window = {10, 20, 330, 279};
  HandleShellEvent(*r.e, {EventKind::kWindowMoved, 0});
  EXPECT_EQ(r.s().clientRect, (Rect{10, 39, 330, 279}));
  r.s().windowed = false;
  // Were this recorded, the client rectangle would become {0, 19, 5, 5}; the old one has to
  // survive.
  r.display.window = {0, 0, 5, 5};
  DisplayWindowMoved(*r.e);
  EXPECT_EQ(r.s().clientRect, (Rect{10, 39, 330, 279}));
}

TEST(Display, ApplySetupChoices) {
  // The first three numbers are list positions as the setup dialog gives them. Depth positions 0
  // and 2 mean 8 and 32 bits, and 16 is what a fresh engine holds, as the out-of-range rows show.
  // A changed window size leaves the display not ready, because the window still has to be rebuilt
  // at the moved rectangle.
  struct Case {
    int full, window, depth;
    uint8_t fullAfter, windowAfter, depthAfter, state;
    Rect rect;
  } cases[] = {
      // 320x240 -> 640x480: out by 160 left and right, 120 top and bottom.
      {3, 1, 0, 3, 1, 8, kDisplayNotReady, {-60, -70, 580, 429}},
      // Unchanged window size: no move, still ready.
      {2, 0, 2, 2, 0, 32, kDisplayReady, {100, 50, 420, 309}},
      // Out-of-range choices leave everything.
      {-1, -1, -1, 0, 0, 16, kDisplayReady, {100, 50, 420, 309}},
      {4, 2, 3, 0, 0, 16, kDisplayReady, {100, 50, 420, 309}},
  };
  for (const Case& c : cases) {
    Rig r;
    r.s().savedWindow = {100, 50, 420, 309};
    ApplySetupChoices(*r.e, c.full, c.window, c.depth);
    EXPECT_EQ(r.s().fullScreenSize, c.fullAfter) << c.full;
    EXPECT_EQ(r.s().windowSize, c.windowAfter);
    EXPECT_EQ(r.s().fullScreenDepth, c.depthAfter);
    EXPECT_EQ(r.s().displayState, c.state);
    EXPECT_EQ(r.s().savedWindow, c.rect);
  }
  // And back in again from 640x480.
  Rig r;
  // Set by hand so that choice 0 counts as a change. The -1 arguments are skipped one by one,
  // which lets a call change the window size alone.
  r.s().windowSize = 1;
  r.s().savedWindow = {-60, -70, 580, 429};
  ApplySetupChoices(*r.e, -1, 0, -1);
  EXPECT_EQ(r.s().savedWindow, (Rect{100, 50, 420, 309}));

  // A window resized by hand to 800x600 (and its menu bar) keeps its centre, (500, 359).
  r.s().savedWindow = {100, 50, 900, 669};
  // The move comes from the rectangle's real size, not from the step between the two choices. 800
  // to 640 takes 80 off each side, giving 180 and 820; 619 to 480 + 19 = 499 takes 60 off top and
  // bottom, giving 110 and 609. A fixed step of 160 would have made this window larger.
  ApplySetupChoices(*r.e, -1, 1, -1);
  EXPECT_EQ(r.s().savedWindow, (Rect{180, 110, 820, 609}));
  r.s().savedWindow = {100, 50, 900, 669};
  r.s().windowSize = 1;
  // The same centre with the small size: 800 to 320 takes 240 off each side, and 619 to 259 takes
  // 180 off top and bottom.
  ApplySetupChoices(*r.e, -1, 0, -1);
  EXPECT_EQ(r.s().savedWindow, (Rect{340, 230, 660, 489}));
}

// Chooses window size `window` in the setup dialog and presses OK.
std::function<void(DialogModel&, Clicks&)> ChooseWindowSize(int window) {
  return [window](DialogModel& m, Clicks& h) {
    m.windowIndex = window;
    EXPECT_TRUE(h.Command(kVideoOk));
  };
}

TEST(Commands, SetupInFullScreenLeavesItAndRebuildsTheWindowAtTheMovedRectangle) {
  Rig r;
  ASSERT_TRUE(SwitchScreenMode(*r.e, false));  // full screen, window rectangle saved
  r.ui.play = ChooseWindowSize(1);
  HandleHotKey(*r.e, kKeyF5);
  // The requests in order: start-up, full screen, back to the old window for the dialog, then the
  // new window after OK. Without this assertion the indexing below could run past the end.
  ASSERT_GE(r.display.modes.size(), 4u);
  const DisplayMode& left = r.display.modes[2];
  EXPECT_TRUE(left.windowed);
  EXPECT_EQ(left.width, 320);  // the dialog shows in the old window first
  const DisplayMode& rebuilt = r.display.modes[3];
  EXPECT_TRUE(rebuilt.windowed);
  EXPECT_EQ(rebuilt.width, 640);
  EXPECT_EQ(rebuilt.height, 480);
  EXPECT_EQ(rebuilt.rect, (Rect{-60, -70, 580, 429}));
  EXPECT_TRUE(r.s().windowed);
  EXPECT_EQ(r.s().displayState, kDisplayReady);
  EXPECT_TRUE(r.e->present.doubled);
}

TEST(Commands, SetupWithoutASizeChangeMakesNoNewWindow) {
  Rig r;
  // Position 0 is the size the window already has, so OK leaves the display ready and the start-up
  // request stays the only one.
  r.ui.play = ChooseWindowSize(0);
  HandleMenuCommand(*r.e, kCommandVideoSetup);
  EXPECT_EQ(r.display.modes.size(), 1u);
  EXPECT_EQ(r.ui.log, std::vector<std::string>{"dialog Video/Audio Setup"});
}

TEST(Commands, HotKeysAndMenuCommands) {
  struct Case {
    EventKind kind;
    int32_t code;
    bool startFullScreen;
    bool running, windowed;
    std::string dialog;
  } cases[] = {
      {EventKind::kKey, kKeyEscape, false, false, true, ""},
      {EventKind::kMenuCommand, kCommandQuit, false, false, true, ""},
      {EventKind::kQuit, 0, false, false, true, ""},
      {EventKind::kKey, kKeyF1, true, true, true, "dialog About this game"},
      {EventKind::kMenuCommand, kCommandAbout, true, true, false, "dialog About this game"},
      {EventKind::kKey, kKeyF4, false, true, false, ""},
      {EventKind::kMenuCommand, kCommandFullScreen, true, true, true, ""},
      {EventKind::kKey, kKeyF6, true, true, true, "dialog Set Controls"},
      {EventKind::kMenuCommand, kCommandControlSetup, true, true, true, "dialog Set Controls"},
      {EventKind::kKey, kKeyF5, true, true, true, "dialog Video/Audio Setup"},
      {EventKind::kKey, 114, false, true, true, ""},     // F3 is no hot key
      {EventKind::kKey, kKeyF7, false, true, true, ""},  // nor F7, F8, F9 and F11
      {EventKind::kKey, kKeyF8, false, true, true, ""},
      {EventKind::kKey, kKeyF9, false, true, true, ""},
      {EventKind::kKey, kKeyF11, false, true, true, ""},
      {EventKind::kMenuCommand, 40002, false, true, true, ""},
  };
  for (const Case& c : cases) {
    Rig r;
    if (c.startFullScreen) SwitchScreenMode(*r.e, false);
    HandleShellEvent(*r.e, {c.kind, c.code});
    EXPECT_EQ(r.e->core.running != 0, c.running) << c.code;
    EXPECT_EQ(r.s().windowed, c.windowed) << c.code;
    EXPECT_FALSE(r.s().debugOverlay || r.s().watchPanel || r.s().paused || r.s().stepTick ||
                 r.s().profiler)
        << c.code;
    const std::vector<std::string> expected =
        c.dialog.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.dialog};
    EXPECT_EQ(r.ui.log, expected) << c.code;
  }
}

TEST(Commands, F3TogglesTheDebugOverlayOnlyInTheAuthorsMode) {
  Rig r;
  r.s().devMode = true;
  HandleHotKey(*r.e, kKeyF3);
  EXPECT_TRUE(r.s().debugOverlay);
  // The first press calls the hot key code directly, this one arrives as an event; both have to
  // reach the same toggle.
  HandleShellEvent(*r.e, {EventKind::kKey, kKeyF3});
  EXPECT_FALSE(r.s().debugOverlay);
  EXPECT_TRUE(r.ui.log.empty());
  EXPECT_TRUE(r.s().windowed);
}

// F7 shows the watch panel, F8 pauses, F9 asks for one tick, and only while paused.
TEST(Commands, TheAuthorsWatchPanelPauseAndStep) {
  Rig r;
  r.s().devMode = true;
  HandleHotKey(*r.e, kKeyF9);
  EXPECT_FALSE(r.s().stepTick);  // not paused
  HandleHotKey(*r.e, kKeyF7);
  HandleHotKey(*r.e, kKeyF8);
  EXPECT_TRUE(r.s().watchPanel);
  EXPECT_TRUE(r.s().paused);
  HandleShellEvent(*r.e, {EventKind::kKey, kKeyF9});
  EXPECT_TRUE(r.s().stepTick);
  HandleHotKey(*r.e, kKeyF11);
  EXPECT_TRUE(r.s().profiler);
  HandleHotKey(*r.e, kKeyF8);
  HandleHotKey(*r.e, kKeyF7);
  HandleHotKey(*r.e, kKeyF11);
  EXPECT_FALSE(r.s().profiler);
  EXPECT_FALSE(r.s().paused);
  EXPECT_FALSE(r.s().watchPanel);
  EXPECT_TRUE(r.ui.log.empty());
}

TEST(Commands, AboutShowsTheGameDescription) {
  Rig r;
  std::string shown;
  r.ui.play = [&shown](DialogModel& m, Clicks& h) {
    shown = m.description;
    EXPECT_FALSE(h.Command(2));  // only OK and the close box end it
    EXPECT_TRUE(h.Command(kAboutOk));
  };
  HandleHotKey(*r.e, kKeyF1);
  EXPECT_EQ(shown, "Collect the lanterns.");
}

TEST(Commands, ResetFadesToBlackOnlyFromTheMenu) {
  for (bool fromMenu : {false, true}) {
    Rig r;
    // A palette with no black in it, so that zeros in FadedPalette further down can come only from
    // the fade.
    for (int i = 0; i < 256; ++i) graphics::SetPaletteEntry(r.e->gfx, i, 200, 100, 50);
    // Any value other than 0 will do: it shows that the reset really sets the mode again.
    r.e->modes.EngineMode = 7;
    if (fromMenu) {
      HandleMenuCommand(*r.e, kCommandReset);
    } else {
      HandleHotKey(*r.e, kKeyF2);
    }
    EXPECT_EQ(r.e->modes.EngineMode, 0) << "the start-up selection ran again";
    EXPECT_EQ(r.e->gfx.FadeCounter, fromMenu ? 1 : 0);
    if (fromMenu) {
      EXPECT_EQ(r.e->gfx.FadedPalette.Colour32[0], 0u);
      EXPECT_EQ(r.e->gfx.FadedPalette.Colour32[255], 0u);
    }
  }
}

TEST(Dialogs, VideoSetupAlwaysOpensAt16BitAndOkAppliesTheCheckedDepth) {
  Rig r;
  int step = 0;
  r.ui.play = [&step](DialogModel& m, Clicks& h) {
    EXPECT_TRUE(m.depth16 && !m.depth8 && !m.depth32) << "opening " << step;
    if (step++ == 0) {
      m.depth16 = false;
      m.depth32 = true;
      m.music = false;
    }
    EXPECT_TRUE(h.Command(kVideoOk));
  };
  HandleHotKey(*r.e, kKeyF5);
  EXPECT_EQ(r.s().fullScreenDepth, 32);
  EXPECT_FALSE(r.e->audio.musicEnabled);
  HandleHotKey(*r.e, kKeyF5);
  EXPECT_EQ(r.s().fullScreenDepth, 16);
}

TEST(Dialogs, VideoSetupCancelAndCloseChangeNothing) {
  for (int id : {kVideoCancel, kDialogClose}) {
    Rig r;
    DialogModel m;
    // Fills the model and calls the command function without a dialog, so the edits below exist in
    // the model alone. Cancel and close have to leave the engine's own values as they were.
    InitVideoSetup(*r.e, m);
    m.fullScreenIndex = 3;
    m.windowIndex = 1;
    m.music = false;
    EXPECT_FALSE(VideoSetupCommand(*r.e, m, 1024)) << "a radio button does not end it";
    EXPECT_TRUE(VideoSetupCommand(*r.e, m, id));
    EXPECT_EQ(r.s().fullScreenSize, 0);
    EXPECT_EQ(r.s().windowSize, 0);
    EXPECT_TRUE(r.e->audio.musicEnabled);
  }
}

// Virtual keys with the given ones down.
std::array<uint8_t, 256> Keys(std::initializer_list<int> down) {
  std::array<uint8_t, 256> keys = {};
  // The high bit marks a key as down, and the index is the virtual key, which for letters and
  // digits is the character itself.
  for (int k : down) keys[k] = 0x80;
  return keys;
}

TEST(Dialogs, KeyCapture) {
  // `clicks` are button ids, `down` virtual keys and `control` an index into ControlMap. While a
  // capture waits, captureState is that index plus one, and 0 means none: id 8 is control 5 and
  // leaves 6. With Z (90) and Enter (13) both down, 13 is found first and stores scan code 28. The
  // cancelled rows expect the scan code the control had before.
  struct Case {
    const char* what;
    std::vector<int> clicks;
    std::vector<int> down;
    int control;
    uint8_t scanCode;
    int captureAfter;
  } cases[] = {
      {"Down then S", {4}, {'S'}, 1, 31, 0},
      {"Button A then Space", {9}, {32}, 4, 57, 0},
      {"Start then F1: no scan code", {17}, {112}, 7, 0, 0},
      {"Up then a held mouse button", {3}, {1}, 0, 0, 0},
      {"the lowest key wins", {6}, {'Z', 13}, 3, 28, 0},
      {"Escape cancels", {5}, {27, 'Q'}, 2, 203, 0},
      {"Up twice cancels", {3, 3}, {'Q'}, 0, 200, 0},
      {"no key yet", {8}, {}, 5, 31, 6},
  };
  for (const Case& c : cases) {
    Rig r;
    DialogModel m;
    InitControlSetup(*r.e, m);
    for (int id : c.clicks) EXPECT_FALSE(ControlSetupCommand(*r.e, m, id));
    const auto keys = Keys({});
    std::array<uint8_t, 256> down = keys;
    for (int k : c.down) down[k] = 0x80;
    // One timer call has to settle the capture: it stores a scan code, cancels on Escape, or keeps
    // waiting when no key is down.
    ControlSetupTimer(*r.e, m, down.data());
    EXPECT_EQ(r.e->input.ControlMap[c.control], c.scanCode) << c.what;
    EXPECT_EQ(r.s().captureState, c.captureAfter) << c.what;
    EXPECT_STREQ(m.prompt, CapturePrompt(c.captureAfter)) << c.what;
  }
}

// The tables of controls a backend draws: every push button is one the dialog's logic acts on (it
// ends the dialog or starts a key capture), and every other control shows a part of the model.
TEST(Dialogs, EveryControlOfTheTablesReachesTheLogicOrTheModel) {
  for (DialogKind kind : {DialogKind::kAbout, DialogKind::kVideoSetup, DialogKind::kControlSetup}) {
    int buttons = 0;
    for (const DialogControl& c : ControlsOf(kind)) {
      // A new rig for each control. On a shared one, a capture started by an earlier button would
      // still be pending and would make a dead button look as if it acted.
      Rig r;
      DialogModel m;
      InitVideoSetup(*r.e, m);
      InitControlSetup(*r.e, m);
      m.kind = kind;
      switch (c.kind) {
        case ControlKind::kButton: {
          ++buttons;
          bool acted = false;
          if (kind == DialogKind::kAbout) acted = c.id == kAboutOk;
          if (kind == DialogKind::kVideoSetup) acted = VideoSetupCommand(*r.e, m, c.id);
          if (kind == DialogKind::kControlSetup) {
            // The command has to run first, since it is what may set captureState. It returns true
            // for a button that ends the dialog and false for one that starts a capture.
            acted = ControlSetupCommand(*r.e, m, c.id) || r.s().captureState != 0;
          }
          EXPECT_TRUE(acted) << c.label;
          break;
        }
        case ControlKind::kList:
          // An assertion, not an expectation, because the next line reads through the pointer.
          // That line then checks that the selected position lies within the list's choices.
          ASSERT_NE(SelectionOf(m, c.field), nullptr) << c.label;
          EXPECT_GT(c.choiceCount, *SelectionOf(m, c.field)) << c.label;
          break;
        case ControlKind::kCheck:
        case ControlKind::kRadio:
          EXPECT_NE(FlagOf(m, c.field), nullptr) << c.label;
          break;
        case ControlKind::kText:
          m.description = "text";
          EXPECT_STRNE(TextOf(m, c.field), "") << static_cast<int>(kind);
          break;
        default:
          break;
      }
    }
    // A table without buttons would pass the loop with nothing checked.
    EXPECT_GE(buttons, 1);
  }
  // The control buttons of Set Controls each start their own capture.
  std::set<int32_t> captures;
  for (const DialogControl& c : ControlsOf(DialogKind::kControlSetup)) {
    if (c.kind != ControlKind::kButton || c.id == kControlsOk || c.id == kControlsCancel) continue;
    Rig r;
    DialogModel m;
    InitControlSetup(*r.e, m);
    ControlSetupCommand(*r.e, m, c.id);
    captures.insert(r.s().captureState);
  }
  // Holds when the eight states are all reached and no other is, 0 included, which a button
  // without a capture would add.
  EXPECT_EQ(captures, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Dialogs, PromptsAndTheirCaptureStates) {
  Rig r;
  DialogModel m;
  InitControlSetup(*r.e, m);
  EXPECT_FALSE(ControlSetupCommand(*r.e, m, 8));
  EXPECT_STREQ(m.prompt, "Press a key for Button B... (Or Press ESC to cancel)");
  EXPECT_EQ(r.s().captureState, 6);
  // A different button replaces the waiting capture, unlike a second click on the same one, which
  // cancels it.
  EXPECT_FALSE(ControlSetupCommand(*r.e, m, 17));  // another control takes over the capture
  EXPECT_STREQ(m.prompt, "Press a key for Start... (Or Press ESC to cancel)");
  EXPECT_EQ(r.s().captureState, 8);
}

TEST(Dialogs, CancelKeepsCapturedKeysButDropsTheGamepadChoices) {
  for (int end : {kControlsCancel, kDialogClose, kControlsOk}) {
    Rig r;
    DialogModel m;
    InitControlSetup(*r.e, m);
    EXPECT_EQ(m.buttonStart, 3);
    EXPECT_EQ(m.buttonA, 0);
    ControlSetupCommand(*r.e, m, 4);
    const auto keys = Keys({'X'});
    // The timer writes the scan code straight into ControlMap, so Cancel has nothing to undo. The
    // gamepad choices set below stay in the model until OK copies them to entries 8 (Start) and 9
    // (Button A).
    ControlSetupTimer(*r.e, m, keys.data());
    m.useGamepad = true;
    m.buttonA = 5;
    m.buttonStart = 9;
    EXPECT_TRUE(ControlSetupCommand(*r.e, m, end));
    EXPECT_EQ(r.e->input.ControlMap[1], 45) << "captured keys stay, whatever ends the dialog";
    const bool ok = end == kControlsOk;
    EXPECT_EQ(r.e->input.useGamepad, ok);
    EXPECT_EQ(r.e->input.ControlMap[9], ok ? 5 : 0);
    EXPECT_EQ(r.e->input.ControlMap[8], ok ? 9 : 3);
  }
}

TEST(Dialogs, APendingCaptureOutlivesTheDialog) {
  Rig r;
  r.ui.play = [](DialogModel&, Clicks& h) {
    EXPECT_FALSE(h.Command(6));  // Right
    EXPECT_TRUE(h.Command(kControlsCancel));
  };
  HandleHotKey(*r.e, kKeyF6);
  EXPECT_EQ(r.s().captureState, 4);
  r.ui.play = [](DialogModel& m, Clicks& h) {
    EXPECT_STREQ(m.prompt, "Press a key for Right... (Or Press ESC to cancel)");
    const auto keys = Keys({'L'});
    h.Timer(keys.data());
    EXPECT_TRUE(h.Command(kControlsOk));
  };
  HandleHotKey(*r.e, kKeyF6);
  EXPECT_EQ(r.e->input.ControlMap[3], 38);
  EXPECT_EQ(r.s().captureState, 0);
}

// A dialog is state, not a loop of its own: while it is open the driver runs no tick, shows it on
// every pass, hands it the capture timer every 50 ms of the engine's clock, and drops hot keys
// and menu commands; closing the window closes the dialog first, then the engine.
TEST(Dialogs, AnOpenDialogHoldsTheTicksUntilItCloses) {
  Rig r;
  r.ui.play = [](DialogModel&, Clicks& h) { EXPECT_FALSE(h.Command(6)); };  // Right: waits
  HandleHotKey(*r.e, kKeyF6);
  ASSERT_TRUE(DialogOpen(*r.e));
  const uint64_t ticks = r.e->core.ticks;
  const int shows = r.ui.shows;
  FrameBudget budget;
  budget.passes = 6;
  for (int pass = 0; pass < 6; ++pass) DriveLoop(*r.e, budget);
  EXPECT_EQ(r.e->core.ticks, ticks) << "no tick while the dialog is open";
  EXPECT_EQ(r.ui.shows, shows + 6) << "one frame of the dialog a pass";
  EXPECT_EQ(r.s().captureState, 4) << "no key down yet";
  r.ui.keys = Keys({'L'});
  for (int pass = 0; pass < 6; ++pass) DriveLoop(*r.e, budget);
  EXPECT_EQ(r.s().captureState, 0) << "the timer saw the key";
  EXPECT_EQ(r.e->input.ControlMap[3], 38);
  EXPECT_TRUE(DialogOpen(*r.e));

  // Hot keys and menu commands wait for the dialog; the window's close closes it, then the game.
  r.ui.events = {{EventKind::kKey, kKeyF2},
                 {EventKind::kMenuCommand, kCommandFullScreen},
                 {EventKind::kQuit, 0}};
  r.e->modes.EngineMode = 7;
  DriveLoop(*r.e, budget);
  EXPECT_EQ(r.e->modes.EngineMode, 7) << "F2 did not reset";
  EXPECT_TRUE(r.s().windowed);
  EXPECT_FALSE(DialogOpen(*r.e));
  EXPECT_EQ(r.ui.closes, 1);
  EXPECT_EQ(r.e->core.running, 0);
  EXPECT_EQ(r.e->core.ticks, ticks);
}

// The buttons come back as events; the driver hands them to the dialog, which then closes and the
// ticks go on.
TEST(Dialogs, AButtonEventClosesTheDialogAndTheTicksGoOn) {
  Rig r;
  r.ui.play = [](DialogModel&, Clicks&) {};
  HandleMenuCommand(*r.e, kCommandAbout);
  ASSERT_TRUE(DialogOpen(*r.e));
  r.ui.events = {{EventKind::kDialogCommand, 2}, {EventKind::kDialogCommand, kAboutOk}};
  FrameBudget budget;
  budget.ticks = 3;
  const uint64_t ticks = r.e->core.ticks;
  EXPECT_EQ(DriveLoop(*r.e, budget), 3u);
  EXPECT_FALSE(DialogOpen(*r.e));
  EXPECT_EQ(r.e->core.ticks, ticks + 3);
}

TEST(Dialogs, TheTimerDoesNothingWithoutACapture) {
  Rig r;
  DialogModel m;
  InitControlSetup(*r.e, m);
  // A copy, taken so the whole map can be compared. Escape is among the keys held, since it must
  // have no effect either when nothing is being captured.
  const auto before = r.e->input.ControlMap;
  const auto keys = Keys({'A', 27});
  ControlSetupTimer(*r.e, m, keys.data());
  EXPECT_EQ(r.e->input.ControlMap, before);
}

}  // namespace
}  // namespace zephrin::engine

namespace zephrin::engine {
namespace {

// Esc in an open dialog is its Cancel (the About box's OK): the dialog closes, what its controls
// were changed to is dropped and the game goes on. While Set Controls waits for a key, Esc only
// cancels the wait (the capture timer sees it); the next Esc closes the dialog; without a
// dialog Esc quits.
TEST(Dialogs, EscClosesTheOpenDialogAsCancel) {
  const struct {
    int32_t hotKey;
    bool capture;  // Set Controls: a key capture pending when Esc comes
  } cases[] = {{kKeyF1, false}, {kKeyF5, false}, {kKeyF6, false}, {kKeyF6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hot key " << c.hotKey << " capture " << c.capture);
    Rig r;
    r.ui.play = [&c](DialogModel& m, Clicks& h) {
      // What the user changed before Esc: Cancel must drop it.
      m.windowIndex = 1;
      m.music = !m.music;
      m.useGamepad = !m.useGamepad;
      if (c.capture) h.Command(3);  // Up waits for a key
    };
    const ShellState before = r.s();
    const bool music = r.e->audio.musicEnabled, gamepad = r.e->input.useGamepad;
    HandleHotKey(*r.e, c.hotKey);
    ASSERT_TRUE(DialogOpen(*r.e));
    FrameBudget budget;
    budget.ticks = 0;  // the events and the dialog's frame only
    r.ui.events = {{EventKind::kKey, kKeyEscape}};
    DriveLoop(*r.e, budget);
    EXPECT_EQ(r.e->core.running, 1) << "Esc in a dialog does not quit";
    if (c.capture) {
      EXPECT_TRUE(DialogOpen(*r.e)) << "Esc waits for the capture timer";
      r.ui.keys = Keys({27});
      while (r.s().captureState != 0 && r.ui.shows < 1000) DriveLoop(*r.e, budget);
      EXPECT_EQ(r.s().captureState, 0) << "the timer cancelled the capture";
      EXPECT_TRUE(DialogOpen(*r.e));
      r.ui.keys = {};
      r.ui.events = {{EventKind::kKey, kKeyEscape}};
      DriveLoop(*r.e, budget);
    }
    EXPECT_FALSE(DialogOpen(*r.e));
    EXPECT_EQ(r.ui.closes, 1);
    EXPECT_EQ(r.s().windowSize, before.windowSize);
    EXPECT_EQ(r.s().displayState, before.displayState);
    EXPECT_EQ(r.e->audio.musicEnabled, music);
    EXPECT_EQ(r.e->input.useGamepad, gamepad);
    EXPECT_EQ(r.e->core.running, 1);
    r.ui.events = {{EventKind::kKey, kKeyEscape}};
    DriveLoop(*r.e, budget);
    EXPECT_EQ(r.e->core.running, 0) << "Esc without a dialog quits";
  }
}

}  // namespace
}  // namespace zephrin::engine
