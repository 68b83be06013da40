// The object cycle: startup subs, the per-frame update pass with its draw lists, and the draw
// pass of one list.
#include "engine/object_cycle.h"

#include "engine/engine.h"
#include "player/movement.h"
#include "player/player_steps.h"
#include "script/interpreter.h"
#include "script/variables.h"

namespace zephrin::engine {

using objects::DrawList;
using objects::kDrawListCount;
using objects::kEntityCount;
using objects::kFirstTempSlot;
using objects::ObjectEntity;
using objects::ObjectState;
namespace {

using script::SubPresent;

void RunIfPresent(Engine& e, const script::ScriptSub& sub, script::SubKind kind) {
  if (SubPresent(e.script, sub)) script::RunSub(e, sub, kind);
}

// A player object in slot 0 or 1, by its PropertyValue: 0 normal, 1 without its state sub,
// 2 debug flight; other values run nothing.
void UpdatePlayer(Engine& e, int p) {
  player::PlayerObject& pl = e.players.players[p];
  ObjectEntity& entity = e.objects.entities[p];
  const script::PlayerScript& ps = e.script.playerScripts[p];
  e.script.PlayerNo = static_cast<uint8_t>(p);
  switch (entity.PropertyValue) {
    case 0:
      player::PlayerControlStep(pl, e.input, e.players.InputHistory);
      pl.AnimationSpeed = 0;
      RunIfPresent(e, ps.PlayerMain, script::kSubMain);
      RunIfPresent(e, ps.PlayerState[pl.State], script::kSubMain);
      player::PlayerAnimationStep(PlayerOf(e), p);
      if (pl.TileCollisions == 1) player::PlayerTileCollisionStep(PlayerOf(e), p);
      break;
    case 1:
      player::PlayerControlStep(pl, e.input, e.players.InputHistory);
      player::PlayerAnimationStep(PlayerOf(e), p);
      RunIfPresent(e, ps.PlayerMain, script::kSubMain);
      if (pl.TileCollisions == 1) player::PlayerTileCollisionStep(PlayerOf(e), p);
      break;
    case 2:
      player::PlayerControlStep(pl, e.input, e.players.InputHistory);
      player::DebugMovementStep(pl, e.input);
      if (p == 0) {
        e.players.camera.CameraEnabled = 1;
        if (e.input.KeyPress[input::kButtonB] == 1) {
          pl.TileCollisions = 1;
          pl.ObjectInteraction = 1;
          pl.ControlMode = 0;
          entity.PropertyValue = 0;
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace

void RunStartupSubs(Engine& e) {
  ObjectState& os = e.objects;
  ObjectEntity& first = os.entities[0];
  const uint8_t firstType = first.Type;
  os.spriteFrameCount = 0;
  e.script.PlayerNo = 0;
  e.script.registers[script::kRegTempObjectPos] = kFirstTempSlot;
  // Every type's Startup sub runs once as entity 0, which wears that type meanwhile, so
  // Object.Type reads the sub's own type.
  for (int t = 0; t < script::kObjectTypeCount; ++t) {
    os.runningEntity = 0;
    first.Type = static_cast<uint8_t>(t);
    script::ObjectType& type = e.script.objectTypes[t];
    type.sheet = 0;
    type.frameCount = 0;
    type.frames = os.spriteFrameCount;
    RunIfPresent(e, type.Startup, script::kSubStartup);
    type.frameCount = static_cast<uint8_t>(os.spriteFrameCount - type.frames);
  }
  first.Type = firstType;
  os.spriteFrameCount = 0;
}

void UpdateObjects(Engine& e) {
  ObjectState& os = e.objects;
  for (DrawList& list : os.drawLists) list.count = 0;
  for (int n = 0; n < kEntityCount; ++n) {
    os.runningEntity = n;
    ObjectEntity& entity = os.entities[n];
    if (entity.Priority == 0 && script::EntityOutOfBounds(e, n) != 0) continue;
    const uint8_t type = entity.Type;
    if (type == 0) continue;
    if (type == 1) {
      if (n < 2) {
        UpdatePlayer(e, n);
      } else if (entity.PropertyValue == 0) {
        entity.Type = 0;  // only slots 0 and 1 hold players
      }
    } else {
      const script::ObjectType& ot = e.script.objectTypes[type];
      e.script.PlayerNo = 0;
      RunIfPresent(e, ot.Main, script::kSubMain);
      if (SubPresent(e.script, ot.PlayerInteraction)) {
        for (int p = 0; p < os.activePlayerCount && p < 2; ++p) {
          e.script.PlayerNo = static_cast<uint8_t>(p);
          if (e.players.players[p].ObjectInteraction == 1) {
            script::RunSub(e, ot.PlayerInteraction, script::kSubPlayerInteraction);
          }
        }
      }
    }
    // The list is read after the subs ran; an entity with a DrawOrder past the seven lists is
    // not drawn.
    if (entity.DrawOrder < kDrawListCount) {
      DrawList& list = os.drawLists[entity.DrawOrder];
      list.entities[list.count++] = static_cast<uint16_t>(n);
    }
  }
}

void DrawObjectList(Engine& e, int listNo) {
  if (listNo < 0 || listNo >= kDrawListCount) return;
  ObjectState& os = e.objects;
  const DrawList& list = os.drawLists[listNo];
  for (int i = 0; i < list.count; ++i) {
    const int n = list.entities[i];
    os.runningEntity = n;
    const ObjectEntity& entity = os.entities[n];
    if (entity.Type == 0) continue;
    if (entity.Type == 1) {
      // A type-1 entity outside slots 0-1 has no player record to draw from.
      if (n >= 2) continue;
      player::PlayerAnimationChangeStep(PlayerOf(e), n);
      if (e.players.players[n].Visible == 1 && entity.PropertyValue <= 2) {
        player::DrawPlayerFrame(PlayerOf(e), n);
      }
      continue;
    }
    e.script.PlayerNo = 0;
    RunIfPresent(e, e.script.objectTypes[entity.Type].Draw, script::kSubDraw);
  }
}

}  // namespace zephrin::engine
