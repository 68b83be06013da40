// The engine's own operations behind StageServices.
#include "stage/stage_services.h"

#include "audio/audio.h"
#include "engine/engine.h"
#include "graphics/palette.h"
#include "graphics/sprite_sheets.h"
#include "objects/object_cycle.h"
#include "player/animation.h"
#include "player/camera.h"
#include "script/compiler.h"
#include "script/script_store.h"

namespace zephrin::stage {

// Carries the stage folder's requests to the subsystems that do the work. Apart from the last two
// methods, the bodies are plain forwards that pass their arguments on unchanged and add no checks,
// so limits on slots, ranges and capacity are whatever the called function applies. The graphics
// calls work on the graphics state or the pack they are given, the others on the engine. The last
// two read character data and answer for a missing slot with an empty name or zero speeds.
void StageServices::StopAllSounds(Engine& e) {
  audio::StopAllSounds(e);
}

void StageServices::FreeStageSounds(Engine& e) {
  audio::FreeStageSounds(e);
}

void StageServices::LoadSound(Engine& e, const char* name, int slot) {
  audio::LoadSound(e, name, slot);
}

void StageServices::SetMusicTrack(Engine& e, const char* name, int slot, uint8_t loop) {
  audio::SetMusicTrack(e, name, slot, loop);
}

void StageServices::LoadPalette(graphics::GraphicsState& g, data::DataPack& pack, const char* path,
                                int first, int end) {
  graphics::LoadPalette(g, pack, path, first, end);
}

void StageServices::SetPaletteEntry(graphics::GraphicsState& g, int index, uint8_t red,
                                    uint8_t green, uint8_t blue) {
  graphics::SetPaletteEntry(g, index, red, green, blue);
}

void StageServices::RemoveSpriteSheet(graphics::GraphicsState& g, const char* name, int slot) {
  graphics::RemoveSpriteSheet(g, name, slot);
}

void StageServices::DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                                   uint8_t* destination, size_t capacity) {
  graphics::DecodeGifImage(pack, width, height, interlaced, destination, capacity);
}

void StageServices::ResetScriptStore(Engine& e) {
  script::ResetScriptStore(e);
}

void StageServices::CompileScript(Engine& e, const char* fileName, int typeNumber) {
  script::CompileScript(e, fileName, typeNumber);
}

void StageServices::RunStartupSubs(Engine& e) {
  objects::RunStartupSubs(e);
}

void StageServices::DrawObjectList(Engine& e, int list) {
  objects::DrawObjectList(e, list);
}

void StageServices::CameraReset(Engine& e) {
  player::CameraReset(e);
}

const char* StageServices::PlayerScriptName(const Engine& e, int slot) {
  // The range test stands before the indexing, so slot -1 or 2 gives "" without touching
  // playerScripts. For 0 and 1 the text is not copied: the pointer leads to what the engine holds.
  if (slot < 0 || slot > 1) return "";
  return e.script.playerScripts[slot].scriptName;
}

// A Type that names no character slot reads as speeds of 0.
void StageServices::CopyCharacterSpeeds(const Engine& e, int slot, player::PlayerObject& player) {
  // The lookup may give null. The three speeds are written either way, so none of the player's
  // earlier values survives the call.
  const player::CharacterSlot* c = player::Character(e, slot);
  player.RunningSpeed = c != nullptr ? c->RunningSpeed : 0;
  player.WalkingSpeed = c != nullptr ? c->WalkingSpeed : 0;
  player.JumpingSpeed = c != nullptr ? c->JumpingSpeed : 0;
}

}  // namespace zephrin::stage
