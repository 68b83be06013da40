// The author's watch panel.
#include "engine/watch.h"

#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "script/record_fields.h"

namespace zephrin::engine {
namespace {

// 16.16 fields, shown in pixels too.
bool Fixed(const char* name) {
  // The whole name must match, so a field that merely contains one of these words is shown as a
  // plain integer.
  for (const char* f : {"XPos", "YPos", "XVelocity", "YVelocity", "Speed"}) {
    if (std::strcmp(name, f) == 0) return true;
  }
  return false;
}

// A raw XPos of 98304 becomes "XPos 98304 (1.50 px)". Text beyond the buffer is cut off, not
// overrun.
std::string Line(const char* name, int32_t value) {
  char text[96];
  if (Fixed(name)) {
    std::snprintf(text, sizeof text, "%s %d (%.2f px)", name, value, value / 65536.0);
  } else {
    std::snprintf(text, sizeof text, "%s %d", name, value);
  }
  return text;
}

}  // namespace

std::vector<std::string> WatchLines(const Engine& e, int entity, const std::string& typeName) {
  std::vector<std::string> lines = {"Player 0"};
  const player::PlayerObject& p = e.players.players[0];
  for (const script::PlayerField& f : script::kPlayerFields)
    lines.push_back(Line(f.name, f.read(p)));
  // A slot number outside the table, such as the -1 from ObjectAt, leaves just the player's lines.
  if (entity < 0 || entity >= objects::kEntityCount) return lines;
  const objects::ObjectEntity& o = e.objects.entities[entity];
  if (o.Type == 0) return lines;
  lines.push_back("");
  lines.push_back("Object " + std::to_string(entity) + " (type " + std::to_string(o.Type) +
                  (typeName.empty() ? "" : " " + typeName) + ")");
  for (const script::EntityField& f : script::kEntityFields)
    lines.push_back(Line(f.name, f.read(o)));
  for (int v = 0; v < 8; ++v) {
    lines.push_back(Line(("Value" + std::to_string(v)).c_str(), o.Values[v]));
  }
  return lines;
}

int ObjectAt(const Engine& e, int x, int y) {
  const int32_t scrollX = e.stage.XScrollOffset, scrollY = e.stage.YScrollOffset;
  int found = -1;
  for (int n = 0; n < objects::kEntityCount; ++n) {
    const objects::ObjectEntity& o = e.objects.entities[n];
    // Skips empty slots (0) and the player object (1), so the player cannot be picked.
    if (o.Type < 2) continue;
    const script::ObjectType& type = e.script.objectTypes[o.Type];
    // Summed in 64 bits so that an extreme Frame cannot wrap into the valid range before the
    // check.
    const int64_t index = int64_t{type.frames} + o.Frame;
    if (index < 0 || index >= objects::kSpriteFrameCount) continue;
    const objects::SpriteFrameRecord& f = e.objects.spriteFrames[index];
    // World pixel minus scroll plus pivot: XPos 100 px, scroll 40 and PivotX -16 give left 44, and
    // a Width of 32 covers x 44 to 75.
    const int64_t left = int64_t{o.XPos >> 16} - scrollX + f.PivotX;
    const int64_t top = int64_t{o.YPos >> 16} - scrollY + f.PivotY;
    // A frame without a positive size still counts as one pixel wide or high, so it can be hit.
    const int64_t w = f.Width > 0 ? f.Width : 1, h = f.Height > 0 ? f.Height : 1;
    // No early exit: a later slot overwrites an earlier hit, which is how the highest one wins.
    if (x >= left && x < left + w && y >= top && y < top + h) found = n;
  }
  return found;
}

}  // namespace zephrin::engine
