// Player animation steps and drawing: each does nothing until the animation loader lands.
#include "player/player_steps.h"

#include "engine/engine.h"

namespace zephrin::player {

void PlayerAnimationStep(Engine&, int) {}
void PlayerAnimationChangeStep(Engine&, int) {}
void DrawPlayerFrame(Engine&, int) {}

}  // namespace zephrin::player
