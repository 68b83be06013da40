// Built-ins and variables reaching the player animations. Each does nothing (or reads 0) until
// the animation loader lands.
#include "engine/engine.h"
#include "script/builtin_calls.h"

namespace zephrin::script {

// First frame of animation 15 of the character of player 0's Type, at screen x, y + pivot.
void BuiltinDrawLifeIcon(Engine&) {}

int8_t PlayerHitboxEdge(const Engine&, int, int) {
  return 0;
}

}  // namespace zephrin::script
