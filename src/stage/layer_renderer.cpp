// Layer rendering.
//
// [SECTION] Helpers: wrapping arithmetic, cell lookup, tile pixel copies
// [SECTION] DrawStage
// [SECTION] Horizontal layers
// [SECTION] Vertical layers
// [SECTION] Perspective layer
#include "stage/layer_renderer.h"

#include <cstring>

#include "engine/engine.h"

namespace zephrin::stage {
namespace {

// [SECTION] Helpers

constexpr int kWidth = graphics::kScreenWidth;
constexpr int kHeight = graphics::kScreenHeight;
constexpr int kPerspectiveRows = 96;

// What a chunk number past the chunk table reads as: an all-zero cell.
constexpr ChunkCell kEmptyCell{};

// 32-bit arithmetic that wraps around like the machine's instead of being undefined on overflow.
inline int32_t AddWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t MulWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<int64_t>(a) * b);
}

// v brought into 0 .. size - 1.
inline int Wrap(int32_t v, int size) {
  int r = v % size;
  if (r < 0) r += size;
  return r;
}

// Adds a 16.16 speed to a 16.16 position; past size pixels it steps back by size once.
inline int32_t AdvanceScroll(int32_t position, int32_t speed, int size) {
  const int32_t span = size << 16;  // size is at most 255 x 128, so this fits
  position = AddWrap(position, speed);
  if (position > span) position -= span;
  return position;
}

inline const ChunkCell& CellAt(const ChunkCell* cells, uint32_t chunk, int row, int column) {
  if (chunk >= static_cast<uint32_t>(kChunkCount)) return kEmptyCell;
  return cells[chunk * kChunkCells + row * 8 + column];
}

// Sixteen pixels at a time: where the source is 0 the destination stays.
typedef uint8_t Pixels16 __attribute__((vector_size(16)));

inline void Blend16(uint8_t* dst, Pixels16 src) {
  Pixels16 d;
  std::memcpy(&d, dst, 16);
  const Pixels16 keep = (Pixels16)(src == 0);
  d = (d & keep) | src;
  std::memcpy(dst, &d, 16);
}

// One whole tile row (16 pixels) to the screen, mirrored when asked.
inline void CopyWholeRow(uint8_t* dst, const uint8_t* row, bool mirrored) {
  Pixels16 s;
  std::memcpy(&s, row, 16);
  if (mirrored)
    s = __builtin_shufflevector(s, s, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  Blend16(dst, s);
}

// `count` pixels of one tile row starting at tile column `column` (counted on screen).
inline void CopyPartRow(uint8_t* dst, const uint8_t* row, bool mirrored, int column, int count) {
  if (mirrored) {
    const uint8_t* s = row + 15 - column;
    for (int k = 0; k < count; ++k) {
      const uint8_t p = s[-k];
      if (p != 0) dst[k] = p;
    }
  } else {
    const uint8_t* s = row + column;
    for (int k = 0; k < count; ++k) {
      const uint8_t p = s[k];
      if (p != 0) dst[k] = p;
    }
  }
}

// `count` pixels of tile column `column` from screen row offset `first` of the tile down, into a
// screen column.
inline void CopyColumn(uint8_t* dst, const uint8_t* tile, int flip, int column, int first,
                       int count) {
  const int sourceColumn = (flip & 1) != 0 ? 15 - column : column;
  const int step = (flip & 2) != 0 ? -kTileSize : kTileSize;
  const uint8_t* s = tile + sourceColumn + ((flip & 2) != 0 ? 15 - first : first) * kTileSize;
  for (int k = 0; k < count; ++k, s += step, dst += kWidth) {
    const uint8_t p = *s;
    if (p != 0) *dst = p;
  }
}

inline int PlaneOfSlot(const StageState& st, int slot) {
  return slot >= st.FrontLayerSlot ? 1 : 0;
}

// The layer of a draw slot, or null when the slot is empty or the layer has no area.
StageLayer* SlotLayer(StageState& st, int slot) {
  if (slot < 0 || slot >= kDrawSlotCount) return nullptr;
  const int l = st.ActiveLayers[slot];
  if (l >= kLayerCount) return nullptr;
  StageLayer& layer = st.StageLayers[l];
  if (layer.width == 0 || layer.height == 0) return nullptr;
  return &layer;
}

// [SECTION] Horizontal layers

// One screen row of a horizontal layer from layer pixel (x, y): 21 pieces, the first and last
// partial, 19 whole tiles between.
void DrawHRow(const StageState& st, const StageLayer& layer, int plane, uint8_t* dst, int x,
              int y) {
  const ChunkCell* cells = st.ChunkCells.data();
  const uint8_t* tiles = st.TileGraphics.data();
  const uint16_t* layoutRow = layer.layout.data() + (y >> 7) * kLayoutSize;
  const int tr = (y >> 4) & 7;
  const int py = y & 15;
  const int rowFlipped = (15 - py) * kTileSize;
  const int rowPlain = py * kTileSize;
  const int width = layer.width;
  int cx = x >> 7;
  int tc = (x >> 4) & 7;
  const int px = x & 15;

  auto rowOf = [&](const ChunkCell& cell) {
    return tiles + cell.tileOffset + ((cell.Flip & 2) != 0 ? rowFlipped : rowPlain);
  };
  auto next = [&]() {
    if (++tc == 8) {
      tc = 0;
      if (++cx == width) cx = 0;
    }
  };

  {
    const ChunkCell& cell = CellAt(cells, layoutRow[cx], tr, tc);
    if (cell.VisualPlane == plane) CopyPartRow(dst, rowOf(cell), cell.Flip & 1, px, 16 - px);
    dst += 16 - px;
    next();
  }
  for (int piece = 0; piece < 19; ++piece) {
    const ChunkCell& cell = CellAt(cells, layoutRow[cx], tr, tc);
    if (cell.VisualPlane == plane) CopyWholeRow(dst, rowOf(cell), cell.Flip & 1);
    dst += 16;
    next();
  }
  if (px != 0) {
    const ChunkCell& cell = CellAt(cells, layoutRow[cx], tr, tc);
    if (cell.VisualPlane == plane) CopyPartRow(dst, rowOf(cell), cell.Flip & 1, 0, px);
  }
}

void UpdateHScrollEntries(StageState& st, int32_t cameraX, int widthPixels) {
  for (int i = 0; i < st.HScrollEntryCount; ++i) {
    ScrollEntry& entry = st.HScrollEntries[i];
    int32_t position = MulWrap(entry.parallaxFactor, cameraX) >> 7;
    entry.scrollPosition = AdvanceScroll(entry.scrollPosition, entry.scrollSpeed, widthPixels);
    position = AddWrap(position, entry.scrollPosition >> 16);
    entry.linePosition = position % widthPixels;
  }
}

void UpdateVScrollEntries(StageState& st, int32_t cameraY, int heightPixels) {
  for (int i = 0; i < st.VScrollEntryCount; ++i) {
    ScrollEntry& entry = st.VScrollEntries[i];
    int32_t position = MulWrap(entry.parallaxFactor, cameraY) >> 7;
    entry.scrollPosition = AdvanceScroll(entry.scrollPosition, entry.scrollSpeed, heightPixels);
    position = AddWrap(position, entry.scrollPosition >> 16);
    entry.linePosition = position % heightPixels;
  }
}

// [SECTION] Vertical layers

// One screen column of a vertical layer from layer pixel (x, y): 16 pieces, the first and last
// partial, 14 whole tiles between.
void DrawVColumn(const StageState& st, const StageLayer& layer, int plane, uint8_t* dst, int x,
                 int y) {
  const ChunkCell* cells = st.ChunkCells.data();
  const uint8_t* tiles = st.TileGraphics.data();
  const uint16_t* layout = layer.layout.data() + (x >> 7);
  const int tc = (x >> 4) & 7;
  const int px = x & 15;
  const int height = layer.height;
  int cy = y >> 7;
  int tr = (y >> 4) & 7;
  const int py = y & 15;

  auto next = [&]() {
    if (++tr == 8) {
      tr = 0;
      if (++cy == height) cy = 0;
    }
  };

  {
    const ChunkCell& cell = CellAt(cells, layout[cy * kLayoutSize], tr, tc);
    if (cell.VisualPlane == plane) {
      CopyColumn(dst, tiles + cell.tileOffset, cell.Flip, px, py, 16 - py);
    }
    dst += (16 - py) * kWidth;
    next();
  }
  for (int piece = 0; piece < 14; ++piece) {
    const ChunkCell& cell = CellAt(cells, layout[cy * kLayoutSize], tr, tc);
    if (cell.VisualPlane == plane) CopyColumn(dst, tiles + cell.tileOffset, cell.Flip, px, 0, 16);
    dst += 16 * kWidth;
    next();
  }
  if (py != 0) {
    const ChunkCell& cell = CellAt(cells, layout[cy * kLayoutSize], tr, tc);
    if (cell.VisualPlane == plane) CopyColumn(dst, tiles + cell.tileOffset, cell.Flip, px, 0, py);
  }
}

void DrawSlot(Engine& e, int slot) {
  const StageLayer* layer = SlotLayer(e.stage, slot);
  if (layer == nullptr) return;
  switch (layer->kind) {
    case kLayerHScroll:
      DrawHScrollLayer(e, slot);
      break;
    case kLayerVScroll:
      DrawVScrollLayer(e, slot);
      break;
    case kLayerPerspective:
      DrawPerspectiveLayer(e, slot);
      break;
    default:
      break;
  }
}

}  // namespace

// [SECTION] DrawStage

void DrawStage(Engine& e) {
  StageServices services;
  DrawStage(e, services);
}

void DrawStage(Engine& e, StageServices& services) {
  services.DrawObjectList(e, 0);
  DrawSlot(e, 0);
  services.DrawObjectList(e, 1);
  DrawSlot(e, 1);
  services.DrawObjectList(e, 2);
  DrawSlot(e, 2);
  services.DrawObjectList(e, 3);
  services.DrawObjectList(e, 4);
  DrawSlot(e, 3);
  services.DrawObjectList(e, 5);
  services.DrawObjectList(e, 6);
}

void DrawHScrollLayer(Engine& e, int slot) {
  StageState& st = e.stage;
  StageLayer* layer = SlotLayer(st, slot);
  if (layer == nullptr) return;
  const int width = layer->width;
  const int widthPixels = width * kChunkPixels;
  const int heightPixels = layer->height * kChunkPixels;
  const int32_t cameraX = e.stageLoop.XScrollOffset;
  const int32_t cameraY = e.stageLoop.YScrollOffset;

  int32_t v;
  if (layer == &st.StageLayers[0]) {
    // The foreground moves with the camera; entry 0 carries the camera's X for its rows.
    st.HScrollCacheWidth = width;
    v = cameraY;
    st.HScrollEntries[0].linePosition = cameraX;
  } else {
    v = MulWrap(layer->parallaxFactor, cameraY) >> 6;
    layer->scrollPosition = AdvanceScroll(layer->scrollPosition, layer->scrollSpeed, heightPixels);
    v = AddWrap(v, layer->scrollPosition >> 16) % heightPixels;
  }
  if (st.HScrollCacheWidth != width) {
    UpdateHScrollEntries(st, cameraX, widthPixels);
    st.HScrollCacheWidth = width;
  }

  const int plane = PlaneOfSlot(st, slot);
  int y = Wrap(v, heightPixels);
  uint8_t* dst = e.gfx.FrameBuffer.data();
  for (int row = 0; row < kHeight; ++row, dst += kWidth) {
    const int x = Wrap(st.HScrollEntries[layer->lineScroll[y]].linePosition, widthPixels);
    DrawHRow(st, *layer, plane, dst, x, y);
    if (++y == heightPixels) y = 0;
  }
}

void DrawVScrollLayer(Engine& e, int slot) {
  StageState& st = e.stage;
  StageLayer* layer = SlotLayer(st, slot);
  if (layer == nullptr) return;
  const int height = layer->height;
  const int widthPixels = layer->width * kChunkPixels;
  const int heightPixels = height * kChunkPixels;
  const int32_t cameraX = e.stageLoop.XScrollOffset;
  const int32_t cameraY = e.stageLoop.YScrollOffset;

  int32_t u = MulWrap(layer->parallaxFactor, cameraX) >> 6;
  layer->scrollPosition = AdvanceScroll(layer->scrollPosition, layer->scrollSpeed, widthPixels);
  u = AddWrap(u, layer->scrollPosition >> 16) % widthPixels;
  if (st.VScrollCacheHeight != height) {
    UpdateVScrollEntries(st, cameraY, heightPixels);
    st.VScrollCacheHeight = height;
  }

  const int plane = PlaneOfSlot(st, slot);
  int x = Wrap(u, widthPixels);
  uint8_t* dst = e.gfx.FrameBuffer.data();
  for (int column = 0; column < kWidth; ++column, ++dst) {
    const int y = Wrap(st.VScrollEntries[layer->lineScroll[x]].linePosition, heightPixels);
    DrawVColumn(st, *layer, plane, dst, x, y);
    if (++x == widthPixels) x = 0;
  }
}

// [SECTION] Perspective layer

void DrawPerspectiveLayer(Engine& e, int slot) {
  StageState& st = e.stage;
  StageLayer* layer = SlotLayer(st, slot);
  if (layer == nullptr) return;
  const int widthPixels = layer->width * kChunkPixels;
  const int heightPixels = layer->height * kChunkPixels;
  layer->scrollPosition = AdvanceScroll(layer->scrollPosition, layer->scrollSpeed, heightPixels);
  const int32_t v = (layer->scrollPosition >> 16) % heightPixels;

  const ChunkCell* cells = st.ChunkCells.data();
  const uint8_t* tiles = st.TileGraphics.data();
  const uint16_t* layout = layer->layout.data();
  uint8_t* dst = e.gfx.FrameBuffer.data();
  for (int i = 0; i < kPerspectiveRows; ++i, dst += kWidth) {
    const int32_t depth = 12288 / (132 - i);
    const int32_t step = 4 * depth;  // map distance per screen pixel, in 1/512 pixel
    const int y = Wrap(v + depth, heightPixels);
    const uint16_t* layoutRow = layout + (y >> 7) * kLayoutSize;
    const int tr = (y >> 4) & 7;
    const int py = y & 15;
    const int32_t f = step * -160;  // so that screen column 160 shows map column 0
    int32_t x = f >> 9;
    int32_t frac = f & 511;

    int px = 0;
    int direction = 1;
    const uint8_t* source = nullptr;
    auto startTile = [&]() {
      x = Wrap(x, widthPixels);
      const ChunkCell& cell = CellAt(cells, layoutRow[x >> 7], tr, (x >> 4) & 7);
      px = x & 15;
      const int row = (cell.Flip & 2) != 0 ? 15 - py : py;
      const bool mirrored = (cell.Flip & 1) != 0;
      direction = mirrored ? -1 : 1;
      source = tiles + cell.tileOffset + row * kTileSize + (mirrored ? 15 - px : px);
    };

    startTile();
    if (*source != 0) dst[0] = *source;
    for (int n = 1; n < kWidth; ++n) {
      frac += step;
      const int k = frac >> 9;
      px += k;
      x += k;
      frac &= 511;
      if (px > 15) {
        startTile();
      } else {
        source += k * direction;
      }
      if (*source != 0) dst[n] = *source;
    }
  }
}

}  // namespace zephrin::stage
