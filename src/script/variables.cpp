// The variable bindings: the entity and player fields through their field tables, the other
// variables by one switch on the variable code for reads and one for writes.
#include "script/variables.h"

#include "base/wrap.h"
#include "engine/engine.h"
#include "script/builtin_calls.h"
#include "script/record_fields.h"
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

constexpr int kEntityFieldsFirst = 0, kEntityFieldsEnd = kVarObjectValue0;
constexpr int kPlayerFieldsFirst = 62, kPlayerFieldsEnd = 122;
constexpr auto kEntityFieldAt =
    FieldIndexByCode(kEntityFields, kEntityFieldsFirst, kEntityFieldsEnd - kEntityFieldsFirst);
constexpr auto kPlayerFieldAt =
    FieldIndexByCode(kPlayerFields, kPlayerFieldsFirst, kPlayerFieldsEnd - kPlayerFieldsFirst);
constexpr int kVarObjectIXPos = 4, kVarObjectIYPos = 5;
constexpr int kVarPlayerHitboxFirst = 106, kVarPlayerHitboxLast = 109;

// Codes 0-21: the entity's fields, iXPos and iYPos, and Value0-7.
int32_t ReadEntity(const objects::ObjectEntity& o, int code) {
  if (code == kVarObjectIXPos) return o.XPos >> 16;
  if (code == kVarObjectIYPos) return o.YPos >> 16;
  if (code >= kVarObjectValue0) return o.Values[code - kVarObjectValue0];
  return kEntityFields[kEntityFieldAt[code]].read(o);
}

void WriteEntity(objects::ObjectEntity& o, int code, int32_t v) {
  if (code == kVarObjectIXPos) {
    o.XPos = Fixed(v);
  } else if (code == kVarObjectIYPos) {
    o.YPos = Fixed(v);
  } else if (code >= kVarObjectValue0) {
    o.Values[code - kVarObjectValue0] = v;
  } else {
    kEntityFields[kEntityFieldAt[code]].write(o, v);
  }
}

// The player field of `code`, or null for the codes that are not fields.
const PlayerField* PlayerFieldOf(int code) {
  if (code < kPlayerFieldsFirst || code >= kPlayerFieldsEnd) return nullptr;
  const int k = kPlayerFieldAt[code - kPlayerFieldsFirst];
  return k >= 0 ? &kPlayerFields[k] : nullptr;
}

int32_t ReadPlayer(const Engine& e, const player::PlayerObject& p, int code, int32_t n) {
  if (const PlayerField* f = PlayerFieldOf(code)) return f->read(p);
  if (code >= kVarPlayerHitboxFirst && code <= kVarPlayerHitboxLast) {
    return PlayerHitboxEdge(e, e.script.PlayerNo, code - kVarPlayerHitboxFirst);
  }
  if (code == kVarPlayerFlailing) return (n >= 0 && n < 3) ? p.Flailing[n] : 0;
  return 0;
}

// The hitbox edges are read-only.
void WritePlayer(player::PlayerObject& p, int code, int32_t n, int32_t v) {
  if (const PlayerField* f = PlayerFieldOf(code)) {
    f->write(p, v);
  } else if (code == kVarPlayerFlailing && n >= 0 && n < 3) {
    p.Flailing[n] = static_cast<uint8_t>(v);
  }
}

bool IsPlayerCode(int code) {
  return PlayerFieldOf(code) != nullptr ||
         (code >= kVarPlayerHitboxFirst && code <= kVarPlayerFlailing);
}

}  // namespace

int32_t EntityOutOfBounds(const Engine& e, int32_t entityNo) {
  if (entityNo < 0 || entityNo >= objects::kEntityCount) return 1;
  const objects::ObjectEntity& o = e.objects.entities[entityNo];
  const int64_t x = o.XPos >> 16, y = o.YPos >> 16;
  const int64_t cx = e.stage.XScrollOffset, cy = e.stage.YScrollOffset;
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
      return e.stage.XScrollOffset;
    case 54:
      return e.stage.YScrollOffset;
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
      return e.players.camera.CameraEnabled;
    case 118:
      return e.players.camera.CameraStyle;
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
      e.stage.XScrollOffset = v;
      break;
    case 54:
      e.stage.YScrollOffset = v;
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
      e.players.camera.CameraEnabled = b;
      break;
    case 118:
      e.players.camera.CameraStyle = b;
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
