// Sine and cosine tables built once at start-up and read by the script functions and the player
// physics. Angles index one full turn divided by the table length.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::base {

struct TrigTables {
  std::array<int32_t, 512> Sin512 = {};  // amplitude 512
  std::array<int32_t, 512> Cos512 = {};
  std::array<int32_t, 256> Sin256 = {};  // amplitude 256
  std::array<int32_t, 256> Cos256 = {};
};

// Sin512/Cos512 truncate 512 x sin/cos toward zero, with the quarter points set exactly; the
// 256-entry tables are the 512 ones at even indexes shifted right by one with sign (so an odd
// negative value rounds down: Sin256[130] is -13, not -12).
void BuildTrigTables(TrigTables& trig);

}  // namespace zephrin::base
