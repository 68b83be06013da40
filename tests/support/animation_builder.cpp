#include "support/animation_builder.h"

#include <algorithm>

#include "support/game_builder.h"

namespace zephrin::testing {

HitboxDesc UniformHitbox(int8_t left, int8_t top, int8_t right, int8_t bottom) {
  HitboxDesc h;
  h.left.fill(left);
  h.top.fill(top);
  h.right.fill(right);
  h.bottom.fill(bottom);
  return h;
}

Bytes BuildAnimationFile(const AnimationFileDesc& desc) {
  Bytes out(desc.header.begin(), desc.header.end());
  for (const std::string& name : desc.sheets) PutText(out, name);
  const size_t animations = std::min<size_t>(desc.animations.size(), 255);
  out.push_back(static_cast<uint8_t>(animations));
  for (size_t a = 0; a < animations; ++a) {
    const AnimationDesc& anim = desc.animations[a];
    const size_t frames = std::min<size_t>(anim.frames.size(), 255);
    out.push_back(static_cast<uint8_t>(frames));
    out.push_back(anim.speed);
    out.push_back(anim.loopFrame);
    for (size_t f = 0; f < frames; ++f) {
      const AnimationFrameDesc& fr = anim.frames[f];
      out.insert(out.end(), {fr.sheet, fr.hitbox, fr.x, fr.y, fr.width, fr.height,
                             static_cast<uint8_t>(fr.pivotX), static_cast<uint8_t>(fr.pivotY)});
    }
  }
  const size_t hitboxes = std::min<size_t>(desc.hitboxes.size(), 255);
  out.push_back(static_cast<uint8_t>(hitboxes));
  for (size_t h = 0; h < hitboxes; ++h) {
    const HitboxDesc& box = desc.hitboxes[h];
    for (int v = 0; v < 8; ++v) {
      out.insert(out.end(),
                 {static_cast<uint8_t>(box.left[v]), static_cast<uint8_t>(box.top[v]),
                  static_cast<uint8_t>(box.right[v]), static_cast<uint8_t>(box.bottom[v])});
    }
  }
  return out;
}

void WriteAnimationFile(const std::filesystem::path& gameDir, const std::string& name,
                        const AnimationFileDesc& desc) {
  WriteFile(gameDir / "Data" / "Animations" / name, BuildAnimationFile(desc));
}

}  // namespace zephrin::testing
