// Built-ins of the object collision operations. PlayerObjectCollision acts on the current
// player's record (Player.EntityNo) and the running entity's position; the two tile functions on
// the running entity. Each reports through CheckResult; a kind or mode that does not exist, or a
// current player past the two records, leaves CheckResult as it was.
#include "base/wrap.h"
#include "player/object_collision.h"
#include "player/tile_collision.h"
#include "script/builtin_calls.h"
#include "state/engine_state.h"

namespace zephrin::script {
namespace {

objects::ObjectEntity* RunningEntity(Engine& e) {
  const int32_t n = e.objects.runningEntity;
  return n >= 0 && n < objects::kEntityCount ? &e.objects.entities[n] : nullptr;
}

}  // namespace

// Operands: kind, left, top, right, bottom (whole pixels from the running entity's position).
void BuiltinPlayerObjectCollision(Engine& e) {
  const auto& op = e.script.OperandSlots;
  objects::ObjectEntity* object = RunningEntity(e);
  if (e.script.PlayerNo > 1 || object == nullptr) return;
  const int playerNo = e.script.PlayerNo;
  player::PlayerObject& p = e.players.players[playerNo];
  const player::Hitbox& box = player::CurrentHitbox(e.players, playerNo);
  int32_t& result = e.script.registers[kRegCheckResult];
  switch (op[0]) {
    case player::kTouch: {
      const int32_t ex = object->XPos >> 16, ey = object->YPos >> 16;
      result = player::TouchCollision(p, box, AddWrap(op[1], ex), AddWrap(op[2], ey),
                                      AddWrap(op[3], ex), AddWrap(op[4], ey));
      break;
    }
    case player::kBox:
    case player::kPlatform: {
      const int32_t l = AddWrap(Fixed(op[1]), object->XPos);
      const int32_t t = AddWrap(Fixed(op[2]), object->YPos);
      const int32_t r = AddWrap(Fixed(op[3]), object->XPos);
      const int32_t b = AddWrap(Fixed(op[4]), object->YPos);
      result = op[0] == player::kBox ? player::BoxCollision(p, box, l, t, r, b)
                                     : player::PlatformCollision(p, box, l, t, r, b);
      break;
    }
    default:
      break;
  }
}

// Operands: mode, x offset, y offset, collision plane. Only mode 0 (a floor below) exists.
void BuiltinObjectTileCollision(Engine& e) {
  const auto& op = e.script.OperandSlots;
  objects::ObjectEntity* object = RunningEntity(e);
  if (op[0] != 0 || object == nullptr) return;
  e.script.registers[kRegCheckResult] =
      player::ObjectTileCollision(e.stage, *object, op[1], op[2], op[3]);
}

void BuiltinObjectTileGrip(Engine& e) {
  const auto& op = e.script.OperandSlots;
  objects::ObjectEntity* object = RunningEntity(e);
  if (op[0] != 0 || object == nullptr) return;
  e.script.registers[kRegCheckResult] =
      player::ObjectTileGrip(e.stage, *object, op[1], op[2], op[3]);
}

}  // namespace zephrin::script
