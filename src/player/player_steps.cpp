// Player steps that are not built yet: each does nothing until its subsystem lands.
#include "player/player_steps.h"

#include "engine/engine.h"

namespace zephrin::player {

void PlayerAnimationStep(Engine&, int) {}
void PlayerTileCollisionStep(Engine&, int) {}
void PlayerAnimationChangeStep(Engine&, int) {}
void DrawPlayerFrame(Engine&, int) {}
void CameraFollow(Engine&, int, uint8_t) {}
void CameraDisabled(Engine&, int) {}

}  // namespace zephrin::player
