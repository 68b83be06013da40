// The interpreter and the computing built-ins: results per opcode, write-back, blocks, the
// random generator, entity indexes, and safety on code the compiler did not produce.
#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "script/builtins.h"
#include "script/script_debug.h"
#include "script/vocabulary.h"
#include "script_fixture.h"

namespace zephrin::script {
namespace {

using InterpreterTest = ScriptTest;

TEST_F(InterpreterTest, ComputingBuiltins) {
  struct Case {
    const char* statement;  // runs with TempValue0 = a, TempValue1 = b
    int32_t a, b;
    int32_t expected;  // TempValue0 afterwards
  };
  const Case cases[] = {
      {"TempValue0 = TempValue1", 1, 9, 9},
      {"TempValue0 += TempValue1", INT_MAX, 1, INT_MIN},  // wrap-around
      {"TempValue0 -= TempValue1", INT_MIN, 1, INT_MAX},
      {"TempValue0++", -1, 0, 0},
      {"TempValue0--", INT_MIN, 0, INT_MAX},
      {"TempValue0 *= TempValue1", 0x10000, 0x10001, 0x10000},  // low 32 bits
      {"TempValue0 /= TempValue1", -7, 2, -3},                  // toward zero
      {"TempValue0 /= TempValue1", 7, 0, 0},                    // by 0: 0
      {"TempValue0 /= TempValue1", INT_MIN, -1, INT_MIN},
      {"TempValue0 >>= TempValue1", -8, 1, -4},
      {"TempValue0 >>= TempValue1", -8, 33, -4},
      {"TempValue0 <<= TempValue1", 3, 33, 6},
      {"TempValue0 <<= TempValue1", 3, -1, INT_MIN},  // low five bits: 31
      {"TempValue0 &= TempValue1", 12, 10, 8},
      {"TempValue0 |= TempValue1", 12, 10, 14},
      {"TempValue0 ^= TempValue1", 12, 10, 6},
      {"Not(TempValue0)", 0, 0, -1},
      {"FlipSign(TempValue0)", 5, 0, -5},
      {"FlipSign(TempValue0)", INT_MIN, 0, INT_MIN},
      {"Sin(TempValue0, 128)", 0, 0, 512},
      {"Sin(TempValue0, -128)", 0, 0, 512},  // 512 - (-128) = 640, masked: 128
      {"Sin(TempValue0, 384)", 0, 0, -512},
      {"Cos(TempValue0, 256)", 0, 0, -512},
      {"Cos(TempValue0, 512)", 0, 0, 512},
      {"Sin256(TempValue0, 320)", 0, 0, 256},
      {"Cos256(TempValue0, -128)", 0, 0, -256},
      {"SinChange(TempValue0, 128, 2, 10, 3)", 0, 0, 135},
      {"CosChange(TempValue0, 256, 1, 0, 0)", 0, 0, -256},
      {"ATan2(TempValue0, 3, 4)", 77, 0, 77},
      {"Interpolate(TempValue0, 100, 300, 128)", 0, 0, 200},
      {"Interpolate(TempValue0, 100, 300, 256)", 0, 0, 100},
      {"Interpolate(TempValue0, 100, 300, 0)", 0, 0, 300},
      {"Interpolate(TempValue0, -3, 0, 128)", 0, 0, -2},  // arithmetic shift
      {"Rand(TempValue0, 0)", 5, 0, 0},
  };
  for (const Case& c : cases) {
    Temp(0) = c.a;
    Temp(1) = c.b;
    Run({c.statement});
    EXPECT_EQ(Temp(0), c.expected) << c.statement << " with " << c.a << ", " << c.b;
  }
}

TEST_F(InterpreterTest, ComparisonsSetCheckResultOnly) {
  struct Case {
    const char* statement;
    int32_t expected;
  };
  const Case cases[] = {
      {"CheckEqual(TempValue0, 3)", 1},    {"CheckEqual(TempValue0, 4)", 0},
      {"CheckGreater(TempValue0, 2)", 1},  {"CheckGreater(TempValue0, 3)", 0},
      {"CheckLower(TempValue0, 4)", 1},    {"CheckLower(TempValue0, -4)", 0},
      {"CheckNotEqual(TempValue0, 3)", 0}, {"CheckNotEqual(TempValue0, -3)", 1},
  };
  for (const Case& c : cases) {
    Temp(0) = 3;
    e.script.registers[kRegCheckResult] = 9;
    Run({c.statement});
    EXPECT_EQ(e.script.registers[kRegCheckResult], c.expected) << c.statement;
  }
  // Not written back: Object.iXPos would clear the fraction of XPos if it were.
  Entity(0).XPos = 0x18000;
  Run({"CheckEqual(Object.iXPos, 1)"});
  EXPECT_EQ(Entity(0).XPos, 0x18000);
  EXPECT_EQ(e.script.registers[kRegCheckResult], 1);
}

TEST_F(InterpreterTest, InterpolateXYShiftsEachProductOnItsOwn) {
  Run({"InterpolateXY(TempValue0, TempValue1, 10, 20, 30, 40, 256)"});
  EXPECT_EQ(Temp(0), 10);
  EXPECT_EQ(Temp(1), 30);
  // t = 128: (3*128)>>8 + (0*128)>>8 = 1, not (3*128 + 0)>>8 = 1; with odd halves: (1*128)>>8 +
  // (1*128)>>8 = 0, where one shift of the sum would give 1.
  Run({"InterpolateXY(TempValue0, TempValue1, 1, 1, -1, -1, 128)"});
  EXPECT_EQ(Temp(0), 0);
  EXPECT_EQ(Temp(1), -2);
}

TEST(RandomGenerator, FirstDrawsAfterProgramStart) {
  std::unique_ptr<Engine> e = MakeEngine();
  const int32_t expected[3] = {41, 18467, 6334};
  for (int32_t x : expected) EXPECT_EQ(NextRandom(e->script.randomState), x);
}

TEST_F(InterpreterTest, RandTakesTheRemainderOfTheNextDraw) {
  Run({"Rand(TempValue0, 32768)", "Rand(TempValue1, 32768)", "Rand(TempValue2, 100)"});
  EXPECT_EQ(Temp(0), 41);
  EXPECT_EQ(Temp(1), 18467);
  EXPECT_EQ(Temp(2), 6334 % 100);
  Run({"Rand(TempValue0, -7)"});  // truncating remainder: the sign of the draw
  EXPECT_GE(Temp(0), 0);
  EXPECT_LT(Temp(0), 7);
}

TEST_F(InterpreterTest, WriteBackReadsTheIndexRegistersAgain) {
  e.script.registers[kRegArrayPos0] = 2;
  Entity(2).Values[0] = 5;
  Run({"Equal(ArrayPos0, Object[ArrayPos0].Value0)"});
  EXPECT_EQ(e.script.registers[kRegArrayPos0], 5);
  EXPECT_EQ(Entity(5).Values[0], 5);  // the second operand went to the new entity
  EXPECT_EQ(Entity(2).Values[0], 5);
}

TEST_F(InterpreterTest, EveryVariableOperandIsWrittenBack) {
  // Add(a, b) writes b back too: reading Object.iXPos and writing it clears the fraction.
  Entity(0).XPos = 0x28000;
  Run({"Add(TempValue0, Object.iXPos)"});
  EXPECT_EQ(Entity(0).XPos, 0x20000);
  // The same register twice: the second write-back puts the unchanged value back.
  Temp(0) = 4;
  Run({"Add(TempValue0, TempValue0)"});
  EXPECT_EQ(Temp(0), 4);
  Entity(0).Values[3] = 6;
  Run({"Object.Value3 += Object.Value3"});
  EXPECT_EQ(Entity(0).Values[3], 6);
  Run({"Equal(TempValue0, 7)", "Inc(TempValue0)"});
  EXPECT_EQ(Temp(0), 8);
}

TEST_F(InterpreterTest, EntityIndexes) {
  e.objects.runningEntity = 40;
  Entity(32).XPos = 111;
  Entity(43).Frame = 9;
  Entity(7).Values[1] = 70;
  e.script.registers[kRegArrayPos1] = 3;
  e.script.registers[kRegTempObjectPos] = 7;
  Run({"TempValue0 = Object[-8].XPos", "TempValue1 = Object[+ArrayPos1].Frame",
       "TempValue2 = Object[TempObjectPos].Value1", "TempValue3 = Object.EntityNo",
       "TempValue4 = Object[5].EntityNo", "Object[+2].Value0 = 12", "Object[2000].Value0 = 1",
       "TempValue5 = Object[-2000].XPos"});
  EXPECT_EQ(Temp(0), 111);
  EXPECT_EQ(Temp(1), 9);
  EXPECT_EQ(Temp(2), 70);
  EXPECT_EQ(Temp(3), 40);
  EXPECT_EQ(Temp(4), 40);  // an index is ignored
  EXPECT_EQ(Entity(42).Values[0], 12);
  EXPECT_EQ(Temp(5), 0);  // outside the table
}

TEST_F(InterpreterTest, IfElseWhileSwitchRun) {
  const std::vector<std::string> body = {"TempValue1 = 0",
                                         "TempValue2 = 0",
                                         "while TempValue1 < 5",      //
                                         "  if TempValue1 == 2",      //
                                         "    TempValue2 += 100",     //
                                         "  else",                    //
                                         "    switch TempValue1",     //
                                         "    case 0",                //
                                         "      TempValue2 += 1",     //
                                         "    case 1",                // falls through from 0
                                         "      TempValue2 += 10",    //
                                         "      break",               //
                                         "    default",               //
                                         "      TempValue2 += 1000",  //
                                         "    endswitch",             //
                                         "  endif",                   //
                                         "  TempValue1++",            //
                                         "loop"};
  Run(body);
  // 0: 1 + 10; 1: 10; 2: 100; 3, 4: 1000 each.
  EXPECT_EQ(Temp(2), 11 + 10 + 100 + 2000);
  EXPECT_EQ(e.script.controlTop, 0);
}

TEST_F(InterpreterTest, BlocksLeaveTheControlStackBalanced) {
  Run({"while TempValue0 < 3", "TempValue0++", "loop"});
  EXPECT_EQ(Temp(0), 3);
  EXPECT_EQ(e.script.controlTop, 0);
  Temp(0) = 9;
  Run({"while TempValue0 < 3", "TempValue0++", "loop", "TempValue1 = 4"});
  EXPECT_EQ(Temp(0), 9);
  EXPECT_EQ(Temp(1), 4);
  EXPECT_EQ(e.script.controlTop, 0);
  // A value with no label and no default continues after endswitch.
  Temp(0) = 6;
  Run({"switch TempValue0", "case 3", "TempValue1 = 1", "break", "case 7", "TempValue1 = 2",
       "endswitch", "TempValue1 += 10"});
  EXPECT_EQ(Temp(1), 14);
  EXPECT_EQ(e.script.controlTop, 0);
}

TEST_F(InterpreterTest, PlayerEntityNoRetargetsPlayerVariables) {
  e.players.players[0].XPos = 100;
  e.players.players[1].XPos = 200;
  Run({"TempValue0 = Player.XPos", "Player.EntityNo = 1", "TempValue1 = Player.XPos",
       "Player.EntityNo = 7", "Player.XPos = 5", "TempValue2 = Player.XPos"});
  EXPECT_EQ(Temp(0), 100);
  EXPECT_EQ(Temp(1), 200);
  EXPECT_EQ(Temp(2), 0);  // no player 7: reads 0, the write is dropped
  EXPECT_EQ(e.players.players[1].XPos, 200);
}

TEST_F(InterpreterTest, SpriteFrameOnlyInAStartupSub) {
  Compile("F.txt", {"subObjectStartup", "SpriteFrame(-8, -16, 16, 32, 64, 96)", "endsub",
                    "subObjectMain", "SpriteFrame(1, 2, 3, 4, 5, 6)", "endsub"});
  RunSub(e, e.script.objectTypes[2].Main, kSubMain);
  EXPECT_EQ(e.objects.spriteFrameCount, 0);
  RunSub(e, e.script.objectTypes[2].Startup, kSubStartup);
  ASSERT_EQ(e.objects.spriteFrameCount, 1);
  const objects::SpriteFrameRecord& f = e.objects.spriteFrames[0];
  EXPECT_EQ(f.SheetX, 64);
  EXPECT_EQ(f.SheetY, 96);
  EXPECT_EQ(f.Width, 16);
  EXPECT_EQ(f.Height, 32);
  EXPECT_EQ(f.PivotX, -8);
  EXPECT_EQ(f.PivotY, -16);
}

TEST_F(InterpreterTest, CreateTempObjectWrapsToTheFirstTemporarySlot) {
  e.script.registers[kRegTempObjectPos] = 1183;
  Entity(1183).Type = 9;
  Run({"CreateTempObject(5, 2, 65536, 131072)", "Object[TempObjectPos].Value0 = 3"});
  EXPECT_EQ(e.script.registers[kRegTempObjectPos], 1056);
  const objects::ObjectEntity& o = Entity(1056);
  EXPECT_EQ(o.Type, 5);
  EXPECT_EQ(o.PropertyValue, 2);
  EXPECT_EQ(o.XPos, 65536);
  EXPECT_EQ(o.Priority, 1);
  EXPECT_EQ(o.DrawOrder, 3);
  EXPECT_EQ(o.Scale, 512);
  EXPECT_EQ(o.Values[0], 3);
}

TEST_F(InterpreterTest, AnEmptySubDoesNothing) {
  Compile("E.txt", {"subObjectMain", "endsub"});
  EXPECT_FALSE(SubPresent(e.script, e.script.objectTypes[2].Main));
  EXPECT_FALSE(SubPresent(e.script, e.script.objectTypes[2].Draw));  // no header at all
  RunSub(e, e.script.objectTypes[2].Draw, kSubDraw);
  EXPECT_EQ(e.script.controlTop, 0);
}

// The fast path is an acceleration only: the same code run from its words alone gives the same
// state, with and without a limit on `loop` jumps (nested loops: the inner loop goes round from
// the test that passed last, the outer one from its record).
TEST_F(InterpreterTest, FastPathMatchesTheWords) {
  const std::vector<std::string> body = {"Object.Value0 = 3",
                                         "Object.XPos = -65536",
                                         "while TempValue0 < 40",
                                         "  TempValue1 += TempValue0",
                                         "  Object.Value1 -= 2",
                                         "  if Object.Value0 <= TempValue0",
                                         "    Object.Value2++",
                                         "  else",
                                         "    Object.YPos--",
                                         "  endif",
                                         "  Object.Value3 = Object.XPos",
                                         "  ArrayPos0 = TempValue0",
                                         "  Object[ArrayPos0].Value4 += 1",
                                         "  TempValue2 = 0",
                                         "  while TempValue2 < 3",
                                         "    Object.Value5 += TempValue2",
                                         "    TempValue2++",
                                         "  loop",
                                         "  TempValue0++",
                                         "loop",
                                         "Object.Scale = TempValue1"};
  WriteScript("Body.txt", Lines([&] {
                std::vector<std::string> lines = {"subObjectMain"};
                lines.insert(lines.end(), body.begin(), body.end());
                lines.push_back("endsub");
                return lines;
              }()));
  for (const uint32_t limit : {0u, 7u, 50u}) {
    // Runs the body in a fresh engine, pre-decoded or from the words alone.
    const auto run = [&](bool fastPath) {
      std::unique_ptr<Engine> engine = MakeEngine();
      engine->pack.root = dir.str();
      ResetScriptStore(*engine);
      engine->objects.runningEntity = 33;
      engine->script.loopLimit = limit;
      CompileScript(CompilerOf(*engine), "Body.txt", 2);
      if (!fastPath) ClearTranslations(engine->script);
      RunSub(*engine, engine->script.objectTypes[2].Main, kSubMain);
      return engine;
    };
    const std::unique_ptr<Engine> fast = run(true), words = run(false);
    EXPECT_EQ(fast->script.registers, words->script.registers) << limit;
    EXPECT_EQ(fast->script.controlTop, words->script.controlTop) << limit;
    for (int n = 0; n < objects::kEntityCount; ++n) {
      const objects::ObjectEntity &a = fast->objects.entities[n], &b = words->objects.entities[n];
      ASSERT_EQ(a.Values, b.Values) << n << " " << limit;
      ASSERT_EQ(a.XPos, b.XPos) << n << " " << limit;
      ASSERT_EQ(a.YPos, b.YPos) << n << " " << limit;
      ASSERT_EQ(a.Scale, b.Scale) << n << " " << limit;
    }
    if (limit == 0) {
      EXPECT_EQ(fast->objects.entities[33].Scale, 780);  // 0 + 1 + ... + 39
    }
    // Where a limit ended the run: both paths name the same while test (the inner one, on line
    // 16, for both limits) and the entity that ran it; with no limit nothing is noted.
    EXPECT_EQ(fast->script.loopStoppedAt, words->script.loopStoppedAt) << limit;
    if (limit == 0) {
      EXPECT_EQ(fast->script.loopStoppedAt, -1);
    } else {
      EXPECT_EQ(LineAt(fast->script, fast->script.loopStoppedAt), 16) << limit;
      EXPECT_EQ(fast->script.loopStoppedEntity, 33);
      EXPECT_EQ(words->script.loopStoppedEntity, 33);
    }
  }
}

// Code the compiler would not produce ends instead of hanging or reading outside the stores.
TEST_F(InterpreterTest, MalformedBlocksEndTheRun) {
  // A while without its loop: the false test jumps to record word 1, which is still 0 (the sub's
  // start). Taken, that jump would repeat the sub forever.
  Temp(0) = 5;
  Run({"while TempValue0 < 3", "TempValue1 = 1"});
  EXPECT_EQ(Temp(1), 0);
  // A loop with no while on top, an else and a break with no block.
  Run({"loop", "TempValue1 = 2"});
  Run({"else", "break", "TempValue1 = 3"});
  // A loop whose record belongs to an if: the target is no while test.
  Run({"if TempValue0 == 5", "loop", "endif", "TempValue1 = 4"});
  EXPECT_EQ(Temp(1), 0);
  // An instruction whose operands run into the end of the code store is not carried out.
  e.script.ScriptCode[kScriptCodeSize - 3] = kOpInc;
  e.script.ScriptCode[kScriptCodeSize - 2] = 1;  // a variable, no index, its code in the guard
  e.script.ScriptCode[kScriptCodeSize - 1] = 0;
  RunSub(e, ScriptSub{kScriptCodeSize - 3, 0}, kSubMain);
  EXPECT_EQ(Entity(0).Type, 0);
}

TEST_F(InterpreterTest, RandomWordsNeverHang) {
  std::mt19937 random(12345);
  ScriptState& s = e.script;
  for (int trial = 0; trial < 3000; ++trial) {
    const int length = 1 + static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      const uint32_t r = random();
      // Mostly small words (opcodes, kinds, codes), sometimes any value.
      s.ScriptCode[i] =
          (r & 7) == 0 ? static_cast<int32_t>(random()) : static_cast<int32_t>(r % 64);
    }
    for (int i = length; i < length + 8; ++i) s.ScriptCode[i] = 0;
    for (int i = 0; i < 64; ++i) {
      s.JumpTable[i] = static_cast<int32_t>(random() % 256) - 64;
    }
    s.ScriptCode[kScriptCodeSize - 1] = static_cast<int32_t>(random() % 64);
    const std::vector<int32_t> code(s.ScriptCode.begin(), s.ScriptCode.begin() + length + 8);
    const std::vector<int32_t> jumps(s.JumpTable.begin(), s.JumpTable.begin() + 64);
    const int32_t last = s.ScriptCode[kScriptCodeSize - 1];
    RunSub(e, ScriptSub{static_cast<int32_t>(random() % 4), 0}, kSubMain);
    RunSub(e, ScriptSub{kScriptCodeSize - 1, kJumpTableSize - 2}, kSubMain);
    // Running a sub only reads the compiled stores, whatever the words say.
    ASSERT_TRUE(std::equal(code.begin(), code.end(), s.ScriptCode.begin())) << trial;
    ASSERT_TRUE(std::equal(jumps.begin(), jumps.end(), s.JumpTable.begin())) << trial;
    ASSERT_EQ(s.ScriptCode[kScriptCodeSize - 1], last) << trial;
  }
}

}  // namespace
}  // namespace zephrin::script
