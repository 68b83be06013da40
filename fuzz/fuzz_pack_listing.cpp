// Fuzz target: the pack as the tools list, check and unpack it (streaming, without holding it in
// memory). Every walk must stay inside the file, end, and write nothing outside the output folder;
// what unpack accepts must pack again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/pack_writer.h"

#include "scratch.h"

namespace {

std::vector<char> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path& dir = zephrin::fuzzing::ScratchFolder("pack_listing");
  const fs::path pack = dir / "Data.bin", out = dir / "out", again = dir / "again.bin";
  std::error_code ec;
  fs::remove_all(out, ec);
  std::ofstream(pack, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  std::vector<std::string> files;
  const bool listed = zephrin::data::ListPack(pack.string(), files, error);
  if (listed != zephrin::data::CheckPack(pack.string(), error)) std::abort();
  if (zephrin::data::UnpackPack(pack.string(), out.string(), error)) {
    if (!listed) std::abort();  // unpack takes no pack that the check refuses
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
      const std::string rel = entry.path().lexically_relative(out).generic_string();
      if (rel.rfind("Data", 0) != 0) std::abort();  // everything below out/Data
    }
    if (!zephrin::data::WritePack(out.string(), again.string(), error) ||
        ReadAll(again) != ReadAll(pack)) {
      std::abort();  // unpacking and packing again gives the same bytes
    }
  }
  return 0;
}
