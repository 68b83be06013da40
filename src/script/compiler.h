// The script compiler: turns a script file below "Data/Scripts/" into bytecode for one object
// type.
#pragma once

#include "data/data_pack.h"
#include "data/game_config.h"
#include "script/script_state.h"

namespace zephrin::script {

struct Diagnostics;

// What the compiler works on (CompilerOf in state/engine_state.h hands it out): the script store
// it writes, the watch whose code generation a compile moves on, the data reader that finds the
// file, and the game configuration's global variable names, which scripts use by name.
struct CompilerContext {
  ScriptState& script;
  ScriptWatch& watch;
  data::DataPack& pack;
  const data::GameConfig& config;
};

// Compiles "Data/Scripts/" + fileName as object type `typeNumber` (0-1 player scripts, 2-255
// object types). A missing file compiles nothing.
void CompileScript(const CompilerContext& c, const char* fileName, int typeNumber);

// The same, reporting problems a game author would want to know of into `diagnostics` when it
// is not null. What is compiled does not depend on it.
void CompileScript(const CompilerContext& c, const char* fileName, int typeNumber,
                   Diagnostics* diagnostics);

}  // namespace zephrin::script
