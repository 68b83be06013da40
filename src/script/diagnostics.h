// Problems the compiler noticed in a script file, for game authors (zephrin-tool compile and
// check). The engine passes no sink; diagnostics never change what is compiled.
#pragma once

#include <string>
#include <vector>

namespace zephrin::script {

struct Diagnostic {
  int line = 0;  // 1 = the first line; 0 = the file as a whole
  std::string message;
};

struct Diagnostics {
  std::vector<Diagnostic> items;
  void Add(int line, std::string message) { items.push_back({line, std::move(message)}); }
};

}  // namespace zephrin::script
