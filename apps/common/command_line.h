// Reading the programs' command lines (zephrin and zephrin-tool's subcommands): options that take
// a value, and whole numbers written as digits only.
#pragma once

#include <cstdint>
#include <filesystem>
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

// Walks the arguments front to back.
class ArgCursor {
 public:
  explicit ArgCursor(const std::vector<std::string>& args) : args_(args) {}
  bool More() const { return next_ < args_.size(); }
  // The next argument; only while More().
  const std::string& Take() { return args_[next_++]; }
  // The argument after option `option` (just taken). False when there is none, with `error`
  // set to "OPTION needs a value".
  bool TakeValue(const std::string& option, std::string& value, std::string& error);

 private:
  const std::vector<std::string>& args_;
  size_t next_ = 0;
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
