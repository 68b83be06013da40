// Player control step and physics operations. All values are 16.16 fixed point; right shifts
// keep the sign. Products wrap at 32 bits as the engine's integer arithmetic always has.
#include "player/movement.h"
#include "base/wrap.h"

namespace zephrin::player {
namespace {

// Angles come from script-writable fields: one outside 0-255 reads the tables as 0.
int32_t Sin256(const base::TrigTables& trig, int32_t angle) {
  return angle >= 0 && angle < 256 ? trig.Sin256[angle] : 0;
}
int32_t Cos256(const base::TrigTables& trig, int32_t angle) {
  return angle >= 0 && angle < 256 ? trig.Cos256[angle] : 0;
}

// Moves speed toward 0 by `amount`, stopping at 0.
int32_t Friction(int32_t speed, int32_t amount) {
  // The sign is tested before the step, so an overshoot is caught: speed 0x100 with amount 0x300
  // reaches -0x200 and becomes 0.
  if (speed < 0) {
    speed = AddWrap(speed, amount);
    if (speed > 0) speed = 0;
  } else if (speed > 0) {
    speed = AddWrap(speed, -amount);
    if (speed < 0) speed = 0;
  }
  return speed;
}

// The two ranges mirror each other round the 256-step circle: 256 - 31 = 225 and 256 - 63 = 193.
bool SteepAngle(int32_t angle) {
  return (angle >= 31 && angle <= 63) || (angle >= 193 && angle <= 225);
}

// Each field has its own 16-bit history with the newest frame in bit 0; the cast drops the oldest.
// The order here must match the pointer array in control mode 1, or replayed controls get swapped.
void RecordFrame(const PlayerObject& p, std::array<uint16_t, 6>& history) {
  const uint8_t fields[6] = {p.Up, p.Down, p.Left, p.Right, p.JumpPress, p.JumpHold};
  for (int i = 0; i < 6; ++i) {
    history[i] = static_cast<uint16_t>((history[i] << 1) | (fields[i] != 0 ? 1 : 0));
  }
}

}  // namespace

void PlayerControlStep(PlayerObject& p, const input::InputState& input,
                       std::array<uint16_t, 6>& history) {
  using namespace input;
  switch (p.ControlMode) {
    case 0: {
      const auto& down = input.KeyDown;
      const auto& press = input.KeyPress;
      p.Up = down[kUp];
      p.Down = down[kDown];
      p.Left = down[kLeft];
      p.Right = down[kRight];
      p.JumpHold = (down[kButtonA] | down[kButtonB] | down[kButtonC]) != 0 ? 1 : 0;
      p.JumpPress = (press[kButtonA] | press[kButtonB] | press[kButtonC]) != 0 ? 1 : 0;
      RecordFrame(p, history);
      break;
    }
    // The fields are recorded as they stand, without reading the input.
    case -1:
      RecordFrame(p, history);
      break;
    case 1: {
      uint8_t* fields[6] = {&p.Up, &p.Down, &p.Left, &p.Right, &p.JumpPress, &p.JumpHold};
      // Bit 15 is the oldest frame kept, so a press reaches it 15 records after the one that
      // stored it. Nothing is shifted in this mode; the delay advances only when a mode 0 or -1
      // step records into the same history.
      for (int i = 0; i < 6; ++i) *fields[i] = static_cast<uint8_t>((history[i] >> 15) & 1);
      break;
    }
    default:
      break;
  }
}

void DebugMovementStep(PlayerObject& p, const input::InputState& input) {
  if (p.Left == 1 || p.Right == 1 || p.Up == 1 || p.Down == 1) {
    // From rest, 0xC00 a frame takes 342 frames to reach the cap of 16 pixels a frame.
    if (p.Speed < 0x100000) {
      p.Speed += 0xC00;
      if (p.Speed > 0x100000) p.Speed = 0x100000;
    }
  } else {
    p.Speed = 0;
  }
  // The directions come from the controls themselves, not from the record.
  const auto& down = input.KeyDown;
  if (down[input::kLeft]) p.XPos = AddWrap(p.XPos, -p.Speed);
  if (down[input::kRight]) p.XPos = AddWrap(p.XPos, p.Speed);
  if (down[input::kUp]) p.YPos = AddWrap(p.YPos, -p.Speed);
  if (down[input::kDown]) p.YPos = AddWrap(p.YPos, p.Speed);
}

void DefaultGroundMovement(PlayerObject& p, const base::TrigTables& trig) {
  const int32_t sin = Sin256(trig, p.Angle);
  // While FrictionLoss counts down, the slope alone changes Speed: held directions, friction and
  // facing are skipped.
  if (p.FrictionLoss > 0) {
    --p.FrictionLoss;
    p.Speed = AddWrap(p.Speed, MulWrap(sin, 0x2000) >> 8);
    return;
  }
  // Top speed limits acceleration only. A player already faster, say from a slope, is not slowed
  // by holding the direction.
  if (p.Left == 1 && p.Speed > -p.TopSpeed) {
    if (p.Speed > 0) {
      if (p.Speed > 0x40000) p.Skidding = 16;
      // Braking would cross zero here, so Speed jumps straight to the other side: 0x7000 becomes
      // -0x8000. Exactly 0x8000 becomes 0 instead, and acceleration takes over next frame.
      if (p.Speed < 0x8000) {
        p.Speed = -0x8000;
        p.Skidding = 0;
      } else {
        p.Speed -= 0x8000;
      }
    } else {
      p.Speed = AddWrap(p.Speed, -p.Acceleration);
      p.Skidding = 0;
    }
  }
  if (p.Right == 1 && p.Speed < p.TopSpeed) {
    if (p.Speed < 0) {
      if (p.Speed < -0x40000) p.Skidding = 16;
      if (p.Speed > -0x8000) {
        p.Speed = 0x8000;
        p.Skidding = 0;
      } else {
        p.Speed += 0x8000;
      }
    } else {
      p.Speed = AddWrap(p.Speed, p.Acceleration);
      p.Skidding = 0;
    }
  }
  // Facing turns only once Speed no longer opposes the held direction, so a braking player still
  // faces the way it moves.
  if (p.Left == 1 && p.Speed <= 0) p.Direction = 1;
  if (p.Right == 1 && p.Speed >= 0) p.Direction = 0;

  if (p.Left == 0 && p.Right == 0) {
    p.Speed = Friction(p.Speed, p.Deceleration);
    // The slope is left out at 0x4000 or slower, so a resting player does not creep downhill. On
    // steep angles below one pixel a frame, FrictionLoss is set instead and the slope pulls for 30
    // frames.
    if (p.Speed > 0x4000 || p.Speed < -0x4000)
      p.Speed = AddWrap(p.Speed, MulWrap(sin, 0x2000) >> 8);
    if (SteepAngle(p.Angle) && p.Speed > -0x10000 && p.Speed < 0x10000) p.FrictionLoss = 30;
    return;
  }

  const bool fast = p.Speed > 0x60000 || p.Speed < -0x60000;
  int32_t factor = 0;
  switch (p.CollisionMode) {
    case 0:
      factor = 0x2000;
      break;
    case 1:
      // Below 176 the right wall leans over toward the roof, and a player at 6 pixels a frame or
      // slower gets the weaker pull. Mode 3 mirrors this above 80.
      factor = p.Angle < 176 ? (fast ? 0x2000 : 0x1400) : 0x2000;
      break;
    case 2:
      factor = fast ? 0x2000 : 0x1400;
      break;
    case 3:
      factor = p.Angle > 80 ? (fast ? 0x2000 : 0x1400) : 0x2000;
      break;
    default:
      break;
  }
  if (factor != 0) p.Speed = AddWrap(p.Speed, MulWrap(sin, factor) >> 8);

  // At these angles the sine is negative, so holding right means climbing. Below 2 pixels a frame
  // uphill, control is lost for 30 frames; the next test mirrors this for left.
  if (p.Angle >= 193 && p.Angle <= 225 && p.Left == 0 && p.Right == 1 && p.Speed > -0x60000 &&
      p.Speed < 0x20000) {
    p.FrictionLoss = 30;
  }
  if (p.Angle >= 31 && p.Angle <= 63 && p.Left == 1 && p.Right == 0 && p.Speed > -0x20000 &&
      p.Speed < 0x60000) {
    p.FrictionLoss = 30;
  }
}

void DefaultAirMovement(PlayerObject& p) {
  if (p.Speed > -p.TopSpeed) {
    if (p.Left == 1) {
      p.Speed = AddWrap(p.Speed, -p.AirAcceleration);
      p.Direction = 1;
    }
  } else if (p.Left == 1) {
    p.Direction = 1;
  }
  if (p.Speed < p.TopSpeed) {
    if (p.Right == 1) {
      p.Speed = AddWrap(p.Speed, p.AirAcceleration);
      p.Direction = 0;
    }
  } else if (p.Right == 1) {
    p.Direction = 0;
  }
  // Near the top of a rise Speed loses 1/32 a frame: 0x20000 drops to 0x1F000.
  if (p.YVelocity >= -0x40000 && p.YVelocity <= 0) p.Speed -= p.Speed >> 5;
}

void DefaultRollingMovement(PlayerObject& p, const base::TrigTables& trig) {
  // Held directions only brake a roll; neither adds speed the way it is already moving.
  if (p.Right == 1 && p.Speed < 0) p.Speed = AddWrap(p.Speed, p.RollingDeceleration);
  if (p.Left == 1 && p.Speed > 0) p.Speed = AddWrap(p.Speed, -p.RollingDeceleration);
  p.Speed = Friction(p.Speed, p.AirDeceleration);
  // This must follow friction and precede the slope, which could make Speed nonzero again. On
  // steeper ground a stopped roll keeps its State.
  if ((p.Angle > 244 || p.Angle < 12) && p.Speed == 0) p.State = 0;
  const int32_t s = Sin256(trig, p.Angle);
  // Speed and sine of the same sign mean downhill, which pulls with 0x5000; uphill uses
  // RollingDeceleration. A sine of 64 downhill adds 0x1400.
  if (p.Speed > 0) {
    p.Speed =
        AddWrap(p.Speed, s > 0 ? MulWrap(s, 0x5000) >> 8 : MulWrap(s, p.RollingDeceleration) >> 8);
  } else {
    p.Speed =
        AddWrap(p.Speed, s < 0 ? MulWrap(s, 0x5000) >> 8 : MulWrap(s, p.RollingDeceleration) >> 8);
  }
  if (p.Speed > 0x180000) p.Speed = 0x180000;
}

void DefaultGravityTrue(PlayerObject& p) {
  p.TrackScroll = 1;
  p.YVelocity = AddWrap(p.YVelocity, p.GravityStrength);
  if (p.YVelocity < -0x40000) {
    // Timer is 1 after DefaultJumpAction. Letting go while rising faster than 4 pixels a frame
    // cuts the rise to about 3.78, once, since Timer is cleared. Slower rises clear it too, ending
    // the chance to cut.
    if (p.JumpHold == 0 && p.Timer > 0) {
      p.Timer = 0;
      p.YVelocity = -0x3C800;
      p.Speed -= p.Speed >> 5;
    }
  } else {
    p.Timer = 0;
  }
  p.XVelocity = p.Speed;
  // Rotation returns to 0 the shorter way round, 2 a frame; from 255 it reaches 257 and is set to
  // 0.
  if (p.Rotation > 0 && p.Rotation < 128) {
    p.Rotation -= 2;
    if (p.Rotation < 1) p.Rotation = 0;
  } else if (p.Rotation >= 128 && p.Rotation < 256) {
    p.Rotation += 2;
    if (p.Rotation > 255) p.Rotation = 0;
  }
}

void DefaultGravityFalse(PlayerObject& p, const base::TrigTables& trig) {
  p.TrackScroll = 0;
  // On the ground Speed runs along the surface and is split by angle. The product wraps before the
  // shift: a table value of 256 times 0x800000 already turns negative.
  p.XVelocity = MulWrap(Cos256(trig, p.Angle), p.Speed) >> 8;
  p.YVelocity = MulWrap(Sin256(trig, p.Angle), p.Speed) >> 8;
}

void DefaultJumpAction(PlayerObject& p, const base::TrigTables& trig) {
  p.FrictionLoss = 0;
  p.Gravity = 1;
  const int32_t sin = Sin256(trig, p.Angle), cos = Cos256(trig, p.Angle);
  // The jump pushes away from the surface and the run carries on along it. Both velocities need
  // the old Speed and Angle, so those are overwritten afterwards.
  p.XVelocity = AddWrap(MulWrap(sin, p.JumpStrength), MulWrap(cos, p.Speed)) >> 8;
  p.YVelocity = AddWrap(MulWrap(cos, -p.JumpStrength), MulWrap(sin, p.Speed)) >> 8;
  p.Speed = p.XVelocity;
  p.TrackScroll = 1;
  p.Animation = 10;
  p.Angle = 0;
  p.CollisionMode = 0;
  p.Timer = 1;
}

}  // namespace zephrin::player
