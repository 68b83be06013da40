// The player's SDL backend against the real SDL2: key tables, the window with its picture scaling
// (offscreen video driver, a real GL context), hot keys as events, the modal dialog loop, the
// audio fallback, the clock, and controllers through SDL's virtual joysticks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/dialogs.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/shell.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/shell_state.h"
#include "platform/slot_strip.h"
#include "support/scoped_env.h"

namespace zephrin::platform::sdl {
namespace {

TEST(SdlKeys, ScanCodesOfTheControlsAndOtherKeys) {
  struct Case {
    SDL_Scancode sdl;
    uint8_t code;
  } cases[] = {
      {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_DOWN, 208},   {SDL_SCANCODE_LEFT, 203},
      {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_A, 30},       {SDL_SCANCODE_S, 31},
      {SDL_SCANCODE_D, 32},      {SDL_SCANCODE_RETURN, 28},  {SDL_SCANCODE_KP_PLUS, 78},
      {SDL_SCANCODE_LCTRL, 29},  {SDL_SCANCODE_RCTRL, 157},  {SDL_SCANCODE_SPACE, 57},
      {SDL_SCANCODE_Z, 44},      {SDL_SCANCODE_ESCAPE, 1},   {SDL_SCANCODE_F12, 88},
      {SDL_SCANCODE_KP_8, 72},   {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_RALT, 184},
  };
  std::vector<uint8_t> sdlState(SDL_NUM_SCANCODES, 0);
  uint8_t state[256];
  for (const Case& c : cases) {
    EXPECT_EQ(EngineScanCode(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
    sdlState.assign(SDL_NUM_SCANCODES, 0);
    sdlState[c.sdl] = 1;
    KeyboardToScanCodes(sdlState.data(), SDL_NUM_SCANCODES, state);
    int down = 0;
    for (int i = 0; i < 256; ++i) down += state[i] == 0x80;
    EXPECT_EQ(down, 1);
    EXPECT_EQ(state[c.code], 0x80);
  }
  // The keypad's Enter has its own code and holds Enter's too: it starts and picks as Enter does.
  sdlState.assign(SDL_NUM_SCANCODES, 0);
  sdlState[SDL_SCANCODE_KP_ENTER] = 1;
  KeyboardToScanCodes(sdlState.data(), SDL_NUM_SCANCODES, state);
  EXPECT_EQ(EngineScanCode(SDL_SCANCODE_KP_ENTER), 156);
  EXPECT_EQ(state[156], 0x80);
  EXPECT_EQ(state[28], 0x80);
  // Every key has its own code: no two SDL keys land on one engine key.
  std::vector<int> owner(256, -1);
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const uint8_t code = EngineScanCode(sc);
    if (code == 0) continue;
    EXPECT_EQ(owner[code], -1) << "code " << int(code) << " twice";
    owner[code] = sc;
  }
}

TEST(SdlKeys, VirtualKeysForTheCaptureDialog) {
  struct Case {
    SDL_Scancode sdl;
    std::vector<int> down;
  } cases[] = {
      {SDL_SCANCODE_A, {'A'}},          {SDL_SCANCODE_7, {'7'}},
      {SDL_SCANCODE_RETURN, {13}},      {SDL_SCANCODE_ESCAPE, {27}},
      {SDL_SCANCODE_LSHIFT, {16, 160}}, {SDL_SCANCODE_RCTRL, {17, 163}},
      {SDL_SCANCODE_F1, {112}},         {SDL_SCANCODE_UP, {38}},
      {SDL_SCANCODE_SPACE, {32}},
  };
  std::vector<uint8_t> sdlState(SDL_NUM_SCANCODES, 0);
  uint8_t keys[256];
  for (const Case& c : cases) {
    sdlState.assign(SDL_NUM_SCANCODES, 0);
    sdlState[c.sdl] = 1;
    KeyboardToVirtualKeys(sdlState.data(), SDL_NUM_SCANCODES, 0, keys);
    std::vector<int> down;
    for (int i = 0; i < 256; ++i) {
      if (keys[i] & 0x80) down.push_back(i);
    }
    EXPECT_EQ(down, c.down) << SDL_GetScancodeName(c.sdl);
  }
  sdlState.assign(SDL_NUM_SCANCODES, 0);
  KeyboardToVirtualKeys(sdlState.data(), SDL_NUM_SCANCODES, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK,
                        keys);
  EXPECT_EQ(keys[1], 0x80);
  EXPECT_EQ(keys[2], 0x80);
}

// A window on SDL's offscreen video driver: a real GL context without any X server.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
  zephrin::testing::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen", false};  // unless one is set

  // Shows `frame` (320x240 or 640x480 0x00RRGGBB pixels) at 32 bits and reads the window back.
  std::vector<uint32_t> ShowAndCapture(SdlWindow& w, const std::vector<uint32_t>& frame, int fw,
                                       int fh, int& width, int& height) {
    w.Show(frame.data(), fw, fh, fw * 4, nullptr);
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(w.Capture(pixels, width, height));
    return pixels;
  }

  SdlInput input;
};

// The next event. SDL ends a poll at the marker it queues when it gathers events, so an event
// pushed just after a poll comes with the poll after next.
bool Next(SdlWindow& w, Event& e) {
  return w.PollEvent(e) || w.PollEvent(e);
}

// Window size changes reach the GL surface only through the display server; the offscreen
// driver's surface keeps its first size.
bool SurfacesResize() {
  return std::string(SDL_GetCurrentVideoDriver()) != "offscreen";
}

// Lets the display server carry out a size change: events are handled and frames shown until the
// drawable has the window's size.
void Settle(SdlWindow& w, const std::vector<uint32_t>& frame) {
  for (int i = 0; i < 50; ++i) {
    Event e;
    while (w.PollEvent(e)) {
    }
    w.Show(frame.data(), 320, 240, 320 * 4, nullptr);
    SDL_Delay(20);
  }
}

std::vector<uint32_t> Pattern(int w, int h) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p[y * w + x] = (x * 7 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | (x ^ y);
  }
  return p;
}

TEST_F(SdlWindowTest, WindowedPictureBelowTheMenuBarPixelForPixel) {
  SdlWindow w(input);
  DisplayMode mode;
  ASSERT_EQ(w.SetMode(mode), DisplayResult::kOk) << SDL_GetError();
  EXPECT_EQ(w.Depth(), 1);
  const int menu = w.MenuBarHeight();
  EXPECT_GT(menu, 10);
  const Rect r = w.WindowRect();
  EXPECT_EQ(r.right - r.left, 320);
  EXPECT_EQ(r.bottom - r.top, 240 + menu);
  EXPECT_EQ(w.ClientRect().top, r.top + menu);

  const auto frame = Pattern(320, 240);
  int width = 0, height = 0;
  const auto shown = ShowAndCapture(w, frame, 320, 240, width, height);
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 240 + menu);
  int wrong = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) wrong += shown[(y + menu) * width + x] != frame[y * 320 + x];
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(SdlWindowTest, ResizedWindowScalesByWholeMultiplesWithSharpPixels) {
  if (!SurfacesResize()) GTEST_SKIP() << "run under X (the .x11 variant of this test does)";
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const int menu = w.MenuBarHeight();
  const auto frame = Pattern(320, 240);
  SDL_SetWindowSize(w.window(), 700, 500 + menu);
  Settle(w, frame);
  int width = 0, height = 0;
  const auto shown = ShowAndCapture(w, frame, 320, 240, width, height);
  ASSERT_EQ(width, 700);
  ASSERT_EQ(height, 500 + menu);
  // 2x: 640x480 at (30, menu + 10); black around it.
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      wrong += shown[(menu + 10 + y) * width + 30 + x] != frame[(y / 2) * 320 + x / 2];
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(shown[(menu + 300) * width + 5], 0u);
  EXPECT_EQ(shown[(menu + 5) * width + 350], 0u);
}

TEST_F(SdlWindowTest, EachDepthAndTheDoubledWindow) {
  SdlWindow w(input);
  DisplayMode mode;
  mode.width = 640;
  mode.height = 480;
  ASSERT_EQ(w.SetMode(mode), DisplayResult::kOk);
  const int menu = w.MenuBarHeight();
  int width = 0, height = 0;
  std::vector<uint32_t> shown;

  // 16-bit 5-6-5: pure colours come back at full strength.
  std::vector<uint16_t> frame16(640 * 480, 0xF800);  // red
  frame16[0] = 0x07E0;                               // green
  frame16[1] = 0x001F;                               // blue
  w.Show(frame16.data(), 640, 480, 640 * 2, nullptr);
  ASSERT_TRUE(w.Capture(shown, width, height));
  EXPECT_EQ(shown[menu * width + 0], 0x00FF00u);
  EXPECT_EQ(shown[menu * width + 1], 0x0000FFu);
  EXPECT_EQ(shown[(menu + 479) * width + 639], 0xFF0000u);

  // 8-bit: the bytes through the palette given with them.
  std::vector<uint8_t> frame8(640 * 480, 3);
  frame8[640 * 10 + 20] = 200;
  std::vector<uint32_t> palette(256, 0);
  palette[3] = 0x123456;
  palette[200] = 0xABCDEF;
  w.Show(frame8.data(), 640, 480, 640, palette.data());
  ASSERT_TRUE(w.Capture(shown, width, height));
  EXPECT_EQ(shown[(menu + 10) * width + 20], 0xABCDEFu);
  EXPECT_EQ(shown[(menu + 11) * width + 20], 0x123456u);
}

// A frame like the one on screen is left alone; any change, the 8-bit palette alone too, is drawn.
TEST_F(SdlWindowTest, OnlyChangedFramesAreDrawnAgain) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const int menu = w.MenuBarHeight();
  std::vector<uint8_t> frame(320 * 240, 1);
  std::vector<uint32_t> palette(256, 0x102030);
  palette[2] = 0x405060;
  int width = 0, height = 0;
  std::vector<uint32_t> shown;
  for (int i = 0; i < 4; ++i) w.Capture(shown, width, height);  // the new menu bar settles
  struct Step {
    int pixel;         // frame byte set to 2 (-1: none)
    uint32_t colour1;  // palette entry 1
    bool drawn;
  } steps[] = {{-1, 0x102030, true},
               {-1, 0x102030, false},
               {-1, 0xA0B0C0, true},
               {5, 0xA0B0C0, true},
               {5, 0xA0B0C0, false}};
  for (const Step& step : steps) {
    if (step.pixel >= 0) frame[step.pixel] = 2;
    palette[1] = step.colour1;
    const uint64_t drawn = w.stats().frames;
    w.Show(frame.data(), 320, 240, 320, palette.data());
    EXPECT_EQ(w.stats().frames - drawn, step.drawn ? 1u : 0u);
    ASSERT_TRUE(w.Capture(shown, width, height));
    EXPECT_EQ(shown[menu * width + 5], frame[5] == 2 ? 0x405060u : step.colour1);
    EXPECT_EQ(shown[(menu + 239) * width + 319], step.colour1);
  }
}

// Only the rows between the first and the last that changed are converted and uploaded; the
// picture on screen is the whole new frame each time, through the palette in force.
TEST_F(SdlWindowTest, OnlyTheChangedRowsAreUploaded) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const int menu = w.MenuBarHeight();
  std::vector<uint8_t> frame(320 * 240);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 + i / 320);
  std::vector<uint32_t> palette(256);
  for (int i = 0; i < 256; ++i)
    palette[i] = static_cast<uint32_t>(i * 0x010305 + 0x203040) & 0xFFFFFF;
  int width = 0, height = 0;
  std::vector<uint32_t> shown;
  for (int i = 0; i < 4; ++i) w.Capture(shown, width, height);  // the new menu bar settles
  w.Show(frame.data(), 320, 240, 320, palette.data());
  struct Step {
    const char* what;
    std::vector<int> rows;  // rows whose bytes change
    bool newPalette;
    uint64_t uploaded;  // rows uploaded
  } steps[] = {{"rows 100 to 102", {100, 101, 102}, false, 3},
               {"the same frame", {}, false, 0},
               {"rows 5 and 7", {5, 7}, false, 3},
               {"the first and the last row", {0, 239}, false, 240},
               {"the palette alone", {}, true, 240},
               {"row 239", {239}, false, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (int y : step.rows) {
      for (int x = 0; x < 320; ++x)
        frame[y * 320 + x] = static_cast<uint8_t>(frame[y * 320 + x] + 1 + x);
    }
    if (step.newPalette) {
      for (uint32_t& c : palette) c ^= 0x5A5A5A;
    }
    const uint64_t before = w.stats().rows;
    w.Show(frame.data(), 320, 240, 320, palette.data());
    EXPECT_EQ(w.stats().rows - before, step.uploaded);
    ASSERT_TRUE(w.Capture(shown, width, height));
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        wrong += shown[(y + menu) * width + x] != palette[frame[y * 320 + x]];
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  // A 32-bit frame after the 8-bit ones: a new kind of frame, all of it.
  const auto frame32 = Pattern(320, 240);
  const uint64_t before = w.stats().rows;
  const auto shown32 = ShowAndCapture(w, frame32, 320, 240, width, height);
  EXPECT_EQ(w.stats().rows - before, 240u);
  EXPECT_EQ(shown32[menu * width + 7], frame32[7]);
  EXPECT_EQ(shown32[(menu + 239) * width + 319], frame32[239 * 320 + 319]);
}

// Once nothing happens, the menu bar is drawn from a copy of its pixels: it must look the same as
// when ImGui draws it (again after an event).
TEST_F(SdlWindowTest, TheStillMenuBarLooksAsImguiDrawsIt) {
  if (!SurfacesResize()) GTEST_SKIP() << "run under X (the .x11 variant of this test does)";
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const int menu = w.MenuBarHeight();
  auto frame = Pattern(320, 240);
  int width = 0, height = 0;
  std::vector<uint32_t> shown;
  for (int i = 0; i < 6; ++i) {
    frame[0] ^= 0xFFFFFF;
    shown = ShowAndCapture(w, frame, 320, 240, width, height);
  }
  const std::vector<uint32_t> still(shown.begin(), shown.begin() + menu * width);
  ASSERT_GT(std::set<uint32_t>(still.begin(), still.end()).size(), 2u);  // bar, text, edge
  SDL_Event key{};
  key.type = SDL_KEYUP;
  key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
  SDL_PushEvent(&key);
  Event e;
  while (Next(w, e)) {
  }
  frame[0] ^= 0xFFFFFF;
  shown = ShowAndCapture(w, frame, 320, 240, width, height);
  EXPECT_TRUE(std::equal(still.begin(), still.end(), shown.begin()));
  EXPECT_EQ(shown[menu * width], frame[0]);
}

TEST_F(SdlWindowTest, FullScreenCentresThePictureWithoutAMenuBar) {
  if (!SurfacesResize()) GTEST_SKIP() << "run under X (the .x11 variant of this test does)";
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  DisplayMode full;
  full.windowed = false;
  full.depthBits = 16;
  ASSERT_EQ(w.SetMode(full), DisplayResult::kOk);
  EXPECT_EQ(w.Depth(), 0);
  EXPECT_EQ(w.MenuBarHeight(), 0);
  full.depthBits = 8;
  ASSERT_EQ(w.SetMode(full), DisplayResult::kOk);
  EXPECT_EQ(w.Depth(), 2);
  const auto frame = Pattern(320, 240);
  Settle(w, frame);
  int width = 0, height = 0;
  const auto shown = ShowAndCapture(w, frame, 320, 240, width, height);
  ASSERT_GE(width, 320);
  ASSERT_GE(height, 240);
  const int x0 = (width - 320) / 2, y0 = (height - 240) / 2;
  EXPECT_EQ(shown[y0 * width + x0], frame[0]);
  EXPECT_EQ(shown[(y0 + 239) * width + x0 + 319], frame[239 * 320 + 319]);
  // Back to a window: the menu bar returns.
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  EXPECT_GT(w.MenuBarHeight(), 0);
}

TEST_F(SdlWindowTest, HotKeysQuitAndFocusBecomeEvents) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  Event e;
  while (w.PollEvent(e)) {
  }
  struct Case {
    SDL_Scancode key;
    int32_t code;
  } keys[] = {{SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_F1, 112}, {SDL_SCANCODE_F2, 113},
              {SDL_SCANCODE_F4, 115},    {SDL_SCANCODE_F5, 116}, {SDL_SCANCODE_F6, 117}};
  for (const Case& c : keys) {
    SDL_Event ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.scancode = c.key;
    SDL_PushEvent(&ev);
    ASSERT_TRUE(Next(w, e));
    EXPECT_EQ(e.kind, EventKind::kKey);
    EXPECT_EQ(e.code, c.code);
  }
  SDL_Event ev = {};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.scancode = SDL_SCANCODE_F3;
  SDL_PushEvent(&ev);
  ev.key.keysym.scancode = SDL_SCANCODE_F2;
  ev.key.repeat = 1;  // a held key's repeats do not act again
  SDL_PushEvent(&ev);
  EXPECT_FALSE(Next(w, e));
  // The player's save-state keys are its own: no engine event, taken in order.
  for (SDL_Scancode sc : {SDL_SCANCODE_3, SDL_SCANCODE_F10, SDL_SCANCODE_F12}) {
    ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.scancode = sc;
    SDL_PushEvent(&ev);
  }
  EXPECT_FALSE(Next(w, e));
  std::vector<int32_t> taken;
  for (int32_t key = 0; w.TakePlayerKey(key);) taken.push_back(key);
  EXPECT_EQ(taken, (std::vector<int32_t>{'3', kKeyF10, kKeyF12}));
  ev = {};
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
  ASSERT_TRUE(Next(w, e));
  EXPECT_EQ(e.kind, EventKind::kQuit);
}

// A key pressed and let go between two reads of the keyboard (a quick tap between ticks) is down
// in the next read, once; a key held stays down.
TEST_F(SdlWindowTest, AKeyTappedBetweenTwoReadsIsDownForOneRead) {
  uint8_t state[256];
  ASSERT_TRUE(input.ReadKeyboard(state));
  EXPECT_EQ(state[28], 0);
  SDL_Event ev = {};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&ev);
  ev.type = SDL_KEYUP;
  SDL_PushEvent(&ev);
  SDL_PumpEvents();
  ASSERT_TRUE(input.ReadKeyboard(state));
  EXPECT_EQ(state[28], 0x80) << "the tap was lost";
  ASSERT_TRUE(input.ReadKeyboard(state));
  EXPECT_EQ(state[28], 0) << "the tap lasted more than one read";
  // A repeat of a held key is not a new press.
  ev.type = SDL_KEYDOWN;
  ev.key.repeat = 1;
  SDL_PushEvent(&ev);
  ASSERT_TRUE(input.ReadKeyboard(state));
  EXPECT_EQ(state[28], 0);
}

// Counts what the window reports for a dialog.
struct CountingHandler {
  int closes = 0, timers = 0;
  bool Command(int32_t id) {
    closes += id == kDialogClose;
    return id == kDialogClose;
  }
  void Timer(const uint8_t*) { ++timers; }
};

// Shows a dialog in the window as the core's loop does (engine/dialogs.h): on every pass, with
// the window's dialog commands handed to `h` until it ends the dialog and its virtual keys every
// 50 ms; then the dialog is taken away. A quit event ends the loop (the core closes the dialog
// then); true when one came.
template <typename Handler>
bool PlayDialog(SdlWindow& w, DialogModel& m, Handler& h) {
  bool done = false, quit = false;
  uint64_t lastTimer = SDL_GetTicks64();
  w.ShowDialog(&m);
  while (!done && !quit) {
    Event e;
    while (!done && !quit && w.PollEvent(e)) {
      if (e.kind == EventKind::kDialogCommand) done = h.Command(e.code);
      quit = e.kind == EventKind::kQuit;
    }
    if (done || quit) break;
    if (SDL_GetTicks64() - lastTimer >= 50) {
      lastTimer = SDL_GetTicks64();
      uint8_t keys[256];
      EXPECT_TRUE(w.ReadVirtualKeys(keys));
      h.Timer(keys);
    }
    w.ShowDialog(&m);
    SDL_Delay(16);
  }
  w.ShowDialog(nullptr);
  return quit;
}

TEST_F(SdlWindowTest, ADialogShowsUntilTheCoreTakesItAway) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const std::vector<uint32_t> frame(320 * 240, 0x336699);
  w.Show(frame.data(), 320, 240, 320 * 4, nullptr);
  for (DialogKind kind : {DialogKind::kAbout, DialogKind::kVideoSetup, DialogKind::kControlSetup}) {
    DialogModel m;
    m.kind = kind;
    m.caption = "Test";
    m.description = "A description long enough to wrap across more than one line of the box.";
    CountingHandler h;
    w.SetDialogAutoClose(200);
    EXPECT_FALSE(PlayDialog(w, m, h));
    EXPECT_EQ(h.closes, 1) << "the close box, reported once";
    EXPECT_GE(h.timers, 2) << "keys for the capture timer, every 50 ms";
    EXPECT_GT(w.stats().dialogFrames, 0u);
  }
  // Closing the window while a dialog shows reports the quit (the core then closes the dialog
  // and the program), and nothing for the dialog.
  SDL_Event ev = {};
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
  DialogModel m;
  m.caption = "Closing";
  CountingHandler h;
  w.SetDialogAutoClose(-1);
  EXPECT_TRUE(PlayDialog(w, m, h));
  EXPECT_EQ(h.closes, 0);
}

// Records the commands a dialog sends.
struct RecordingHandler {
  std::vector<int32_t> commands;
  bool Command(int32_t id) {
    commands.push_back(id);
    return true;
  }
  void Timer(const uint8_t*) {}
};

void PushKey(SDL_Scancode key, uint32_t type = SDL_KEYDOWN) {
  SDL_Event ev = {};
  ev.type = type;
  ev.key.keysym.scancode = key;
  ev.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&ev);
}

// Handles the window's events and shows `frame` until `done` holds (at most `frames` frames); the
// events that came are added to `got`.
template <typename Done>
bool FramesUntil(SdlWindow& w, const std::vector<uint32_t>& frame, std::vector<Event>& got,
                 Done done, int frames = 100) {
  for (int i = 0; i < frames; ++i) {
    Event e;
    while (w.PollEvent(e)) got.push_back(e);
    if (done()) return true;
    w.Show(frame.data(), 320, 240, 320 * 4, nullptr);
    SDL_Delay(5);
  }
  return done();
}

bool HasKey(const std::vector<Event>& events, int32_t code) {
  return std::any_of(events.begin(), events.end(),
                     [&](const Event& e) { return e.kind == EventKind::kKey && e.code == code; });
}

// Esc is the quit key, except while a menu of the menu bar is open: then it only closes the menu.
// Opening the menu needs the pointer over its title, which only a display server gives (the .x11
// variant of this test).
TEST_F(SdlWindowTest, EscClosesAnOpenMenuInsteadOfQuitting) {
  if (!SurfacesResize()) GTEST_SKIP() << "run under X (the .x11 variant of this test does)";
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const int menu = w.MenuBarHeight();
  ASSERT_GT(menu, 0);
  const std::vector<uint32_t> frame(320 * 240, 0x336699);
  std::vector<Event> got;
  const auto never = [] { return false; };
  FramesUntil(w, frame, got, never, 20);  // the window and its menu bar settle
  ASSERT_FALSE(w.MenuOpen());

  // A click on the first menu's title ("Game", at the left end of the bar). This ImGui reads the
  // pointer's position from SDL's mouse state (X's pointer under X), not from the motion events,
  // so the pointer is moved there too; the button comes from the pushed events.
  const int x = 20, y = menu / 2;
  SDL_WarpMouseInWindow(w.window(), x, y);
  SDL_Event ev = {};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.windowID = SDL_GetWindowID(w.window());
  ev.motion.x = x;
  ev.motion.y = y;
  SDL_PushEvent(&ev);
  FramesUntil(w, frame, got, never, 20);
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    ev = {};
    ev.type = type;
    ev.button.windowID = SDL_GetWindowID(w.window());
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
  }
  ASSERT_TRUE(FramesUntil(w, frame, got, [&] { return w.MenuOpen(); })) << "the menu did not open";

  // Esc with the menu open: no hot key, no quit; the menu closes.
  got.clear();
  PushKey(SDL_SCANCODE_ESCAPE);
  PushKey(SDL_SCANCODE_ESCAPE, SDL_KEYUP);
  EXPECT_TRUE(FramesUntil(w, frame, got, [&] { return !w.MenuOpen(); })) << "the menu stayed open";
  FramesUntil(w, frame, got, never, 20);
  for (const Event& e : got) {
    EXPECT_TRUE(e.kind != EventKind::kKey && e.kind != EventKind::kQuit)
        << "Esc with the menu open gave event " << int(e.kind) << " code " << e.code;
  }

  // Esc again, no menu open: the quit hot key.
  got.clear();
  PushKey(SDL_SCANCODE_ESCAPE);
  PushKey(SDL_SCANCODE_ESCAPE, SDL_KEYUP);
  FramesUntil(w, frame, got, [&] { return HasKey(got, kKeyEscape); });
  EXPECT_TRUE(HasKey(got, kKeyEscape));
}

// Enter and Space press OK; not while Set Controls waits for a key, which may be either.
TEST_F(SdlWindowTest, EnterAndSpacePressADialogsDefaultButton) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const struct {
    DialogKind kind;
    SDL_Scancode key;
    const char* prompt;
    int32_t command;
  } cases[] = {
      {DialogKind::kAbout, SDL_SCANCODE_RETURN, " ", kAboutOk},
      {DialogKind::kVideoSetup, SDL_SCANCODE_SPACE, " ", kVideoOk},
      {DialogKind::kControlSetup, SDL_SCANCODE_RETURN, " ", kControlsOk},
      {DialogKind::kControlSetup, SDL_SCANCODE_KP_ENTER, " ", kControlsOk},
      {DialogKind::kControlSetup, SDL_SCANCODE_RETURN, "Press a key for Up...", kDialogClose},
      {DialogKind::kAbout, SDL_SCANCODE_A, " ", kDialogClose},
  };
  for (const auto& c : cases) {
    DialogModel m;
    m.kind = c.kind;
    m.caption = "Keys";
    std::snprintf(m.prompt, sizeof m.prompt, "%s", c.prompt);
    RecordingHandler h;
    w.SetDialogAutoClose(1500);  // what no key pressed ends with
    PushKey(c.key);
    PlayDialog(w, m, h);
    EXPECT_EQ(h.commands, std::vector<int32_t>{c.command}) << static_cast<int>(c.kind);
    // The key goes up in a frame of its own, so that the next press is a new one.
    PushKey(c.key, SDL_KEYUP);
    Event e;
    while (Next(w, e)) {
    }
    w.Redraw();
  }
}

// Esc in a dialog of the real window is its Cancel: the core's loop closes the About box and
// Video/Audio Setup (dropping a changed choice) and the game goes on; Esc once the dialog is gone
// quits.
TEST_F(SdlWindowTest, EscClosesADialogAsCancelAndThenQuits) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  SdlClock clock;
  for (DialogKind kind : {DialogKind::kAbout, DialogKind::kVideoSetup}) {
    std::unique_ptr<Engine> e = MakeEngine();
    e->platform.clock = &clock;
    e->platform.display = &w;
    e->platform.ui = &w;
    engine::OpenDialog(*e, kind);
    ASSERT_TRUE(engine::DialogOpen(*e));
    e->shell.dialog.windowIndex = 1;  // chosen, then cancelled
    engine::FrameBudget events;
    events.ticks = 0;
    events.passes = 1;
    for (int i = 0; i < 5; ++i) engine::DriveLoop(*e, events);  // the dialog shows
    PushKey(SDL_SCANCODE_ESCAPE);
    PushKey(SDL_SCANCODE_ESCAPE, SDL_KEYUP);
    for (int i = 0; i < 50 && engine::DialogOpen(*e); ++i) {
      engine::DriveLoop(*e, events);
      SDL_Delay(5);
    }
    EXPECT_FALSE(engine::DialogOpen(*e)) << static_cast<int>(kind);
    EXPECT_EQ(e->core.running, 1) << "Esc in a dialog does not quit";
    EXPECT_EQ(e->shell.windowSize, 0) << "Cancel drops the choice";
    PushKey(SDL_SCANCODE_ESCAPE);
    PushKey(SDL_SCANCODE_ESCAPE, SDL_KEYUP);
    for (int i = 0; i < 50 && e->core.running != 0; ++i) {
      engine::DriveLoop(*e, events);
      SDL_Delay(5);
    }
    EXPECT_EQ(e->core.running, 0) << "Esc without a dialog quits";
  }
}

// The slot list shows over the middle of the picture, at the picture's scale, for the time asked,
// then the picture alone again; the frame itself is never changed.
TEST_F(SdlWindowTest, TheSlotListShowsOverThePictureForAMoment) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const std::vector<uint32_t> frame = Pattern(320, 240);
  w.Show(frame.data(), 320, 240, 320 * 4, nullptr);
  std::vector<uint32_t> strip(kSlotStripWidth * kSlotStripHeight);
  for (int y = 0; y < kSlotStripHeight; ++y) {
    for (int x = 0; x < kSlotStripWidth; ++x) {
      strip[static_cast<size_t>(y) * kSlotStripWidth + x] = 0xFF000000u | uint32_t(x) << 8 | y;
    }
  }
  w.ShowSlotStrip(strip.data(), 400);
  EXPECT_TRUE(w.SlotStripShown());
  w.Show(frame.data(), 320, 240, 320 * 4, nullptr);  // the same frame: drawn again, with the list
  std::vector<uint32_t> shown;
  int width = 0, height = 0;
  ASSERT_TRUE(w.Capture(shown, width, height));
  const int menu = w.MenuBarHeight();
  const int left = (320 - kSlotStripWidth) / 2, top = menu + (240 - kSlotStripHeight) / 2;
  const auto pixel = [&](int x, int y) { return shown[static_cast<size_t>(y) * width + x]; };
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{100, 50}, std::pair{267, 207}}) {
    EXPECT_EQ(pixel(left + x, top + y), (strip[y * kSlotStripWidth + x] & 0xFFFFFF))
        << x << "," << y;
  }
  EXPECT_EQ(pixel(5, menu + 5), frame[5 * 320 + 5]) << "the picture around the list";
  EXPECT_EQ(pixel(left - 1, top), frame[(top - menu) * 320 + left - 1]);
  SDL_Delay(450);
  w.Show(frame.data(), 320, 240, 320 * 4, nullptr);
  EXPECT_FALSE(w.SlotStripShown());
  ASSERT_TRUE(w.Capture(shown, width, height));
  EXPECT_EQ(pixel(left + 100, top + 50), frame[(top - menu + 50) * 320 + left + 100])
      << "the list went";
}

// After full screen the window shows the last picture again (a dialog opened then shows over
// the frozen game); below 320x240 and its menu bar it cannot be made smaller.
TEST_F(SdlWindowTest, LeavingFullScreenKeepsThePictureAndTheWindowHasAMinimumSize) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  const std::vector<uint32_t> frame = Pattern(320, 240);
  w.Show(frame.data(), 320, 240, 320 * 4, nullptr);
  DisplayMode full;
  full.windowed = false;
  ASSERT_EQ(w.SetMode(full), DisplayResult::kOk);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk);
  std::vector<uint32_t> shown;
  int width = 0, height = 0;
  ASSERT_TRUE(w.Capture(shown, width, height));
  const int menu = w.MenuBarHeight();
  ASSERT_GE(height, 240 + menu);
  EXPECT_EQ(shown[static_cast<size_t>(menu + 10) * width + 10], frame[10 * 320 + 10]);
  EXPECT_EQ(shown[static_cast<size_t>(menu + 239) * width + 319], frame[239 * 320 + 319]);
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(w.window(), &minW, &minH);
  EXPECT_EQ(minW, 320);
  EXPECT_EQ(minH, 240 + menu);
}

TEST(SdlAudioFallback, NoUsableOutputFallsBackToTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.Init());
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EXPECT_EQ(audio.OutputFrequency(), 44100);
  audio.Shutdown();
  SDL_Quit();
}

TEST(SdlClock, WaitsPastTheTarget) {
  ASSERT_EQ(SDL_Init(0), 0);
  SdlClock clock;
  ASSERT_GT(clock.Frequency(), 0u);
  for (uint64_t ms : {0, 1, 3}) {
    const uint64_t target = clock.Counter() + clock.Frequency() * ms / 1000;
    clock.WaitUntil(target);
    EXPECT_GT(clock.Counter(), target);
  }
  SDL_Quit();
}

class SdlControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0);
  }
  void TearDown() override { SDL_Quit(); }
  // A plain joystick: 2 axes, 12 buttons, 1 hat.
  int AttachJoystick() { return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 1); }
  SDL_Joystick* Handle(int index) {
    SDL_Joystick* j = SDL_JoystickOpen(index);
    return j;
  }
};

TEST_F(SdlControllerTest, NoneAttachedThenAJoystickPluggedInWhileRunning) {
  SdlInput input;
  EXPECT_FALSE(input.OpenController());
  const int index = AttachJoystick();
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* j = Handle(index);
  ASSERT_NE(j, nullptr);
  SDL_JoystickSetVirtualAxis(j, 0, -32768);
  SDL_JoystickSetVirtualAxis(j, 1, 14761);  // 450 after scaling: still the dead zone's edge
  SDL_JoystickSetVirtualButton(j, 5, 1);
  SDL_JoystickUpdate();
  ControllerState state;
  ASSERT_TRUE(input.ReadController(state));  // picks the new joystick up
  EXPECT_EQ(state.x, -1000);
  EXPECT_EQ(state.y, 450);
  EXPECT_EQ(state.buttons[5], 0x80);
  EXPECT_EQ(state.buttons[0], 0);

  // The hat counts as the axes.
  SDL_JoystickSetVirtualAxis(j, 0, 0);
  SDL_JoystickSetVirtualAxis(j, 1, 0);
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_RIGHTUP);
  SDL_JoystickUpdate();
  ASSERT_TRUE(input.ReadController(state));
  EXPECT_EQ(state.x, 1000);
  EXPECT_EQ(state.y, -1000);

  // Unplugged: at rest.
  SDL_JoystickClose(j);
  SDL_JoystickDetachVirtual(index);
  SDL_JoystickUpdate();
  ASSERT_TRUE(input.ReadController(state));
  EXPECT_EQ(state.x, 0);
  EXPECT_EQ(state.buttons[5], 0);
}

TEST_F(SdlControllerTest, AGamepadNumbersItsButtonsBySdlsMapping) {
  SDL_VirtualJoystickDesc desc = {};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index));
  SdlInput input;
  ASSERT_TRUE(input.OpenController());
  SDL_Joystick* j = Handle(index);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_Y, 1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickUpdate();
  ControllerState state;
  ASSERT_TRUE(input.ReadController(state));
  EXPECT_EQ(state.buttons[3], 0x80);  // Y: the default Start button
  EXPECT_EQ(state.x, -1000);          // d-pad left
  EXPECT_EQ(state.y, 1000);
  SDL_JoystickClose(j);
}

}  // namespace
}  // namespace zephrin::platform::sdl
