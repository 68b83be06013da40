// Palette operations: entries, palette files, fades, rotation, blend and tint tables, screen
// clear.
//
// [SECTION] Entries and files
// [SECTION] Fade and rotation
// [SECTION] Blend table
// [SECTION] Tint tables and screen clear
#include "graphics/palette.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace zephrin::graphics {
namespace {

void WriteEntry(Palette& p, int index, uint8_t red, uint8_t green, uint8_t blue) {
  p.Colour16[index] = static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
  p.Colour32[index] = static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
  p.ColourRGB[index] = RgbEntry{red, green, blue, 0};
}

// Rotates entries first..last of one palette form by one place (see RotatePalette).
template <typename T>
void RotateEntries(T* entries, int first, int last, uint8_t direction) {
  if (direction == 0) {
    const T kept = entries[first];
    for (int i = first; i < last; ++i) entries[i] = entries[i + 1];
    entries[last] = kept;
  } else if (direction == 1) {
    const T kept = entries[last];
    for (int i = last; i > first; --i) entries[i] = entries[i - 1];
    entries[first] = kept;
  }
}

// (a x alpha + b x (255 - alpha)) >> 8, truncated to 8 bits. Unsigned arithmetic wraps where the
// products would overflow; bits 8-15 of the sum come out the same as with exact products.
inline uint8_t Mix(int a, int b, int32_t alpha) {
  const uint32_t ua = static_cast<uint32_t>(alpha);
  const uint32_t sum = static_cast<uint32_t>(a) * ua + static_cast<uint32_t>(b) * (255u - ua);
  return static_cast<uint8_t>(sum >> 8);
}

// v x scale / 256 toward zero, then + offset, each step truncated to 8 bits.
inline uint8_t ScaleAndOffset(uint8_t v, int8_t scale, int8_t offset) {
  const int scaled = static_cast<uint8_t>((v * scale) / 256);
  return static_cast<uint8_t>(scaled + offset);
}

struct Rgb {
  uint8_t c[3];
};

// Sets of palette entries as 256-bit masks, for the fast nearest-entry search.
struct alignas(32) EntrySet {
  uint64_t w[4];
};

// below[c][v]: the entries whose component c is below v (v = 0..256). The entries whose component
// lies in lo..hi are then below[hi + 1] without below[lo].
struct ComponentIndex {
  EntrySet below[3][kPaletteSize + 1];
  uint8_t value[3][kPaletteSize];
};

void BuildComponentIndex(const Palette& p, ComponentIndex& index) {
  for (int c = 0; c < 3; ++c) {
    EntrySet equal[kPaletteSize] = {};
    for (int k = 0; k < kPaletteSize; ++k) {
      const RgbEntry& e = p.ColourRGB[k];
      const uint8_t v = c == 0 ? e.red : c == 1 ? e.green : e.blue;
      index.value[c][k] = v;
      equal[v].w[k >> 6] |= uint64_t{1} << (k & 63);
    }
    EntrySet running = {};
    for (int v = 0; v <= kPaletteSize; ++v) {
      index.below[c][v] = running;
      if (v < kPaletteSize) {
        for (int i = 0; i < 4; ++i) running.w[i] |= equal[v].w[i];
      }
    }
  }
}

// The nearest-entry rule (walking the palette in order, entry k becomes the best only when all
// three of its component distances to the target are strictly smaller than those of the best so
// far, starting from 255, 255, 255 with entry 0). Instead of testing all 256 entries it jumps from
// one new best to the next: the next entry the plain search would take is the lowest-numbered entry
// after the current best whose three distances are all below the current best distances, that is,
// whose components lie in three open intervals around the target. Those entries are the
// intersection of three interval sets, found with a few mask operations.
inline uint8_t FindNearest(const ComponentIndex& index, const Rgb& t) {
  int best = 0;
  int bd[3];
  for (int c = 0; c < 3; ++c) bd[c] = std::abs(index.value[c][0] - t.c[c]);
  // Entry 0 is taken first unless one of its components lies 255 away (0 against 255).
  if (bd[0] == 255 || bd[1] == 255 || bd[2] == 255) bd[0] = bd[1] = bd[2] = 255;
  int next = 1;  // entries below this were tested already
  for (;;) {
    // |v - t| < bd  <=>  t - bd + 1 <= v <= t + bd - 1, for each component.
    const int from0 = std::max(0, t.c[0] - bd[0] + 1);
    const int to0 = std::min(kPaletteSize - 1, t.c[0] + bd[0] - 1);
    const int from1 = std::max(0, t.c[1] - bd[1] + 1);
    const int to1 = std::min(kPaletteSize - 1, t.c[1] + bd[1] - 1);
    const int from2 = std::max(0, t.c[2] - bd[2] + 1);
    const int to2 = std::min(kPaletteSize - 1, t.c[2] + bd[2] - 1);
    if (from0 > to0 || from1 > to1 || from2 > to2) return static_cast<uint8_t>(best);
    const uint64_t* lo0 = index.below[0][from0].w;
    const uint64_t* hi0 = index.below[0][to0 + 1].w;
    const uint64_t* lo1 = index.below[1][from1].w;
    const uint64_t* hi1 = index.below[1][to1 + 1].w;
    const uint64_t* lo2 = index.below[2][from2].w;
    const uint64_t* hi2 = index.below[2][to2 + 1].w;
    auto inBox = [&](int w) {
      return (hi0[w] & ~lo0[w]) & (hi1[w] & ~lo1[w]) & (hi2[w] & ~lo2[w]);
    };
    // The word holding `next`, without the entries before it, then the words after it.
    int w = next >> 6;
    uint64_t m = inBox(w) & (~uint64_t{0} << (next & 63));
    if (m == 0 && w < 3) {
      m = inBox(++w);
      if (m == 0 && w < 3) {
        m = inBox(++w);
        if (m == 0 && w < 3) m = inBox(++w);
      }
    }
    if (m == 0) return static_cast<uint8_t>(best);
    const int found = w * 64 + std::countr_zero(m);
    best = found;
    for (int c = 0; c < 3; ++c) bd[c] = std::abs(index.value[c][found] - t.c[c]);
    next = found + 1;
    if (next == kPaletteSize) return static_cast<uint8_t>(best);
  }
}

}  // namespace

// [SECTION] Entries and files

void SetPaletteEntry(GraphicsState& g, int index, uint8_t red, uint8_t green, uint8_t blue) {
  WriteEntry(g.MainPalette, index & 255, red, green, blue);
}

void LoadPalette(GraphicsState& g, data::DataPack& pack, const char* path, int first, int end) {
  data::FileInfo info;
  if (!data::OpenFile(pack, path, info)) return;
  if (first >= 0 && first < kPaletteSize) {
    data::Seek(pack, static_cast<uint32_t>(first) * 3);
    const int stop = std::min(end, kPaletteSize);
    for (int i = first; i < stop; ++i) {
      const uint8_t red = data::ReadByte(pack);
      const uint8_t green = data::ReadByte(pack);
      const uint8_t blue = data::ReadByte(pack);
      WriteEntry(g.MainPalette, i, red, green, blue);
    }
  }
  data::CloseFile(pack);
}

// [SECTION] Fade and rotation

void SetFade(GraphicsState& g, uint8_t red, uint8_t green, uint8_t blue, uint16_t amount,
             int32_t first, int32_t last) {
  const int a = std::min<int>(amount, 255);
  const int from = std::max(first, 0);
  const int to = last < kPaletteSize ? last : kPaletteSize - 1;
  for (int i = from; i <= to; ++i) {
    const RgbEntry& m = g.MainPalette.ColourRGB[i];
    // Amount 0 still scales by 255/256, so a full component of 255 fades to 254.
    WriteEntry(g.FadedPalette, i, static_cast<uint8_t>((m.red * (255 - a) + red * a) >> 8),
               static_cast<uint8_t>((m.green * (255 - a) + green * a) >> 8),
               static_cast<uint8_t>((m.blue * (255 - a) + blue * a) >> 8));
  }
  g.FadeCounter = 1;
}

void RotatePalette(GraphicsState& g, uint8_t first, uint8_t last, uint8_t direction) {
  // Only the form the display shows turns; the other two keep the unrotated colours that fades
  // and the effect tables go on reading.
  switch (g.DisplayDepth) {
    case 0:
      RotateEntries(g.MainPalette.Colour16.data(), first, last, direction);
      break;
    case 1:
      RotateEntries(g.MainPalette.Colour32.data(), first, last, direction);
      break;
    case 2: {
      // Red, green and blue turn; the flags byte, always 0, stays.
      RgbEntry* e = g.MainPalette.ColourRGB.data();
      RotateEntries(e, first, last, direction);
      break;
    }
    default:
      break;
  }
}

// [SECTION] Blend table

void SetBlendTable(GraphicsState& g, int32_t alpha, uint8_t type, int8_t scale, int8_t offset) {
  const Palette& p = g.MainPalette;
  if (type == 0) {
    ComponentIndex index;
    BuildComponentIndex(p, index);
    // The two halves of every mix, per component and entry; sums wrap as in Mix.
    const uint32_t ua = static_cast<uint32_t>(alpha);
    uint32_t srcPart[3][kPaletteSize];
    uint32_t dstPart[3][kPaletteSize];
    for (int c = 0; c < 3; ++c) {
      for (int i = 0; i < kPaletteSize; ++i) {
        srcPart[c][i] = index.value[c][i] * ua;
        dstPart[c][i] = index.value[c][i] * (255u - ua);
      }
    }
    // Equal targets in a row (alpha 0, equal colours) reuse the last result.
    uint32_t lastTarget = 0xFFFFFFFF;
    uint8_t lastResult = 0;
    for (int d = 0; d < kPaletteSize; ++d) {
      for (int s = 0; s < kPaletteSize; ++s) {
        Rgb t;
        for (int c = 0; c < 3; ++c) {
          t.c[c] = static_cast<uint8_t>((srcPart[c][s] + dstPart[c][d]) >> 8);
        }
        const uint32_t key = static_cast<uint32_t>(t.c[0]) << 16 | t.c[1] << 8 | t.c[2];
        if (key != lastTarget) {
          lastTarget = key;
          lastResult = FindNearest(index, t);
        }
        g.BlendTable[d * kPaletteSize + s] = lastResult;
      }
    }
  } else if (type == 1) {
    uint8_t brightness[kPaletteSize];
    for (int i = 0; i < kPaletteSize; ++i) {
      const RgbEntry& e = p.ColourRGB[i];
      brightness[i] = static_cast<uint8_t>((e.red + e.green + e.blue) / 3);
    }
    for (int d = 0; d < kPaletteSize; ++d) {
      for (int s = 0; s < kPaletteSize; ++s) {
        const uint8_t v = Mix(brightness[s], brightness[d], alpha);
        g.BlendTable[d * kPaletteSize + s] = ScaleAndOffset(v, scale, offset);
      }
    }
  }
}

// [SECTION] Tint tables and screen clear

void SetTintTable(GraphicsState& g, int32_t alpha, int32_t base, int8_t type, int8_t scale,
                  int8_t offset, uint8_t table) {
  if (table >= kTintTableCount || type < 0 || type > 3) return;
  for (int i = 0; i < kPaletteSize; ++i) {
    const RgbEntry& e = g.MainPalette.ColourRGB[i];
    int src = 0;
    switch (type) {
      case 0:
        src = (e.red + e.green + e.blue) / 3;
        break;
      case 1:
        src = e.red;
        break;
      case 2:
        src = e.green;
        break;
      default:
        src = e.blue;
        break;
    }
    // base x alpha + src x (255 - alpha), with the same wrap-safe arithmetic as the blend mix.
    const uint32_t ua = static_cast<uint32_t>(alpha);
    const uint32_t sum =
        static_cast<uint32_t>(base) * ua + static_cast<uint32_t>(src) * (255u - ua);
    g.TintTable[table][i] = ScaleAndOffset(static_cast<uint8_t>(sum >> 8), scale, offset);
  }
}

void ClearScreen(GraphicsState& g, int32_t colour) {
  g.FrameBuffer.fill(static_cast<uint8_t>(colour));
}

}  // namespace zephrin::graphics
