// Player tile collision: does nothing until the collision code lands.
#include "engine/engine.h"
#include "player/player_steps.h"

namespace zephrin::player {

void PlayerTileCollisionStep(Engine&, int) {}

}  // namespace zephrin::player
