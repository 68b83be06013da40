// The narrow interfaces through which the core reaches the outside world. A backend (SDL2 or
// headless) implements them; the Engine holds pointers to them and never owns the backend.
// All calls come from the engine's one thread.
#pragma once

#include <cstdint>

namespace zephrin::platform {

// A monotonic counter for the frame clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Counts per second; 0 when no high-resolution counter exists (the engine then falls back to
  // a millisecond count from Counter()).
  virtual uint64_t Frequency() = 0;
  // The current counter value.
  virtual uint64_t Counter() = 0;
  // Returns once Counter() has passed `target`, or earlier when a window event arrives. Sleeps
  // for most of the wait instead of keeping a core busy.
  virtual void WaitUntil(uint64_t target) = 0;
};

// Puts a converted frame on the screen.
class Display {
 public:
  virtual ~Display() = default;
  // Bits of the screen in use: 0 = 16-bit (5-6-5), 1 = 32-bit (0x00RRGGBB), 2 = 8-bit.
  virtual uint8_t Depth() = 0;
  // Shows `width` x `height` pixels of Depth()'s size, rows `pitch` bytes apart. 8-bit frames
  // come with their 256-entry 0x00RRGGBB palette in `palette`, others with nullptr.
  virtual void Show(const void* pixels, int width, int height, int pitch,
                    const uint32_t* palette) = 0;
};

// Game controller state: axes -1000..1000, buttons down when bit 7 is set.
struct ControllerState {
  int32_t x = 0;
  int32_t y = 0;
  uint8_t buttons[32] = {};
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Fills 256 bytes indexed by keyboard scan code (the engine's codes: 200 Up, 208 Down, 203
  // Left, 205 Right, 30 A, 31 S, 32 D, 28 Enter, ...); a key is down when bit 7 is set. False
  // when the keyboard could not be read this tick (the engine keeps the previous state).
  virtual bool ReadKeyboard(uint8_t* state256) = 0;
  // Opens the first game controller. False when none is attached.
  virtual bool OpenController() = 0;
  // Reads the open controller. False when the read failed (the previous state stays).
  virtual bool ReadController(ControllerState& state) = 0;
};

// Sound output. The music and sound slots of the engine call this; handles are non-zero on
// success.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Opens sound output. False when no output is available.
  virtual bool Init() = 0;
  // Releases everything the device holds.
  virtual void Shutdown() = 0;
};

// What the backend reports between ticks.
enum class EventKind : uint8_t {
  kNone,
  kQuit,         // window closed
  kKey,          // a hot key: code is 27 (Esc), 112 (F1), 113 (F2), 115 (F4), 116 (F5), 117 (F6)
  kMenuCommand,  // a menu entry: code is the command id
  kFocusLost,
  kFocusGained,
  kWindowMoved,
};

struct Event {
  EventKind kind = EventKind::kNone;
  int32_t code = 0;
};

// Window-level services: events and modal message boxes.
class Ui {
 public:
  virtual ~Ui() = default;
  // Takes the next waiting event. False when none waits.
  virtual bool PollEvent(Event& event) = 0;
  // Shows a modal message box and returns when it is closed.
  virtual void MessageBox(const char* text, const char* caption) = 0;
};

// The backend's devices as the engine sees them. Null members mean "not available".
struct Platform {
  Clock* clock = nullptr;
  Display* display = nullptr;
  InputDevice* input = nullptr;
  AudioDevice* audio = nullptr;
  Ui* ui = nullptr;
};

}  // namespace zephrin::platform
