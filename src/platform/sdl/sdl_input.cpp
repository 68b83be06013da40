// Keyboard and game controller through SDL.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/sdl_keys.h"

namespace zephrin::platform::sdl {

// Reads the keyboard and one controller from SDL on request, while an event watch notes key
// presses that fall between two reads. The watch fills pressed_, and ReadKeyboard merges it with
// the keys held now, converts the result and empties it. At most one of pad_ and joystick_ is
// open, and ReadController looks for a new device when neither is attached. SDL keeps a raw
// pointer to this object for the watch, so the destructor has to remove it.
SdlInput::~SdlInput() {
  if (watching_) SDL_DelEventWatch(&SdlInput::WatchEvent, this);
  CloseController();
}

int SdlInput::WatchEvent(void* self, SDL_Event* event) {
  // Repeats are skipped: a repeat from a key since released would otherwise hold it for one more
  // read.
  if (event->type == SDL_KEYDOWN && event->key.repeat == 0) {
    const int sc = event->key.keysym.scancode;
    auto& pressed = static_cast<SdlInput*>(self)->pressed_;
    if (sc >= 0 && sc < static_cast<int>(pressed.size())) pressed[static_cast<size_t>(sc)] = 1;
  }
  return 1;
}

int32_t SdlInput::ScaleAxis(int16_t value) {
  // 32767 gives 1000 and 16384 gives 500; division drops the fraction, so 32 gives 0.
  return std::clamp(static_cast<int32_t>(value) * 1000 / 32767, -1000, 1000);
}

bool SdlInput::ReadKeyboard(uint8_t* state256) {
  // The watch starts with the first read, so earlier taps are not noted.
  if (!watching_) {
    SDL_AddEventWatch(&SdlInput::WatchEvent, this);
    watching_ = true;
  }
  int count = 0;
  const uint8_t* keys = SDL_GetKeyboardState(&count);
  // Leaves before pressed_ is emptied, so noted presses wait for the next read.
  if (keys == nullptr) return false;
  count = std::min(count, static_cast<int>(pressed_.size()));
  // A key held since before the last read sends no new press, so the current state has to be
  // merged in.
  for (int sc = 0; sc < count; ++sc) pressed_[static_cast<size_t>(sc)] |= keys[sc];
  KeyboardToScanCodes(pressed_.data(), count, state256);
  pressed_.fill(0);
  return true;
}

void SdlInput::ReadVirtualKeys(uint8_t* virtualKeys256) {
  int count = 0;
  const uint8_t* keys = SDL_GetKeyboardState(&count);
  // Without a key array the count is 0, so the output is still cleared and the mouse buttons still
  // set. pressed_ is left alone, so no tap is taken from ReadKeyboard.
  KeyboardToVirtualKeys(keys, keys != nullptr ? count : 0, SDL_GetMouseState(nullptr, nullptr),
                        virtualKeys256);
}

void SdlInput::CloseController() {
  if (pad_ != nullptr) SDL_GameControllerClose(pad_);
  if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
  pad_ = nullptr;
  joystick_ = nullptr;
}

bool SdlInput::Attached() const {
  if (pad_ != nullptr) return SDL_GameControllerGetAttached(pad_) == SDL_TRUE;
  return joystick_ != nullptr && SDL_JoystickGetAttached(joystick_) == SDL_TRUE;
}

bool SdlInput::OpenController() {
  CloseController();
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    // Devices with a mapping are opened as game controllers, the rest as plain joysticks; one that
    // fails to open is passed over for the next.
    if (SDL_IsGameController(i)) {
      pad_ = SDL_GameControllerOpen(i);
      if (pad_ != nullptr) return true;
    } else {
      joystick_ = SDL_JoystickOpen(i);
      if (joystick_ != nullptr) return true;
    }
  }
  return false;
}

bool SdlInput::ReadController(ControllerState& state) {
  // While nothing is attached, each call searches again, which is how a controller plugged in
  // later is found.
  if (!Attached() && !OpenController()) {
    state = ControllerState{};
    return true;
  }
  state = ControllerState{};
  bool up = false, down = false, left = false, right = false;
  if (pad_ != nullptr) {
    state.x = ScaleAxis(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX));
    state.y = ScaleAxis(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY));
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b) {
      if (SDL_GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(b))) {
        state.buttons[b] = 0x80;
      }
    }
    up = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_UP);
    down = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    left = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    right = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  } else {
    if (SDL_JoystickNumAxes(joystick_) >= 2) {
      state.x = ScaleAxis(SDL_JoystickGetAxis(joystick_, 0));
      state.y = ScaleAxis(SDL_JoystickGetAxis(joystick_, 1));
    }
    const int buttons = std::min(SDL_JoystickNumButtons(joystick_), 32);
    for (int b = 0; b < buttons; ++b) {
      if (SDL_JoystickGetButton(joystick_, b)) state.buttons[b] = 0x80;
    }
    if (SDL_JoystickNumHats(joystick_) > 0) {
      // A diagonal sets two bits, so up and right can both be true.
      const uint8_t hat = SDL_JoystickGetHat(joystick_, 0);
      up = hat & SDL_HAT_UP;
      down = hat & SDL_HAT_DOWN;
      left = hat & SDL_HAT_LEFT;
      right = hat & SDL_HAT_RIGHT;
    }
  }
  // The d-pad or hat pushes the axes to their ends.
  if (up) state.y = -1000;
  // If opposite directions are both set, the later line wins: down over up, right over left.
  if (down) state.y = 1000;
  if (left) state.x = -1000;
  if (right) state.x = 1000;
  return true;
}

}  // namespace zephrin::platform::sdl
