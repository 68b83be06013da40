// Player movement: the control step, the debug flight step and the six physics operations that
// player scripts call. None of them moves the player; the tile collision step applies the
// velocities afterwards in the same frame.
#pragma once

#include <array>
#include <cstdint>

#include "base/trig.h"
#include "input/input.h"
#include "player/player_state.h"

namespace zephrin::player {

// Fills Left, Right, Up, Down, JumpPress and JumpHold by ControlMode: 0 from the controls (and
// records the frame), -1 keeps what scripts wrote (and records it), 1 replays the history of 15
// recorded frames earlier; other modes do nothing.
void PlayerControlStep(PlayerObject& p, const input::InputState& input,
                       std::array<uint16_t, 6>& history);

// Free flight by the held controls, without collision.
void DebugMovementStep(PlayerObject& p, const input::InputState& input);

void DefaultGroundMovement(PlayerObject& p, const base::TrigTables& trig);
void DefaultAirMovement(PlayerObject& p);
void DefaultRollingMovement(PlayerObject& p, const base::TrigTables& trig);
void DefaultGravityTrue(PlayerObject& p);
void DefaultGravityFalse(PlayerObject& p, const base::TrigTables& trig);
void DefaultJumpAction(PlayerObject& p, const base::TrigTables& trig);

}  // namespace zephrin::player
