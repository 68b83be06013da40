// Audio file kinds by their first bytes.
#include "platform/audio_sniff.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

namespace zephrin::platform {

// Reads parts of files and recognises audio formats by their signature bytes. RegionLooksLike
// fetches the start of a region with ReadRegionStart and hands the bytes, with the count really
// read, to one of the LooksLike checks, so a short file fails the tests that lie past its end.
// ReadRegion stands apart: it loads a whole region, checks the size limit before allocating and
// accepts only a complete read.
bool ReadRegion(const char* path, uint32_t offset, uint32_t length, uint64_t maxBytes,
                std::vector<uint8_t>& out) {
  std::error_code ec;
  if (path == nullptr || !std::filesystem::is_regular_file(path, ec)) return false;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // Rejecting an offset at or past the end also keeps the subtraction below from wrapping.
  if (ec || offset >= size) return false;
  uint64_t n = size - offset;
  // With 60 bytes left, a length of 0 or 200 gives 60 and a length of 20 gives 20.
  if (length != 0 && length < n) n = length;
  if (n > maxBytes) return false;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0;
  if (ok) {
    try {
      out.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      // Caught here so that the file is still closed on the way out.
      ok = false;
    }
  }
  // After a short read the vector keeps its full size, so its contents count only when the result
  // is true.
  ok = ok && std::fread(out.data(), 1, out.size(), f) == out.size();
  std::fclose(f);
  return ok;
}
namespace {

bool Tag(const uint8_t* b, size_t got, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return got >= at + n && std::memcmp(b + at, tag, n) == 0;
}

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}

}  // namespace

size_t ReadRegionStart(const char* path, uint32_t offset, uint32_t length, uint8_t* out,
                       size_t cap) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return 0;
  size_t got = 0;
  if (length != 0 && length < cap) cap = length;
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) got = std::fread(out, 1, cap, f);
  std::fclose(f);
  return got;
}

bool LooksLikeStream(const uint8_t* b, size_t got) {
  if (Tag(b, got, 0, "RIFF") && Tag(b, got, 8, "WAVE")) return true;
  if (Tag(b, got, 0, "OggS") || Tag(b, got, 0, "fLaC") || Tag(b, got, 0, "ID3")) return true;
  // The first 11 bits must be set: FF FB passes, while FF D8 fails because D8 & E0 is C0.
  return got >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;  // an MPEG audio frame
}

bool LooksLikeModule(const uint8_t* b, size_t got) {
  if (Tag(b, got, 0, "Extended Module:") || Tag(b, got, 0, "IMPM") || Tag(b, got, 44, "SCRM")) {
    return true;
  }
  // Guarantees that the four tag bytes at 1080 to 1083 were read.
  if (got < kAudioSniffSize) return false;
  const uint8_t* t = b + 1080;
  for (const char* tag : {"M.K.", "M!K!", "FLT4", "FLT8"}) {
    if (std::memcmp(t, tag, 4) == 0) return true;
  }
  // Accepts tags such as "6CHN" and "16CH".
  return (IsDigit(t[0]) && std::memcmp(t + 1, "CHN", 3) == 0) ||
         (IsDigit(t[0]) && IsDigit(t[1]) && t[2] == 'C' && t[3] == 'H');
}

bool RegionLooksLike(bool (*looksLike)(const uint8_t*, size_t), const char* path, uint32_t offset,
                     uint32_t length) {
  uint8_t head[kAudioSniffSize];
  return looksLike(head, ReadRegionStart(path, offset, length, head, sizeof(head)));
}

}  // namespace zephrin::platform
