// The camera: follows player 0 within the stage boundaries.
#pragma once

namespace zephrin {
struct Engine;
}

namespace zephrin::player {

// Places the camera around player 0 when a stage has loaded.
void CameraReset(Engine& e);

}  // namespace zephrin::player
