// The player's hitbox for the collision code: the current animation frame's box.
#include "player/hitbox.h"

#include "engine/engine.h"
#include "player/animation.h"

namespace zephrin::player {

const Hitbox& CurrentHitbox(const Engine& e, int p) {
  return *FrameHitbox(e, p);
}

}  // namespace zephrin::player
