// The headless backend: no window and no sound. Every loop iteration is a tick (the clock
// advances by one period per read), input comes from held controls set by the caller, audio
// calls and message boxes are recorded as text lines, the last presented frame is kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zephrin::platform {

class HeadlessBackend : public Clock,
                        public Display,
                        public InputDevice,
                        public AudioDevice,
                        public Ui {
 public:
  HeadlessBackend();

  // The devices for Engine::platform.
  Platform Devices();

  // Holds exactly the controls in `controlBits` (bit 0 Up ... bit 7 Start) by setting the
  // keyboard keys that `controlMap` (the engine's 12-byte control map) gives them.
  void HoldControls(uint8_t controlBits, const uint8_t* controlMap);

  // Queues an event for the engine's next loop iteration.
  void PushEvent(const Event& event) { events_.push_back(event); }

  // Last presented frame as 0x00RRGGBB pixels (black until something is presented).
  const std::vector<uint32_t>& Frame() const { return frame_; }
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  int PresentCount() const { return presentCount_; }

  // One line per audio device call and per message box, in order.
  std::vector<std::string> audioLog;
  std::vector<std::string> uiLog;
  bool audioAvailable = true;
  bool controllerAttached = false;
  ControllerState controller;

  uint64_t Frequency() override { return 60; }
  uint64_t Counter() override { return ++counter_; }
  void WaitUntil(uint64_t target) override {
    if (counter_ < target) counter_ = target;
  }

  uint8_t Depth() override { return 1; }
  void Show(const void* pixels, int width, int height, int pitch, const uint32_t* palette) override;

  bool ReadKeyboard(uint8_t* state256) override;
  bool OpenController() override { return controllerAttached; }
  bool ReadController(ControllerState& state) override;

  bool Init() override;
  void Shutdown() override;

  bool PollEvent(Event& event) override;
  void MessageBox(const char* text, const char* caption) override;

  // Appends a line to the audio log (for the audio slot calls the device gains later).
  void LogAudio(const std::string& line) { audioLog.push_back(line); }

 private:
  uint64_t counter_ = 0;
  std::array<uint8_t, 256> keyboard_ = {};
  std::vector<Event> events_;
  std::vector<uint32_t> frame_;
  int frameWidth_ = 320;
  int frameHeight_ = 240;
  int presentCount_ = 0;
};

}  // namespace zephrin::platform
