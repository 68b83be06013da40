// Camera (not filled in yet).
#include "player/camera.h"

#include "engine/engine.h"

namespace zephrin::player {

void CameraReset(Engine&) {}

}  // namespace zephrin::player
