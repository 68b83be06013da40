// The parts of the whole-game check (check.h), one file per format, each reading its files the
// way the engine reads them and reporting, with byte offsets and plain words, where the engine
// would silently misread:
//   check_common.cpp     findings, names, files read through the engine's data reader
//   check_config.cpp     the game configuration (walked with the engine's layout)
//   check_pictures.cpp   GIF, BMP and GFX sheets
//   check_animation.cpp  character animation files
//   check_stages.cpp     stage folders: StageConfig.bin, fixed-size files, backgrounds, acts
//   check_scripts.cpp    compiling scripts and the file names they load
//   check_sounds.cpp     the engine's own files and the sound effects
//   check.cpp            the walk over a whole game
// Internal to the authoring library.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "authoring/check.h"
#include "data/data_pack.h"
#include "data/game_config_layout.h"

namespace zephrin::authoring::checks {

using Bytes = std::vector<uint8_t>;

// [SECTION] Findings and names

// Bytes outside printable ASCII written as \xNN; with `quoteBackslash`, backslashes too.
std::string Escaped(const std::string& raw, bool quoteBackslash);

// Keeps each finding once (by its text), in the order found. With `scriptsOnly`, keeps only
// what the script compiler reports.
class Findings {
 public:
  explicit Findings(bool scriptsOnly) : scriptsOnly_(scriptsOnly) {}
  void Add(const std::string& file, const std::string& message) { AddAt(file, 0, message); }
  void AddAt(const std::string& file, int line, const std::string& message) {
    if (!scriptsOnly_) Keep(file, line, message, false);
  }
  void AddCompiler(const std::string& file, int line, const std::string& message) {
    Keep(file, line, message, true);
  }
  size_t count() const { return list_.size(); }
  bool scriptsOnly() const { return scriptsOnly_; }
  std::vector<Finding> Take() { return std::move(list_); }

 private:
  void Keep(const std::string& file, int line, const std::string& message, bool compiler);
  bool scriptsOnly_;
  std::set<std::string> seen_;
  std::vector<Finding> list_;
};

bool HasControlBytes(const std::string& text);

// A name in double quotes, with bytes outside printable ASCII written as \xNN.
std::string Shown(const std::string& text);

std::string Plural(size_t n, const char* one, const char* many);

// The loader a sheet name picks by its last character, as the engine picks it.
char SheetKind(const std::string& path);

// [SECTION] Files read through the engine's reader

bool ReadGameFile(data::DataPack& pack, const std::string& path, Bytes& out);
bool GameFileExists(data::DataPack& pack, const std::string& path);

// Reads a byte buffer front to back; reads past the end give 0 and are remembered.
struct Cursor : data::ByteCursor {
  explicit Cursor(const Bytes& b) : data::ByteCursor{b.data(), b.size()} {}
  uint8_t U8() { return Byte(); }
  uint16_t U16BE() {
    const uint16_t hi = U8();
    return static_cast<uint16_t>(hi << 8 | U8());
  }
  void Skip(size_t n) {
    for (size_t i = 0; i < n; ++i) U8();
  }
  std::string Text() {
    std::string t;
    TextInto(t);
    return t;
  }
};

// One text of a file with the offset of its length byte.
struct Field {
  std::string text;
  size_t offset = 0;
};

Field ReadField(Cursor& c);

// [SECTION] Game configuration

inline constexpr const char* kListNames[4] = {"PRESENTATION", "REGULAR", "BONUS", "SPECIAL"};

struct StageRow {
  Field folder, act, name;
};

struct PlayerRow {
  Field animation, script, name;
};

struct GameRead {
  bool misread = false;  // the layout broke somewhere: the names read after it are garbage
  Field title, second, description;
  std::vector<Field> scripts, globals, sounds;
  std::vector<PlayerRow> players;
  std::array<std::vector<StageRow>, 4> lists;  // by list number
};

// Reads the configuration's bytes, reporting what the engine would misread.
GameRead CheckGameConfig(Findings& f, const Bytes& bytes);

// [SECTION] Pictures

struct Picture {
  bool ok = false;
  int width = 0, height = 0;
};

// Checks a GIF the way the sheet loader (or, with `tiles`, the stage tile loader) reads it.
Picture CheckGif(Findings& f, const std::string& path, const Bytes& b, bool tiles);
Picture CheckBmp(Findings& f, const std::string& path, const Bytes& b);
// Checks a sprite sheet file the way its loader will read it; `kind` is the loader letter.
Picture CheckSheetFile(Findings& f, data::DataPack& pack, const std::string& path, char kind);

// [SECTION] Animation files

// Checks each animation file once, with the sheets it names.
class AnimationChecker {
 public:
  AnimationChecker(Findings& f, data::DataPack& pack) : f_(f), pack_(pack) {}
  void Check(const std::string& path, const std::string& namedBy);

 private:
  Findings& f_;
  data::DataPack& pack_;
  std::set<std::string> checked_;
};

// [SECTION] Stage folders

struct StageConfigRead {
  bool found = false;
  bool shared = false;
  std::vector<std::string> scripts, sounds;
};

StageConfigRead CheckStageConfig(Findings& f, data::DataPack& pack, const std::string& path);
void CheckFixedSize(Findings& f, data::DataPack& pack, const std::string& path, size_t size,
                    const char* whenMissing);
void CheckBackgrounds(Findings& f, data::DataPack& pack, const std::string& path);
bool StageFolderExists(data::DataPack& pack, const std::string& folder);
// Plays stage `pos` of list `list` as the engine would (a fresh engine on the headless devices,
// until its objects have run twice) and reports what the sheets it loaded do in graphics
// memory: their total past its 4 MiB, naming each sheet, and a sheet with no pixel of colour 0
// (nothing of it is transparent) whose corners share a background colour. `stagePath` names the
// stage in the findings.
void CheckStageSheets(Findings& f, const std::string& gameDir, int list, int pos,
                      const std::string& stagePath);
// Reads an act file. `types` is the number of object types the stage compiles (2 and up are
// scripts); `wantsPlayer` asks for a player start.
void CheckActFile(Findings& f, data::DataPack& pack, const std::string& path, int types,
                  bool wantsPlayer);

// [SECTION] Scripts

// Compiles scripts into the engine's store, keeping the compiler's findings, and (unless only
// scripts are checked) scans each file once for the constant file names it loads.
class ScriptChecker {
 public:
  ScriptChecker(Engine& e, Findings& f);
  ~ScriptChecker();
  void Compile(const std::string& name, int slot, const std::string& namedBy);

 private:
  class Scanner;
  Engine& e_;
  Findings& f_;
  std::unique_ptr<Scanner> scanner_;
};

// [SECTION] Engine files and sounds

void CheckEngineFiles(Findings& f, data::DataPack& pack);
void CheckSounds(Findings& f, data::DataPack& pack, const std::vector<std::string>& names,
                 const std::string& namedBy);

}  // namespace zephrin::authoring::checks
