// The language server.
//
// [SECTION] Framing, URIs and positions
// [SECTION] What a script's own text declares: aliases and subs
// [SECTION] The protocol: lifecycle and documents
// [SECTION] Completion
// [SECTION] Hover, signature help, definition, outline
#include "authoring/language_server.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <utility>

#include "base/version.h"

namespace zephrin::authoring {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// [SECTION] Framing, URIs and positions -------------------------------------------------------

// The lines as an editor counts them: a line ends at CR LF, LF or CR.
std::vector<std::string> SplitLines(const std::string& text) {
  // Starts with one empty line, so the result is never empty. A trailing line end leaves an empty
  // last line: "a\r\nb\n" gives "a", "b" and "". Subs relies on there being at least one line when
  // it uses size() - 1.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Skips the LF of a CR LF pair, which would otherwise count as a second line end and shift
      // each later line number by one.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// A position's character (UTF-16 code units, as the protocol counts them) to a byte offset in
// the line, and back.
size_t ByteOffset(const std::string& line, int units) {
  size_t i = 0;
  // Steps over whole UTF-8 characters, taking the length from the lead byte. A four-byte character
  // counts as two UTF-16 units, so a position between those two units lands after the character:
  // units = 1 before a four-byte character gives byte 4.
  for (int u = 0; i < line.size() && u < units;) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    u += n == 4 ? 2 : 1;
    i += n;
  }
  // A character beyond the line's end, or a sequence cut off at the end, gives the line's size, so
  // callers can use the result as an index bound without checking it.
  return i < line.size() ? i : line.size();
}

// The inverse of ByteOffset. An offset inside a multi-byte character counts that whole character,
// and offsets past the end count the whole line.
int Units(const std::string& line, size_t bytes) {
  int u = 0;
  for (size_t i = 0; i < bytes && i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    u += n == 4 ? 2 : 1;
    i += n;
  }
  return u;
}

Json Position(int line, int character) {
  return {{"line", line}, {"character", character}};
}

// Builds a one-line protocol range from byte offsets, converting both ends to UTF-16 units. The
// line number is kept as given.
Json Range(const std::vector<std::string>& lines, int line, size_t from, size_t to) {
  // For a line that does not exist the text is empty, so both ends become character 0. The two
  // arms differ in type, so the result is a temporary string, which the reference keeps alive
  // until the function returns.
  const std::string& text = line >= 0 && line < static_cast<int>(lines.size()) ? lines[line] : "";
  return {{"start", Position(line, Units(text, from))}, {"end", Position(line, Units(text, to))}};
}

// Gives -1 for a character that is no hex digit; PathOfUri tests for this before it combines two
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///a/b%20c.txt" -> "/a/b c.txt"; empty for other schemes.
fs::path PathOfUri(const std::string& uri) {
  if (uri.rfind("file://", 0) != 0) return {};
  std::string path;
  for (size_t i = 7; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && HexDigit(uri[i + 1]) >= 0 &&
        HexDigit(uri[i + 2]) >= 0) {
      path += static_cast<char>(HexDigit(uri[i + 1]) * 16 + HexDigit(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  // Normalised because ProjectFor compares paths by their text alone: a ".." left in the middle
  // could make a script seem to lie in the wrong folder.
  return fs::path(path).lexically_normal();
}

// The inverse of PathOfUri for absolute paths. Other bytes than letters, digits and "/-._~" are
// escaped one by one, so a non-ASCII character becomes several escapes. A space, 0x20, gives the
// digits 2 and 0: "%20".
std::string UriOfPath(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // The unsigned type matters: std::isalnum is undefined for negative values, and c >> 4 must stay
  // within the 16 digits.
  for (const unsigned char c : fs::absolute(path).generic_string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// '.' and '#' count as name characters, so "Object.XPos" and "#alias" are each found as one name.
// Brackets do not, so an index splits a name in two, which Completion and Hover handle themselves.
bool NameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '#';
}

// The name around byte `at` of the line: [from, to).
std::pair<size_t, size_t> NameAt(const std::string& line, size_t at) {
  // Grows both ways, so a cursor just behind a name's last letter still finds it. With no name on
  // either side both ends equal `at`, and the callers see an empty name.
  size_t from = at, to = at;
  while (from > 0 && NameChar(line[from - 1])) --from;
  while (to < line.size() && NameChar(line[to])) ++to;
  return {from, to};
}

// Whether byte `at` lies inside a string (after an odd number of quotes), before any comment.
bool InString(const std::string& line, size_t at) {
  bool in = false;
  // Looks only at the bytes before `at`, so a cursor in front of the opening quote is outside. A
  // true result means that at least one quote precedes `at`, hence at > 0; callers rely on this
  // when they search back from at - 1.
  for (size_t i = 0; i < at && i < line.size(); ++i) {
    if (line[i] == '"') in = !in;
  }
  return in;
}

// Compares without regard to case, byte by byte. The casts keep std::tolower defined for bytes
// above 0x7F.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A name without the index in it: "Object[+1].XPos" -> "Object.XPos".
std::string WithoutIndex(const std::string& line, size_t from, size_t to) {
  size_t open = line.find('[', from);
  // No bracket, or one after the name has ended: nothing to cut out. A bracket exactly at `to`
  // still belongs to the name, since NameAt stops there.
  if (open == std::string::npos || open > to) return line.substr(from, to - from);
  const size_t close = line.find(']', open);
  // An index that is still being typed has no ']' yet; the name in front of it is used alone.
  if (close == std::string::npos) return line.substr(from, open - from);
  size_t end = close + 1;
  while (end < line.size() && NameChar(line[end])) ++end;
  return line.substr(from, open - from) + line.substr(close + 1, end - close - 1);
}

// [SECTION] What a script's own text declares ------------------------------------------------

struct AliasLine {
  // In "#alias VALUE: NAME" the value comes first; it is kept without blanks, as Compact leaves
  // it.
  std::string name, value;
  int line = 0;
  size_t from = 0, to = 0;  // the name's bytes on that line
};

// Both line numbers count from 0, and endLine is included in the sub.
struct SubLines {
  std::string name;
  int line = 0, endLine = 0;
};

// The line without blanks outside strings and without its comment, as the compiler reads it.
std::string Compact(const std::string& line) {
  std::string out;
  bool in = false;
  for (const char c : line) {
    if (c == '"') in = !in;
    if (c == '\t' || c == ';' || (c == ' ' && !in)) continue;
    // The first slash of "//" has already been copied when the second is met, so it is taken back
    // before the rest is dropped: "if a == b // x" gives "ifa==b".
    if (c == '/' && !out.empty() && out.back() == '/') {
      out.pop_back();
      break;
    }
    out += c;
  }
  return out;
}

// Finds the aliases in the order of their lines. For "#alias 12: FOO" the compact form is
// "#alias12:FOO"; the six characters of "#alias" are skipped, the value is "12" and the name
// "FOO". A line without a colon is still unfinished and declares nothing.
std::vector<AliasLine> Aliases(const std::vector<std::string>& lines) {
  std::vector<AliasLine> out;
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::string c = Compact(lines[l]);
    if (c.rfind("#alias", 0) != 0) continue;
    const size_t colon = c.find(':', 6);
    if (colon == std::string::npos) continue;
    AliasLine a{c.substr(colon + 1), c.substr(6, colon - 6), static_cast<int>(l), 0, 0};
    // The name's place is searched in the raw line, because offsets in the compact text do not fit
    // it. The search starts at the colon so that the same word within the value is not taken: in
    // "#alias Object.Value0: Value0" the second one is found.
    const size_t rawColon = lines[l].find(':');
    const size_t at = a.name.empty() ? std::string::npos : lines[l].find(a.name, rawColon);
    // A name that is empty, or that does not occur in the raw line as written, is given the whole
    // line as its range.
    a.from = at == std::string::npos ? 0 : at;
    a.to = at == std::string::npos ? lines[l].size() : at + a.name.size();
    out.push_back(a);
  }
  return out;
}

// Expects the output of Compact, so blanks within the header and a comment after it do not matter.
// The player state header is matched by its start only, since a state's name follows it.
bool IsSubHeader(const std::string& c) {
  return c == "subObjectMain" || c == "subObjectPlayerInteraction" || c == "subObjectDraw" ||
         c == "subObjectStartup" || c == "subPlayerMain" || c.rfind("subPlayerState", 0) == 0;
}

// Pairs headers with their "endsub" lines while the text may be half written. A new header closes
// a sub that is still open on the line before it, a last sub without "endsub" reaches the last
// line, and an "endsub" with no open sub is ignored.
std::vector<SubLines> Subs(const std::vector<std::string>& lines) {
  std::vector<SubLines> out;
  bool open = false;
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::string c = Compact(lines[l]);
    if (IsSubHeader(c)) {
      if (open) out.back().endLine = static_cast<int>(l) - 1;
      // The end is set to the last line first and corrected when the sub's real end is met.
      out.push_back({c, static_cast<int>(l), static_cast<int>(lines.size()) - 1});
      open = true;
    } else if (c == "endsub" && open) {
      out.back().endLine = static_cast<int>(l);
      open = false;
    }
  }
  return out;
}

// The header's own line counts as outside and the "endsub" line as inside. Completion uses this to
// offer sub headers on the one and statements on the other.
bool InsideSub(const std::vector<std::string>& lines, int line) {
  for (const SubLines& s : Subs(lines)) {
    if (line > s.line && line <= s.endLine) return true;
  }
  return false;
}

// The words an author writes that are no function call.
constexpr const char* kKeywords[] = {"if",   "while",   "else",  "endif",     "loop",   "switch",
                                     "case", "default", "break", "endswitch", "endsub", "#alias"};
constexpr const char* kSubHeaders[] = {"subObjectMain", "subObjectPlayerInteraction",
                                       "subObjectDraw", "subObjectStartup",
                                       "subPlayerMain", "subPlayerState"};

// How a block word is written, or null for other names.
const char* WrittenForm(const std::string& name) {
  // The words missing here, such as "case" and "endsub", give null, and Hover then looks them up
  // like other names.
  static constexpr std::pair<const char*, const char*> kForms[] = {
      {"if", "if a == b   (==, !=, >, >=, <, <=)"},
      {"while", "while a < b   (==, !=, >, >=, <, <=)"},
      {"else", "else"},
      {"endif", "endif"},
      {"loop", "loop"},
      {"switch", "switch value"},
      {"break", "break"},
      {"endswitch", "endswitch"}};
  for (const auto& [word, form] : kForms) {
    if (SameText(name, word)) return form;
  }
  return nullptr;
}

// The functions authors call by name (the block tests are written with if and while).
bool CalledByName(const std::string& name) {
  // Leaves out "End", the names that start with "If", and those with 'W' before another capital,
  // such as "WEqual". The second letter is tested so that an ordinary word starting with 'W' stays
  // in the list.
  return name != "End" && name.rfind("If", 0) != 0 &&
         !(name.size() > 1 && name[0] == 'W' && std::isupper(static_cast<unsigned char>(name[1])));
}

}  // namespace

// [SECTION] The protocol ---------------------------------------------------------------------

bool ReadLspMessage(std::istream& in, std::string& body, size_t maxBytes) {
  // Reads header lines up to the blank one, then exactly the announced number of bytes. False
  // means that no further message can be read: the stream ended, the length is missing, unreadable
  // or above maxBytes, or the body is cut short.
  size_t length = 0;
  bool haveLength = false;
  for (std::string header; std::getline(in, header);) {
    // std::getline removes only the LF; without this the blank line would be "\r" and the headers
    // would never end.
    if (!header.empty() && header.back() == '\r') header.pop_back();
    if (header.empty()) {
      // The limit is tested before the resize, so an oversized length never causes an allocation
      // of that size.
      if (!haveLength || length > maxBytes) return false;
      body.resize(length);
      in.read(body.data(), static_cast<std::streamsize>(length));
      return static_cast<size_t>(in.gcount()) == length;
    }
    const std::string key = "Content-Length:";
    // Header names are matched without regard to case, and headers other than this one are
    // skipped.
    if (header.size() > key.size() && SameText(header.substr(0, key.size()), key)) {
      try {
        length = std::stoul(header.substr(key.size()));
        haveLength = true;
      } catch (const std::exception&) {
        return false;
      }
    }
  }
  return false;
}

// The length counts bytes, not characters. The flush is needed because the client may be waiting
// for this message before it sends more, and a buffered reply would stall both sides.
void WriteLspMessage(std::ostream& out, const std::string& body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}

LanguageServer::LanguageServer(std::function<void(const Json&)> send, fs::path scratch)
    : send_(std::move(send)),
      scratch_(std::move(scratch)),
      reference_(ParseScriptReference(BuiltInScriptGuide())) {
  // The error code overload keeps a folder that cannot be created from throwing out of the
  // constructor.
  std::error_code ec;
  fs::create_directories(scratch_, ec);
}

LanguageServer::~LanguageServer() {
  // The projects were given folders below scratch_, so they are destroyed before that folder is
  // removed. The Document entries still hold pointers to them, which must not be used from here
  // on.
  projects_.clear();
  std::error_code ec;
  fs::remove_all(scratch_, ec);
}

// Returns false for "exit" alone, which tells the caller to stop reading. A message without an id
// is a notification and gets no reply, whatever happens; one with an id gets exactly one reply
// through send_, a result or an error.
bool LanguageServer::Handle(const Json& message) {
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    return true;  // a response to us, or nothing we understand
  }
  const std::string method = message["method"];
  const Json params = message.value("params", Json::object());
  if (method == "exit") return false;
  if (!message.contains("id")) {  // a notification
    try {
      if (method == "textDocument/didOpen") {
        Open(params);
      } else if (method == "textDocument/didChange") {
        // Null when the document was never opened or is already closed; the change is then
        // dropped.
        Document* doc = Find(params);
        if (doc != nullptr && params.contains("contentChanges") &&
            !params["contentChanges"].empty()) {
          // Whole-text synchronisation: the last change holds the text.
          doc->text = params["contentChanges"].back().value("text", doc->text);
          Publish(*doc);
        }
      } else if (method == "textDocument/didSave") {
        Document* doc = Find(params);
        if (doc != nullptr && doc->project != nullptr) {
          // The reload comes before Publish so that the check runs against the project as it now
          // is. Only the saved document is checked again; other open ones keep their diagnostics
          // until their next change or save.
          doc->project->Reload();
          Publish(*doc);
        }
      } else if (method == "textDocument/didClose") {
        Document* doc = Find(params);
        if (doc != nullptr) {
          // An empty list makes the editor drop the marks it still shows for the file. It is sent
          // before the erase because doc points into documents_.
          send_({{"jsonrpc", "2.0"},
                 {"method", "textDocument/publishDiagnostics"},
                 {"params", {{"uri", doc->uri}, {"diagnostics", Json::array()}}}});
          documents_.erase(doc->uri);
        }
      }
    } catch (const std::exception&) {
      // A malformed notification changes nothing.
    }
    return true;
  }
  Json reply = {{"jsonrpc", "2.0"}, {"id", message["id"]}};
  try {
    // After "shutdown" other requests are refused with the protocol's invalid request code, while
    // a repeated "shutdown" is still answered.
    if (shutdown_ && method != "shutdown") {
      reply["error"] = {{"code", -32600}, {"message", "the server is shutting down"}};
    } else {
      Json result = Request(method, params);
      // Request has only its return value to report an unknown method, so it wraps the error in
      // "__error"; here it is moved to the reply's error field and never reaches the client as a
      // result.
      if (result.is_object() && result.contains("__error")) {
        reply["error"] = result["__error"];
      } else {
        reply["result"] = result;
      }
    }
  } catch (const std::exception& e) {
    // Missing or wrongly typed parameters arrive here as exceptions from the JSON library, but so
    // does any other standard exception thrown while a request is handled.
    reply["error"] = {{"code", -32602}, {"message", std::string("invalid params: ") + e.what()}};
  }
  send_(reply);
  return true;
}

Json LanguageServer::Request(const std::string& method, const Json& params) {
  if (method == "initialize") {
    // The change kind 1 asks the client for the full text with each change. The didChange branch
    // of Handle depends on it, since it replaces the text and applies no partial edits.
    return {{"capabilities",
             {{"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", true}}},
              {"completionProvider", {{"triggerCharacters", {".", "\"", "/"}}}},
              {"hoverProvider", true},
              {"signatureHelpProvider", {{"triggerCharacters", {"(", ","}}}},
              {"definitionProvider", true},
              {"documentSymbolProvider", true}}},
            {"serverInfo", {{"name", "zephrin-tool lsp"}, {"version", std::string(kVersion)}}}};
  }
  if (method == "shutdown") {
    shutdown_ = true;
    return nullptr;
  }
  const bool positional = method == "textDocument/completion" || method == "textDocument/hover" ||
                          method == "textDocument/signatureHelp" ||
                          method == "textDocument/definition";
  if (positional || method == "textDocument/documentSymbol") {
    Document* doc = Find(params);
    // A document that is not open is answered with a null result, not with an error.
    if (doc == nullptr) return nullptr;
    if (method == "textDocument/documentSymbol") return Symbols(*doc);
    // at() throws when the position is missing, and Handle turns that into an invalid params
    // reply.
    const int line = params.at("position").at("line");
    const int character = params.at("position").at("character");
    if (method == "textDocument/completion") return Completion(*doc, line, character);
    if (method == "textDocument/hover") return Hover(*doc, line, character);
    if (method == "textDocument/signatureHelp") return SignatureHelp(*doc, line, character);
    // Only "textDocument/definition" is left here. A method newly added to `positional` needs its
    // own line above, or it would be answered as a definition.
    return Definition(*doc, line, character);
  }
  return {{"__error", {{"code", -32601}, {"message", "method not found: " + method}}}};
}

// The pointer leads into documents_, so it holds only until that document is closed.
LanguageServer::Document* LanguageServer::Find(const Json& params) {
  if (!params.contains("textDocument")) return nullptr;
  const auto it = documents_.find(params["textDocument"].value("uri", std::string()));
  return it == documents_.end() ? nullptr : &it->second;
}

// The project already open whose folder holds the script, else the one found for it. A project
// is read once however many of its scripts are opened.
ScriptProject* LanguageServer::ProjectFor(const fs::path& path) {
  for (const std::unique_ptr<ScriptProject>& p : projects_) {
    // A project without a root cannot hold other scripts, so it is never shared, and such a script
    // gets a project of its own each time it is opened.
    if (p->root().empty()) continue;
    const fs::path rel = path.lexically_relative(p->root());
    // A relative path that starts with ".." leaves the root. With root "/g", "/g/Scripts/a.txt"
    // gives "Scripts/a.txt" and matches, while "/h/a.txt" gives "../h/a.txt" and does not.
    if (!rel.empty() && *rel.begin() != "..") return p.get();
  }
  // The scratch folder is numbered by the count so far: "p0", "p1" and so on. The numbers stay
  // unique because projects are only added until the destructor runs.
  projects_.push_back(
      std::make_unique<ScriptProject>(path, scratch_ / ("p" + std::to_string(projects_.size()))));
  // Documents keep this raw pointer. It stays good when the vector grows, because the vector moves
  // only the owning pointers, not the projects.
  return projects_.back().get();
}

void LanguageServer::Open(const Json& params) {
  const Json& item = params.at("textDocument");
  Document doc;
  doc.uri = item.at("uri");
  doc.text = item.value("text", std::string());
  doc.path = PathOfUri(doc.uri);
  // A document with another scheme than "file" has no path and so no project. It gets no checks,
  // but completion and hover still work from its text and the built-in guide.
  if (!doc.path.empty()) {
    doc.project = ProjectFor(doc.path);
    doc.name = doc.project->ScriptName(doc.path);
    if (doc.name.empty()) doc.name = doc.path.filename().string();
  }
  // std::move is only a cast here: the subscript reads doc.uri before the assignment moves the
  // document out. Opening a URI again replaces its old entry.
  Document& kept = documents_[doc.uri] = std::move(doc);
  Publish(kept);
}

// Sends the complete list each time, even when it is empty, because the editor replaces the old
// marks of a file with it; without the empty list a mended problem would stay marked.
void LanguageServer::Publish(const Document& doc) {
  Json list = Json::array();
  if (doc.project != nullptr && !doc.name.empty()) {
    const std::vector<std::string> lines = SplitLines(doc.text);
    for (const ScriptProblem& p : doc.project->Check(doc.name, doc.text)) {
      // Problems count lines from 1 and the protocol from 0. A problem without a line is shown on
      // the first one.
      const int line = p.line > 0 ? p.line - 1 : 0;
      const std::string text = line < static_cast<int>(lines.size()) ? lines[line] : "";
      size_t from = 0, to = text.size();
      // Columns count from 1 and endColumn lies one past the last byte: columns 5 to 8 become the
      // bytes 4 up to, not including, 7.
      if (p.column > 0) {
        from = static_cast<size_t>(p.column - 1);
        to = static_cast<size_t>(p.endColumn - 1);
      } else {
        // The statement: the line's text without its leading blanks and its comment.
        const size_t comment = text.find("//");
        to = comment == std::string::npos ? text.size() : comment;
        while (to > 0 && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
        while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
        // A file name the check names: just the string.
        const size_t q = p.message.find("(\"");
        if (!p.fromCompiler && q != std::string::npos) {
          // Takes the name together with its quotes. In `x ("a.gif")` the bracket is at 2 and the
          // closing quote at 9, so 7 characters from 3 on give `"a.gif"`. With the quotes it
          // matches the whole string in the line, not a piece of a longer name.
          const std::string quoted = p.message.substr(q + 1, p.message.find("\")", q) - q);
          const size_t at = text.find(quoted);
          if (at != std::string::npos) {
            from = at;
            to = at + quoted.size();
          }
        }
      }
      // Range turns the byte offsets into UTF-16 units. Severity 1 is an error and 2 a warning, so
      // what the compiler did not report appears as a warning.
      list.push_back({{"range", Range(lines, line, from, to)},
                      {"severity", p.fromCompiler ? 1 : 2},
                      {"source", "zephrin"},
                      {"message", p.message}});
    }
  }
  send_({{"jsonrpc", "2.0"},
         {"method", "textDocument/publishDiagnostics"},
         {"params", {{"uri", doc.uri}, {"diagnostics", list}}}});
}

// [SECTION] Completion -----------------------------------------------------------------------

namespace {

// Completion item kinds of the protocol.
constexpr int kKindFunction = 3, kKindVariable = 6, kKindModule = 9, kKindKeyword = 14,
              kKindFile = 17, kKindConstant = 21, kKindStruct = 22;

// The folder the engine puts before the file name of a call's string, and whether the name is
// written with it ("Data/..." paths).
struct FileOperand {
  const char* function;
  const char* folder;
  // True keeps the folder in the offered name: "Data/Sprites/A.gif" stays whole for
  // RemoveSpriteSheet but becomes "A.gif" for LoadSpriteSheet.
  bool fullPath;
};
constexpr FileOperand kFileOperands[] = {{"LoadSpriteSheet", "Data/Sprites/", false},
                                         {"LoadVideo", "Data/Sprites/", false},
                                         {"RemoveSpriteSheet", "Data/Sprites/", true},
                                         {"SetMusicTrack", "Data/Music/", false},
                                         {"LoadPalette", "Data/Palettes/", true}};

// The function whose operands the byte `at` of the line is among, with the byte of its '(' and
// the number of the operand; empty when none.
struct CallAt {
  std::string function;
  size_t open = 0;
  // Counts from 0, so it is the number of commas between the '(' and the cursor at the call's own
  // level.
  int operand = 0;
};

// Reads the line up to the cursor and keeps a stack of open brackets; the innermost one still open
// is the call. In `Foo(a, Bar(b), c` the entry for Bar is gone after its ')', and Foo is left with
// two commas: operand 2.
CallAt CallAround(const std::string& line, size_t at) {
  CallAt call;
  int depth = 0;
  bool in = false;
  std::vector<std::pair<size_t, int>> opens;  // '(' and the commas counted after it
  for (size_t i = 0; i < at && i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') in = !in;
    // Brackets and commas within a string are text and must not count. A cursor inside a string
    // still gets the call around it, which Completion needs for file names.
    if (in) continue;
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
    if (c == '(') {
      opens.push_back({i, 0});
      ++depth;
    } else if (c == ')' && !opens.empty()) {
      opens.pop_back();
    } else if (c == ',' && !opens.empty()) {
      // Counted for the innermost bracket only, so the commas of a nested call disappear with it.
      ++opens.back().second;
    }
  }
  if (opens.empty()) return call;
  const size_t open = opens.back().first;
  size_t from = open;
  // The name must touch the bracket; with a blank between them the function stays empty, which
  // SignatureHelp takes as no call.
  while (from > 0 &&
         (std::isalnum(static_cast<unsigned char>(line[from - 1])) || line[from - 1] == '_')) {
    --from;
  }
  call.function = line.substr(from, open - from);
  call.open = open;
  call.operand = opens.back().second;
  return call;
}

// With a range the label itself is what gets written. Callers that write something else pass a
// null edit and set "textEdit" on their own.
Json Item(const std::string& label, int kind, const std::string& detail, const std::string& doc,
          const Json& edit) {
  Json item = {{"label", label}, {"kind", kind}, {"detail", detail}};
  if (!doc.empty()) item["documentation"] = {{"kind", "markdown"}, {"value", doc}};
  if (!edit.is_null()) item["textEdit"] = {{"range", edit}, {"newText", label}};
  return item;
}

}  // namespace

Json LanguageServer::Completion(const Document& doc, int lineNo, int character) const {
  const std::vector<std::string> lines = SplitLines(doc.text);
  // A position outside the text gives an empty list, not an error.
  if (lineNo < 0 || lineNo >= static_cast<int>(lines.size())) return Json::array();
  const std::string& line = lines[lineNo];
  const size_t at = ByteOffset(line, character);
  Json items = Json::array();

  if (InString(line, at)) {  // a file name of the game
    const CallAt call = CallAround(line, at);
    // `at` is at least 1 because InString was true. An odd number of quotes lies before the
    // cursor, so the last of them opened this string.
    const size_t quote = line.rfind('"', at - 1);
    // Replaces only what stands between the quote and the cursor; text behind the cursor is kept.
    const Json edit = Range(lines, lineNo, quote + 1, at);
    for (const FileOperand& f : kFileOperands) {
      if (!SameText(call.function, f.function) || doc.project == nullptr) continue;
      for (const auto& [path, source] : doc.project->files()) {
        if (path.rfind(f.folder, 0) != 0) continue;
        const std::string name = f.fullPath ? path : path.substr(std::strlen(f.folder));
        items.push_back(Item(name, kKindFile, path, "", edit));
      }
    }
    return items;
  }

  const auto [from, to] = NameAt(line, at);
  const Json edit = Range(lines, lineNo, from, at);
  const std::string typed = line.substr(from, at - from);
  // True when only blanks stand before the name. On a blank line the search gives npos, which is
  // larger than any offset, so that counts as a start too.
  const bool statementStart = line.find_first_not_of(" \t") >= from;
  const bool inSub = InsideSub(lines, lineNo);

  // Outside a sub a line can only begin a sub or declare an alias, so nothing else is offered
  // there.
  if (statementStart && !inSub) {
    for (const char* h : kSubHeaders)
      items.push_back(Item(h, kKindKeyword, "sub header", "", edit));
    items.push_back(Item("#alias", kKindKeyword, "#alias VALUE: NAME", "", edit));
    return items;
  }
  // Variables by group: after "Object." only the Object variables.
  const size_t dot = typed.rfind('.');
  // The group keeps its dot: "Object.XP" gives "Object.", which is then compared with the start of
  // each variable's name.
  std::string group = dot == std::string::npos ? "" : typed.substr(0, dot + 1);
  // After an index ("Object[TempObjectPos].Va"): the group is the name before the index, and
  // the completion writes only the part after it, keeping the index.
  size_t indexed = 0;
  // NameAt stops at ']', so behind an index the typed text begins with the dot: ".Va".
  if (dot == 0 && from > 0 && line[from - 1] == ']') {
    const size_t open = line.rfind('[', from - 1);
    if (open != std::string::npos && open > 0) {
      const size_t word = NameAt(line, open - 1).first;
      group = line.substr(word, open - word) + ".";
      // The length of the name before the index. For "Object[TempObjectPos].Va" the group is
      // "Object." and this is 6, so substr(6) of "Object.XPos" gives ".XPos", dot included, just
      // as the replaced range begins with the dot.
      indexed = group.size() - 1;
    }
  }
  if (statementStart && group.empty()) {
    for (const FunctionDoc& f : reference_.functions) {
      // The block words (lower case) are offered as keywords below.
      if (!CalledByName(f.name) || std::islower(static_cast<unsigned char>(f.name[0]))) continue;
      items.push_back(Item(f.name, kKindFunction, f.Signature(), f.description, edit));
    }
    for (const char* k : kKeywords) {
      if (std::strcmp(k, "#alias") != 0) items.push_back(Item(k, kKindKeyword, "", "", edit));
    }
  }
  std::vector<std::string> groups;
  for (const VariableDoc& v : reference_.variables) {
    const size_t d = v.name.find('.');
    // With a group typed, only its variables pass; without one, all variables are offered and
    // their groups are collected as well.
    if (!group.empty() && !SameText(v.name.substr(0, group.size()), group)) continue;
    if (group.empty() && d != std::string::npos) {
      const std::string g = v.name.substr(0, d + 1);
      if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    }
    Json item = Item(v.name, kKindVariable, v.width, v.notes, edit);
    if (indexed > 0) {
      item["textEdit"]["newText"] = v.name.substr(indexed);
      // Editors filter by the text in the replaced range, here ".Va", which the full variable name
      // would not match.
      item["filterText"] = v.name.substr(indexed);
    }
    items.push_back(item);
  }
  for (const std::string& g : groups) items.push_back(Item(g, kKindModule, "variables", "", edit));
  // What follows cannot stand behind a group's dot, so aliases, sounds, globals and object types
  // are left out.
  if (!group.empty()) return items;
  for (const AliasLine& a : Aliases(lines)) {
    items.push_back(Item(a.name, kKindConstant, "alias of " + a.value, "", edit));
  }
  for (const AliasDoc& a : reference_.aliases) {
    items.push_back(Item(a.name, kKindConstant, "alias of " + a.value, "", edit));
  }
  if (doc.project != nullptr) {
    // The game-wide sound effects by their file names, where a call takes one: written as its
    // number.
    const CallAt call = CallAround(line, at);
    // The sound is the first operand of these calls; in the later ones a sound name would be
    // wrong.
    const bool sound = call.operand == 0 &&
                       (SameText(call.function, "PlaySfx") || SameText(call.function, "StopSfx") ||
                        SameText(call.function, "SetSfxAttributes"));
    const std::vector<std::string>& sounds = doc.project->sounds();
    for (size_t n = 0; sound && n < sounds.size(); ++n) {
      Json item = Item(sounds[n], kKindConstant, "sound effect " + std::to_string(n),
                       "Data/SoundFX/" + sounds[n], Json());
      // The number is written, but the filter text stays the file name, so an author can type the
      // name to find the entry.
      item["textEdit"] = {{"range", edit}, {"newText", std::to_string(n)}};
      item["filterText"] = sounds[n];
      items.push_back(item);
    }
    for (const std::string& g : doc.project->globals()) {
      items.push_back(Item(g, kKindVariable, "global variable", "", edit));
    }
    // An object type by its script's name: the completion writes its number.
    for (const ScriptProject::ObjectTypeInfo& t : doc.project->objectTypes()) {
      Json item = Item(t.name, kKindStruct, "object type " + std::to_string(t.number),
                       "Scripts/" + t.script, Json());
      // As with the sounds, the name is what the author types and the number is what goes into the
      // script.
      item["textEdit"] = {{"range", edit}, {"newText", std::to_string(t.number)}};
      item["filterText"] = t.name;
      items.push_back(item);
    }
  }
  return items;
}

// [SECTION] Hover, signature help, definition, outline ----------------------------------------

Json LanguageServer::Hover(const Document& doc, int lineNo, int character) const {
  const std::vector<std::string> lines = SplitLines(doc.text);
  if (lineNo < 0 || lineNo >= static_cast<int>(lines.size())) return nullptr;
  const std::string& line = lines[lineNo];
  const size_t at = ByteOffset(line, character);
  // Within a string the words are file names or text, and one that happens to equal a function's
  // name must not be explained as such.
  if (InString(line, at)) return nullptr;
  auto [from, to] = NameAt(line, at);
  // "Object[5].XPos": the name reaches over the index.
  if (to < line.size() && line[to] == '[') {
    // In "Object[5].XPos" with the cursor on "Object", the name ends at 6, the ']' is at 8, and
    // the name behind it ends at 14, so the range covers all of it.
    const size_t close = line.find(']', to);
    if (close != std::string::npos) to = NameAt(line, close + 1).second;
  }
  if (from > 1 && line[from - 1] == ']') {
    // The same from the other side: with the cursor on "XPos" the name starts at the dot, 9; the
    // '[' before it is at 6 and the name in front of that starts at 0.
    const size_t open = line.rfind('[', from);
    if (open != std::string::npos) from = NameAt(line, open).first;
  }
  const std::string name = WithoutIndex(line, from, to);
  if (name.empty()) return nullptr;
  std::string text;
  // The guide lists the tests as functions, so "if" and "while" borrow the text of their equality
  // tests. Words without an entry show just their written form.
  if (const char* written = WrittenForm(name)) {
    // A block word: its form as written, and what the guide says of the call it becomes.
    const FunctionDoc* f = reference_.Function(SameText(name, "if")      ? "IfEqual"
                                               : SameText(name, "while") ? "WEqual"
                                                                         : name);
    text = std::string("```zephrin\n") + written + "\n```\n" + (f ? f->description : "");
  } else if (const FunctionDoc* f = reference_.Function(name)) {
    text = "```zephrin\n" + f->Signature() + "\n```\n" + f->description;
  } else if (const VariableDoc* v = reference_.Variable(name)) {
    text =
        "```zephrin\n" + v->name + "\n```\n" + v->width + (v->notes.empty() ? "" : ": ") + v->notes;
  } else {
    // A name that is no function or variable is tried as the script's own alias, then as a
    // built-in alias, a global and an object type. The tests for empty text let the earlier kind
    // win.
    for (const AliasLine& a : Aliases(lines)) {
      if (SameText(a.name, name)) {
        text =
            "alias `" + a.name + "` = `" + a.value + "` (line " + std::to_string(a.line + 1) + ")";
      }
    }
    for (const AliasDoc& a : reference_.aliases) {
      if (text.empty() && SameText(a.name, name)) {
        text = "built-in alias `" + a.name + "` = `" + a.value + "`";
      }
    }
    if (text.empty() && doc.project != nullptr) {
      const std::vector<std::string>& globals = doc.project->globals();
      for (size_t g = 0; g < globals.size(); ++g) {
        if (SameText(globals[g], name)) {
          // The position in the list is the number under which the global is reached.
          text = "global variable `" + globals[g] + "` (`Global[" + std::to_string(g) + "]`), s32";
        }
      }
      for (const ScriptProject::ObjectTypeInfo& t : doc.project->objectTypes()) {
        if (text.empty() && SameText(t.name, name)) {
          text = "object type " + std::to_string(t.number) + ": `Scripts/" + t.script + "`";
        }
      }
    }
  }
  if (text.empty()) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", text}}},
          {"range", Range(lines, lineNo, from, to)}};
}

Json LanguageServer::SignatureHelp(const Document& doc, int lineNo, int character) const {
  const std::vector<std::string> lines = SplitLines(doc.text);
  if (lineNo < 0 || lineNo >= static_cast<int>(lines.size())) return nullptr;
  const std::string& line = lines[lineNo];
  const CallAt call = CallAround(line, ByteOffset(line, character));
  const FunctionDoc* f = call.function.empty() ? nullptr : reference_.Function(call.function);
  // Without operands there is nothing to highlight, and the clamp below needs at least one.
  if (f == nullptr || f->operands.empty()) return nullptr;
  const std::string label = f->Signature();
  Json parameters = Json::array();
  // Offsets into the label tell the editor which part to highlight. They hold only while
  // Signature() writes NAME(A, B): for "Foo(a, bb)" the first operand is 4 to 5, and 4 + 1 + 2
  // puts the second at 7 to 9. A change to that form must be made here too.
  size_t offset = f->name.size() + 1;
  for (const std::string& operand : f->operands) {
    parameters.push_back({{"label", {offset, offset + operand.size()}}});
    offset += operand.size() + 2;
  }
  // With more commas than the function has operands, the last one stays highlighted.
  const int active = std::min(call.operand, static_cast<int>(f->operands.size()) - 1);
  return {{"signatures",
           {{{"label", label},
             {"documentation", {{"kind", "markdown"}, {"value", f->description}}},
             {"parameters", parameters}}}},
          {"activeSignature", 0},
          {"activeParameter", active}};
}

Json LanguageServer::Definition(const Document& doc, int lineNo, int character) const {
  const std::vector<std::string> lines = SplitLines(doc.text);
  if (lineNo < 0 || lineNo >= static_cast<int>(lines.size())) return nullptr;
  const std::string& line = lines[lineNo];
  const size_t at = ByteOffset(line, character);
  // A file as a whole has no position of its own, so the editor is sent to its very beginning.
  auto fileLocation = [](const fs::path& file) {
    return Json{{"uri", UriOfPath(file)},
                {"range", {{"start", Position(0, 0)}, {"end", Position(0, 0)}}}};
  };
  if (InString(line, at)) {  // a file the string names: a script, or a game file
    const size_t open = line.rfind('"', at - 1);
    const size_t close = line.find('"', at);
    // A string still missing its closing quote names no file yet.
    if (open == std::string::npos || close == std::string::npos || doc.project == nullptr) {
      return nullptr;
    }
    const std::string name = line.substr(open + 1, close - open - 1);
    // Scripts are tried before game files, so a name that fits both opens the script.
    if (const fs::path script = doc.project->ScriptFile(name); !script.empty()) {
      return fileLocation(script);
    }
    for (const auto& [path, source] : doc.project->files()) {
      // Skips the five characters of "Data/" to find the slash behind the folder. In
      // "Data/Sprites/A/b.gif" it is at 12, which leaves "A/b.gif", so a name matches with or
      // without its folder.
      const size_t slash = path.find('/', 5);  // after "Data/Folder"
      if (path == name || (slash != std::string::npos && path.substr(slash + 1) == name)) {
        return fileLocation(source);
      }
    }
    return nullptr;
  }
  const auto [from, to] = NameAt(line, at);
  const std::string name = line.substr(from, to - from);
  if (name.empty()) return nullptr;
  for (const AliasLine& a : Aliases(lines)) {
    if (SameText(a.name, name)) {
      // The script's own aliases come first and need no project, so this also works for a document
      // that has none.
      return {{"uri", doc.uri}, {"range", Range(lines, a.line, a.from, a.to)}};
    }
  }
  if (doc.project != nullptr) {
    for (const ScriptProject::ObjectTypeInfo& t : doc.project->objectTypes()) {
      const fs::path script = doc.project->ScriptFile(t.script);
      // An object type whose script is not found is passed over, so the editor is not sent to a
      // file that does not exist.
      if (SameText(t.name, name) && !script.empty()) return fileLocation(script);
    }
  }
  return nullptr;
}

Json LanguageServer::Symbols(const Document& doc) const {
  const std::vector<std::string> lines = SplitLines(doc.text);
  Json symbols = Json::array();
  constexpr int kSymbolFunction = 12, kSymbolConstant = 14;
  for (const SubLines& s : Subs(lines)) {
    // Subs gives only line numbers that exist, as the last line is the latest possible end, so
    // both lookups stay in bounds.
    const std::string& end = lines[s.endLine];
    // The protocol wants the selection to lie within the full range. Both start at the header
    // line, and the full range runs on to the end of the sub's last line.
    const Json head = Range(lines, s.line, 0, lines[s.line].size());
    symbols.push_back(
        {{"name", s.name},
         {"kind", kSymbolFunction},
         {"range",
          {{"start", head["start"]}, {"end", Position(s.endLine, Units(end, end.size()))}}},
         {"selectionRange", head}});
  }
  // An alias fits on one line, so its name serves as both the full range and the selection.
  for (const AliasLine& a : Aliases(lines)) {
    const Json r = Range(lines, a.line, a.from, a.to);
    symbols.push_back({{"name", a.name},
                       {"detail", a.value},
                       {"kind", kSymbolConstant},
                       {"range", r},
                       {"selectionRange", r}});
  }
  return symbols;
}

}  // namespace zephrin::authoring
