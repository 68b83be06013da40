// The whole-game check's reading of a stage folder (check_parts.h): StageConfig.bin, the
// fixed-size chunk and collision files, the background layers and the act files.
#include "authoring/check_parts.h"

namespace zephrin::authoring::checks {
StageConfigRead CheckStageConfig(Findings& f, data::DataPack& pack, const std::string& path) {
  StageConfigRead st;
  Bytes b;
  if (!ReadGameFile(pack, path, b)) return st;
  st.found = true;
  Cursor c{b};
  st.shared = c.U8() == 1;
  c.Skip(96);
  const uint8_t scripts = c.U8();
  for (int i = 0; i < scripts; ++i) st.scripts.push_back(c.Text());
  const uint8_t sounds = c.U8();
  for (int i = 0; i < sounds; ++i) st.sounds.push_back(c.Text());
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
  for (int dir = 0; dir < 2; ++dir) c.Skip(size_t{3} * c.U8());
  for (int l = 0; l < layers && l < 8 && !c.pastEnd; ++l) {
    const uint8_t width = c.U8();
    const uint8_t height = c.U8();
    c.Skip(3);
    // The line-scroll stream runs to FF FF.
    while (!c.pastEnd) {
      if (c.U8() != 0xFF) continue;
      if (c.U8() == 0xFF) break;
      c.U8();
    }
    c.Skip(size_t{width} * height);
  }
  if (c.pastEnd) {
    f.Add(path, "ends early (" + Plural(b.size(), "byte", "bytes") +
                    "): a layer size, an entry count or a line-scroll stream without its FF FF "
                    "end does not match the data");
  }
}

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
    return;
  }
  Cursor c{b};
  c.Skip(c.U8());  // title
  c.Skip(5);       // draw slots and front slot
  const uint8_t width = c.U8();
  const uint8_t height = c.U8();
  c.Skip(size_t{2} * width * height);
  c.Skip(c.U8());
  const uint16_t objects = c.U16BE();
  bool start = false;
  for (int i = 0; i < objects; ++i) {
    const uint8_t type = c.U8();
    const uint8_t property = c.U8();
    c.Skip(4);
    if (type == 1 && property == 0) start = true;
    if (type >= types) used.insert(type);
  }
  if (c.pastEnd) {
    f.Add(path, "ends early (" + Plural(b.size(), "byte", "bytes") +
                    "): the layout size or the object count does not match the data (see "
                    "docs/stage-format.md)");
  } else if (c.pos < b.size()) {
    f.Add(path, Plural(b.size() - c.pos, "byte follows", "bytes follow") +
                    " the object placements and is never read");
  }
  if (width == 0 || height == 0) f.Add(path, "the foreground layout is empty (width or height 0)");
  if (wantsPlayer && !start && !c.pastEnd) {
    f.Add(path,
          "places no player start (an object of type 1 with property value 0): the "
          "stage runs without a player");
  }
  for (int type : used) {
    f.Add(path,
          "places objects of type " + std::to_string(type) + ", but the stage compiles " +
              (types > 2 ? "only types 2-" + std::to_string(types - 1) : "no object scripts") +
              ": they do nothing (types follow the order of the script lists)");
  }
}

}  // namespace zephrin::authoring::checks
