// Layer rendering.
//
// [SECTION] Helpers: wrapping arithmetic, cell lookup
// [SECTION] Pixel copies: single pixels, 16-pixel tile rows, 16 x 16 blocks
// [SECTION] Horizontal layers
// [SECTION] Vertical layers
// [SECTION] DrawStage and the layer drawers
// [SECTION] Perspective layer
#include "stage/layer_renderer.h"

#include <array>
#include <cstring>
#include <utility>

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

// Cell row `row` of chunk `chunk` (the rows below it follow); past the chunk table, the rows of
// an all-zero chunk.
constexpr ChunkCell kEmptyChunk[kChunkCells] = {};
inline const ChunkCell* CellRow(const ChunkCell* cells, uint32_t chunk, int row) {
  if (chunk >= static_cast<uint32_t>(kChunkCount)) return kEmptyChunk + row * 8;
  return cells + chunk * kChunkCells + row * 8;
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

// Transposes a 16 x 16 block of bytes: byte i of out[j] is byte j of in[i]. Works by
// interleaving bytes, words, double words and quad words in turn.
[[gnu::always_inline]] inline void Transpose16(const __m128i (&r)[16], __m128i (&out)[16]) {
  __m128i a[16], b[16];
  for (int k = 0; k < 8; ++k) {
    a[k] = _mm_unpacklo_epi8(r[2 * k], r[2 * k + 1]);
    a[k + 8] = _mm_unpackhi_epi8(r[2 * k], r[2 * k + 1]);
  }
  // a[k]: inputs 2k, 2k+1 interleaved for bytes 0-7; a[k+8] for bytes 8-15.
  for (int h = 0; h < 2; ++h) {
    for (int k = 0; k < 4; ++k) {
      b[h * 8 + 2 * k] = _mm_unpacklo_epi16(a[h * 8 + 2 * k], a[h * 8 + 2 * k + 1]);
      b[h * 8 + 2 * k + 1] = _mm_unpackhi_epi16(a[h * 8 + 2 * k], a[h * 8 + 2 * k + 1]);
    }
  }
  // b[h*8 + 2k]: inputs 4k..4k+3 for bytes 8h..8h+3; b[h*8 + 2k + 1] for bytes 8h+4..8h+7.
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
  // a[h*8 + q*4 + m*2 + i]: inputs 8m..8m+7, bytes 8h + 4q + 2i, +1.
  for (int h = 0; h < 2; ++h) {
    for (int q = 0; q < 2; ++q) {
      for (int i = 0; i < 2; ++i) {
        const __m128i left = a[h * 8 + q * 4 + i];
        const __m128i right = a[h * 8 + q * 4 + 2 + i];
        const int byte = 8 * h + 4 * q + 2 * i;
        out[byte] = _mm_unpacklo_epi64(left, right);
        out[byte + 1] = _mm_unpackhi_epi64(left, right);
      }
    }
  }
}

// Blends a 16 x 16 block given column by column (`columns[j]` + `offset` holds 16 pixels of
// screen column j, top down) into the screen rows from `dst` on.
template <size_t kColumnSize>
inline void BlendColumnBlock(uint8_t* dst, const uint8_t (*columns)[kColumnSize], int offset) {
  __m128i r[16];
  for (int j = 0; j < 16; ++j) {
    r[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns[j] + offset));
  }
  __m128i rows[16];
  Transpose16(r, rows);
  for (int row = 0; row < 16; ++row) Blend16(dst + row * kWidth, rows[row]);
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

#if defined(__SSE2__)

// Masks that pick a tile row as it is drawn: kRowMasks[mirrored][drawn] holds the mask for the
// mirrored row (0) and the one for the row as stored (1). A cell of the other plane gets zeros
// in both, so all its pixels are transparent.
alignas(16) constexpr uint8_t kRowMasks[2][2][2][16] = {
    {{{}, {}},
     {{},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
       0xFF}}},
    {{{}, {}},
     {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
       0xFF},
      {}}},
};

// Sixteen pixels of a tile row (`row` points at it as stored) as seen on screen, or zeros when
// `drawn` is false.
inline __m128i TileRow(const uint8_t* row, int flip, bool drawn) {
  const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  const auto& m = kRowMasks[flip & 1][drawn];
  const __m128i mirrored = _mm_load_si128(reinterpret_cast<const __m128i*>(m[0]));
  const __m128i straight = _mm_load_si128(reinterpret_cast<const __m128i*>(m[1]));
  return _mm_or_si128(_mm_and_si128(Reverse16(s), mirrored), _mm_and_si128(s, straight));
}

// Where a horizontal row reads its tiles: the layout row, the cell row inside its chunks, the
// current chunk column and cell column, which Next moves one tile to the right.
struct HRowCursor {
  const ChunkCell* cells;
  const uint8_t* tiles;
  const uint16_t* layoutRow;
  int width, tr, plane, cx, tc;
  std::array<int, 4> rowOffset;      // by Flip & 3: where in a tile the row read starts
  const ChunkCell* chunk = nullptr;  // cell row tr of chunk column cx

  void Start() { chunk = CellRow(cells, layoutRow[cx], tr); }

  __m128i Next() {
    const ChunkCell& cell = chunk[tc];
    const __m128i v = TileRow(tiles + cell.tileOffset + rowOffset[cell.Flip & 3], cell.Flip,
                              cell.VisualPlane == plane);
    if (++tc == 8) {
      tc = 0;
      if (++cx == width) cx = 0;
      Start();
    }
    return v;
  }
};

// The row's twenty screen pieces of 16 pixels each start kShift pixels into a tile: each piece is
// the end of one tile row and the start of the next, put together in registers.
template <int kShift>
void DrawHRowShifted(const HRowCursor& start, uint8_t* dst) {
  HRowCursor c = start;  // a local copy stays in registers: the stores below cannot reach it
  __m128i prev = c.Next();
  for (int piece = 0; piece < kWidth / 16; ++piece, dst += 16) {
    if constexpr (kShift == 0) {
      Blend16(dst, prev);
      if (piece + 1 < kWidth / 16) prev = c.Next();
    } else {
      const __m128i cur = c.Next();
      Blend16(dst, _mm_or_si128(_mm_srli_si128(prev, kShift), _mm_slli_si128(cur, 16 - kShift)));
      prev = cur;
    }
  }
}

template <int... kShifts>
constexpr auto MakeHRowTable(std::integer_sequence<int, kShifts...>) {
  return std::array<void (*)(const HRowCursor&, uint8_t*), sizeof...(kShifts)>{
      &DrawHRowShifted<kShifts>...};
}

constexpr auto kHRowDrawers = MakeHRowTable(std::make_integer_sequence<int, 16>{});

// One screen row of a horizontal layer from layer pixel (x, y).
void DrawHRow(const StageState& st, const StageLayer& layer, int plane, uint8_t* dst, int x,
              int y) {
  const int py = y & 15;
  HRowCursor c{st.ChunkCells.data(),
               st.TileGraphics.data(),
               layer.layout.data() + (y >> 7) * kLayoutSize,
               layer.width,
               (y >> 4) & 7,
               plane,
               x >> 7,
               (x >> 4) & 7,
               {RowOffset(0, py), RowOffset(1, py), RowOffset(2, py), RowOffset(3, py)}};
  c.Start();
  kHRowDrawers[x & 15](c, dst);
}

#else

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

#endif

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

#if defined(__SSE2__)

// A screen column buffer: 16 bytes of room, then the column's 240 pixels, then room for the rest
// of the last tile.
constexpr int kColumnRoom = 16;
using ColumnBuffer = uint8_t[kColumnRoom + 16 * 16];

// One screen column of a vertical layer from layer pixel (x, y): sixteen whole tile columns laid
// top to bottom from `out` - (y & 15) on, so that the screen's pixel row r lands at out[r]. The
// flips and the plane pick a start, a step and a mask rather than a branch: cells vary freely.
void ReadVColumn(const StageState& st, const StageLayer& layer, int plane, uint8_t* out, int x,
                 int y) {
  const ChunkCell* cells = st.ChunkCells.data();
  const uint8_t* tiles = st.TileGraphics.data();
  const uint16_t* layout = layer.layout.data() + (x >> 7);
  const int tc = (x >> 4) & 7;
  const int px = x & 15;
  // By Flip & 3: where the column read starts in a tile (bottom up for Flip 2 and 3).
  const int start[4] = {SourceColumn(0, px), SourceColumn(1, px),
                        SourceColumn(2, px) + 15 * kTileSize, SourceColumn(3, px) + 15 * kTileSize};
  const int height = layer.height;
  int cy = y >> 7;
  int tr = (y >> 4) & 7;
  const ChunkCell* chunk = CellRow(cells, layout[cy * kLayoutSize], 0) + tc;
  out -= y & 15;
  for (int piece = 0; piece < 16; ++piece, out += 16) {
    const ChunkCell& cell = chunk[tr * 8];
    const uint8_t* s = tiles + cell.tileOffset + start[cell.Flip & 3];
    const int step = (cell.Flip & 2) != 0 ? -kTileSize : kTileSize;
    // The sixteen pixels are gathered into two 64-bit words (lowest byte first, as x86 stores) and
    // masked eight at a time.
    const uint64_t mask = PlaneMask(cell, plane) * uint64_t{0x0101010101010101};
    uint64_t top = 0, bottom = 0;
    for (int k = 0; k < 8; ++k) {
      top |= uint64_t{s[k * step]} << (8 * k);
      bottom |= uint64_t{s[(k + 8) * step]} << (8 * k);
    }
    top &= mask;
    bottom &= mask;
    std::memcpy(out, &top, 8);
    std::memcpy(out + 8, &bottom, 8);
    if (++tr == 8) {
      tr = 0;
      if (++cy == height) cy = 0;
      chunk = CellRow(cells, layout[cy * kLayoutSize], 0) + tc;
    }
  }
}

#else

constexpr int kColumnRoom = 0;
using ColumnBuffer = uint8_t[kHeight];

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

#endif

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
  ColumnBuffer columns[16];
  for (int group = 0; group < kWidth / 16; ++group) {
    for (int j = 0; j < 16; ++j) {
      const int y = Wrap(st.VScrollEntries[layer->lineScroll[x]].linePosition, heightPixels);
      ReadVColumn(st, *layer, plane, columns[j] + kColumnRoom, x, y);
      if (++x == widthPixels) x = 0;
    }
    uint8_t* dst = e.gfx.FrameBuffer.data() + group * 16;
    for (int block = 0; block < kHeight / 16; ++block) {
      BlendColumnBlock(dst + block * 16 * kWidth, columns, kColumnRoom + block * 16);
    }
  }
}

// [SECTION] Perspective layer

namespace {

// Sixteen pixels of one tile row as seen on screen, whatever the cell's plane.
inline void StoreTileRow(uint8_t* out, const uint8_t* tiles, const ChunkCell& cell, int py) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   TileRow(tiles + cell.tileOffset + RowOffset(cell.Flip, py), cell.Flip, true));
#else
  const uint8_t* row = tiles + cell.tileOffset + RowOffset(cell.Flip, py);
  for (int k = 0; k < 16; ++k) out[k] = row[SourceColumn(cell.Flip, k)];
#endif
}

// The nearest row steps furthest: 4 x (12288 / 37) = 1328 / 512 pixels per screen pixel. A row
// reads at most 828 pixels past its first one, and starts up to 15 pixels into a tile.
constexpr int kPerspectiveMaxStep = 4 * (12288 / (132 - (kPerspectiveRows - 1)));
constexpr int kStripTiles = (15 + ((511 + (kWidth - 1) * kPerspectiveMaxStep) >> 9)) / 16 + 1;

}  // namespace

void DrawPerspectiveLayer(const StageContext& e, int slot) {
  StageState& st = e.stage;
  StageLayer* layer = SlotLayer(st, slot);
  if (layer == nullptr) return;
  const int width = layer->width;
  const int widthPixels = width * kChunkPixels;
  const int heightPixels = layer->height * kChunkPixels;
  layer->scrollPosition = AdvanceScroll(layer->scrollPosition, layer->scrollSpeed, heightPixels);
  const int32_t v = (layer->scrollPosition >> 16) % heightPixels;

  const ChunkCell* cells = st.ChunkCells.data();
  const uint8_t* tiles = st.TileGraphics.data();
  const uint16_t* layout = layer->layout.data();
  uint8_t* dst = e.gfx.FrameBuffer.data();
  // Each row first lays the tile rows it can reach side by side in a strip (wrapping around the
  // layer as often as it must), then samples the strip at its own step per screen pixel.
  uint8_t strip[kStripTiles * 16];
  uint8_t row[kWidth];
  for (int i = 0; i < kPerspectiveRows; ++i, dst += kWidth) {
    const int32_t depth = 12288 / (132 - i);
    const int32_t step = 4 * depth;  // map distance per screen pixel, in 1/512 pixel
    const int y = Wrap(v + depth, heightPixels);
    const uint16_t* layoutRow = layout + (y >> 7) * kLayoutSize;
    const int tr = (y >> 4) & 7;
    const int py = y & 15;
    const int32_t f = step * -160;  // so that screen column 160 shows map column 0
    const int x = Wrap(f >> 9, widthPixels);
    const int32_t frac = f & 511;

    const int first = x & 15;
    const int reach = first + ((frac + (kWidth - 1) * step) >> 9);
    int cx = x >> 7;
    int tc = (x >> 4) & 7;
    for (int t = 0; t <= reach / 16; ++t) {
      StoreTileRow(strip + t * 16, tiles, CellAt(cells, layoutRow[cx], tr, tc), py);
      if (++tc == 8) {
        tc = 0;
        if (++cx == width) cx = 0;
      }
    }
    const uint8_t* source = strip + first;
    const uint32_t s1 = step, s2 = 2 * s1, s3 = 3 * s1, s4 = 4 * s1;
    uint32_t position = frac;  // at most 511 + 319 x 1328: no overflow
    for (int n = 0; n < kWidth; n += 4, position += s4) {
      row[n] = source[position >> 9];
      row[n + 1] = source[(position + s1) >> 9];
      row[n + 2] = source[(position + s2) >> 9];
      row[n + 3] = source[(position + s3) >> 9];
    }
    BlendRow(dst, row);
  }
}

}  // namespace zephrin::stage
