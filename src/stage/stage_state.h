// State of the stage subsystem, held by the Engine: the tile pictures, the chunk cells, the
// collision masks, the nine layers with their line-scroll tables, the scroll entries, the act's
// title, draw slots and boundaries, and the layer drawer's two per-frame markers.
//
// Every table here is filled by the stage loaders (stage_loader.h) and read by the layer drawer
// (layer_renderer.h), the tile collision and the camera.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::stage {

inline constexpr int kTileCount = 1024;
inline constexpr int kTileSize = 16;              // pixels per tile side
inline constexpr int kTilePixels = 256;           // bytes per tile picture
inline constexpr int kTileGraphicsSize = 262144;  // kTileCount x kTilePixels
inline constexpr int kChunkCount = 512;           // chunks of 8 x 8 tiles, 128 x 128 pixels
inline constexpr int kChunkCells = 64;            // cells per chunk
inline constexpr int kChunkCellCount = 32768;     // kChunkCount x kChunkCells
inline constexpr int kChunkPixels = 128;          // pixels per chunk side
inline constexpr int kLayerCount = 9;             // layer 0 the act's foreground, 1-8 backgrounds
inline constexpr int kLayoutSize = 256;           // chunks per layout row and column
inline constexpr int kLayoutEntries = 65536;      // kLayoutSize x kLayoutSize
inline constexpr int kLineScrollSize = 32768;     // one entry per pixel row (or column)
inline constexpr int kScrollEntryCount = 256;     // horizontal and vertical entries each
inline constexpr int kDrawSlotCount = 4;
inline constexpr int kActTitleLength = 23;   // characters kept of an act title
inline constexpr int kMaxPlacements = 1152;  // entities 32 .. 1183

enum LayerKind : uint8_t {
  kLayerNone = 0,
  kLayerHScroll = 1,
  kLayerVScroll = 2,
  kLayerPerspective = 3
};

// One 16 x 16 tile of a chunk.
struct ChunkCell {
  int32_t tileOffset = 0;   // tile x 256: where the tile's pixels start in TileGraphics
  uint16_t tile = 0;        // 0-1023
  uint8_t Flip = 0;         // 0 as drawn, 1 mirrored left-right, 2 top-bottom, 3 both
  uint8_t VisualPlane = 0;  // 0 back draw slots, 1 front draw slots, 2-3 neither
  std::array<uint8_t, 2> Solidity = {};  // per collision plane, 4 bits each
};

// The masks of one collision plane, for every tile. Tile t's column (or row) i is entry t x 16 + i.
// Heights and edges are pixel rows and columns inside the tile; 64 / -64 mean "none".
struct CollisionMask {
  std::array<int8_t, kTileCount* kTileSize> FloorHeight = {};  // per column
  std::array<int8_t, kTileCount* kTileSize> RoofHeight = {};   // per column
  std::array<int8_t, kTileCount* kTileSize> LeftEdge = {};     // per row
  std::array<int8_t, kTileCount* kTileSize> RightEdge = {};    // per row
  std::array<uint8_t, kTileCount> FloorAngle = {};
  std::array<uint8_t, kTileCount> RightWallAngle = {};
  std::array<uint8_t, kTileCount> LeftWallAngle = {};
  std::array<uint8_t, kTileCount> RoofAngle = {};
  std::array<uint8_t, kTileCount> flags = {};  // stored, read by nothing
};

struct StageLayer {
  // Chunk numbers, row-major, 256 per row: entry (x, y) at y x 256 + x.
  std::array<uint16_t, kLayoutEntries> layout = {};
  // Per pixel row (per column for vertical layers): the scroll entry that positions it.
  std::array<uint8_t, kLineScrollSize> lineScroll = {};
  int32_t parallaxFactor = 0;  // 1/64: 64 moves with the camera
  int32_t scrollSpeed = 0;     // 16.16, added to scrollPosition each frame the layer is drawn
  int32_t scrollPosition = 0;  // 16.16
  uint8_t kind = kLayerNone;   // LayerKind
  uint8_t width = 0;           // in chunks
  uint8_t height = 0;          // in chunks
};

struct ScrollEntry {
  int32_t parallaxFactor = 0;  // 1/128: 128 moves with the camera
  int32_t scrollSpeed = 0;     // 16.16
  int32_t scrollPosition = 0;  // 16.16
  uint8_t deform = 0;          // stored; does not change the picture
  int32_t linePosition = 0;    // computed by the layer drawer once per frame
};

struct StageState {
  // 1024 tiles of 16 x 16 palette indexes: pixel (x, y) of tile t at t x 256 + y x 16 + x.
  // Index 0 is transparent; the loader has already turned the picture's transparent colour into 0.
  std::array<uint8_t, kTileGraphicsSize> TileGraphics = {};
  // Cell (row r, column c) of chunk k at k x 64 + r x 8 + c.
  std::array<ChunkCell, kChunkCellCount> ChunkCells = {};
  std::array<CollisionMask, 2> CollisionMasks = {};  // collision planes 0 and 1
  std::array<StageLayer, kLayerCount> StageLayers = {};
  std::array<ScrollEntry, kScrollEntryCount> HScrollEntries = {};
  std::array<ScrollEntry, kScrollEntryCount> VScrollEntries = {};
  uint8_t HScrollEntryCount = 0;
  uint8_t VScrollEntryCount = 0;

  // The layer of each draw slot; 9 or more leaves the slot empty.
  std::array<uint8_t, kDrawSlotCount> ActiveLayers = {};
  // Slots from this one upward draw the cells of VisualPlane 1, the ones below VisualPlane 0.
  uint8_t FrontLayerSlot = 0;

  char ActTitle[kActTitleLength + 1] = {};
  uint8_t ActTitleSplit = 0;  // just after the title's last '-', or its length without one

  // Stage bounds in pixels (Stage.XBoundary1 ...), and the targets the camera eases them toward.
  int32_t XBoundary1 = 0;
  int32_t XBoundary2 = 0;
  int32_t YBoundary1 = 0;
  int32_t YBoundary2 = 0;
  int32_t NewXBoundary1 = 0;
  int32_t NewXBoundary2 = 0;
  int32_t NewYBoundary1 = 0;
  int32_t NewYBoundary2 = 0;

  // The camera position: the stage pixel at the screen's top-left corner (XScrollOffset,
  // YScrollOffset). The camera writes it, the layer drawers read it.
  int32_t XScrollOffset = 0;
  int32_t YScrollOffset = 0;

  // Layer width (height) in chunks for which the horizontal (vertical) entries' linePositions
  // were computed this frame; -1 until then. The stage loop sets both to -1 every frame.
  int32_t HScrollCacheWidth = -1;
  int32_t VScrollCacheHeight = -1;
};

}  // namespace zephrin::stage
