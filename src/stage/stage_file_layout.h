// The byte layouts of a stage folder's "StageConfig.bin" and of an act file ("Act" + act +
// ".bin"), written down once. The engine's stage loader (stage_loader.cpp) and the whole-game
// check walk the files through these functions, each with its byte source (data/byte_source.h)
// and a sink for the parts. docs/stage-format.md describes both files for game authors.
//
// "StageConfig.bin":
//   SharedScripts(flag)                 byte 0: 1 asks for the game-wide object scripts
//   Colour(i, red, green, blue)         i = 0..31, palette entries 96-127
//   ScriptCount(n)  Script(in, i)       the stage's object scripts, a text each
//   SoundCount(n)   Sound(in, i)        its sound effects, a text each
// A text part is handed the source, so each reader keeps the text its own way (cut into a fixed
// buffer, kept whole, or skipped).
//
// Act file:
//   Title(in)                           a text
//   Slots(active, front)                the four draw slots, then the front slot
//   LayoutSize(width, height)           in chunks
//   LayoutCell(x, y, chunk)             width x height big-endian 16-bit chunk numbers, by rows
//   (a count byte and that many bytes that nothing reads)
//   ObjectCount(n)                      big-endian 16-bit
//   Placement(i, type, property, x, y)  x and y big-endian 16-bit pixel positions
#pragma once

#include <cstdint>

namespace zephrin::stage {

inline constexpr int kStageConfigColours = 32;

template <class In>
uint16_t ReadBigEndian16(In& in) {
  const uint16_t high = in.Byte();
  return static_cast<uint16_t>((high << 8) | in.Byte());
}

template <class In, class Out>
void WalkStageConfig(In& in, Out& out) {
  out.SharedScripts(in.Byte() == 1);
  for (int i = 0; i < kStageConfigColours; ++i) {
    const uint8_t red = in.Byte();
    const uint8_t green = in.Byte();
    const uint8_t blue = in.Byte();
    out.Colour(i, red, green, blue);
  }
  const int scripts = in.Byte();
  out.ScriptCount(scripts);
  for (int i = 0; i < scripts; ++i) out.Script(in, i);
  const int sounds = in.Byte();
  out.SoundCount(sounds);
  for (int i = 0; i < sounds; ++i) out.Sound(in, i);
}

template <class In, class Out>
void WalkActFile(In& in, Out& out) {
  out.Title(in);
  uint8_t active[4];
  for (uint8_t& slot : active) slot = in.Byte();
  out.Slots(active, in.Byte());
  const uint8_t width = in.Byte();
  const uint8_t height = in.Byte();
  out.LayoutSize(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out.LayoutCell(x, y, ReadBigEndian16(in));
  }
  const int extra = in.Byte();
  for (int i = 0; i < extra; ++i) in.Byte();
  const uint16_t objects = ReadBigEndian16(in);
  out.ObjectCount(objects);
  for (int i = 0; i < objects; ++i) {
    const uint8_t type = in.Byte();
    const uint8_t property = in.Byte();
    const uint16_t x = ReadBigEndian16(in);
    const uint16_t y = ReadBigEndian16(in);
    out.Placement(i, type, property, x, y);
  }
}

}  // namespace zephrin::stage
