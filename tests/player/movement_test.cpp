/*
 * Checks the player's movement routines one call at a time, without a stage or collision: a test
 * fills in a PlayerObject, calls a routine and compares the resulting fixed-point fields exactly.
 * Routines that depend on the surface angle also take the trig tables, while air movement and
 * falling do without them. Several tests reuse one record over successive calls, so fields left by
 * an earlier call, such as Timer, YVelocity or FrictionLoss, are part of the next call's input and
 * the order of calls matters. The control step also shares an input history between players.
 */
#include "player/movement.h"
#include "player/player_state.h"

#include <gtest/gtest.h>

namespace zephrin::player {
namespace {

base::TrigTables Trig() {
  base::TrigTables t;
  base::BuildTrigTables(t);
  return t;
}

// A record with the engine's physics defaults.
PlayerObject Defaults() {
  // The expected numbers below rest on these defaults, among them an acceleration and friction of
  // 0xC00, a braking step of 0x8000 and a top speed of 0x60000. Changing a default means working
  // the tables out again.
  PlayerObject p;
  ResetPlayerPhysics(p);
  return p;
}

// Braking takes 0x8000 a frame: 0x50000 becomes 0x48000, while 0x7FFF would pass zero to -1 and is
// set to -0x8000 instead. Direction turns only with that flip, not while the player still skids
// forward. Friction of 0xC00 is more than 0x500, so it ends at 0 and not on the other side.
TEST(GroundMovement, StepTable) {
  const auto trig = Trig();
  struct Case {
    const char* what;
    int32_t speed, angle;
    uint8_t left, right;
    int32_t wantSpeed;
    uint8_t wantSkid, wantDir, wantFrictionLoss;
  } cases[] = {
      {"braking just under 0.5 flips to -0.5", 0x7FFF, 0, 1, 0, -0x8000, 0, 1, 0},
      {"braking from above 4.0 skids", 0x50000, 0, 1, 0, 0x48000, 16, 0, 0},
      {"friction stops at 0, never overshoots", 0x500, 0, 0, 0, 0, 0, 0, 0},
      {"friction from below", -0x500, 0, 0, 0, 0, 0, 0, 0},
      {"at -TopSpeed Left only turns", -0x60000, 0, 1, 0, -0x60000, 0, 1, 0},
      {"accelerate right", 0, 0, 0, 1, 0xC00, 0, 0, 0},
      // Sin256[40] is 212 (512 x sin(80/512 of a turn) = 425.7, truncated, halved): the slope
      // adds 212 x 0x2000 / 256 = 6784.
      {"slow on a steep slope locks the controls", 0x8000, 40, 0, 0, 0x8000 - 0xC00 + 6784, 0, 0,
       30},
  };
  for (const Case& c : cases) {
    PlayerObject p = Defaults();
    p.Speed = c.speed;
    p.Angle = c.angle;
    p.Left = c.left;
    p.Right = c.right;
    DefaultGroundMovement(p, trig);
    EXPECT_EQ(p.Speed, c.wantSpeed) << c.what;
    EXPECT_EQ(p.Skidding, c.wantSkid) << c.what;
    EXPECT_EQ(p.Direction, c.wantDir) << c.what;
    EXPECT_EQ(p.FrictionLoss, c.wantFrictionLoss) << c.what;
  }
}

TEST(GroundMovement, FrictionLossIgnoresInputAndAppliesOnlyTheSlope) {
  const auto trig = Trig();
  PlayerObject p = Defaults();
  p.Angle = 40;
  p.Speed = 0x8000;
  DefaultGroundMovement(p, trig);
  ASSERT_EQ(p.FrictionLoss, 30);
  for (int i = 0; i < 30; ++i) {
    const int32_t before = p.Speed;
    // Right is held throughout, yet the speed must not gain the 0xC00 of acceleration. The lock
    // loses one per call, so it reaches 0 after exactly these 30 calls.
    p.Right = 1;
    DefaultGroundMovement(p, trig);
    EXPECT_EQ(p.Speed, before + 6784);  // Sin256[40] = 212, times 0x2000 / 256
  }
  EXPECT_EQ(p.FrictionLoss, 0);
}

// In mode 1 at angle 100 the slow case uses 0x1400 and the fast one 0x2000: 65536 + 3072 + 162 x
// 20 = 71848, against 458752 + 3072 + 162 x 32 = 467008. At angle 128 the sine is 0, so that case
// shows only the acceleration, whatever the factor.
TEST(GroundMovement, SlopeFactorByCollisionMode) {
  const auto trig = Trig();
  // Speed + acceleration 0xC00 + Sin256[angle] x factor / 256, worked out by hand with
  // Sin256[100] = 162, Sin256[180] = -245, Sin256[128] = 0, Sin256[81] = 234, Sin256[80] = 236.
  struct Case {
    uint8_t mode;
    int32_t angle, speed, factor, want;
  } cases[] = {
      {0, 100, 0x10000, 0x2000, 73792},  {1, 100, 0x10000, 0x1400, 71848},
      {1, 100, 0x70000, 0x2000, 467008}, {1, 180, 0x10000, 0x2000, 60768},
      {2, 128, 0x10000, 0x1400, 68608},  {3, 81, 0x10000, 0x1400, 73288},
      {3, 80, 0x10000, 0x2000, 76160},   {4, 100, 0x10000, 0, 68608},
  };
  for (const Case& c : cases) {
    PlayerObject p = Defaults();
    // Raised from 0x60000 so that the case starting at 0x70000 is still below the top speed and
    // gains its acceleration.
    p.TopSpeed = 0x100000;
    p.CollisionMode = c.mode;
    p.Angle = c.angle;
    p.Speed = c.speed;
    p.Right = 1;
    DefaultGroundMovement(p, trig);
    EXPECT_EQ(p.Speed, c.want) << int(c.mode) << " " << c.angle;
  }
}

TEST(AirMovement, AccelerationLimitsAndDrag) {
  PlayerObject p = Defaults();
  p.Speed = 0x20000;
  p.YVelocity = -0x30000;  // near the top: drag
  DefaultAirMovement(p);
  EXPECT_EQ(p.Speed, 0x20000 - (0x20000 >> 5));
  p.Speed = 0x20000;
  p.YVelocity = -0x50000;  // rising fast: no drag
  DefaultAirMovement(p);
  EXPECT_EQ(p.Speed, 0x20000);
  // YVelocity is still -0x50000 from the call before, so no drag blurs the result: at -TopSpeed,
  // Left turns the player but adds no speed.
  p.Speed = -0x60000;
  p.Left = 1;
  p.Direction = 0;
  DefaultAirMovement(p);
  EXPECT_EQ(p.Speed, -0x60000);
  EXPECT_EQ(p.Direction, 1);
}

// Rolling friction is 0x600, so 0x300 stops dead, and stopping ends the roll by putting State back
// to 0. The limit of 0x180000 acts on positive speed, while -0x200000 only loses its friction.
TEST(RollingMovement, FrictionStopLimitAndEnd) {
  const auto trig = Trig();
  PlayerObject p = Defaults();
  p.State = 3;
  p.Speed = 0x300;
  DefaultRollingMovement(p, trig);
  EXPECT_EQ(p.Speed, 0);
  EXPECT_EQ(p.State, 0);
  p.Speed = 0x200000;
  DefaultRollingMovement(p, trig);
  EXPECT_EQ(p.Speed, 0x180000);
  p.Speed = -0x200000;
  DefaultRollingMovement(p, trig);
  EXPECT_EQ(p.Speed, -0x200000 + 0x600);
}

// A released jump ends at -0x3C800, which is -0x40000 plus one frame of gravity, 0x3800. The cut
// also clears Timer, so the second call adds gravity alone. Rotation eases by 2 the short way
// round to 0: 64 falls to 62, 128 rises to 130, 1 and 255 stop at 0 without passing it, and 300,
// off the circle, is left alone.
TEST(Gravity, JumpCutOnceAndRotationEasing) {
  PlayerObject p = Defaults();
  p.YVelocity = -0x60000 - 0x3800;
  p.Timer = 1;
  p.JumpHold = 0;
  p.Speed = 0x40000;
  DefaultGravityTrue(p);
  EXPECT_EQ(p.YVelocity, -0x3C800);
  EXPECT_EQ(p.Timer, 0);
  EXPECT_EQ(p.Speed, 0x40000 - (0x40000 >> 5));
  EXPECT_EQ(p.XVelocity, p.Speed);
  p.YVelocity = -0x60000 - 0x3800;
  DefaultGravityTrue(p);
  EXPECT_EQ(p.YVelocity, -0x60000);  // no second cut
  struct Rot {
    int32_t in, out;
  } rots[] = {{1, 0}, {64, 62}, {128, 130}, {255, 0}, {254, 0}, {0, 0}, {300, 300}};
  for (const Rot& r : rots) {
    p.Rotation = r.in;
    DefaultGravityTrue(p);
    EXPECT_EQ(p.Rotation, r.out) << r.in;
  }
}

TEST(Gravity, GroundedVelocityFollowsTheSurfaceAndJumpLeavesAlongTheNormal) {
  const auto trig = Trig();
  PlayerObject p = Defaults();
  p.Angle = 64;  // wall: speed goes straight down
  p.Speed = 0x10000;
  DefaultGravityFalse(p, trig);
  EXPECT_EQ(p.XVelocity, 0);
  EXPECT_EQ(p.YVelocity, 0x10000);
  p.Angle = 0;
  p.Speed = 0x20000;
  // A control lock still running must not survive the jump. The jump also sets Timer to 1, the
  // value that lets the gravity step cut the jump once when the button is released.
  p.FrictionLoss = 5;
  DefaultJumpAction(p, trig);
  EXPECT_EQ(p.XVelocity, 0x20000);
  EXPECT_EQ(p.YVelocity, -0x68000);
  EXPECT_EQ(p.Speed, 0x20000);
  EXPECT_EQ(p.Gravity, 1);
  EXPECT_EQ(p.Timer, 1);
  EXPECT_EQ(p.Animation, 10);
  EXPECT_EQ(p.FrictionLoss, 0);
}

TEST(ControlStep, ModesAndInputHistory) {
  input::InputState in;
  std::array<uint16_t, 6> history = {};
  PlayerObject p0, p1;
  p1.ControlMode = 1;
  // Player 0 holds Left on frame 0 only; player 1 replays it 15 recorded frames later.
  for (int frame = 0; frame < 20; ++frame) {
    in.KeyDown = {};
    in.KeyDown[input::kLeft] = frame == 0 ? 1 : 0;
    // Player 0 goes first because it writes the history that player 1 reads in the same frame.
    // Each entry has 16 bits, room for the current frame and the 15 before it.
    PlayerControlStep(p0, in, history);
    PlayerControlStep(p1, in, history);
    EXPECT_EQ(p1.Left, frame == 15 ? 1 : 0) << frame;
  }
  // ControlMode 5 leaves the fields alone and records nothing.
  PlayerObject odd;
  odd.ControlMode = 5;
  // 7 is not a value a key state of 0 or 1 would give, so any write to Up would show. All keys are
  // held below for the same reason: a recorded frame would change the history.
  odd.Up = 7;
  const auto before = history;
  in.KeyDown.fill(1);
  PlayerControlStep(odd, in, history);
  EXPECT_EQ(odd.Up, 7);
  EXPECT_EQ(history, before);
  // Jump buttons: hold from any of A, B, C; press from the newly-pressed state.
  in.KeyDown = {};
  // C is only held and B only newly pressed, so each flag can come from just one of the two
  // arrays.
  in.KeyDown[input::kButtonC] = 1;
  in.KeyPress = {};
  in.KeyPress[input::kButtonB] = 1;
  PlayerControlStep(p0, in, history);
  EXPECT_EQ(p0.JumpHold, 1);
  EXPECT_EQ(p0.JumpPress, 1);
}

TEST(DebugMovement, FliesByTheControlsWithoutCollision) {
  input::InputState in;
  PlayerObject p;
  p.Right = 1;
  p.Speed = 0xFFFFF;
  in.KeyDown[input::kRight] = 1;
  // One below the limit, any acceleration would overshoot, so the speed is capped at 0x100000. The
  // position moves by the capped speed in the same call.
  DebugMovementStep(p, in);
  EXPECT_EQ(p.Speed, 0x100000);
  EXPECT_EQ(p.XPos, 0x100000);
  // Clearing the player's own Right is enough to stop it at once, without slowing down, although
  // the key is still down in the input state.
  p.Right = 0;
  DebugMovementStep(p, in);
  EXPECT_EQ(p.Speed, 0);
}

}  // namespace
}  // namespace zephrin::player
