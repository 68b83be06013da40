// The engine's own operations behind StageServices.
#include "engine/stage_services.h"

#include "audio/audio.h"
#include "engine/engine.h"
#include "engine/object_cycle.h"
#include "graphics/palette.h"
#include "graphics/sprite_sheets.h"
#include "player/animation.h"
#include "player/camera.h"
#include "script/compiler.h"
#include "script/script_store.h"
#include "stage/layer_renderer.h"
#include "stage/stage_loader.h"

namespace zephrin::engine {

void EngineStageServices::StopAllSounds() {
  audio::StopAllSounds(AudioOf(e_));
}

void EngineStageServices::FreeStageSounds() {
  audio::FreeStageSounds(AudioOf(e_));
}

// Whether a slot or name is acceptable is left to the audio side; nothing is checked here.
void EngineStageServices::LoadSound(const char* name, int slot) {
  audio::LoadSound(AudioOf(e_), name, slot);
}

void EngineStageServices::SetMusicTrack(const char* name, int slot, uint8_t loop) {
  audio::SetMusicTrack(AudioOf(e_), name, slot, loop);
}

// Works on the `g` and `pack` the caller passes, so unlike the sound calls it takes nothing from
// e_.
void EngineStageServices::LoadPalette(graphics::GraphicsState& g, data::DataPack& pack,
                                      const char* path, int first, int end) {
  graphics::LoadPalette(g, pack, path, first, end);
}

void EngineStageServices::SetPaletteEntry(graphics::GraphicsState& g, int index, uint8_t red,
                                          uint8_t green, uint8_t blue) {
  graphics::SetPaletteEntry(g, index, red, green, blue);
}

void EngineStageServices::RemoveSpriteSheet(graphics::GraphicsState& g, const char* name,
                                            int slot) {
  graphics::RemoveSpriteSheet(g, name, slot);
}

void EngineStageServices::DecodeGifImage(data::DataPack& pack, int width, int height,
                                         bool interlaced, uint8_t* destination, size_t capacity) {
  graphics::DecodeGifImage(pack, width, height, interlaced, destination, capacity);
}

void EngineStageServices::ResetScriptStore() {
  script::ResetScriptStore(e_);
}

void EngineStageServices::CompileScript(const char* fileName, int typeNumber) {
  script::CompileScript(e_, fileName, typeNumber);
}

void EngineStageServices::RunStartupSubs() {
  // The engine:: prefix is needed: without it the name finds this member, which takes no argument,
  // and the call does not compile.
  engine::RunStartupSubs(e_);
}

void EngineStageServices::DrawObjectList(int list) {
  engine::DrawObjectList(e_, list);
}

void EngineStageServices::CameraReset() {
  player::CameraReset(PlayerOf(e_));
}

const char* EngineStageServices::PlayerScriptName(int slot) {
  // Slots other than 0 and 1 give an empty string instead of indexing the array.
  if (slot < 0 || slot > 1) return "";
  // Not a copy: the pointer is good only while the slot's text stays in place.
  return e_.players.characters[slot].scriptName;
}

// A Type that names no character slot reads as speeds of 0.
void EngineStageServices::CopyCharacterSpeeds(int slot, player::PlayerObject& player) {
  // All three speeds are written on either path, so the player object keeps no earlier speeds when
  // the lookup gives null.
  const player::CharacterSlot* c = player::Character(e_.players, slot);
  player.RunningSpeed = c != nullptr ? c->RunningSpeed : 0;
  player.WalkingSpeed = c != nullptr ? c->WalkingSpeed : 0;
  player.JumpingSpeed = c != nullptr ? c->JumpingSpeed : 0;
}

void LoadStage(Engine& e) {
  // The adapter lives only for this call, so the loader must not keep a reference to it.
  EngineStageServices services(e);
  stage::LoadStage(StageOf(e), services);
}

void DrawStage(Engine& e) {
  // Built anew for each frame at the cost of one reference; state that must last between frames
  // belongs in the engine.
  EngineStageServices services(e);
  stage::DrawStage(StageOf(e), services);
}

}  // namespace zephrin::engine
