/*
 * Stands in for the clock, display, input, audio and message boxes with plain memory, so the
 * engine can run where no hardware exists. The engine gets one object behind several interfaces:
 * held controls and queued events go in, and the last frame and the log lines come out. Sound is
 * pure bookkeeping: a handle is registered with its kind once the first bytes of a file look right
 * or a PCM buffer is finished, and two sets track which handles play and which channels loop.
 * Position and loop queries are answered from those sets, so they depend on earlier start and stop
 * calls.
 */
#include "platform/headless/headless.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/audio_sniff.h"
#include "platform/replay.h"

namespace zephrin::platform::headless {

HeadlessBackend::HeadlessBackend() : frame_(320 * 240, 0) {}

// Audio goes through the logger instead of straight to this object, so calls are recorded. The
// pointers lead into this object, which must stay in place and outlive their use.
Platform HeadlessBackend::Devices() {
  Platform p;
  p.clock = this;
  p.display = this;
  p.input = this;
  p.audio = &logger_;
  p.ui = this;
  return p;
}

void HeadlessBackend::HoldControls(uint8_t controlBits, const uint8_t* controlMap) {
  // The controller sees the same controls, for runs with the gamepad switched on.
  ControlsToDevices(controlBits, controlMap, keyboard_.data(), controller);
}

void HeadlessBackend::Show(const void* pixels, int width, int height, int pitch,
                           const uint32_t* palette) {
  ++presentCount_;
  frameWidth_ = width;
  frameHeight_ = height;
  frame_.resize(static_cast<size_t>(width) * height);  // every pixel is written below
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  for (int y = 0; y < height; ++y) {
    // `pitch` counts bytes while the kept frame is packed by pixels: with 320 32-bit pixels and a
    // pitch of 1280, row 2 is read at byte 2560 and written at pixel 640.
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
  return audioAvailable;
}

// `nextHandle_` is not reset, so a handle from before the shutdown is not given out again soon and
// stays unknown. Logs and `samplePcm` survive for the caller to inspect.
void HeadlessBackend::Shutdown() {
  handles_.clear();
  sampleChannels_.clear();
  playing_.clear();
  looping_.clear();
  pcmPending_ = false;
}

void HeadlessBackend::LogAudio(std::string line) {
  if (keepLogs) audioLog.push_back(std::move(line));
}

AudioHandle HeadlessBackend::NewHandle(AudioKind kind) {
  const AudioHandle h = nextHandle_++;
  handles_[h] = kind;
  return h;
}

// False for 0 and for freed handles, since neither is in the map.
bool HeadlessBackend::IsKind(AudioHandle h, AudioKind kind) const {
  const auto it = handles_.find(h);
  return it != handles_.end() && it->second == kind;
}

AudioHandle HeadlessBackend::StreamFromFile(const char* path, uint32_t offset, uint32_t length,
                                            bool loop) {
  const bool opens = RegionLooksLike(LooksLikeStream, path, offset, length);
  (void)loop;
  return opens ? NewHandle(AudioKind::kStream) : 0;
}

AudioHandle HeadlessBackend::ModuleFromFile(const char* path, uint32_t offset, uint32_t length,
                                            bool loop) {
  const bool opens = RegionLooksLike(LooksLikeModule, path, offset, length);
  (void)loop;
  return opens ? NewHandle(AudioKind::kModule) : 0;
}

void HeadlessBackend::FreeStream(AudioHandle stream) {
  if (IsKind(stream, AudioKind::kStream)) handles_.erase(stream);
  playing_.erase(stream);
}

void HeadlessBackend::FreeModule(AudioHandle module) {
  if (IsKind(module, AudioKind::kModule)) handles_.erase(module);
  playing_.erase(module);
}

AudioHandle HeadlessBackend::SampleFromFile(const char* path) {
  uint8_t head[16];
  const size_t got = ReadRegionStart(path, 0, 0, head, sizeof(head));
  return LooksLikeStream(head, got) ? NewHandle(AudioKind::kSample) : 0;
}

// The returned pointer leads into `pendingPcm_` and holds only until SampleCreateDone or the next
// SampleCreate.
uint8_t* HeadlessBackend::SampleCreate(uint32_t length) {
  if (length == 0) return nullptr;
  pendingPcm_.assign(length, 0);
  pcmPending_ = true;
  return pendingPcm_.data();
}

AudioHandle HeadlessBackend::SampleCreateDone() {
  if (!pcmPending_) return 0;
  pcmPending_ = false;
  const AudioHandle h = NewHandle(AudioKind::kSample);
  if (keepLogs) samplePcm[h] = std::move(pendingPcm_);
  // Drops the bytes when they were not kept, and puts a moved-from vector back into a known empty
  // state.
  pendingPcm_.clear();
  return h;
}

AudioHandle HeadlessBackend::SampleChannel(AudioHandle sample) {
  AudioHandle channel = 0;
  if (IsKind(sample, AudioKind::kSample)) {
    // The first request inserts 0, which the next line replaces with a new handle; later requests
    // return that same channel. NewHandle touches only `handles_`, so the reference stays valid.
    AudioHandle& c = sampleChannels_[sample];
    if (c == 0) c = NewHandle(AudioKind::kChannel);
    channel = c;
    playing_.erase(channel);
    looping_.erase(channel);
  }
  return channel;
}

// The loop mark stays, so playing the channel again loops until SampleChannel clears it.
void HeadlessBackend::SampleStop(AudioHandle sample) {
  const auto it = sampleChannels_.find(sample);
  if (it != sampleChannels_.end()) playing_.erase(it->second);
}

void HeadlessBackend::FreeSample(AudioHandle sample) {
  if (!IsKind(sample, AudioKind::kSample)) return;
  const auto it = sampleChannels_.find(sample);
  if (it != sampleChannels_.end()) {
    playing_.erase(it->second);
    looping_.erase(it->second);
    handles_.erase(it->second);
    // Erased last, because the lines above still read the channel through `it`.
    sampleChannels_.erase(it);
  }
  handles_.erase(sample);
}

// What a real device would change here is not kept: the log above these records the calls.
void HeadlessBackend::SetAttributes(AudioHandle handle, int32_t volume, int32_t pan) {
  (void)handle, (void)volume, (void)pan;
}

void HeadlessBackend::SetLoop(AudioHandle channel) {
  if (IsKind(channel, AudioKind::kChannel)) looping_.insert(channel);
}

// A sample handle is refused because a sample plays through its channel.
void HeadlessBackend::ChannelPlay(AudioHandle handle) {
  if (handle != 0 && !IsKind(handle, AudioKind::kSample)) playing_.insert(handle);
}

void HeadlessBackend::ChannelStop(AudioHandle handle) {
  playing_.erase(handle);
}

int64_t HeadlessBackend::TrackPosition(AudioHandle track) {
  const bool isTrack = IsKind(track, AudioKind::kStream) || IsKind(track, AudioKind::kModule);
  return isTrack && playing_.count(track) != 0 ? 0 : -1;
}

bool HeadlessBackend::SampleLooping(AudioHandle sample) {
  const auto it = sampleChannels_.find(sample);
  return it != sampleChannels_.end() && playing_.count(it->second) != 0 &&
         looping_.count(it->second) != 0;
}

void HeadlessBackend::PauseAll() {}

void HeadlessBackend::ResumeAll() {}

bool HeadlessBackend::PollEvent(Event& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.erase(events_.begin());
  return true;
}

void HeadlessBackend::MessageBox(const char* text, const char* caption) {
  if (keepLogs) uiLog.push_back(std::string(caption) + "\t" + text);
}

}  // namespace zephrin::platform::headless
