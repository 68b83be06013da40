/*
 * Turns failures into AuthoringError messages that start with the file name, and reads and writes
 * whole files on top of that. ReadBytes checks the path before opening it, and ReadText builds on
 * it. Both WriteFileAtomic forms end in the byte version, which fills a temporary file first and
 * touches the target only with the final rename.
 */
#include "authoring/files.h"

#include <cstdio>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zephrin::authoring {
namespace fs = std::filesystem;

void Fail(const fs::path& file, const std::string& message) {
  // "maps/../art/tile.png" is said as "art/tile.png".
  throw AuthoringError(file.lexically_normal().string() + ": " + message);
}

void FailJson(const fs::path& file, const std::exception& e) {
  std::string what = e.what();
  if (what.rfind("[json.exception.", 0) == 0) {
    const size_t end = what.find("] ");
    if (end != std::string::npos) what.erase(0, end + 2);
  }
  int line = 0, column = 0, used = 0;
  if (std::sscanf(what.c_str(), "parse error at line %d, column %d: %n", &line, &column, &used) ==
          2 &&
      used > 0) {
    throw AuthoringError(file.string() + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": not valid JSON: " + what.substr(used));
  }
  if (what.rfind("parse error: ", 0) == 0) what.erase(0, 13);
  Fail(file, "not valid JSON: " + what);
}

Bytes ReadBytes(const fs::path& path) {
  // A folder opens as a stream on some systems and then fails inside the read; an empty file
  // name in a map or manifest names one.
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) Fail(path, "is not a file");
  // Absence is reported only when the lookup itself worked; after a failed lookup the open below
  // decides.
  if (!fs::exists(path, ec) && !ec) Fail(path, "does not exist");
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot be read");
  try {
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    Fail(path, "cannot be read");
  }
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
  // the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ReadText(const fs::path& path) {
  const Bytes b = ReadBytes(path);
  return std::string(b.begin(), b.end());
}

void WriteFileAtomic(const fs::path& path, const Bytes& bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  // The temporary name carries the process id so that two builds never share one.
  fs::path temp = path;
#ifdef _WIN32
  temp += ".tmp" + std::to_string(_getpid());
#else
  temp += ".tmp" + std::to_string(::getpid());
#endif
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late error such as a full disk shows in the
    // state tested next.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      Fail(path, "cannot be written");
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    Fail(path, "cannot be written");
  }
}

void WriteFileAtomic(const fs::path& path, const std::string& text) {
  WriteFileAtomic(path, Bytes(text.begin(), text.end()));
}

void PutText(Bytes& out, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), 255);
  out.push_back(static_cast<uint8_t>(n));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace zephrin::authoring
