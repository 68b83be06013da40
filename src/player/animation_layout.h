// The byte layout of a character animation file ("Data/Animations/..."), written down once. The
// engine's loader (animation.cpp), the whole-game check and the JSON converter walk the file
// through it, each with its byte source (data/byte_source.h) and a sink for the parts:
//   Sheet(in, j)                          j = 0..3, a text each (the sink reads or skips it)
//   AnimationCount(n)
//   Animation(a, frameCount, speed, loopFrame)
//   Frame(a, f, bytes)                    sheet, hitbox, x, y, width, height, pivot x, pivot y
//   HitboxCount(n)
//   Hitbox(h, v)                          v[variant][left, top, right, bottom], 8 variants
// The file starts with five header bytes that nothing reads.
#pragma once

#include <cstdint>

namespace zephrin::player {

inline constexpr int kAnimationFileHeader = 5;
inline constexpr int kFrameRecordBytes = 8;
inline constexpr int kHitboxFileVariants = 8;

template <class In, class Out>
void WalkAnimationFile(In& in, Out& out) {
  for (int i = 0; i < kAnimationFileHeader; ++i) in.Byte();
  for (int j = 0; j < 4; ++j) out.Sheet(in, j);
  const int animations = in.Byte();
  out.AnimationCount(animations);
  for (int a = 0; a < animations; ++a) {
    const uint8_t frameCount = in.Byte();
    const uint8_t speed = in.Byte();
    const uint8_t loopFrame = in.Byte();
    out.Animation(a, frameCount, speed, loopFrame);
    for (int f = 0; f < frameCount; ++f) {
      uint8_t bytes[kFrameRecordBytes];
      for (uint8_t& b : bytes) b = in.Byte();
      out.Frame(a, f, bytes);
    }
  }
  const int hitboxes = in.Byte();
  out.HitboxCount(hitboxes);
  for (int h = 0; h < hitboxes; ++h) {
    int8_t v[kHitboxFileVariants][4];
    for (auto& variant : v) {
      for (int8_t& side : variant) side = static_cast<int8_t>(in.Byte());
    }
    out.Hitbox(h, v);
  }
}

}  // namespace zephrin::player
