// What the author's mode (zephrin --dev) shows over the picture: the text of the last failed
// build or script check, the debug overlay of collision masks, hitboxes, object types and
// camera bounds, and a side panel with the profiler and the watch panel (globals, the player,
// the object the author picked, pinned fields). Core code fills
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

// One line of the side panel. `pin` names the field the line shows (a key that TogglePin takes
// back), -1 for a heading or a line that cannot be pinned.
inline constexpr int kPanelLineLength = 72;
enum PanelLineKind : uint8_t { kPanelHeading = 0, kPanelField = 1, kPanelPinned = 2 };
struct PanelLine {
  char text[kPanelLineLength] = {};
  int32_t pin = -1;
  uint8_t kind = kPanelField;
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
  // The side panel beside the picture: the profiler (F11) and the watch panel (F7), as lines
  // of text; `count` their number. Null while both are off. The array stays valid until the
  // next call.
  virtual const PanelLine* Panel(int& count) {
    count = 0;
    return nullptr;
  }
  // The author clicked picture pixel (x, y) (it may lie outside the picture).
  virtual void PickAt(int x, int y) {
    (void)x;
    (void)y;
  }
  // The author clicked a panel line whose `pin` is `pin`: pins or unpins that field.
  virtual void TogglePin(int32_t pin) { (void)pin; }
  // True while the game is paused (F8), for a note over the picture.
  virtual bool Paused() { return false; }
};

}  // namespace zephrin::platform
