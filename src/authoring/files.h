// Shared pieces of the authoring tools: byte buffers, colours, the error that rejects an author's
// input, warnings, and file output that never leaves a half-written file behind.
//
// The authoring code reports bad input by throwing AuthoringError with a message that already
// names the file and, where it can, the position; the tool's subcommands catch it at their top,
// print it and exit with status 1. The engine itself never throws; only these tools do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace zephrin::authoring {

using Bytes = std::vector<uint8_t>;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Bad input from an author: "FILE: message" (or "FILE:POSITION: message").
class AuthoringError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws AuthoringError("FILE: message").
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& message);

// Throws the error of a JSON text that does not parse, from the parser's exception: with the
// place of the mistake, "FILE:LINE:COLUMN: not valid JSON: syntax error while parsing ...", else
// "FILE: not valid JSON: number overflow ..."; never the parser's own "[json.exception...]".
[[noreturn]] void FailJson(const std::filesystem::path& file, const std::exception& e);

// Warnings a tool prints after its work ("FILE: message" each); they never stop a build.
struct Warnings {
  std::vector<std::string> lines;
  void Add(const std::filesystem::path& file, const std::string& message) {
    lines.push_back(file.lexically_normal().string() + ": " + message);
  }
};

// Reads a whole file; throws AuthoringError naming the file when it cannot be read.
Bytes ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

// `s` in lower case (ASCII letters only): file extensions and the names authors may spell in
// either case.
std::string Lower(std::string s);

// Writes the file complete or not at all: the bytes go to a temporary name beside it, which is
// renamed over the target once everything is written. Folders are created on the way. Throws
// AuthoringError when it cannot write.
void WriteFileAtomic(const std::filesystem::path& path, const Bytes& bytes);
void WriteFileAtomic(const std::filesystem::path& path, const std::string& text);

// Big-endian and little-endian appends (base/bytes.h), and a length-prefixed text (cut at 255
// characters).
using base::Put16BE;
using base::Put16LE;
using base::Put32LE;
void PutText(Bytes& out, const std::string& text);

}  // namespace zephrin::authoring
