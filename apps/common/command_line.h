// Reading the programs' command lines (zephrin and zephrin-tool's subcommands): one parser for
// both, and whole numbers written as digits only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zephrin::app {

// A whole number written as decimal digits only: no sign, no spaces, no other characters. False
// when `text` is empty, holds anything else, or is above `max`; `value` is then left as it was.
bool ParseWholeNumber(const std::string& text, uint64_t max, uint64_t& value);

template <typename Int>
bool ParseWholeNumber(const std::string& text, uint64_t max, Int& value) {
  uint64_t v = 0;
  if (!ParseWholeNumber(text, max, v)) return false;
  value = static_cast<Int>(v);
  return true;
}

// One command line, read with CLI11: options that take a value, flags, and the words that are no
// option. --help and -h ask for the help text, which every command of both programs lays out
// alike: "usage: PROGRAM SYNOPSIS", what it does, its options one a line, then examples.
// Mistakes are told in this program's words ("--data needs a value", "unknown option '--x'").
// Options may be written `--name VALUE` or `--name=VALUE`; `--` ends the options.
class CommandParser {
 public:
  // `program`: "zephrin" or "zephrin-tool NAME"; `synopsis`: the arguments after it (several
  // lines allowed); `about`: what the command does, printed under the usage.
  CommandParser(std::string program, std::string synopsis, std::string about = "");
  ~CommandParser();
  CommandParser(const CommandParser&) = delete;
  CommandParser& operator=(const CommandParser&) = delete;

  // An option taking one value, kept as written (the caller checks numbers with
  // ParseWholeNumber after Parse); given twice, the last counts. `valueName` shows in the help
  // (DIR, FILE, N); `missing` is what a missing value is reported as ("needs a value").
  // `help` empty: left out of the help (options for tests and measurements).
  void Value(const std::string& name, std::string& target, const std::string& valueName,
             const std::string& help, const std::string& missing = "needs a value");
  // An option that may be given many times, each value kept in order.
  void Values(const std::string& name, std::vector<std::string>& target,
              const std::string& valueName, const std::string& help);
  // A flag: true when given.
  void Flag(const std::string& name, bool& target, const std::string& help);
  // Lines after the options ("example: ...").
  void Footer(const std::string& text);
  // Whether the option `name` was on the command line (after Parse).
  bool Given(const std::string& name) const;

  enum class Outcome { kGoOn, kHelp, kMistake };
  // Reads `args` (the words after the program or command name); the words that are no option go
  // to `positional` in order. kHelp: --help or -h was given (print Help()); kMistake: `error`
  // says what is wrong in one line, without the program's name.
  Outcome Parse(const std::vector<std::string>& args, std::vector<std::string>& positional,
                std::string& error);
  // The help text, ending in a newline.
  std::string Help() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// On Windows, a program built for the desktop (no console of its own) started from a console
// prints into that console; output sent to a file or pipe stays there. Elsewhere nothing.
void UseParentConsole();

// The running program's own file, from the system (GetModuleFileNameW on Windows, /proc on
// Linux); empty where the system cannot tell.
std::filesystem::path OwnExecutable();

// The game folder the player plays when none is given: the current folder when it holds a game
// (Data.bin or Data/), else the program's own folder when that holds one (a game handed out
// with the player beside it, started from another folder), else the current folder.
std::string DefaultGameFolder(const std::filesystem::path& current,
                              const std::filesystem::path& programDir);

}  // namespace zephrin::app
