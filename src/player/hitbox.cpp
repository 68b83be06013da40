// The player's hitbox. Until the character animations supply a box per frame, both players
// collide with `PlayerState::defaultHitbox`, which starts as kDefaultHitbox.
#include "player/hitbox.h"

#include "engine/engine.h"

namespace zephrin::player {

const Hitbox& CurrentHitbox(const Engine& e, int) {
  return e.players.defaultHitbox;
}

}  // namespace zephrin::player
