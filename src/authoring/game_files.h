// Writers of the game-wide files from plain records: "GameConfig.bin" and the character
// animation files. The JSON forms (json_formats.h) check an author's text and fill these records.
// The formats are described in docs/game-config.md and docs/animation-format.md.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "authoring/files.h"

namespace zephrin::authoring {

// "GameConfig.bin". Texts are cut at 255 characters and lists at 255 entries; the engine keeps
// less of most of them (docs/game-config.md).
struct PlayerEntry {
  std::string animation, script, name;
};
struct StageEntry {
  std::string folder, act, name;
  uint8_t mark = 0;
};
struct GameConfigFile {
  std::string title, subtitle, description;
  std::vector<std::string> scripts;
  std::vector<std::pair<std::string, int32_t>> globals;
  std::vector<std::string> sounds;
  std::vector<PlayerEntry> players;
  // In the file's order: PRESENTATION, REGULAR, SPECIAL, BONUS.
  std::array<std::vector<StageEntry>, 4> stages;
};
Bytes GameConfigBytes(const GameConfigFile& file);

// A character animation file ("Data/Animations/*.ani").
struct AnimationFrameRecord {
  uint8_t sheet = 0;   // 0-3: which of the file's sheet names
  uint8_t hitbox = 0;  // 0-7: which of the file's hitboxes
  uint8_t x = 0, y = 0, width = 0, height = 0;
  int8_t pivotX = 0, pivotY = 0;
};
struct AnimationRecord {
  uint8_t speed = 0;
  uint8_t loopFrame = 0;
  std::vector<AnimationFrameRecord> frames;  // at most 255 are written
};
struct HitboxRecord {  // edges from the player's origin, per variant 0-7
  std::array<int8_t, 8> left = {}, top = {}, right = {}, bottom = {};
};
struct AnimationFile {
  std::array<uint8_t, 5> header = {'Z', 'A', 'N', 'I', 1};  // not read by the engine
  std::array<std::string, 4> sheets;        // names below Data/Sprites/; empty = no sheet
  std::vector<AnimationRecord> animations;  // at most 255 are written
  std::vector<HitboxRecord> hitboxes;       // at most 255 are written
};
Bytes AnimationBytes(const AnimationFile& file);

}  // namespace zephrin::authoring
