// Sprite drawing into the frame buffer.
//
// Each operation works out its screen area and its first source pixel once per call, with 64-bit
// arithmetic so that no script value can overflow, then runs a per-pixel loop of adds, shifts and
// table lookups. When every source pixel the loop can touch lies inside GfxMemory (the normal
// case) the loop reads the store directly; otherwise a checked loop reads pixels outside it as 0.
//
// [SECTION] Sources and ink operations
// [SECTION] Rectangles
// [SECTION] Scaled
// [SECTION] Rotated
#include "graphics/draw.h"

#include <algorithm>
#include <array>
#include <type_traits>

#if defined(__SSE2__) && !defined(ZEPHRIN_NO_SIMD)
#include <emmintrin.h>
#endif

namespace zephrin::graphics {
namespace {

constexpr int64_t kW = kScreenWidth;
constexpr int64_t kH = kScreenHeight;

// Addresses this far from 0 lie outside every store; far-off positions saturate to them
// instead of overflowing.
constexpr int64_t kFarAddress = int64_t{1} << 62;

// [SECTION] Sources and ink operations

// A sheet as the drawing loops see it: pixel (col, row) is mem[offset + row * width + col].
struct Source {
  const uint8_t* mem;
  int64_t offset;
  int64_t width;

  // The byte offset in the store, or an address beyond +-kFarAddress (outside the store) for
  // far-off positions. Columns and rows come from 32-bit script values through a few adds and
  // shifts (well inside 2^50), the offset and width from a sheet, so only the product can
  // overflow: it is cut off first.
  int64_t Address(int64_t col, int64_t row) const {
    const int64_t w = width < 0 ? -width : width;
    if (w != 0 && (row > kFarAddress / w || row < -(kFarAddress / w))) return kFarAddress;
    return std::clamp(offset + row * width + col, -kFarAddress, kFarAddress);
  }

  uint8_t Checked(int64_t col, int64_t row) const {
    const int64_t a = Address(col, row);
    return static_cast<uint64_t>(a) < kGfxMemorySize ? mem[a] : 0;
  }

  // True when every pixel of columns col0..col1 and rows row0..row1 (inclusive, any order) lies
  // inside the store. The address is linear in column and row, so the corners are the extremes.
  bool Inside(int64_t col0, int64_t col1, int64_t row0, int64_t row1) const {
    const int64_t corners[4] = {Address(col0, row0), Address(col1, row0), Address(col0, row1),
                                Address(col1, row1)};
    for (int64_t a : corners) {
      if (a < 0 || a >= static_cast<int64_t>(kGfxMemorySize)) return false;
    }
    return true;
  }
};

Source SheetSource(const GraphicsState& g, uint8_t sheet) {
  const SpriteSheet& s = g.SpriteSheets[sheet];
  return Source{g.GfxMemory.data(), s.offset, s.width};
}

// What a source pixel other than 0 does to the screen pixel under it.
struct CopyInk {
  void operator()(uint8_t& d, uint8_t s) const { d = s; }
};

struct BlendInk {
  const uint8_t* table;
  void operator()(uint8_t& d, uint8_t s) const { d = table[d * kPaletteSize + s]; }
};

struct TintInk {
  const uint8_t* table;
  void operator()(uint8_t& d, uint8_t) const { d = table[d]; }
};

// [SECTION] Rectangles

#if defined(__SSE2__) && !defined(ZEPHRIN_NO_SIMD)

// Sixteen source pixels over sixteen screen pixels.
inline void Blend16(uint8_t* out, __m128i s) {
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
  const __m128i keep = _mm_cmpeq_epi8(s, _mm_setzero_si128());
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_and_si128(d, keep), s));
}

// kPrefixMasks[n]: the first n bytes all ones, the rest zero.
constexpr auto kPrefixMasks = [] {
  std::array<std::array<uint8_t, 16>, 17> m{};
  for (int n = 0; n <= 16; ++n) {
    for (int i = 0; i < n; ++i) m[n][i] = 0xFF;
  }
  return m;
}();

#endif

// `w` source pixels over the screen row at `out`; pixels of 0 leave the screen as it is. Sixteen
// at a time where the platform has 16-byte vectors, without a branch on the pixel values. A last
// piece shorter than sixteen is blended as sixteen with the pixels past `w` masked to 0 (which
// leaves the screen as it is) when the sixteen bytes lie inside both stores (`inEnd`, `outEnd`);
// otherwise it goes pixel by pixel.
inline void CopyRow(uint8_t* out, const uint8_t* in, int w, [[maybe_unused]] const uint8_t* inEnd,
                    [[maybe_unused]] const uint8_t* outEnd) {
  int i = 0;
#if defined(__SSE2__) && !defined(ZEPHRIN_NO_SIMD)
  for (; i + 16 <= w; i += 16) {
    Blend16(out + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
  }
  if (i < w && inEnd - (in + i) >= 16 && outEnd - (out + i) >= 16) {
    const __m128i mask =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPrefixMasks[w - i].data()));
    Blend16(out + i,
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), mask));
    return;
  }
#endif
  for (; i < w; ++i)
    out[i] = static_cast<uint8_t>(in[i] | (out[i] & -static_cast<int>(in[i] == 0)));
}

struct ScreenRect {
  int64_t x, y, width, height, sheetX, sheetY;
};

// Clips against the frame: right edge, left edge (moving the sheet position along), bottom edge,
// top edge. False when nothing is left.
bool ClipRect(ScreenRect& r) {
  if (r.x + r.width > kW) r.width = kW - r.x;
  if (r.x < 0) {
    r.sheetX -= r.x;
    r.width += r.x;
    r.x = 0;
  }
  if (r.y + r.height > kH) r.height = kH - r.y;
  if (r.y < 0) {
    r.sheetY -= r.y;
    r.height += r.y;
    r.y = 0;
  }
  return r.width > 0 && r.height > 0;
}

template <typename Ink>
void DrawRect(GraphicsState& g, ScreenRect r, uint8_t sheet, Ink ink) {
  if (sheet >= kSheetCount || !ClipRect(r)) return;
  const Source src = SheetSource(g, sheet);
  uint8_t* frame = g.FrameBuffer.data();
  const int w = static_cast<int>(r.width);
  if (src.Inside(r.sheetX, r.sheetX + r.width - 1, r.sheetY, r.sheetY + r.height - 1)) {
    // Every row lies inside the store, so the rows are plain steps of the sheet width apart.
    const uint8_t* in = src.mem + src.Address(r.sheetX, r.sheetY);
    uint8_t* out = frame + r.y * kW + r.x;
    const uint8_t* inEnd = src.mem + kGfxMemorySize;
    const uint8_t* outEnd = frame + kW * kH;
    for (int64_t j = 0; j < r.height; ++j, in += src.width, out += kW) {
      if constexpr (std::is_same_v<Ink, CopyInk>) {
        CopyRow(out, in, w, inEnd, outEnd);
      } else {
        for (int i = 0; i < w; ++i) {
          const uint8_t s = in[i];
          if (s != 0) ink(out[i], s);
        }
      }
    }
    return;
  }
  for (int64_t j = 0; j < r.height; ++j) {
    uint8_t* out = frame + (r.y + j) * kW + r.x;
    for (int i = 0; i < w; ++i) {
      const uint8_t s = src.Checked(r.sheetX + i, r.sheetY + j);
      if (s != 0) ink(out[i], s);
    }
  }
}

// [SECTION] Scaled

// The screen area and the source start of a scaled draw, in 1/2048 source pixels.
struct ScaledPlan {
  int64_t left, top, drawWidth, drawHeight;
  int64_t stepX, stepY;
  int64_t firstCol, colFraction;  // first source column and its starting fraction
  int64_t firstRow, rowFraction;
};

// Every value stays inside 64 bits: a product of two 32-bit parameters fits, the area's size is
// cut to the frame before the off-screen part is skipped, and what is skipped, -left * stepX, is
// below |width| * 2048 (|left| < |width * scaleX| / 512 and |stepX| <= 2^20 / |scaleX|).
bool PlanScaled(const ScaledSprite& s, ScaledPlan& p) {
  const uint8_t direction = s.direction;
  const int64_t x = s.x, y = s.y, pivotX = s.pivotX, pivotY = s.pivotY;
  const int64_t scaleX = s.scaleX, scaleY = s.scaleY, width = s.width, height = s.height;
  const int64_t sheetX = s.sheetX, sheetY = s.sheetY;
  if (direction > 1 || scaleX == 0 || scaleY == 0) return false;
  // (v * scale * 4) >> 11, the size in screen pixels, as (v * scale) >> 9.
  int64_t left = x - ((pivotX * scaleX) >> 9);
  int64_t drawWidth = (width * scaleX) >> 9;
  int64_t top = y - ((pivotY * scaleY) >> 9);
  int64_t drawHeight = (height * scaleY) >> 9;
  const int64_t stepX = 1048576 / scaleX;  // toward zero
  const int64_t stepY = 1048576 / scaleY;

  if (left + drawWidth > kW) drawWidth = kW - left;
  if (top + drawHeight > kH) drawHeight = kH - top;
  if (left < 0) drawWidth += left;
  if (top < 0) drawHeight += top;
  if (drawWidth <= 0 || drawHeight <= 0) return false;
  int64_t firstCol = direction == 0 ? sheetX : sheetX + width - 1;
  int64_t colFraction = 0;
  if (left < 0) {
    const int64_t f = -left * stepX;
    firstCol += direction == 0 ? (f >> 11) : -(f >> 11);
    colFraction = f & 2047;
    left = 0;
  }
  int64_t firstRow = sheetY;
  int64_t rowFraction = 0;
  if (top < 0) {
    const int64_t f = -top * stepY;
    firstRow += f >> 11;
    rowFraction = f & 2047;
    top = 0;
  }
  p = ScaledPlan{left,  top,      drawWidth,   drawHeight, stepX,
                 stepY, firstCol, colFraction, firstRow,   rowFraction};
  return true;
}

template <int kDirection, bool kChecked, typename Ink>
void ScaledLoop(GraphicsState& g, const Source& src, const ScaledPlan& p, Ink ink) {
  uint8_t* frame = g.FrameBuffer.data();
  int64_t row = p.firstRow;
  int64_t rowFraction = p.rowFraction;
  for (int64_t j = 0; j < p.drawHeight; ++j) {
    uint8_t* out = frame + (p.top + j) * kW + p.left;
    const int64_t rowBase = src.Address(0, row);
    int64_t col = p.firstCol;
    int64_t fraction = p.colFraction;
    for (int64_t i = 0; i < p.drawWidth; ++i) {
      const uint8_t s = kChecked ? src.Checked(col, row) : src.mem[rowBase + col];
      if (s != 0) ink(out[i], s);
      fraction += p.stepX;
      if constexpr (kDirection == 0) {
        col += fraction >> 11;
      } else {
        col -= fraction >> 11;
      }
      fraction &= 2047;
    }
    rowFraction += p.stepY;
    row += rowFraction >> 11;
    rowFraction &= 2047;
  }
}

template <typename Ink>
void DrawScaled(GraphicsState& g, const ScaledSprite& s, Ink ink) {
  if (s.sheet >= kSheetCount) return;
  ScaledPlan p;
  if (!PlanScaled(s, p)) return;
  const uint8_t direction = s.direction;
  const Source src = SheetSource(g, s.sheet);
  // The columns and rows visited move monotonically, so the first and last are the extremes.
  const int64_t colSpan = (p.colFraction + (p.drawWidth - 1) * p.stepX) >> 11;
  const int64_t lastCol = direction == 0 ? p.firstCol + colSpan : p.firstCol - colSpan;
  const int64_t lastRow = p.firstRow + ((p.rowFraction + (p.drawHeight - 1) * p.stepY) >> 11);
  const bool inside = src.Inside(p.firstCol, lastCol, p.firstRow, lastRow);
  if (direction == 0) {
    inside ? ScaledLoop<0, false>(g, src, p, ink) : ScaledLoop<0, true>(g, src, p, ink);
  } else {
    inside ? ScaledLoop<1, false>(g, src, p, ink) : ScaledLoop<1, true>(g, src, p, ink);
  }
}

}  // namespace

void DrawSpriteRect(GraphicsState& g, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t sheetX, int32_t sheetY, uint8_t sheet) {
  DrawRect(g, ScreenRect{x, y, width, height, sheetX, sheetY}, sheet, CopyInk{});
}

void DrawSpriteRectBlended(GraphicsState& g, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t sheetX, int32_t sheetY, uint8_t sheet) {
  DrawRect(g, ScreenRect{x, y, width, height, sheetX, sheetY}, sheet,
           BlendInk{g.BlendTable.data()});
}

void DrawTintRect(GraphicsState& g, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint8_t table) {
  if (table >= kTintTableCount) return;
  ScreenRect r{x, y, width, height, 0, 0};
  if (!ClipRect(r)) return;
  const uint8_t* tint = g.TintTable[table].data();
  for (int64_t j = 0; j < r.height; ++j) {
    uint8_t* out = g.FrameBuffer.data() + (r.y + j) * kW + r.x;
    for (int64_t i = 0; i < r.width; ++i) out[i] = tint[out[i]];
  }
}

void DrawSpriteScaled(GraphicsState& g, const ScaledSprite& s) {
  DrawScaled(g, s, CopyInk{});
}

void DrawSpriteScaledTinted(GraphicsState& g, const ScaledSprite& s, uint8_t table) {
  if (table >= kTintTableCount) return;
  DrawScaled(g, s, TintInk{g.TintTable[table].data()});
}

// [SECTION] Rotated

void DrawSpriteRotated(GraphicsState& g, const base::TrigTables& trig, const RotatedSprite& r) {
  const uint8_t direction = r.direction, sheet = r.sheet;
  const int32_t x = r.x, y = r.y, sheetX = r.sheetX, sheetY = r.sheetY;
  const int32_t width = r.width, height = r.height;
  if (sheet >= kSheetCount || direction > 1) return;
  int angle = r.rotation & 511;  // modulo 512, into 0-511 also for negative rotations
  int64_t pvX = r.pivotX;
  const int64_t pvY = r.pivotY;
  if (direction == 0) {
    if (angle != 0) angle = 512 - angle;
  } else {
    pvX -= 1;
  }
  const int64_t px = sheetX + pvX;
  const int64_t py = sheetY + pvY;
  const int64_t c = trig.Cos512[angle];
  const int64_t s = trig.Sin512[angle];

  // Bounding box of the four corners, with a margin of 2 pixels.
  const int64_t w = width;
  const int64_t h = height;
  int64_t cornerX[4];
  int64_t cornerY[4];
  if (direction == 0) {
    const int64_t a[4] = {-pvX - 2, w - pvX + 2, -pvX - 2, w - pvX + 2};
    const int64_t b[4] = {-pvY - 2, -pvY - 2, h - pvY + 2, h - pvY + 2};
    for (int k = 0; k < 4; ++k) {
      cornerX[k] = x + ((a[k] * c + b[k] * s) >> 9);
      cornerY[k] = y + ((b[k] * c - a[k] * s) >> 9);
    }
  } else {
    const int64_t a[4] = {pvX + 2, pvX - w - 2, pvX + 2, pvX - w - 2};
    const int64_t b[4] = {-pvY - 2, -pvY - 2, h - pvY + 2, h - pvY + 2};
    for (int k = 0; k < 4; ++k) {
      cornerX[k] = x + ((a[k] * c - b[k] * s) >> 9);
      cornerY[k] = y + ((b[k] * c + a[k] * s) >> 9);
    }
  }
  const int64_t left = std::clamp(*std::min_element(cornerX, cornerX + 4), int64_t{0}, kW);
  const int64_t right = std::clamp(*std::max_element(cornerX, cornerX + 4), int64_t{0}, kW);
  const int64_t top = std::clamp(*std::min_element(cornerY, cornerY + 4), int64_t{0}, kH);
  const int64_t bottom = std::clamp(*std::max_element(cornerY, cornerY + 4), int64_t{0}, kH);
  const int64_t boxWidth = right - left;
  if (boxWidth <= 0 || bottom - top <= 0) return;

  const Source src = SheetSource(g, sheet);
  const int64_t colEnd = sheetX + w;
  const int64_t rowEnd = sheetY + h;
  // Only pixels inside the rectangle are read; when all of it lies in the store they are read
  // directly.
  const bool inside = w > 0 && h > 0 && src.Inside(sheetX, colEnd - 1, sheetY, rowEnd - 1);
  // One pixel to the right moves the source point by (c, s) in 1/512 pixels, or by (-c, -s)
  // mirrored.
  const int64_t stepU = direction == 0 ? c : -c;
  const int64_t stepV = direction == 0 ? s : -s;
  for (int64_t row = top; row < bottom; ++row) {
    const int64_t dy = row - y;
    const int64_t dx = left - x;
    int64_t u;
    int64_t v;
    int64_t col;
    int64_t srcRow;
    if (direction == 0) {
      u = dx * c - dy * s;
      v = dy * c + dx * s;
      col = px + (u >> 9);
      srcRow = py + (v >> 9);
    } else {
      u = px * 512 - (dx * c + dy * s);
      v = py * 512 + (dy * c - dx * s);
      col = u >> 9;
      srcRow = v >> 9;
    }
    int64_t fu = u & 511;
    int64_t fv = v & 511;
    uint8_t* out = g.FrameBuffer.data() + row * kW + left;
    for (int64_t i = 0; i < boxWidth; ++i) {
      if (col >= sheetX && col < colEnd && srcRow >= sheetY && srcRow < rowEnd) {
        const uint8_t p =
            inside ? src.mem[src.offset + srcRow * src.width + col] : src.Checked(col, srcRow);
        if (p != 0) out[i] = p;
      }
      fu += stepU;
      fv += stepV;
      col += fu >> 9;
      srcRow += fv >> 9;
      fu &= 511;
      fv &= 511;
    }
  }
}

}  // namespace zephrin::graphics
