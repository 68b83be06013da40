// export windows: a game for players on Windows. OUT gets the player program named after the
// game, with the game's icon and version in its resources, the game's Data.bin beside it and a
// README; OUT.zip holds the same folder. The player plays the Data.bin beside it from whatever
// folder it is started, and writes nothing there.
//
//   OUT/TITLE.exe      the player program (TITLE: the game's title as a safe file name)
//   OUT/Data.bin       the game (packed from GAME_DIR/Data when GAME_DIR has no Data.bin)
//   OUT/README.txt     how to start and play it
//
// The resources are patched into a copy of the Windows player (no resource compiler needed),
// so the export works the same on Linux and on Windows.
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "authoring/files.h"
#include "authoring/png_io.h"
#include "authoring/windows_exe.h"
#include "authoring/zip_writer.h"
#include "base/version.h"
#include "tool.h"

namespace zephrin::tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExportWindowsAbout =
    "Writes a game that Windows players unzip and start: the folder OUT and OUT.zip, holding the\n"
    "player program named after the game's title (TITLE.exe, with GAME_DIR's icon.png, or a\n"
    "default icon, and version V, default 1.0.0, in its properties), the game's Data.bin\n"
    "(packed from GAME_DIR/Data when GAME_DIR has none) and a README for players.";

// The Windows player: --player, else zephrin.exe beside this tool (an installed Windows tool),
// else the Windows build's one beside this build (build/release/.. /windows).
fs::path FindWindowsPlayer(const std::string& given) {
  if (!given.empty()) return given;
  const fs::path dir = ToolDir();
  if (dir.empty()) return {};
  std::error_code ec;
  for (const fs::path& p : {dir / "zephrin.exe", dir.parent_path() / "windows" / "zephrin.exe"}) {
    if (fs::is_regular_file(p, ec)) return p;
  }
  return {};
}

// Notepad before Windows 10 shows only CR LF as line ends.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The title for the README: without control characters.
std::string PrintableTitle(const std::string& title) {
  std::string out;
  for (char c : title) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  }
  return out.empty() ? "A Zephrin Engine game" : out;
}

std::string Readme(const std::string& exe, const std::string& title) {
  return title +
         "\n\n"
         "Start the game by double-clicking " +
         exe +
         " in this folder. Keep Data.bin beside it: the\n"
         "program plays the Data.bin in its own folder, wherever it is started from, and "
         "writes\n"
         "nothing into the folder.\n\n"
         "Keys: arrow keys move, A, S or D jump, Enter picks and pauses (a game controller works\n"
         "too); Esc quits, F4 switches to full screen, F5 and F6 set up video, sound and "
         "controls,\n"
         "F1 shows the game's description.\n\n"
         "Windows may warn before it starts a program downloaded from the internet that it does\n"
         "not know: choose \"More info\" and \"Run anyway\" if you trust where the game came "
         "from.\n\n"
         "Made with Zephrin Engine " +
         kVersion + ".\n";
}

int ExportWindows(const fs::path& gameDir, fs::path out, const std::string& playerOption,
                  const std::string& version) {
  bool packed = false;
  if (const int status = CheckExportGame(gameDir, packed); status != 0) return status;
  std::error_code ec;
  const fs::path player = FindWindowsPlayer(playerOption);
  if (player.empty() || !fs::is_regular_file(player, ec)) {
    return UsageError(
        "no Windows player program: zephrin.exe is neither beside this tool nor in the "
        "build's windows folder (scripts/build windows makes it; or give one with --player "
        "FILE)");
  }
  if (const int status = CheckExportOut(out); status != 0) return status;
  // The program, its resources patched, before anything is written: a player without the
  // resources' room stops the export with nothing left behind.
  authoring::Bytes exe = authoring::ReadBytes(player);
  authoring::RgbaImage icon = fs::is_regular_file(gameDir / "icon.png", ec)
                                  ? authoring::ReadPng(gameDir / "icon.png")
                                  : DefaultIcon();
  const std::string title = GameTitle(gameDir);
  const std::string exeName = authoring::WindowsFileName(title) + ".exe";
  authoring::PatchWindowsPlayer(
      exe, icon, {title, version, exeName, std::string("Made with Zephrin Engine ") + kVersion});
  fs::create_directories(out);
  if (!WriteExportPack(gameDir, packed, out, "windows")) return 1;
  authoring::WriteFileAtomic(out / exeName, exe);
  authoring::WriteFileAtomic(out / "README.txt", WithCrLf(Readme(exeName, PrintableTitle(title))));

  const fs::path archive = out.string() + ".zip";
  authoring::WriteZip(out, archive, static_cast<long long>(std::time(nullptr)));
  std::printf("%s: %s (start %s)\n%s\n", PrintableTitle(title).c_str(), out.string().c_str(),
              (out / exeName).string().c_str(), archive.string().c_str());
  return 0;
}

}  // namespace

int ExportWindowsCommand(const Args& args) {
  std::vector<std::string> positional;
  std::string player, version = "1.0.0";
  app::CommandParser p("zephrin-tool export windows", "GAME_DIR OUT [--player FILE] [--version V]",
                       kExportWindowsAbout);
  p.Value("--player", player, "FILE",
          "the Windows player program (default: the zephrin.exe beside this tool\n"
          "or in the build's windows folder, build/windows)");
  p.Value("--version", version, "V", "the version in the program's properties (default 1.0.0)");
  p.Footer("example: zephrin-tool export windows games/demo/build out/lantern");
  if (const int status = ReadArgs(p, "export windows", args, positional); status != kGoOn) {
    return status;
  }
  if (positional.size() != 2) {
    return UsageError("usage: export windows GAME_DIR OUT (try --help)");
  }
  if (version.empty() || version.find_first_not_of("0123456789.") != std::string::npos) {
    return UsageError("--version takes numbers with dots, like 1.2.0, not '" + version + "'");
  }
  try {
    return ExportWindows(positional[0], positional[1], player, version);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zephrin-tool: export windows: %s\n", e.what());
    return 1;
  }
}

}  // namespace zephrin::tool
