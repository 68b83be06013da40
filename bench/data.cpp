// Data reader benchmarks: per-byte reads in loose and pack mode, and opening the last file of a
// large pack (every open rescans the directory and the records).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_pack.h"
#include "data/pack_writer.h"

namespace {

namespace fs = std::filesystem;
using zephrin::data::DataPack;
using zephrin::data::FileInfo;

// Holds the same files twice, as a loose tree and as a pack made from it, so both modes read the
// same data. The pack is written last because WritePack takes its input from the finished tree.
struct BenchGame {
  fs::path loose, packed;
  BenchGame() {
    const fs::path base = fs::temp_directory_path() / "zephrin-bench-data";
    loose = base / "loose";
    packed = base / "packed";
    // Clears what an interrupted run may have left, which would otherwise stay among the new
    // files.
    fs::remove_all(base);
    fs::create_directories(loose / "Data/Stages/Big");
    std::vector<char> big(4 << 20);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 + 7);
    std::ofstream(loose / "Data/Stages/Big/Big.bin", std::ios::binary)
        .write(big.data(), big.size());
    // 2,000 files in 100 folders.
    std::vector<char> small(512, 'x');
    for (int f = 0; f < 100; ++f) {
      const fs::path dir = loose / "Data/Stages" / ("F" + std::to_string(f));
      fs::create_directories(dir);
      for (int k = 0; k < 20; ++k) {
        std::ofstream(dir / ("File" + std::to_string(k) + ".bin"), std::ios::binary)
            .write(small.data(), small.size());
      }
    }
    fs::create_directories(packed);
    std::string error;
    zephrin::data::WritePack(loose.string(), (packed / "Data.bin").string(), error);
  }
  // The parent of loose is the base folder, so this removes packed as well.
  ~BenchGame() { fs::remove_all(loose.parent_path()); }
};

// Built on the first call, which the benchmarks make ahead of their timing loops, then shared
// until the program ends.
BenchGame& Game() {
  static BenchGame game;
  return game;
}

void ReadBytewise(benchmark::State& state, bool packMode) {
  DataPack pack;
  pack.root = (packMode ? Game().packed : Game().loose).string();
  zephrin::data::DetectPack(pack, "Data.bin");
  FileInfo info;
  for (auto _ : state) {
    // Opening again in each iteration starts the read from the beginning; the cost of it is part
    // of the time, spread over 4 MiB.
    zephrin::data::OpenFile(pack, "Data/Stages/Big/Big.bin", info);
    uint32_t sum = 0;
    for (uint32_t i = 0; i < info.size; ++i) sum += zephrin::data::ReadByte(pack);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (4 << 20));
}

void BM_ReadByteLoose(benchmark::State& state) {
  ReadBytewise(state, false);
}
void BM_ReadBytePack(benchmark::State& state) {
  ReadBytewise(state, true);
}

// F99/File9.bin comes last in text order, even after File19.bin, because names compare character
// by character and '9' is above '1'.
void BM_OpenLastFileOf2000(benchmark::State& state) {
  DataPack pack;
  pack.root = Game().packed.string();
  zephrin::data::DetectPack(pack, "Data.bin");
  FileInfo info;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zephrin::data::OpenFile(pack, "Data/Stages/F99/File9.bin", info));
  }
}

BENCHMARK(BM_ReadByteLoose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytePack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLastFileOf2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
