// 32-bit arithmetic that wraps around like the machine's (two's complement) instead of being
// undefined on overflow. Positions, speeds and script values are signed 32-bit; sums and products
// that leave that range must wrap, because games and recorded runs can observe the wrapped value.
#pragma once

#include <cstdint>

namespace zephrin {

// The low 32 bits of v, as a signed value.
inline constexpr int32_t Wrap32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
inline constexpr int32_t AddWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline constexpr int32_t SubWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline constexpr int32_t MulWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Shifts use the low five bits of the count, as the processor does: a count of 33 shifts by 1.
inline constexpr int32_t ShiftLeftWrap(int32_t a, int32_t count) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) << (count & 31));
}
// Whole pixels to 16.16.
inline constexpr int32_t Fixed(int32_t pixels) {
  return static_cast<int32_t>(static_cast<uint32_t>(pixels) << 16);
}

}  // namespace zephrin
