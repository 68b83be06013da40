// Reading the programs' command lines.
#include "common/command_line.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zephrin::app {

// Turns argument words into typed results on top of CLI11, and answers start-up questions about
// the console, the executable and the game folder. Options are registered first with Value, Values
// and Flag; CLI11 keeps references to the caller's variables, so these must outlive Parse. Each
// registration also adds one help entry and one missing-value text at the same index, which Parse
// uses to word mistakes and Help to lay out the options. Given has an answer only once Parse has
// run.
bool ParseWholeNumber(const std::string& text, uint64_t max, uint64_t& value) {
  if (text.empty()) return false;
  uint64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    // With max 255 and "256", v is 25 when the 6 arrives: (255 - 6) / 10 is 24, so it is refused
    // before the multiplication, while "255" passes since 250 / 10 is 25. Testing digit > max
    // first keeps the unsigned subtraction from wrapping.
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Stop before the number passes `max` (which also keeps it inside 64 bits).
    if (digit > max || v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

struct CommandParser::Impl {
  struct Entry {
    std::string name, valueName, help;
  };
  CLI::App app;
  std::string program, synopsis, about, footer;
  std::vector<Entry> entries;
  std::vector<std::string> missing;  // per entry: how a missing value is reported
};

CommandParser::CommandParser(std::string program, std::string synopsis, std::string about)
    : impl_(std::make_unique<Impl>()) {
  impl_->program = std::move(program);
  impl_->synopsis = std::move(synopsis);
  impl_->about = std::move(about);
  // The words that are no option come back as extras; --help is seen before parsing.
  impl_->app.allow_extras();
  // Called without a name, this removes CLI11's built-in help option, so the text always comes
  // from Help.
  impl_->app.set_help_flag();
}

CommandParser::~CommandParser() = default;

void CommandParser::Value(const std::string& name, std::string& target,
                          const std::string& valueName, const std::string& help,
                          const std::string& missing) {
  // CLI11 refuses a repeated single-value option by default; TakeLast lets the later one win.
  impl_->app.add_option(name, target)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  impl_->entries.push_back({name, valueName, help});
  impl_->missing.push_back(missing);
}

// A vector option in CLI11 would otherwise swallow the plain words that follow: here `--script a
// b` gives a to the option and leaves b positional.
void CommandParser::Values(const std::string& name, std::vector<std::string>& target,
                           const std::string& valueName, const std::string& help) {
  // One value after each occurrence; the option again for the next one.
  impl_->app.add_option(name, target)->allow_extra_args(false);
  impl_->entries.push_back({name, valueName, help});
  impl_->missing.push_back("needs a value");
}

void CommandParser::Flag(const std::string& name, bool& target, const std::string& help) {
  impl_->app.add_flag(name, target)->disable_flag_override();
  impl_->entries.push_back({name, "", help});
  // The empty text is what marks this entry as a flag when Parse words a mistake.
  impl_->missing.push_back("");
}

void CommandParser::Footer(const std::string& text) {
  impl_->footer += text;
  if (!impl_->footer.empty() && impl_->footer.back() != '\n') impl_->footer += '\n';
}

bool CommandParser::Given(const std::string& name) const {
  return impl_->app.count(name) > 0;
}

CommandParser::Outcome CommandParser::Parse(const std::vector<std::string>& args,
                                            std::vector<std::string>& positional,
                                            std::string& error) {
  // Help wins over mistakes elsewhere on the line, and no target has been written yet. After "--"
  // the word --help is an ordinary argument.
  for (const std::string& a : args) {
    if (a == "--") break;
    if (a == "--help" || a == "-h") return Outcome::kHelp;
  }
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    impl_->app.parse(reversed);
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 names the option first: "NAME: 1 required TEXT missing" for a value left out,
    // "NAME was given a disallowed flag override" for a flag given a value (--flag=1).
    const std::string what = e.what();
    // CLI11's own wording stays when no entry matches below.
    error = what;
    // (a flag by its name without the dashes).
    for (size_t i = 0; i < impl_->entries.size(); ++i) {
      const std::string& name = impl_->entries[i].name;
      const bool flag = impl_->missing[i].empty();
      const std::string named = flag ? name.substr(name.find_first_not_of('-')) : name;
      // The name must open the message and be followed by ':' or a space, so that a message about
      // --collision-b is not credited to --collision.
      if (what.rfind(named, 0) != 0 || what.size() == named.size()) continue;
      if (what[named.size()] != ':' && what[named.size()] != ' ') continue;
      error = name + " " + (flag ? "takes no value" : impl_->missing[i]);
    }
    return Outcome::kMistake;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return Outcome::kMistake;
  }
  bool optionsEnded = false;
  // Words are appended, so what `positional` held before stays. A lone "-" is an ordinary word,
  // and after the first "--" so is anything that starts with a dash.
  for (const std::string& a : impl_->app.remaining()) {
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
      error = "unknown option '" + a + "'";
      return Outcome::kMistake;
    } else {
      positional.push_back(a);
    }
  }
  return Outcome::kGoOn;
}

std::string CommandParser::Help() const {
  // Names in a column of this width; a longer one puts its text on the next line.
  constexpr size_t kColumn = 24;
  std::string out = "usage: " + impl_->program + " " + impl_->synopsis + "\n";
  if (!impl_->about.empty()) {
    out += impl_->about;
    if (out.back() != '\n') out += '\n';
  }
  out += "\nOptions:\n";
  auto add = [&out](const std::string& names, const std::string& help) {
    std::string line = "  " + names;
    // Text shares the line only when at least two spaces fit between. "  --cell N" is 10
    // characters and gets 14 spaces; a line of 23 would leave one, so its text goes below.
    line += line.size() + 1 < kColumn ? std::string(kColumn - line.size(), ' ')
                                      : "\n" + std::string(kColumn, ' ');
    // Lines of a longer text start in the same column.
    for (const char c : help) {
      line += c;
      if (c == '\n') line += std::string(kColumn, ' ');
    }
    out += line + "\n";
  };
  for (const Impl::Entry& e : impl_->entries) {
    if (!e.help.empty()) add(e.name + (e.valueName.empty() ? "" : " " + e.valueName), e.help);
  }
  add("-h, --help", "show this text");
  if (!impl_->footer.empty()) out += "\n" + impl_->footer;
  return out;
}

void UseParentConsole() {
#ifdef _WIN32
  // A stream sent to a file or pipe has a known type and is left alone; only a lost one is
  // reopened on the console.
  const bool outLost = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN;
  const bool errLost = GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_UNKNOWN;
  if ((outLost || errLost) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (outLost) std::freopen("CONOUT$", "w", stdout);
    if (errLost) std::freopen("CONOUT$", "w", stderr);
  }
#endif
}

std::filesystem::path OwnExecutable() {
#if defined(_WIN32)
  std::wstring path(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // A result as long as the buffer means the path was cut off, so it counts as unknown.
  if (n == 0 || n >= path.size()) return {};
  path.resize(n);
  return std::filesystem::path(path);
#elif defined(__linux__)
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
#else
  return {};
#endif
}

std::string DefaultGameFolder(const std::filesystem::path& current,
                              const std::filesystem::path& programDir) {
  namespace fs = std::filesystem;
  auto holdsGame = [](const fs::path& dir) {
    std::error_code ec;
    // The error_code forms make a folder that cannot be examined count as holding no game instead
    // of throwing.
    return fs::is_regular_file(dir / "Data.bin", ec) || fs::is_directory(dir / "Data", ec);
  };
  // The empty test comes before the second look because an empty programDir would make "Data.bin"
  // relative to the working directory.
  if (holdsGame(current) || programDir.empty() || !holdsGame(programDir)) return current.string();
  return programDir.string();
}

}  // namespace zephrin::app
