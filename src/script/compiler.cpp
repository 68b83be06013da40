// The script compiler.
//
// [SECTION] Small text helpers
// [SECTION] The compiler: line reading, the three states
// [SECTION] Rewrites: if/while, switch, assignment
// [SECTION] Case/default bookkeeping and the switch scan
// [SECTION] The instruction encoder
//
// One pass, line by line; only a "switch" reads ahead (the scan of its case labels) and then
// goes back to the line after it. Nothing here reports to the engine: the optional Diagnostics
// sink only records what a game author would want to know, and never changes the output.
#include "script/compiler.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_pack.h"
#include "data/text.h"
#include "script/diagnostics.h"
#include "script/interpreter.h"
#include "script/vocabulary.h"

namespace zephrin::script {
namespace {

// [SECTION] Small text helpers --------------------------------------------------------------

constexpr int kWork = 1024;  // a rewritten line or one operand text; a line has at most 255

// True when `text` starts with `word`, letter case exact ("the first occurrence is at 0").
inline bool StartsWith(const char* text, const char* word) {
  for (int i = 0; word[i] != 0; ++i) {
    if (text[i] != word[i]) return false;
  }
  return true;
}

// dest = the concatenation of `parts`, cut at kWork - 1 characters.
void Join(char* dest, std::initializer_list<const char*> parts) {
  dest[0] = 0;
  for (const char* part : parts) data::TextAppend(dest, kWork, part);
}

// Decimal text of `value`.
struct Decimal {
  char text[16];
  explicit Decimal(int32_t value) { std::snprintf(text, sizeof(text), "%d", value); }
};

// Copies `source` into `dest` without the characters in `drop`.
void CopyWithout(char* dest, size_t cap, const char* source, const char* drop) {
  size_t n = 0;
  for (const char* c = source; *c != 0 && n + 1 < cap; ++c) {
    if (std::strchr(drop, *c) == nullptr) dest[n++] = *c;
  }
  dest[n] = 0;
}

// Whether the first text of a case-folding equality of length `textLength` can match a name
// of length `nameLength`: the name must go on exactly where the text ends, or hold a code
// 32 apart from the terminator there.
inline bool LengthsCanMatch(int textLength, int nameLength, const char* name) {
  if (nameLength == textLength) return true;
  if (nameLength < textLength) return false;
  const int8_t c = static_cast<int8_t>(name[textLength]);
  return c == 32 || c == -32;
}

// Index of the last operator of [first, last) in table order that occurs in `line`, with the
// position of its first occurrence; -1 when none occurs.
int FindOperator(const char* line, int first, int last, int& position) {
  int best = -1;
  for (int k = first; k < last; ++k) {
    const char* f = std::strstr(line, kOperators[k]);
    if (f != nullptr) {
      best = k;
      position = static_cast<int>(f - line);
    }
  }
  return best;
}

const char* const kObjectSubHeaders[4] = {"subObjectMain", "subObjectPlayerInteraction",
                                          "subObjectDraw", "subObjectStartup"};

// [SECTION] The compiler ---------------------------------------------------------------------

enum class State { kOutside, kInside, kScanning };

// The kinds of block, for the author's diagnostics of block structure.
enum class BlockKind { kIf, kWhile, kSwitch };

class Compiler {
 public:
  Compiler(const CompilerContext& c, int slot, Diagnostics* d)
      : config_(c.config), s_(c.script), pack_(c.pack), d_(d), slot_(slot) {}

  void Run(const char* fileName);

 private:
  void Report(int line, const std::string& message) {
    if (d_ != nullptr) d_->Add(line, message);
  }
  void Report(const std::string& message) { Report(lineNo_, message); }
  void ReportToken(const char* token, const std::string& message);

  bool ReadLine();
  void OutsideLine();
  void InsideLine();
  void ScanLine();

  void DefineAlias();
  void StartSub(ScriptSub* target, const char* name);
  bool IsSubHeader(const char* text) const;

  void RewriteIfWhile(char* a);
  void RewriteSwitch(char* a);
  void RewriteAssignment(char* a);
  void CaseAndDefault(const char* a);
  bool ParseLabel(const char* afterCase, int32_t& label);
  void Encode(const char* a);
  int EncodeOperand(char* name, char* index, int32_t* out);
  void ControlWordRecords(int opcode);
  void OpenBlock(BlockKind kind);
  void CheckClosingWord(int opcode);
  void ReportOpenBlocks(const char* where);

  void SubstituteAliases(char* text, size_t cap) const;

  // Code and jump stores.
  bool Commit(const int32_t* words, int count);
  void AppendRecord(std::initializer_list<int32_t> words);
  // Position the next record of `words` words will take; past the table when it will not fit,
  // so that a block without a record ends its run when it is reached.
  int32_t NextRecord(int words) const {
    return s_.jumpCount + words <= kJumpTableSize ? s_.jumpCount : kJumpTableSize;
  }
  void Push(int32_t value);
  void Pop() {
    if (s_.controlTop > 0) --s_.controlTop;
  }
  int32_t TopRecord() const { return s_.controlTop > 0 ? s_.ControlStack[s_.controlTop] : -1; }
  int32_t GetJump(int64_t i) const {
    return (i >= 0 && i < s_.jumpCount) ? s_.JumpTable[static_cast<size_t>(i)] : 0;
  }
  void SetJump(int64_t i, int32_t v) {
    if (i >= 0 && i < s_.jumpCount) s_.JumpTable[static_cast<size_t>(i)] = v;
  }
  int32_t CodePos() const { return s_.codeCount - codeBase_; }
  // Words in the case table of the switch record at r (0 for no label at all).
  int64_t CaseCount(int32_t r) const {
    const int64_t lo = GetJump(r), hi = GetJump(static_cast<int64_t>(r) + 1);
    return hi >= lo ? hi - lo + 1 : 0;
  }

  const data::GameConfig& config_;
  ScriptState& s_;
  data::DataPack& pack_;
  Diagnostics* d_;
  int slot_;

  State state_ = State::kOutside;
  int32_t codeBase_ = 0, jumpBase_ = 0;
  char line_[kLineCapacity + 1] = {};
  // For the author's diagnostics: the column (from 1, in bytes) each character of line_ was
  // read from, blanks and comments being gone from line_.
  int column_[kLineCapacity + 1] = {};
  int lineNo_ = 0;
  uint8_t previousByte_ = 0;

  // The sub being compiled (for diagnostics).
  const char* subName_ = "";
  int subLine_ = 0;

  // The switch whose labels are being scanned.
  uint32_t scanReturn_ = 0;
  int scanLine_ = 0;
  int scanDepth_ = 0;
  int32_t scanRecord_ = 0;

  // Lengths of the alias names and of the global names, for a quick test before comparing.
  int aliasLength_[kAliasCapacity] = {};
  int globalLength_[data::kMaxGlobals] = {};

  // The blocks open in the current sub as the author wrote them, with their lines: kept only
  // for diagnostics, next to the control stack that the engine's compilation uses.
  struct Open {
    BlockKind kind;
    int line;
  };
  std::vector<Open> open_;

  // Problems reported once per file.
  bool reportedCodeFull_ = false, reportedJumpFull_ = false, reportedDeep_ = false;
  bool reportedLineFeed_ = false;
};

void Compiler::Run(const char* fileName) {
  for (int i = 0; i < kBuiltinAliasCount; ++i) {
    data::TextCopy(s_.AliasTable[i].name, kBuiltinAliases[i].name);
    data::TextCopy(s_.AliasTable[i].value, kBuiltinAliases[i].value);
    aliasLength_[i] = data::TextLength(s_.AliasTable[i].name);
  }
  s_.aliasCount = kBuiltinAliasCount;
  s_.controlTop = 0;
  for (int g = 0; g < config_.globalCount; ++g) {
    globalLength_[g] = data::TextLength(config_.globalNames[g].data());
  }

  char path[256] = "Data/Scripts/";
  data::TextAppend(path, fileName);
  data::FileInfo info;
  if (data::TextLength(path) >= data::kPathSize) {
    if (d_ != nullptr)
      Report(0, "path 'Data/Scripts/" + std::string(fileName) + "' is longer than " +
                    std::to_string(data::kPathSize - 1) + " characters and cannot be opened");
    return;
  }
  if (!data::OpenFile(pack_, path, info)) {
    if (d_ != nullptr) Report(0, "file does not exist");
    return;
  }
  CompiledFile* file = nullptr;
  if (s_.compiledFileCount < kCompiledFileCapacity) {
    file = &s_.compiledFiles[static_cast<size_t>(s_.compiledFileCount++)];
    *file = CompiledFile{};
    file->codeStart = s_.codeCount;
    file->type = static_cast<int16_t>(slot_);
    data::TextCopy(file->name, kCompiledNameSize, fileName);
  }
  while (ReadLine()) {
    switch (state_) {
      case State::kOutside:
        OutsideLine();
        break;
      case State::kInside:
        InsideLine();
        break;
      case State::kScanning:
        ScanLine();
        break;
    }
  }
  data::CloseFile(pack_);
  if (file != nullptr) file->codeEnd = s_.codeCount;

  if (state_ == State::kScanning) {
    if (d_ != nullptr)
      Report(scanLine_, "'switch' without 'endswitch': the rest of the file compiles to nothing");
    if (!open_.empty()) open_.pop_back();  // that switch, reported just now
  } else if (state_ == State::kInside) {
    if (d_ != nullptr) Report(subLine_, std::string("'") + subName_ + "' has no 'endsub'");
  }
  ReportOpenBlocks("the end of the file");
}

// Reads one line: CR ends it; LF, TAB and ';' are dropped everywhere, spaces outside strings;
// "//" starts a comment up to the CR. False when the file has no more bytes.
bool Compiler::ReadLine() {
  if (data::EndOfFile(pack_)) return false;
  ++lineNo_;
  int len = 0, column = 0;
  bool inString = false, comment = false, cut = false;
  for (;;) {
    const uint8_t b = data::ReadByte(pack_);
    ++column;
    if (b == 10) column = 0;  // an editor starts a new line after it, whatever the engine does
    if (b == 13) {
      previousByte_ = b;
      break;
    }
    if (b == 10 && previousByte_ != 13 && !reportedLineFeed_ && state_ != State::kScanning) {
      reportedLineFeed_ = true;
      if (d_ != nullptr)
        Report("line ends with LF alone: only CR ends a line, so the next line joins this one");
    }
    if (!comment && b != 10 && b != 9 && b != ';' && !(b == ' ' && !inString)) {
      if (b == '/' && len > 0 && line_[len - 1] == '/') {
        --len;
        comment = true;
      } else if (len < kLineCapacity) {
        column_[len] = column;
        line_[len++] = static_cast<char>(b);
        if (b == '"') inString = !inString;
      } else {
        cut = true;
      }
    }
    previousByte_ = b;
    if (data::EndOfFile(pack_)) break;
  }
  line_[len] = 0;
  if (cut && state_ != State::kScanning) {
    if (d_ != nullptr)
      Report("line longer than " + std::to_string(kLineCapacity) + " characters: the rest is cut");
  }
  return true;
}

bool Compiler::IsSubHeader(const char* text) const {
  for (const char* h : kObjectSubHeaders) {
    if (data::TextEqual(text, h)) return true;
  }
  return data::TextEqual(text, "subPlayerMain") || StartsWith(text, "subPlayerState");
}

void Compiler::OutsideLine() {
  if (StartsWith(line_, "#alias")) {
    DefineAlias();
    return;
  }
  for (int k = 0; k < 4; ++k) {
    if (!data::TextEqual(line_, kObjectSubHeaders[k])) continue;
    if (slot_ < 0 || slot_ >= kObjectTypeCount) {
      if (d_ != nullptr)
        Report(std::string("object sub of a file compiled for type ") + std::to_string(slot_) +
               ", which does not exist: ignored");
      return;
    }
    ObjectType& t = s_.objectTypes[slot_];
    ScriptSub* subs[4] = {&t.Main, &t.PlayerInteraction, &t.Draw, &t.Startup};
    StartSub(subs[k], kObjectSubHeaders[k]);
    return;
  }
  const bool playerMain = data::TextEqual(line_, "subPlayerMain");
  const bool playerState = !playerMain && StartsWith(line_, "subPlayerState");
  if (!playerMain && !playerState) return;  // anything else between subs is ignored

  ScriptSub* target = nullptr;
  if (playerState) {
    char number[kWork];
    data::TextCopy(number, sizeof(number), line_ + 14);
    SubstituteAliases(number, sizeof(number));
    int32_t n;
    if (!data::ParseDecimal(number, n)) {
      if (d_ != nullptr)
        Report(std::string("'subPlayerState' number '") + number + "' does not parse: ignored");
      return;
    }
    if (n < 0 || n >= kPlayerStateSubs) {
      if (d_ != nullptr)
        Report("'subPlayerState' number " + std::to_string(n) + " lies outside 0-255: ignored");
      return;
    }
    if (slot_ == 0 || slot_ == 1) target = &s_.playerScripts[slot_].PlayerState[n];
  } else if (slot_ == 0 || slot_ == 1) {
    target = &s_.playerScripts[slot_].PlayerMain;
  }
  if (target == nullptr) {
    if (d_ != nullptr)
      Report("player sub in a file compiled for type " + std::to_string(slot_) +
             ": only player slots 0 and 1 keep player subs; ignored");
    return;
  }
  StartSub(target, playerMain ? "subPlayerMain" : "subPlayerState");
}

// "#alias VALUE:NAME" (blanks are already gone): the value is the text from the seventh
// character to the first ':', the name the rest of the line.
void Compiler::DefineAlias() {
  const char* colon = std::strchr(line_ + 6, ':');
  if (colon == nullptr) {
    if (d_ != nullptr) Report("'#alias' without ':': ignored");
    return;
  }
  if (s_.aliasCount >= kAliasCapacity) {
    if (d_ != nullptr)
      Report("too many aliases (a file may add " +
             std::to_string(kAliasCapacity - kBuiltinAliasCount) + "): ignored");
    return;
  }
  Alias& a = s_.AliasTable[s_.aliasCount];
  const int valueLength = static_cast<int>(colon - (line_ + 6));
  const int nameLength = data::TextLength(colon + 1);
  const int keep = kAliasTextSize - 1;
  if (d_ != nullptr && valueLength > keep) Report("alias value longer than 31 characters: cut");
  if (d_ != nullptr && nameLength > keep) Report("alias name longer than 31 characters: cut");
  const int v = valueLength > keep ? keep : valueLength;
  std::memcpy(a.value, line_ + 6, static_cast<size_t>(v));
  a.value[v] = 0;
  data::TextCopy(a.name, colon + 1);
  aliasLength_[s_.aliasCount] = data::TextLength(a.name);
  ++s_.aliasCount;
}

void Compiler::StartSub(ScriptSub* target, const char* name) {
  *target = ScriptSub{s_.codeCount, s_.jumpCount};
  codeBase_ = s_.codeCount;
  jumpBase_ = s_.jumpCount;
  state_ = State::kInside;
  subName_ = name;
  subLine_ = lineNo_;
}

void Compiler::InsideLine() {
  if (line_[0] == 0) return;
  if (data::TextEqual(line_, "endsub")) {
    ReportOpenBlocks("'endsub'");
    const int32_t end = 0;
    Commit(&end, 1);
    state_ = State::kOutside;
    return;
  }
  if (d_ != nullptr && IsSubHeader(line_)) {
    if (d_ != nullptr)
      Report(std::string("sub header inside '") + subName_ + "' (line " + std::to_string(subLine_) +
             "), which has no 'endsub' before it: compiles to nothing");
  }
  char a[kWork];
  data::TextCopy(a, sizeof(a), line_);
  RewriteIfWhile(a);
  const bool isSwitch = StartsWith(a, "switch");
  if (isSwitch) RewriteSwitch(a);
  RewriteAssignment(a);
  CaseAndDefault(a);
  Encode(a);
  if (isSwitch) {
    scanReturn_ = data::Tell(pack_);
    scanLine_ = lineNo_;
    scanDepth_ = 0;
    state_ = State::kScanning;
  }
}

// [SECTION] Rewrites -----------------------------------------------------------------------

// 'if A >= B' becomes 'IfGreaterOrEqual(R,A,B)', 'while A < B' 'WLower(R,A,B)', R being the
// position of the block's new jump record.
void Compiler::RewriteIfWhile(char* a) {
  const int skip = StartsWith(a, "if") ? 2 : (StartsWith(a, "while") ? 5 : 0);
  if (skip == 0) return;
  int position = 0;
  const int k = FindOperator(a, kAssignmentCount, kAssignmentCount + kComparisonCount, position);
  if (k < 0) {
    if (d_ != nullptr)
      Report(std::string("'") + (skip == 2 ? "if" : "while") +
             "' without a comparison (==, >, >=, <, <=, !=)");
    return;
  }
  a[position] = ',';
  char operands[kWork];
  CopyWithout(operands, sizeof(operands), a + skip, "=()");
  const int opcode = skip == 2 ? k + 7 : k + 15;
  Join(a,
       {kFunctions[opcode].name, "(", Decimal(NextRecord(2) - jumpBase_).text, ",", operands, ")"});
  Push(NextRecord(2));
  OpenBlock(skip == 2 ? BlockKind::kIf : BlockKind::kWhile);
  if (skip == 2) {
    AppendRecord({-1, 0});
  } else {
    AppendRecord({CodePos(), 0});
  }
}

void Compiler::RewriteSwitch(char* a) {
  char rest[kWork];
  CopyWithout(rest, sizeof(rest), a + 6, "=()");
  Join(a, {"switch(", Decimal(NextRecord(4) - jumpBase_).text, ",", rest, ")"});
  scanRecord_ = NextRecord(4);
  Push(scanRecord_);
  OpenBlock(BlockKind::kSwitch);
  AppendRecord({65536, -65536, -1, 0});
}

// 'A+=B' becomes 'Add(A,B)', 'A++' 'Inc(A)'. The whole line is looked at, strings included.
void Compiler::RewriteAssignment(char* a) {
  int position = 0;
  const int k = FindOperator(a, 0, kAssignmentCount, position);
  if (k < 0) return;
  const int opcode = k + 1;
  char before[kWork], after[kWork];
  std::memcpy(before, a, static_cast<size_t>(position));
  before[position] = 0;
  data::TextCopy(after, sizeof(after), a + position + data::TextLength(kOperators[k]));
  if (kFunctions[opcode].operands == 2) {
    Join(a, {kFunctions[opcode].name, "(", before, ",", after, ")"});
  } else {
    Join(a, {kFunctions[opcode].name, "(", before, ")"});
  }
}

// [SECTION] Case/default bookkeeping and the switch scan -------------------------------------

bool Compiler::ParseLabel(const char* afterCase, int32_t& label) {
  char text[kWork];
  CopyWithout(text, sizeof(text), afterCase, ":");
  SubstituteAliases(text, sizeof(text));
  return data::ParseDecimal(text, label);
}

void Compiler::CaseAndDefault(const char* a) {
  const int32_t r = TopRecord();
  if (StartsWith(a, "case")) {
    int32_t label;
    if (!ParseLabel(a + 4, label)) {
      if (d_ != nullptr)
        ReportToken(a + 4, std::string("case label '") + (a + 4) + "' does not parse: ignored");
      return;
    }
    if (r < 0) {
      if (d_ != nullptr) Report("'case' outside a switch");
      return;
    }
    const int32_t lo = GetJump(r), hi = GetJump(static_cast<int64_t>(r) + 1);
    if (label >= lo && label <= hi) {
      SetJump(static_cast<int64_t>(r) + 4 + (static_cast<int64_t>(label) - lo), CodePos());
    }
  } else if (StartsWith(a, "default")) {
    if (r < 0) {
      if (d_ != nullptr) Report("'default' outside a switch");
      return;
    }
    const int32_t pos = CodePos();
    SetJump(static_cast<int64_t>(r) + 2, pos);
    const int64_t n = CaseCount(r);
    for (int64_t i = 0; i < n && r + 4 + i < s_.jumpCount; ++i) {
      if (GetJump(r + 4 + i) < 0) SetJump(r + 4 + i, pos);
    }
  }
}

// The look-ahead of a switch: collects the lowest and highest case label at its own depth, then
// appends the case table and goes back to the line after the switch.
void Compiler::ScanLine() {
  if (StartsWith(line_, "switch")) ++scanDepth_;
  if (scanDepth_ == 0) {
    if (StartsWith(line_, "endswitch")) {
      data::Seek(pack_, scanReturn_);
      lineNo_ = scanLine_;
      previousByte_ = 13;
      state_ = State::kInside;
      const int64_t r = scanRecord_;
      if (r + 3 >= s_.jumpCount) return;  // the record itself did not fit
      const int64_t n = CaseCount(scanRecord_);
      if (n == 0) {
        if (d_ != nullptr)
          Report(scanLine_, "switch without any 'case' label: it always takes its default");
      } else if (s_.jumpCount + n > kJumpTableSize) {
        if (d_ != nullptr)
          Report(scanLine_, "the case labels of this switch span " + std::to_string(n) +
                                " values, more than the jump store has left: it always takes "
                                "its default");
        SetJump(r, 65536);
        SetJump(r + 1, -65536);
      } else {
        for (int64_t i = 0; i < n; ++i) s_.JumpTable[static_cast<size_t>(s_.jumpCount++)] = -1;
      }
    } else if (StartsWith(line_, "case")) {
      int32_t label;
      if (ParseLabel(line_ + 4, label)) {
        const int32_t lo = GetJump(scanRecord_), hi = GetJump(scanRecord_ + 1);
        SetJump(scanRecord_, label < lo ? label : lo);
        SetJump(scanRecord_ + 1, label > hi ? label : hi);
      }
    }
  } else if (StartsWith(line_, "endswitch")) {
    --scanDepth_;
  }
}

// [SECTION] The instruction encoder ----------------------------------------------------------

void Compiler::SubstituteAliases(char* text, size_t cap) const {
  int len = data::TextLength(text);
  for (int i = 0; i < s_.aliasCount; ++i) {
    const Alias& a = s_.AliasTable[i];
    if (!LengthsCanMatch(len, aliasLength_[i], a.name) || !data::TextEqual(text, a.name)) continue;
    data::TextCopy(text, cap, a.value);
    len = data::TextLength(text);
  }
}

// Encodes one operand from its name text and index text into `out`; returns the word count.
int Compiler::EncodeOperand(char* name, char* index, int32_t* out) {
  char written[kWork];  // the operand as written, to point at it in a diagnostic
  if (d_ != nullptr) data::TextCopy(written, sizeof(written), name);
  SubstituteAliases(name, kWork);
  const int len = data::TextLength(name);
  for (int g = config_.globalCount - 1; g >= 0; --g) {
    const char* global = config_.globalNames[g].data();
    if (LengthsCanMatch(len, globalLength_[g], global) && data::TextEqual(name, global)) {
      data::TextCopy(name, kWork, "Global");
      data::TextCopy(index, kWork, Decimal(g).text);
      break;
    }
  }
  int32_t value;
  if (data::ParseDecimal(name, value)) {
    out[0] = 2;
    out[1] = value;
    return 2;
  }
  if (name[0] == '"') {
    // The n characters after the opening quote, then a closing quote, four to a word from the
    // top byte down.
    const int n = len >= 2 ? len - 2 : 0;
    const int words = n / 4 + 1;
    out[0] = 3;
    out[1] = n;
    for (int w = 0; w < words; ++w) {
      uint32_t word = 0;
      for (int b = 0; b < 4; ++b) {
        const int c = w * 4 + b;
        const uint8_t ch = c < n ? static_cast<uint8_t>(name[1 + c]) : (c == n ? '"' : 0);
        word |= static_cast<uint32_t>(ch) << (24 - 8 * b);
      }
      out[2 + w] = static_cast<int32_t>(word);
    }
    return 2 + words;
  }

  int32_t mode = 0, kind = 0, x = 0;
  if (index[0] != 0) {
    mode = 1;
    char* text = index;
    if (text[0] == '+') {
      mode = 2;
      ++text;
    } else if (text[0] == '-') {
      mode = 3;
      ++text;
    }
    if (!data::ParseDecimal(text, x)) {
      x = 0;
      kind = 1;
      if (data::TextEqual(text, "ArrayPos0")) {
        x = 0;
      } else if (data::TextEqual(text, "ArrayPos1")) {
        x = 1;
      } else if (data::TextEqual(text, "TempObjectPos")) {
        x = 2;
      } else {
        kind = 0;
        if (d_ != nullptr)
          ReportToken(text, std::string("unknown index '") + text + "' (compiled as 0)");
      }
    }
  }
  int code = FindVariable(name);
  if (code < 0) {
    if (d_ != nullptr)
      ReportToken(written,
                  std::string("unknown variable '") + name + "' (compiled as Object.Type)");
    code = kVarObjectType;
  }
  out[0] = 1;
  out[1] = mode;
  if (mode == 0) {
    out[2] = code;
    return 3;
  }
  out[2] = kind;
  out[3] = x;
  out[4] = code;
  return 5;
}

void Compiler::Encode(const char* a) {
  char name[kWork];
  int p = 0;
  while (a[p] != 0 && a[p] != '(') {
    name[p] = a[p];
    ++p;
  }
  name[p] = 0;
  const int opcode = FindFunction(name);
  if (opcode <= 0) {
    const bool label = StartsWith(a, "case") || StartsWith(a, "default");
    const bool brace = std::strcmp(a, "{") == 0 || std::strcmp(a, "}") == 0;
    if (opcode < 0 && !label && !brace && !IsSubHeader(a)) {
      if (d_ != nullptr) ReportToken(name, std::string("unknown function '") + name + "'");
    }
    return;
  }

  int32_t words[kWork];
  int count = 0;
  words[count++] = opcode;
  const int n = kFunctions[opcode].operands;
  int given = 0;
  for (int i = 0; i < n; ++i) {
    if (a[p] == 0) {
      // Nothing left on the line: the operand compiles as the constant 0.
      words[count++] = 2;
      words[count++] = 0;
      continue;
    }
    if (a[p] == (i == 0 ? '(' : ',')) ++given;
    ++p;
    char text[kWork], index[kWork];
    int t = 0, x = 0;
    bool inIndex = false;
    while (a[p] != 0 && a[p] != ',' && a[p] != ')') {
      const char c = a[p++];
      if (c == '[') {
        inIndex = true;
      } else if (c == ']') {
        inIndex = false;
      } else if (inIndex) {
        index[x++] = c;
      } else {
        text[t++] = c;
      }
    }
    text[t] = 0;
    index[x] = 0;
    count += EncodeOperand(text, index, words + count);
  }
  if (given < n) {
    if (d_ != nullptr)
      Report(std::string(kFunctions[opcode].name) + " takes " + std::to_string(n) + " operand" +
             (n == 1 ? "" : "s") + ", " + std::to_string(given) + " given");
  } else if (a[p] == ',') {
    if (d_ != nullptr)
      Report(std::string(kFunctions[opcode].name) + " takes " + std::to_string(n) + " operand" +
             (n == 1 ? "" : "s") + ": the rest are ignored");
  }
  Commit(words, count);
  ControlWordRecords(opcode);
}

// The block bookkeeping of the control words, on the record on top of the control stack. A word
// with no open block touches no record.
void Compiler::ControlWordRecords(int opcode) {
  if (opcode != kOpElse && opcode != kOpEndIf && opcode != kOpEndSwitch && opcode != kOpLoop) {
    return;
  }
  CheckClosingWord(opcode);
  const int64_t r = TopRecord();
  if (r < 0) {
    if (d_ != nullptr)
      Report(std::string("'") + kFunctions[opcode].name + "' without an open block");
    return;
  }
  const int32_t pos = CodePos();
  switch (opcode) {
    case kOpElse:
      SetJump(r, pos);
      break;
    case kOpEndIf:
      SetJump(r + 1, pos);
      if (GetJump(r) == -1) SetJump(r, pos - 1);
      Pop();
      break;
    case kOpEndSwitch:
      SetJump(r + 3, pos);
      if (GetJump(r + 2) == -1) {
        SetJump(r + 2, pos - 1);
        const int64_t n = CaseCount(static_cast<int32_t>(r));
        for (int64_t i = 0; i < n && r + 4 + i < s_.jumpCount; ++i) {
          if (GetJump(r + 4 + i) < 0) SetJump(r + 4 + i, pos - 1);
        }
      }
      Pop();
      break;
    default:  // loop
      SetJump(r + 1, pos);
      Pop();
      break;
  }
}

// [SECTION] Block structure, for authors: every block closed by its own word within its sub.
// The engine compiles what it is given whatever these say.

namespace {

const char* OpeningWord(BlockKind kind) {
  return kind == BlockKind::kIf ? "if" : (kind == BlockKind::kWhile ? "while" : "switch");
}
const char* ClosingWord(BlockKind kind) {
  return kind == BlockKind::kIf ? "endif" : (kind == BlockKind::kWhile ? "loop" : "endswitch");
}

}  // namespace

void Compiler::OpenBlock(BlockKind kind) {
  if (d_ != nullptr) open_.push_back({kind, lineNo_});
}

// Called for else, endif, loop and endswitch before the engine's bookkeeping.
void Compiler::CheckClosingWord(int opcode) {
  if (d_ == nullptr || open_.empty()) return;  // no open block: reported with the records
  const BlockKind wanted = opcode == kOpLoop        ? BlockKind::kWhile
                           : opcode == kOpEndSwitch ? BlockKind::kSwitch
                                                    : BlockKind::kIf;
  const Open top = open_.back();
  if (top.kind != wanted) {
    Report(std::string("'") + kFunctions[opcode].name + "' closes the '" + OpeningWord(top.kind) +
           "' of line " + std::to_string(top.line) + ", which ends at '" + ClosingWord(top.kind) +
           "'");
  }
  // Like the engine, a closing word closes the innermost block whatever its kind.
  if (opcode != kOpElse) open_.pop_back();
}

void Compiler::ReportOpenBlocks(const char* where) {
  for (const Open& b : open_) {
    Report(b.line, std::string("'") + OpeningWord(b.kind) + "' without '" + ClosingWord(b.kind) +
                       "' before " + where);
  }
  open_.clear();
}

bool Compiler::Commit(const int32_t* words, int count) {
  if (s_.codeCount + count > kScriptCodeSize) {
    if (!reportedCodeFull_) {
      reportedCodeFull_ = true;
      if (d_ != nullptr)
        Report("the code store is full (" + std::to_string(kScriptCodeSize) +
               " words): this and later instructions are dropped");
    }
    return false;
  }
  std::memcpy(&s_.ScriptCode[static_cast<size_t>(s_.codeCount)], words,
              sizeof(int32_t) * static_cast<size_t>(count));
  TranslateInstruction(s_, s_.codeCount);
  s_.codeLine[static_cast<size_t>(s_.codeCount)] = lineNo_;
  s_.codeCount += count;
  return true;
}

void Compiler::AppendRecord(std::initializer_list<int32_t> words) {
  if (s_.jumpCount + static_cast<int32_t>(words.size()) > kJumpTableSize) {
    if (!reportedJumpFull_) {
      reportedJumpFull_ = true;
      if (d_ != nullptr)
        Report("the jump store is full (" + std::to_string(kJumpTableSize) +
               " words): later blocks lose their records");
    }
    return;
  }
  for (int32_t w : words) s_.JumpTable[static_cast<size_t>(s_.jumpCount++)] = w;
}

// The columns of `token` on the current line: its first occurrence that stands alone (no name
// character just before or after it), else its first occurrence; the whole line when it is not
// there as written (an operand split around an index, a name an alias stood for).
void Compiler::ReportToken(const char* token, const std::string& message) {
  const int n = data::TextLength(token);
  const char* found = nullptr;
  auto nameChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
  };
  for (const char* at = n > 0 ? std::strstr(line_, token) : nullptr; at != nullptr;
       at = std::strstr(at + 1, token)) {
    if (found == nullptr) found = at;
    const bool before = at > line_ && nameChar(at[-1]);
    if (!before && !nameChar(at[n])) {
      found = at;
      break;
    }
  }
  if (found == nullptr) {
    Report(message);
    return;
  }
  const int first = static_cast<int>(found - line_);
  d_->Add(lineNo_, column_[first], column_[first + n - 1] + 1, message);
}

void Compiler::Push(int32_t value) {
  if (s_.controlTop >= kControlStackSize - 1) {
    if (!reportedDeep_) {
      reportedDeep_ = true;
      if (d_ != nullptr)
        Report("blocks nested deeper than " + std::to_string(kControlStackSize - 1));
    }
    return;
  }
  s_.ControlStack[++s_.controlTop] = value;
}

}  // namespace

void CompileScript(const CompilerContext& c, const char* fileName, int typeNumber) {
  CompileScript(c, fileName, typeNumber, nullptr);
}

void CompileScript(const CompilerContext& c, const char* fileName, int typeNumber,
                   Diagnostics* diagnostics) {
  Compiler compiler(c, typeNumber, diagnostics);
  compiler.Run(fileName);
  ++c.watch.codeGeneration;
}

}  // namespace zephrin::script
