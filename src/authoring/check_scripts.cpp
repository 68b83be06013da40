// The whole-game check's scripts (check_parts.h): each compiled as the stage loader compiles it,
// and the constant file names it loads checked the way the engine resolves them.
#include "authoring/check_parts.h"
#include "data/text.h"
#include "script/compiler.h"
#include "script/diagnostics.h"

namespace zephrin::authoring::checks {
namespace {

// Calls whose first operand names a file, and the folder the engine puts before it.
struct FileCall {
  const char* function;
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
    if (a != b && a != b + 32 && a + 32 != b) return false;
  }
  return i < line.size() && line[i] == '(';
}

}  // namespace

// Scans each script once for the constant file names it passes to the loading functions.
class ScriptChecker::Scanner {
 public:
  Scanner(Engine& e, Findings& f) : e_(e), f_(f) {}

  void Scan(const std::string& path) {
    if (scanned_.insert(path).second) ScanFileNames(path);
  }

 private:
  // Finds the constant file names a script passes to the loading functions and checks that they
  // resolve, the way the engine resolves them at run time. A name held in an alias is followed.
  void ScanFileNames(const std::string& path) {
    Bytes b;
    if (!ReadGameFile(e_.pack, path, b)) return;
    std::map<std::string, std::string> aliases;  // upper-case name -> value
    sheet_ = Picture{};
    int lineNo = 1;
    std::string line;
    bool inString = false;
    auto flush = [&]() {
      ScanLine(path, lineNo, line, aliases);
      line.clear();
      inString = false;
    };
    for (size_t i = 0; i < b.size(); ++i) {
      const char ch = static_cast<char>(b[i]);
      if (ch == '\r') {
        flush();
        ++lineNo;
      } else if (ch == '\n' || ch == '\t' || ch == ';') {
        // Dropped by the engine; an LF-only file is reported by the compiler.
      } else {
        if (ch == '"') inString = !inString;
        if (ch != ' ' || inString) line += ch;
      }
    }
    flush();
  }

  void ScanLine(const std::string& path, int lineNo, std::string line,
                std::map<std::string, std::string>& aliases) {
    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.resize(comment);
    if (line.rfind("#alias", 0) == 0) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) return;
      std::string name = line.substr(colon + 1);
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      aliases[name] = line.substr(6, colon - 6);
      return;
    }
    if (StartsWithName(line, "SpriteFrame")) return CheckSpriteFrame(path, lineNo, line, aliases);
    for (const FileCall& call : kFileCalls) {
      if (!StartsWithName(line, call.function)) continue;
      const std::vector<std::string> operands = Operands(line, call.function, aliases);
      const std::string& operand = operands[0];
      if (operand.size() < 2 || operand.front() != '"' || operand.back() != '"') return;
      CheckFileName(path, lineNo, call, operand.substr(1, operand.size() - 2));
    }
  }

  // The operands of a call, with aliases replaced; at least one (possibly empty).
  static std::vector<std::string> Operands(const std::string& line, const char* function,
                                           const std::map<std::string, std::string>& aliases) {
    std::vector<std::string> out;
    size_t at = std::string(function).size() + 1;
    while (true) {
      size_t end = line.find_first_of(",)", at);
      if (end == std::string::npos) end = line.size();
      std::string operand = line.substr(at, end - at);
      std::string upper = operand;
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      const auto alias = aliases.find(upper);
      out.push_back(alias != aliases.end() ? alias->second : operand);
      if (end >= line.size() || line[end] == ')') return out;
      at = end + 1;
    }
  }

  // A frame given in plain numbers that reaches past the sheet the file loaded last draws
  // whatever lies behind the sheet in graphics memory.
  void CheckSpriteFrame(const std::string& path, int lineNo, const std::string& line,
                        const std::map<std::string, std::string>& aliases) {
    if (!sheet_.ok) return;
    const std::vector<std::string> operands = Operands(line, "SpriteFrame", aliases);
    if (operands.size() != 6) return;
    int v[6];
    for (int i = 0; i < 6; ++i) {
      int32_t n = 0;
      if (!data::ParseDecimal(operands[i].c_str(), n) || n < -32768 || n > 32767) return;
      v[i] = n;
    }
    const int width = v[2], height = v[3], x = v[4], y = v[5];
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
    if (sheets_.count(full) == 0) sheets_[full] = CheckSheetFile(f_, e_.pack, full, kind);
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

ScriptChecker::ScriptChecker(Engine& e, Findings& f)
    : e_(e), f_(f), scanner_(std::make_unique<Scanner>(e, f)) {}

ScriptChecker::~ScriptChecker() = default;

void ScriptChecker::Compile(const std::string& name, int slot, const std::string& namedBy) {
  script::Diagnostics d;
  script::CompileScript(CompilerOf(e_), name.c_str(), slot, &d);
  const std::string path = "Data/Scripts/" + name;
  for (const script::Diagnostic& item : d.items) {
    std::string message = item.message;
    if (item.line == 0) message += " (named by " + namedBy + ")";
    f_.AddCompiler(path, item.line, message);
  }
  if (!f_.scriptsOnly()) scanner_->Scan(path);
}

}  // namespace zephrin::authoring::checks
