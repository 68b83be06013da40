// Golden bytecode for the compiler: statements, operands, blocks, aliases, globals, line
// reading, sub headers and the limits.
#include <string>
#include <vector>

#include "script/vocabulary.h"
#include "script_fixture.h"

namespace zephrin::script {
namespace {

using Words = std::vector<int32_t>;

constexpr int32_t Pack(char a, char b, char c, char d) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
                              static_cast<uint32_t>(static_cast<uint8_t>(d)));
}

class CompilerTest : public ScriptTest {
 protected:
  // The words of a Main sub holding `body`, without its closing End.
  Words Body(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"subObjectMain"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("endsub");
    ResetScriptStore(e);
    Compile("Body.txt", lines);
    Words w = MainCode();
    EXPECT_FALSE(w.empty());
    if (!w.empty()) {
      EXPECT_EQ(w.back(), 0);
      w.pop_back();
    }
    return w;
  }
  bool Reported(const std::string& part) const {
    for (const Diagnostic& d : diagnostics.items) {
      if (d.message.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(CompilerTest, StatementsEncodeAsDocumented) {
  struct Case {
    const char* line;
    Words words;
  };
  const Case cases[] = {
      {"Object.Value0=5", {1, 1, 0, 14, 2, 5}},
      {"Object[+1].XPos=TempValue0", {1, 1, 2, 0, 1, 2, 1, 0, 22}},
      {"Object[ArrayPos1].Value2=0", {1, 1, 1, 1, 1, 16, 2, 0}},
      {"Object[-8].Frame=Object[TempObjectPos].Value0", {1, 1, 3, 0, 8, 13, 1, 1, 1, 2, 14}},
      {"Object[+ArrayPos0].State+=-3", {2, 1, 2, 1, 0, 6, 2, -3}},
      {"Object[5].YPos>>=2", {8, 1, 1, 0, 5, 3, 2, 2}},
      {"TempValue0++", {4, 1, 0, 22}},
      {"TempValue7--", {5, 1, 0, 29}},
      {"temp value1 * = 3", {6, 1, 0, 23, 2, 3}},  // blanks dropped, names in any case
      {"CheckResult^=ArrayPos1", {12, 1, 0, 30, 1, 0, 32}},
      {"Rand(TempValue0, 32768)", {37, 1, 0, 22, 2, 32768}},
      {"CheckEqual(Player.Speed,+12)", {15, 1, 0, 71, 2, 12}},
      {"DrawSprite(-)", {49, 2, 0}},  // a lone sign parses as 0
      {"LoadStage", {71}},
      {"loadstage()", {71}},
  };
  for (const Case& c : cases) EXPECT_EQ(Body({c.line}), c.words) << c.line;
}

TEST_F(CompilerTest, StringOperandsArePackedFromTheTopByteWithTheClosingQuote) {
  EXPECT_EQ(Body({"LoadSpriteSheet(\"AB\")"}), (Words{47, 3, 2, Pack('A', 'B', '"', 0)}));
  EXPECT_EQ(Body({"LoadSpriteSheet(\"ABCD\")"}),
            (Words{47, 3, 4, Pack('A', 'B', 'C', 'D'), Pack('"', 0, 0, 0)}));
  // Blanks stay inside a string; ';' and TAB are dropped even there; "//" starts a comment.
  EXPECT_EQ(Body({"LoadSpriteSheet(\"a b;\tc\")"}),
            (Words{47, 3, 4, Pack('a', ' ', 'b', 'c'), Pack('"', 0, 0, 0)}));
  EXPECT_EQ(Body({"LoadSpriteSheet(\"x//y\")"}), (Words{47, 3, 0, Pack('"', 0, 0, 0)}));
}

TEST_F(CompilerTest, IfElseWithAndWithoutElse) {
  // IfGreaterOrEqual at 0, Inc at 8, else at 12, Add at 13, endif at 19, End at 20.
  EXPECT_EQ(Body({"if Object.Value0 >= 5", "TempValue0++", "else", "TempValue1 += 3", "endif"}),
            (Words{21, 2, 0, 1, 0, 14, 2, 5, 4, 1, 0, 22, 25, 2, 1, 0, 23, 2, 3, 26}));
  EXPECT_EQ(Jump(), (Words{13, 20}));  // false: just past else; then just past endif

  EXPECT_EQ(Body({"if TempValue0 != TempValue1", "TempValue0 = 1", "endif"}),
            (Words{24, 2, 0, 1, 0, 22, 1, 0, 23, 1, 1, 0, 22, 2, 1, 26}));
  EXPECT_EQ(Jump(), (Words{15, 16}));  // false: onto the endif word itself

  // Every comparison spelling, for if and while.
  const char* spellings[6] = {"==", ">", ">=", "<", "<=", "!="};
  for (int k = 0; k < 6; ++k) {
    const std::string test = std::string("TempValue0") + spellings[k] + "1";
    EXPECT_EQ(Body({"if " + test, "endif"})[0], 19 + k) << spellings[k];
    EXPECT_EQ(Body({"while " + test, "loop"})[0], 27 + k) << spellings[k];
  }
}

TEST_F(CompilerTest, WhileRecordsItsTestAndItsExit) {
  EXPECT_EQ(Body({"TempValue1=0", "while TempValue0 < 10", "TempValue0++", "loop"}),
            (Words{1, 1, 0, 23, 2, 0, 30, 2, 0, 1, 0, 22, 2, 10, 4, 1, 0, 22, 33}));
  EXPECT_EQ(Jump(), (Words{6, 19}));
}

TEST_F(CompilerTest, SwitchWithoutDefault) {
  // switch 0-5, case 3 at 6, break at 12, case 7 at 13, endswitch at 19.
  EXPECT_EQ(Body({"switch Object.State", "case 3:", "TempValue0=1", "break",
                  "case 7:", "TempValue0=2", "endswitch"}),
            (Words{34, 2, 0, 1, 0, 6, 1, 1, 0, 22, 2, 1, 35, 1, 1, 0, 22, 2, 2, 36}));
  // Lowest 3, highest 7, default = the endswitch word, after it 20; values 4-6 go to 19.
  EXPECT_EQ(Jump(), (Words{3, 7, 19, 20, 6, 19, 19, 19, 13}));
}

TEST_F(CompilerTest, SwitchWithDefaultBeforeALabel) {
  EXPECT_EQ(
      Body({"switch TempValue0", "case 1", "TempValue1=10", "default", "TempValue1=20", "case 2",
            "TempValue1=30", "endswitch"}),
      (Words{34, 2, 0, 1, 0, 22, 1, 1, 0, 23, 2, 10, 1, 1, 0, 23, 2, 20, 1, 1, 0, 23, 2, 30, 36}));
  EXPECT_EQ(Jump(), (Words{1, 2, 12, 25, 6, 18}));
}

TEST_F(CompilerTest, NestedSwitchScansOnlyItsOwnLabels) {
  const Words code = Body({"switch TempValue0",  // 0
                           "case 0",
                           "switch TempValue1",  // 6
                           "case 5",
                           "TempValue2=1",  // 12
                           "endswitch",     // 18
                           "break",         // 19
                           "case 2",
                           "TempValue2=2",  // 20
                           "endswitch"});   // 26
  EXPECT_EQ(code, (Words{34, 2,  0, 1, 0,  22, 34, 2, 7, 1,  0, 23, 1, 1,
                         0,  24, 2, 1, 36, 35, 1,  1, 0, 24, 2, 2,  36}));
  // Outer record at 0: labels 0-2, default = its endswitch word 26, table [6, 26, 20]; inner
  // record at 7: label 5 only, default its endswitch word 18, table [12].
  EXPECT_EQ(Jump(), (Words{0, 2, 26, 27, 6, 26, 20, 5, 5, 18, 19, 12}));
}

TEST_F(CompilerTest, EndswitchEndsTheScanOnlyInLowerCase) {
  Compile("Sw.txt", {"subObjectMain", "switch TempValue0", "case 1", "TempValue1=1", "ENDSWITCH",
                     "TempValue2=2", "endsub"});
  // The scan never ends: the rest of the file compiles to nothing.
  EXPECT_EQ(Code(), (Words{34, 2, 0, 1, 0, 22}));
  EXPECT_TRUE(Reported("without 'endswitch'"));

  // Once scanned, the same word ends the block in any case.
  const Words code = Body({"switch TempValue0", "case 1", "endswitch", "ENDSWITCH"});
  EXPECT_EQ(code, (Words{34, 2, 0, 1, 0, 22, 36, 36}));
}

TEST_F(CompilerTest, SwitchWithNoLabelAlwaysTakesItsDefault) {
  const Words code = Body({"switch TempValue0", "default", "TempValue1=1", "endswitch"});
  EXPECT_EQ(code, (Words{34, 2, 0, 1, 0, 22, 1, 1, 0, 23, 2, 1, 36}));
  EXPECT_EQ(Jump(), (Words{65536, -65536, 6, 13}));  // no 131073-word case table
}

TEST_F(CompilerTest, AliasesAreScopedToTheirFile) {
  Compile("A.txt", {"#alias 10: SPEED", "#alias Object.Value1: TIMER", "subObjectMain",
                    "Object.Value0=SPEED", "TIMER++", "endsub"});
  EXPECT_EQ(MainCode(), (Words{1, 1, 0, 14, 2, 10, 4, 1, 0, 15, 0}));
  Compile("B.txt", {"subObjectMain", "Object.Value0=SPEED", "endsub"}, 3);
  const ScriptSub b = e.script.objectTypes[3].Main;
  EXPECT_EQ(Words(e.script.ScriptCode.begin() + b.code, e.script.ScriptCode.begin() + b.code + 7),
            (Words{1, 1, 0, 14, 1, 0, 0}));  // unknown: Object.Type
  EXPECT_TRUE(Reported("unknown variable 'SPEED'"));
}

TEST_F(CompilerTest, AliasesApplyInTurnAndBeforeGlobals) {
  testing::GameConfigDesc desc;
  desc.globals = {{"Lives", 3}, {"Score", 0}, {"lives", 9}};
  testing::WriteGameConfig(dir.path(), desc);
  data::ReadGameConfig(e.config, e.pack);
  // A later alias rewrites the value of an earlier one; the global test applies to the result.
  Compile("G.txt", {"#alias Score: FIRST", "#alias 7: Score", "subObjectMain", "TempValue0=FIRST",
                    "TempValue1=LIVES", "TempValue2=Score", "endsub"});
  EXPECT_EQ(MainCode(), (Words{1, 1, 0, 22, 2, 7,            // FIRST -> Score -> 7
                               1, 1, 0, 23, 1, 1, 0, 2, 55,  // last match: global 2
                               1, 1, 0, 24, 2, 7, 0}));      // the alias comes first
}

TEST_F(CompilerTest, BuiltinAliases) {
  EXPECT_EQ(Body({"DrawSpriteFX(0,FX_ROTATE,true,C_PLATFORM)"}),
            (Words{65, 2, 0, 2, 1, 2, 1, 2, 2}));
  EXPECT_EQ(Body({"Stage.ActiveList=special_stage"}), (Words{1, 1, 0, 51, 2, 3}));
}

TEST_F(CompilerTest, LinesEndOnlyAtCarriageReturn) {
  WriteScript("Lf.txt", "subObjectMain\nTempValue0=1\nendsub\n");
  CompileScript(CompilerOf(e), "Lf.txt", 2, &diagnostics);
  EXPECT_EQ(e.script.codeCount, 0);  // one line, "subObjectMainTempValue0=1endsub"
  EXPECT_TRUE(Reported("LF alone"));

  ResetScriptStore(e);
  WriteScript("Cr.txt",
              "// a comment\rsubObjectMain\r\tTempValue0 = 1 ; // set\rTempValue1=2//x\rendsub");
  CompileScript(CompilerOf(e), "Cr.txt", 2, &diagnostics);
  EXPECT_EQ(Code(), (Words{1, 1, 0, 22, 2, 1, 1, 1, 0, 23, 2, 2, 0}));
}

TEST_F(CompilerTest, PlayerSubsGoToThePlayerSlot) {
  Compile("P.txt",
          {"#alias 3: JUMPING", "subPlayerMain", "TempValue0=1", "endsub", "subPlayerState JUMPING",
           "TempValue0=2", "endsub", "subPlayerState 256", "endsub", "subPlayerStatex", "endsub"},
          1);
  const PlayerScript& p = e.script.playerScripts[1];
  EXPECT_EQ(p.PlayerMain.code, 0);
  EXPECT_EQ(p.PlayerState[3].code, 7);
  EXPECT_TRUE(Reported("outside 0-255"));
  EXPECT_TRUE(Reported("does not parse"));
  EXPECT_EQ(e.script.codeCount, 14);

  // In an object type's file player subs are dropped with their bodies.
  ResetScriptStore(e);
  Compile("Q.txt", {"subPlayerMain", "TempValue0=1", "endsub", "subObjectDraw", "endsub"}, 5);
  EXPECT_EQ(e.script.objectTypes[5].Draw.code, 0);
  EXPECT_EQ(Code(), (Words{0}));
  EXPECT_TRUE(Reported("player sub"));
}

TEST_F(CompilerTest, StoreResetKeepsPlayerMainAndALaterHeaderReplacesAnEarlierOne) {
  Compile("P.txt", {"subPlayerMain", "endsub", "subPlayerState0", "endsub"}, 0);
  Compile("O.txt", {"subObjectMain", "endsub", "subObjectMain", "TempValue0=1", "endsub"}, 2);
  EXPECT_EQ(e.script.objectTypes[2].Main.code, 3);
  ResetScriptStore(e);
  EXPECT_EQ(e.script.playerScripts[0].PlayerMain.code, 0);
  EXPECT_EQ(e.script.playerScripts[0].PlayerState[0].code, kNoSub);
  EXPECT_EQ(e.script.objectTypes[2].Main.code, kNoSub);
  EXPECT_EQ(e.script.codeCount, 0);
}

TEST_F(CompilerTest, UnknownAndMissingPiecesCompileSafely) {
  // An "if" without a comparison goes on to the assignment rewrite: Equal(ifTempValue0, 1).
  EXPECT_EQ(Body({"if TempValue0 = 1"}), (Words{1, 1, 0, 0, 2, 1}));
  EXPECT_TRUE(Reported("'if' without a comparison"));
  // Unknown function: nothing; a second operand after ')' is the empty name (Object.Type);
  // operands past the end of the line are the constant 0.
  EXPECT_EQ(Body({"Frobnicate(1)", "Add(TempValue0)", "Inc", "SinChange(TempValue0,1"}),
            (Words{2, 1, 0, 22, 1, 0, 0, 4, 2, 0, 42, 1, 0, 22, 2, 1, 2, 0, 2, 0, 2, 0}));
  EXPECT_TRUE(Reported("unknown function 'Frobnicate'"));
  EXPECT_TRUE(Reported("Add takes 2 operands, 1 given"));
  EXPECT_TRUE(Reported("SinChange takes 5 operands, 2 given"));
  // An unknown index compiles as the constant 0.
  EXPECT_EQ(Body({"Object[ArrayPos7].Value0=1"}), (Words{1, 1, 1, 0, 0, 14, 2, 1}));
  EXPECT_TRUE(Reported("unknown index 'ArrayPos7'"));
}

// Diagnostics point at the characters as the author wrote them: blanks, tabs, a CR LF line end
// and the text before a comment count; a name met twice is found where it stands alone; a name
// an alias stood for is the alias as written; what is not on the line as written (a variable
// split around its index) and a problem of the whole statement mark the line (column 0).
TEST_F(CompilerTest, DiagnosticsGiveTheColumnsOfTheNameAsWritten) {
  struct Case {
    const char* line;
    const char* message;
    int column, endColumn;
  };
  const Case cases[] = {
      {"  Frobnicate(1)", "unknown function 'Frobnicate'", 3, 13},
      {"\tTempValue0 = Object.Valu", "unknown variable 'Object.Valu'", 15, 26},
      {"  Add(Object.ValueX, Object.Value)", "unknown variable 'Object.Value'", 22, 34},
      {"  Object[ArrayPos7].Value0 = 1", "unknown index 'ArrayPos7'", 10, 19},
      {"  TempValue0 = BADNAME", "unknown variable 'Object.Nope'", 16, 23},
      {"  Object[5].Valu = 1", "unknown variable 'Object.Valu'", 0, 0},
      {"  Add(TempValue0)  // one short", "Add takes 2 operands, 1 given", 0, 0},
  };
  for (const Case& c : cases) {
    WriteScript("Cols.txt", std::string("#alias Object.Nope:BADNAME\r\nsubObjectMain\r\n") +
                                c.line + "\r\nendsub\r\n");
    diagnostics.items.clear();
    ResetScriptStore(e);
    CompileScript(CompilerOf(e), "Cols.txt", 2, &diagnostics);
    bool found = false;
    for (const Diagnostic& d : diagnostics.items) {
      if (d.message.find(c.message) != 0) continue;
      found = true;
      EXPECT_EQ(d.line, 3) << c.line;
      EXPECT_EQ(d.column, c.column) << c.line;
      EXPECT_EQ(d.endColumn, c.endColumn) << c.line;
    }
    EXPECT_TRUE(found) << c.line << ": no '" << c.message << "'";
  }
}

TEST_F(CompilerTest, LimitsCutOrDropWhatDoesNotFit) {
  // A line longer than 255 characters is cut.
  const std::string longName(300, 'x');
  Body({"TempValue0=" + longName});
  EXPECT_TRUE(Reported("longer than 255"));

  // Alias texts are cut at 31 characters; aliases past the table are dropped.
  std::vector<std::string> lines = {"#alias " + std::string(29, '0') + "42999: LONG"};
  for (int i = 0; i < 250; ++i)
    lines.push_back("#alias " + std::to_string(i) + ": A" + std::to_string(i));
  lines.insert(lines.end(), {"subObjectMain", "TempValue0=LONG", "TempValue1=A240",
                             "TempValue2=A241", "TempValue3=true", "endsub"});
  ResetScriptStore(e);
  Compile("Many.txt", lines);
  EXPECT_EQ(e.script.aliasCount, 256);
  EXPECT_EQ(MainCode(), (Words{1, 1, 0,  22, 2, 42, 1, 1, 0, 23, 2, 240, 1,
                               1, 0, 24, 1,  0, 0,  1, 1, 0, 25, 2, 1,   0}));
  EXPECT_TRUE(Reported("alias value longer than 31"));
  EXPECT_TRUE(Reported("too many aliases"));
}

TEST_F(CompilerTest, FullStoresDropWhatDoesNotFit) {
  // 8192 if blocks fill the jump store; the next block has no record and ends the run when its
  // test fails.
  std::vector<std::string> lines = {"subObjectMain"};
  for (int i = 0; i < kJumpTableSize / 2; ++i) {
    lines.push_back("if TempValue0 == 1");
    lines.push_back("endif");
  }
  lines.insert(lines.end(),
               {"if TempValue0 == 9", "TempValue1 = 5", "endif", "TempValue2 = 7", "endsub"});
  Compile("Jumps.txt", lines);
  EXPECT_EQ(e.script.jumpCount, kJumpTableSize);
  EXPECT_TRUE(Reported("jump store is full"));
  RunSub(e, e.script.objectTypes[2].Main, kSubMain);
  EXPECT_EQ(Temp(1), 0);
  EXPECT_EQ(Temp(2), 0);

  // Instructions past the code store are dropped whole; the run ends at the store's end.
  ResetScriptStore(e);
  lines = {"subObjectMain"};
  const std::string wide =  // 36 words
      "InterpolateXY(Object[1].Value0, Object[2].Value0, Object[3].Value0, Object[4].Value0, "
      "Object[5].Value0, Object[6].Value0, Object[7].Value0)";
  for (int i = 0; i < kScriptCodeSize / 36 + 10; ++i) lines.push_back(wide);
  lines.push_back("endsub");
  Compile("Code.txt", lines);
  EXPECT_EQ(e.script.codeCount, kScriptCodeSize / 36 * 36 + 1);  // whole instructions and End
  EXPECT_TRUE(Reported("code store is full"));
  RunSub(e, e.script.objectTypes[2].Main, kSubMain);
}

TEST_F(CompilerTest, ControlWordsWithoutABlockLeaveOtherRecordsAlone) {
  Compile("A.txt", {"subObjectMain", "if TempValue0==1", "endif", "endsub"});
  const Words before = Jump();
  Compile("B.txt", {"subObjectMain", "else", "endif", "loop", "endswitch", "endsub"}, 3);
  EXPECT_EQ(Jump(), before);
  EXPECT_TRUE(Reported("'else' without an open block"));
}

// Blocks that do not hold together are reported at the line that shows it; what is compiled is
// the same as without diagnostics.
TEST_F(CompilerTest, BlockStructureProblemsAreReportedWhereTheyAre) {
  struct Case {
    std::vector<std::string> body;  // lines 2 ... of a Main sub that ends with endsub
    std::vector<std::pair<int, std::string>> expected;
  };
  const Case cases[] = {
      {{"if TempValue0 == 1", "TempValue1 = 2"}, {{2, "'if' without 'endif' before 'endsub'"}}},
      {{"while TempValue0 < 3", "TempValue0++"}, {{2, "'while' without 'loop' before 'endsub'"}}},
      {{"if TempValue0 == 1", "while TempValue1 < 3", "TempValue1++", "endif"},
       {{5, "'endif' closes the 'while' of line 3, which ends at 'loop'"},
        {2, "'if' without 'endif' before 'endsub'"}}},
      {{"while TempValue0 < 3", "TempValue0++", "endif"},
       {{4, "'endif' closes the 'while' of line 2, which ends at 'loop'"}}},
      {{"if TempValue0 == 1", "loop"},
       {{3, "'loop' closes the 'if' of line 2, which ends at 'endif'"}}},
      {{"while TempValue0 < 3", "else", "loop"},
       {{3, "'else' closes the 'while' of line 2, which ends at 'loop'"}}},
      {{"switch TempValue0", "case 1", "endif", "endswitch"},
       {{4, "'endif' closes the 'switch' of line 2, which ends at 'endswitch'"},
        {5, "'endswitch' without an open block"}}},
      {{"endif"}, {{2, "'endif' without an open block"}}},
      {{"loop"}, {{2, "'loop' without an open block"}}},
      {{"if TempValue0 == 1", "else", "endif", "while TempValue0 < 1", "loop"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"subObjectMain"};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    lines.push_back("endsub");
    ResetScriptStore(e);
    WriteScript("Plain.txt", Lines(lines));
    CompileScript(CompilerOf(e), "Plain.txt", 2);
    const Words plain = Code(), plainJumps = Jump();
    ResetScriptStore(e);
    Compile("Blocks.txt", lines);
    EXPECT_EQ(Code(), plain) << c.body[0];
    EXPECT_EQ(Jump(), plainJumps) << c.body[0];
    std::vector<std::pair<int, std::string>> got;
    for (const Diagnostic& d : diagnostics.items) got.emplace_back(d.line, d.message);
    EXPECT_EQ(got, c.expected) << c.body[0];
  }
}

TEST_F(CompilerTest, BlocksLeftOpenAtTheEndOfTheFileAreReported) {
  Compile("Open.txt", {"subObjectMain", "if TempValue0 == 1", "while TempValue1 < 2"});
  std::vector<std::pair<int, std::string>> got;
  for (const Diagnostic& d : diagnostics.items) got.emplace_back(d.line, d.message);
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{
                     {1, "'subObjectMain' has no 'endsub'"},
                     {2, "'if' without 'endif' before the end of the file"},
                     {3, "'while' without 'loop' before the end of the file"}}));
}

TEST_F(CompilerTest, MissingFileCompilesNothing) {
  CompileScript(CompilerOf(e), "Nowhere.txt", 2, &diagnostics);
  EXPECT_EQ(e.script.codeCount, 0);
  ASSERT_EQ(diagnostics.items.size(), 1u);
  EXPECT_EQ(diagnostics.items[0].line, 0);
}

TEST_F(CompilerTest, SubHeaderInsideASubCompilesToNothing) {
  Compile("S.txt", {"subObjectMain", "TempValue0=1", "subObjectDraw", "TempValue1=2", "endsub"});
  EXPECT_EQ(e.script.objectTypes[2].Draw.code, kNoSub);
  EXPECT_EQ(Code(), (Words{1, 1, 0, 22, 2, 1, 1, 1, 0, 23, 2, 2, 0}));
  ASSERT_EQ(diagnostics.items.size(), 1u);
  EXPECT_EQ(diagnostics.items[0].line, 3);
}

TEST_F(CompilerTest, VocabularyLookupTakesTheLastMatchIgnoringCase) {
  EXPECT_EQ(FindFunction("DRAWSPRITEFX"), 65);
  EXPECT_EQ(FindFunction("End"), 0);
  EXPECT_EQ(FindFunction("DrawSpriteF"), -1);
  EXPECT_EQ(FindVariable("object.value7"), 21);
  EXPECT_EQ(FindVariable("Stage.XBoundary1"), 126);
  EXPECT_EQ(FindVariable("Object.OutOfBounds"), 130);
  EXPECT_EQ(FindVariable("Player.Flailing"), 110);
  // The vocabulary keeps its numbers.
  EXPECT_STREQ(kFunctions[93].name, "StopStageSfx");
  EXPECT_EQ(kFunctions[46].operands, 7);
  EXPECT_STREQ(kVariables[105].name, "Player.EntityNo");
}

}  // namespace
}  // namespace zephrin::script
