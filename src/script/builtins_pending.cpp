// Built-ins and variable bindings waiting for their subsystems. Each body says which operation
// it is to call; until then a built-in does nothing and a variable keeps its value in
// `e.script.pending`.
#include "script/builtins_pending.h"

#include "engine/engine.h"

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
void BuiltinDrawLifeIcon(Engine&) {}        // first frame of animation 15 of player 0's slot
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
void BuiltinPlayerObjectCollision(Engine&) {}
void BuiltinDefaultGroundMovement(Engine&) {}
void BuiltinDefaultAirMovement(Engine&) {}
void BuiltinDefaultRollingMovement(Engine&) {}
void BuiltinDefaultGravityTrue(Engine&) {}
void BuiltinDefaultGravityFalse(Engine&) {}
void BuiltinDefaultJumpAction(Engine&) {}
void BuiltinObjectTileCollision(Engine&) {}
void BuiltinObjectTileGrip(Engine&) {}

// Music and sound effects.
void BuiltinSetMusicTrack(Engine&) {}
void BuiltinPlayMusic(Engine&) {}
void BuiltinStopMusic(Engine&) {}
void BuiltinPlaySfx(Engine&) {}
void BuiltinStopSfx(Engine&) {}
void BuiltinSetSfxAttributes(Engine&) {}
void BuiltinPlayStageSfx(Engine&) {}
void BuiltinStopStageSfx(Engine&) {}

// Variables.
int32_t ReadMenuSelection(const Engine& e, int menu) {
  return e.script.pending.menuSelection[menu & 1];
}

void WriteMenuSelection(Engine& e, int menu, int8_t value) {
  e.script.pending.menuSelection[menu & 1] = value;
}

int32_t ReadMusicVolume(const Engine& e) {
  return e.script.pending.musicVolume;
}

void WriteMusicVolume(Engine& e, int32_t value) {
  e.script.pending.musicVolume = value < 0 ? 0 : (value > 100 ? 100 : value);
}

int32_t ReadMusicTrack(const Engine& e) {
  return e.script.pending.musicTrack;
}

void WriteMusicTrack(Engine& e, int32_t value) {
  e.script.pending.musicTrack = value;
}

int32_t ReadStageBoundary(const Engine& e, int which) {
  return e.script.pending.boundary[which & 3];
}

void WriteStageBoundary(Engine& e, int which, int32_t value) {
  e.script.pending.boundary[which & 3] = value;
}

int32_t ReadNewStageBoundary(const Engine& e, int which) {
  return e.script.pending.newBoundary[which & 3];
}

void WriteNewStageBoundary(Engine& e, int which, int32_t value) {
  e.script.pending.newBoundary[which & 3] = value;
}

int8_t PlayerHitboxEdge(const Engine&, int, int) {
  return 0;  // animation hitboxes are not loaded yet
}

}  // namespace zephrin::script
