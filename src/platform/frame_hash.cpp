/*
 * Folds bytes into a 64-bit FNV-1a hash and prints such a hash as fixed-width text.
 */
#include "platform/frame_hash.h"

#include <cstdio>

namespace zephrin::platform {

uint64_t Fnv1a64(const uint8_t* bytes, size_t count) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < count; ++i) {
    h ^= bytes[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string HashHex(uint64_t hash) {
  // Sixteen digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace zephrin::platform
