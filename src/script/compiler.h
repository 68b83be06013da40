// The script compiler: turns a script file below "Data/Scripts/" into bytecode for one object
// type.
#pragma once

namespace zephrin {
struct Engine;
}

namespace zephrin::script {

struct Diagnostics;

// Compiles "Data/Scripts/" + fileName as object type `typeNumber` (0-1 player scripts, 2-255
// object types). A missing file compiles nothing.
void CompileScript(Engine& e, const char* fileName, int typeNumber);

// The same, reporting problems a game author would want to know of into `diagnostics` when it
// is not null. What is compiled does not depend on it.
void CompileScript(Engine& e, const char* fileName, int typeNumber, Diagnostics* diagnostics);

}  // namespace zephrin::script
