// The InputDevice over SDL: the keyboard through the scancode table, and the first game
// controller. A pad SDL knows (its game-controller mapping) numbers its buttons the same on every
// make: 0 A/cross, 1 B/circle, 2 X/square, 3 Y/triangle, 4 Back, 5 Guide, 6 Start, 7 and 8 the
// stick buttons, 9 and 10 the shoulders, 11-14 the d-pad; its left stick gives the axes. Other
// joysticks give their first two axes and their buttons as they number them. The d-pad or the
// first hat counts as the axes too. A controller plugged in while the game runs is picked up.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

struct _SDL_GameController;
struct _SDL_Joystick;
union SDL_Event;

namespace zephrin::platform::sdl {

class SdlInput : public InputDevice {
 public:
  SdlInput() = default;
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The keys down now, and every key pressed since the last read even if it is up again: a tap
  // that began and ended between two ticks holds its key for one tick instead of being lost.
  bool ReadKeyboard(uint8_t* state256) override;
  // Opens the first attached controller (closing one already open). False when none is attached.
  bool OpenController() override;
  // Reads the controller. When it was unplugged, the next attached one is opened; with none the
  // state is neutral (no direction, no button).
  bool ReadController(ControllerState& state) override;

  // The virtual keys down now, for the Set Controls dialog.
  void ReadVirtualKeys(uint8_t* virtualKeys256);

  // Axis value from SDL's -32768..32767 to -1000..1000.
  static int32_t ScaleAxis(int16_t value);

 private:
  void CloseController();
  bool Attached() const;

  // Called by SDL for each event as it is queued: notes the key presses.
  static int WatchEvent(void* self, union SDL_Event* event);

  bool watching_ = false;
  std::array<uint8_t, 512> pressed_ = {};  // by SDL scancode: pressed since the last read
  _SDL_GameController* pad_ = nullptr;
  _SDL_Joystick* joystick_ = nullptr;  // a joystick without a game-controller mapping
};

}  // namespace zephrin::platform::sdl
