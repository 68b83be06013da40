// The script debugger: the Debug Adapter Protocol served over one DapChannel, on the engine's
// own thread, through the interpreter's debug hook (script/script_debug.h).
//
// The engine runs as usual between looks at the channel (Poll, once per loop pass). A stop
// (breakpoint, step, pause) happens inside the interpreter, before an instruction: the debugger
// then serves requests there (stack, variables, watch expressions, set variable) while the
// caller's `idle` keeps the window alive, and a continue or step returns to that same
// instruction, so the rest of the sub and of the tick runs as if nothing had stopped it.
//
// Served: initialize, launch, attach (answered through `onStart`), setBreakpoints (with condition
// and logMessage), configurationDone, threads, stackTrace, scopes, variables, setVariable,
// evaluate, pause, continue, next, stepIn, stepOut, disconnect, terminate. Sent: initialized,
// stopped, continued, breakpoint, output, terminated, exited.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "authoring/dap_channel.h"
#include "script/script_debug.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::authoring {

// A script file's aliases in order: (name, value).
using Aliases = std::vector<std::pair<std::string, std::string>>;

class Debugger final : public script::DebugHook {
 public:
  using Json = nlohmann::json;

  Debugger(Engine& e, DapChannel& channel);
  ~Debugger() override;

  // Called for `launch` and `attach` with the whole request; returns an error text to refuse it,
  // empty to go on, or kHandedOver when it served the rest of the session itself (a relay to
  // another process): then nothing more is answered here and the debugger is finished.
  std::function<std::string(const Json& request)> onStart;
  static constexpr const char* kHandedOver = "\x01handed over";
  // Called again and again while stopped (about every 16 ms): keep the window drawn and its
  // events handled. May be empty.
  std::function<void()> idle;
  // Asked about every half second while stopped: true when the project's sources changed, so
  // that the tick is let finish and the author's mode reloads them as usual. May be empty.
  std::function<bool()> sourcesChanged;
  // The file an author edits for the script that the stage loader named `scriptName` (below
  // "Data/Scripts/"): the source in a project, the game's file otherwise.
  std::function<std::filesystem::path(const std::string& scriptName)> sourceOf;

  // Told the place of each stop ("Juno.txt:169 PlayerMain of object 0"), and "" when the game
  // goes on: for the window's overlay. May be empty.
  std::function<void(const std::string& where)> onStop;

  // Serves what has arrived; waits up to `timeoutMs` for the first message. Between ticks.
  void Poll(int timeoutMs);

  // Waits (serving requests) until the client has said configurationDone, or is gone.
  void WaitUntilConfigured();

  // Tells the client that the game ended (exited, terminated) and stops watching.
  void GameEnded(int exitCode);

  // Stops watching the scripts: the hook that was set before the debugger started is set again.
  void Detach();

  // Writes a line to the client's debug console.
  void Output(const std::string& text, const char* category = "console");

  bool configured() const { return configured_; }
  // True once the client disconnected, asked to terminate, or went away.
  bool finished() const { return finished_; }
  bool terminateAsked() const { return terminate_; }

  // script::DebugHook
  void SubStarted(Engine& e, script::ScriptSub sub, script::SubKind kind) override;
  script::DebugAction BeforeInstruction(Engine& e, int32_t pos) override;
  void SubEnded(Engine& e) override;

 private:
  struct Breakpoint {
    int id = 0;
    std::filesystem::path file;  // as the client named it, made absolute
    int line = 0;                // as asked
    int resolvedLine = 0;        // the line the break is at (0: none in the loaded code)
    std::string condition;
    std::string logMessage;
  };
  enum class Step : uint8_t { kNone, kIn, kOver, kOut };

  void Handle(const Json& message);
  void Respond(const Json& request, bool success, Json body = Json::object(),
               const std::string& error = "");
  void Event(const std::string& name, Json body = Json::object());

  void SetBreakpoints(const Json& request);
  void Resolve();
  Json BreakpointJson(const Breakpoint& b) const;
  void StopHere(int32_t pos, const std::string& reason, int breakpointId);
  void Resume(Step step);
  Json StackTrace() const;
  Json Variables(int reference) const;
  std::string SetVariable(int reference, const std::string& name, const std::string& value,
                          int32_t& stored);
  std::string SubName() const;
  std::string Describe(int32_t pos) const;
  std::string LogText(const std::string& message, int32_t pos, bool& ok);
  // The aliases of the script whose code holds `pos` (read from its source once per code
  // change), or null.
  const Aliases* AliasesAt(int32_t pos);

  Engine& e_;
  DapChannel& channel_;
  // The hook that was set when the debugger started (another tool's, such as a budget for stuck
  // scripts): told everything the debugger is told, and obeyed when it ends a run.
  script::DebugHook* previous_ = nullptr;
  bool attached_ = false;
  int seq_ = 1;
  bool configured_ = false, finished_ = false, terminate_ = false, started_ = false;

  std::vector<Breakpoint> breakpoints_;
  int nextBreakpointId_ = 1;
  // Per code position: 1 + the index of the breakpoint there, or 0. Remade when the code changes.
  std::vector<int32_t> breakAt_;
  uint32_t resolvedGeneration_ = 0;
  std::map<std::string, Aliases> aliases_;

  // The run in progress (one at a time: a sub never starts another).
  bool inRun_ = false;
  script::ScriptSub runSub_;
  script::SubKind runKind_ = script::kSubMain;
  int32_t runEntity_ = -1;
  uint64_t runNumber_ = 0;
  int32_t pos_ = -1;  // the instruction about to run

  // Stopping.
  bool stopped_ = false, pauseAsked_ = false, holdBreaks_ = false;
  uint32_t holdGeneration_ = 0;
  Step step_ = Step::kNone;
  uint64_t stepRun_ = 0;
  int32_t stepEntity_ = -1, stepLine_ = 0, stepPos_ = -1;
  uint64_t stepTick_ = 0;
  bool audioHeld_ = false;
};

}  // namespace zephrin::authoring
