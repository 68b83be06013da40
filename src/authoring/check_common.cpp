// Findings, names and file reading shared by the parts of the whole-game check (check_parts.h).
#include "authoring/check_parts.h"

#include <algorithm>

namespace zephrin::authoring::checks {

// [SECTION] Findings and names

std::string Escaped(const std::string& raw, bool quoteBackslash) {
  // Escaping the backslash as \x5c keeps a name that really contains the characters \x1f distinct
  // from one holding the byte 0x1f. The loop variable is unsigned so that bytes from 0x80 up give
  // table indexes of 0 to 15.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    if (c >= 32 && c <= 126 && !(quoteBackslash && c == '\\')) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Negative lines become 0. The finding's whole text is the duplicate key, built before the finding
// is moved into the list.
void Findings::Keep(const std::string& file, int line, const std::string& message, bool compiler) {
  Finding finding{file, std::max(line, 0), message, compiler};
  if (seen_.insert(FindingText(finding)).second) list_.push_back(std::move(finding));
}

// Bytes above 126 count too, so an accented letter is enough; an empty text gives false.
bool HasControlBytes(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 32 || c > 126) return true;
  }
  return false;
}

std::string Shown(const std::string& text) {
  return "\"" + Escaped(text, true) + "\"";
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Only the last character matters, in lower case: "a.gif" gives 'f', "A.GIF" gives 0.
char SheetKind(const std::string& path) {
  const char last = path.empty() ? 0 : path.back();
  return (last == 'f' || last == 'p' || last == 'x' || last == 'v') ? last : 0;
}

// [SECTION] Files read through the engine's reader

bool ReadGameFile(data::DataPack& pack, const std::string& path, Bytes& out) {
  data::FileInfo info;
  // A failed open leaves out as the caller passed it.
  if (!data::OpenFile(pack, path.c_str(), info)) return false;
  out.resize(info.size);
  if (!out.empty()) data::ReadBytes(pack, out.data(), static_cast<uint32_t>(out.size()));
  data::CloseFile(pack);
  return true;
}

bool GameFileExists(data::DataPack& pack, const std::string& path) {
  data::FileInfo info;
  const bool found = data::OpenFile(pack, path.c_str(), info);
  data::CloseFile(pack);
  return found;
}

// The offset is taken first because Text moves the cursor.
Field ReadField(Cursor& c) {
  Field f;
  f.offset = c.pos;
  f.text = c.Text();
  return f;
}

}  // namespace zephrin::authoring::checks
