/*
 * Converts the tests' animation description into the authoring library's file record, has that
 * library produce the bytes, and stores them below the game folder on request. Lists are copied in
 * order, so a loop frame or a frame's hitbox number still points at the same item afterwards.
 */
#include "support/animation_builder.h"

#include "authoring/game_files.h"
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
  authoring::AnimationFile file;
  file.header = desc.header;
  file.sheets = desc.sheets;
  for (const AnimationDesc& a : desc.animations) {
    authoring::AnimationRecord& anim = file.animations.emplace_back();
    anim.speed = a.speed;
    anim.loopFrame = a.loopFrame;
    for (const AnimationFrameDesc& f : a.frames) {
      // The initialiser is positional: swapping two members of the same type here would still
      // compile and quietly move the rectangle or pivot.
      anim.frames.push_back({f.sheet, f.hitbox, f.x, f.y, f.width, f.height, f.pivotX, f.pivotY});
    }
  }
  for (const HitboxDesc& h : desc.hitboxes)
    file.hitboxes.push_back({h.left, h.top, h.right, h.bottom});
  return authoring::AnimationBytes(file);
}

void WriteAnimationFile(const std::filesystem::path& gameDir, const std::string& name,
                        const AnimationFileDesc& desc) {
  WriteFile(gameDir / "Data" / "Animations" / name, BuildAnimationFile(desc));
}

}  // namespace zephrin::testing
