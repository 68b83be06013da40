// zephrin-tool subcommands. Each takes the arguments after its name and returns the exit status:
// 0 done, 1 done with problems reported, 2 wrong arguments (with a one-line message on stderr).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/command_line.h"

namespace zephrin::authoring {
struct RgbaImage;
}

namespace zephrin::tool {

using Args = std::vector<std::string>;

int RunCommand(const Args& args);
int SoakCommand(const Args& args);
int PackCommand(const Args& args);
int UnpackCommand(const Args& args);
int CompileCommand(const Args& args);
int CheckCommand(const Args& args);
int MakeVideoCommand(const Args& args);
// The script debugger's adapter (dap.cpp).
int DapCommand(const Args& args);
// Asset builders for game authors (authoring.cpp).
int PaletteCommand(const Args& args);
int SpritesCommand(const Args& args);
int TilesCommand(const Args& args);
int StageCommand(const Args& args);
int ConfigCommand(const Args& args);
int AnimCommand(const Args& args);
int RenderActCommand(const Args& args);
int BuildCommand(const Args& args);
int NewCommand(const Args& args);
int TiledProjectCommand(const Args& args);
// lsp: the language server over stdin and stdout (lsp.cpp).
int LspCommand(const Args& args);
// export KIND ...: a game made ready to hand out, one kind per target (dispatched in main.cpp,
// each kind in export_KIND.cpp).
int ExportCommand(const Args& args);
int ExportLinuxCommand(const Args& args);
int ExportWebCommand(const Args& args);
int ExportWindowsCommand(const Args& args);

// Writes the web page of the game in `gameDir` into `outDir`, with the page runtime from
// `runtime` (empty: looked up as export web --help says) and the page's settings in page.json
// (`touchControls`: on-screen controls on touch screens; `offline`: the service worker that
// keeps the page for playing offline). Returns the exit status and prints as the export
// command does; `zephrin-tool build --web` calls it too. Refuses the root folder, and a
// non-empty folder that holds no earlier export unless `force`.
int ExportWebPage(const std::filesystem::path& gameDir, const std::filesystem::path& outDir,
                  const std::string& runtime, bool touchControls = true, bool force = false,
                  bool offline = true);

// The title in the game configuration of the game whose Data.bin or Data/ is in `bundle`
// ("Zephrin Engine" when it has none).
std::string GameTitle(const std::filesystem::path& bundle);
// A 64 x 64 icon for games without one: a lit lantern on a dusk-blue tile.
authoring::RgbaImage DefaultIcon();

// What the desktop exports check before they write anything. The game folder holds Data.bin or
// Data/ (`packed`: Data.bin); OUT, once normalised without a trailing slash, names a folder that
// is missing or empty. Each returns 0, or UsageError's status having said what is wrong.
int CheckExportGame(const std::filesystem::path& gameDir, bool& packed);
int CheckExportOut(std::filesystem::path& out);
// OUT/Data.bin: a copy of the game's Data.bin when `packed`, else its Data/ packed. False, said on
// stderr as from `export KIND`, when it cannot be packed.
bool WriteExportPack(const std::filesystem::path& gameDir, bool packed,
                     const std::filesystem::path& out, const char* kind);

// The running tool's own file (absolute), to find what is installed beside it; empty when it
// cannot be told.
std::filesystem::path ToolExecutable();

// Checks the game in `dataDir` and prints the findings as `check` does; returns its exit status.
// A file built from a source (the build's record says which) is named by that source, as the
// author wrote it. `packNote`: say when Data.bin hides loose files (build, which packed them a
// moment ago, does not).
int ReportCheck(const std::string& dataDir, bool packNote = true);

// Prints "zephrin-tool: MESSAGE" on stderr and returns 2.
int UsageError(const std::string& message);

// Reads a command's arguments with `parser` (which names the command's options), the words that
// are no option into `positional`. kGoOn (-1) when the command is to run; otherwise its exit
// status, after printing the help on stdout (0) or "zephrin-tool: COMMAND: MISTAKE" (2).
constexpr int kGoOn = -1;
int ReadArgs(app::CommandParser& parser, const std::string& command, const Args& args,
             std::vector<std::string>& positional);

// The folder that holds this program (found through the system, not the command line); empty
// where the system cannot tell.
std::filesystem::path ToolDir();

// Reads a whole text file. False when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

}  // namespace zephrin::tool
