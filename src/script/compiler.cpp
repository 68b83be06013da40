// Script compiler (not filled in yet).
#include "script/compiler.h"

#include "engine/engine.h"

namespace zephrin::script {

void CompileScript(Engine&, const char*, int) {}

}  // namespace zephrin::script
