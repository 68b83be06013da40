// Little- and big-endian integers in byte buffers: appends for the writers of every file format,
// and reads from a position known to hold the bytes (callers check the length first).
#pragma once

#include <cstdint>
#include <vector>

namespace zephrin::base {

inline void Put16LE(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32LE(std::vector<uint8_t>& out, uint32_t v) {
  Put16LE(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16LE(out, static_cast<uint16_t>(v >> 16));
}

inline void Put16BE(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
}

inline uint16_t Get16LE(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t Get32LE(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline uint32_t Get32BE(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

}  // namespace zephrin::base
