// The variable bindings: one switch on the variable code for reads and one for writes.
#include "script/variables.h"

#include "engine/engine.h"
#include "script/builtin_calls.h"
#include "script/vocabulary.h"

namespace zephrin::script {
namespace {

objects::ObjectEntity* EntityAt(Engine& e, int32_t n) {
  if (n < 0 || n >= objects::kEntityCount) return nullptr;
  return &e.objects.entities[n];
}

player::PlayerObject* CurrentPlayer(Engine& e) {
  const int p = e.script.PlayerNo;
  return p < 2 ? &e.players.players[p] : nullptr;
}

// Variables 33-40 and 41-48 are the controls in the order Up, Down, Left, Right, ButtonA,
// ButtonB, ButtonC, Start.
constexpr int kKeyDownFirst = 33, kKeyPressFirst = 41;
constexpr int kNewBoundaryFirst = 122, kBoundaryFirst = 126;

int32_t ReadEntity(const objects::ObjectEntity& o, int code) {
  switch (code) {
    case 0:
      return o.Type;
    case 1:
      return o.PropertyValue;
    case 2:
      return o.XPos;
    case 3:
      return o.YPos;
    case 4:
      return o.XPos >> 16;
    case 5:
      return o.YPos >> 16;
    case 6:
      return o.State;
    case 7:
      return o.Rotation;
    case 8:
      return o.Scale;
    case 9:
      return o.Priority;
    case 10:
      return o.DrawOrder;
    case 11:
      return o.Direction;
    case 12:
      return o.InkEffect;
    case 13:
      return o.Frame;
    default:
      return o.Values[code - kVarObjectValue0];  // 14-21
  }
}

void WriteEntity(objects::ObjectEntity& o, int code, int32_t v) {
  const uint8_t b = static_cast<uint8_t>(v);
  switch (code) {
    case 0:
      o.Type = b;
      break;
    case 1:
      o.PropertyValue = b;
      break;
    case 2:
      o.XPos = v;
      break;
    case 3:
      o.YPos = v;
      break;
    case 4:
      o.XPos = static_cast<int32_t>(static_cast<uint32_t>(v) << 16);
      break;
    case 5:
      o.YPos = static_cast<int32_t>(static_cast<uint32_t>(v) << 16);
      break;
    case 6:
      o.State = b;
      break;
    case 7:
      o.Rotation = v;
      break;
    case 8:
      o.Scale = v;
      break;
    case 9:
      o.Priority = b;
      break;
    case 10:
      o.DrawOrder = b;
      break;
    case 11:
      o.Direction = b;
      break;
    case 12:
      o.InkEffect = b;
      break;
    case 13:
      o.Frame = b;
      break;
    default:
      o.Values[code - kVarObjectValue0] = v;
      break;  // 14-21
  }
}

int32_t ReadPlayer(const Engine& e, const player::PlayerObject& p, int code, int32_t n) {
  switch (code) {
    case 62:
      return p.Type;
    case 63:
      return p.State;
    case 64:
      return p.ControlMode;
    case 65:
      return p.CollisionMode;
    case 66:
      return p.CollisionPlane;
    case 67:
      return p.XPos;
    case 68:
      return p.YPos;
    case 69:
      return p.ScreenXPos;
    case 70:
      return p.ScreenYPos;
    case 71:
      return p.Speed;
    case 72:
      return p.XVelocity;
    case 73:
      return p.YVelocity;
    case 74:
      return p.Gravity;
    case 75:
      return p.Angle;
    case 76:
      return p.Rotation;
    case 77:
      return p.Direction;
    case 78:
      return p.Animation;
    case 79:
      return p.Frame;
    case 80:
      return p.Skidding;
    case 81:
      return p.Pushing;
    case 82:
      return p.FrictionLoss;
    case 83:
      return p.WalkingSpeed;
    case 84:
      return p.RunningSpeed;
    case 85:
      return p.JumpingSpeed;
    case 86:
      return p.TrackScroll;
    case 87:
      return p.Up;
    case 88:
      return p.Down;
    case 89:
      return p.Left;
    case 90:
      return p.Right;
    case 91:
      return p.JumpPress;
    case 92:
      return p.JumpHold;
    case 93:
      return p.FollowPlayer1;
    case 94:
      return p.LookPos;
    case 95:
      return p.Water;
    case 96:
      return p.TopSpeed;
    case 97:
      return p.Acceleration;
    case 98:
      return p.Deceleration;
    case 99:
      return p.AirAcceleration;
    case 100:
      return p.AirDeceleration;
    case 101:
      return p.GravityStrength;
    case 102:
      return p.JumpStrength;
    case 103:
      return p.RollingAcceleration;
    case 104:
      return p.RollingDeceleration;
    case 106:
    case 107:
    case 108:
    case 109:
      return PlayerHitboxEdge(e, e.script.PlayerNo, code - 106);
    case 110:
      return (n >= 0 && n < 3) ? p.Flailing[n] : 0;
    case 113:
      return p.Timer;
    case 114:
      return p.AnimationSpeed;
    case 115:
      return p.TileCollisions;
    case 116:
      return p.ObjectInteraction;
    case 121:
      return p.Visible;
    default:
      return 0;
  }
}

void WritePlayer(player::PlayerObject& p, int code, int32_t n, int32_t v) {
  const uint8_t b = static_cast<uint8_t>(v);
  switch (code) {
    case 62:
      p.Type = b;
      break;
    case 63:
      p.State = b;
      break;
    case 64:
      p.ControlMode = static_cast<int8_t>(v);
      break;
    case 65:
      p.CollisionMode = b;
      break;
    case 66:
      p.CollisionPlane = b;
      break;
    case 67:
      p.XPos = v;
      break;
    case 68:
      p.YPos = v;
      break;
    case 69:
      p.ScreenXPos = v;
      break;
    case 70:
      p.ScreenYPos = v;
      break;
    case 71:
      p.Speed = v;
      break;
    case 72:
      p.XVelocity = v;
      break;
    case 73:
      p.YVelocity = v;
      break;
    case 74:
      p.Gravity = b;
      break;
    case 75:
      p.Angle = v;
      break;
    case 76:
      p.Rotation = v;
      break;
    case 77:
      p.Direction = b;
      break;
    case 78:
      p.Animation = b;
      break;
    case 79:
      p.Frame = b;
      break;
    case 80:
      p.Skidding = b;
      break;
    case 81:
      p.Pushing = b;
      break;
    case 82:
      p.FrictionLoss = b;
      break;
    case 83:
      p.WalkingSpeed = b;
      break;
    case 84:
      p.RunningSpeed = b;
      break;
    case 85:
      p.JumpingSpeed = b;
      break;
    case 86:
      p.TrackScroll = b;
      break;
    case 87:
      p.Up = b;
      break;
    case 88:
      p.Down = b;
      break;
    case 89:
      p.Left = b;
      break;
    case 90:
      p.Right = b;
      break;
    case 91:
      p.JumpPress = b;
      break;
    case 92:
      p.JumpHold = b;
      break;
    case 93:
      p.FollowPlayer1 = b;
      break;
    case 94:
      p.LookPos = v;
      break;
    case 95:
      p.Water = b;
      break;
    case 96:
      p.TopSpeed = v;
      break;
    case 97:
      p.Acceleration = v;
      break;
    case 98:
      p.Deceleration = v;
      break;
    case 99:
      p.AirAcceleration = v;
      break;
    case 100:
      p.AirDeceleration = v;
      break;
    case 101:
      p.GravityStrength = v;
      break;
    case 102:
      p.JumpStrength = v;
      break;
    case 103:
      p.RollingAcceleration = v;
      break;
    case 104:
      p.RollingDeceleration = v;
      break;
    case 110:
      if (n >= 0 && n < 3) p.Flailing[n] = b;
      break;
    case 113:
      p.Timer = v;
      break;
    case 114:
      p.AnimationSpeed = b;
      break;
    case 115:
      p.TileCollisions = b;
      break;
    case 116:
      p.ObjectInteraction = b;
      break;
    case 121:
      p.Visible = b;
      break;
    default:
      break;  // 106-109 are read-only
  }
}

bool IsPlayerCode(int code) {
  return (code >= 62 && code <= 104) || (code >= 106 && code <= 110) ||
         (code >= 113 && code <= 116) || code == 121;
}

}  // namespace

int32_t EntityOutOfBounds(const Engine& e, int32_t entityNo) {
  if (entityNo < 0 || entityNo >= objects::kEntityCount) return 1;
  const objects::ObjectEntity& o = e.objects.entities[entityNo];
  const int64_t x = o.XPos >> 16, y = o.YPos >> 16;
  const int64_t cx = e.stageLoop.XScrollOffset, cy = e.stageLoop.YScrollOffset;
  const bool inside = cx - 128 < x && x < cx + 448 && cy - 256 < y && y < cy + 496;
  return inside ? 0 : 1;
}

int32_t ReadVariable(Engine& e, int code, int32_t n) {
  if (code <= 21 && code >= 0) {
    const objects::ObjectEntity* o = EntityAt(e, n);
    return o != nullptr ? ReadEntity(*o, code) : 0;
  }
  if (code >= kVarTempValue0 && code <= kVarArrayPos1) {
    return e.script.registers[code - kVarTempValue0];
  }
  if (code >= kKeyDownFirst && code < kKeyDownFirst + 8) return e.input.KeyDown[code - 33];
  if (code >= kKeyPressFirst && code < kKeyPressFirst + 8) return e.input.KeyPress[code - 41];
  if (IsPlayerCode(code)) {
    const player::PlayerObject* p = CurrentPlayer(e);
    return p != nullptr ? ReadPlayer(e, *p, code, n) : 0;
  }
  const engine::StageLoopState& s = e.stageLoop;
  switch (code) {
    case 49:
      return ReadMenuSelection(e, 0);
    case 50:
      return ReadMenuSelection(e, 1);
    case 51:
      return e.config.activeList;
    case 52:
      return e.config.listPos;
    case 53:
      return s.XScrollOffset;
    case 54:
      return s.YScrollOffset;
    case kVarGlobal:
      return (n >= 0 && n < data::kMaxGlobals) ? e.config.globalValues[n] : 0;
    case 56:
      return s.TimeEnabled;
    case 57:
      return s.MilliSeconds;
    case 58:
      return s.Seconds;
    case 59:
      return s.Minutes;
    case 60:
      return e.config.actNo;
    case 61:
      return e.objects.runningEntity;
    case 105:
      return e.script.PlayerNo;
    case 111:
      return s.PauseEnabled;
    case 112:
      // No list above 3 exists: its size reads 0.
      return e.config.activeList <= 3 ? e.config.stageLists[e.config.activeList].count : 0;
    case 117:
      return s.CameraEnabled;
    case 118:
      return s.CameraStyle;
    case 119:
      return ReadMusicVolume(e);
    case 120:
      return ReadMusicTrack(e);
    case 122:
    case 123:
    case 124:
    case 125:
      return ReadNewStageBoundary(e, code - kNewBoundaryFirst);
    case 126:
    case 127:
    case 128:
    case 129:
      return ReadStageBoundary(e, code - kBoundaryFirst);
    case 130:
      return EntityOutOfBounds(e, e.objects.runningEntity);
    default:
      return 0;
  }
}

void WriteVariable(Engine& e, int code, int32_t n, int32_t v) {
  if (code <= 21 && code >= 0) {
    objects::ObjectEntity* o = EntityAt(e, n);
    if (o != nullptr) WriteEntity(*o, code, v);
    return;
  }
  if (code >= kVarTempValue0 && code <= kVarArrayPos1) {
    e.script.registers[code - kVarTempValue0] = v;
    return;
  }
  if (IsPlayerCode(code)) {
    player::PlayerObject* p = CurrentPlayer(e);
    if (p != nullptr) WritePlayer(*p, code, n, v);
    return;
  }
  engine::StageLoopState& s = e.stageLoop;
  const uint8_t b = static_cast<uint8_t>(v);
  switch (code) {
    case 49:
      WriteMenuSelection(e, 0, static_cast<int8_t>(v));
      break;
    case 50:
      WriteMenuSelection(e, 1, static_cast<int8_t>(v));
      break;
    case 51:
      e.config.activeList = b;
      break;
    case 52:
      e.config.listPos = v;
      break;
    case 53:
      s.XScrollOffset = v;
      break;
    case 54:
      s.YScrollOffset = v;
      break;
    case kVarGlobal:
      if (n >= 0 && n < data::kMaxGlobals) e.config.globalValues[n] = v;
      break;
    case 56:
      s.TimeEnabled = b;
      break;
    case 57:
      s.MilliSeconds = b;
      break;
    case 58:
      s.Seconds = b;
      break;
    case 59:
      s.Minutes = b;
      break;
    case 60:
      e.config.actNo = v;
      break;
    case 105:
      e.script.PlayerNo = b;
      break;
    case 111:
      s.PauseEnabled = b;
      break;
    case 117:
      s.CameraEnabled = b;
      break;
    case 118:
      s.CameraStyle = b;
      break;
    case 119:
      WriteMusicVolume(e, v);
      break;
    case 120:
      WriteMusicTrack(e, v);
      break;
    case 122:
    case 123:
    case 124:
    case 125:
      WriteNewStageBoundary(e, code - kNewBoundaryFirst, v);
      break;
    case 126:
    case 127:
    case 128:
    case 129: {
      // Only a change moves the boundary, and then its target moves with it.
      const int which = code - kBoundaryFirst;
      if (v != ReadStageBoundary(e, which)) {
        WriteStageBoundary(e, which, v);
        WriteNewStageBoundary(e, which, v);
      }
      break;
    }
    default:
      break;  // read-only: controls, Object.EntityNo, Stage.ListSize, OutOfBounds
  }
}

}  // namespace zephrin::script
