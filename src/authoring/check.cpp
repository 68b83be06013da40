// The whole-game check (check.h): each file format read the way the engine reads it, reporting
// with byte offsets and plain words where the engine would silently misread.
//
// [SECTION] Findings and names
// [SECTION] Files read through the engine's reader
// [SECTION] Game configuration
// [SECTION] Pictures
// [SECTION] Animation files
// [SECTION] Stage folders
// [SECTION] Scripts
// [SECTION] Engine files and sounds
// [SECTION] The whole game
#include "authoring/check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "data/text.h"
#include "script/compiler.h"
#include "script/diagnostics.h"
#include "script/script_store.h"

namespace zephrin::authoring {
namespace {

using Bytes = std::vector<uint8_t>;

// [SECTION] Findings and names

// Bytes outside printable ASCII written as \xNN; with `quoteBackslash`, backslashes too.
std::string Escaped(const std::string& raw, bool quoteBackslash) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    // Quoted names escape the backslash too, so a name that really contains the four characters
    // \x0a looks different from one holding byte 10.
    if (c >= 32 && c <= 126 && !(quoteBackslash && c == '\\')) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      // The high four bits pick the first digit and the low four the second: byte 0x1F gives "1f".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Keeps each finding once (by its text), in the order found. With `scriptsOnly`, keeps only
// what the script compiler reports.
class Findings {
 public:
  explicit Findings(bool scriptsOnly) : scriptsOnly_(scriptsOnly) {}
  void Add(const std::string& file, const std::string& message) { AddAt(file, 0, message); }
  void AddAt(const std::string& file, int line, const std::string& message) {
    // The filter sits here, so the file checks can report freely without asking which mode they
    // run in.
    if (!scriptsOnly_) Keep(file, line, message);
  }
  // Goes past the scripts-only filter; ScriptChecker::Compile reports through it.
  void AddCompiler(const std::string& file, int line, const std::string& message) {
    Keep(file, line, message);
  }
  size_t count() const { return list_.size(); }
  bool scriptsOnly() const { return scriptsOnly_; }
  // Moves the list out to the caller, so CheckGame calls it last, just before returning its
  // report.
  std::vector<Finding> Take() { return std::move(list_); }

 private:
  void Keep(const std::string& file, int line, const std::string& message) {
    Finding finding{file, std::max(line, 0), message};
    // The same script can be compiled for several stage folders and give the same message each
    // time; the set of printed texts lets the first through and drops the repeats.
    if (seen_.insert(FindingText(finding)).second) list_.push_back(std::move(finding));
  }
  bool scriptsOnly_;
  std::set<std::string> seen_;
  std::vector<Finding> list_;
};

// Despite the name, bytes from 127 up count as well, so an accented letter in a name also gives
// true.
bool HasControlBytes(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 32 || c > 126) return true;
  }
  return false;
}

// A name in double quotes, with bytes outside printable ASCII written as \xNN.
std::string Shown(const std::string& text) {
  return "\"" + Escaped(text, true) + "\"";
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The loader a sheet name picks by its last character, as the engine picks it.
char SheetKind(const std::string& path) {
  // One character decides and case matters: "Title.gif" gives 'f', while "Title.GIF" and an empty
  // path give 0.
  const char last = path.empty() ? 0 : path.back();
  return (last == 'f' || last == 'p' || last == 'x' || last == 'v') ? last : 0;
}

// [SECTION] Files read through the engine's reader

bool ReadGameFile(data::DataPack& pack, const std::string& path, Bytes& out) {
  // Returns false and leaves `out` as it was when the file does not open. An empty file is a
  // success with an empty buffer, so callers check sizes themselves.
  data::FileInfo info;
  if (!data::OpenFile(pack, path.c_str(), info)) return false;
  out.resize(info.size);
  if (!out.empty()) data::ReadBytes(pack, out.data(), static_cast<uint32_t>(out.size()));
  // The open file belongs to the pack object, not to a handle of its own, so it is closed here
  // before anything else is opened through the same pack.
  data::CloseFile(pack);
  return true;
}

// Asks through the same opening call as ReadGameFile, so both agree on what exists, in the pack or
// in the folder.
bool GameFileExists(data::DataPack& pack, const std::string& path) {
  data::FileInfo info;
  const bool found = data::OpenFile(pack, path.c_str(), info);
  data::CloseFile(pack);
  return found;
}

// Reads a byte buffer front to back; reads past the end give 0 and are remembered.
struct Cursor {
  // Held by reference: the buffer must outlive the cursor and keep its size while it is read.
  const Bytes& b;
  size_t pos = 0;
  bool pastEnd = false;

  uint8_t U8() {
    if (pos < b.size()) return b[pos++];
    // The position goes on counting past the end, so callers test pastEnd before they compare or
    // subtract positions.
    ++pos;
    pastEnd = true;
    return 0;
  }
  uint16_t U16BE() {
    // The high byte is read in a statement of its own because C++ does not fix which side of `|`
    // is evaluated first. Bytes 01 2C give 0x012C, which is 300.
    const uint16_t hi = U8();
    return static_cast<uint16_t>(hi << 8 | U8());
  }
  void Skip(size_t n) {
    // Goes byte by byte so that a skip running over the end sets pastEnd just as a read does.
    for (size_t i = 0; i < n; ++i) U8();
  }
  std::string Text() {
    // One length byte, then that many characters, so a text has 0 to 255 of them. If the buffer
    // ends inside it, zero bytes fill the rest and pastEnd is set.
    const uint8_t length = U8();
    std::string t;
    for (int i = 0; i < length; ++i) t += static_cast<char>(U8());
    return t;
  }
};

// One text of a file with the offset of its length byte.
struct Field {
  std::string text;
  size_t offset = 0;
};

Field ReadField(Cursor& c) {
  Field f;
  // Noted before Text moves the cursor, so that a finding can point at the length byte, the likely
  // culprit when a name reads wrongly.
  f.offset = c.pos;
  f.text = c.Text();
  return f;
}

// [SECTION] Game configuration

constexpr const char* kListNames[4] = {"PRESENTATION", "REGULAR", "BONUS", "SPECIAL"};
// The stage lists in the order the file stores them.
constexpr int kFileListOrder[4] = {data::kPresentation, data::kRegular, data::kSpecial,
                                   data::kBonus};

// The texts of one stage entry, which together give the path of its act file; the mark byte behind
// them is read but not kept.
struct StageRow {
  Field folder, act, name;
};

// The animation and script names are kept as stored, without the "Data/Animations/" and
// "Data/Scripts/" that GameCheck puts before them.
struct PlayerRow {
  Field animation, script, name;
};

// Filled by ConfigChecker and then read by GameCheck. Without a configuration file it stays empty,
// and the later passes find no stages, scripts or players to look at.
struct GameRead {
  bool misread = false;  // the layout broke somewhere: the names read after it are garbage
  Field title, second, description;
  std::vector<Field> scripts, globals, sounds;
  std::vector<PlayerRow> players;
  std::array<std::vector<StageRow>, 4> lists;  // by list number
};

// Reads the configuration in one pass. The layout has no tags: each count and text length decides
// where the next field starts, so the order of the reads is the format, and every field must be
// consumed even when nothing is checked in it.
class ConfigChecker {
 public:
  ConfigChecker(Findings& f, GameRead& g) : f_(f), g_(g) {}

  void Read(const Bytes& bytes) {
    Cursor c{bytes};
    g_.title = Text(c, "the title", 63);
    // A length byte cannot exceed 255, so for this text and the description the limit never
    // triggers and just the control-byte test can report.
    g_.second = Text(c, "the second text", 255);
    g_.description = Text(c, "the description", 255);
    const uint8_t scripts = c.U8();
    for (int i = 0; i < scripts; ++i) {
      g_.scripts.push_back(Text(c, "object script " + std::to_string(i), 63));
    }
    const uint8_t globals = c.U8();
    for (int i = 0; i < globals; ++i) {
      g_.globals.push_back(Text(c, "global variable " + std::to_string(i), 31));
      // The four bytes behind each name are not judged, but they have to be consumed for the next
      // name to start at its length byte.
      c.Skip(4);
    }
    const uint8_t sounds = c.U8();
    for (int i = 0; i < sounds; ++i) {
      g_.sounds.push_back(Text(c, "sound effect " + std::to_string(i), 31));
    }
    const uint8_t players = c.U8();
    for (int i = 0; i < players; ++i) {
      const std::string what = "player " + std::to_string(i);
      PlayerRow p;
      // The animation file's path "Data/Animations/" + name must fit 63 characters.
      p.animation = Text(c, what + "'s animation file", 47);
      p.script = Text(c, what + "'s script file", 63);
      p.name = Text(c, what + "'s display name", 31);
      g_.players.push_back(p);
    }
    // BONUS is stored last, which is why the two layout findings after this loop speak of the end
    // of that list.
    for (int list : kFileListOrder) {
      const std::string listName = std::string("the ") + kListNames[list] + " list";
      const uint8_t count = c.U8();
      if (count > data::kStageListCapacity[list]) {
        // The cursor already stands behind the count byte, so its offset is one less.
        Report(c.pos - 1, listName + " holds " + std::to_string(count) + " stages; the engine " +
                              "keeps " + std::to_string(data::kStageListCapacity[list]));
      }
      // Runs over the full count even when that exceeds the capacity, because the next list starts
      // behind the surplus stages. Rows past the capacity are checked but not kept.
      for (int i = 0; i < count; ++i) {
        const std::string what = listName + ", stage " + std::to_string(i);
        StageRow row;
        row.folder = Text(c, what + ", folder", 7);
        row.act = Text(c, what + ", act", 3);
        row.name = Text(c, what + ", display name", 31);
        c.U8();  // mark
        // The engine keeps only this much of the folder and act texts.
        if (row.folder.text.size() > 7) row.folder.text.resize(7);
        if (row.act.text.size() > 3) row.act.text.resize(3);
        if (!broken_ && !c.pastEnd) CheckAct(row.act, what);
        if (i < data::kStageListCapacity[list]) g_.lists[list].push_back(row);
      }
    }
    // Control bytes or an early end make the names unusable, and CheckGame then stops. Left-over
    // bytes alone do not set this, since every field was read in full.
    g_.misread = broken_ || c.pastEnd;
    // Tested first because the position then lies beyond the size; the other branch subtracts only
    // when the position is below the size, so the unsigned difference cannot wrap.
    if (c.pastEnd) {
      f_.Add(kPath, "the file ends before the BONUS list does (it is " +
                        Plural(bytes.size(), "byte", "bytes") +
                        " long): the layout looks wrong; a count or a text length does not match "
                        "what follows (see docs/game-config.md)");
    } else if (c.pos < bytes.size()) {
      f_.Add(kPath, Plural(bytes.size() - c.pos, "byte follows", "bytes follow") +
                        " the BONUS list at byte " + std::to_string(c.pos) +
                        " and is never read: the layout looks wrong; a count or a text length "
                        "does not match what follows (see docs/game-config.md)");
    }
  }

 private:
  static constexpr const char* kPath = data::kGameConfigPath;

  void Report(size_t offset, const std::string& message) {
    f_.Add(kPath, "byte " + std::to_string(offset) + ": " + message);
  }

  Field Text(Cursor& c, const std::string& what, size_t limit) {
    Field field = ReadField(c);
    // After a break or an early end the fields are still consumed but no longer judged. Without
    // the pastEnd test, the zeros that fill a cut text would be reported as control bytes.
    if (broken_ || c.pastEnd) return field;
    // A control byte inside a name is the usual sign of a count or a length byte that does not
    // match the data behind it; everything read after it is misplaced, so report it once.
    if (HasControlBytes(field.text)) {
      broken_ = true;
      Report(field.offset, what + " reads as " + Shown(field.text) +
                               ", which holds control bytes: the configuration's layout looks "
                               "wrong here (a count or a text length before it does not match "
                               "the data; see docs/game-config.md)");
    } else if (field.text.size() > limit) {
      Report(field.offset,
             what + " " + Shown(field.text) + " is " + std::to_string(field.text.size()) +
                 " characters long; the engine uses at most " + std::to_string(limit));
    }
    return field;
  }

  // Called with the act text already cut to three characters, so what is parsed is what the engine
  // keeps.
  void CheckAct(const Field& act, const std::string& what) {
    int32_t number = 0;
    // An empty act is reported whatever ParseDecimal answers for it. The number starts at 0, and
    // the message shows what the parse left there.
    if (!data::ParseDecimal(act.text.c_str(), number) || act.text.empty()) {
      Report(act.offset, what + ": act " + Shown(act.text) +
                             " is not a decimal number (Stage.ActNo becomes " +
                             std::to_string(number) + ")");
    }
  }

  Findings& f_;
  GameRead& g_;
  bool broken_ = false;
};

// [SECTION] Pictures

struct Picture {
  // Tells whether the size may be used for bounds checks. A GIF that fails later tests can return
  // with width and height filled in but this still false.
  bool ok = false;
  int width = 0, height = 0;
};

uint16_t U16LE(const Bytes& b, size_t at) {
  // Gives 0 when either of the two bytes lies past the end, so callers need no size check of their
  // own.
  return at + 1 < b.size() ? base::Get16LE(&b[at]) : 0;
}

// The position of the image descriptor that a GIF's own structure gives (past its colour table
// and extension blocks), or 0 when there is none.
size_t TrueImageStart(const Bytes& b, size_t pos) {
  // Walks the blocks as GIF defines them. Callers start at byte 13 or later, so 0 can never be a
  // real position and is free to mean "none".
  while (pos < b.size()) {
    if (b[pos] == 0x2C) return pos;
    // 0x21 opens an extension block. Any other byte here, such as the 0x3B trailer, means that no
    // picture follows.
    if (b[pos] != 0x21 || pos + 2 >= b.size()) return 0;
    pos += 2;  // introducer and label, then sub-blocks up to the empty one
    while (pos < b.size() && b[pos] != 0) pos += b[pos] + 1u;
    // Steps over the empty sub-block. For 21 F9 04, four data bytes and 00 at byte 781: 783 holds
    // the length 4, the jump of 5 leads to 788, which is 0, and the next block starts at 789.
    ++pos;
  }
  return 0;
}

// Checks a GIF the way the sheet loader (or, with `tiles`, the stage tile loader) reads it: the
// colours are skipped as a 768-byte table, and the picture starts at the first 0x2C after that
// (for tiles: exactly there).
Picture CheckGif(Findings& f, const std::string& path, const Bytes& b, bool tiles) {
  Picture pic;
  // The 6-byte signature and the 7-byte screen descriptor make 13 bytes, which covers the size
  // fields at 6 and 8 and the flags at 10.
  if (b.size() < 13 || b[0] != 'G' || b[1] != 'I' || b[2] != 'F') {
    f.Add(path, "not a GIF file");
    return pic;
  }
  pic.width = U16LE(b, 6);
  pic.height = U16LE(b, 8);
  const uint8_t flags = b[10];
  // The low three flag bits give the table size as 2 << n: flags 0xF7 mean n = 7 and 256 colours,
  // 0x80 means n = 0 and 2 colours. With the top bit clear there is no table.
  const size_t tableColours = (flags & 0x80) != 0 ? size_t{2} << (flags & 7) : 0;
  // Follows the file's own table size, unlike the fixed 781 that the engine assumes; the checks
  // below compare the two positions.
  const size_t realStart = TrueImageStart(b, 13 + tableColours * 3);
  constexpr size_t kAssumed = 13 + 768;
  if (tableColours != 256) {
    f.Add(path, (tableColours == 0 ? std::string("has no global colour table")
                                   : "its global colour table holds " +
                                         std::to_string(tableColours) + " colours") +
                    ", but the engine always skips 256 colours (768 bytes) after the header, so "
                    "it reads the picture from the wrong place; save it with a full 256-colour "
                    "table (see docs/graphics.md)");
    return pic;  // what the engine finds after that follows from it
  }
  // Searches for the plain byte value, as the sheet loader does, without regard to block
  // structure. 0 means not found, since the search starts at 781.
  size_t first = 0;
  for (size_t i = kAssumed; i < b.size(); ++i) {
    if (b[i] == 0x2C) {
      first = i;
      break;
    }
  }
  if (tiles) {
    if (b.size() <= kAssumed || b[kAssumed] != 0x2C) {
      f.Add(path, "byte 781, right after the 256-colour table, is not the picture's 0x2C (" +
                      std::string(realStart == 0
                                      ? "no picture found"
                                      : "the picture starts at byte " + std::to_string(realStart)) +
                      "): the stage loader then keeps the old tile pictures; write no extension "
                      "block before the picture (see docs/stage-format.md)");
      return pic;
    }
    // For tiles the byte at 781 was just confirmed, so the comparison with the real start that
    // sheets get is not needed.
    first = kAssumed;
  } else if (first == 0) {
    f.Add(path,
          "no byte 0x2C after the colour table: the engine finds no picture and the "
          "sheet stays blank");
    return pic;
  } else if (realStart != 0 && first != realStart) {
    // With the 8-byte extension block that runs from 781 to 788, the picture starts at 789, but a
    // data byte of 44 (0x2C) at 785 is met first, and decoding would start there.
    f.Add(path, "the first 0x2C byte after the colour table is at byte " + std::to_string(first) +
                    ", inside an extension block (the picture starts at byte " +
                    std::to_string(realStart) +
                    "): the engine decodes from there and draws garbage; remove the comment or "
                    "transparency block, or avoid colour 44 in it");
  }
  // Byte 9 of the image descriptor, after the 0x2C and four 16-bit fields, holds its flags. Size
  // code 6 means 2 << 6 = 128 colours, just what the engine skips, so only other sizes are
  // reported.
  if (first + 9 < b.size() && (b[first + 9] & 0x80) != 0 && (b[first + 9] & 7) != 6) {
    f.Add(path, "has a local colour table of " + std::to_string(2u << (b[first + 9] & 7)) +
                    " colours; the engine skips it as 128 colours and reads garbage; save "
                    "without a local table");
  }
  // Also reached after the findings about a wrong start or a local table: the size comes from the
  // header, so frames can still be checked against it.
  pic.ok = true;
  return pic;
}

Picture CheckBmp(Findings& f, const std::string& path, const Bytes& b) {
  Picture pic;
  // The 14-byte file header and the 40-byte info header make 54 bytes, so the fixed offsets read
  // below lie inside the buffer.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    f.Add(path, "not a BMP file");
    return pic;
  }
  pic.width = static_cast<int>(base::Get32LE(&b[18]));
  // Kept signed because BMP marks rows stored from the top down by a negative height.
  pic.height = static_cast<int>(base::Get32LE(&b[22]));
  const int bits = base::Get16LE(&b[28]);
  const int compression = b[30];
  if (bits != 8 || compression != 0) {
    // The three tests form one chain, so a picture gets at most one of these findings, with the
    // format tested before the width and the width before the row order.
    f.Add(path, "is " + std::to_string(bits) + "-bit" + (compression != 0 ? ", compressed" : "") +
                    "; the engine reads only 8-bit uncompressed BMPs (the picture comes out "
                    "garbled)");
  } else if (pic.width % 4 != 0) {
    // BMP pads rows to a multiple of 4 bytes. A row 30 pixels wide takes 32 bytes, so reading rows
    // without the padding shifts each one 2 pixels further.
    f.Add(path, "is " + std::to_string(pic.width) +
                    " pixels wide; widths that are not a multiple of 4 come out slanted");
  } else if (pic.height < 0) {
    f.Add(path, "is stored top-down; the engine reads rows bottom-up, so it shows upside down");
  }
  pic.ok = true;
  return pic;
}

// Checks a sprite sheet file the way its loader will read it; `kind` is the loader letter.
Picture CheckSheetFile(Findings& f, data::DataPack& pack, const std::string& path, char kind) {
  Bytes b;
  // Returns a picture that is not ok, without a finding: the callers look for the file first and
  // report a missing one in their own words.
  if (!ReadGameFile(pack, path, b)) return {};
  if (kind == 'f') return CheckGif(f, path, b, false);
  if (kind == 'p') return CheckBmp(f, path, b);
  Picture pic;
  if (kind == 'x' && b.size() >= 4) {
    pic.ok = true;
    // Two big-endian 16-bit numbers open the file: 01 00 00 80 means 256 x 128. A video, or a file
    // shorter than 4 bytes, stays not ok, so no frame is measured against it.
    pic.width = b[0] << 8 | b[1];
    pic.height = b[2] << 8 | b[3];
  }
  return pic;
}

// [SECTION] Animation files

class AnimationChecker {
 public:
  AnimationChecker(Findings& f, data::DataPack& pack) : f_(f), pack_(pack) {}

  // Reads the layout to its end first and keeps the frames in a list. The frames can be judged
  // only afterwards, because the number of hitboxes they refer to is stored behind them.
  void Check(const std::string& path, const std::string& namedBy) {
    // Several characters may share one animation file; it is read once, under the name of whoever
    // named it first.
    if (!checked_.insert(path).second) return;
    Bytes b;
    if (!ReadGameFile(pack_, path, b)) {
      f_.Add(path, "does not exist (named by " + namedBy + "): the character has no frames");
      return;
    }
    Cursor c{b};
    c.Skip(5);
    std::array<Picture, 4> sheets;
    std::array<bool, 4> named = {};
    for (int s = 0; s < 4; ++s) {
      const Field name = ReadField(c);
      // An empty name leaves the sheet marked as not named, so a frame that uses it is reported
      // further down.
      if (name.text.empty()) continue;
      // Set before the path tests, so a sheet that is named but cannot be loaded gives one finding
      // here and not another for each frame on it.
      named[s] = true;
      const std::string sheetPath = "Data/Sprites/" + name.text;
      const char kind = SheetKind(sheetPath);
      // "Data/Sprites/" has 13 characters, which leaves 50 for the name.
      if (sheetPath.size() > 63) {
        f_.Add(path, "sheet " + std::to_string(s) + " " + Shown(name.text) +
                         " makes a path longer than 63 characters: the sheet is not loaded");
      } else if (kind == 0 || kind == 'v') {
        f_.Add(path, "sheet " + std::to_string(s) + " " + Shown(name.text) +
                         " loads nothing: the last letter of the name picks the loader (.gif, "
                         ".bmp or .gfx, in lower case)");
      } else if (!GameFileExists(pack_, sheetPath)) {
        f_.Add(path, "sheet " + std::to_string(s) + " " + Shown(name.text) + ": " + sheetPath +
                         " does not exist (sheet names are below Data/Sprites/)");
      } else {
        // The one branch that can make a sheet ok. In the others the size stays unknown, and
        // frames on that sheet are not measured.
        sheets[s] = CheckSheetFile(f_, pack_, sheetPath, kind);
      }
    }
    const uint8_t animations = c.U8();
    // A surplus is reported but still read below, as the hitboxes lie behind the last animation
    // the file holds.
    if (animations > 64) {
      f_.Add(path,
             "holds " + std::to_string(animations) + " animations; the engine keeps the first 64");
    }
    int frames = 0;
    std::array<int, 11> speeds = {};
    // Plain ints, so that sums such as 255 + 255 do not wrap at 8 bits as the stored bytes would.
    struct FrameRef {
      int animation, frame, sheet, hitbox, x, y, w, h;
    };
    std::vector<FrameRef> refs;
    for (int a = 0; a < animations; ++a) {
      const uint8_t count = c.U8();
      const uint8_t speed = c.U8();
      const uint8_t loop = c.U8();
      // Only animations 0 to 10 are remembered; the tests at the end look at 5 and 10.
      if (a < 11) speeds[a] = speed;
      // Frames count from 0, so with 4 frames a loop to 3 is the last valid one and 4 is reported.
      // An animation without frames is not judged.
      if (count > 0 && loop >= count) {
        f_.Add(path, "animation " + std::to_string(a) + " loops to frame " + std::to_string(loop) +
                         " of " + std::to_string(count) +
                         ": after its last frame it shows frames of the next animation");
      }
      // The frame total runs on across all animations, because the limit of 1,024 applies to the
      // whole file.
      for (int i = 0; i < count; ++i, ++frames) {
        uint8_t fb[8];
        // A frame takes 8 bytes. The last two are consumed to keep the position right, but are not
        // checked.
        for (uint8_t& v : fb) v = c.U8();
        refs.push_back({a, i, fb[0], fb[1], fb[2], fb[3], fb[4], fb[5]});
      }
    }
    if (frames > 1024) {
      f_.Add(path, "holds " + std::to_string(frames) +
                       " frames; the engine keeps 1,024 and later ones show nothing");
    }
    const uint8_t hitboxes = c.U8();
    if (hitboxes > 8) {
      f_.Add(path, "holds " + std::to_string(hitboxes) + " hitboxes; the engine keeps 8");
    }
    // Skips as many hitboxes as the file states, even more than 8; otherwise the surplus would be
    // taken for left-over bytes below.
    c.Skip(size_t{32} * hitboxes);
    if (c.pastEnd) {
      f_.Add(path, "ends early (it is " + Plural(b.size(), "byte", "bytes") +
                       " long): what is missing reads as zeros; a count does not match the "
                       "data (see docs/animation-format.md)");
      // The frames read past the end are all zeros, and judging them would add findings that
      // follow from the one just made.
      return;
    }
    if (c.pos < b.size()) {
      f_.Add(path, Plural(b.size() - c.pos, "byte follows", "bytes follow") +
                       " the hitboxes and is never read: a count does not match the data");
    }
    for (const FrameRef& r : refs) {
      const std::string where =
          "animation " + std::to_string(r.animation) + ", frame " + std::to_string(r.frame);
      // The range test stands first because it guards the four-entry arrays indexed after it.
      if (r.sheet > 3 || !named[r.sheet]) {
        f_.Add(path,
               where + " uses sheet " + std::to_string(r.sheet) + ", which the file does not name");
      } else if (sheets[r.sheet].ok &&
                 (r.x + r.w > sheets[r.sheet].width || r.y + r.h > sheets[r.sheet].height)) {
        // The far edge may touch the sheet's edge: on a sheet 128 wide, x 112 with width 16 ends
        // at 128 and passes, while x 120 ends at 136 and is reported.
        f_.Add(path, where + " reaches past its sheet (" + std::to_string(r.x) + "," +
                         std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                         std::to_string(r.h) + " on a " + std::to_string(sheets[r.sheet].width) +
                         "x" + std::to_string(sheets[r.sheet].height) + " sheet)");
      }
      // Hitboxes count from 0, so a file with 2 of them allows 0 and 1, and in a file with none
      // every frame is reported.
      if (r.hitbox >= hitboxes) {
        f_.Add(path, where + " uses hitbox " + std::to_string(r.hitbox) + "; the file has " +
                         std::to_string(hitboxes));
      }
    }
    // In 8 bits a speed of 10 gives 10 - 20 = 246 rather than a negative number. The first test
    // makes sure that the file holds animation 5 at all.
    if (animations > 5 && speeds[5] < 20) {
      f_.Add(path, "animation 5 (walking) has speed " + std::to_string(speeds[5]) +
                       "; the walking base speed is speed - 20 in 8 bits, so give it at least 20");
    }
    // The same wrap at the jump's own offset: a speed of 40 gives 40 - 48 = 248 in 8 bits.
    if (animations > 10 && speeds[10] < 48) {
      f_.Add(path, "animation 10 (jumping) has speed " + std::to_string(speeds[10]) +
                       "; the jumping base speed is speed - 48 in 8 bits, so give it at least 48");
    }
  }

 private:
  Findings& f_;
  data::DataPack& pack_;
  std::set<std::string> checked_;
};

// [SECTION] Stage folders

struct StageConfigRead {
  // False just when the file could not be read. A file that ends early counts as found, with the
  // names read so far and empty or zero-filled ones after them.
  bool found = false;
  bool shared = false;
  std::vector<std::string> scripts, sounds;
};

StageConfigRead CheckStageConfig(Findings& f, data::DataPack& pack, const std::string& path) {
  StageConfigRead st;
  Bytes b;
  if (!ReadGameFile(pack, path, b)) return st;
  st.found = true;
  Cursor c{b};
  // Only the value 1 asks for the configuration's shared scripts; any other value leaves them out
  // and moves the stage's own scripts to the first object slots.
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
    // Control bytes mean that the names after this one are probably misplaced too, so the first
    // such name ends the search.
    if (HasControlBytes(name)) {
      f.Add(path, "script name " + Shown(name) +
                      " holds control bytes: the file's layout looks wrong (a count or a name "
                      "length is off)");
      break;
    }
  }
  return st;
}

// For files without counts or lengths of their own, the size is all that can be checked.
// `whenMissing` is the consequence that completes the "does not exist" message.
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
  // Two tables follow, each a count byte and then that many 3-byte entries: a count of 5 takes 1 +
  // 15 bytes. The count is read before the skip starts.
  for (int dir = 0; dir < 2; ++dir) c.Skip(size_t{3} * c.U8());
  // Goes through at most 8 layers. Bytes behind them are not reported, since this check looks for
  // a file that is too short, not for one that is too long.
  for (int l = 0; l < layers && l < 8 && !c.pastEnd; ++l) {
    const uint8_t width = c.U8();
    const uint8_t height = c.U8();
    c.Skip(3);
    // The line-scroll stream runs to FF FF.
    while (!c.pastEnd) {
      // A byte other than FF stands alone, FF FF ends the stream, and FF with any other byte takes
      // one more byte. In 03 FF 05 10 FF FF that is a single 03, the group FF 05 10 and the end.
      // Past the buffer the reads give 0, so pastEnd is what stops a stream without an end.
      if (c.U8() != 0xFF) continue;
      if (c.U8() == 0xFF) break;
      c.U8();
    }
    // One byte for each cell of the layer. It has to be skipped for the next layer's width to be
    // read from the right place.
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
    // One of the five files is enough for the folder to count as present, and act files do not
    // count. `folder` must end in a slash, as the name is simply appended.
    if (GameFileExists(pack, folder + name)) return true;
  }
  return false;
}

// Reads an act file. `types` is the number of object types the stage compiles (2 and up are
// scripts); `wantsPlayer` asks for a player start.
void CheckActFile(Findings& f, data::DataPack& pack, const std::string& path, int types,
                  bool wantsPlayer) {
  // A set, so a type placed a hundred times gives one finding, and the findings come in order of
  // type number.
  std::set<int> used;
  Bytes b;
  if (!ReadGameFile(pack, path, b)) {
    f.Add(path, "does not exist: the stage has no layout and no objects");
    return;
  }
  Cursor c{b};
  // The length byte is read first, as the argument, and the skip then covers that many bytes.
  c.Skip(c.U8());  // title
  c.Skip(5);       // draw slots and front slot
  const uint8_t width = c.U8();
  const uint8_t height = c.U8();
  // Two bytes for each cell: a layout of 10 x 4 takes 80 bytes. With a width or height of 0
  // nothing is skipped, and the empty layout is reported below.
  c.Skip(size_t{2} * width * height);
  c.Skip(c.U8());
  const uint16_t objects = c.U16BE();
  bool start = false;
  for (int i = 0; i < objects; ++i) {
    const uint8_t type = c.U8();
    const uint8_t property = c.U8();
    // Completes the 6-byte entry; these four bytes are not judged.
    c.Skip(4);
    if (type == 1 && property == 0) start = true;
    // `types` is one past the last compiled number and at least 2, so types 0 and 1 are never
    // collected. With `types` 5, types 2 to 4 have scripts and 5 is the first reported.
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
  // Not reported for a file that ends early, because the start may have stood in the part that is
  // cut off.
  if (wantsPlayer && !start && !c.pastEnd) {
    f.Add(path,
          "places no player start (an object of type 1 with property value 0): the "
          "stage runs without a player");
  }
  // Objects read past the end have type 0, so a cut file adds nothing false to this list.
  for (int type : used) {
    f.Add(path,
          "places objects of type " + std::to_string(type) + ", but the stage compiles " +
              (types > 2 ? "only types 2-" + std::to_string(types - 1) : "no object scripts") +
              ": they do nothing (types follow the order of the script lists)");
  }
}

// [SECTION] Scripts

// Calls whose first operand names a file, and the folder the engine puts before it.
struct FileCall {
  const char* function;
  // Put directly before the name, so it carries its own slash; an empty folder means that the
  // operand is already a path from the game folder.
  const char* folder;
};
constexpr FileCall kFileCalls[] = {
    {"LoadSpriteSheet", "Data/Sprites/"},
    {"LoadVideo", "Data/Sprites/"},
    {"SetMusicTrack", "Data/Music/"},
    {"LoadPalette", ""},
};

// Letter-case-insensitive prefix test with the engine's rule (codes equal or 32 apart).
bool StartsWithName(const std::string& line, const char* name) {
  size_t i = 0;
  for (; name[i] != 0; ++i) {
    if (i >= line.size()) return false;
    const int a = static_cast<unsigned char>(line[i]), b = static_cast<unsigned char>(name[i]);
    // 'a' is 97 and 'A' is 65, so the two match in either direction.
    if (a != b && a != b + 32 && a + 32 != b) return false;
  }
  // The bracket must follow at once, so a longer name that merely begins with this one does not
  // match. Blanks before it were removed when the line was collected.
  return i < line.size() && line[i] == '(';
}

class ScriptChecker {
 public:
  ScriptChecker(Engine& e, Findings& f) : e_(e), f_(f) {}

  // Slot 0 is used for a player script and 2 upwards for object scripts. The compiled code lands
  // in the engine's script store, so the caller resets that store before each new set.
  void Compile(const std::string& name, int slot, const std::string& namedBy) {
    script::Diagnostics d;
    script::CompileScript(e_, name.c_str(), slot, &d);
    const std::string path = "Data/Scripts/" + name;
    for (const script::Diagnostic& item : d.items) {
      std::string message = item.message;
      // A message without a line cannot be looked up in the script itself, so it says which file
      // asked for the script.
      if (item.line == 0) message += " (named by " + namedBy + ")";
      f_.AddCompiler(path, item.line, message);
    }
    // A script may be compiled again for another stage, but its file names are scanned once, as
    // that scan looks only at the script's own text.
    if (!f_.scriptsOnly() && scanned_.insert(path).second) ScanFileNames(path);
  }

 private:
  // Finds the constant file names a script passes to the loading functions and checks that they
  // resolve, the way the engine resolves them at run time. A name held in an alias is followed.
  void ScanFileNames(const std::string& path) {
    Bytes b;
    if (!ReadGameFile(e_.pack, path, b)) return;
    std::map<std::string, std::string> aliases;  // upper-case name -> value
    // Forgets the sheet of the script scanned before, so that frames here are not measured against
    // it.
    sheet_ = Picture{};
    int lineNo = 1;
    std::string line;
    bool inString = false;
    auto flush = [&]() {
      ScanLine(path, lineNo, line, aliases);
      line.clear();
      // A quote left open does not reach into the next line, where it would keep blanks and hide
      // calls.
      inString = false;
    };
    for (size_t i = 0; i < b.size(); ++i) {
      const char ch = static_cast<char>(b[i]);
      if (ch == '\r') {
        // The carriage return ends the line and the line feed is dropped, so a CR LF pair counts
        // as one line and the numbers match an editor's.
        flush();
        ++lineNo;
      } else if (ch == '\n' || ch == '\t' || ch == ';') {
        // Dropped by the engine; an LF-only file is reported by the compiler.
      } else {
        if (ch == '"') inString = !inString;
        // Blanks go, except inside quotes: `LoadVideo( "My Film.rsv" )` becomes `LoadVideo("My
        // Film.rsv")`, and the space in the file name survives.
        if (ch != ' ' || inString) line += ch;
      }
    }
    // The last line may have no carriage return behind it.
    flush();
  }

  void ScanLine(const std::string& path, int lineNo, std::string line,
                std::map<std::string, std::string>& aliases) {
    const size_t comment = line.find("//");
    // Cut before anything is matched, so a call that stands in a comment is not checked. `line` is
    // a copy, so the caller's text is untouched.
    if (comment != std::string::npos) line.resize(comment);
    if (line.rfind("#alias", 0) == 0) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) return;
      std::string name = line.substr(colon + 1);
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      // "#alias" has 6 characters, and the value stands before the colon. In
      // `#alias"Title.gif":SHEET` the colon is at 17, so the 11 characters from 6 on are the
      // value, quotes included, and SHEET is the key. Lines are taken in order, so an alias works
      // only below its definition.
      aliases[name] = line.substr(6, colon - 6);
      return;
    }
    if (StartsWithName(line, "SpriteFrame")) return CheckSpriteFrame(path, lineNo, line, aliases);
    for (const FileCall& call : kFileCalls) {
      if (!StartsWithName(line, call.function)) continue;
      const std::vector<std::string> operands = Operands(line, call.function, aliases);
      // Operands returns at least one entry, so the first can be taken without a test.
      const std::string& operand = operands[0];
      // Goes on only with text in quotes; a variable's value is not known here. The size test
      // keeps a single quote character from passing as both the opening and the closing one.
      if (operand.size() < 2 || operand.front() != '"' || operand.back() != '"') return;
      CheckFileName(path, lineNo, call, operand.substr(1, operand.size() - 2));
    }
  }

  // The operands of a call, with aliases replaced; at least one (possibly empty).
  static std::vector<std::string> Operands(const std::string& line, const char* function,
                                           const std::map<std::string, std::string>& aliases) {
    std::vector<std::string> out;
    // Starts behind the name and its opening bracket, which StartsWithName has already confirmed.
    size_t at = std::string(function).size() + 1;
    while (true) {
      size_t end = line.find_first_of(",)", at);
      // Without a closing bracket the last operand runs to the end of the line, and the test below
      // then ends the loop.
      if (end == std::string::npos) end = line.size();
      std::string operand = line.substr(at, end - at);
      std::string upper = operand;
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      const auto alias = aliases.find(upper);
      // Only the copy used for the lookup is in upper case; the operand keeps its own letters, as
      // a file name must. An alias is replaced once, so a value that is itself an alias stays as
      // it is.
      out.push_back(alias != aliases.end() ? alias->second : operand);
      if (end >= line.size() || line[end] == ')') return out;
      at = end + 1;
    }
  }

  // A frame given in plain numbers that reaches past the sheet the file loaded last draws
  // whatever lies behind the sheet in graphics memory.
  void CheckSpriteFrame(const std::string& path, int lineNo, const std::string& line,
                        const std::map<std::string, std::string>& aliases) {
    // Frames before the first load, or after a sheet whose size is unknown, cannot be measured.
    if (!sheet_.ok) return;
    const std::vector<std::string> operands = Operands(line, "SpriteFrame", aliases);
    if (operands.size() != 6) return;
    int v[6];
    for (int i = 0; i < 6; ++i) {
      int32_t n = 0;
      // One operand that is not a plain number within 16 bits drops the whole check, since its
      // value is unknown until the script runs.
      if (!data::ParseDecimal(operands[i].c_str(), n) || n < -32768 || n > 32767) return;
      v[i] = n;
    }
    const int width = v[2], height = v[3], x = v[4], y = v[5];
    // The first two operands play no part here. With x 240 and width 32 the frame ends at 272,
    // past a sheet 256 wide; x 224 ends at 256 and fits.
    if (x < 0 || y < 0 || x + width > sheet_.width || y + height > sheet_.height) {
      f_.AddAt(path, lineNo,
               "SpriteFrame reaches past " + sheetName_ + " (" + std::to_string(x) + "," +
                   std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height) +
                   " on a " + std::to_string(sheet_.width) + "x" + std::to_string(sheet_.height) +
                   " sheet): the frame draws other pixels");
    }
  }

  void CheckFileName(const std::string& path, int lineNo, const FileCall& call,
                     const std::string& name) {
    const std::string folder = call.folder;
    const std::string full = folder + name;
    const std::string what = std::string(call.function) + "(" + Shown(name) + ")";
    if (full.size() > 63) {
      f_.AddAt(path, lineNo, what + ": " + full + " is longer than 63 characters");
      return;
    }
    const bool sheet = folder == "Data/Sprites/";
    const char kind = SheetKind(full);
    // Music and palette names do not pick a loader by their last letter, so this applies only
    // below the sprite folder.
    if (sheet && kind == 0) {
      f_.AddAt(path, lineNo,
               what +
                   " loads nothing: the last letter of the name picks the loader (.gif, .bmp, "
                   ".gfx or a video name ending in v, in lower case)");
      return;
    }
    if (!GameFileExists(e_.pack, full)) {
      std::string hint;
      for (const char* prefix : {"Data/Sprites/", "Sprites/", "Data/Music/", "Music/"}) {
        const std::string p = prefix;
        // The shortened name is suggested only if it exists. LoadSpriteSheet("Sprites/Title.gif")
        // gets the hint "Title.gif" when Data/Sprites/Title.gif is there, and no hint otherwise.
        if (!folder.empty() && name.rfind(p, 0) == 0 &&
            GameFileExists(e_.pack, folder + name.substr(p.size()))) {
          hint = "; names are below " + folder + ", so write " + Shown(name.substr(p.size()));
        }
      }
      if (folder.empty())
        hint =
            " (the name is a path from the game folder, such as "
            "\"Data/Palettes/Water.act\")";
      f_.AddAt(path, lineNo, what + " loads nothing: " + full + " does not exist" + hint);
      return;
    }
    if (!sheet) return;
    // Many scripts load the same sheet; keeping the result means that the picture is read and
    // checked once in a run.
    if (sheets_.count(full) == 0) sheets_[full] = CheckSheetFile(f_, e_.pack, full, kind);
    // Becomes the sheet for the SpriteFrame lines that follow. A name refused above never gets
    // here, so the sheet loaded before it stays in place.
    sheet_ = sheets_[full];
    sheetName_ = full;
  }

  Engine& e_;
  Findings& f_;
  std::set<std::string> scanned_;
  std::map<std::string, Picture> sheets_;  // every sheet looked at, by path
  Picture sheet_;                          // the sheet the file being scanned loaded last
  std::string sheetName_;
};

// [SECTION] Engine files and sounds

constexpr char kMasterPalette[] = "Data/Palettes/MasterPalette.act";
// Named by a constant because the read and the findings must use the same path.
constexpr char kSystemText[] = "Data/Game/SystemText.gif";

void CheckEngineFiles(Findings& f, data::DataPack& pack) {
  Bytes b;
  if (!ReadGameFile(pack, kMasterPalette, b)) {
    f.Add(kMasterPalette,
          "does not exist: every stage and the built-in menus take colours 0-255 "
          "from it, so the picture stays black");
  } else if (b.size() < 768) {
    f.Add(kMasterPalette, "is " + Plural(b.size(), "byte", "bytes") +
                              " long; a full palette is 768 (256 entries of red, green, blue), "
                              "the rest reads as black");
  }
  if (pack.packInUse) return;  // with a pack the menus never show
  if (!ReadGameFile(pack, kSystemText, b)) {
    f.Add(kSystemText,
          "does not exist: without Data.bin the engine starts in its built-in "
          "menus, drawn in this font, so the picture is blank (see "
          "docs/starting.md)");
  } else {
    const Picture font = CheckGif(f, kSystemText, b, false);
    // Glyphs are 8 x 8, one below the other: A-Z, then 0-9; plain in columns 0-7, highlighted
    // in columns 8-15.
    if (font.ok && (font.width < 16 || font.height < 288)) {
      // 26 letters and 10 digits make 36 glyphs of 8 rows, which is 288, and two columns of 8
      // pixels make 16. A larger picture passes.
      f.Add(kSystemText, "is " + std::to_string(font.width) + "x" + std::to_string(font.height) +
                             "; the menu font needs 16x288 (A-Z and 0-9 in 8x8 glyphs one below "
                             "the other, the highlighted glyph to the right of the plain one)");
    }
  }
}

// Inside Data.bin the engine plays every effect as 8-bit mono 44100 Hz PCM, whatever the file
// says; from the Data folder any format plays. Say so before the game is packed.
void CheckSoundFormat(Findings& f, data::DataPack& pack, const std::string& path) {
  Bytes b;
  if (!ReadGameFile(pack, path, b)) return;
  // A pack stores sound effects without the content mask the reader takes off.
  if (pack.packInUse) {
    // The reader has already applied the mask once to these unmasked bytes; applying the same XOR
    // again gives back what is stored.
    for (uint8_t& v : b) v ^= data::kPackMask;
  }
  const std::string packed =
      pack.packInUse ? "the engine plays it"
                     : "it plays from the Data folder, but once packed the engine plays it";
  auto tag = [&b](size_t at, const char* t) {
    // The length test comes first, so a tag that would reach past the end is a mismatch and not a
    // read outside the buffer.
    return at + 4 <= b.size() && std::equal(t, t + 4, b.begin() + static_cast<long>(at));
  };
  if (!tag(0, "RIFF") || !tag(8, "WAVE")) {
    f.Add(path, "is not a WAV file; " + packed +
                    " as 8-bit mono 44100 Hz WAV data, so it sounds like noise (convert it "
                    "with sox, see docs/audio.md)");
    return;
  }
  // "RIFF", a 4-byte size and "WAVE" fill the first 12 bytes. After them come chunks, each with a
  // 4-byte tag and a 4-byte size before its data.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = base::Get32LE(&b[at + 4]);
    // The fields used lie 8 to 23 bytes from the chunk's start, so 24 bytes must be there.
    if (tag(at, "fmt ") && at + 24 <= b.size()) {
      const int format = base::Get16LE(&b[at + 8]);
      const int channels = base::Get16LE(&b[at + 10]);
      const uint32_t rate = base::Get32LE(&b[at + 12]);
      const int bits = base::Get16LE(&b[at + 22]);
      // All four values must match, because inside the pack the engine plays the data with these
      // settings and does not look at this chunk.
      if (format != 1 || channels != 1 || rate != 44100 || bits != 8) {
        f.Add(path, "holds " + std::to_string(bits) + "-bit, " + std::to_string(channels) +
                        "-channel, " + std::to_string(rate) + " Hz sound" +
                        (format != 1 ? " (not plain PCM)" : "") + "; " + packed +
                        " as 8-bit mono 44100 Hz, so it sounds wrong (convert it with sox, see "
                        "docs/audio.md)");
      }
      // The first format chunk settles the matter; the chunks behind it are not looked at.
      return;
    }
    // RIFF pads chunks to an even length: a chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
}

void CheckSounds(Findings& f, data::DataPack& pack, const std::vector<std::string>& names,
                 const std::string& namedBy) {
  for (const std::string& name : names) {
    const std::string path = "Data/SoundFX/" + name;
    // "Data/SoundFX/" takes 13 characters, so a name may have 50. The finding goes to the file
    // that holds the name, as that is where it must be shortened.
    if (path.size() > 63) {
      f.Add(namedBy, "sound effect " + Shown(name) +
                         " makes a path longer than 63 characters: "
                         "it is never loaded");
    } else if (!GameFileExists(pack, path)) {
      f.Add(path, "does not exist (named by " + namedBy + "): the effect stays silent");
    } else {
      CheckSoundFormat(f, pack, path);
    }
  }
}

// [SECTION] The whole game

// One check of a game: what the configuration named, and what the stage folders compiled.
class GameCheck {
 public:
  GameCheck(Engine& e, Findings& f, const GameRead& game)
      : e_(e), f_(f), game_(game), scripts_(e, f), animations_(f, e.pack) {}

  // The sounds and characters the configuration names.
  void CheckConfigNames() {
    if (f_.scriptsOnly()) return;
    std::vector<std::string> sounds;
    for (const Field& s : game_.sounds) sounds.push_back(s.text);
    CheckSounds(f_, e_.pack, sounds, kConfig);
    // Players can share an animation file; AnimationChecker remembers the paths it has seen and
    // passes over repeats.
    for (const PlayerRow& p : game_.players) {
      // A name past 47 characters is refused by the engine (reported with the configuration).
      if (!p.animation.text.empty() && p.animation.text.size() <= 47) {
        animations_.Check("Data/Animations/" + p.animation.text, kConfig);
      }
    }
  }

  // Each stage folder once, as the stage loader compiles it: the shared scripts when the stage
  // asks for them, its own scripts, the player script; then each act.
  void CheckStages() {
    for (int list = 0; list < 4; ++list) {
      for (const StageRow& row : game_.lists[list]) {
        const std::string folder = "Data/Stages/" + row.folder.text + "/";
        // The map is asked first, so a folder already known, whether compiled or missing, is not
        // looked for on disk again.
        if (folderTypes_.count(folder) == 0 && !StageFolderExists(e_.pack, folder)) {
          f_.Add("Data/Stages/" + row.folder.text,
                 "no such stage folder (named by " + std::string(kConfig) + ", " +
                     kListNames[list] + " list, stage " + Shown(row.name.text) +
                     "): the stage loads nothing");
          // The -1 makes later stages in the same folder skip quietly instead of repeating the
          // finding with another stage name.
          folderTypes_[folder] = -1;
        }
        const auto seen = folderTypes_.find(folder);
        if (seen != folderTypes_.end() && seen->second < 0) continue;
        // Scripts belong to the folder, so they are compiled at the first stage that uses it; the
        // number of types is kept for the acts of the later ones.
        if (seen == folderTypes_.end()) folderTypes_[folder] = CheckStageFolder(folder, list);
        if (f_.scriptsOnly()) continue;
        // Acts belong to the single stage: act "1" in folder "Zone1" is
        // Data/Stages/Zone1/Act1.bin. A player start is asked for only in the REGULAR list, and
        // only when the configuration has a player.
        CheckActFile(f_, e_.pack, folder + "Act" + row.act.text + ".bin", folderTypes_[folder],
                     list == data::kRegular && !game_.players.empty());
      }
    }
  }

  // The configuration's object scripts, when no stage compiled them.
  void CheckUnsharedScripts() {
    // Must run after CheckStages, which sets the flag as soon as one stage folder asks for the
    // shared scripts.
    if (sharedChecked_ || game_.scripts.empty()) return;
    script::ResetScriptStore(e_);
    // Object scripts start at slot 2 here as well, so they are compiled under the numbers they
    // would have in a stage.
    int slot = 2;
    for (const Field& name : game_.scripts) scripts_.Compile(name.text, slot++, kConfig);
  }

  // Every character can be chosen as player 0.
  void CheckCharacters() {
    for (const PlayerRow& p : game_.players) {
      if (p.script.text.empty()) continue;
      // Each character is compiled alone into an empty store, because each would take the place of
      // player 0.
      script::ResetScriptStore(e_);
      script::PlayerScript& ps = e_.script.playerScripts[0];
      // Without this, the main routine of the character compiled before would remain and hide that
      // the present one has none.
      ps.PlayerMain = script::ScriptSub{};  // a store reset keeps it
      scripts_.Compile(p.script.text, 0, kConfig);
      const std::string path = "Data/Scripts/" + p.script.text;
      // A script file that does not exist is left out here, since having no routines is then no
      // news. One of the two routines is enough to pass.
      if (GameFileExists(e_.pack, path) && ps.PlayerMain.code == script::kNoSub &&
          ps.PlayerState[0].code == script::kNoSub) {
        f_.Add(path,
               "has neither subPlayerMain nor subPlayerState 0, so nothing runs for the player "
               "when a stage starts (Player.State is 0 then) and it never moves (see "
               "docs/physics.md)");
      }
    }
  }

 private:
  static constexpr const char* kConfig = data::kGameConfigPath;

  // Compiles a stage folder's scripts and checks its files; returns the number of object types
  // it compiles.
  int CheckStageFolder(const std::string& folder, int list) {
    const std::string configPath = folder + "StageConfig.bin";
    const StageConfigRead st = CheckStageConfig(f_, e_.pack, configPath);
    if (!st.found) {
      f_.Add(configPath, "does not exist (named by " + std::string(kConfig) + ", " +
                             kListNames[list] +
                             " list): the stage has no palette, scripts or sounds");
    }
    // Clears what the previous folder compiled, so that a script cannot lean on names from another
    // stage.
    script::ResetScriptStore(e_);
    int slot = 2;
    if (st.shared) {
      sharedChecked_ = true;
      // Shared scripts come first, and this order fixes the type numbers. With 3 shared and 2 own
      // scripts the slots are 2-4 and 5-6, and the function returns 7, one past the last.
      for (const Field& name : game_.scripts) scripts_.Compile(name.text, slot++, kConfig);
    }
    for (size_t i = 0; i < st.scripts.size(); ++i) {
      // `slot` stays at the first own script, and the return value below is worked out from it.
      scripts_.Compile(st.scripts[i], slot + static_cast<int>(i), configPath);
    }
    // Stage scripts are checked together with the first configured player; the others get their
    // turn in CheckCharacters.
    const std::string firstPlayer = game_.players.empty() ? "" : game_.players[0].script.text;
    if (!firstPlayer.empty()) scripts_.Compile(firstPlayer, 0, kConfig);
    if (!f_.scriptsOnly()) {
      CheckSounds(f_, e_.pack, st.sounds, configPath);
      CheckStageFiles(folder);
    }
    return slot + static_cast<int>(st.scripts.size());
  }

  // The tiles, chunks, collision masks and background layers of a stage folder.
  void CheckStageFiles(const std::string& folder) {
    const std::string tilesPath = folder + "16x16Tiles.gif";
    Bytes tiles;
    if (ReadGameFile(e_.pack, tilesPath, tiles)) {
      const Picture pic = CheckGif(f_, tilesPath, tiles, true);
      // Sizes are judged only if the picture could be read, and the width comes first: with a
      // wrong width the row count says nothing about the tiles.
      if (pic.ok && pic.width != 16) {
        f_.Add(tilesPath, "is " + std::to_string(pic.width) +
                              " pixels wide; tiles are read 16 pixels wide, one below the other");
      } else if (pic.ok && (pic.height % 16 != 0 || pic.height > 16384)) {
        // 1,024 tiles of 16 rows make 16,384 rows; a height of 40 is reported because 40 is not a
        // multiple of 16.
        f_.Add(tilesPath,
               "is " + std::to_string(pic.height) +
                   " pixels high; tiles are 16 rows each and at most 1,024 of them are read");
      }
    } else {
      f_.Add(tilesPath, "does not exist: the tiles keep what they held (blank at first)");
    }
    CheckFixedSize(f_, e_.pack, folder + "128x128Tiles.bin", 98304,
                   "the stage's chunks keep what they held");
    CheckFixedSize(f_, e_.pack, folder + "CollisionMasks.bin", 30720,
                   "nothing in the stage is solid");
    CheckBackgrounds(f_, e_.pack, folder + "Backgrounds.bin");
  }

  Engine& e_;
  Findings& f_;
  const GameRead& game_;
  ScriptChecker scripts_;
  AnimationChecker animations_;
  std::map<std::string, int> folderTypes_;  // folder -> object types it compiles; -1 missing
  bool sharedChecked_ = false;
};

}  // namespace

std::string FindingText(const Finding& finding) {
  std::string raw = finding.file;
  if (finding.line > 0) raw += ":" + std::to_string(finding.line);
  // Backslashes are left alone, because names that went through Shown already hold \xNN and would
  // be escaped twice.
  return Escaped(raw + ": " + finding.message, false);
}

std::unique_ptr<Engine> OpenGame(const std::string& gameDir) {
  std::unique_ptr<Engine> engine = MakeEngine();
  // The order matters: the pack is looked for under this root, and the configuration is then read
  // from wherever that search decided, pack or folder.
  engine->pack.root = gameDir;
  data::DetectPack(engine->pack, "Data.bin");
  data::ReadGameConfig(engine->config, engine->pack);
  return engine;
}

CheckReport CheckGame(const std::string& gameDir, const CheckOptions& options) {
  std::unique_ptr<Engine> engine = OpenGame(gameDir);
  Engine& e = *engine;
  Findings f(options.scriptsOnly);
  CheckReport report;
  report.packInUse = e.pack.packInUse;
  if (!options.scriptsOnly) CheckEngineFiles(f, e.pack);

  // The engine's own copy of the configuration was read by OpenGame; this second reading keeps the
  // offsets and lengths that the findings need.
  GameRead game;
  Bytes configBytes;
  if (!ReadGameFile(e.pack, data::kGameConfigPath, configBytes)) {
    // The check goes on with an empty game, so the passes below run but have nothing to look at.
    f.Add(data::kGameConfigPath,
          "does not exist: the engine starts with its default title and no stages "
          "(see docs/game-config.md)");
  } else {
    ConfigChecker(f, game).Read(configBytes);
    // Names read past a broken spot are garbage; looking for them would only bury the one
    // finding that matters.
    if (game.misread) {
      // In scripts-only mode the findings about the layout are dropped, so this flag is then the
      // one sign that the check stopped early.
      report.configMisread = true;
      report.findings = f.Take();
      return report;
    }
  }
  // Keeps references to the engine, the findings and the game read above, all of which live until
  // this function returns. The passes share its record of folders and scripts already seen.
  GameCheck check(e, f, game);
  check.CheckConfigNames();
  check.CheckStages();
  check.CheckUnsharedScripts();
  check.CheckCharacters();
  report.findings = f.Take();
  return report;
}

}  // namespace zephrin::authoring
