// Camera: does nothing until the camera code lands.
#include "player/camera.h"

#include "engine/engine.h"
#include "player/player_steps.h"

namespace zephrin::player {

void CameraReset(Engine&) {}
void CameraFollow(Engine&, int, uint8_t) {}
void CameraDisabled(Engine&, int) {}

}  // namespace zephrin::player
