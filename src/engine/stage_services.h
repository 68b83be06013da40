// The engine's side of stage loading and drawing: the operations the stage loader and drawer set
// off, supplied by the subsystems that own them, and the LoadStage and DrawStage the stage loop
// runs with them.
#pragma once

#include "stage/stage_services.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// Each operation forwards to the engine's own: audio, palettes and sprite sheets, the GIF
// decoder, the script store and compiler, the object cycle, the camera and the character slots,
// all on the engine `e` given at construction.
class EngineStageServices final : public stage::StageServices {
 public:
  explicit EngineStageServices(Engine& e) : e_(e) {}

  void StopAllSounds() override;
  void FreeStageSounds() override;
  void LoadSound(const char* name, int slot) override;
  void SetMusicTrack(const char* name, int slot, uint8_t loop) override;

  void LoadPalette(graphics::GraphicsState& g, data::DataPack& pack, const char* path, int first,
                   int end) override;
  void SetPaletteEntry(graphics::GraphicsState& g, int index, uint8_t red, uint8_t green,
                       uint8_t blue) override;
  void RemoveSpriteSheet(graphics::GraphicsState& g, const char* name, int slot) override;
  void DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                      uint8_t* destination, size_t capacity) override;

  void ResetScriptStore() override;
  void CompileScript(const char* fileName, int typeNumber) override;

  void RunStartupSubs() override;
  void DrawObjectList(int list) override;
  void CameraReset() override;

  const char* PlayerScriptName(int slot) override;
  void CopyCharacterSpeeds(int slot, player::PlayerObject& player) override;

 private:
  Engine& e_;
};

// stage::LoadStage with the engine's services: the stage loop's load mode.
void LoadStage(Engine& e);

// stage::DrawStage with the engine's services: one frame of the running stage.
void DrawStage(Engine& e);

}  // namespace zephrin::engine
