// Built-ins that call other subsystems, and variables bound to their state. A built-in whose
// subsystem is not built yet does nothing; its comment says what it is to call.
#include "script/builtin_calls.h"

#include "audio/audio.h"
#include "engine/engine.h"
#include "player/movement.h"

namespace zephrin::script {

// Sprite sheets, drawing, video: the sheet loader and sprite drawing operations.
void BuiltinLoadSpriteSheet(Engine&) {}     // sheet loader; store the sheet in the entity's type
void BuiltinRemoveSpriteSheet(Engine&) {}   // sheet removal by name
void BuiltinDrawSprite(Engine&) {}          // DrawSpriteRect at the entity's position + pivot
void BuiltinDrawSpriteXY(Engine&) {}        // DrawSpriteRect at world x, y + pivot
void BuiltinDrawSpriteScreenXY(Engine&) {}  // DrawSpriteRect at screen x, y + pivot
void BuiltinDrawNumbers(Engine&) {}         // decimal digits right to left
void BuiltinDrawActName(Engine&) {}         // glyphs of the act title
void BuiltinDrawSpriteFX(Engine&) {}        // scaled / rotated / ink drawing at world x, y
void BuiltinDrawSpriteScreenFX(Engine&) {}  // the same at screen x, y, plus the tinted effect 3
void BuiltinDrawTintRect(Engine&) {}        // DrawTintRect
void BuiltinLoadVideo(Engine&) {}           // pause audio, open the video, resume audio
void BuiltinNextVideoFrame(Engine&) {}      // NextVideoFrame

// Palettes and the screen.
void BuiltinLoadPalette(Engine&) {}    // LoadPalette(text, slot 1, slot 2)
void BuiltinRotatePalette(Engine&) {}  // RotatePalette(slots 0-2 as 8 bits)
void BuiltinSetFade(Engine&) {}        // SetFade
void BuiltinSetBlendTable(Engine&) {}  // SetBlendTable
void BuiltinSetTintTable(Engine&) {}   // SetTintTable
void BuiltinClearScreen(Engine&) {}    // ClearScreen(slot 0 as 8 bits)

// Text menus.
void BuiltinDrawMenu(Engine&) {}
void BuiltinSetupMenu(Engine&) {}
void BuiltinAddMenuEntry(Engine&) {}
void BuiltinEditMenuEntry(Engine&) {}

// Player physics and collision, on the current player's record.
namespace {

// The record of the current player (Player.EntityNo); null past the two records.
player::PlayerObject* CurrentPlayer(Engine& e) {
  return e.script.PlayerNo < 2 ? &e.players.players[e.script.PlayerNo] : nullptr;
}

}  // namespace

void BuiltinDefaultGroundMovement(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultGroundMovement(*p, e.trig);
}
void BuiltinDefaultAirMovement(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultAirMovement(*p);
}
void BuiltinDefaultRollingMovement(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultRollingMovement(*p, e.trig);
}
void BuiltinDefaultGravityTrue(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultGravityTrue(*p);
}
void BuiltinDefaultGravityFalse(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultGravityFalse(*p, e.trig);
}
void BuiltinDefaultJumpAction(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultJumpAction(*p, e.trig);
}

// Music and sound effects.
void BuiltinSetMusicTrack(Engine& e) {
  const auto& v = e.script.OperandSlots;
  audio::SetMusicTrack(e, e.script.TextBuffer, v[1], static_cast<uint8_t>(v[2]));
}
void BuiltinPlayMusic(Engine& e) {
  audio::PlayMusic(e, e.script.OperandSlots[0]);
}
void BuiltinStopMusic(Engine& e) {
  audio::StopMusic(e);
}
void BuiltinPlaySfx(Engine& e) {
  const auto& v = e.script.OperandSlots;
  audio::PlaySound(e, v[0], static_cast<uint8_t>(v[1]));
}
void BuiltinStopSfx(Engine& e) {
  audio::StopSound(e, e.script.OperandSlots[0]);
}
void BuiltinSetSfxAttributes(Engine& e) {
  const auto& v = e.script.OperandSlots;
  audio::SetSoundAttributes(e, v[0], v[1], v[2]);
}
void BuiltinPlayStageSfx(Engine& e) {
  const auto& v = e.script.OperandSlots;
  audio::PlaySound(e, audio::StageSoundSlot(e, v[0]), static_cast<uint8_t>(v[1]));
}
void BuiltinStopStageSfx(Engine& e) {
  audio::StopSound(e, audio::StageSoundSlot(e, e.script.OperandSlots[0]));
}

// Variables.
int32_t ReadMenuSelection(const Engine& e, int menu) {
  return e.script.pending.menuSelection[menu & 1];
}

void WriteMenuSelection(Engine& e, int menu, int8_t value) {
  e.script.pending.menuSelection[menu & 1] = value;
}

int32_t ReadMusicVolume(const Engine& e) {
  return e.audio.Volume;
}

void WriteMusicVolume(Engine& e, int32_t value) {
  audio::SetMusicVolume(e, value);
}

int32_t ReadMusicTrack(const Engine& e) {
  return e.audio.CurrentTrack;
}

// Writing Music.CurrentTrack only changes the variable.
void WriteMusicTrack(Engine& e, int32_t value) {
  e.audio.CurrentTrack = value;
}

namespace {

int32_t& Boundary(Engine& e, int which) {
  stage::StageState& s = e.stage;
  int32_t* fields[4] = {&s.XBoundary1, &s.XBoundary2, &s.YBoundary1, &s.YBoundary2};
  return *fields[which & 3];
}

int32_t& NewBoundary(Engine& e, int which) {
  stage::StageState& s = e.stage;
  int32_t* fields[4] = {&s.NewXBoundary1, &s.NewXBoundary2, &s.NewYBoundary1, &s.NewYBoundary2};
  return *fields[which & 3];
}

}  // namespace

int32_t ReadStageBoundary(const Engine& e, int which) {
  return Boundary(const_cast<Engine&>(e), which);
}

void WriteStageBoundary(Engine& e, int which, int32_t value) {
  Boundary(e, which) = value;
}

int32_t ReadNewStageBoundary(const Engine& e, int which) {
  return NewBoundary(const_cast<Engine&>(e), which);
}

void WriteNewStageBoundary(Engine& e, int which, int32_t value) {
  NewBoundary(e, which) = value;
}

}  // namespace zephrin::script
