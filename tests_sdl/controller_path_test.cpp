// The whole controller path with SDL's virtual joysticks: SDL's device, the SdlInput backend, the
// engine's device poll and its control mapping, as a player's pad reaches KeyDown. The dead zone
// lies exactly at 45% of the stick's travel, buttons follow the control map, the d-pad or hat
// counts as the stick, and pads plugged in or pulled out while the game runs are followed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "input/input.h"
#include "platform/sdl/sdl_input.h"

namespace zephrin::platform::sdl {
namespace {

// Controls held, as a string of "UDLRABCS" letters ("-" for none).
std::string Held(input::InputState& in) {
  std::array<uint8_t, 8> held = {};
  input::MapHeldControls(in, held.data(), 0xFF);
  std::string s;
  for (int k = 0; k < 8; ++k) {
    if (held[k]) s += "UDLRABCS"[k];
  }
  return s.empty() ? "-" : s;
}

class RecordingUi : public Ui {
 public:
  bool PollEvent(Event&) override { return false; }
  void MessageBox(const char* text, const char* caption) override {
    shown.push_back(std::string(caption) + ": " + text);
  }
  std::vector<std::string> shown;
};

class ControllerPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0)
        << SDL_GetError();
    input::InitInput(in);
    platform.input = &device;
    platform.ui = &ui;
  }
  void TearDown() override {
    for (SDL_Joystick* j : opened) SDL_JoystickClose(j);
    SDL_Quit();
  }
  // A plain joystick (2 axes, 12 buttons, 1 hat) or a pad SDL maps; its index and handle.
  SDL_Joystick* Attach(bool pad, int* index = nullptr) {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = pad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = pad ? SDL_CONTROLLER_AXIS_MAX : 2;
    desc.nbuttons = pad ? SDL_CONTROLLER_BUTTON_MAX : 12;
    desc.nhats = pad ? 0 : 1;
    const int i = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(i, 0) << SDL_GetError();
    if (index != nullptr) *index = i;
    SDL_Joystick* j = SDL_JoystickOpen(i);
    EXPECT_NE(j, nullptr) << SDL_GetError();
    opened.push_back(j);
    return j;
  }
  // One poll of the engine after SDL took the virtual device's new state.
  std::string Poll() {
    SDL_JoystickUpdate();
    input::PollDevices(in, platform);
    return Held(in);
  }

  input::InputState in;
  SdlInput device;
  RecordingUi ui;
  Platform platform;
  std::vector<SDL_Joystick*> opened;
};

// SDL axis values around the dead zone: 450 of 1000 after scaling (14761) is still at rest, 451
// (14778) is pushed.
TEST_F(ControllerPathTest, TheStickIsPushedPastExactly45Percent) {
  SDL_Joystick* j = Attach(false);
  in.useGamepad = true;
  const struct {
    int16_t x, y;
    const char* held;
  } cases[] = {
      {0, 0, "-"},           {14761, 0, "-"},       {14778, 0, "R"},      {-14761, 0, "-"},
      {-14778, 0, "L"},      {0, 14761, "-"},       {0, 14778, "D"},      {0, -14778, "U"},
      {-32768, 32767, "DL"}, {32767, -32768, "UR"}, {14778, -14761, "R"},
  };
  for (const auto& c : cases) {
    SDL_JoystickSetVirtualAxis(j, 0, c.x);
    SDL_JoystickSetVirtualAxis(j, 1, c.y);
    EXPECT_EQ(Poll(), c.held) << c.x << ", " << c.y;
  }
  EXPECT_TRUE(ui.shown.empty());
}

// The control map's controller entries (Start, A, B, C: buttons 3, 0, 1, 2 by default) on a plain
// joystick's own numbering and on a pad's SDL numbering, and the hat or d-pad as the stick.
TEST_F(ControllerPathTest, ButtonsAndTheDPadReachTheControls) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad ? "pad" : "joystick");
    int index = -1;
    SDL_Joystick* j = Attach(pad, &index);
    ASSERT_EQ(SDL_IsGameController(index) == SDL_TRUE, pad);
    in.useGamepad = true;
    in.controllerOpen = false;
    const struct {
      std::vector<int> buttons;
      uint8_t hat;
      const char* held;
    } cases[] = {
        {{0}, 0, "A"},           {{1}, 0, "B"},
        {{2}, 0, "C"},           {{3}, 0, "S"},
        {{0, 3}, 0, "AS"},       {{4, 5, 6}, 0, "-"},  // buttons the map does not name
        {{}, SDL_HAT_UP, "U"},   {{}, SDL_HAT_RIGHTDOWN, "DR"},
        {{}, SDL_HAT_LEFT, "L"},
    };
    for (const auto& c : cases) {
      for (int b = 0; b < (pad ? SDL_CONTROLLER_BUTTON_MAX : 12); ++b) {
        SDL_JoystickSetVirtualButton(j, b, 0);
      }
      for (int b : c.buttons) SDL_JoystickSetVirtualButton(j, b, 1);
      if (pad) {
        SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_UP, (c.hat & SDL_HAT_UP) != 0);
        SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                     (c.hat & SDL_HAT_DOWN) != 0);
        SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                     (c.hat & SDL_HAT_LEFT) != 0);
        SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                     (c.hat & SDL_HAT_RIGHT) != 0);
      } else {
        SDL_JoystickSetVirtualHat(j, 0, c.hat);
      }
      EXPECT_EQ(Poll(), c.held);
    }
    // A remapped control follows the map: Start on button 5.
    if (pad) {
      SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    } else {
      SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_CENTERED);
    }
    in.ControlMap[8] = 5;
    SDL_JoystickSetVirtualButton(j, 3, 0);
    SDL_JoystickSetVirtualButton(j, 5, 1);
    EXPECT_EQ(Poll(), "S");
    input::InitInput(in);
    SDL_JoystickClose(j);
    opened.pop_back();
    SDL_JoystickDetachVirtual(index);
  }
}

// No pad: the engine says so once and goes back to the keyboard. A pad plugged in later is used
// when the player picks it again; pulled out, the controls rest; plugged in anew, it is found
// without the player doing anything.
TEST_F(ControllerPathTest, PadsPluggedInAndPulledOutWhileRunning) {
  in.useGamepad = true;
  EXPECT_EQ(Poll(), "-");
  EXPECT_EQ(ui.shown, std::vector<std::string>{"Zephrin: Joystick not found"});
  EXPECT_FALSE(in.useGamepad);

  int index = -1;
  SDL_Joystick* j = Attach(false, &index);
  in.useGamepad = true;
  SDL_JoystickSetVirtualButton(j, 0, 1);
  SDL_JoystickSetVirtualAxis(j, 0, 32767);
  EXPECT_EQ(Poll(), "RA");

  SDL_JoystickClose(j);
  opened.pop_back();
  SDL_JoystickDetachVirtual(index);
  EXPECT_EQ(Poll(), "-");
  EXPECT_TRUE(in.useGamepad);

  SDL_Joystick* again = Attach(true);
  SDL_JoystickSetVirtualButton(again, SDL_CONTROLLER_BUTTON_Y, 1);
  SDL_JoystickSetVirtualButton(again, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  EXPECT_EQ(Poll(), "DS");
  EXPECT_EQ(ui.shown.size(), 1u);
}

}  // namespace
}  // namespace zephrin::platform::sdl
