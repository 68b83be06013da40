// The GIF picture decoder: LZW codes from data sub-blocks into rows of palette indexes.
//
// The dictionary keeps, for every code, the code of its prefix, its last byte, its first byte and
// its length, so a code's string is written straight into its row back to front by following the
// prefix chain. A string that runs past the end of a row (or past the writable part of the
// destination) is expanded into a pending buffer and continues at the start of the next row.
#include <algorithm>
#include <cstring>

#include "graphics/sprite_sheets.h"

namespace zephrin::graphics {
namespace {

constexpr int kMaxCodes = 4096;  // 12-bit codes
constexpr int kMaxCodeWidth = 12;

// Reads `count` bytes from the reader: straight from its buffer when they are all there.
void ReadRun(data::DataPack& pack, uint8_t* dest, uint32_t count) {
  if (pack.bufferLength - pack.bufferPosition >= count) {
    const uint8_t* src = pack.buffer.data() + pack.bufferPosition;
    const uint8_t mask = pack.transform;
    for (uint32_t i = 0; i < count; ++i) dest[i] = src[i] ^ mask;
    pack.bufferPosition += count;
    return;
  }
  data::ReadBytes(pack, dest, count);
}

// Hands out codes from the data sub-blocks, least significant bit first. Once a zero-length
// block has been read no more input is taken.
class CodeReader {
 public:
  explicit CodeReader(data::DataPack& pack) : pack_(pack) {}

  // False when the data ended before `width` more bits arrived.
  bool Read(int width, int& code) {
    while (count_ < width) {
      if (pos_ == len_ && !NextBlock()) return false;
      bits_ |= static_cast<uint32_t>(block_[pos_++]) << count_;
      count_ += 8;
    }
    code = static_cast<int>(bits_ & ((1u << width) - 1));
    bits_ >>= width;
    count_ -= width;
    return true;
  }

 private:
  bool NextBlock() {
    if (ended_) return false;
    const uint8_t n = data::ReadByte(pack_);
    if (n == 0) {
      ended_ = true;
      return false;
    }
    ReadRun(pack_, block_, n);
    pos_ = 0;
    len_ = n;
    return true;
  }

  data::DataPack& pack_;
  uint8_t block_[255] = {};
  int pos_ = 0;
  int len_ = 0;
  bool ended_ = false;
  uint32_t bits_ = 0;
  int count_ = 0;
};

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

struct Dictionary {
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes];
  uint8_t first[kMaxCodes];
  uint16_t length[kMaxCodes];
};

}  // namespace

void DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                    uint8_t* destination, size_t capacity) {
  if (width <= 0 || height <= 0) return;
  const int minCodeSize = data::ReadByte(pack);
  // Larger sizes would need codes beyond the 4,096-entry dictionary: nothing can be decoded.
  if (minCodeSize > kMaxCodeWidth - 1) return;
  if (destination == nullptr) capacity = 0;

  // Rows after the last one that starts inside the destination need not be decoded at all.
  const size_t w = static_cast<size_t>(width);
  int rowsToDecode = 0;
  {
    RowOrder order(height, interlaced);
    for (int n = 0; n < height; ++n) {
      if (static_cast<size_t>(order.Next()) * w < capacity) rowsToDecode = n + 1;
    }
  }

  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;
  Dictionary dict;
  for (int i = 0; i < clearCode; ++i) {
    dict.prefix[i] = 0;
    dict.suffix[i] = static_cast<uint8_t>(i);
    dict.first[i] = static_cast<uint8_t>(i);
    dict.length[i] = 1;
  }
  int codeWidth = minCodeSize + 1;
  int nextFree = clearCode + 2;
  int previous = -1;  // no previous code: just after a clear (or at the start)

  // The not yet written tail of a string that ran past a row end.
  uint8_t pending[kMaxCodes];
  int pendingPos = 0;
  int pendingLen = 0;

  CodeReader in(pack);
  RowOrder order(height, interlaced);
  for (int n = 0; n < rowsToDecode; ++n) {
    const size_t rowStart = static_cast<size_t>(order.Next()) * w;
    uint8_t* row = nullptr;
    int writable = 0;  // bytes of this row that lie inside the destination
    if (rowStart < capacity) {
      row = destination + rowStart;
      writable = static_cast<int>(std::min<size_t>(w, capacity - rowStart));
    }

    int col = 0;
    if (pendingPos < pendingLen) {
      const int count = std::min(pendingLen - pendingPos, width);
      const int kept = std::min(count, writable);
      if (kept > 0) std::memcpy(row, pending + pendingPos, static_cast<size_t>(kept));
      pendingPos += count;
      col = count;
    }

    while (col < width) {
      int code = 0;
      if (!in.Read(codeWidth, code)) return;  // the data ended: the remaining rows are kept
      if (code == clearCode) {
        codeWidth = minCodeSize + 1;
        nextFree = clearCode + 2;
        previous = -1;
        continue;
      }
      if (code == endCode) break;  // an end before the row is full ends the row
      if (previous < 0) {
        if (code > clearCode) break;  // only single-byte codes exist after a clear
      } else if (code < nextFree || (code == nextFree && nextFree < kMaxCodes)) {
        if (nextFree < kMaxCodes) {
          // The new entry is the previous string plus the first byte of this one (which, for
          // the code being defined right now, is the previous string's first byte).
          const int entry = nextFree++;
          dict.prefix[entry] = static_cast<uint16_t>(previous);
          dict.suffix[entry] = code == entry ? dict.first[previous] : dict.first[code];
          dict.first[entry] = dict.first[previous];
          dict.length[entry] = static_cast<uint16_t>(dict.length[previous] + 1);
          if (nextFree >= (1 << codeWidth) && codeWidth < kMaxCodeWidth) ++codeWidth;
        }
      } else {
        break;  // neither in the dictionary nor the next free code: the row ends here
      }
      previous = code;

      const int length = dict.length[code];
      if (col + length <= writable) {
        uint8_t* out = row + col + length - 1;
        int c = code;
        while (c > endCode) {
          *out-- = dict.suffix[c];
          c = dict.prefix[c];
        }
        *out = static_cast<uint8_t>(c);
        col += length;
      } else {
        uint8_t* out = pending + length - 1;
        int c = code;
        while (c > endCode) {
          *out-- = dict.suffix[c];
          c = dict.prefix[c];
        }
        *out = static_cast<uint8_t>(c);
        const int count = std::min(length, width - col);
        const int kept = std::min(count, writable - col);
        if (kept > 0) std::memcpy(row + col, pending, static_cast<size_t>(kept));
        pendingPos = count;
        pendingLen = length;
        col += count;
      }
    }
  }
}

}  // namespace zephrin::graphics
