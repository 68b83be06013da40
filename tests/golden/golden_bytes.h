// Golden byte fixtures: files transcribed by hand from the format guides in docs/, kept as
// annotated hex text in tests/fixtures/golden/. A fixture holds bytes as pairs of hex digits,
// runs "XX*N" (N times the byte XX, N in decimal) and texts in double quotes (their characters,
// no length byte), separated by spaces or line ends; "#" starts a comment to the end of the
// line. Writers and readers are both held to them, so a layout mistake that a writer and a
// reader share still fails.
#pragma once

#include <string>

#include "support/game_builder.h"

namespace zephrin::testing {

// The bytes of tests/fixtures/golden/NAME. A fixture that cannot be read or holds anything else
// fails the calling test (and gives no bytes).
Bytes GoldenBytes(const std::string& name);

// Parses fixture text; false with a reason on anything but bytes, runs, texts and comments.
bool ParseGolden(const std::string& text, Bytes& out, std::string& why);

}  // namespace zephrin::testing
