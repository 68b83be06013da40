// Reading the programs' command lines.
#include "common/command_line.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zephrin::app {

bool ParseWholeNumber(const std::string& text, uint64_t max, uint64_t& value) {
  if (text.empty()) return false;
  uint64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Stop before the number passes `max` (which also keeps it inside 64 bits).
    if (digit > max || v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

bool ArgCursor::TakeValue(const std::string& option, std::string& value, std::string& error) {
  if (!More()) {
    error = option + " needs a value";
    return false;
  }
  value = Take();
  return true;
}

void UseParentConsole() {
#ifdef _WIN32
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
    return fs::is_regular_file(dir / "Data.bin", ec) || fs::is_directory(dir / "Data", ec);
  };
  if (holdsGame(current) || programDir.empty() || !holdsGame(programDir)) return current.string();
  return programDir.string();
}

}  // namespace zephrin::app
