// zephrin-tool: command-line tools for people who make games.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/version.h"
#include "common/command_line.h"
#include "tool.h"

namespace zephrin::tool {

// Dispatches the tool's command line and holds the helpers that the commands share. main records
// argv[0], answers the help and version words itself, and otherwise hands the remaining arguments
// to the kCommands row whose name matches; ExportCommand repeats that lookup one level down over
// kExportKinds. A command's return value becomes the exit status, with 2 for a wrong call.
// toolArgv0 has to be set before ToolExecutable runs, because its fallback reads it.
std::filesystem::path ToolDir() {
  return app::OwnExecutable().parent_path();
}

// Returns the status of a wrong call, so a command can report and leave in one statement: return
// UsageError(...).
int UsageError(const std::string& message) {
  std::fprintf(stderr, "zephrin-tool: %s\n", message.c_str());
  return 2;
}

// Callers must compare the result with kGoOn, not with zero: after --help it is 0, which still
// means stop and exit successfully. A mistake gives 2 through UsageError, with the command's name
// put before the parser's message.
int ReadArgs(app::CommandParser& parser, const std::string& command, const Args& args,
             std::vector<std::string>& positional) {
  std::string error;
  switch (parser.Parse(args, positional, error)) {
    case app::CommandParser::Outcome::kHelp:
      std::fputs(parser.Help().c_str(), stdout);
      return 0;
    case app::CommandParser::Outcome::kMistake:
      return UsageError(command + ": " + error);
    case app::CommandParser::Outcome::kGoOn:
      break;
  }
  return kGoOn;
}

// Binary mode keeps CR LF as it stands in the file on Windows too. When the file can't be opened,
// text keeps its old value; an empty file counts as read and gives an empty text.
bool ReadTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

namespace {

// argv[0] as the tool was started, set once by main.
std::string toolArgv0;

// Each command reads its own arguments and answers --help with its options and examples; the
// usage here is its line in the tool's own --help.
struct Command {
  const char* name;
  // Gets the arguments after the command's name and returns the process's exit status.
  int (*run)(const Args&);
  // May span several lines: PrintUsage indents only the first, so the later ones carry their own
  // spaces.
  const char* usage;
};

// Both the lookup in main and the help text walk this table, so a row's place sets its place in
// --help. In a headless-only build the rows inside the #ifndef are gone, and their names end as
// unknown commands.
constexpr Command kCommands[] = {
    {"run", RunCommand,
     "run [--data DIR] [--ticks N] [--input FILE] [--stage LIST:POS [--player N]] [--png FILE]\n"
     "      [--state FILE] [--hashes FILE] [--audio-log FILE] [--ui-log FILE]\n"
     "      [--save-state FILE] [--load-state FILE]\n"
     "    run the game in DIR headless for N ticks; --stage starts in entry POS (from 0) of\n"
     "    stage list LIST (0-3 or PRESENTATION, REGULAR, BONUS, SPECIAL) with character N;\n"
     "    --save-state writes a save state after the last tick, --load-state goes on from one\n"
     "    for N more ticks (the input and the hashes count on from the state's tick)"},
    {"soak", SoakCommand,
     "soak [--data DIR] [--ticks N] [--seed N] [--fill-slots]\n"
     "    long run with seeded random input and stage changes; prints memory and a frame hash;\n"
     "    --fill-slots fills every object slot after each stage load (the heaviest load)"},
    {"pack", PackCommand, "pack DIR OUT\n    pack DIR/Data into OUT (a Data.bin)"},
    {"unpack", UnpackCommand, "unpack PACK DIR\n    write the files of PACK below DIR/Data"},
    {"compile", CompileCommand,
     "compile FILE [--data DIR] [--slot N] [--listing]\n"
     "    compile Data/Scripts/FILE as object type N, print bytecode and problems as JSON;\n"
     "    --listing prints each sub's instructions instead: position, source line, opcode\n"
     "    name and operands as the script names them"},
    {"check", CheckCommand,
     "check [--data DIR]\n"
     "    check a whole game: configuration, stage files, pictures, animations, scripts;\n"
     "    prints 'file: message' per problem, exit status 1 when there are any"},
    {"make-video", MakeVideoCommand,
     "make-video OUT FRAME.gif...\n    build a video from GIF frames of one size"},
#ifndef ZEPHRIN_TOOL_HEADLESS_ONLY  // the authors' tools and bundles need libpng, pugixml, zlib
    {"new", NewCommand, "new DIR\n    write a starter project"},
    {"build", BuildCommand,
     "build [PROJECT] [--all] [--pack]\n    build a project's game folder from its sources"},
    {"tiled-project", TiledProjectCommand,
     "tiled-project [PROJECT]\n    a Tiled project listing the object types maps may place"},
    {"palette", PaletteCommand, "palette IN OUT\n    convert a palette (.act, .gpl, PNG swatch)"},
    {"sprites", SpritesCommand,
     "sprites OUT.gif PICTURE.png... --palette FILE\n    PNG pictures into a sprite sheet"},
    {"tiles", TilesCommand, "tiles TILESET.png OUTDIR\n    tile pictures and collision masks"},
    {"stage", StageCommand, "stage OUTDIR [ACT=]MAP...\n    a stage folder from Tiled maps"},
    {"config", ConfigCommand, "config [--to-json] IN OUT\n    GameConfig.bin from JSON, and back"},
    {"anim", AnimCommand, "anim [--to-json] IN OUT\n    an animation file from JSON, and back"},
    {"export", ExportCommand,
     "export KIND GAME_DIR OUT\n"
     "    a game made ready to hand out; KIND: web, linux (zephrin-tool export --help)"},
    {"dap", DapCommand,
     "dap\n    the script debugger: a debug adapter (Debug Adapter Protocol) on stdin/stdout"},
    {"render-act", RenderActCommand,
     "render-act GAMEDIR FOLDER ACT OUT.png\n    draw an act whole as a PNG"},
    {"lsp", LspCommand,
     "lsp\n    the language server of the script language, for editors (stdin/stdout)"},
#endif
};

// The tool's own help, laid out as each command's: usage, what it does, the commands, options.
void PrintUsage(std::FILE* to) {
  // The caller picks the stream: stdout when help was asked for, stderr when the command is
  // missing, so that piped output stays free of it.
  std::fprintf(to, "usage: zephrin-tool COMMAND [ARGS]   (zephrin-tool COMMAND --help)\n");
  std::fprintf(to, "       zephrin-tool --help | --version\n");
  std::fprintf(to, "Tools for people who make games: headless runs, packs, checks, builds.\n");
  std::fprintf(to, "\nCommands:\n");
  for (const Command& c : kCommands) std::fprintf(to, "  %s\n", c.usage);
  std::fprintf(to, "\nOptions:\n  --version             show the version\n");
  std::fprintf(to, "  -h, --help            show this text\n");
}

#ifndef ZEPHRIN_TOOL_HEADLESS_ONLY
// export KIND: one bundle maker per kind, each with its own --help.
struct ExportKind {
  const char* name;
  int (*run)(const Args&);
  const char* usage;
};

// Also the source of the kind names in ExportCommand's one-line usage message, so a new row shows
// up there and in export --help.
constexpr ExportKind kExportKinds[] = {
    {"web", ExportWebCommand,
     "web GAME_DIR OUT_DIR [--runtime DIR] [--no-touch-controls]\n"
     "      a web page that plays the game (index.html, zephrin.js, zephrin.wasm, Data.bin)"},
    {"linux", ExportLinuxCommand,
     "linux GAME_DIR OUT [--player FILE]\n"
     "      a folder and OUT.tar.gz that players unpack and start (player, Data.bin, launcher)"},
    {"windows", ExportWindowsCommand,
     "windows GAME_DIR OUT [--player FILE] [--version V]\n"
     "      a folder and OUT.zip that Windows players unzip and start (GAME.exe, Data.bin)"},
};

void PrintExportUsage(std::FILE* to) {
  std::fprintf(to, "usage: zephrin-tool export KIND ...   (zephrin-tool export KIND --help)\n");
  for (const ExportKind& k : kExportKinds) std::fprintf(to, "  %s\n", k.usage);
}

#endif

}  // namespace

// Tries the system's own answer first, then argv[0] as a path, then the folders of PATH; an empty
// path means that none of them led to the program.
std::filesystem::path ToolExecutable() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const fs::path self = app::OwnExecutable(); !self.empty()) return self;
  // Elsewhere argv[0]: a path when it holds a folder separator, else a name found on PATH.
  if (toolArgv0.find_first_of("/\\") != std::string::npos) {
    // A relative argv[0] is resolved against the current folder, so this holds only while the
    // process is still in the folder it was started from.
    const fs::path p = fs::weakly_canonical(fs::absolute(toolArgv0, ec), ec);
    return ec ? fs::path() : p;
  }
  const char* path = std::getenv("PATH");
#ifdef _WIN32
  const char separator = ';';
  // On Windows a program may be started without its extension: for zephrin-tool the bare name is
  // tried first, then zephrin-tool.exe, in each folder.
  const std::string suffixes[] = {"", ".exe"};
#else
  const char separator = ':';
  const std::string suffixes[] = {""};
#endif
  // An unset PATH becomes one empty entry, so the loop still runs once and looks in the current
  // folder.
  std::string folders = path != nullptr ? path : "";
  size_t start = 0;
  // The <= lets an empty last entry count: with "/a:" the first pass ends at 2 and sets start to
  // 3, the size, and the second pass sees the empty entry; start is then 4 and the loop ends.
  while (start <= folders.size()) {
    size_t end = folders.find(separator, start);
    if (end == std::string::npos) end = folders.size();
    const fs::path folder = folders.substr(start, end - start);
    start = end + 1;
    for (const std::string& suffix : suffixes) {
      // An empty PATH entry stands for the current folder, as Unix shells read it.
      const fs::path p = (folder.empty() ? fs::path(".") : folder) / (toolArgv0 + suffix);
      if (fs::is_regular_file(p, ec)) return fs::weakly_canonical(fs::absolute(p, ec), ec);
    }
  }
  return {};
}

#ifndef ZEPHRIN_TOOL_HEADLESS_ONLY
// args[0] is the kind here, since main has already taken off the word "export".
int ExportCommand(const Args& args) {
  if (args.empty()) {
    // A wrong call says so on one line; --help lists the kinds.
    std::string kinds;
    // Joins the names with a comma before each one but the first: "web, linux, windows".
    for (const ExportKind& k : kExportKinds)
      kinds += (kinds.empty() ? "" : ", ") + std::string(k.name);
    std::fprintf(stderr,
                 "usage: zephrin-tool export KIND ... (KIND: %s; zephrin-tool export --help)\n",
                 kinds.c_str());
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintExportUsage(stdout);
    return 0;
  }
  for (const ExportKind& k : kExportKinds) {
    // The kind is dropped, so the bundle maker sees its own arguments from index 0, just as a
    // command does when main calls it.
    if (args[0] == k.name) return k.run(Args(args.begin() + 1, args.end()));
  }
  return UsageError("export: unknown kind '" + args[0] + "' (try export --help)");
}
#endif

}  // namespace zephrin::tool

int main(int argc, char** argv) {
  using namespace zephrin::tool;
  // Comes before any command can run. A program may be started with argc 0 or a null argv[0], and
  // building a string from null is undefined, hence the fallback to "".
  toolArgv0 = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("zephrin-tool %s\n", zephrin::kVersion);
    return 0;
  }
  // argc is at least 2 here, so the range is valid; for a bare "zephrin-tool soak" both ends meet
  // and args is empty.
  const Args args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    // name is a std::string, so == compares the text and not the pointers.
    if (name == c.name) return c.run(args);
  }
  return UsageError("unknown command '" + name + "' (try --help)");
}
