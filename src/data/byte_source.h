// Byte sources for the layout walks of the file formats (data/game_config_layout.h,
// player/animation_layout.h): the engine's open file in the data reader, and a buffer for the
// tools. Both give 0 past the end, as the engine's reader does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/data_pack.h"

namespace zephrin::data {

// The file open in the data reader (the engine's loaders).
struct PackBytes {
  DataPack& pack;
  uint8_t Byte() { return ReadByte(pack); }
};

// A byte source over a buffer for the tools: past the end it gives 0 and remembers where the
// file ran out.
struct ByteCursor {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  size_t pos = 0;
  bool pastEnd = false;

  uint8_t Byte() {
    if (pos < size) return bytes[pos++];
    ++pos;
    pastEnd = true;
    return 0;
  }
  // A length byte and that many bytes, appended to `out` (a std::string or any container of
  // char with push_back).
  template <class Text>
  void TextInto(Text& out) {
    const int length = Byte();
    for (int i = 0; i < length; ++i) out.push_back(static_cast<char>(Byte()));
  }
};

}  // namespace zephrin::data
