/*
 * Turns filled records into the bytes of the two binary formats, front to back, with no offsets or
 * padding. Variable lists start with a one-byte count and texts with a one-byte length, so a
 * reader can find a field only by reading all before it. The order of the writes is therefore the
 * format itself, and GameConfigToJson and AnimationToJson read in the same order. Nothing is
 * checked here; what is too long is cut.
 */
#include "authoring/game_files.h"

#include <algorithm>

namespace zephrin::authoring {
namespace {

// Used for both the count byte and the loop after it, so the two agree: 300 entries give the byte
// 255 and 255 entries. A plain cast would write 44 and put the reader out of step.
size_t Count(size_t n) {
  return std::min<size_t>(n, 255);
}

}  // namespace

Bytes GameConfigBytes(const GameConfigFile& file) {
  Bytes out;
  PutText(out, file.title);
  PutText(out, file.subtitle);
  PutText(out, file.description);
  out.push_back(static_cast<uint8_t>(Count(file.scripts.size())));
  for (size_t i = 0; i < Count(file.scripts.size()); ++i) PutText(out, file.scripts[i]);
  out.push_back(static_cast<uint8_t>(Count(file.globals.size())));
  for (size_t i = 0; i < Count(file.globals.size()); ++i) {
    PutText(out, file.globals[i].first);
    const uint32_t v = static_cast<uint32_t>(file.globals[i].second);
    // Highest byte first: 300 becomes 00 00 01 2C and -2 becomes FF FF FF FE.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
  }
  out.push_back(static_cast<uint8_t>(Count(file.sounds.size())));
  for (size_t i = 0; i < Count(file.sounds.size()); ++i) PutText(out, file.sounds[i]);
  out.push_back(static_cast<uint8_t>(Count(file.players.size())));
  for (size_t i = 0; i < Count(file.players.size()); ++i) {
    const PlayerEntry& p = file.players[i];
    PutText(out, p.animation);
    PutText(out, p.script);
    PutText(out, p.name);
  }
  // The lists carry no name or tag, only their place, so an empty one still writes its zero count.
  for (const std::vector<StageEntry>& list : file.stages) {
    out.push_back(static_cast<uint8_t>(Count(list.size())));
    for (size_t i = 0; i < Count(list.size()); ++i) {
      PutText(out, list[i].folder);
      PutText(out, list[i].act);
      PutText(out, list[i].name);
      out.push_back(list[i].mark);
    }
  }
  return out;
}

Bytes AnimationBytes(const AnimationFile& file) {
  Bytes out(file.header.begin(), file.header.end());
  // There is no count before the sheet names: all four are written, an unused one as a single zero
  // byte.
  for (const std::string& name : file.sheets) PutText(out, name);
  out.push_back(static_cast<uint8_t>(Count(file.animations.size())));
  for (size_t a = 0; a < Count(file.animations.size()); ++a) {
    const AnimationRecord& anim = file.animations[a];
    out.push_back(static_cast<uint8_t>(Count(anim.frames.size())));
    out.push_back(anim.speed);
    out.push_back(anim.loopFrame);
    for (size_t f = 0; f < Count(anim.frames.size()); ++f) {
      const AnimationFrameRecord& fr = anim.frames[f];
      out.insert(out.end(), {fr.sheet, fr.hitbox, fr.x, fr.y, fr.width, fr.height,
                             static_cast<uint8_t>(fr.pivotX), static_cast<uint8_t>(fr.pivotY)});
    }
  }
  out.push_back(static_cast<uint8_t>(Count(file.hitboxes.size())));
  for (size_t h = 0; h < Count(file.hitboxes.size()); ++h) {
    const HitboxRecord& box = file.hitboxes[h];
    // The record keeps one array per edge, but the file goes variant by variant, four edges each,
    // 32 bytes a hitbox.
    for (int v = 0; v < 8; ++v) {
      out.insert(out.end(),
                 {static_cast<uint8_t>(box.left[v]), static_cast<uint8_t>(box.top[v]),
                  static_cast<uint8_t>(box.right[v]), static_cast<uint8_t>(box.bottom[v])});
    }
  }
  return out;
}

}  // namespace zephrin::authoring
