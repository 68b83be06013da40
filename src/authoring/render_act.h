// One act of a built game folder drawn whole as a picture, so an author sees a stage without
// playing it: the stage is loaded by the engine's own loaders, then every draw slot's layer is
// drawn over the act's full size at the camera's origin (backgrounds repeated across it), in draw
// slot order. Optionally the collision masks of one plane (solid from every side in red, from
// above only in yellow), the floor angles (a short white line along each surface) and the object
// placements (a cross per object, a square at the player's start) are drawn on top.
#pragma once

#include <string>

#include "authoring/png_io.h"

namespace zephrin::authoring {

struct RenderOptions {
  int collisionPlane = -1;  // 0 or 1 to draw that plane's masks
  bool angles = false;
  bool objects = false;
};

// Throws AuthoringError when the act file cannot be read.
RgbaImage RenderAct(const std::filesystem::path& gameDir, const std::string& folder,
                    const std::string& act, const RenderOptions& options);

}  // namespace zephrin::authoring
