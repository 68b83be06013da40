// Layer rendering.
//
// [SECTION] Helpers: wrapping arithmetic, cell lookup
// [SECTION] Pixel copies: single pixels, tile rows blended in bands
// [SECTION] Horizontal layers
// [SECTION] Vertical layers
// [SECTION] DrawStage and the layer drawers
// [SECTION] Perspective layer
#include "stage/layer_renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__) && !defined(ZEPHRIN_NO_SIMD)
#include <emmintrin.h>
#endif

#include "base/wrap.h"

namespace zephrin::stage {
namespace {

// [SECTION] Helpers

constexpr int kWidth = graphics::kScreenWidth;
constexpr int kHeight = graphics::kScreenHeight;
constexpr int kPerspectiveRows = 96;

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

// Cell row `row` of chunk `chunk` (the rows below it follow); past the chunk table, the rows of
// an all-zero chunk.
constexpr ChunkCell kEmptyChunk[kChunkCells] = {};
inline const ChunkCell* CellRow(const ChunkCell* cells, uint32_t chunk, int row) {
  if (chunk >= static_cast<uint32_t>(kChunkCount)) return kEmptyChunk + row * 8;
  return cells + chunk * kChunkCells + row * 8;
}

// Offset of the tile row that row `py` of the tile as seen on screen reads (Flip 2 and 3 read
// the rows bottom up). py ^ 15 is 15 - py for 0-15.
inline int RowOffset(int flip, int py) {
  return (py ^ (-((flip >> 1) & 1) & 15)) * kTileSize;
}

// [SECTION] Pixel copies
//
// A source pixel of 0 leaves the screen pixel as it is. Both layer kinds are drawn in bands: a
// band is a rectangle of the screen that shows one tile row band of the layer (at most 16 rows)
// from one layer position, so each cell is looked up once per band and its rows are copied in a
// run. Horizontal layers give a band per run of screen rows with the same line position, vertical
// layers one per run of screen columns with the same column position and tile row.
//
// Each tile row is blended at its own place on the screen (16 pixels, anywhere in the row), so a
// row is written once per tile and never put together from two tiles. Only the tiles at the
// screen's edges and at a band's side edges are shifted or masked.

#if defined(__SSE2__) && !defined(ZEPHRIN_NO_SIMD)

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

// A screen row of source pixels over the screen row.
inline void BlendRow(uint8_t* dst, const uint8_t* row) {
  for (int i = 0; i < kWidth; i += 16) {
    Blend16(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
  }
}

// kPrefixMasks[n]: the first n bytes all ones, the rest zero.
constexpr auto kPrefixMasks = [] {
  std::array<std::array<uint8_t, 16>, 17> m{};
  for (int n = 0; n <= 16; ++n) {
    for (int i = 0; i < n; ++i) m[n][i] = 0xFF;
  }
  return m;
}();

// Ones in bytes a .. b - 1 (0 <= a, b <= 16).
inline __m128i SpanMask(int a, int b) {
  const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPrefixMasks[a].data()));
  const __m128i upTo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPrefixMasks[b].data()));
  return _mm_andnot_si128(below, upTo);
}

// `count` rows of a tile, from `src` on, `step` bytes apart (negative for a tile read bottom up),
// over the screen rows from `dst` on. The tile's pixel i lands at dst[i + kShift] (bytes shifted
// past either end are dropped); only dst[first] .. dst[end - 1] can change.
template <int kShift, bool kMirrored>
void BlendTileRows(uint8_t* dst, const uint8_t* src, ptrdiff_t step, int count, int first,
                   int end) {
  const __m128i mask = SpanMask(first, end);
  for (int k = 0; k < count; ++k, dst += kWidth, src += step) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    if constexpr (kMirrored) v = Reverse16(v);
    if constexpr (kShift < 0) v = _mm_srli_si128(v, -kShift);
    if constexpr (kShift > 0) v = _mm_slli_si128(v, kShift);
    Blend16(dst, _mm_and_si128(v, mask));
  }
}

using TileRowsFn = void (*)(uint8_t*, const uint8_t*, ptrdiff_t, int, int, int);

template <int... kIndexes>
constexpr auto MakeTileRowsTable(std::integer_sequence<int, kIndexes...>) {
  return std::array<std::array<TileRowsFn, 2>, sizeof...(kIndexes)>{
      {{&BlendTileRows<kIndexes - 15, false>, &BlendTileRows<kIndexes - 15, true>}...}};
}

// By shift + 15 (-15 .. 15) and by mirroring.
constexpr auto kTileRows = MakeTileRowsTable(std::make_integer_sequence<int, 31>{});

// The rows of one tile in a band: the tile's pixels start at screen column `column` (-15 .. 319),
// only columns lo .. hi - 1 are drawn.
inline void BlendTile(uint8_t* rows, int column, int lo, int hi, const uint8_t* src, ptrdiff_t step,
                      bool mirrored, int count) {
  if (column >= lo && column + 16 <= hi) {  // the whole tile row shows: no shift, no mask
    uint8_t* dst = rows + column;
    if (mirrored) {
      for (int k = 0; k < count; ++k, src += step, dst += kWidth) {
        Blend16(dst, Reverse16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src))));
      }
    } else {
      for (int k = 0; k < count; ++k, src += step, dst += kWidth) {
        Blend16(dst, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
      }
    }
    return;
  }
  // The 16 screen bytes written: the tile's own, moved inside the screen row.
  const int at = std::clamp(column, 0, kWidth - 16);
  kTileRows[column - at + 15][mirrored](rows + at, src, step, count, std::clamp(lo - at, 0, 16),
                                        std::clamp(hi - at, 0, 16));
}

#else

// One pixel: p, or the screen's own pixel where p is 0.
inline void Put(uint8_t* dst, uint8_t p) {
  *dst = static_cast<uint8_t>(p | (*dst & -static_cast<int>(p == 0)));
}

// The rows of one tile in a band, pixel by pixel.
inline void BlendTile(uint8_t* rows, int column, int lo, int hi, const uint8_t* src, ptrdiff_t step,
                      bool mirrored, int count) {
  const int first = std::max(lo, column);
  const int end = std::min(hi, column + 16);
  for (int k = 0; k < count; ++k, rows += kWidth, src += step) {
    for (int sx = first; sx < end; ++sx) {
      const int i = sx - column;
      Put(rows + sx, src[mirrored ? 15 - i : i]);
    }
  }
}

inline void BlendRow(uint8_t* dst, const uint8_t* row) {
  for (int i = 0; i < kWidth; ++i) Put(dst + i, row[i]);
}

#endif

// Draws screen rows first .. first + count - 1, columns lo .. hi - 1, where screen pixel (lo,
// first) shows layer pixel (x, y) and the others follow it. The rows must lie in one tile row band:
// (y & 15) + count <= 16. Cells of the other plane are skipped.
void DrawBand(const StageState& st, const StageLayer& layer, int plane, uint8_t* frame, int lo,
              int hi, int first, int count, int x, int y) {
  const ChunkCell* cells = st.ChunkCells.data();
  const uint8_t* tiles = st.TileGraphics.data();
  const uint16_t* layoutRow = layer.layout.data() + (y >> 7) * kLayoutSize;
  const int tr = (y >> 4) & 7;
  const int py = y & 15;
  const int width = layer.width;
  int cx = x >> 7;
  int tc = (x >> 4) & 7;
  uint8_t* rows = frame + first * kWidth;
  const ChunkCell* chunk = CellRow(cells, layoutRow[cx], tr);
  for (int column = lo - (x & 15); column < hi; column += 16) {
    const ChunkCell& cell = chunk[tc];
    if (cell.VisualPlane == plane) {
      const int flip = cell.Flip;
      BlendTile(rows, column, lo, hi, tiles + cell.tileOffset + RowOffset(flip, py),
                (flip & 2) != 0 ? -kTileSize : kTileSize, (flip & 1) != 0, count);
    }
    if (++tc == 8) {
      tc = 0;
      if (++cx == width) cx = 0;
      chunk = CellRow(cells, layoutRow[cx], tr);
    }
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

  // Rows that share a scroll entry and a tile row band are drawn as one band. The layer's height
  // is a whole number of bands, so its wrap also ends a band.
  const int plane = PlaneOfSlot(st, slot);
  uint8_t* frame = e.gfx.FrameBuffer.data();
  int y = Wrap(v, heightPixels);
  for (int row = 0; row < kHeight;) {
    const uint8_t entry = layer->lineScroll[y];
    const int limit = std::min(16 - (y & 15), kHeight - row);
    int count = 1;
    while (count < limit && layer->lineScroll[y + count] == entry) ++count;
    const int x = Wrap(st.HScrollEntries[entry].linePosition, widthPixels);
    DrawBand(st, *layer, plane, frame, 0, kWidth, row, count, x, y);
    row += count;
    y += count;
    if (y == heightPixels) y = 0;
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

  // Columns that share a scroll entry are drawn together, band by band down the screen. A run
  // of columns ends at the layer's right edge, where the entries start again.
  const int plane = PlaneOfSlot(st, slot);
  uint8_t* frame = e.gfx.FrameBuffer.data();
  int x = Wrap(u, widthPixels);
  for (int column = 0; column < kWidth;) {
    const uint8_t entry = layer->lineScroll[x];
    int count = 1;
    while (column + count < kWidth && x + count < widthPixels &&
           layer->lineScroll[x + count] == entry) {
      ++count;
    }
    int y = Wrap(st.VScrollEntries[entry].linePosition, heightPixels);
    for (int row = 0; row < kHeight;) {
      const int rows = std::min(16 - (y & 15), kHeight - row);
      DrawBand(st, *layer, plane, frame, column, column + count, row, rows, x, y);
      row += rows;
      y += rows;
      if (y == heightPixels) y = 0;
    }
    column += count;
    x += count;
    if (x == widthPixels) x = 0;
  }
}

// [SECTION] Perspective layer

namespace {

// Sixteen pixels of one tile row as seen on screen, whatever the cell's plane.
inline void StoreTileRow(uint8_t* out, const uint8_t* tiles, const ChunkCell& cell, int py) {
#if defined(__SSE2__) && !defined(ZEPHRIN_NO_SIMD)
  const __m128i s = _mm_loadu_si128(
      reinterpret_cast<const __m128i*>(tiles + cell.tileOffset + RowOffset(cell.Flip, py)));
  const __m128i mirrored = _mm_set1_epi8(static_cast<char>(-(cell.Flip & 1)));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out),
      _mm_or_si128(_mm_and_si128(Reverse16(s), mirrored), _mm_andnot_si128(mirrored, s)));
#else
  const uint8_t* row = tiles + cell.tileOffset + RowOffset(cell.Flip, py);
  const int mirror = (cell.Flip & 1) != 0 ? 15 : 0;  // Flip 1 and 3 read the row right to left
  for (int k = 0; k < 16; ++k) out[k] = row[k ^ mirror];
#endif
}

// The nearest row steps furthest: 4 x (12288 / 37) = 1328 / 512 pixels per screen pixel. A row
// reads at most 828 pixels past its first one, and starts up to 15 pixels into a tile.
constexpr int kPerspectiveMaxStep = 4 * (12288 / (132 - (kPerspectiveRows - 1)));
constexpr int kStripTiles = (15 + ((511 + (kWidth - 1) * kPerspectiveMaxStep) >> 9)) / 16 + 1;

// Where each pixel of a perspective row reads in the row's strip, and how many tiles the strip
// needs. Row i steps 4 x (12288 / (132 - i)) / 512 layer pixels per screen pixel so that screen
// column 160 shows layer column 0, and its strip starts at the tile of its first pixel: as layer
// widths are whole tiles, neither depends on the layer or the frame, only on the row.
struct PerspectiveRowPlan {
  int tiles;
  std::array<uint16_t, kWidth> sample;
};

constexpr PerspectiveRowPlan PlanPerspectiveRow(int i) {
  PerspectiveRowPlan plan{};
  const int32_t step = 4 * (12288 / (132 - i));  // in 1/512 pixel
  const int32_t f = step * -160;
  const int first = (f >> 9) & 15;
  const int32_t frac = f & 511;
  for (int n = 0; n < kWidth; ++n) {
    plan.sample[n] = static_cast<uint16_t>(first + ((frac + n * step) >> 9));
  }
  plan.tiles = plan.sample[kWidth - 1] / 16 + 1;
  return plan;
}

constexpr auto kPerspectivePlans = [] {
  std::array<PerspectiveRowPlan, kPerspectiveRows> plans{};
  for (int i = 0; i < kPerspectiveRows; ++i) plans[i] = PlanPerspectiveRow(i);
  return plans;
}();
static_assert(kPerspectivePlans[kPerspectiveRows - 1].tiles <= kStripTiles);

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
    const int32_t step = 4 * depth;  // layer distance per screen pixel, in 1/512 pixel
    const int y = Wrap(v + depth, heightPixels);
    const uint16_t* layoutRow = layout + (y >> 7) * kLayoutSize;
    const int tr = (y >> 4) & 7;
    const int py = y & 15;
    const int x = Wrap((step * -160) >> 9, widthPixels);  // the layer column of screen column 0
    const PerspectiveRowPlan& plan = kPerspectivePlans[i];
    int cx = x >> 7;
    int tc = (x >> 4) & 7;
    const ChunkCell* chunk = CellRow(cells, layoutRow[cx], tr);
    for (int t = 0; t < plan.tiles; ++t) {
      StoreTileRow(strip + t * 16, tiles, chunk[tc], py);
      if (++tc == 8) {
        tc = 0;
        if (++cx == width) cx = 0;
        chunk = CellRow(cells, layoutRow[cx], tr);
      }
    }
    const uint16_t* sample = plan.sample.data();
    for (int n = 0; n < kWidth; n += 4) {  // written out: a load, a load and a store per pixel
      row[n] = strip[sample[n]];
      row[n + 1] = strip[sample[n + 1]];
      row[n + 2] = strip[sample[n + 2]];
      row[n + 3] = strip[sample[n + 3]];
    }
    BlendRow(dst, row);
  }
}

}  // namespace zephrin::stage
