// The engine's own operations behind StageServices.
#include "engine/stage_services.h"

#include "engine/engine.h"
#include "engine/object_cycle.h"
#include "script/compiler.h"
#include "script/script_store.h"
#include "stage/layer_renderer.h"
#include "stage/stage_loader.h"

namespace zephrin::engine {

// Passes the calls that stage loading and drawing make back to the engine on to the script store,
// the compiler and the object cycle, through an adapter that LoadStage and DrawStage build for
// each call.
void EngineStageServices::ResetScriptStore() {
  script::ResetScriptStore(e_);
}

void EngineStageServices::CompileScript(const char* fileName, int typeNumber) {
  script::CompileScript(CompilerOf(e_), fileName, typeNumber);
}

void EngineStageServices::RunStartupSubs() {
  // The qualifier is needed: inside the class the plain name finds this method, which takes no
  // argument.
  engine::RunStartupSubs(e_);
}

void EngineStageServices::DrawObjectList(int list) {
  engine::DrawObjectList(e_, list);
}

void LoadStage(Engine& e) {
  EngineStageServices services(e);
  stage::LoadStage(StageOf(e), services);
}

void DrawStage(Engine& e) {
  EngineStageServices services(e);
  stage::DrawStage(StageOf(e), services);
}

}  // namespace zephrin::engine
