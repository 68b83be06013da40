// What the author's mode (zephrin --dev) shows over the picture: the text of the last failed
// build or script check, the debug overlay of collision masks, hitboxes, object types and
// camera bounds, and the watch panel of the player's and one object's fields. Core code fills
// these; a backend only draws them, in picture pixels scaled to wherever it places the 320x240
// picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zephrin::platform {

inline constexpr int kOverlayWidth = 320;
inline constexpr int kOverlayHeight = 240;
inline constexpr int kOverlayBoxCapacity = 512;

// Mask values: what a pixel of the active collision plane is solid from.
enum OverlayMaskValue : uint8_t { kMaskEmpty = 0, kMaskSolid = 1, kMaskTopOnly = 2 };

enum OverlayBoxKind : uint8_t {
  kBoxPlayer = 0,       // a player's hitbox (the upright variant)
  kBoxObject = 1,       // the box of an object's current sprite frame; `type` its type
  kBoxStageBounds = 2,  // the stage boundaries the camera keeps its view inside
};

// A rectangle in picture pixels, edges inclusive; it may reach outside the picture.
struct OverlayBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  uint8_t kind = kBoxObject;
  uint8_t type = 0;
};

struct DebugShapes {
  // Per picture pixel, row after row: the active plane's mask of the foreground tiles in view.
  std::array<uint8_t, kOverlayWidth* kOverlayHeight> mask = {};
  std::array<OverlayBox, kOverlayBoxCapacity> boxes = {};
  int32_t boxCount = 0;
  uint8_t plane = 0;  // the collision plane shown
};

// The backend asks for these at each drawn frame, so they match the picture it shows.
class DevView {
 public:
  virtual ~DevView() = default;
  // The error to show over the picture; null or empty when there is none.
  virtual const char* ErrorText() = 0;
  // The debug overlay, computed for the state behind the picture; null while it is off.
  virtual const DebugShapes* Shapes() = 0;
  // The name shown beside objects of `type` (a script file name); empty for none.
  virtual const char* TypeName(uint8_t type) = 0;
  // The watch panel's lines (player 0, and the object under picture pixel (x, y), which may lie
  // outside the picture); null while the panel is off.
  virtual const std::vector<std::string>* Watch(int x, int y) {
    (void)x;
    (void)y;
    return nullptr;
  }
  // True while the game is paused (F8), for a note over the picture.
  virtual bool Paused() { return false; }
};

}  // namespace zephrin::platform
