// Writers of the stage folder's files: "StageConfig.bin", "16x16Tiles.gif", "128x128Tiles.bin",
// "CollisionMasks.bin", "Backgrounds.bin" and the act layouts "Act*.bin", from plain records.
// The formats are described in docs/stage-format.md; these writers are their reference.
#pragma once

#include <array>
#include <string>

#include "authoring/files.h"
#include "authoring/gif_writer.h"

namespace zephrin::authoring {

// "StageConfig.bin".
struct StageConfigFile {
  bool sharedScripts = false;             // compile the game configuration's object scripts first
  std::array<Rgb, 32> colours = {};       // palette entries 96-127
  std::vector<std::string> scripts = {};  // names below Data/Scripts/
  std::vector<std::string> sounds = {};   // names below Data/SoundFX/
};
Bytes StageConfigBytes(const StageConfigFile& file);

// One 16 x 16 tile: pixel (x, y) at y x 16 + x.
using TilePixels = std::array<uint8_t, 256>;

// "16x16Tiles.gif": the tiles one below the other, 16 pixels wide, with a 256-entry colour
// table whose entries 128-255 become the stage's palette entries 128-255. The engine turns
// every pixel of the colour of tile 0's top-left pixel into 0 (transparent).
Bytes TilesGifBytes(const std::vector<TilePixels>& tiles, const Palette256& palette);

// One cell of a chunk.
struct ChunkCell {
  uint16_t tile = 0;                     // 0-1023
  uint8_t flip = 0;                      // 0 as drawn, 1 left-right, 2 top-bottom, 3 both
  uint8_t plane = 0;                     // VisualPlane 0-3
  std::array<uint8_t, 2> solidity = {};  // per collision plane, 0-15
  bool operator==(const ChunkCell&) const = default;
};
using Chunk = std::array<ChunkCell, 64>;  // row-major, 8 cells per row
// "128x128Tiles.bin": all 512 chunks; chunks past the list are all-zero cells.
Bytes ChunksBytes(const std::vector<Chunk>& chunks);

// One tile's record of one collision plane in "CollisionMasks.bin".
struct MaskRecord {
  uint8_t orientation = 0;  // 0: heights are floor heights; 1: roof heights
  uint8_t flags = 0;        // 4 bits, read by nothing
  uint8_t floorAngle = 0, rightWallAngle = 0, leftWallAngle = 0, roofAngle = 0;
  std::array<uint8_t, 16> heights = {};  // per column, 0-15
  uint16_t solidColumns = 0;             // bit c set: column c has collision
  bool operator==(const MaskRecord&) const = default;
};
using TileMasks = std::array<MaskRecord, 2>;  // collision planes 0 and 1
// "CollisionMasks.bin": all 1,024 tiles; tiles past the list get empty records.
Bytes CollisionMasksBytes(const std::vector<TileMasks>& masks);

// "Backgrounds.bin".
struct ScrollEntryRecord {
  uint8_t parallax = 0;  // 1/128: 128 moves with the camera
  uint8_t speed = 0;     // 64 = one pixel per frame
  uint8_t deform = 0;
  bool operator==(const ScrollEntryRecord&) const = default;
};
struct BackgroundLayer {
  uint8_t width = 1, height = 1;         // in chunks
  uint8_t kind = 1;                      // 0 none, 1 horizontal, 2 vertical, 3 perspective
  uint8_t parallax = 64;                 // 1/64
  uint8_t speed = 0;                     // 64 = one pixel per frame
  std::vector<uint8_t> lineScroll = {};  // scroll entry of each pixel row (column) from 0
  std::vector<uint8_t> layout = {};      // width x height chunk numbers, rows from the top
  Bytes lineScrollStream = {};  // when not empty, written as it stands instead of lineScroll
};
struct BackgroundsFile {
  std::vector<ScrollEntryRecord> hEntries = {};
  std::vector<ScrollEntryRecord> vEntries = {};
  std::vector<BackgroundLayer> layers = {};  // layer 1 first, at most 8
};
// Run-length codes a line-scroll table as the engine reads it, ending with 0xFF 0xFF. Entry 255
// cannot be stored (0xFF 0xFF ends the stream); callers keep entries below 255.
Bytes EncodeLineScroll(const std::vector<uint8_t>& entries);
Bytes BackgroundsBytes(const BackgroundsFile& file);

// "Act" + act + ".bin".
struct Placement {
  uint8_t type = 0;
  uint8_t property = 0;
  uint16_t x = 0, y = 0;  // pixels
};
struct ActFile {
  std::string title;
  std::array<uint8_t, 4> activeLayers = {0, 9, 9, 9};
  uint8_t frontSlot = 0;
  uint8_t width = 1, height = 1;  // layer 0, in chunks
  std::vector<uint16_t> layout;   // width x height chunk numbers; missing ones are 0
  Bytes extra;                    // up to 255 bytes after the layout, which the engine skips
  std::vector<Placement> objects;
};
Bytes ActLayoutBytes(const ActFile& file);

}  // namespace zephrin::authoring
