// Replays and recordings of the player program. A replay feeds the controls of an input script
// to the engine in place of the real devices; a recording writes the controls held at each tick
// in the same format, so a recorded run plays back identically, in the window or headless.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/input_script.h"
#include "platform/platform.h"

namespace zephrin::input {
struct InputState;
}

namespace zephrin::platform {

// Puts the controls in `controlBits` (bit 0 Up ... bit 7 Start) into a keyboard state through the
// first eight entries of `controlMap` (scan code 0 is no key and stays up), and into a controller
// state through its button entries (8 Start, 9-11 ButtonA-C), with the directions as full axes.
void ControlsToDevices(uint8_t controlBits, const uint8_t* controlMap, uint8_t* keyboard256,
                       ControllerState& controller);

// The controls (bit 0 Up ... bit 7 Start) that the last poll found down.
uint8_t HeldControls(const input::InputState& input);

// An InputDevice that plays an input script (the one player of input scripts: the window's
// replays, the web page's, `zephrin-tool run --input`): at each poll, the controls the script holds
// at the engine's current tick, through the engine's current control map.
class ReplayInput : public InputDevice {
 public:
  // `tick` and `controlMap` are the engine's own (they are read at every poll).
  // `controllerAttached`: what OpenController answers (the window's replays have a controller;
  // the headless runner has one only when its backend says so).
  ReplayInput(const InputScript& script, const uint64_t& tick, const uint8_t* controlMap,
              bool controllerAttached = true)
      : script_(script),
        tick_(tick),
        controlMap_(controlMap),
        controllerAttached_(controllerAttached) {}
  bool ReadKeyboard(uint8_t* state256) override;
  bool OpenController() override { return controllerAttached_; }
  bool ReadController(ControllerState& state) override;

 private:
  uint8_t Held();

  const InputScript& script_;
  size_t next_ = 0;  // the first entry not yet reached
  uint8_t held_ = 0;
  const uint64_t& tick_;
  const uint8_t* controlMap_;
  bool controllerAttached_;
};

// Writes "TICK KEYS" lines for the controls held at each tick, one line whenever they change
// (the first tick always gets one). Each line is flushed, so a run that ends abruptly keeps what
// it played. The notes of InputScript (the stage it started in, its last tick) go in comments.
class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  // False when the file cannot be written. `stage` and `player`, when `stage` is not empty, are
  // the --stage and --player options the run started with: noted at the top, so that a replay
  // starts where the recording did.
  bool Open(const std::string& path, const std::string& stage = "", int player = 0);
  // The controls held during tick `tick`.
  void Record(uint64_t tick, uint8_t controls);
  // Notes the last tick recorded ("# last tick: N"), so that a replay can run exactly as long;
  // the destructor calls it.
  void Close();

 private:
  std::FILE* file_ = nullptr;
  bool any_ = false;
  uint8_t last_ = 0;
  uint64_t lastTick_ = 0;
};

}  // namespace zephrin::platform
