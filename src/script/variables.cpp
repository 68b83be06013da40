// The variable bindings: the entity and player fields through their field tables, the other
// variables by one switch on the variable code for reads and one for writes.
#include "script/variables.h"

#include "base/wrap.h"
#include "script/builtin_calls.h"
#include "script/record_fields.h"
#include "script/vocabulary.h"
#include "state/engine_state.h"

namespace zephrin::script {
namespace {

// Null for an entity number outside 0 to kEntityCount - 1. Callers then read 0 or drop the write,
// so a script's bad index never reaches the array.
objects::ObjectEntity* EntityAt(Engine& e, int32_t n) {
  if (n < 0 || n >= objects::kEntityCount) return nullptr;
  return &e.objects.entities[n];
}

// Scripts can set PlayerNo to any byte through Player.EntityNo, but only two player records exist.
// A number of 2 or more gives null, which makes player reads 0 and player writes do nothing.
player::PlayerObject* CurrentPlayer(Engine& e) {
  const int p = e.script.PlayerNo;
  return p < 2 ? &e.players.players[p] : nullptr;
}

// Half-open code ranges. The entity range stops before Value0 because the Value codes index an
// array and have no entries in the field table.
constexpr int kEntityFieldsFirst = kVarObjectType, kEntityFieldsEnd = kVarObjectValue0;
constexpr int kPlayerFieldsFirst = kVarPlayerType, kPlayerFieldsEnd = kVarStageNewXBoundary1;
// Both maps are built at compile time and turn a variable code into a field table position, with
// -1 at codes that have no plain field.
constexpr auto kEntityFieldAt =
    FieldIndexByCode(kEntityFields, kEntityFieldsFirst, kEntityFieldsEnd - kEntityFieldsFirst);
constexpr auto kPlayerFieldAt =
    FieldIndexByCode(kPlayerFields, kPlayerFieldsFirst, kPlayerFieldsEnd - kPlayerFieldsFirst);

// Codes 0-21 (Object.Type .. Object.Value7): the entity's fields, iXPos and iYPos, and Value0-7.
int32_t ReadEntity(const objects::ObjectEntity& o, int code) {
  // The whole-pixel codes have no entry in the field table, so they must be caught before the
  // look-up at the end. The shift rounds down: 0x18000 reads as 1 and -0x8000 as -1.
  if (code == kVarObjectIXPos) return o.XPos >> 16;
  if (code == kVarObjectIYPos) return o.YPos >> 16;
  if (code >= kVarObjectValue0) return o.Values[code - kVarObjectValue0];
  // The code serves as the map index without subtracting kEntityFieldsFirst, which holds only
  // while Object.Type is code 0.
  return kEntityFields[kEntityFieldAt[code]].read(o);
}

void WriteEntity(objects::ObjectEntity& o, int code, int32_t v) {
  if (code == kVarObjectIXPos) {
    // Replaces the whole position, so the fraction below one pixel is lost even when v equals the
    // pixel already there.
    o.XPos = Fixed(v);
  } else if (code == kVarObjectIYPos) {
    o.YPos = Fixed(v);
  } else if (code >= kVarObjectValue0) {
    o.Values[code - kVarObjectValue0] = v;
  } else {
    // The field's own writer cuts the value to its width: 300 written to an unsigned byte field is
    // stored as 44.
    kEntityFields[kEntityFieldAt[code]].write(o, v);
  }
}

// The player field of `code`, or null for the codes that are not fields.
const PlayerField* PlayerFieldOf(int code) {
  if (code < kPlayerFieldsFirst || code >= kPlayerFieldsEnd) return nullptr;
  const int k = kPlayerFieldAt[code - kPlayerFieldsFirst];
  return k >= 0 ? &kPlayerFields[k] : nullptr;
}

// `p` must be the record of the current player, since the hitbox edges are looked up by PlayerNo
// and not through `p`. The index `n` matters only for Flailing, which has three elements.
int32_t ReadPlayer(const Engine& e, const player::PlayerObject& p, int code, int32_t n) {
  if (const PlayerField* f = PlayerFieldOf(code)) return f->read(p);
  if (code >= kVarPlayerCollisionLeft && code <= kVarPlayerCollisionBottom) {
    return PlayerHitboxEdge(e, e.script.PlayerNo, code - kVarPlayerCollisionLeft);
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

// Includes the hitbox edges, so a write to one ends in WritePlayer, which ignores it, and never
// reaches the switch in WriteVariable.
bool IsPlayerCode(int code) {
  return PlayerFieldOf(code) != nullptr ||
         (code >= kVarPlayerCollisionLeft && code <= kVarPlayerFlailing);
}

}  // namespace

// Returns 1 for out of bounds, and also for an entity number that does not exist.
int32_t EntityOutOfBounds(const Engine& e, int32_t entityNo) {
  if (entityNo < 0 || entityNo >= objects::kEntityCount) return 1;
  const objects::ObjectEntity& o = e.objects.entities[entityNo];
  const int64_t x = o.XPos >> 16, y = o.YPos >> 16;
  // Scripts can set the scroll offsets to any 32-bit value, so the sums below are done in 64 bits
  // to keep them from overflowing.
  const int64_t cx = e.stage.XScrollOffset, cy = e.stage.YScrollOffset;
  // Both ends are exclusive. With the scroll at 0, x is inside from -127 to 447 and y from -255 to
  // 495.
  const bool inside = cx - 128 < x && x < cx + 448 && cy - 256 < y && y < cy + 496;
  return inside ? 0 : 1;
}

// Contiguous code ranges are tested first and single codes go to the switch. `n` is the entity
// number for object codes and the element for Global and Flailing; other codes ignore it. An
// unknown code or a bad index reads 0.
int32_t ReadVariable(Engine& e, int code, int32_t n) {
  if (code >= kVarObjectType && code <= kVarObjectValue7) {
    const objects::ObjectEntity* o = EntityAt(e, n);
    return o != nullptr ? ReadEntity(*o, code) : 0;
  }
  // These codes must run in the order of the Register enum, as the offset is used directly as the
  // register number. The range ends at ArrayPos1, so TempObjectPos is not reached here.
  if (code >= kVarTempValue0 && code <= kVarArrayPos1) {
    return e.script.registers[code - kVarTempValue0];
  }
  if (code >= kVarKeyDownUp && code < kVarKeyDownUp + 8)
    return e.input.KeyDown[code - kVarKeyDownUp];
  if (code >= kVarKeyPressUp && code < kVarKeyPressUp + 8) {
    return e.input.KeyPress[code - kVarKeyPressUp];
  }
  if (IsPlayerCode(code)) {
    const player::PlayerObject* p = CurrentPlayer(e);
    return p != nullptr ? ReadPlayer(e, *p, code, n) : 0;
  }
  const engine::StageLoopState& s = e.stageLoop;
  switch (code) {
    case kVarMenu1Selection:
      return ReadMenuSelection(e, 0);
    case kVarMenu2Selection:
      return ReadMenuSelection(e, 1);
    case kVarStageActiveList:
      return e.config.activeList;
    case kVarStageListPos:
      return e.config.listPos;
    case kVarXScrollOffset:
      return e.stage.XScrollOffset;
    case kVarYScrollOffset:
      return e.stage.YScrollOffset;
    case kVarGlobal:
      return (n >= 0 && n < data::kMaxGlobals) ? e.config.globalValues[n] : 0;
    case kVarStageTimeEnabled:
      return s.TimeEnabled;
    case kVarStageMilliSeconds:
      return s.MilliSeconds;
    case kVarStageSeconds:
      return s.Seconds;
    case kVarStageMinutes:
      return s.Minutes;
    case kVarStageActNo:
      return e.config.actNo;
    case kVarObjectEntityNo:
      return e.objects.runningEntity;
    case kVarPlayerEntityNo:
      return e.script.PlayerNo;
    case kVarStagePauseEnabled:
      return s.PauseEnabled;
    case kVarStageListSize:
      // No list above 3 exists: its size reads 0.
      return e.config.activeList <= 3 ? e.config.stageLists[e.config.activeList].count : 0;
    case kVarStageCameraEnabled:
      return e.players.camera.CameraEnabled;
    case kVarStageCameraStyle:
      return e.players.camera.CameraStyle;
    case kVarMusicVolume:
      return ReadMusicVolume(e);
    case kVarMusicCurrentTrack:
      return ReadMusicTrack(e);
    case kVarStageNewXBoundary1:
    case kVarStageNewXBoundary2:
    case kVarStageNewYBoundary1:
    case kVarStageNewYBoundary2:
      // The offset, 0 to 3, selects the boundary in the order X1, X2, Y1, Y2, so the four codes
      // must stay consecutive.
      return ReadNewStageBoundary(e, code - kVarStageNewXBoundary1);
    case kVarStageXBoundary1:
    case kVarStageXBoundary2:
    case kVarStageYBoundary1:
    case kVarStageYBoundary2:
      return ReadStageBoundary(e, code - kVarStageXBoundary1);
    case kVarObjectOutOfBounds:
      // Tests the running entity whatever `n` is.
      return EntityOutOfBounds(e, e.objects.runningEntity);
    default:
      return 0;
  }
}

// Follows the same order of tests as ReadVariable. A write with a bad index, or to a code without
// a case, is dropped silently.
void WriteVariable(Engine& e, int code, int32_t n, int32_t v) {
  if (code >= kVarObjectType && code <= kVarObjectValue7) {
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
  // Byte-sized variables keep only the low eight bits, so writing 256 to Stage.TimeEnabled stores
  // 0.
  const uint8_t b = static_cast<uint8_t>(v);
  switch (code) {
    case kVarMenu1Selection:
      // The selection is cut to a signed byte: 255 arrives as -1.
      WriteMenuSelection(e, 0, static_cast<int8_t>(v));
      break;
    case kVarMenu2Selection:
      WriteMenuSelection(e, 1, static_cast<int8_t>(v));
      break;
    case kVarStageActiveList:
      e.config.activeList = b;
      break;
    case kVarStageListPos:
      e.config.listPos = v;
      break;
    case kVarXScrollOffset:
      e.stage.XScrollOffset = v;
      break;
    case kVarYScrollOffset:
      e.stage.YScrollOffset = v;
      break;
    case kVarGlobal:
      if (n >= 0 && n < data::kMaxGlobals) e.config.globalValues[n] = v;
      break;
    case kVarStageTimeEnabled:
      s.TimeEnabled = b;
      break;
    case kVarStageMilliSeconds:
      s.MilliSeconds = b;
      break;
    case kVarStageSeconds:
      s.Seconds = b;
      break;
    case kVarStageMinutes:
      s.Minutes = b;
      break;
    case kVarStageActNo:
      e.config.actNo = v;
      break;
    case kVarPlayerEntityNo:
      // Takes effect at once: CurrentPlayer looks at PlayerNo on every access, so later player
      // variables in the same run use the new player.
      e.script.PlayerNo = b;
      break;
    case kVarStagePauseEnabled:
      s.PauseEnabled = b;
      break;
    case kVarStageCameraEnabled:
      e.players.camera.CameraEnabled = b;
      break;
    case kVarStageCameraStyle:
      e.players.camera.CameraStyle = b;
      break;
    case kVarMusicVolume:
      WriteMusicVolume(e, v);
      break;
    case kVarMusicCurrentTrack:
      WriteMusicTrack(e, v);
      break;
    case kVarStageNewXBoundary1:
    case kVarStageNewXBoundary2:
    case kVarStageNewYBoundary1:
    case kVarStageNewYBoundary2:
      WriteNewStageBoundary(e, code - kVarStageNewXBoundary1, v);
      break;
    case kVarStageXBoundary1:
    case kVarStageXBoundary2:
    case kVarStageYBoundary1:
    case kVarStageYBoundary2: {
      // Only a change moves the boundary, and then its target moves with it.
      const int which = code - kVarStageXBoundary1;
      // The interpreter writes operands back after many instructions, even ones that left the
      // value alone. Without this test, such a write-back would set the target to the current
      // boundary and cancel a pending move.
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
