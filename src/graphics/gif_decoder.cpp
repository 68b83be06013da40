// The GIF picture decoder: LZW codes from data sub-blocks into rows of palette indexes.
//
// The dictionary keeps, for every code, the code of its prefix, its last byte, its first byte and
// its length, so a code's string can be written straight into its row back to front by following
// the prefix chain. Faster still, most strings are copied: a new entry is the previous code's
// string followed by the first byte of the next, and when those were written side by side in the
// destination the entry remembers where, so later uses copy those bytes. The decoder writes each
// destination byte at most once, so a remembered place keeps its bytes.
//
// Without interlacing the rows follow each other in the destination, so the picture is decoded
// as one run of bytes in which a string simply runs on into the next row; single-byte codes, most
// codes of a busy picture, take a short path there. With interlacing a string that runs past the
// end of a row (or past the writable part of the destination) is expanded into a pending buffer
// and continues at the start of the next row.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include "graphics/sprite_sheets.h"

// The decoder's steps are inlined into the one function that runs them, so that its state stays
// in registers (called, every code would pass through memory).
#if defined(__GNUC__) || defined(__clang__)
#define ZEPHRIN_ALWAYS_INLINE __attribute__((always_inline))
#else
#define ZEPHRIN_ALWAYS_INLINE
#endif

namespace zephrin::graphics {
namespace {

constexpr int kMaxCodes = 4096;  // 12-bit codes
constexpr int kMaxCodeWidth = 12;

// Reads the next data sub-block into `block` and returns its length; 0 at the zero-length block
// that ends the data.
int NextBlock(data::DataPack& pack, uint8_t* block) {
  const uint8_t n = data::ReadByte(pack);
  if (n != 0) data::ReadBytes(pack, block, n);
  return n;
}

// Row r of the picture for the n-th row produced: in order, or in the four interlace passes
// (start rows 0, 4, 2, 1 with steps 8, 8, 4, 2).
class RowOrder {
 public:
  RowOrder(int height, bool interlaced) : height_(height), interlaced_(interlaced) {}

  int Next() {
    if (!interlaced_) return row_++;
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    while (pass_ < 4 && row_ >= height_) {
      if (++pass_ < 4) row_ = kStart[pass_];
    }
    const int r = row_;
    row_ += kStep[pass_ < 4 ? pass_ : 3];
    return r;
  }

 private:
  int height_;
  bool interlaced_;
  int pass_ = 0;
  int row_ = 0;
};

// One dictionary code: its string is the prefix code's string followed by `suffix`.
struct Entry {
  uint16_t prefix;
  uint16_t length;
  uint8_t suffix;
  uint8_t first;  // the string's first byte
  int32_t where;  // destination offset of a written copy of the string, or -1
};

// Copies `length` bytes to `out` from `from`, which ends at or before `out`. Strings are mostly a
// few bytes long: fixed-size pieces compile to plain moves, where a library call would cost more
// than the copy.
inline void CopyString(uint8_t* out, const uint8_t* from, int length) {
  for (; length >= 8; length -= 8, out += 8, from += 8) std::memcpy(out, from, 8);
  if (length >= 4) {
    std::memcpy(out, from, 4);
    length -= 4;
    out += 4;
    from += 4;
  }
  if (length >= 2) {
    std::memcpy(out, from, 2);
    length -= 2;
    out += 2;
    from += 2;
  }
  if (length != 0) *out = *from;
}

// Rows after the last one that starts inside the destination need not be decoded at all: the
// number of rows, in decoding order, up to that last one.
int RowsToDecode(int height, bool interlaced, size_t width, size_t capacity) {
  int rows = 0;
  RowOrder order(height, interlaced);
  for (int n = 0; n < height; ++n) {
    if (static_cast<size_t>(order.Next()) * width < capacity) rows = n + 1;
  }
  return rows;
}

// Writes the string of `code` backwards from `last`, following the prefixes down to a single
// byte code.
inline void SpellBackwards(const Entry* dict, int code, int endCode, uint8_t* last) {
  while (code > endCode) {
    *last-- = dict[code].suffix;
    code = dict[code].prefix;
  }
  *last = static_cast<uint8_t>(code);
}

// Bit input: codes are taken from the low end of `bits`, which holds `count` valid bits. A refill
// adds whole bytes of the current sub-block; the bits above `count` may already hold the next
// bytes of the block, which later refills OR in again unchanged.
// Eight bytes as one number, the first byte lowest, on any byte order (one load where the
// machine's order is already that).
inline uint64_t LoadLittle64(const uint8_t* p) {
  uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, 8);
  } else {
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  }
  return v;
}

struct CodeReader {
  uint8_t* block;  // room for 255 + 8 bytes, outside the reader (its address goes to the file
                   // reader), so that the reader's fields can stay in registers
  int blockPos = 0;
  int blockLen = 0;
  bool ended = false;  // the zero-length block has been read: no more input is taken
  uint64_t bits = 0;
  int count = 0;

  // The next code of `codeWidth` bits; false once the data has ended.
  bool Read(data::DataPack& pack, int codeWidth, int& code) {
    while (count < codeWidth) {
      if (blockLen - blockPos >= 8) {
        bits |= LoadLittle64(block + blockPos) << count;
        const int bytes = (63 - count) >> 3;
        blockPos += bytes;
        count += bytes * 8;
      } else if (blockPos < blockLen) {
        bits |= static_cast<uint64_t>(block[blockPos++]) << count;
        count += 8;
      } else {
        if (ended) return false;
        blockLen = NextBlock(pack, block);
        blockPos = 0;
        if (blockLen == 0) {
          ended = true;
          return false;
        }
      }
    }
    code = static_cast<int>(bits & ((uint64_t{1} << codeWidth) - 1));
    bits >>= codeWidth;
    count -= codeWidth;
    return true;
  }
};

// The decoding of one image: the dictionary and the code reader, the previous code and where its
// string went, and the two ways rows are laid out. Everything is inlined into DecodeGifImage, so
// the fields stay in registers as locals of one function would.
class LzwDecoder {
 public:
  // `reader`, `dict` and `pending` are the caller's, so that this object holds only numbers and
  // references and never has its address taken: the compiler then keeps its fields in registers
  // from the start (no member may be passed by reference, e.g. to std::min, nor this constructor
  // be left as a call). The arrays are held as arrays, not pointers, so that their entries are
  // addressed from the stack frame rather than from one more register.
  ZEPHRIN_ALWAYS_INLINE LzwDecoder(data::DataPack& pack, CodeReader& reader, int minCodeSize,
                                   uint8_t* destination, size_t capacity, Entry (&dict)[kMaxCodes],
                                   uint8_t (&pending)[kMaxCodes])
      : pack_(pack),
        reader_(reader),
        dict_(dict),
        pending_(pending),
        destination_(destination),
        capacity_(capacity),
        minCodeSize_(minCodeSize),
        clearCode_(1 << minCodeSize),
        endCode_(clearCode_ + 1),
        codeWidth_(minCodeSize + 1),
        nextFree_(clearCode_ + 2),
        remember_(capacity <= static_cast<size_t>(INT32_MAX)) {
    for (int i = 0; i < clearCode_; ++i) {
      dict_[i] = Entry{0, 1, static_cast<uint8_t>(i), static_cast<uint8_t>(i), -1};
    }
  }

  // The rows follow each other in the destination, so the picture is one run of bytes: a string
  // runs on from one row into the next, and only a code that ends a row needs the row length
  // (the rest of that row is skipped).
  ZEPHRIN_ALWAYS_INLINE inline void DecodeSequential(int width, int height, int rowsToDecode);

  // The rows come in four passes, so a string that runs past the end of a row (or past the
  // writable part of the destination) is spelled out into `pending` and continues at the start
  // of the next row.
  ZEPHRIN_ALWAYS_INLINE inline void DecodeInterlaced(int width, int height, int rowsToDecode);

 private:
  // What a code does. kClear: the dictionary starts again. kRowEnd: an end code, a multi-byte
  // code just after a clear, or a code that is neither in the dictionary nor the next free one:
  // the rest of the row is left as it is. kString: the code's string goes next, and the
  // dictionary has grown by one entry when there was room.
  enum Action { kClear, kRowEnd, kString };

  // What `code` does, read where the next string would start at destination offset `here`
  // (`firstWritten`: its first byte would be written).
  ZEPHRIN_ALWAYS_INLINE Action Take(int code, int64_t here, bool firstWritten) {
    if (code == clearCode_) {
      codeWidth_ = minCodeSize_ + 1;
      nextFree_ = clearCode_ + 2;
      previous_ = -1;
      return kClear;
    }
    if (code == endCode_) return kRowEnd;
    if (previous_ < 0) {
      if (code > clearCode_) return kRowEnd;  // only single-byte codes exist after a clear
    } else if (code < nextFree_ || (code == nextFree_ && nextFree_ < kMaxCodes)) {
      if (nextFree_ < kMaxCodes) {
        // The new entry is the previous string plus the first byte of this one (which, for the
        // code being defined right now, is the previous string's first byte).
        const int entry = nextFree_++;
        const Entry& p = dict_[previous_];
        // The entry's bytes lie side by side when this string starts right after the previous
        // one and its first byte gets written.
        const bool adjacent = previousAt_ >= 0 && previousAt_ + p.length == here && firstWritten;
        dict_[entry] = Entry{static_cast<uint16_t>(previous_), static_cast<uint16_t>(p.length + 1),
                             code == entry ? p.first : dict_[code].first, p.first,
                             adjacent ? static_cast<int32_t>(previousAt_) : -1};
        if (nextFree_ >= (1 << codeWidth_) && codeWidth_ < kMaxCodeWidth) ++codeWidth_;
      }
    } else {
      return kRowEnd;
    }
    previous_ = code;
    return kString;
  }

  // Writes the string of `code` whole at `out`, which lies `at` bytes into the destination.
  ZEPHRIN_ALWAYS_INLINE void WriteWhole(int code, uint8_t* out, int64_t at) {
    const Entry& e = dict_[code];
    const int length = e.length;
    if (length == 1) {
      *out = e.suffix;
    } else if (e.where >= 0) {
      const uint8_t* from = destination_ + e.where;
      if (from + length <= out) {
        CopyString(out, from, length);
      } else {
        // A code used right after it was defined: its last byte is its own first byte, one
        // place ahead of the copy; a forward copy brings it along.
        for (int i = 0; i < length; ++i) out[i] = from[i];
      }
    } else {
      SpellBackwards(dict_, code, endCode_, out + length - 1);
    }
    previousAt_ = remember_ ? at : -1;
  }

  // A single-byte code at `at`, most codes of a busy picture, in a sequential picture: what Take
  // and WriteWhole do, with the byte known without a lookup. `previousLength` and
  // `previousFirst` are dict[previous].length and .first, kept at hand.
  ZEPHRIN_ALWAYS_INLINE void SingleByte(int code, int64_t at, int64_t writeEnd, int& previousLength,
                                        uint8_t& previousFirst) {
    if (previous_ >= 0 && nextFree_ < kMaxCodes) {
      const int entry = nextFree_++;
      // Here the previous string, when written whole, always ends where this one starts (a skip
      // to the next row forgets it).
      const bool adjacent = previousAt_ >= 0 && at < writeEnd;
      dict_[entry] = Entry{static_cast<uint16_t>(previous_),
                           static_cast<uint16_t>(previousLength + 1), static_cast<uint8_t>(code),
                           previousFirst, adjacent ? static_cast<int32_t>(previousAt_) : -1};
      if (nextFree_ >= (1 << codeWidth_) && codeWidth_ < kMaxCodeWidth) ++codeWidth_;
    }
    previous_ = code;
    previousLength = 1;
    previousFirst = static_cast<uint8_t>(code);
    if (at < writeEnd) {
      destination_[at] = static_cast<uint8_t>(code);
      previousAt_ = remember_ ? at : -1;
    } else {
      previousAt_ = -1;
    }
  }

  data::DataPack& pack_;
  CodeReader& reader_;
  Entry (&dict_)[kMaxCodes];
  // A string's bytes spelled out, for one that is not written whole.
  uint8_t (&pending_)[kMaxCodes];
  uint8_t* destination_;
  size_t capacity_;
  int minCodeSize_;
  int clearCode_;
  int endCode_;
  int codeWidth_;
  int nextFree_;
  int previous_ = -1;  // no previous code: just after a clear (or at the start)
  // Where the previous code's string was written whole, or -1; copies are remembered only while
  // offsets fit 32 bits.
  int64_t previousAt_ = -1;
  bool remember_;
};

inline void LzwDecoder::DecodeSequential(int width, int height, int rowsToDecode) {
  // `end` is where the rows to decode end, of which the first `writeEnd` bytes lie inside the
  // destination (capacity_ is read by value: see the constructor).
  const int64_t end = static_cast<int64_t>(rowsToDecode) * width;
  const size_t pictureSize = static_cast<size_t>(height) * static_cast<size_t>(width);
  const int64_t writeEnd = static_cast<int64_t>(capacity_ < pictureSize ? capacity_ : pictureSize);
  int64_t at = 0;
  int previousLength = 1;
  uint8_t previousFirst = 0;
  while (at < end) {
    int code = 0;
    if (!reader_.Read(pack_, codeWidth_, code)) return;  // the data ended: the rest is kept
    if (code < clearCode_) {
      SingleByte(code, at, writeEnd, previousLength, previousFirst);
      ++at;
      continue;
    }
    const Action action = Take(code, at, at < writeEnd);
    if (action == kClear) continue;
    if (action == kRowEnd) {
      at = (at / width + 1) * width;
      previousAt_ = -1;
      continue;
    }
    const int length = dict_[code].length;
    previousLength = length;
    previousFirst = dict_[code].first;
    if (at + length <= writeEnd) {
      WriteWhole(code, destination_ + at, at);
    } else {
      // The string runs past the end of the destination: the bytes up to there.
      if (at < writeEnd) {
        SpellBackwards(dict_, code, endCode_, pending_ + length - 1);
        std::memcpy(destination_ + at, pending_, static_cast<size_t>(writeEnd - at));
      }
      previousAt_ = -1;
    }
    at += length;
  }
}

inline void LzwDecoder::DecodeInterlaced(int width, int height, int rowsToDecode) {
  const size_t w = static_cast<size_t>(width);
  int pendingPos = 0;
  int pendingLen = 0;
  RowOrder order(height, true);
  for (int n = 0; n < rowsToDecode; ++n) {
    const size_t rowStart = static_cast<size_t>(order.Next()) * w;
    uint8_t* row = nullptr;
    int writable = 0;  // bytes of this row that lie inside the destination
    if (rowStart < capacity_) {
      row = destination_ + rowStart;
      writable = static_cast<int>(std::min<size_t>(w, capacity_ - rowStart));
    }

    int64_t col = 0;
    if (pendingPos < pendingLen) {
      const int taken = std::min(pendingLen - pendingPos, width);
      const int kept = std::min(taken, writable);
      if (kept > 0) std::memcpy(row, pending_ + pendingPos, static_cast<size_t>(kept));
      pendingPos += taken;
      col = taken;
    }

    while (col < width) {
      int code = 0;
      if (!reader_.Read(pack_, codeWidth_, code)) return;  // the data ended: the rest is kept
      const int64_t here = static_cast<int64_t>(rowStart) + col;
      const Action action = Take(code, here, col < writable);
      if (action == kClear) continue;
      if (action == kRowEnd) break;
      const int length = dict_[code].length;
      if (col + length <= writable) {
        WriteWhole(code, row + col, here);
        col += length;
      } else {
        SpellBackwards(dict_, code, endCode_, pending_ + length - 1);
        const int64_t taken = std::min<int64_t>(length, width - col);
        const int64_t kept = std::min<int64_t>(taken, writable - col);
        if (kept > 0) std::memcpy(row + col, pending_, static_cast<size_t>(kept));
        pendingPos = static_cast<int>(taken);
        pendingLen = length;
        previousAt_ = -1;
        col += taken;
      }
    }
  }
}

}  // namespace

void DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                    uint8_t* destination, size_t capacity) {
  if (width <= 0 || height <= 0) return;
  const int minCodeSize = data::ReadByte(pack);
  // Larger sizes would need codes beyond the 4,096-entry dictionary: nothing can be decoded.
  if (minCodeSize > kMaxCodeWidth - 1) return;
  if (destination == nullptr) capacity = 0;
  const int rowsToDecode = RowsToDecode(height, interlaced, static_cast<size_t>(width), capacity);

  Entry dict[kMaxCodes];
  uint8_t pending[kMaxCodes];
  uint8_t block[255 + 8] = {};
  CodeReader reader{block};
  LzwDecoder decoder(pack, reader, minCodeSize, destination, capacity, dict, pending);
  if (interlaced) {
    decoder.DecodeInterlaced(width, height, rowsToDecode);
  } else {
    decoder.DecodeSequential(width, height, rowsToDecode);
  }
}

}  // namespace zephrin::graphics
