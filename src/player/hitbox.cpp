// The player's hitbox for the collision code: the current animation frame's box.
#include "player/hitbox.h"

#include "player/animation.h"

namespace zephrin::player {

const Hitbox& CurrentHitbox(const PlayerState& s, int p) {
  return *FrameHitbox(s, p);
}

}  // namespace zephrin::player
