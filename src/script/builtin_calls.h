// Built-in functions and variable bindings whose subsystem (sprite sheets and drawing, palettes,
// text menus, player physics and collision, audio, video, the camera boundaries and the
// animation hitboxes). The handler table of builtins.cpp names each of them under its opcode.
//
// A built-in finds its operands in `e.script.OperandSlots` (slot 0 is the first operand) and the
// text of a string operand in `e.script.TextBuffer`. None of them is written back.
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::script {

// Sprite sheets, drawing, video.
void BuiltinLoadSpriteSheet(Engine& e);
void BuiltinRemoveSpriteSheet(Engine& e);
void BuiltinDrawSprite(Engine& e);
void BuiltinDrawSpriteXY(Engine& e);
void BuiltinDrawSpriteScreenXY(Engine& e);
void BuiltinDrawNumbers(Engine& e);
void BuiltinDrawActName(Engine& e);
void BuiltinDrawSpriteFX(Engine& e);
void BuiltinDrawSpriteScreenFX(Engine& e);
void BuiltinDrawLifeIcon(Engine& e);
void BuiltinDrawTintRect(Engine& e);
void BuiltinLoadVideo(Engine& e);
void BuiltinNextVideoFrame(Engine& e);

// Palettes and the screen.
void BuiltinLoadPalette(Engine& e);
void BuiltinRotatePalette(Engine& e);
void BuiltinSetFade(Engine& e);
void BuiltinSetBlendTable(Engine& e);
void BuiltinSetTintTable(Engine& e);
void BuiltinClearScreen(Engine& e);

// Text menus.
void BuiltinDrawMenu(Engine& e);
void BuiltinSetupMenu(Engine& e);
void BuiltinAddMenuEntry(Engine& e);
void BuiltinEditMenuEntry(Engine& e);

// Player physics and collision.
void BuiltinPlayerObjectCollision(Engine& e);
void BuiltinDefaultGroundMovement(Engine& e);
void BuiltinDefaultAirMovement(Engine& e);
void BuiltinDefaultRollingMovement(Engine& e);
void BuiltinDefaultGravityTrue(Engine& e);
void BuiltinDefaultGravityFalse(Engine& e);
void BuiltinDefaultJumpAction(Engine& e);
void BuiltinObjectTileCollision(Engine& e);
void BuiltinObjectTileGrip(Engine& e);

// Music and sound effects.
void BuiltinSetMusicTrack(Engine& e);
void BuiltinPlayMusic(Engine& e);
void BuiltinStopMusic(Engine& e);
void BuiltinPlaySfx(Engine& e);
void BuiltinStopSfx(Engine& e);
void BuiltinSetSfxAttributes(Engine& e);
void BuiltinPlayStageSfx(Engine& e);
void BuiltinStopStageSfx(Engine& e);

// Variables bound to the state of other subsystems.
int32_t ReadMenuSelection(const Engine& e, int menu);  // Menu1.Selection (0), Menu2 (1)
void WriteMenuSelection(Engine& e, int menu, int8_t value);
int32_t ReadMusicVolume(const Engine& e);
// The music volume operation: clamps to 0-100 and applies it.
void WriteMusicVolume(Engine& e, int32_t value);
int32_t ReadMusicTrack(const Engine& e);
void WriteMusicTrack(Engine& e, int32_t value);
// Camera boundaries, `which` 0-3 = XBoundary1, XBoundary2, YBoundary1, YBoundary2.
int32_t ReadStageBoundary(const Engine& e, int which);
void WriteStageBoundary(Engine& e, int which, int32_t value);
int32_t ReadNewStageBoundary(const Engine& e, int which);
void WriteNewStageBoundary(Engine& e, int which, int32_t value);
// Edge 0-3 (left, top, right, bottom) of variant 0 of the hitbox of player `player`'s current
// animation frame.
int8_t PlayerHitboxEdge(const Engine& e, int player, int edge);

}  // namespace zephrin::script
