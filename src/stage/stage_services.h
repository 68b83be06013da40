// The operations of the layers above the stage that the stage loader and the stage drawer set
// off: the script store and the compiler, the object types' startup subs and the draw lists of
// the object cycle. The stage folder names them here and the engine supplies them
// (engine/stage_services.h), bound to its own state. Everything at the stage's level or below
// (sound, palettes, sprite sheets, the GIF decoder, the camera, the character slots) the stage
// code calls directly on the parts of StageContext.
//
// Tests supply their own to see the order of the loading steps and of the draw lists.
#pragma once

namespace zephrin::stage {

class StageServices {
 public:
  virtual ~StageServices() = default;

  virtual void ResetScriptStore() = 0;
  virtual void CompileScript(const char* fileName, int typeNumber) = 0;

  virtual void RunStartupSubs() = 0;
  virtual void DrawObjectList(int list) = 0;
};

}  // namespace zephrin::stage
