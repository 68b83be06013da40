// Built-in functions and variable bindings whose subsystem (sprite sheets and drawing, palettes,
// text menus, player physics and collision, audio, video, the camera boundaries and the
// animation hitboxes) is built later. The interpreter's dispatch calls these by name; each
// subsystem fills its functions in here without touching the dispatch.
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
void BuiltinLoadSpriteSheet(Engine& e);     // 47
void BuiltinRemoveSpriteSheet(Engine& e);   // 48
void BuiltinDrawSprite(Engine& e);          // 49
void BuiltinDrawSpriteXY(Engine& e);        // 50
void BuiltinDrawSpriteScreenXY(Engine& e);  // 51
void BuiltinDrawNumbers(Engine& e);         // 53
void BuiltinDrawActName(Engine& e);         // 54
void BuiltinDrawSpriteFX(Engine& e);        // 65
void BuiltinDrawSpriteScreenFX(Engine& e);  // 66
void BuiltinDrawLifeIcon(Engine& e);        // 67
void BuiltinDrawTintRect(Engine& e);        // 72
void BuiltinLoadVideo(Engine& e);           // 90
void BuiltinNextVideoFrame(Engine& e);      // 91

// Palettes and the screen.
void BuiltinLoadPalette(Engine& e);    // 58
void BuiltinRotatePalette(Engine& e);  // 59
void BuiltinSetFade(Engine& e);        // 60
void BuiltinSetBlendTable(Engine& e);  // 62
void BuiltinSetTintTable(Engine& e);   // 63
void BuiltinClearScreen(Engine& e);    // 64

// Text menus.
void BuiltinDrawMenu(Engine& e);       // 55
void BuiltinSetupMenu(Engine& e);      // 68
void BuiltinAddMenuEntry(Engine& e);   // 69
void BuiltinEditMenuEntry(Engine& e);  // 70

// Player physics and collision.
void BuiltinPlayerObjectCollision(Engine& e);   // 74
void BuiltinDefaultGroundMovement(Engine& e);   // 76
void BuiltinDefaultAirMovement(Engine& e);      // 77
void BuiltinDefaultRollingMovement(Engine& e);  // 78
void BuiltinDefaultGravityTrue(Engine& e);      // 79
void BuiltinDefaultGravityFalse(Engine& e);     // 80
void BuiltinDefaultJumpAction(Engine& e);       // 81
void BuiltinObjectTileCollision(Engine& e);     // 88
void BuiltinObjectTileGrip(Engine& e);          // 89

// Music and sound effects.
void BuiltinSetMusicTrack(Engine& e);     // 82
void BuiltinPlayMusic(Engine& e);         // 83
void BuiltinStopMusic(Engine& e);         // 84
void BuiltinPlaySfx(Engine& e);           // 85
void BuiltinStopSfx(Engine& e);           // 86
void BuiltinSetSfxAttributes(Engine& e);  // 87
void BuiltinPlayStageSfx(Engine& e);      // 92
void BuiltinStopStageSfx(Engine& e);      // 93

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
