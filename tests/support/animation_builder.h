// Character animation files ("Data/Animations/...") from a compact description, for tests, the
// demo game's build and tools. Plain functions over plain records with no test framework in
// them; the bytes come from the authoring library's writer. The format is described in
// docs/animation-format.md.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zephrin::testing {

using Bytes = std::vector<uint8_t>;

// One frame: a rectangle of one of the character's four sheets, its hitbox, and the offset from
// the player's origin to the rectangle's top-left corner.
struct AnimationFrameDesc {
  uint8_t sheet = 0;   // 0-3: which of the file's sheet names
  uint8_t hitbox = 0;  // 0-7: which of the file's hitboxes
  uint8_t x = 0, y = 0, width = 0, height = 0;
  int8_t pivotX = 0, pivotY = 0;
};

struct AnimationDesc {
  uint8_t speed = 0;      // added to the animation timer each game frame; 240 = a frame per frame
  uint8_t loopFrame = 0;  // frame that follows the last one
  std::vector<AnimationFrameDesc> frames = {};  // at most 255 are written
};

// Edges in pixels from the player's origin, per variant 0-7.
struct HitboxDesc {
  std::array<int8_t, 8> left = {}, top = {}, right = {}, bottom = {};
};
// The same box in all eight variants.
HitboxDesc UniformHitbox(int8_t left, int8_t top, int8_t right, int8_t bottom);

struct AnimationFileDesc {
  std::array<uint8_t, 5> header = {'Z', 'A', 'N', 'I', 1};  // not read by the engine
  std::array<std::string, 4> sheets = {};      // names below Data/Sprites/; empty = no sheet
  std::vector<AnimationDesc> animations = {};  // animation 0 first; at most 255 are written
  std::vector<HitboxDesc> hitboxes = {};       // at most 255 are written
};

Bytes BuildAnimationFile(const AnimationFileDesc& desc);

// Writes the file as <gameDir>/Data/Animations/<name>, folders created on the way.
void WriteAnimationFile(const std::filesystem::path& gameDir, const std::string& name,
                        const AnimationFileDesc& desc);

}  // namespace zephrin::testing
