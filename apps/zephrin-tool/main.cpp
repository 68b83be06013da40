// zephrin-tool: command-line tools for people who make games.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tool.h"

namespace zephrin::tool {

int UsageError(const std::string& message) {
  std::fprintf(stderr, "zephrin-tool: %s\n", message.c_str());
  return 2;
}

bool ReadTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

namespace {

struct Command {
  const char* name;
  int (*run)(const Args&);
  const char* usage;
  // True when the command prints its own, longer help (with an example) for --help.
  bool ownHelp = false;
  // Otherwise the example --help shows after the usage.
  const char* example = nullptr;
};

constexpr Command kCommands[] = {
    {"run", RunCommand,
     "run [--data DIR] [--ticks N] [--input FILE] [--stage LIST:POS [--player N]] [--png FILE]\n"
     "      [--state FILE] [--hashes FILE] [--audio-log FILE] [--ui-log FILE]\n"
     "    run the game in DIR headless for N ticks; --stage starts in entry POS (from 0) of\n"
     "    stage list LIST (0-3 or PRESENTATION, REGULAR, BONUS, SPECIAL) with character N",
     false,
     "zephrin-tool run --data mygame/build --ticks 300 --input keys.txt --png last.png\n"
     "  keys.txt holds lines 'TICK KEYS', each holding exactly those controls from that tick on\n"
     "  (U D L R A B C S, or - for none): '0 -', '60 R', '120 RA', '126 R' runs right from\n"
     "  tick 60 and jumps at tick 120; last.png is the picture after tick 300.\n"
     "  zephrin-tool run --data mygame/build --stage REGULAR:0 --ticks 600 --state s.json"},
    {"soak", SoakCommand,
     "soak [--data DIR] [--ticks N] [--seed N] [--fill-slots]\n"
     "    long run with seeded random input and stage changes; prints memory and a frame hash;\n"
     "    --fill-slots fills every object slot after each stage load (the heaviest load)",
     false, "zephrin-tool soak --data mygame/build --ticks 36000 --seed 7"},
    {"pack", PackCommand, "pack DIR OUT\n    pack DIR/Data into OUT (a Data.bin)", false,
     "zephrin-tool pack mygame/build mygame/build/Data.bin"},
    {"unpack", UnpackCommand, "unpack PACK DIR\n    write the files of PACK below DIR/Data", false,
     "zephrin-tool unpack Data.bin unpacked   (writes unpacked/Data/...)"},
    {"compile", CompileCommand,
     "compile FILE [--data DIR] [--slot N]\n"
     "    compile Data/Scripts/FILE as object type N, print bytecode and problems as JSON",
     false, "zephrin-tool compile Objects/Ring.txt --data mygame/build"},
    {"check", CheckCommand,
     "check [--data DIR]\n"
     "    check a whole game: configuration, stage files, pictures, animations, scripts;\n"
     "    prints 'file: message' per problem, exit status 1 when there are any",
     false, "zephrin-tool check --data mygame/build"},
    {"make-video", MakeVideoCommand,
     "make-video OUT FRAME.gif...\n    build a video from GIF frames of one size", false,
     "zephrin-tool make-video Data/Sprites/Intro.zv frame001.gif frame002.gif"},
    {"new", NewCommand, "new DIR\n    write a starter project", true},
    {"build", BuildCommand,
     "build [PROJECT] [--all] [--pack]\n    build a project's game folder from its sources", true},
    {"palette", PaletteCommand, "palette IN OUT\n    convert a palette (.act, .gpl, PNG swatch)",
     true},
    {"sprites", SpritesCommand,
     "sprites OUT.gif PICTURE.png... --palette FILE\n    PNG pictures into a sprite sheet", true},
    {"tiles", TilesCommand, "tiles TILESET.png OUTDIR\n    tile pictures and collision masks",
     true},
    {"stage", StageCommand, "stage OUTDIR [ACT=]MAP...\n    a stage folder from Tiled maps", true},
    {"config", ConfigCommand, "config [--to-json] IN OUT\n    GameConfig.bin from JSON, and back",
     true},
    {"anim", AnimCommand, "anim [--to-json] IN OUT\n    an animation file from JSON, and back",
     true},
    {"render-act", RenderActCommand,
     "render-act GAMEDIR FOLDER ACT OUT.png\n    draw an act whole as a PNG", true},
};

void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage: zephrin-tool COMMAND [ARGS]   (zephrin-tool COMMAND --help)\n");
  for (const Command& c : kCommands) std::fprintf(to, "  %s\n", c.usage);
}

bool AsksForHelp(const Args& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace
}  // namespace zephrin::tool

int main(int argc, char** argv) {
  using namespace zephrin::tool;
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  const Args args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    if (!c.ownHelp && AsksForHelp(args)) {
      std::printf("usage: zephrin-tool %s\n", c.usage);
      if (c.example != nullptr) std::printf("example: %s\n", c.example);
      return 0;
    }
    return c.run(args);
  }
  return UsageError("unknown command '" + name + "' (try --help)");
}
