// Replays and recordings of the player program.
#include "platform/replay.h"

#include <cstring>

#include "input/input.h"

namespace zephrin::platform {

// Turns script entries into device states for playback, and control bits into script lines for
// recording. Each device read asks Held for the bits at the engine's current tick and expands them
// through the control map. Record and Close do nothing unless Open has succeeded.
void ControlsToDevices(uint8_t controlBits, const uint8_t* controlMap, uint8_t* keyboard256,
                       ControllerState& controller) {
  std::memset(keyboard256, 0, 256);
  for (int k = 0; k < 8; ++k) {
    if ((controlBits & (1u << k)) && controlMap[k] != 0) keyboard256[controlMap[k]] = 0x80;
  }
  controller = ControllerState{};
  // The later assignment wins, so Up and Down together give y = 1000, not 0.
  if (controlBits & 1) controller.y = -1000;
  if (controlBits & 2) controller.y = 1000;
  if (controlBits & 4) controller.x = -1000;
  if (controlBits & 8) controller.x = 1000;
  static constexpr int kButtonSlot[4] = {9, 10, 11, 8};  // ButtonA, ButtonB, ButtonC, Start
  for (int k = 4; k < 8; ++k) {
    // Bit 4 reads slot 9 and bit 7 slot 8; a mapped value of 32 or more presses no button.
    const uint8_t button = controlMap[kButtonSlot[k - 4]];
    if ((controlBits & (1u << k)) && button < 32) controller.buttons[button] = 0x80;
  }
}

uint8_t HeldControls(const input::InputState& input) {
  uint8_t bits = 0;
  for (int k = 0; k < 8; ++k) {
    if (input::ControlIsDown(input, k)) bits |= static_cast<uint8_t>(1u << k);
  }
  return bits;
}

// Keyboard and controller reads share this position: a second call in the same tick finds no newer
// entry and returns the same bits. Before the first entry's tick they are 0.
uint8_t ReplayInput::Held() {
  // Ticks only grow, so the entries are walked once over the whole run.
  while (next_ < script_.entries.size() && script_.entries[next_].tick <= tick_) {
    held_ = script_.entries[next_++].controls;
  }
  return held_;
}

bool ReplayInput::ReadKeyboard(uint8_t* state256) {
  ControllerState unused;
  ControlsToDevices(Held(), controlMap_, state256, unused);
  return true;
}

bool ReplayInput::ReadController(ControllerState& state) {
  uint8_t unused[256];
  ControlsToDevices(Held(), controlMap_, unused, state);
  return true;
}

InputRecorder::~InputRecorder() {
  Close();
}

bool InputRecorder::Open(const std::string& path, const std::string& stage, int player) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  std::fputs("# zephrin recording: TICK KEYS (U D L R A B C S), each held from TICK on\n", file_);
  if (!stage.empty())
    std::fprintf(file_, "# options: --stage %s --player %d\n", stage.c_str(), player);
  std::fflush(file_);
  return true;
}

void InputRecorder::Close() {
  if (file_ == nullptr) return;
  if (any_) {
    std::fprintf(file_, "# last tick: %llu\n", static_cast<unsigned long long>(lastTick_));
  }
  std::fclose(file_);
  // Makes a second Close, such as the destructor's, do nothing.
  file_ = nullptr;
}

void InputRecorder::Record(uint64_t tick, uint8_t controls) {
  // Set before the unchanged check, so one key held from tick 5 to 90 writes one line, yet Close
  // notes 90.
  if (file_ != nullptr) lastTick_ = tick;
  if (file_ == nullptr || (any_ && controls == last_)) return;
  any_ = true;
  last_ = controls;
  static constexpr char kLetters[9] = "UDLRABCS";
  char keys[9] = {};
  int n = 0;
  for (int k = 0; k < 8; ++k) {
    if (controls & (1u << k)) keys[n++] = kLetters[k];
  }
  // Bits 0x11 at tick 42 give "42 UA"; no controls give a dash.
  std::fprintf(file_, "%llu %s\n", static_cast<unsigned long long>(tick), n ? keys : "-");
  std::fflush(file_);
}

}  // namespace zephrin::platform
