// The built-in function dispatch: every opcode that is not a control-flow word has its case
// here. Arithmetic is 32-bit with wrap-around; the functions of subsystems built elsewhere are
// called through builtin_calls.h.
#include "script/builtins.h"

#include <climits>

#include "engine/engine.h"
#include "script/builtin_calls.h"
#include "script/vocabulary.h"

namespace zephrin::script {
namespace {

inline int32_t Wrap(uint32_t v) {
  return static_cast<int32_t>(v);
}
inline uint32_t U(int32_t v) {
  return static_cast<uint32_t>(v);
}

// Division by 0 gives 0, and the smallest value divided by -1 gives itself (the wrap-around of
// the true quotient), so no script can stop the engine.
int32_t Divide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (a == INT32_MIN && b == -1) return INT32_MIN;
  return a / b;
}

// Shifts use the low five bits of the count, as the processor does: a count of 33 shifts by 1.
int32_t ShiftRight(int32_t a, int32_t b) {
  return a >> (b & 31);
}
int32_t ShiftLeft(int32_t a, int32_t b) {
  return Wrap(U(a) << (b & 31));
}

void ResetEntity(objects::ObjectEntity& o, uint8_t priority, int32_t type, int32_t property,
                 int32_t x, int32_t y) {
  o = objects::ObjectEntity{};
  o.Priority = priority;
  o.Type = static_cast<uint8_t>(type);
  o.PropertyValue = static_cast<uint8_t>(property);
  o.XPos = x;
  o.YPos = y;
}

// SpriteFrame (pivot x, pivot y, width, height, sheet x, sheet y): only a Startup sub registers
// frames; frames past the table are dropped.
void SpriteFrame(Engine& e) {
  ScriptState& s = e.script;
  objects::ObjectState& os = e.objects;
  if (s.subKind != kSubStartup) return;
  if (os.spriteFrameCount < 0 || os.spriteFrameCount >= objects::kSpriteFrameCount) return;
  const auto& v = s.OperandSlots;
  objects::SpriteFrameRecord& f = os.spriteFrames[os.spriteFrameCount++];
  f.SheetX = v[4];
  f.SheetY = v[5];
  f.Width = v[2];
  f.Height = v[3];
  f.PivotX = v[0];
  f.PivotY = v[1];
}

// ResetObjectEntity (entity, type, property value, x, y).
void ResetObjectEntity(Engine& e) {
  const auto& v = e.script.OperandSlots;
  if (v[0] < 0 || v[0] >= objects::kEntityCount) return;
  ResetEntity(e.objects.entities[v[0]], 0, v[1], v[2], v[3], v[4]);
}

// CreateTempObject (type, property value, x, y): moves TempObjectPos on by at most one slot,
// past an occupied one, wrapping from 1184 to 1056, and places the object there.
void CreateTempObject(Engine& e) {
  ScriptState& s = e.script;
  int32_t& pos = s.registers[kRegTempObjectPos];
  if (pos < 0 || pos >= objects::kEntityCount) return;
  if (e.objects.entities[pos].Type > 0) {
    ++pos;
    if (pos == objects::kEntityCount) pos = objects::kFirstTempSlot;
  }
  const auto& v = s.OperandSlots;
  ResetEntity(e.objects.entities[pos], 1, v[0], v[1], v[2], v[3]);
}

}  // namespace

int32_t NextRandom(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

void CallBuiltin(Engine& e, int opcode) {
  ScriptState& s = e.script;
  auto& v = s.OperandSlots;
  const engine::TrigTables& t = e.trig;
  switch (opcode) {
    // Arithmetic and logic, written back.
    case 1:
      v[0] = v[1];
      break;
    case 2:
      v[0] = Wrap(U(v[0]) + U(v[1]));
      break;
    case 3:
      v[0] = Wrap(U(v[0]) - U(v[1]));
      break;
    case 4:
      v[0] = Wrap(U(v[0]) + 1u);
      break;
    case 5:
      v[0] = Wrap(U(v[0]) - 1u);
      break;
    case 6:
      v[0] = Wrap(U(v[0]) * U(v[1]));
      break;
    case 7:
      v[0] = Divide(v[0], v[1]);
      break;
    case 8:
      v[0] = ShiftRight(v[0], v[1]);
      break;
    case 9:
      v[0] = ShiftLeft(v[0], v[1]);
      break;
    case 10:
      v[0] = v[0] & v[1];
      break;
    case 11:
      v[0] = v[0] | v[1];
      break;
    case 12:
      v[0] = v[0] ^ v[1];
      break;
    case 13:
      v[0] = ~v[0];
      break;
    case 14:
      v[0] = Wrap(0u - U(v[0]));
      break;

    // Comparisons: CheckResult only.
    case 15:
      s.registers[kRegCheckResult] = v[0] == v[1] ? 1 : 0;
      break;
    case 16:
      s.registers[kRegCheckResult] = v[0] > v[1] ? 1 : 0;
      break;
    case 17:
      s.registers[kRegCheckResult] = v[0] < v[1] ? 1 : 0;
      break;
    case 18:
      s.registers[kRegCheckResult] = v[0] != v[1] ? 1 : 0;
      break;

    // Control flow (0, 19-36) is the interpreter's.
    case 0:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
      break;

    // Mathematics, written back.
    case 37: {  // Rand: the draw happens even for a bound of 0, which gives 0
      const int32_t r = NextRandom(s.randomState);
      v[0] = v[1] == 0 ? 0 : r % v[1];
      break;
    }
    case 38:
      v[0] = t.Sin512[ReduceAngle(v[1], 512)];
      break;
    case 39:
      v[0] = t.Cos512[ReduceAngle(v[1], 512)];
      break;
    case 40:
      v[0] = t.Sin256[ReduceAngle(v[1], 256)];
      break;
    case 41:
      v[0] = t.Cos256[ReduceAngle(v[1], 256)];
      break;
    case 42:
      v[0] = Wrap(U(t.Sin512[ReduceAngle(v[1], 512)] >> (v[2] & 31)) + U(v[3]) - U(v[4]));
      break;
    case 43:
      v[0] = Wrap(U(t.Cos512[ReduceAngle(v[1], 512)] >> (v[2] & 31)) + U(v[3]) - U(v[4]));
      break;
    case 44:
      break;  // ATan2: no effect, operands written back unchanged
    case 45:  // Interpolate (result, a, b, t)
      v[0] = Wrap(U(v[1]) * U(v[3]) + U(v[2]) * (256u - U(v[3]))) >> 8;
      break;
    case 46: {  // InterpolateXY (x, y, x1, x2, y1, y2, t): each product shifted on its own
      const uint32_t tt = U(v[6]), rest = 256u - U(v[6]);
      v[0] = Wrap(U(Wrap(U(v[2]) * tt) >> 8) + U(Wrap(U(v[3]) * rest) >> 8));
      v[1] = Wrap(U(Wrap(U(v[4]) * tt) >> 8) + U(Wrap(U(v[5]) * rest) >> 8));
      break;
    }

    // Sprite sheets and frames.
    case 47:
      BuiltinLoadSpriteSheet(e);
      break;
    case 48:
      BuiltinRemoveSpriteSheet(e);
      break;
    case 56:
      SpriteFrame(e);
      break;
    case 90:
      BuiltinLoadVideo(e);
      break;
    case 91:
      BuiltinNextVideoFrame(e);
      break;

    // Drawing.
    case 49:
      BuiltinDrawSprite(e);
      break;
    case 50:
      BuiltinDrawSpriteXY(e);
      break;
    case 51:
      BuiltinDrawSpriteScreenXY(e);
      break;
    case 52:
      break;  // DrawSprite3D: no effect
    case 53:
      BuiltinDrawNumbers(e);
      break;
    case 54:
      BuiltinDrawActName(e);
      break;
    case 55:
      BuiltinDrawMenu(e);
      break;
    case 57:
      break;  // SetDebugIcon: no effect
    case 64:
      BuiltinClearScreen(e);
      break;
    case 65:
      BuiltinDrawSpriteFX(e);
      break;
    case 66:
      BuiltinDrawSpriteScreenFX(e);
      break;
    case 67:
      BuiltinDrawLifeIcon(e);
      break;
    case 72:
      BuiltinDrawTintRect(e);
      break;

    // Palettes.
    case 58:
      BuiltinLoadPalette(e);
      break;
    case 59:
      BuiltinRotatePalette(e);
      break;
    case 60:
      BuiltinSetFade(e);
      break;
    case 61:
      break;  // SetWaterColor: no effect
    case 62:
      BuiltinSetBlendTable(e);
      break;
    case 63:
      BuiltinSetTintTable(e);
      break;

    // Menus.
    case 68:
      BuiltinSetupMenu(e);
      break;
    case 69:
      BuiltinAddMenuEntry(e);
      break;
    case 70:
      BuiltinEditMenuEntry(e);
      break;

    // Stage and entities.
    case 71:
      e.stageLoop.StageMode = engine::kStageLoad;
      break;  // LoadStage
    case 73:
      ResetObjectEntity(e);
      break;
    case 75:
      CreateTempObject(e);
      break;

    // Player and collision.
    case 74:
      BuiltinPlayerObjectCollision(e);
      break;
    case 76:
      BuiltinDefaultGroundMovement(e);
      break;
    case 77:
      BuiltinDefaultAirMovement(e);
      break;
    case 78:
      BuiltinDefaultRollingMovement(e);
      break;
    case 79:
      BuiltinDefaultGravityTrue(e);
      break;
    case 80:
      BuiltinDefaultGravityFalse(e);
      break;
    case 81:
      BuiltinDefaultJumpAction(e);
      break;
    case 88:
      BuiltinObjectTileCollision(e);
      break;
    case 89:
      BuiltinObjectTileGrip(e);
      break;

    // Audio.
    case 82:
      BuiltinSetMusicTrack(e);
      break;
    case 83:
      BuiltinPlayMusic(e);
      break;
    case 84:
      BuiltinStopMusic(e);
      break;
    case 85:
      BuiltinPlaySfx(e);
      break;
    case 86:
      BuiltinStopSfx(e);
      break;
    case 87:
      BuiltinSetSfxAttributes(e);
      break;
    case 92:
      BuiltinPlayStageSfx(e);
      break;
    case 93:
      BuiltinStopStageSfx(e);
      break;

    default:
      break;
  }
}

}  // namespace zephrin::script
