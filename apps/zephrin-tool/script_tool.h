// Helpers shared by the compile and check subcommands.
#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"

namespace zephrin::tool {

// A fresh engine reading the game in `dataDir` (its pack when there is one), with the game
// configuration read, so that global variable names are known to the compiler.
std::unique_ptr<Engine> MakeToolEngine(const std::string& dataDir);

}  // namespace zephrin::tool
