// Fuzz target: a packed sound effect as the engine loads it (the tag scan and the length field),
// the input being the wave file's bytes with a second file after it in the pack. The sample the
// device is asked for is never longer than the file's own record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "data/data_pack.h"
#include "data/pack_writer.h"
#include "engine/engine.h"
#include "platform/headless/headless.h"

#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path& dir = zephrin::fuzzing::ScratchFolder("sound");
  const fs::path src = dir / "src", game = dir / "game";
  fs::create_directories(src / "Data/SoundFX");
  fs::create_directories(game);
  std::ofstream(src / "Data/SoundFX/A.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // What follows the sound in the pack: the bytes a scan past its end would read.
  std::ofstream(src / "Data/SoundFX/B.wav", std::ios::binary)
      << std::string(600, 'd') << "data" << std::string(4, '\xff');
  std::string error;
  if (!zephrin::data::WritePack(src.string(), (game / "Data.bin").string(), error)) return 0;
  zephrin::platform::headless::HeadlessBackend device;
  std::unique_ptr<zephrin::Engine> engine = zephrin::MakeEngine();
  engine->platform = device.Devices();
  engine->pack.root = game.string();
  zephrin::data::DetectPack(engine->pack, "Data.bin");
  const zephrin::audio::AudioContext audio = zephrin::AudioOf(*engine);
  zephrin::audio::LoadSound(audio, "A.wav", 0);
  const auto h = engine->audio.sampleSlots[0];
  if (h != 0 && device.samplePcm[h].size() > size) std::abort();
  return 0;
}
