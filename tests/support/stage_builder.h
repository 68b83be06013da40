// Stage files from a compact description: "StageConfig.bin", "16x16Tiles.gif",
// "128x128Tiles.bin", "CollisionMasks.bin", "Backgrounds.bin" and the act layouts "Act*.bin".
//
// Each Build* function returns one file's bytes; WriteStageFolder and WriteAct put them into
// <game>/Data/Stages/<folder>/. Plain functions over plain records with no test framework in
// them, so that tests, benchmarks, fuzzers and tools can all make stages without hand-assembled
// bytes. The bytes come from the authoring library's writers (authoring/stage_files.h), the
// reference of each format described in docs/stage-format.md.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zephrin::testing {

using Bytes = std::vector<uint8_t>;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// "StageConfig.bin".
struct StageConfigDesc {
  bool sharedScripts = false;             // compile the game configuration's object scripts first
  std::array<Rgb, 32> palette = {};       // palette entries 96-127
  std::vector<std::string> scripts = {};  // names below Data/Scripts/
  std::vector<std::string> sounds = {};   // names below Data/SoundFX/
};
Bytes BuildStageConfig(const StageConfigDesc& desc);

// One 16 x 16 tile: pixel (x, y) at y x 16 + x.
using TilePixels = std::array<uint8_t, 256>;
TilePixels SolidTile(uint8_t index);

// "16x16Tiles.gif": the tiles one below the other in a 16-pixel-wide picture with a 256-colour
// global colour table (colours 128-255 become the stage's palette entries 128-255). The engine
// turns every pixel of the colour of tile 0's top-left pixel into 0.
struct TilesDesc {
  std::vector<TilePixels> tiles = {};  // tile 0 first; at most 1,024 are read
  std::array<Rgb, 256> palette = {};   // the GIF's global colour table
  bool interlaced = false;
};
Bytes BuildTilesGif(const TilesDesc& desc);

// A GIF as the engine reads it: a 256-colour global table and one image of width x height
// indexes (missing ones are 0), written by the authoring library's encoder.
Bytes EncodeGif(int width, int height, const std::array<Rgb, 256>& palette,
                const std::vector<uint8_t>& pixels, bool interlaced = false);

// "128x128Tiles.bin".
struct CellDesc {
  uint16_t tile = 0;      // 0-1023
  uint8_t flip = 0;       // 0-3
  uint8_t plane = 0;      // VisualPlane 0-3
  uint8_t solidity0 = 0;  // 0-15
  uint8_t solidity1 = 0;  // 0-15
};
using ChunkDesc = std::array<CellDesc, 64>;  // row-major, 8 cells per row
// All 512 chunks are written; chunks past `chunks` are all-zero cells.
Bytes BuildChunks(const std::vector<ChunkDesc>& chunks);

// "CollisionMasks.bin": one record per tile and collision plane.
struct MaskDesc {
  uint8_t orientation = 0;  // 0 floor heights, other values roof heights (4 bits)
  uint8_t flags = 0;        // 4 bits, read by nothing
  uint8_t floorAngle = 0, rightWallAngle = 0, leftWallAngle = 0, roofAngle = 0;
  std::array<uint8_t, 16> heights = {};  // per column, 0-15
  uint16_t solidColumns = 0;             // bit c set: column c has collision
};
using TileMasks = std::array<MaskDesc, 2>;  // collision planes 0 and 1
// All 1,024 tiles are written; tiles past `masks` are empty records.
Bytes BuildCollisionMasks(const std::vector<TileMasks>& masks);

// "Backgrounds.bin".
struct ScrollEntryDesc {
  uint8_t parallax = 0;  // 1/128
  uint8_t speed = 0;     // 64 = one pixel per frame
  uint8_t deform = 0;
};
struct LayerDesc {
  uint8_t width = 1, height = 1;         // in chunks
  uint8_t kind = 1;                      // 0 none, 1 horizontal, 2 vertical, 3 perspective
  uint8_t parallax = 64;                 // 1/64
  uint8_t speed = 0;                     // 64 = one pixel per frame
  std::vector<uint8_t> lineScroll = {};  // entry numbers from row (column) 0; run-length coded
  Bytes lineScrollStream = {};           // when not empty, written as the stream instead
  std::vector<uint8_t> layout = {};      // width x height chunk numbers, rows from the top
};
struct BackgroundsDesc {
  std::vector<ScrollEntryDesc> hEntries = {};
  std::vector<ScrollEntryDesc> vEntries = {};
  std::vector<LayerDesc> layers = {};  // layer 1 first
};
// Run-length codes a line-scroll table the way the engine reads it, ending with 0xFF 0xFF.
Bytes EncodeLineScroll(const std::vector<uint8_t>& entries);
Bytes BuildBackgrounds(const BackgroundsDesc& desc);

// "Act" + act + ".bin".
struct PlacementDesc {
  uint8_t type = 0;
  uint8_t property = 0;
  uint16_t x = 0, y = 0;  // pixels
};
struct ActDesc {
  std::string title = "TEST ACT";  // up to 255 characters are written
  std::array<uint8_t, 4> activeLayers = {0, 9, 9, 9};
  uint8_t frontSlot = 0;
  uint8_t width = 1, height = 1;            // layer 0, in chunks
  std::vector<uint16_t> layout = {};        // width x height chunk numbers; missing ones are 0
  Bytes extra = {};                         // written after the layout, skipped by the engine
  std::vector<PlacementDesc> objects = {};  // up to 65,535 are written
};
Bytes BuildAct(const ActDesc& desc);

// Everything of a stage folder; files left empty are not written.
struct StageFolderDesc {
  std::optional<StageConfigDesc> config = {};
  std::optional<TilesDesc> tiles = {};
  std::optional<std::vector<ChunkDesc>> chunks = {};
  std::optional<std::vector<TileMasks>> masks = {};
  std::optional<BackgroundsDesc> backgrounds = {};
};

// <gameDir>/Data/Stages/<folder>/, folders created on the way.
std::filesystem::path StageFolderPath(const std::filesystem::path& gameDir,
                                      const std::string& folder);
void WriteStageFolder(const std::filesystem::path& gameDir, const std::string& folder,
                      const StageFolderDesc& desc);
void WriteAct(const std::filesystem::path& gameDir, const std::string& folder,
              const std::string& act, const ActDesc& desc);
// Writes raw bytes as <gameDir>/Data/Stages/<folder>/<name> (for damaged or hand-made files).
void WriteStageFile(const std::filesystem::path& gameDir, const std::string& folder,
                    const std::string& name, const Bytes& bytes);

}  // namespace zephrin::testing
