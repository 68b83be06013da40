// The audio operation log.
#include "platform/audio_log.h"

#include "platform/frame_hash.h"

namespace zephrin::platform {
namespace {

// Forwards each audio call to a wrapped device and, for operations that change something, adds a
// text line to a log owned elsewhere. Calls that return a handle reach the device first, because
// their line ends with the result; calls without a result are logged before they are forwarded. A
// sample built in memory spans two calls: SampleCreate remembers the buffer, and SampleCreateDone
// hashes what the caller wrote into it in between.
std::string Num(int64_t v) {
  return std::to_string(v);
}

}  // namespace

void AudioLogger::Log(std::string line) {
  // `enabled_` is a reference, so switching it takes effect from the next line on. Only the
  // logging depends on it; the device is called either way.
  if (enabled_) log_.push_back(std::move(line));
}

std::string AudioLogger::LogPath(const char* path) const {
  std::string prefix = gameFolder_;
  // The closing slash keeps the match to whole folder names: "Games/Demo" becomes "Games/Demo/",
  // so "Games/Demo/Data/a.ogg" is logged as "Data/a.ogg" but "Games/Demo2/a.ogg" stays whole.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  const std::string p = path;
  if (!prefix.empty() && p.compare(0, prefix.size(), prefix) == 0) return p.substr(prefix.size());
  return p;
}

bool AudioLogger::Init() {
  const bool ok = inner_.Init();
  Log(ok ? "Init -> 1" : "Init -> 0");
  return ok;
}

void AudioLogger::Shutdown() {
  Log("Shutdown");
  // Forgets an unfinished sample, so a later SampleCreateDone does not read a buffer from before
  // the shutdown.
  pending_ = nullptr;
  inner_.Shutdown();
}

AudioHandle AudioLogger::StreamFromFile(const char* path, uint32_t offset, uint32_t length,
                                        bool loop) {
  const AudioHandle h = inner_.StreamFromFile(path, offset, length, loop);
  Log("StreamFromFile " + LogPath(path) + " offset=" + Num(offset) + " length=" + Num(length) +
      " loop=" + Num(loop) + " -> " + Num(h));
  return h;
}

AudioHandle AudioLogger::ModuleFromFile(const char* path, uint32_t offset, uint32_t length,
                                        bool loop) {
  const AudioHandle h = inner_.ModuleFromFile(path, offset, length, loop);
  Log("ModuleFromFile " + LogPath(path) + " offset=" + Num(offset) + " length=" + Num(length) +
      " loop=" + Num(loop) + " -> " + Num(h));
  return h;
}

void AudioLogger::FreeStream(AudioHandle stream) {
  Log("FreeStream " + Num(stream));
  inner_.FreeStream(stream);
}

void AudioLogger::FreeModule(AudioHandle module) {
  Log("FreeModule " + Num(module));
  inner_.FreeModule(module);
}

AudioHandle AudioLogger::SampleFromFile(const char* path) {
  const AudioHandle h = inner_.SampleFromFile(path);
  Log("SampleFromFile " + LogPath(path) + " -> " + Num(h));
  return h;
}

uint8_t* AudioLogger::SampleCreate(uint32_t length) {
  Log("SampleCreate length=" + Num(length));
  uint8_t* buffer = inner_.SampleCreate(length);
  pending_ = buffer;
  // A null buffer gets length 0 and sends SampleCreateDone down its branch without a hash. A
  // second SampleCreate before that call replaces the remembered buffer.
  pendingLength_ = buffer != nullptr ? length : 0;
  return buffer;
}

AudioHandle AudioLogger::SampleCreateDone() {
  // No buffer is remembered, but the call is still forwarded and logged, just without "fnv=".
  if (pending_ == nullptr) {
    const AudioHandle h = inner_.SampleCreateDone();
    Log("SampleCreateDone -> " + Num(h));
    return h;
  }
  // The bytes are hashed before the device takes them over.
  const std::string hash = HashHex(Fnv1a64(pending_, pendingLength_));
  // Cleared so that a repeated SampleCreateDone cannot hash the same buffer again.
  pending_ = nullptr;
  const AudioHandle h = inner_.SampleCreateDone();
  Log("SampleCreateDone fnv=" + hash + " -> " + Num(h));
  return h;
}

AudioHandle AudioLogger::SampleChannel(AudioHandle sample) {
  const AudioHandle channel = inner_.SampleChannel(sample);
  Log("SampleChannel " + Num(sample) + " -> " + Num(channel));
  return channel;
}

void AudioLogger::SampleStop(AudioHandle sample) {
  Log("SampleStop " + Num(sample));
  inner_.SampleStop(sample);
}

void AudioLogger::FreeSample(AudioHandle sample) {
  Log("FreeSample " + Num(sample));
  inner_.FreeSample(sample);
}

void AudioLogger::SetAttributes(AudioHandle handle, int32_t volume, int32_t pan) {
  Log("SetAttributes " + Num(handle) + " volume=" + Num(volume) + " pan=" + Num(pan));
  inner_.SetAttributes(handle, volume, pan);
}

void AudioLogger::SetLoop(AudioHandle channel) {
  Log("SetLoop " + Num(channel));
  inner_.SetLoop(channel);
}

void AudioLogger::ChannelPlay(AudioHandle handle) {
  Log("ChannelPlay " + Num(handle));
  inner_.ChannelPlay(handle);
}

void AudioLogger::ChannelStop(AudioHandle handle) {
  Log("ChannelStop " + Num(handle));
  inner_.ChannelStop(handle);
}

void AudioLogger::PauseAll() {
  Log("PauseAll");
  inner_.PauseAll();
}

void AudioLogger::ResumeAll() {
  Log("ResumeAll");
  inner_.ResumeAll();
}

void AudioLogger::SetTrackPosition(AudioHandle track, int64_t ms) {
  Log("SetTrackPosition " + std::to_string(track) + " " + std::to_string(ms));
  inner_.SetTrackPosition(track, ms);
}

}  // namespace zephrin::platform
