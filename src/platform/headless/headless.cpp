#include "platform/headless/headless.h"

#include <cstring>

namespace zephrin::platform {

HeadlessBackend::HeadlessBackend() : frame_(320 * 240, 0) {}

Platform HeadlessBackend::Devices() {
  Platform p;
  p.clock = this;
  p.display = this;
  p.input = this;
  p.audio = this;
  p.ui = this;
  return p;
}

void HeadlessBackend::HoldControls(uint8_t controlBits, const uint8_t* controlMap) {
  keyboard_.fill(0);
  for (int k = 0; k < 8; ++k) {
    // Scan code 0 is no key: a control mapped to it cannot be pressed.
    if ((controlBits & (1u << k)) && controlMap[k] != 0) keyboard_[controlMap[k]] = 0x80;
  }
  // The controller sees the same controls, for runs with the gamepad switched on.
  controller = ControllerState{};
  if (controlBits & 1) controller.y = -1000;
  if (controlBits & 2) controller.y = 1000;
  if (controlBits & 4) controller.x = -1000;
  if (controlBits & 8) controller.x = 1000;
  static constexpr int kButtonSlot[4] = {9, 10, 11, 8};  // A, B, C, Start
  for (int k = 4; k < 8; ++k) {
    const uint8_t button = controlMap[kButtonSlot[k - 4]];
    if ((controlBits & (1u << k)) && button < 32) controller.buttons[button] = 0x80;
  }
}

void HeadlessBackend::Show(const void* pixels, int width, int height, int pitch,
                           const uint32_t* palette) {
  ++presentCount_;
  frameWidth_ = width;
  frameHeight_ = height;
  frame_.assign(static_cast<size_t>(width) * height, 0);
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bytes + static_cast<size_t>(y) * pitch;
    uint32_t* out = frame_.data() + static_cast<size_t>(y) * width;
    if (palette != nullptr) {
      for (int x = 0; x < width; ++x) out[x] = palette[row[x]];
    } else {
      std::memcpy(out, row, static_cast<size_t>(width) * 4);
    }
  }
}

bool HeadlessBackend::ReadKeyboard(uint8_t* state256) {
  std::memcpy(state256, keyboard_.data(), 256);
  return true;
}

bool HeadlessBackend::ReadController(ControllerState& state) {
  state = controller;
  return true;
}

bool HeadlessBackend::Init() {
  audioLog.push_back(audioAvailable ? "Init -> 1" : "Init -> 0");
  return audioAvailable;
}

void HeadlessBackend::Shutdown() {
  audioLog.push_back("Shutdown");
}

bool HeadlessBackend::PollEvent(Event& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.erase(events_.begin());
  return true;
}

void HeadlessBackend::MessageBox(const char* text, const char* caption) {
  uiLog.push_back(std::string(caption) + "\t" + text);
}

}  // namespace zephrin::platform
