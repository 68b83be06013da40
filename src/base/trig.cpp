/*
 * Fills the 512-step tables from the maths library, then derives the 256-step ones from their even
 * entries, so the quarter points must be set before the halving.
 */
#include "base/trig.h"

#include <cmath>

namespace zephrin::base {

void BuildTrigTables(TrigTables& trig) {
  constexpr double kTurn = 2.0 * 3.14159265358979323846;
  for (int i = 0; i < 512; ++i) {
    trig.Sin512[i] = static_cast<int32_t>(512.0 * std::sin(kTurn * i / 512.0));
    trig.Cos512[i] = static_cast<int32_t>(512.0 * std::cos(kTurn * i / 512.0));
  }
  // Truncation would turn a result just under 512 into 511.
  trig.Sin512[0] = 0;
  trig.Sin512[128] = 512;
  trig.Sin512[256] = 0;
  trig.Sin512[384] = -512;
  trig.Cos512[0] = 512;
  trig.Cos512[128] = 0;
  trig.Cos512[256] = -512;
  trig.Cos512[384] = 0;
  for (int i = 0; i < 256; ++i) {
    trig.Sin256[i] = trig.Sin512[2 * i] >> 1;
    trig.Cos256[i] = trig.Cos512[2 * i] >> 1;
  }
}

}  // namespace zephrin::base
