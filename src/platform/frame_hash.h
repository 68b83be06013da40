// The 64-bit FNV-1a hash of a frame's bytes, used by replays and the headless runner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zephrin::platform {

uint64_t Fnv1a64(const uint8_t* bytes, size_t count);

// 16 lower-case hex digits.
std::string HashHex(uint64_t hash);

}  // namespace zephrin::platform
