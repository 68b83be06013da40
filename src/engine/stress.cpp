/*
 * Takes the first object type in slot order that differs from slot 0's, then walks the table once,
 * filling empty slots with it and setting priority and draw list on all.
 */
#include "engine/stress.h"

#include "engine/engine.h"

namespace zephrin::engine {

void FillEverySlot(Engine& e, uint32_t seed) {
  objects::ObjectState& ent = e.objects;
  const uint8_t playerType = ent.entities[0].Type;
  uint8_t type = 0;
  for (const objects::ObjectEntity& o : ent.entities) {
    if (o.Type != 0 && o.Type != playerType) {
      type = o.Type;
      break;
    }
  }
  if (type == 0) return;
  uint32_t state = seed;
  // The low 8 bits are dropped because they repeat with short periods modulo 2^32.
  auto next = [&state](uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  };
  for (int i = 0; i < objects::kEntityCount; ++i) {
    objects::ObjectEntity& o = ent.entities[i];
    if (o.Type == 0) {
      o.Type = type;
      o.XPos = static_cast<int32_t>(240 + next(320)) << 16;
      o.YPos = static_cast<int32_t>(80 + next(240)) << 16;
    }
    o.Priority = 1;
    o.DrawOrder = static_cast<uint8_t>(i % objects::kDrawListCount);
  }
}

}  // namespace zephrin::engine
