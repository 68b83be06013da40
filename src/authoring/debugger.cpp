// The script debugger.
//
// [SECTION] Names and values: the script's own spelling of a variable, read and written
// [SECTION] Requests and events
// [SECTION] Breakpoints: from file lines to code positions
// [SECTION] The hook: stepping, breaking, stopping
#include "authoring/debugger.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "data/text.h"
#include "engine/engine.h"
#include "script/variables.h"
#include "script/vocabulary.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;
using script::kVariableCount;
using script::kVariables;

namespace {

// [SECTION] Names and values -----------------------------------------------------------------

constexpr int kThreadId = 1;
constexpr int kFrameId = 1;
// Variable scopes, by their variablesReference.
enum Scope : int { kScopeObject = 1, kScopeTemp, kScopePlayer, kScopeStage, kScopeGlobals };
constexpr int kLookMs = 16;         // how long a stopped debugger waits for a message at a time
constexpr int kSourceLookMs = 500;  // how often it looks at the sources while stopped

// Text made of blanks alone gives an empty string. The casts are needed because isspace is
// undefined for negative char values.
std::string Trim(const std::string& text) {
  size_t a = 0, b = text.size();
  while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
  return text.substr(a, b - a);
}

// Accepts a decimal number that fills the whole text, so "12a" and "0x10" fail. The limit of 12
// characters leaves room for "-2147483648" and keeps strtoll from overflowing. `value` is
// untouched on failure.
bool ParseNumber(const std::string& text, int32_t& value) {
  if (text.empty() || text.size() > 12) return false;
  char* stop = nullptr;
  const long long v = std::strtoll(text.c_str(), &stop, 10);
  if (stop == text.c_str() || *stop != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Applies a script file's aliases to an operand's name text as the compiler does: each alias
// in order, a match replacing the text, later ones compared against the replaced text.
std::string Substitute(const std::string& text, const Aliases* aliases) {
  if (aliases == nullptr) return text;
  std::string out = text;
  // One pass in list order lets aliases chain forwards only. With A for B followed by B for
  // Object.Value0, "A" ends as Object.Value0; with the two in the other order it ends as B.
  for (const auto& [name, value] : *aliases) {
    if (data::TextEqual(out.c_str(), name.c_str())) out = value;
  }
  return out;
}

// A variable as an operand names it: its code, and the entity (or element) number its index
// gives.
struct Named {
  int code = -1;
  int32_t entity = 0;
  bool tempObjectPos = false;  // the register only an index can name; read-only here
};

// Resolves `text` as a script would write a variable operand: "TempValue0", "Object.XPos",
// "Object[32].XPos", "Object[+1].Value0", "Object[ArrayPos0].Frame", "Player.XPos", a global's
// name, or "TempObjectPos". Empty on success, else why not.
std::string ResolveName(const Engine& e, const std::string& written, Named& out,
                        const Aliases* aliases = nullptr) {
  std::string text = Trim(written), index;
  const size_t open = text.find('[');
  if (open != std::string::npos) {
    const size_t close = text.find(']', open);
    if (close == std::string::npos) return "'[' without ']'";
    index = Trim(text.substr(open + 1, close - open - 1));
    // The brackets are cut out of the name, so "Object[+1].Value0" leaves the index "+1" and the
    // name "Object.Value0", which is how the variable table spells it.
    text = text.substr(0, open) + text.substr(close + 1);
  }
  text = Substitute(text, aliases);
  const int32_t running = e.objects.runningEntity;
  // Without an index the running entity is meant; empty brackets count as no index.
  out.entity = running;
  if (!index.empty()) {
    // A sign makes the index relative to the running entity. With entity 40 running, [+2] is 42,
    // [-2] is 38 and plain [2] is entity 2.
    int sign = 0;
    if (index[0] == '+' || index[0] == '-') {
      sign = index[0] == '+' ? 1 : -1;
      index = Trim(index.substr(1));
    }
    int32_t v = 0;
    if (!ParseNumber(index, v)) {
      const char* const registers[] = {"ArrayPos0", "ArrayPos1", "TempObjectPos"};
      int r = -1;
      for (int i = 0; i < 3; ++i) {
        if (data::TextEqual(index.c_str(), registers[i])) r = i;
      }
      if (r < 0) return "unknown index '" + index + "'";
      // The list above must keep the order of the registers from kRegArrayPos0 on, since the
      // position in the list is used as the offset.
      v = e.script.registers[script::kRegArrayPos0 + r];
    }
    // Worked out in 64 bits so that negating or adding a very large index does not overflow on the
    // way.
    out.entity = sign == 0 ? v : static_cast<int32_t>(running + static_cast<int64_t>(sign) * v);
  }
  // This name is matched before the globals and the variable table, and it leaves `code` at -1.
  // Callers must therefore test tempObjectPos before they use the code.
  if (data::TextEqual(text.c_str(), "TempObjectPos")) {
    out.tempObjectPos = true;
    return "";
  }
  // Globals are looked up before the built-in variables, so a global hides a built-in one of the
  // same name. Its number replaces whatever entity an index gave.
  for (int g = 0; g < e.config.globalCount; ++g) {
    if (data::TextEqual(text.c_str(), e.config.globalNames[g].data())) {
      out.code = script::kVarGlobal;
      out.entity = g;
    }
  }
  if (out.code >= 0) return "";
  for (int c = 0; c < kVariableCount; ++c) {
    if (data::TextEqual(text.c_str(), kVariables[c].name)) out.code = c;
  }
  return out.code >= 0 ? "" : "unknown variable '" + text + "'";
}

int32_t Read(Engine& e, const Named& n) {
  if (n.tempObjectPos) return e.script.registers[script::kRegTempObjectPos];
  return script::ReadVariable(e, n.code, n.entity);
}

// A number, or a variable as above.
std::string Value(Engine& e, const std::string& text, int32_t& value, const Aliases* aliases) {
  // Tried in order: a plain number, an alias for a number, then a variable. Text with a bracket
  // skips the alias step, since it names an indexed variable.
  const std::string trimmed = Trim(text);
  if (ParseNumber(trimmed, value)) return "";
  // An alias for a number ("#alias 1: STATE_AIR") is that number.
  if (trimmed.find('[') == std::string::npos && ParseNumber(Substitute(trimmed, aliases), value)) {
    return "";
  }
  Named n;
  // The text goes in as written because ResolveName applies the aliases itself; a second pass over
  // replaced text could follow a chain that the script's own names would not.
  const std::string why = ResolveName(e, text, n, aliases);
  if (!why.empty()) return why;
  value = Read(e, n);
  return "";
}

// A watch expression or a breakpoint's condition: a value, or two values compared with one of
// the script's comparisons (== != > >= < <=), which gives 1 or 0.
std::string Evaluate(Engine& e, const std::string& text, int32_t& value,
                     const Aliases* aliases = nullptr) {
  // The two-character operators come first: looking for ">" first would split "a>=b" into "a" and
  // "=b". The order must match the chain of cases below.
  const char* const ops[] = {"==", "!=", ">=", "<=", ">", "<"};
  for (int k = 0; k < 6; ++k) {
    // The text is split once, at the first place the operator is found. "1<2<3" compares 1 with
    // "2<3", which is neither a number nor a variable, so it gives an error.
    const size_t at = text.find(ops[k]);
    if (at == std::string::npos) continue;
    int32_t a = 0, b = 0;
    std::string why = Value(e, text.substr(0, at), a, aliases);
    if (why.empty()) why = Value(e, text.substr(at + std::strlen(ops[k])), b, aliases);
    if (!why.empty()) return why;
    const bool r = k == 0   ? a == b
                   : k == 1 ? a != b
                   : k == 2 ? a >= b
                   : k == 3 ? a <= b
                   : k == 4 ? a > b
                            : a < b;
    value = r ? 1 : 0;
    return "";
  }
  return Value(e, text, value, aliases);
}

// The variables shown in a scope: the script's names with the group's prefix left off.
bool InScope(int scope, int code) {
  const char* name = kVariables[code].name;
  // These two need an index other than an entity, so Variables lists their elements in loops of
  // its own.
  if (code == script::kVarGlobal || code == script::kVarPlayerFlailing) return false;
  switch (scope) {
    case kScopeObject:
      return StartsWith(name, "Object.");
    case kScopePlayer:
      return StartsWith(name, "Player.");
    case kScopeTemp:
      return code >= script::kVarTempValue0 && code <= script::kVarArrayPos1;
    // The stage scope takes what the other groups leave over, so a variable added to the table
    // shows up here unless its name or code puts it elsewhere.
    case kScopeStage:
      return !StartsWith(name, "Object.") && !StartsWith(name, "Player.") &&
             !(code >= script::kVarTempValue0 && code <= script::kVarArrayPos1);
    default:
      // The globals scope and unknown references end here and match nothing in the table.
      return false;
  }
}

const char* ShownName(int scope, int code) {
  const char* name = kVariables[code].name;
  // strchr finds a dot because InScope has let through only names that begin with "Object." or
  // "Player.". "Object.XPos" is shown as "XPos", and SetVariable puts the prefix back.
  if (scope == kScopeObject || scope == kScopePlayer) return std::strchr(name, '.') + 1;
  return name;
}

// Indexed by the kind given to SubStarted, so the order must follow the values of script::SubKind.
const char* const kSubKindNames[] = {"ObjectMain", "ObjectPlayerInteraction", "ObjectDraw",
                                     "ObjectStartup"};

// Gives the client's paths and the compiled files' paths one form, with links and dots resolved,
// so that breakpoints can compare them with ==. If the file system reports an error, the path is
// tidied as text alone.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

}  // namespace

// [SECTION] Requests and events --------------------------------------------------------------

Debugger::Debugger(Engine& e, DapChannel& channel)
    : e_(e), channel_(channel), breakAt_(script::kScriptCodeSize + 1, 0) {}

// The engine holds a plain pointer to this object while attached, so it must be taken back before
// the object goes.
Debugger::~Debugger() {
  Detach();
}

void Debugger::Detach() {
  // The earlier hook is put back only while this object is still the current one; a hook installed
  // later is left in place. A second call does nothing.
  if (attached_ && e_.scriptWatch.hook == this) e_.scriptWatch.hook = previous_;
  attached_ = false;
}

void Debugger::Respond(const Json& request, bool success, Json body, const std::string& error) {
  // Responses and events draw their numbers from the same counter, while request_seq tells the
  // client which request is answered.
  Json r = {{"seq", seq_++},
            {"type", "response"},
            {"request_seq", request.value("seq", 0)},
            {"success", success},
            {"command", request.value("command", "")},
            {"body", std::move(body)}};
  if (!success) r["message"] = error;
  channel_.Send(r);
}

void Debugger::Event(const std::string& name, Json body) {
  channel_.Send({{"seq", seq_++}, {"type", "event"}, {"event", name}, {"body", std::move(body)}});
}

void Debugger::Output(const std::string& text, const char* category) {
  Event("output", {{"category", category}, {"output", text + "\n"}});
}

void Debugger::GameEnded(int exitCode) {
  // Unhooked first, so no script can stop in a session that is being told of its end.
  Detach();
  Event("exited", {{"exitCode", exitCode}});
  Event("terminated");
}

void Debugger::Poll(int timeoutMs) {
  Json m;
  // The given wait applies to the first message. Once one has arrived, the rest are taken with a
  // wait of 0, so a burst is handled in one call without holding the game up again.
  int wait = timeoutMs;
  for (;;) {
    const DapRead r = channel_.Next(m, wait);
    if (r == DapRead::kClosed) {
      finished_ = true;
      return;
    }
    if (r == DapRead::kNone) return;
    Handle(m);
    wait = 0;
  }
}

// Blocks until the client has sent its setup, so that scripts started afterwards meet the
// breakpoints. Testing finished_ as well ends the wait when the client leaves or the session is
// handed over.
void Debugger::WaitUntilConfigured() {
  while (!configured_ && !finished_) Poll(-1);
}

void Debugger::Handle(const Json& m) {
  if (m.value("type", "") != "request") return;
  const std::string command = m.value("command", "");
  const Json none = Json::object();
  // A request without arguments gets an empty object, so the lookups below fall back to their
  // defaults. `none` has to be a named variable because `args` may refer to it.
  const Json& args = m.contains("arguments") && m["arguments"].is_object() ? m["arguments"] : none;
  try {
    if (command == "initialize") {
      Respond(m, true,
              {{"supportsConfigurationDoneRequest", true},
               {"supportsConditionalBreakpoints", true},
               {"supportsLogPoints", true},
               {"supportsSetVariable", true},
               {"supportsEvaluateForHovers", true},
               {"supportsTerminateRequest", true}});
    } else if (command == "launch" || command == "attach") {
      // An empty string means go ahead. A second launch or attach is refused before onStart is
      // asked, so nothing is started twice.
      std::string why = started_ ? "already started" : "";
      if (why.empty() && onStart) why = onStart(m);
      // A session handed over ends here without a response from this object.
      if (why == kHandedOver) {
        finished_ = true;
        return;
      }
      if (!why.empty()) {
        Respond(m, false, Json::object(), why);
        return;
      }
      started_ = true;
      // The hook goes in at launch or attach, not in the constructor, so a client that has merely
      // said "initialize" does not affect the scripts. The hook found there is kept, to be called
      // first and put back by Detach.
      if (!attached_) {
        previous_ = e_.scriptWatch.hook;
        e_.scriptWatch.hook = this;
        attached_ = true;
      }
      // The response comes before the event, which tells the client that it may now send its
      // breakpoints and then configurationDone.
      Respond(m, true);
      Event("initialized");
    } else if (command == "setBreakpoints") {
      SetBreakpoints(m);
    } else if (command == "setExceptionBreakpoints" || command == "setFunctionBreakpoints") {
      // Neither kind is supported, but clients may send these during setup, so they get an empty
      // list and not an error.
      Respond(m, true, {{"breakpoints", Json::array()}});
    } else if (command == "configurationDone") {
      configured_ = true;
      Respond(m, true);
    } else if (command == "threads") {
      Respond(m, true, {{"threads", Json::array({{{"id", kThreadId}, {"name", "scripts"}}})}});
    } else if (command == "stackTrace") {
      const Json frames = StackTrace();
      Respond(m, true, {{"stackFrames", frames}, {"totalFrames", frames.size()}});
    } else if (command == "scopes") {
      Json scopes = Json::array();
      const std::pair<const char*, int> list[] = {{"Object", kScopeObject},
                                                  {"Temp", kScopeTemp},
                                                  {"Player", kScopePlayer},
                                                  {"Globals", kScopeGlobals},
                                                  {"Stage", kScopeStage}};
      for (const auto& [name, ref] : list) {
        scopes.push_back({{"name", name}, {"variablesReference", ref}, {"expensive", false}});
      }
      Respond(m, true, {{"scopes", scopes}});
    } else if (command == "variables") {
      Respond(m, true, {{"variables", Variables(args.value("variablesReference", 0))}});
    } else if (command == "setVariable") {
      int32_t stored = 0;
      const std::string why = SetVariable(args.value("variablesReference", 0),
                                          args.value("name", ""), args.value("value", ""), stored);
      if (why.empty()) {
        // The client is shown what was read back after the write, which need not be the number it
        // asked for.
        Respond(m, true, {{"value", std::to_string(stored)}});
      } else {
        Respond(m, false, Json::object(), why);
      }
    } else if (command == "evaluate") {
      int32_t value = 0;
      // pos_ belongs to a stop, so a file's aliases apply only while stopped. In a running game an
      // expression has to use the engine's names and the globals.
      const std::string why =
          Evaluate(e_, args.value("expression", ""), value, stopped_ ? AliasesAt(pos_) : nullptr);
      if (why.empty()) {
        Respond(m, true, {{"result", std::to_string(value)}, {"variablesReference", 0}});
      } else {
        Respond(m, false, Json::object(), why);
      }
    } else if (command == "pause") {
      // Ignored while stopped, or the game would stop again straight after the next continue.
      // Otherwise the flag waits for the next instruction that has a source line.
      if (!stopped_) pauseAsked_ = true;
      Respond(m, true);
    } else if (command == "continue") {
      // Resume only changes state. The script goes on after this handler has returned to the loop
      // in StopHere, so the response is still sent first.
      Resume(Step::kNone);
      Respond(m, true, {{"allThreadsContinued", true}});
    } else if (command == "next" || command == "stepIn" || command == "stepOut") {
      Resume(command == "next" ? Step::kOver : command == "stepIn" ? Step::kIn : Step::kOut);
      Respond(m, true);
    } else if (command == "terminate") {
      // A flag for the owner, which ends the game itself. Resume lets a stopped script go, so the
      // tick can finish and the owner gets to look at it.
      terminate_ = true;
      Resume(Step::kNone);
      Respond(m, true);
    } else if (command == "disconnect") {
      // Leaving does not end the game unless the client asks for that. finished_ is set after the
      // response, and from then on no instruction stops.
      if (args.value("terminateDebuggee", false)) terminate_ = true;
      Resume(Step::kNone);
      Respond(m, true);
      finished_ = true;
    } else {
      Respond(m, false, Json::object(), "unsupported request '" + command + "'");
    }
  } catch (const Json::exception& ex) {
    // A field of the wrong type: the request fails, the session goes on.
    Respond(m, false, Json::object(), std::string("bad arguments: ") + ex.what());
  }
}

Debugger::Json Debugger::StackTrace() const {
  Json frames = Json::array();
  // Nothing is on the stack while the game runs. A stop gives a single frame: the place in the sub
  // that is running.
  if (!stopped_) return frames;
  const script::CompiledFile* file = script::FileAt(e_.script, pos_);
  Json frame = {{"id", kFrameId},
                {"name", Describe(pos_)},
                {"line", script::LineAt(e_.script, pos_)},
                {"column", 1}};
  if (file != nullptr) {
    // Without a sourceOf callback the compiled file's own name serves as the path.
    const fs::path source = sourceOf ? sourceOf(file->name) : fs::path(file->name);
    frame["source"] = {{"name", source.filename().string()}, {"path", source.string()}};
  }
  frames.push_back(frame);
  return frames;
}

Debugger::Json Debugger::Variables(int reference) const {
  Json list = Json::array();
  auto add = [&list](const std::string& name, int32_t value) {
    list.push_back({{"name", name}, {"value", std::to_string(value)}, {"variablesReference", 0}});
  };
  Engine& e = e_;
  if (reference == kScopeGlobals) {
    for (int g = 0; g < e.config.globalCount; ++g) {
      add(e.config.globalNames[g].data(), script::ReadVariable(e, script::kVarGlobal, g));
    }
    return list;
  }
  for (int c = 0; c < kVariableCount; ++c) {
    if (InScope(reference, c)) {
      // Object values are those of the entity whose script is running, the same one a script means
      // when it gives no index.
      add(ShownName(reference, c), script::ReadVariable(e, c, e.objects.runningEntity));
    }
  }
  // This register is not in the variable table, so it is added by hand.
  if (reference == kScopeTemp) add("TempObjectPos", e.script.registers[script::kRegTempObjectPos]);
  if (reference == kScopePlayer) {
    for (int i = 0; i < 3; ++i) {
      add("Flailing[" + std::to_string(i) + "]",
          script::ReadVariable(e, script::kVarPlayerFlailing, i));
    }
  }
  return list;
}

std::string Debugger::SetVariable(int reference, const std::string& name, const std::string& value,
                                  int32_t& stored) {
  int32_t v = 0;
  const Aliases* aliases = stopped_ ? AliasesAt(pos_) : nullptr;
  // The new value may be an expression too: "Object.XPos" copies that variable and "3 > 2" stores
  // 1. An error in it is reported before the target is looked at, and nothing is written.
  std::string why = Evaluate(e_, value, v, aliases);
  if (!why.empty()) return why;
  Named n;
  if (reference == kScopeGlobals) {
    why = ResolveName(e_, name, n, aliases);
  } else if (reference == kScopeObject || reference == kScopePlayer) {
    // Restores the prefix that the list leaves off, so "XPos" in the object scope resolves as
    // "Object.XPos".
    why = ResolveName(e_, (reference == kScopeObject ? "Object." : "Player.") + name, n, aliases);
    // The list shows "Flailing[1]", whose index is an element number, so a write through it is
    // refused even when the name resolves.
    if (why.empty() && name.rfind("Flailing", 0) == 0) why = "Flailing is read-only here";
  } else {
    why = ResolveName(e_, name, n, aliases);
  }
  if (!why.empty()) return why;
  if (n.tempObjectPos) return "TempObjectPos is read-only";
  script::WriteVariable(e_, n.code, n.entity, v);
  stored = Read(e_, n);
  return "";
}

std::string Debugger::SubName() const {
  const script::ScriptState& s = e_.script;
  const int32_t entity = runEntity_;
  if (entity == 0 || entity == 1) {
    const script::PlayerScript& p = s.playerScripts[static_cast<size_t>(entity)];
    // Entities 0 and 1 may be running one of their player script's subs, which is recognised by
    // where its code starts. If none matches, the name comes from the sub's kind.
    if (p.PlayerMain.code == runSub_.code) return "PlayerMain";
    for (int n = 0; n < script::kPlayerStateSubs; ++n) {
      if (p.PlayerState[n].code == runSub_.code) return "PlayerState" + std::to_string(n);
    }
  }
  // The mask keeps the index within the four names.
  return kSubKindNames[runKind_ & 3];
}

std::string Debugger::Describe(int32_t pos) const {
  std::string text = SubName();
  // The entity number is checked before it is used as an index; outside the table the text is just
  // the sub's name. Otherwise it reads like "ObjectMain of object 32 (type 5, ...)", with the
  // file's name last when one is known.
  if (runEntity_ >= 0 && runEntity_ < objects::kEntityCount) {
    const int type = e_.objects.entities[runEntity_].Type;
    text += " of object " + std::to_string(runEntity_) + " (type " + std::to_string(type);
    const script::CompiledFile* file = script::FileAt(e_.script, pos);
    if (file != nullptr) text += std::string(", ") + file->name;
    text += ")";
  }
  return text;
}

std::string Debugger::LogText(const std::string& message, int32_t pos, bool& ok) {
  std::string out;
  ok = true;
  // Copies the text up to a brace, then puts the value in place of the braces. With XPos at 100,
  // "x={Object.XPos} {Foo}" becomes "x=100 <unknown variable 'Foo'>", and `ok` turns false. One
  // bad expression does not stop the rest.
  for (size_t i = 0; i < message.size();) {
    const size_t open = message.find('{', i);
    if (open == std::string::npos) {
      out += message.substr(i);
      break;
    }
    const size_t close = message.find('}', open);
    if (close == std::string::npos) {
      // A brace that is not closed is plain text: the rest of the message is copied as it stands.
      out += message.substr(i);
      break;
    }
    out += message.substr(i, open - i);
    int32_t v = 0;
    const std::string why =
        Evaluate(e_, message.substr(open + 1, close - open - 1), v, AliasesAt(pos));
    if (why.empty()) {
      out += std::to_string(v);
    } else {
      out += "<" + why + ">";
      ok = false;
    }
    i = close + 1;
  }
  return out;
}

const Aliases* Debugger::AliasesAt(int32_t pos) {
  const script::CompiledFile* file = script::FileAt(e_.script, pos);
  if (file == nullptr) return nullptr;
  // Each file is read once and kept until Resolve clears the cache. The pointer returned leads
  // into that cache, so it must not be held across a Resolve.
  auto found = aliases_.find(file->name);
  if (found != aliases_.end()) return &found->second;
  // The file's "#alias VALUE: NAME" lines, read as the compiler reads them (spaces and TABs
  // dropped, a line ended by CR).
  Aliases list;
  std::ifstream in(sourceOf ? sourceOf(file->name) : fs::path(file->name), std::ios::binary);
  std::string line;
  // Stops at the compiler's own limit, so an alias past that number is left out here too.
  while (list.size() < script::kAliasCapacity && std::getline(in, line, '\r')) {
    std::string packed;
    for (char c : line) {
      // With lines split at CR, the LF of a CR LF pair is left at the start of the next line and
      // would hide the "#alias" there if it were not dropped.
      if (c != ' ' && c != '\t' && c != '\n' && c != ';') packed += c;
    }
    packed = packed.substr(0, packed.find("//"));
    if (packed.rfind("#alias", 0) != 0) continue;
    const size_t colon = packed.find(':');
    if (colon == std::string::npos) continue;
    // The name comes first in the pair, although the source gives the value first. "#alias 1:
    // STATE_AIR" packs to "#alias1:STATE_AIR" with its colon at 7, which gives the name
    // "STATE_AIR" and the value "1".
    list.emplace_back(packed.substr(colon + 1), packed.substr(6, colon - 6));
  }
  return &aliases_.emplace(file->name, std::move(list)).first->second;
}

// [SECTION] Breakpoints ----------------------------------------------------------------------

void Debugger::SetBreakpoints(const Json& m) {
  const Json& args = m.at("arguments");
  const fs::path file = Canonical(fs::absolute(fs::path(args.at("source").value("path", ""))));
  // A request carries the complete list for one file, so the old entries go first and an empty
  // list clears the file. The new ones are added at the end, from `first` on, with new ids.
  std::erase_if(breakpoints_, [&](const Breakpoint& b) { return b.file == file; });
  const size_t first = breakpoints_.size();
  if (args.contains("breakpoints")) {
    for (const Json& b : args.at("breakpoints")) {
      Breakpoint bp;
      bp.id = nextBreakpointId_++;
      bp.file = file;
      bp.line = b.value("line", 0);
      bp.condition = b.value("condition", "");
      bp.logMessage = b.value("logMessage", "");
      breakpoints_.push_back(bp);
    }
  }
  // Answered with where each one is now; events follow only for later changes.
  const bool wasStarted = started_;
  // Resolve sends events only when started_ is set, so it is switched off for this call.
  started_ = false;
  // Needed even when nothing was added: breakAt_ holds positions in breakpoints_, and the erase
  // above has shifted them.
  Resolve();
  started_ = wasStarted;
  Json list = Json::array();
  for (size_t i = first; i < breakpoints_.size(); ++i)
    list.push_back(BreakpointJson(breakpoints_[i]));
  Respond(m, true, {{"breakpoints", list}});
}

void Debugger::Resolve() {
  const script::ScriptState& s = e_.script;
  // Noted at once, so SubStarted does not resolve again until the code changes once more.
  resolvedGeneration_ = e_.scriptWatch.codeGeneration;
  aliases_.clear();  // the sources may have changed with the code
  // Cleared before the early return, or breakpoints just removed would leave their marks in the
  // table.
  std::fill(breakAt_.begin(), breakAt_.end(), 0);
  if (breakpoints_.empty()) return;
  std::vector<int> before;
  for (Breakpoint& b : breakpoints_) {
    before.push_back(b.resolvedLine);
    b.resolvedLine = 0;
  }
  for (int32_t f = 0; f < s.compiledFileCount; ++f) {
    const script::CompiledFile& file = s.compiledFiles[static_cast<size_t>(f)];
    const fs::path source = Canonical(sourceOf ? sourceOf(file.name) : fs::path(file.name));
    for (size_t i = 0; i < breakpoints_.size(); ++i) {
      Breakpoint& b = breakpoints_[i];
      if (b.file != source) continue;
      // The first line at or after the one asked that has code (a blank or comment line
      // breaks at the next instruction).
      int32_t best = 0;
      for (int32_t p = file.codeStart; p < file.codeEnd; ++p) {
        const int32_t line = s.codeLine[static_cast<size_t>(p)];
        if (line >= b.line && (best == 0 || line < best)) best = line;
      }
      if (best == 0) continue;
      // If the same source appears among the compiled files more than once, the lowest line found
      // is the one shown.
      b.resolvedLine = b.resolvedLine == 0 ? best : std::min(b.resolvedLine, best);
      for (int32_t p = file.codeStart; p < file.codeEnd; ++p) {
        if (s.codeLine[static_cast<size_t>(p)] == best) {
          // The index is stored plus one, so that 0 means no breakpoint. Of two breakpoints that
          // settle on the same line, the later one in the list takes the mark.
          breakAt_[static_cast<size_t>(p)] = static_cast<int32_t>(i + 1);
        }
      }
    }
  }
  // The client hears of each breakpoint that the new code placed, moved or lost.
  if (!started_) return;
  // Compares with the lines saved before the search, so breakpoints that stayed where they were
  // cause no traffic.
  for (size_t i = 0; i < breakpoints_.size(); ++i) {
    if (breakpoints_[i].resolvedLine != before[i]) {
      Event("breakpoint", {{"reason", "changed"}, {"breakpoint", BreakpointJson(breakpoints_[i])}});
    }
  }
}

Debugger::Json Debugger::BreakpointJson(const Breakpoint& b) const {
  Json j = {{"id", b.id}, {"verified", b.resolvedLine > 0}, {"line", b.line}};
  if (b.resolvedLine > 0) {
    // Once placed, the line with the code replaces the one asked for, so the client can move its
    // marker there.
    j["line"] = b.resolvedLine;
  } else {
    j["message"] = "no script code at or after this line in the loaded stage";
  }
  return j;
}

// [SECTION] The hook -------------------------------------------------------------------------

void Debugger::SubStarted(Engine& e, script::ScriptSub sub, script::SubKind kind) {
  // Marks are positions in compiled code and mean nothing after a reload, so they are rebuilt
  // before the first instruction of the new code is looked at.
  if (e.scriptWatch.codeGeneration != resolvedGeneration_) Resolve();
  // The hold set by StopHere ends once the reload it waited for has taken place.
  if (holdBreaks_ && e.scriptWatch.codeGeneration != holdGeneration_) holdBreaks_ = false;
  if (previous_ != nullptr) previous_->SubStarted(e, sub, kind);
  inRun_ = true;
  runSub_ = sub;
  runKind_ = kind;
  runEntity_ = e.objects.runningEntity;
  // Gives this run its own number, so a step can tell it from another run of the same sub by the
  // same object.
  ++runNumber_;
}

void Debugger::SubEnded(Engine& e) {
  inRun_ = false;
  if (previous_ != nullptr) previous_->SubEnded(e);
}

script::DebugAction Debugger::BeforeInstruction(Engine& e, int32_t pos) {
  // The hook that was there before goes first. If it ends the run, there is no point in stopping
  // at an instruction that will not be executed.
  if (previous_ != nullptr &&
      previous_->BeforeInstruction(e, pos) == script::DebugAction::kEndRun) {
    return script::DebugAction::kEndRun;
  }
  const int32_t line = script::LineAt(e.script, pos);
  // Code without a source line cannot be shown, so it runs on; a pause or a step waits for the
  // next instruction that has a line.
  if (line == 0 || finished_) return script::DebugAction::kRun;
  std::string reason;
  int hit = 0;
  if (pauseAsked_) {
    reason = "pause";
  } else if (step_ != Step::kNone) {
    const bool sameRun = runNumber_ == stepRun_;
    const bool sameEntity = runEntity_ == stepEntity_;
    // An object that does not run again for a whole tick (removed, or the stage changed): the
    // step ends at whatever script runs next.
    const bool late = e.core.ticks > stepTick_ + 1;
    bool stop = false;
    switch (step_) {
      case Step::kIn:
        // Step in stops at whatever script comes next, another object's included, or at a new line
        // in this run.
        stop = !sameRun || line != stepLine_;
        break;
      case Step::kOver:
        // Within the run a new line is enough. After its end, scripts of other objects are passed
        // over until the same object runs again or the step is late: one begun in tick 100 ends
        // anywhere from tick 102 on.
        stop = sameRun ? line != stepLine_ : (sameEntity || late);
        break;
      case Step::kOut:
        // The rest of the current run is passed over, whatever its lines; after that it ends like
        // a step over.
        stop = !sameRun && (sameEntity || late);
        break;
      case Step::kNone:
        break;
    }
    if (stop) reason = "step";
  }
  // Looked at even when a pause or a step has already given a reason, so log messages are still
  // written and a real breakpoint is named as the cause.
  const int32_t at = breakAt_[static_cast<size_t>(pos)];
  if (at > 0 && !holdBreaks_ && static_cast<size_t>(at) <= breakpoints_.size()) {
    const Breakpoint& b = breakpoints_[static_cast<size_t>(at - 1)];
    int32_t pass = 1;
    if (!b.condition.empty()) {
      const std::string why = Evaluate(e, b.condition, pass, AliasesAt(pos));
      if (!why.empty()) {
        Output("breakpoint condition '" + b.condition + "': " + why, "stderr");
        pass = 1;  // a condition that cannot be worked out stops, so the author sees it
      }
    }
    // Any value but 0 passes, so a bare variable works as a condition. A breakpoint with a log
    // message writes it and does not set a reason, though a step or pause due at the same
    // instruction still stops.
    if (pass != 0) {
      if (!b.logMessage.empty()) {
        bool ok = true;
        Output(LogText(b.logMessage, pos, ok));
      } else {
        reason = "breakpoint";
        hit = b.id;
      }
    }
  }
  // Returns when the client resumes or leaves, or the game ends; the instruction then runs as
  // usual.
  if (!reason.empty()) StopHere(pos, reason, hit);
  return script::DebugAction::kRun;
}

void Debugger::StopHere(int32_t pos, const std::string& reason, int breakpointId) {
  using Clock = std::chrono::steady_clock;
  // The request that led here is used up: clearing it keeps the same pause or step from firing
  // again at the next instruction.
  stopped_ = true;
  pauseAsked_ = false;
  step_ = Step::kNone;
  pos_ = pos;
  // The sound holds where it is while stopped, unless the stage's own pause holds it already.
  if (e_.platform.audio != nullptr && e_.modes.StageMode != base::kStagePaused) {
    e_.platform.audio->PauseAll();
    // Remembers that the sound was held here, so the end of the stop does not resume sound that
    // the stage's own pause is holding.
    audioHeld_ = true;
  }
  Json body = {
      {"reason", reason},
      {"threadId", kThreadId},
      {"allThreadsStopped", true},
      {"description", Describe(pos) + " at line " + std::to_string(script::LineAt(e_.script, pos)) +
                          ", tick " + std::to_string(e_.core.ticks)}};
  if (breakpointId > 0) body["hitBreakpointIds"] = Json::array({breakpointId});
  Event("stopped", body);
  if (onStop) {
    const script::CompiledFile* file = script::FileAt(e_.script, pos);
    onStop(std::string(file != nullptr ? file->name : "?") + ":" +
           std::to_string(script::LineAt(e_.script, pos)) + " " + SubName() + " of object " +
           std::to_string(runEntity_));
  }
  Clock::time_point lastLook = Clock::now();
  // The engine waits inside its tick for as long as this loop runs, so messages are served here
  // and not by Poll. It also ends when the client leaves or the game is told to close.
  while (stopped_ && !finished_ && e_.core.running != 0) {
    Json m;
    const DapRead r = channel_.Next(m, kLookMs);
    if (r == DapRead::kClosed) {
      finished_ = true;
      break;
    }
    if (r == DapRead::kMessage) {
      Handle(m);
      // Goes back to the loop's test at once, so a resume takes effect before idle is called and
      // queued messages are handled first.
      continue;
    }
    if (idle) idle();
    if (sourcesChanged && Clock::now() - lastLook > std::chrono::milliseconds(kSourceLookMs)) {
      lastLook = Clock::now();
      if (sourcesChanged()) {
        // The tick finishes with the code it started with; breaks wait for the reload.
        Output("the sources changed: the tick finishes and the game reloads them");
        // Without the hold, the next breakpoint could stop this tick again before the game gets to
        // the reload. The generation noted here lets SubStarted see when the new code is in.
        holdBreaks_ = true;
        holdGeneration_ = e_.scriptWatch.codeGeneration;
        Resume(Step::kNone);
        // The client did not ask for this resume, so it has to be told that the game runs again.
        Event("continued", {{"threadId", kThreadId}, {"allThreadsContinued", true}});
      }
    }
  }
  // Still set when the loop ended because the client left or the game is closing.
  stopped_ = false;
  // An empty text tells the owner that the stop is over.
  if (onStop) onStop("");
  if (audioHeld_) {
    e_.platform.audio->ResumeAll();
    audioHeld_ = false;
  }
}

void Debugger::Resume(Step step) {
  // With nothing stopped there is no place to step from, so a step request is dropped and one
  // still under way is cancelled.
  if (!stopped_) {
    step_ = Step::kNone;
    return;
  }
  stopped_ = false;
  step_ = step;
  // Records where the step starts: the run, the object, the line and the tick. BeforeInstruction
  // compares later instructions with these, so they must be taken before the script moves on.
  stepRun_ = runNumber_;
  stepEntity_ = runEntity_;
  stepLine_ = script::LineAt(e_.script, pos_);
  stepPos_ = pos_;
  stepTick_ = e_.core.ticks;
}

}  // namespace zephrin::authoring
