// The whole-game check's reading of a stage folder (check_parts.h): StageConfig.bin, the
// fixed-size chunk and collision files, the background layers and the act files, and the sprite
// sheets a stage loads when it plays.
#include <algorithm>

#include "authoring/check_parts.h"
#include "engine/main_loop.h"
#include "engine/start_in_stage.h"
#include "graphics/sheet_store.h"
#include "platform/headless/headless.h"
#include "stage/stage_file_layout.h"

namespace zephrin::authoring::checks {
namespace {

// 4194304 as "4,194,304".
std::string Grouped(uint64_t n) {
  // Commas are placed by counting the digits still to come: one goes in wherever that count is a
  // multiple of three. "4194304" has seven digits, so they fall at i = 1 (six left) and i = 4
  // (three left). The i > 0 test keeps "123456" from starting with a comma.
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A stage's scripts are a stranger's code: a loop without end is cut short as in the author's
// mode, and a handful of ticks is enough for the sheets that Startup subs and first frames load.
constexpr uint32_t kStageLoopLimit = 1000000;
// The loop in CheckStageSheets also ends sooner if the engine stops running.
constexpr int kStageTicks = 3;

// A whole sheet in memory with no pixel of colour 0, its four corners of one colour that is not
// its only one: a picture on a solid background. A block of one colour is taken as meant.
bool Unmasked(graphics::GraphicsState& g, const graphics::SpriteSheet& sheet) {
  const size_t size = graphics::SheetCapacity(g, sheet);
  // A sheet held in part is passed over, because its last row, and with it two of the corners
  // tested below, would lie outside the pixels that can be read. The zero test also covers the
  // reads of p[0] and p[w - 1].
  if (size == 0 || size != graphics::SheetSize(sheet)) return false;
  const uint8_t* p = graphics::SheetPixels(g, sheet);
  if (std::find(p, p + size, 0) != p + size) return false;
  const size_t w = static_cast<size_t>(sheet.width);
  const uint8_t corner = p[0];
  // Rows lie one after the other, so a 4x3 sheet (size 12) has its corners at 0, 3, 8 and 11.
  if (p[w - 1] != corner || p[size - w] != corner || p[size - 1] != corner) return false;
  return std::find_if(p, p + size, [corner](uint8_t v) { return v != corner; }) != p + size;
}

// The names of "StageConfig.bin", kept whole; its colours are not checked.
struct StageConfigNames {
  // A reference to the caller's result: the walk fills it directly, and the names read before a
  // file ends early stay in it.
  StageConfigRead& st;
  void SharedScripts(bool shared) { st.shared = shared; }
  void Colour(int, uint8_t, uint8_t, uint8_t) {}
  void ScriptCount(int) {}
  void Script(Cursor& c, int) { st.scripts.push_back(c.Text()); }
  void SoundCount(int) {}
  void Sound(Cursor& c, int) { st.sounds.push_back(c.Text()); }
};

// What the check looks at in an act file: the layout's size, whether a player start is placed,
// and the object types placed past the ones the stage compiles (`types`).
struct ActPlacements {
  int types;
  std::set<int>& used;
  uint8_t width = 0, height = 0;
  bool start = false;

  // The length byte and the text have to be taken off the cursor although the title is not used,
  // or the walk would read the next field from the middle of it.
  void Title(Cursor& c) { c.Skip(c.U8()); }
  void Slots(const uint8_t*, uint8_t) {}
  void LayoutSize(uint8_t w, uint8_t h) {
    width = w;
    height = h;
  }
  void LayoutCell(int, int, uint16_t) {}
  void ObjectCount(int) {}
  void Placement(int, uint8_t type, uint8_t property, uint16_t, uint16_t) {
    // Both values must match; an object of type 1 with another property value does not count as a
    // start.
    if (type == 1 && property == 0) start = true;
    // `types` is one past the last compiled type: with 5, type 4 passes and type 5 is noted. The
    // set keeps a type once, however many objects of it are placed.
    if (type >= types) used.insert(type);
  }
};

}  // namespace

// Runs the stage in a real engine on headless devices, then reads the engine's sheet table. This
// finds the sheets that scripts ask for while they run, which reading the stage's files alone
// would not show.
void CheckStageSheets(Findings& f, const std::string& gameDir, int list, int pos,
                      const std::string& stagePath) {
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  platform::headless::HeadlessBackend devices;
  e.platform = devices.Devices();
  e.pack.root = gameDir;
  engine::StartUp(e);
  e.script.loopLimit = kStageLoopLimit;
  // A stage that cannot be started adds no finding here.
  if (!engine::StartInStage(e, static_cast<uint8_t>(list), pos, 0)) return;
  for (int i = 0; i < kStageTicks && e.core.running != 0; ++i) {
    // Set again so that a tick starts with the full limit, whatever the one before left there.
    e.script.loopLimit = kStageLoopLimit;
    engine::Tick(e);
  }
  graphics::GraphicsState& g = e.gfx;
  struct Sheet {
    std::string name;
    uint64_t size;
    int width, height;
  };
  std::vector<Sheet> sheets;
  for (const graphics::SpriteSheet& sheet : g.SpriteSheets) {
    const std::string name = sheet.name;
    // rfind at position 0 is a prefix test. It also drops slots with an empty name, which has to
    // happen before back() is called on it. A name ending in 'v' is taken as a video.
    if (name.rfind("Data/Sprites/", 0) != 0 || name.back() == 'v') continue;  // no video
    // Noted whether or not the masking test below finds something, since the memory message lists
    // the sheets by size.
    sheets.push_back({name, graphics::SheetSize(sheet), sheet.width, sheet.height});
    if (Unmasked(g, sheet)) {
      f.Add(name, "has no pixel of colour 0, the transparent one, and its corners are all colour " +
                      std::to_string(graphics::SheetPixels(g, sheet)[0]) +
                      ": every frame cut from it is drawn as a solid rectangle, that background "
                      "and all; give the picture a transparent background (an alpha channel in "
                      "the PNG that zephrin-tool sprites reads, or palette entry 0 in a GIF)");
    }
  }
  // GfxMemoryUsed may pass the memory's size, and that excess is what is reported; a stage that
  // fills the memory exactly is fine.
  if (g.GfxMemoryUsed <= graphics::kGfxMemorySize) return;
  // Largest first, so the sheets most worth shrinking lead the message; sheets of equal size keep
  // their order in the table.
  std::stable_sort(sheets.begin(), sheets.end(),
                   [](const Sheet& a, const Sheet& b) { return a.size > b.size; });
  std::string named;
  for (const Sheet& s : sheets) {
    named += (named.empty() ? "" : ", ") + s.name + " " + std::to_string(s.width) + "x" +
             std::to_string(s.height) + " (" + Grouped(s.size) + ")";
  }
  f.Add(stagePath, "the sprite sheets of this stage take " + Grouped(g.GfxMemoryUsed) +
                       " bytes of the " + Grouped(graphics::kGfxMemorySize) +
                       " of graphics memory: " + named +
                       "; what lies past the end is not drawn (the HUD and sprites vanish, and "
                       "the engine says \"End of Graphics Buffer has been reached!\"); make "
                       "sheets smaller (crop empty space, share one sheet between objects) or "
                       "load fewer in this stage");
}

// A missing file adds no finding: the result comes back with `found` false and the caller decides
// what that means.
StageConfigRead CheckStageConfig(Findings& f, data::DataPack& pack, const std::string& path) {
  StageConfigRead st;
  Bytes b;
  if (!ReadGameFile(pack, path, b)) return st;
  st.found = true;
  Cursor c{b};
  StageConfigNames names{st};
  stage::WalkStageConfig(c, names);
  // Tested before the leftover bytes, because the two cases exclude each other: a cursor past the
  // end has nothing left to count.
  if (c.pastEnd) {
    f.Add(path, "ends early (" + Plural(b.size(), "byte", "bytes") +
                    "): a count or a name length does not match the data (see "
                    "docs/stage-format.md)");
  } else if (c.pos < b.size()) {
    f.Add(path, Plural(b.size() - c.pos, "byte follows", "bytes follow") +
                    " the sound effect names and is never read: a count does not match");
  }
  for (const std::string& name : st.scripts) {
    if (HasControlBytes(name)) {
      f.Add(path, "script name " + Shown(name) +
                      " holds control bytes: the file's layout looks wrong (a count or a name "
                      "length is off)");
      // One wrong length shifts the names after it too, so the first bad name is reported and the
      // rest are left out.
      break;
    }
  }
  return st;
}

void CheckFixedSize(Findings& f, data::DataPack& pack, const std::string& path, size_t size,
                    const char* whenMissing) {
  Bytes b;
  if (!ReadGameFile(pack, path, b)) {
    f.Add(path, std::string("does not exist: ") + whenMissing);
  } else if (b.size() != size) {
    f.Add(path, "is " + Plural(b.size(), "byte", "bytes") + " long; the engine reads exactly " +
                    std::to_string(size) +
                    (b.size() < size ? " (the rest reads as zeros)" : " (the rest is ignored)"));
  }
}

void CheckBackgrounds(Findings& f, data::DataPack& pack, const std::string& path) {
  Bytes b;
  if (!ReadGameFile(pack, path, b)) return;  // optional: no background layers
  Cursor c{b};
  const uint8_t layers = c.U8();
  // Two lists follow the layer count, each a count byte and then three bytes per entry: a count of
  // 2 skips 6 bytes.
  for (int dir = 0; dir < 2; ++dir) c.Skip(size_t{3} * c.U8());
  // At most 8 layers are walked, whatever the count byte says. The pastEnd test ends the loop at
  // the first layer that runs out of data.
  for (int l = 0; l < layers && l < 8 && !c.pastEnd; ++l) {
    const uint8_t width = c.U8();
    const uint8_t height = c.U8();
    c.Skip(3);
    // The line-scroll stream runs to FF FF.
    while (!c.pastEnd) {
      // A byte other than FF stands alone, FF FF ends the stream, and FF with another byte takes
      // one more byte after it. So 05 FF 07 20 FF FF is read as 05, then FF 07 20, then the end.
      if (c.U8() != 0xFF) continue;
      if (c.U8() == 0xFF) break;
      c.U8();
    }
    // The layer's layout follows its stream, one byte for each cell.
    c.Skip(size_t{width} * height);
  }
  if (c.pastEnd) {
    f.Add(path, "ends early (" + Plural(b.size(), "byte", "bytes") +
                    "): a layer size, an entry count or a line-scroll stream without its FF FF "
                    "end does not match the data");
  }
}

// One of the five files is enough, so a folder with some files missing still counts as a stage.
// `folder` must end in a slash, since the names are appended to it as they are.
bool StageFolderExists(data::DataPack& pack, const std::string& folder) {
  for (const char* name : {"StageConfig.bin", "16x16Tiles.gif", "128x128Tiles.bin",
                           "CollisionMasks.bin", "Backgrounds.bin"}) {
    if (GameFileExists(pack, folder + name)) return true;
  }
  return false;
}

void CheckActFile(Findings& f, data::DataPack& pack, const std::string& path, int types,
                  bool wantsPlayer) {
  std::set<int> used;
  Bytes b;
  if (!ReadGameFile(pack, path, b)) {
    f.Add(path, "does not exist: the stage has no layout and no objects");
    // Going on with no data would add findings about an early end and an empty layout for the same
    // cause.
    return;
  }
  Cursor c{b};
  ActPlacements act{types, used};
  stage::WalkActFile(c, act);
  const uint8_t width = act.width;
  const uint8_t height = act.height;
  const bool start = act.start;
  if (c.pastEnd) {
    f.Add(path, "ends early (" + Plural(b.size(), "byte", "bytes") +
                    "): the layout size or the object count does not match the data (see "
                    "docs/stage-format.md)");
  } else if (c.pos < b.size()) {
    f.Add(path, Plural(b.size() - c.pos, "byte follows", "bytes follow") +
                    " the object placements and is never read");
  }
  if (width == 0 || height == 0) f.Add(path, "the foreground layout is empty (width or height 0)");
  // In a file that ends early the start may be among the placements that could not be read, so its
  // absence is not reported.
  if (wantsPlayer && !start && !c.pastEnd) {
    f.Add(path,
          "places no player start (an object of type 1 with property value 0): the "
          "stage runs without a player");
  }
  // The set is ordered, so the messages come out by rising type number. With `types` 5 the text
  // says "only types 2-4"; with 2 there are no object scripts to name.
  for (int type : used) {
    f.Add(path,
          "places objects of type " + std::to_string(type) + ", but the stage compiles " +
              (types > 2 ? "only types 2-" + std::to_string(types - 1) : "no object scripts") +
              ": they do nothing (types follow the order of the script lists)");
  }
}

}  // namespace zephrin::authoring::checks
