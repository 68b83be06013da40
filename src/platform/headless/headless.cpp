#include "platform/headless/headless.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/frame_hash.h"

namespace zephrin::platform::headless {
namespace {

// Up to `cap` bytes of the file region at `offset` (`length` 0: to the end). 0 when the path is
// not a regular file.
size_t ReadRegionStart(const char* path, uint32_t offset, uint32_t length, uint8_t* out,
                       size_t cap) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return 0;
  size_t got = 0;
  if (length != 0 && length < cap) cap = length;
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) got = std::fread(out, 1, cap, f);
  std::fclose(f);
  return got;
}

bool Tag(const uint8_t* b, size_t got, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return got >= at + n && std::memcmp(b + at, tag, n) == 0;
}

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}

bool LooksLikeStream(const uint8_t* b, size_t got) {
  if (Tag(b, got, 0, "RIFF") && Tag(b, got, 8, "WAVE")) return true;
  if (Tag(b, got, 0, "OggS") || Tag(b, got, 0, "fLaC") || Tag(b, got, 0, "ID3")) return true;
  return got >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;  // an MPEG audio frame
}

constexpr size_t kSniffSize = 1084;  // a MOD file's tag sits at 1080

bool LooksLikeModule(const uint8_t* b, size_t got) {
  if (Tag(b, got, 0, "Extended Module:") || Tag(b, got, 0, "IMPM") || Tag(b, got, 44, "SCRM")) {
    return true;
  }
  if (got < kSniffSize) return false;
  const uint8_t* t = b + 1080;
  for (const char* tag : {"M.K.", "M!K!", "FLT4", "FLT8"}) {
    if (std::memcmp(t, tag, 4) == 0) return true;
  }
  return (IsDigit(t[0]) && std::memcmp(t + 1, "CHN", 3) == 0) ||
         (IsDigit(t[0]) && IsDigit(t[1]) && t[2] == 'C' && t[3] == 'H');
}

std::string Num(int64_t v) {
  return std::to_string(v);
}

// Whether the start of a file region passes `looksLike`: what decides if a stream or module opens.
bool RegionLooksLike(bool (*looksLike)(const uint8_t*, size_t), const char* path, uint32_t offset,
                     uint32_t length) {
  uint8_t head[kSniffSize];
  return looksLike(head, ReadRegionStart(path, offset, length, head, sizeof(head)));
}

// The audio log line of a stream or module open.
std::string RegionLogLine(const char* operation, const std::string& path, uint32_t offset,
                          uint32_t length, bool loop, AudioHandle h) {
  return std::string(operation) + " " + path + " offset=" + Num(offset) + " length=" + Num(length) +
         " loop=" + Num(loop) + " -> " + Num(h);
}

}  // namespace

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
  frame_.resize(static_cast<size_t>(width) * height);  // every pixel is written below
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
  LogAudio(audioAvailable ? "Init -> 1" : "Init -> 0");
  return audioAvailable;
}

void HeadlessBackend::Shutdown() {
  LogAudio("Shutdown");
  handles_.clear();
  sampleChannels_.clear();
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

bool HeadlessBackend::IsKind(AudioHandle h, AudioKind kind) const {
  const auto it = handles_.find(h);
  return it != handles_.end() && it->second == kind;
}

std::string HeadlessBackend::LogPath(const char* path) const {
  std::string prefix = gameFolder;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  const std::string p = path;
  if (!prefix.empty() && p.compare(0, prefix.size(), prefix) == 0) return p.substr(prefix.size());
  return p;
}

AudioHandle HeadlessBackend::StreamFromFile(const char* path, uint32_t offset, uint32_t length,
                                            bool loop) {
  const bool opens = RegionLooksLike(LooksLikeStream, path, offset, length);
  const AudioHandle h = opens ? NewHandle(AudioKind::kStream) : 0;
  LogAudio(RegionLogLine("StreamFromFile", LogPath(path), offset, length, loop, h));
  return h;
}

AudioHandle HeadlessBackend::ModuleFromFile(const char* path, uint32_t offset, uint32_t length,
                                            bool loop) {
  const bool opens = RegionLooksLike(LooksLikeModule, path, offset, length);
  const AudioHandle h = opens ? NewHandle(AudioKind::kModule) : 0;
  LogAudio(RegionLogLine("ModuleFromFile", LogPath(path), offset, length, loop, h));
  return h;
}

void HeadlessBackend::FreeStream(AudioHandle stream) {
  LogAudio("FreeStream " + Num(stream));
  if (IsKind(stream, AudioKind::kStream)) handles_.erase(stream);
}

void HeadlessBackend::FreeModule(AudioHandle module) {
  LogAudio("FreeModule " + Num(module));
  if (IsKind(module, AudioKind::kModule)) handles_.erase(module);
}

AudioHandle HeadlessBackend::SampleFromFile(const char* path) {
  uint8_t head[16];
  const size_t got = ReadRegionStart(path, 0, 0, head, sizeof(head));
  const AudioHandle h = LooksLikeStream(head, got) ? NewHandle(AudioKind::kSample) : 0;
  LogAudio("SampleFromFile " + LogPath(path) + " -> " + Num(h));
  return h;
}

uint8_t* HeadlessBackend::SampleCreate(uint32_t length) {
  LogAudio("SampleCreate length=" + Num(length));
  if (length == 0) return nullptr;
  pendingPcm_.assign(length, 0);
  pcmPending_ = true;
  return pendingPcm_.data();
}

AudioHandle HeadlessBackend::SampleCreateDone() {
  if (!pcmPending_) {
    LogAudio("SampleCreateDone -> 0");
    return 0;
  }
  pcmPending_ = false;
  const AudioHandle h = NewHandle(AudioKind::kSample);
  LogAudio("SampleCreateDone fnv=" + HashHex(Fnv1a64(pendingPcm_.data(), pendingPcm_.size())) +
           " -> " + Num(h));
  if (keepLogs) samplePcm[h] = std::move(pendingPcm_);
  pendingPcm_.clear();
  return h;
}

AudioHandle HeadlessBackend::SampleChannel(AudioHandle sample) {
  AudioHandle channel = 0;
  if (IsKind(sample, AudioKind::kSample)) {
    AudioHandle& c = sampleChannels_[sample];
    if (c == 0) c = NewHandle(AudioKind::kChannel);
    channel = c;
  }
  LogAudio("SampleChannel " + Num(sample) + " -> " + Num(channel));
  return channel;
}

void HeadlessBackend::SampleStop(AudioHandle sample) {
  LogAudio("SampleStop " + Num(sample));
}

void HeadlessBackend::FreeSample(AudioHandle sample) {
  LogAudio("FreeSample " + Num(sample));
  if (!IsKind(sample, AudioKind::kSample)) return;
  const auto it = sampleChannels_.find(sample);
  if (it != sampleChannels_.end()) {
    handles_.erase(it->second);
    sampleChannels_.erase(it);
  }
  handles_.erase(sample);
}

void HeadlessBackend::SetAttributes(AudioHandle handle, int32_t volume, int32_t pan) {
  LogAudio("SetAttributes " + Num(handle) + " volume=" + Num(volume) + " pan=" + Num(pan));
}

void HeadlessBackend::SetLoop(AudioHandle channel) {
  LogAudio("SetLoop " + Num(channel));
}

void HeadlessBackend::ChannelPlay(AudioHandle handle) {
  LogAudio("ChannelPlay " + Num(handle));
}

void HeadlessBackend::ChannelStop(AudioHandle handle) {
  LogAudio("ChannelStop " + Num(handle));
}

void HeadlessBackend::PauseAll() {
  LogAudio("PauseAll");
}

void HeadlessBackend::ResumeAll() {
  LogAudio("ResumeAll");
}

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
