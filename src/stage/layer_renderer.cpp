// Layer rendering.
//
// [SECTION] Helpers: wrapping arithmetic, cell lookup
// [SECTION] Pixel copies: single pixels, 16-pixel tile rows, 16 x 16 blocks
// [SECTION] Horizontal layers
// [SECTION] Vertical layers
// [SECTION] DrawStage and the layer drawers
// [SECTION] Perspective layer
#include "stage/layer_renderer.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/wrap.h"

namespace zephrin::stage {
namespace {

// [SECTION] Helpers

constexpr int kWidth = graphics::kScreenWidth;
constexpr int kHeight = graphics::kScreenHeight;
constexpr int kPerspectiveRows = 96;

// What a chunk number past the chunk table reads as: an all-zero cell.
constexpr ChunkCell kEmptyCell{};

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

// 0xFF when the cell's plane is the one drawn, else 0: AND-ed into the source pixels, a cell of
// the other plane becomes all transparent.
inline uint8_t PlaneMask(const ChunkCell& cell, int plane) {
  return static_cast<uint8_t>(-static_cast<int>(cell.VisualPlane == plane));
}

// Offset of the tile row that row `py` of the tile as seen on screen reads (Flip 2 and 3 read
// the rows bottom up). py ^ 15 is 15 - py for 0-15.
inline int RowOffset(int flip, int py) {
  return (py ^ (-((flip >> 1) & 1) & 15)) * kTileSize;
}

// The tile column that column `px` as seen on screen reads (Flip 1 and 3 mirror).
inline int SourceColumn(int flip, int px) {
  return px ^ (-(flip & 1) & 15);
}

// [SECTION] Pixel copies
//
// A source pixel of 0 leaves the screen pixel as it is. The copies have no branches on pixel
// values, flips or planes: tile pictures mix transparent and opaque pixels freely, and a
// mispredicted branch per pixel would cost more than the copy itself.

// One pixel: p, or the screen's own pixel where p is 0.
inline void Put(uint8_t* dst, uint8_t p) {
  *dst = static_cast<uint8_t>(p | (*dst & -static_cast<int>(p == 0)));
}

#if defined(__SSE2__)

// The sixteen bytes in reverse order: bytes swapped within each 16-bit word, the words reversed
// within each half, the halves swapped (baseline x86-64 has no byte shuffle).
inline __m128i Reverse16(__m128i v) {
  v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  v = _mm_shufflelo_epi16(v, 0x1B);
  v = _mm_shufflehi_epi16(v, 0x1B);
  return _mm_shuffle_epi32(v, 0x4E);
}

// Sixteen source pixels over sixteen screen pixels.
inline void Blend16(uint8_t* dst, __m128i s) {
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  const __m128i keep = _mm_cmpeq_epi8(s, _mm_setzero_si128());
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_and_si128(d, keep), s));
}

// One whole tile row (16 pixels) to the screen, mirrored for Flip 1 and 3.
inline void CopyWholeRow(uint8_t* dst, const uint8_t* row, int flip, uint8_t planeMask) {
  const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  const __m128i mirror = _mm_set1_epi8(static_cast<char>(-(flip & 1)));
  const __m128i chosen =
      _mm_or_si128(_mm_and_si128(mirror, Reverse16(s)), _mm_andnot_si128(mirror, s));
  Blend16(dst, _mm_and_si128(chosen, _mm_set1_epi8(static_cast<char>(planeMask))));
}

// Blends a 16 x 16 block given column by column (`columns[j]` + `offset` holds 16 pixels of
// screen column j, top down) into the screen rows from `dst` on.
inline void BlendColumnBlock(uint8_t* dst, const uint8_t (*columns)[kHeight], int offset) {
  __m128i r[16];
  for (int j = 0; j < 16; ++j) {
    r[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns[j] + offset));
  }
  // Transpose by interleaving bytes, words, double words and quad words in turn.
  __m128i a[16], b[16];
  for (int k = 0; k < 8; ++k) {
    a[k] = _mm_unpacklo_epi8(r[2 * k], r[2 * k + 1]);
    a[k + 8] = _mm_unpackhi_epi8(r[2 * k], r[2 * k + 1]);
  }
  // a[k]: columns 2k, 2k+1 interleaved for rows 0-7; a[k+8] for rows 8-15.
  for (int h = 0; h < 2; ++h) {
    for (int k = 0; k < 4; ++k) {
      b[h * 8 + 2 * k] = _mm_unpacklo_epi16(a[h * 8 + 2 * k], a[h * 8 + 2 * k + 1]);
      b[h * 8 + 2 * k + 1] = _mm_unpackhi_epi16(a[h * 8 + 2 * k], a[h * 8 + 2 * k + 1]);
    }
  }
  // b[h*8 + 2k]: columns 4k..4k+3 for rows 8h..8h+3; b[h*8 + 2k + 1] for rows 8h+4..8h+7.
  for (int h = 0; h < 2; ++h) {
    for (int q = 0; q < 2; ++q) {
      for (int m = 0; m < 2; ++m) {
        const __m128i lo = b[h * 8 + q + 4 * m];
        const __m128i hi = b[h * 8 + q + 4 * m + 2];
        a[h * 8 + q * 4 + m * 2] = _mm_unpacklo_epi32(lo, hi);
        a[h * 8 + q * 4 + m * 2 + 1] = _mm_unpackhi_epi32(lo, hi);
      }
    }
  }
  // a[h*8 + q*4 + m*2 + i]: columns 8m..8m+7, rows 8h + 4q + 2i, +1.
  for (int h = 0; h < 2; ++h) {
    for (int q = 0; q < 2; ++q) {
      for (int i = 0; i < 2; ++i) {
        const __m128i left = a[h * 8 + q * 4 + i];
        const __m128i right = a[h * 8 + q * 4 + 2 + i];
        const int row = 8 * h + 4 * q + 2 * i;
        Blend16(dst + row * kWidth, _mm_unpacklo_epi64(left, right));
        Blend16(dst + (row + 1) * kWidth, _mm_unpackhi_epi64(left, right));
      }
    }
  }
}

// A screen row of source pixels over the screen row.
inline void BlendRow(uint8_t* dst, const uint8_t* row) {
  for (int i = 0; i < kWidth; i += 16) {
    Blend16(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
  }
}

#else

inline void BlendRow(uint8_t* dst, const uint8_t* row) {
  for (int i = 0; i < kWidth; ++i) Put(dst + i, row[i]);
}

inline void CopyWholeRow(uint8_t* dst, const uint8_t* row, int flip, uint8_t planeMask) {
  for (int k = 0; k < 16; ++k) Put(dst + k, row[SourceColumn(flip, k)] & planeMask);
}

inline void BlendColumnBlock(uint8_t* dst, const uint8_t (*columns)[kHeight], int offset) {
  for (int row = 0; row < 16; ++row) {
    for (int j = 0; j < 16; ++j) Put(dst + row * kWidth + j, columns[j][offset + row]);
  }
}

#endif

// `count` pixels of one tile row, from tile column `column` as seen on screen.
inline void CopyPartRow(uint8_t* dst, const uint8_t* row, int flip, uint8_t planeMask, int column,
                        int count) {
  const int step = (flip & 1) != 0 ? -1 : 1;
  const uint8_t* s = row + SourceColumn(flip, column);
  for (int k = 0; k < count; ++k, s += step) Put(dst + k, *s & planeMask);
}

// `count` pixels of tile column `column` (as seen on screen) from row `first` (as seen on screen)
// down, into a column buffer; pixels of the other plane become 0.
inline void ReadColumn(uint8_t* out, const uint8_t* tile, int flip, uint8_t planeMask, int column,
                       int first, int count) {
  const int step = (flip & 2) != 0 ? -kTileSize : kTileSize;
  const uint8_t* s = tile + SourceColumn(flip, column) + RowOffset(flip, first);
  for (int k = 0; k < count; ++k, s += step) out[k] = *s & planeMask;
}

// A whole tile column (16 pixels); a cell of the other plane gives 16 transparent pixels.
inline void ReadWholeColumn(uint8_t* out, const uint8_t* tile, int flip, bool drawn, int column) {
  if (!drawn) {
    std::memset(out, 0, 16);
    return;
  }
  const uint8_t* s = tile + SourceColumn(flip, column);
  if ((flip & 2) == 0) {
    for (int k = 0; k < 16; ++k) out[k] = s[k * kTileSize];
  } else {
    for (int k = 0; k < 16; ++k) out[k] = s[(15 - k) * kTileSize];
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
  const int width = layer.width;
  int cx = x >> 7;
  int tc = (x >> 4) & 7;
  const int px = x & 15;

  auto rowOf = [&](const ChunkCell& cell) {
    return tiles + cell.tileOffset + RowOffset(cell.Flip, py);
  };
  auto next = [&]() {
    if (++tc == 8) {
      tc = 0;
      if (++cx == width) cx = 0;
    }
  };

  {
    const ChunkCell& cell = CellAt(cells, layoutRow[cx], tr, tc);
    CopyPartRow(dst, rowOf(cell), cell.Flip, PlaneMask(cell, plane), px, 16 - px);
    dst += 16 - px;
    next();
  }
  for (int piece = 0; piece < 19; ++piece) {
    const ChunkCell& cell = CellAt(cells, layoutRow[cx], tr, tc);
    CopyWholeRow(dst, rowOf(cell), cell.Flip, PlaneMask(cell, plane));
    dst += 16;
    next();
  }
  if (px != 0) {
    const ChunkCell& cell = CellAt(cells, layoutRow[cx], tr, tc);
    CopyPartRow(dst, rowOf(cell), cell.Flip, PlaneMask(cell, plane), 0, px);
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

// [SECTION] Vertical layers

void UpdateVScrollEntries(StageState& st, int32_t cameraY, int heightPixels) {
  for (int i = 0; i < st.VScrollEntryCount; ++i) {
    ScrollEntry& entry = st.VScrollEntries[i];
    int32_t position = MulWrap(entry.parallaxFactor, cameraY) >> 7;
    entry.scrollPosition = AdvanceScroll(entry.scrollPosition, entry.scrollSpeed, heightPixels);
    position = AddWrap(position, entry.scrollPosition >> 16);
    entry.linePosition = position % heightPixels;
  }
}

// One screen column of a vertical layer from layer pixel (x, y), into a 240-pixel column buffer:
// 16 pieces, the first and last partial, 14 whole tiles between.
void ReadVColumn(const StageState& st, const StageLayer& layer, int plane, uint8_t* out, int x,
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
    ReadColumn(out, tiles + cell.tileOffset, cell.Flip, PlaneMask(cell, plane), px, py, 16 - py);
    out += 16 - py;
    next();
  }
  for (int piece = 0; piece < 14; ++piece) {
    const ChunkCell& cell = CellAt(cells, layout[cy * kLayoutSize], tr, tc);
    ReadWholeColumn(out, tiles + cell.tileOffset, cell.Flip, cell.VisualPlane == plane, px);
    out += 16;
    next();
  }
  if (py != 0) {
    const ChunkCell& cell = CellAt(cells, layout[cy * kLayoutSize], tr, tc);
    ReadColumn(out, tiles + cell.tileOffset, cell.Flip, PlaneMask(cell, plane), px, 0, py);
  }
}

void DrawSlot(const StageContext& e, int slot) {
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

// [SECTION] DrawStage and the layer drawers

void DrawStage(const StageContext& e, StageServices& services) {
  services.DrawObjectList(0);
  DrawSlot(e, 0);
  services.DrawObjectList(1);
  DrawSlot(e, 1);
  services.DrawObjectList(2);
  DrawSlot(e, 2);
  services.DrawObjectList(3);
  services.DrawObjectList(4);
  DrawSlot(e, 3);
  services.DrawObjectList(5);
  services.DrawObjectList(6);
}

void DrawHScrollLayer(const StageContext& e, int slot) {
  StageState& st = e.stage;
  StageLayer* layer = SlotLayer(st, slot);
  if (layer == nullptr) return;
  const int width = layer->width;
  const int widthPixels = width * kChunkPixels;
  const int heightPixels = layer->height * kChunkPixels;
  const int32_t cameraX = e.stage.XScrollOffset;
  const int32_t cameraY = e.stage.YScrollOffset;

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

void DrawVScrollLayer(const StageContext& e, int slot) {
  StageState& st = e.stage;
  StageLayer* layer = SlotLayer(st, slot);
  if (layer == nullptr) return;
  const int height = layer->height;
  const int widthPixels = layer->width * kChunkPixels;
  const int heightPixels = height * kChunkPixels;
  const int32_t cameraX = e.stage.XScrollOffset;
  const int32_t cameraY = e.stage.YScrollOffset;

  int32_t u = MulWrap(layer->parallaxFactor, cameraX) >> 6;
  layer->scrollPosition = AdvanceScroll(layer->scrollPosition, layer->scrollSpeed, widthPixels);
  u = AddWrap(u, layer->scrollPosition >> 16) % widthPixels;
  if (st.VScrollCacheHeight != height) {
    UpdateVScrollEntries(st, cameraY, heightPixels);
    st.VScrollCacheHeight = height;
  }

  // Sixteen screen columns at a time are read into column buffers, then blended into the screen
  // in 16 x 16 blocks, so the screen is written row-wise sixteen pixels at a time.
  const int plane = PlaneOfSlot(st, slot);
  int x = Wrap(u, widthPixels);
  uint8_t columns[16][kHeight];
  for (int group = 0; group < kWidth / 16; ++group) {
    for (int j = 0; j < 16; ++j) {
      const int y = Wrap(st.VScrollEntries[layer->lineScroll[x]].linePosition, heightPixels);
      ReadVColumn(st, *layer, plane, columns[j], x, y);
      if (++x == widthPixels) x = 0;
    }
    uint8_t* dst = e.gfx.FrameBuffer.data() + group * 16;
    for (int block = 0; block < kHeight / 16; ++block) {
      BlendColumnBlock(dst + block * 16 * kWidth, columns, block * 16);
    }
  }
}

// [SECTION] Perspective layer

void DrawPerspectiveLayer(const StageContext& e, int slot) {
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
  uint8_t row[kWidth];
  for (int i = 0; i < kPerspectiveRows; ++i, dst += kWidth) {
    const int32_t depth = 12288 / (132 - i);
    const int32_t step = 4 * depth;  // map distance per screen pixel, in 1/512 pixel
    const int y = Wrap(v + depth, heightPixels);
    const uint16_t* layoutRow = layout + (y >> 7) * kLayoutSize;
    const int tr = (y >> 4) & 7;
    const int py = y & 15;
    const int32_t f = step * -160;  // so that screen column 160 shows map column 0
    // The first position may lie left of the layer; later ones only ever step past its right
    // edge by a few pixels, so a subtraction brings them back.
    int32_t x = Wrap(f >> 9, widthPixels);
    int32_t frac = f & 511;

    int px = 0;
    int direction = 1;
    const uint8_t* source = nullptr;
    auto startTile = [&]() {
      while (x >= widthPixels) x -= widthPixels;
      const ChunkCell& cell = CellAt(cells, layoutRow[x >> 7], tr, (x >> 4) & 7);
      px = x & 15;
      direction = 1 - 2 * (cell.Flip & 1);
      source = tiles + cell.tileOffset + RowOffset(cell.Flip, py) + SourceColumn(cell.Flip, px);
    };

    // The row is sampled into a buffer, then blended into the screen sixteen pixels at a time.
    startTile();
    row[0] = *source;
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
      row[n] = *source;
    }
    BlendRow(dst, row);
  }
}

}  // namespace zephrin::stage
