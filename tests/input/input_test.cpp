/*
 * Checks how raw keyboard and controller state turns into held and newly pressed controls. The
 * tests set devices on the headless backend, poll them into an InputState and read the controls
 * back through ControlMap. A poll has to come before the mapping calls, which work on the state it
 * left. The latches carry what was down from one MapPressedControls call to the next, so a held
 * control counts as one press.
 */
#include "input/input.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace zephrin::input {
namespace {

struct Rig {
  platform::headless::HeadlessBackend backend;
  platform::Platform devices = backend.Devices();
  InputState input;
  Rig() { InitInput(input); }
  // Bit k of held is control k. The keys are looked up in the current ControlMap, so a rebinding
  // made before the call takes effect.
  void Poll(uint8_t held) {
    backend.HoldControls(held, input.ControlMap.data());
    PollDevices(input, devices);
  }
};

TEST(Input, HeldAndNewlyPressedStart) {
  Rig r;
  for (int t = 0; t < 10; ++t) {
    r.Poll(1u << kStart);
    MapHeldControls(r.input, r.input.KeyDown.data(), 0xFF);
    MapPressedControls(r.input, r.input.KeyPress.data(), 0xFF);
    EXPECT_EQ(r.input.KeyDown[kStart], 1);
    EXPECT_EQ(r.input.KeyPress[kStart], t == 0 ? 1 : 0) << t;
  }
  // Mapping once with nothing held clears the latch; without this step the next Start would not
  // count as a new press.
  r.Poll(0);
  MapPressedControls(r.input, r.input.KeyPress.data(), 0xFF);
  EXPECT_EQ(r.input.KeyPress[kStart], 0);
  r.Poll(1u << kStart);
  MapPressedControls(r.input, r.input.KeyPress.data(), 0xFF);
  EXPECT_EQ(r.input.KeyPress[kStart], 1);
}

TEST(Input, MaskLeavesOtherControlsAndLatchesAlone) {
  Rig r;
  r.Poll(0xFF);
  // The 7s show which entries are written: 0x83 has bits 0, 1 and 7, so entries 2 to 6 must keep
  // theirs.
  r.input.KeyPress.fill(7);
  MapPressedControls(r.input, r.input.KeyPress.data(), 0x83);  // Up, Down, Start
  EXPECT_EQ(r.input.KeyPress, (std::array<uint8_t, 8>{1, 1, 7, 7, 7, 7, 7, 1}));
  EXPECT_EQ(r.input.latches, (std::array<uint8_t, 8>{1, 1, 0, 0, 0, 0, 0, 1}));
}

TEST(Input, KeyWithoutTableEntryDisablesTheControl) {
  Rig r;
  SetControlFromKey(r.input, kButtonA, 112);  // F1 has no scan code
  EXPECT_EQ(r.input.ControlMap[kButtonA], 0);
  r.Poll(0xFF);
  EXPECT_FALSE(ControlIsDown(r.input, kButtonA));
  SetControlFromKey(r.input, kButtonA, 'Z');
  EXPECT_EQ(r.input.ControlMap[kButtonA], 44);
}

TEST(Input, ControllerDeadZoneAndButtons) {
  Rig r;
  r.backend.controllerAttached = true;
  r.input.useGamepad = true;
  r.Poll(0);
  // The threshold is exclusive: 450 either way is still at rest, 451 counts. Negative y is up,
  // negative x is left.
  struct Case {
    int32_t x, y;
    bool up, down, left, right;
  } cases[] = {
      {0, -450, false, false, false, false}, {0, -451, true, false, false, false},
      {0, 451, false, true, false, false},   {-451, 0, false, false, true, false},
      {450, 0, false, false, false, false},  {451, 0, false, false, false, true},
  };
  for (const Case& c : cases) {
    r.backend.controller = {};
    r.backend.controller.x = c.x;
    r.backend.controller.y = c.y;
    PollDevices(r.input, r.devices);
    EXPECT_EQ(ControlIsDown(r.input, kUp), c.up) << c.x << "," << c.y;
    EXPECT_EQ(ControlIsDown(r.input, kDown), c.down);
    EXPECT_EQ(ControlIsDown(r.input, kLeft), c.left);
    EXPECT_EQ(ControlIsDown(r.input, kRight), c.right);
  }
  r.backend.controller = {};
  r.backend.controller.buttons[3] = 0x80;  // default Start button
  PollDevices(r.input, r.devices);
  EXPECT_TRUE(ControlIsDown(r.input, kStart));
  EXPECT_FALSE(ControlIsDown(r.input, kButtonA));
}

TEST(Input, MissingControllerFallsBackToTheKeyboardWithOneMessage) {
  Rig r;
  r.input.useGamepad = true;
  r.Poll(1u << kLeft);
  EXPECT_FALSE(r.input.useGamepad);
  ASSERT_EQ(r.backend.uiLog.size(), 1u);
  EXPECT_EQ(r.backend.uiLog[0], "Zephrin\tJoystick not found");
  // The first poll turned useGamepad off, so this one reads the keys and logs nothing more.
  r.Poll(1u << kLeft);
  EXPECT_TRUE(ControlIsDown(r.input, kLeft));
  EXPECT_EQ(r.backend.uiLog.size(), 1u);
}

TEST(Input, LatchesAreSharedBetweenTheMenuAndStageMasks) {
  // Start pressed while the menus map Up, Down and Start is no new press for the stage's mask on
  // the next tick; Left, outside the menus' mask, is.
  Rig r;
  r.Poll(1u << kStart | 1u << kLeft);
  MapPressedControls(r.input, r.input.KeyPress.data(), 0x83);
  EXPECT_EQ(r.input.KeyPress[kStart], 1);
  // The keys never went up. The first mapping latched Start but skipped Left, so only Left is
  // still new here.
  r.Poll(1u << kStart | 1u << kLeft);
  MapPressedControls(r.input, r.input.KeyPress.data(), 0xFF);
  EXPECT_EQ(r.input.KeyPress[kStart], 0);
  EXPECT_EQ(r.input.KeyPress[kLeft], 1);
}

TEST(Input, WithTheGamepadOnTheKeyboardIsNotRead) {
  Rig r;
  r.backend.controllerAttached = true;
  r.Poll(0xFF);  // every control's key down
  // Proves the keys registered, or the loop below would pass with nothing held.
  ASSERT_TRUE(ControlIsDown(r.input, kStart));
  r.input.useGamepad = true;
  r.backend.controller = {};  // the keys stay down, the pad is at rest
  PollDevices(r.input, r.devices);
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(ControlIsDown(r.input, k)) << k;
}

}  // namespace
}  // namespace zephrin::input
