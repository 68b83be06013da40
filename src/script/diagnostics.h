// Problems the compiler noticed in a script file, for game authors (zephrin-tool compile and
// check). The engine passes no sink; diagnostics never change what is compiled.
#pragma once

#include <string>
#include <vector>

namespace zephrin::script {

struct Diagnostic {
  int line = 0;  // 1 = the first line; 0 = the file as a whole
  std::string message;
  // The characters of the line the problem is about, counted in bytes from 1 = the first byte of
  // the line: [column, endColumn). 0 and 0 when it is about the whole statement or block (an
  // editor then marks the line's text).
  int column = 0;
  int endColumn = 0;
};

struct Diagnostics {
  std::vector<Diagnostic> items;
  void Add(int line, std::string message) { items.push_back({line, std::move(message)}); }
  void Add(int line, int column, int endColumn, std::string message) {
    items.push_back({line, std::move(message), column, endColumn});
  }
};

}  // namespace zephrin::script
