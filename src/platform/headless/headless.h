// The headless backend: no window and no sound. Every loop iteration is a tick (the clock
// advances by one period per read), input comes from held controls set by the caller, audio
// calls and message boxes are recorded as text lines, the last presented frame is kept.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio_log.h"
#include "platform/platform.h"

namespace zephrin::platform::headless {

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
  // The game folder: cut from the front of the paths in the audio log, so that a log reads the
  // same on every machine ("Data/Music/Theme.ogg", "Data.bin").
  std::string gameFolder;
  // The bytes of every sample made from raw PCM, by handle, for tests.
  std::map<AudioHandle, std::vector<uint8_t>> samplePcm;
  // Off for long runs (soak), whose logs would grow without end: audioLog, uiLog and samplePcm
  // then stay empty.
  bool keepLogs = true;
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

  // Audio: nothing is heard. Tracks and samples are judged by their first bytes, so missing
  // files and files of the wrong kind fail as they would on a real device: a stream is a
  // RIFF/WAVE, Ogg, FLAC or MP3 file, a module an XM, IT, S3M or 4-channel-style MOD file.
  // The engine reaches these through the audio log (Devices().audio), which records each call.
  bool Init() override;
  void Shutdown() override;
  AudioHandle StreamFromFile(const char* path, uint32_t offset, uint32_t length,
                             bool loop) override;
  AudioHandle ModuleFromFile(const char* path, uint32_t offset, uint32_t length,
                             bool loop) override;
  void FreeStream(AudioHandle stream) override;
  void FreeModule(AudioHandle module) override;
  AudioHandle SampleFromFile(const char* path) override;
  uint8_t* SampleCreate(uint32_t length) override;
  AudioHandle SampleCreateDone() override;
  AudioHandle SampleChannel(AudioHandle sample) override;
  void SampleStop(AudioHandle sample) override;
  void FreeSample(AudioHandle sample) override;
  void SetAttributes(AudioHandle handle, int32_t volume, int32_t pan) override;
  void SetLoop(AudioHandle channel) override;
  void ChannelPlay(AudioHandle handle) override;
  void ChannelStop(AudioHandle handle) override;
  void PauseAll() override;
  void ResumeAll() override;
  // What plays is kept only as far as save states ask: a started track is at 0 ms, a looping
  // sample plays until it is stopped or taken over.
  int64_t TrackPosition(AudioHandle track) override;
  bool SampleLooping(AudioHandle sample) override;

  bool PollEvent(Event& event) override;
  void MessageBox(const char* text, const char* caption) override;

  // Appends a line to the audio log (when keepLogs is on).
  void LogAudio(std::string line);

 private:
  enum class AudioKind : uint8_t { kStream, kModule, kSample, kChannel };
  AudioHandle NewHandle(AudioKind kind);
  bool IsKind(AudioHandle h, AudioKind kind) const;

  AudioHandle nextHandle_ = 1;
  std::map<AudioHandle, AudioKind> handles_;
  std::map<AudioHandle, AudioHandle> sampleChannels_;  // sample -> its one channel
  std::set<AudioHandle> playing_;                      // tracks and channels started
  std::set<AudioHandle> looping_;                      // channels that loop when started
  std::vector<uint8_t> pendingPcm_;
  bool pcmPending_ = false;

  AudioLogger logger_{*this, audioLog, gameFolder, keepLogs};

  uint64_t counter_ = 0;
  std::array<uint8_t, 256> keyboard_ = {};
  std::vector<Event> events_;
  std::vector<uint32_t> frame_;
  int frameWidth_ = 320;
  int frameHeight_ = 240;
  int presentCount_ = 0;
};

}  // namespace zephrin::platform::headless
