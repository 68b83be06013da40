// The author's watch panel.
#include "engine/watch.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "script/record_fields.h"

namespace zephrin::engine {
namespace {

// Turns engine state into labelled text lines and turns clicks into a picked object slot. Each
// field is named by a pin key that packs source, slot and field number; PinnedField is the one
// place that unpacks it, so the pinned section and the ordinary sections read values the same way.
// The panel stores only keys and a slot number, never values, so every call of WatchPanelLines
// shows the engine as it is then.
constexpr int32_t kEntityFieldCount = static_cast<int32_t>(std::size(script::kEntityFields));
constexpr int32_t kPlayerFieldCount = static_cast<int32_t>(std::size(script::kPlayerFields));

// 16.16 fields, shown in pixels too.
bool Fixed(const char* name) {
  for (const char* f : {"XPos", "YPos", "XVelocity", "YVelocity", "Speed"}) {
    if (std::strcmp(name, f) == 0) return true;
  }
  return false;
}

// Lines written into the caller's array, cut at its capacity.
struct LineWriter {
  platform::PanelLine* out;
  int capacity;
  int count = 0;
  void Heading(const char* text) { Add(platform::kPanelHeading, -1, "%s", text); }
  void Field(const char* prefix, const char* name, int32_t value, int32_t pin, uint8_t kind) {
    if (Fixed(name)) {
      // 65536 units make one pixel, so 98304 is written as "98304 (1.50 px)".
      Add(kind, pin, "%s%s %d (%.2f px)", prefix, name, value, value / 65536.0);
    } else {
      Add(kind, pin, "%s%s %d", prefix, name, value);
    }
  }
  __attribute__((format(printf, 4, 5))) void Add(uint8_t kind, int32_t pin, const char* format,
                                                 ...) {
    // Lines past the capacity are dropped and not counted, so callers can go on adding without a
    // check and the count still fits the array.
    if (count >= capacity) return;
    platform::PanelLine& line = out[count++];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line.text, sizeof line.text, format, args);
    va_end(args);
    line.pin = pin;
    line.kind = kind;
  }
};

// Writes the field a pin key names, with `prefix` before its name; false when the key names no
// field (a global the game no longer declares, a field past the tables).
bool PinnedField(const Engine& e, int32_t pin, uint8_t kind, const char* prefix, LineWriter& w) {
  // Undoes WatchPin: 3 << 28 | 41 << 12 | 5 gives source 3, slot 41, field 5. A field number has
  // 12 bits; 4096 or more would spill into the slot.
  const int32_t source = pin >> 28, slot = pin >> 12 & 0xFFFF, field = pin & 0xFFF;
  if (source == kWatchGlobal) {
    if (field >= e.config.globalCount) return false;
    // A name the game configuration filled to its capacity has no terminator of its own.
    const auto& stored = e.config.globalNames[field];
    char name[sizeof stored + 1] = {};
    std::memcpy(name, stored.data(), sizeof stored);
    w.Field(prefix, name, e.config.globalValues[field], pin, kind);
  } else if (source == kWatchPlayer) {
    if (field >= kPlayerFieldCount) return false;
    const script::PlayerField& f = script::kPlayerFields[field];
    w.Field(prefix, f.name, f.read(e.players.players[0]), pin, kind);
  } else if (source == kWatchObject) {
    // The eight field numbers after the table stand for the object's Values, so table size + 2 is
    // Value2.
    if (slot >= objects::kEntityCount || field >= kEntityFieldCount + 8) return false;
    const objects::ObjectEntity& o = e.objects.entities[slot];
    if (field < kEntityFieldCount) {
      const script::EntityField& f = script::kEntityFields[field];
      w.Field(prefix, f.name, f.read(o), pin, kind);
    } else {
      char name[8];
      std::snprintf(name, sizeof name, "Value%d", field - kEntityFieldCount);
      w.Field(prefix, name, o.Values[field - kEntityFieldCount], pin, kind);
    }
  } else {
    return false;
  }
  return true;
}

bool Pinned(const WatchPanel& panel, int32_t pin) {
  for (int32_t i = 0; i < panel.pinCount; ++i) {
    if (panel.pins[i] == pin) return true;
  }
  return false;
}

// A field line in its own section, marked when it is pinned too.
void Field(const Engine& e, const WatchPanel& panel, int32_t pin, LineWriter& w) {
  // The result can be ignored, since the callers count only through fields that exist.
  PinnedField(e, pin, Pinned(panel, pin) ? platform::kPanelPinned : platform::kPanelField, "", w);
}

}  // namespace

bool TogglePin(WatchPanel& panel, int32_t pin) {
  for (int32_t i = 0; i < panel.pinCount; ++i) {
    if (panel.pins[i] != pin) continue;
    // Closes the gap so the remaining pins stay in the order they were added.
    for (int32_t j = i + 1; j < panel.pinCount; ++j) panel.pins[j - 1] = panel.pins[j];
    --panel.pinCount;
    return true;
  }
  // Tested only after the search, so a full panel can still unpin.
  if (panel.pinCount >= kWatchPinCapacity) return false;
  panel.pins[panel.pinCount++] = pin;
  return true;
}

int ObjectAt(const Engine& e, int x, int y) {
  const int32_t scrollX = e.stage.XScrollOffset, scrollY = e.stage.YScrollOffset;
  int found = -1;
  for (int n = 0; n < objects::kEntityCount; ++n) {
    const objects::ObjectEntity& o = e.objects.entities[n];
    // Type 0 marks an empty slot and type 1 the player object, so a click picks neither.
    if (o.Type < 2) continue;
    const script::ObjectType& type = e.script.objectTypes[o.Type];
    // The type's first frame plus the object's own frame number, added in 64 bits so that the sum
    // cannot overflow before the range test.
    const int64_t index = int64_t{type.frames} + o.Frame;
    if (index < 0 || index >= objects::kSpriteFrameCount) continue;
    const objects::SpriteFrameRecord& f = e.objects.spriteFrames[index];
    // At 100 pixels, with scroll 40, pivot -16 and width 32, the box starts at 44 and covers x 44
    // to 75.
    const int64_t left = int64_t{o.XPos >> 16} - scrollX + f.PivotX;
    const int64_t top = int64_t{o.YPos >> 16} - scrollY + f.PivotY;
    // A frame with no size still counts as one pixel, so its object can be clicked.
    const int64_t w = f.Width > 0 ? f.Width : 1, h = f.Height > 0 ? f.Height : 1;
    // The loop goes on after a hit, so a later slot replaces an earlier one.
    if (x >= left && x < left + w && y >= top && y < top + h) found = n;
  }
  return found;
}

void PickAt(const Engine& e, WatchPanel& panel, int x, int y) {
  panel.picked = ObjectAt(e, x, y);
}

int WatchPanelLines(const Engine& e, const WatchPanel& panel, const char* typeName,
                    platform::PanelLine* out, int capacity) {
  LineWriter w{out, capacity};
  if (panel.pinCount > 0) {
    w.Heading("Pinned");
    for (int32_t i = 0; i < panel.pinCount; ++i) {
      const int32_t pin = panel.pins[i];
      // An object pin names a slot, not the object in it, so it goes on showing the slot when
      // another object takes it over.
      char prefix[24] = "";
      if (pin >> 28 == kWatchObject)
        std::snprintf(prefix, sizeof prefix, "Object %d ", pin >> 12 & 0xFFFF);
      if (pin >> 28 == kWatchPlayer) std::snprintf(prefix, sizeof prefix, "Player 0 ");
      if (!PinnedField(e, pin, platform::kPanelPinned, prefix, w)) {
        // The line keeps its key, so this pin can still be toggled off.
        w.Add(platform::kPanelPinned, pin, "(a field no longer there)");
      }
    }
  }
  if (e.config.globalCount > 0) {
    w.Heading("Globals");
    for (int32_t g = 0; g < e.config.globalCount; ++g) {
      Field(e, panel, WatchPin(kWatchGlobal, 0, g), w);
    }
  }
  w.Heading("Player 0");
  for (int32_t f = 0; f < kPlayerFieldCount; ++f) {
    Field(e, panel, WatchPin(kWatchPlayer, 0, f), w);
  }
  const int32_t slot = panel.picked;
  // An emptied slot brings back the hint but not a new pick: the slot number stays, and an object
  // that appears there later is shown.
  if (slot < 0 || slot >= objects::kEntityCount || e.objects.entities[slot].Type == 0) {
    w.Heading("(click an object to watch it)");
    return w.count;
  }
  const uint8_t type = e.objects.entities[slot].Type;
  if (typeName != nullptr && typeName[0] != 0) {
    w.Add(platform::kPanelHeading, -1, "Object %d (type %u %s)", slot, unsigned{type}, typeName);
  } else {
    w.Add(platform::kPanelHeading, -1, "Object %d (type %u)", slot, unsigned{type});
  }
  for (int32_t f = 0; f < kEntityFieldCount + 8; ++f) {
    Field(e, panel, WatchPin(kWatchObject, slot, f), w);
  }
  return w.count;
}

}  // namespace zephrin::engine
