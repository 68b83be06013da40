// Fuzz target: a data pack and a game configuration built from the input. Every open and read
// must stay inside the reader's tables, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_pack.h"
#include "data/game_config.h"

#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path& dir = zephrin::fuzzing::ScratchFolder("data");
  std::ofstream(dir / "Data.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  zephrin::data::DataPack pack;
  pack.root = dir.string();
  zephrin::data::DetectPack(pack, "Data.bin");
  zephrin::data::GameConfig config;
  zephrin::data::ReadGameConfig(config, pack);
  zephrin::data::FileInfo info;
  if (zephrin::data::OpenFile(pack, "Data/Stages/A/Act1.bin", info)) {
    for (int i = 0; i < 4096 && !zephrin::data::EndOfFile(pack); ++i) zephrin::data::ReadByte(pack);
  }
  return 0;
}
