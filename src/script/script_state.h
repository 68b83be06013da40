// State of the script subsystem, held by the Engine: the compiled-code stores shared by every
// compiled script (code words, jump records, the control stack, the alias table), the object
// types and player scripts that point into them, the interpreter's registers, operand slots and
// text buffer, and the random generator.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::script {

inline constexpr int kScriptCodeSize = 262144;  // words of ScriptCode
inline constexpr int kJumpTableSize = 16384;    // words of JumpTable
inline constexpr int kControlStackSize = 1024;  // slot 0 is never used
inline constexpr int kAliasCapacity = 256;
inline constexpr int kBuiltinAliasCount = 14;
inline constexpr int kAliasTextSize = 32;  // at most 31 characters
inline constexpr int kObjectTypeCount = 256;
inline constexpr int kPlayerStateSubs = 256;
inline constexpr int kOperandSlotCount = 10;
inline constexpr int kTextBufferSize = 256;
inline constexpr int kLineCapacity = 255;  // significant characters of one script line

// Index of the always-zero word after the last ScriptCode word. A sub reference that is "none"
// points at it, so every sub, present or not, starts with a readable word, and code that runs
// off the end of the store reads `End` there.
inline constexpr int32_t kNoSub = kScriptCodeSize;

// Registers, engine-wide, in `ScriptState::registers`. The three index registers that an index
// may name are numbered 0 (ArrayPos0), 1 (ArrayPos1) and 2 (TempObjectPos); register
// kRegArrayPos0 + n is index register n.
enum Register : uint8_t {
  kRegTempValue0 = 0,  // TempValue0 ... TempValue7 are 0-7
  kRegCheckResult = 8,
  kRegArrayPos0 = 9,
  kRegArrayPos1 = 10,
  kRegTempObjectPos = 11,
  kRegisterCount = 12,
};

// Which of an object type's subs a run belongs to. Player subs run as kSubMain. Only
// `SpriteFrame` looks at it.
enum SubKind : uint8_t { kSubMain = 0, kSubPlayerInteraction = 1, kSubDraw = 2, kSubStartup = 3 };

// A compiled sub: where its code starts in ScriptCode and its records in JumpTable. Positions
// stored in its code and records are relative to these two bases.
struct ScriptSub {
  int32_t code = kNoSub;
  int32_t jump = 0;
};

struct ObjectType {
  uint8_t sheet = 0;            // sprite sheet that the type's LoadSpriteSheet returned
  uint8_t frameCount = 0;       // sprite frames registered by SpriteFrame
  ScriptSub Main;               // "subObjectMain"
  ScriptSub PlayerInteraction;  // "subObjectPlayerInteraction"
  ScriptSub Draw;               // "subObjectDraw"
  ScriptSub Startup;            // "subObjectStartup"
  int32_t frames = 0;           // first SpriteFrameRecord of the type
};

// One of the two player script records (character slots 0 and 1). The character's animation
// data is added by the animation loader.
struct PlayerScript {
  ScriptSub PlayerMain;  // "subPlayerMain"; a store reset does not touch it
  std::array<ScriptSub, kPlayerStateSubs> PlayerState = {};  // "subPlayerState" N
};

struct Alias {
  char name[kAliasTextSize] = {};
  char value[kAliasTextSize] = {};
};

// Interpreter fast path: an instruction whose shape is common and simple (an arithmetic
// function on registers or non-indexed s32 fields of the running entity, a while/if test of
// such a value, a control word) is also kept pre-decoded here, at the position of its opcode
// word. Kind 0 means "decode the words as they are", which is always correct; the compiler
// fills the other kinds as it emits instructions, and a store reset clears them all.
struct FastOp {
  uint8_t kind = 0;
  uint8_t a = 0;  // location of operand 0 (see interpreter.cpp)
  uint8_t b = 0;  // location of operand 1
  uint8_t spare = 0;
  int32_t imm = 0;  // constant operand
  int32_t rec = 0;  // jump-record position (the hidden first operand)
};

// One script file as the compiler stored it: the code it produced, for the author's tools (a
// debugger names the file and line of a position).
inline constexpr int kCompiledFileCapacity = 512;
inline constexpr int kCompiledNameSize = 64;
struct CompiledFile {
  int32_t codeStart = 0;  // ScriptCode range [codeStart, codeEnd)
  int32_t codeEnd = 0;
  int16_t type = 0;                   // the object type it was compiled as
  char name[kCompiledNameSize] = {};  // as the loader named it, below "Data/Scripts/"
};

class DebugHook;

struct ScriptState {
  // Compiled code: one word past the store is always 0 (see kNoSub).
  std::array<int32_t, kScriptCodeSize + 1> ScriptCode = {};
  int32_t codeCount = 0;
  std::array<int32_t, kJumpTableSize> JumpTable = {};
  int32_t jumpCount = 0;
  // Positions of the records of open blocks; a push increments the top first, so slot 0 is
  // never used. Shared by the compiler and the interpreter.
  std::array<int32_t, kControlStackSize> ControlStack = {};
  int32_t controlTop = 0;
  std::array<Alias, kAliasCapacity> AliasTable = {};
  int32_t aliasCount = kBuiltinAliasCount;

  std::array<ObjectType, kObjectTypeCount> objectTypes = {};
  std::array<PlayerScript, 2> playerScripts = {};

  // Interpreter registers (see Register), operand slots and text buffer. Registers keep their
  // values between runs; nothing but scripts, CreateTempObject and the startup runner change
  // them.
  std::array<int32_t, kRegisterCount> registers = {};
  std::array<int32_t, kOperandSlotCount> OperandSlots = {};
  char TextBuffer[kTextBufferSize] = {};
  uint8_t PlayerNo = 0;        // the current player (Player.EntityNo); set by the caller of a run
  SubKind subKind = kSubMain;  // kind of the run in progress
  int32_t codeBase = 0;        // bases of the sub being run
  int32_t jumpBase = 0;

  // The engine's one random generator: starts at 1 when the program starts, never reseeded.
  uint32_t randomState = 1;

  // When above 0, a run ends after this many `loop` jumps. 0 (the engine) means no limit; the
  // fuzzer and tools that run untrusted code set it.
  uint32_t loopLimit = 0;
  // The while test (a ScriptCode position) whose loop used up `loopLimit` and so ended a run;
  // -1 while none has. Set by the interpreter, cleared only by whoever reads it (the author's
  // mode looks after each tick), so a stop is never missed.
  int32_t loopStoppedAt = -1;
  int32_t loopStoppedEntity = 0;  // the running entity of that run

  std::array<FastOp, kScriptCodeSize + 1> fast = {};

  // The line table: for the opcode word of each compiled instruction the script line it came
  // from (1 = the first line), 0 for every other word. Filled by the compiler with the code,
  // cleared with it by a store reset; the interpreter never reads it.
  std::array<int32_t, kScriptCodeSize + 1> codeLine = {};
  // The files compiled since the last store reset, in compile order.
  std::array<CompiledFile, kCompiledFileCapacity> compiledFiles = {};
  int32_t compiledFileCount = 0;
};

// What the author's tools attach to the interpreter, held by the Engine beside the script state
// but not part of the game's state: a save state leaves it out, and loading one keeps what is
// attached.
struct ScriptWatch {
  // Set only while an author's tool watches the scripts (see script_debug.h); null otherwise,
  // and then RunSub takes its fast loop.
  DebugHook* hook = nullptr;
  // Counts compiles, store resets and state loads: code positions a tool keeps are stale once
  // it changes.
  uint32_t codeGeneration = 0;
};

}  // namespace zephrin::script
