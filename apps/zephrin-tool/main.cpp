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
};

constexpr Command kCommands[] = {
    {"run", RunCommand,
     "run [--data DIR] [--ticks N] [--input FILE] [--png FILE] [--state FILE] [--hashes FILE] "
     "[--audio-log FILE] [--ui-log FILE]"},
    {"pack", PackCommand, "pack DIR OUT       pack DIR/Data into OUT (Data.bin)"},
    {"unpack", UnpackCommand, "unpack PACK DIR    unpack PACK into DIR/Data"},
    {"compile", CompileCommand,
     "compile FILE [--data DIR] [--slot N]   compile Data/Scripts/FILE, print bytecode as JSON"},
    {"check", CheckCommand, "check [--data DIR]   compile every script of a game, report problems"},
    {"make-video", MakeVideoCommand,
     "make-video OUT FRAME.gif...   build a video from GIF frames of one size"},
    {"new", NewCommand, "new DIR            write a starter project"},
    {"build", BuildCommand, "build [PROJECT] [--all] [--pack]   build a project's game folder"},
    {"palette", PaletteCommand, "palette IN OUT     convert a palette (.act, .gpl, PNG swatch)"},
    {"sprites", SpritesCommand, "sprites OUT.gif PICTURE.png... --palette FILE   PNGs to a sheet"},
    {"tiles", TilesCommand, "tiles TILESET.png OUTDIR   tile pictures and collision masks"},
    {"stage", StageCommand, "stage OUTDIR [ACT=]MAP...   a stage folder from Tiled maps"},
    {"config", ConfigCommand, "config [--to-json] IN OUT   GameConfig.bin from JSON, and back"},
    {"anim", AnimCommand, "anim [--to-json] IN OUT     animation file from JSON, and back"},
    {"render-act", RenderActCommand, "render-act GAMEDIR FOLDER ACT OUT.png   draw an act whole"},
};

void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage: zephrin-tool COMMAND [ARGS]\n");
  for (const Command& c : kCommands) std::fprintf(to, "  %s\n", c.usage);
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
    if (name == c.name) return c.run(args);
  }
  return UsageError("unknown command '" + name + "' (try --help)");
}
