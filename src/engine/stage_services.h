// The engine's side of stage loading and drawing: the operations of the layers above the stage
// that the stage loader and drawer set off, and the LoadStage and DrawStage the stage loop runs
// with them.
#pragma once

#include "stage/stage_services.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// The script store and compiler and the object cycle, on the engine `e` given at construction.
class EngineStageServices final : public stage::StageServices {
 public:
  explicit EngineStageServices(Engine& e) : e_(e) {}

  void ResetScriptStore() override;
  void CompileScript(const char* fileName, int typeNumber) override;

  void RunStartupSubs() override;
  void DrawObjectList(int list) override;

 private:
  Engine& e_;
};

// stage::LoadStage with the engine's services: the stage loop's load mode.
void LoadStage(Engine& e);

// stage::DrawStage with the engine's services: one frame of the running stage.
void DrawStage(Engine& e);

}  // namespace zephrin::engine
