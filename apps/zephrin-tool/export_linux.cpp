// export linux: a game bundle for players on Linux. OUT gets the player program, the game's
// Data.bin, a launcher that works from any folder, a desktop entry, an icon and a README;
// OUT.tar.gz holds the same folder.
//
//   OUT/NAME           the launcher (NAME is OUT's own name)
//   OUT/NAME.desktop   the desktop entry (the launcher's --install-menu-entry writes it with paths)
//   OUT/icon.png       the game's icon.png, or one drawn here
//   OUT/README.txt     how to start it and what it needs from the system
//   OUT/Data.bin       the game (packed from GAME_DIR/Data when GAME_DIR has no Data.bin)
//   OUT/bin/zephrin    the player program
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "authoring/files.h"
#include "authoring/png_io.h"
#include "base/version.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "data/pack_writer.h"
#include "tool.h"

namespace zephrin::tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExportLinuxAbout =
    "Writes a bundle that players unpack and start: the folder OUT and OUT.tar.gz, holding the\n"
    "player program, the game's Data.bin (packed from GAME_DIR/Data when GAME_DIR has none), a\n"
    "launcher named after OUT that works from any folder, a desktop entry, an icon (GAME_DIR's\n"
    "icon.png, or a default one) and a README naming what the game needs from the system.\n"
    "A title that is no printable ASCII is refused.";

// What the player program needs from the system, by the Debian package that brings it. The
// bundle test holds this list to the libraries the player is linked against.
constexpr const char* kSystemNeeds =
    "  - SDL2 and SDL2_mixer (Debian and Ubuntu: libsdl2-2.0-0 libsdl2-mixer-2.0-0)\n"
    "  - OpenGL (libgl1 and a driver such as libgl1-mesa-dri)\n"
    "  - libpng, pugixml, zlib and stb (libpng16-16 libpugixml1v5 zlib1g libstb0)\n"
    "  - libsndfile and libsamplerate (libsndfile1 libsamplerate0)\n"
    "  - the C and C++ runtimes (libc6 libstdc++6 libgcc-s1), present on every system\n";

// The player program to bundle: --player, else the one beside this tool (in a build folder its
// copy without symbols, a tenth of the size), else `zephrin` on PATH.
fs::path FindPlayer(const std::string& given) {
  if (!given.empty()) return given;
  std::error_code ec;
  const fs::path stripped = ToolDir() / "stripped/zephrin";
  if (!ToolDir().empty() && fs::is_regular_file(stripped, ec)) return stripped;
  const fs::path beside = ToolDir() / "zephrin";
  if (!ToolDir().empty() && fs::is_regular_file(beside, ec)) return beside;
  if (const char* path = std::getenv("PATH")) {
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
      if (!dir.empty() && fs::is_regular_file(fs::path(dir) / "zephrin", ec))
        return fs::path(dir) / "zephrin";
    }
  }
  return {};
}

}  // namespace

std::string GameTitle(const fs::path& bundle) {
  auto pack = std::make_unique<data::DataPack>();
  pack->root = bundle.string();
  data::DetectPack(*pack, "Data.bin");
  auto config = std::make_unique<data::GameConfig>();
  data::ReadGameConfig(*config, *pack);
  return config->title;
}

authoring::RgbaImage DefaultIcon() {
  authoring::RgbaImage icon;
  icon.width = icon.height = 64;
  icon.pixels.assign(64 * 64 * 4, 0);
  auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = &icon.pixels[(static_cast<size_t>(y) * 64 + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
  };
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool corner = std::min(x, 63 - x) + std::min(y, 63 - y) < 6;
      if (!corner) put(x, y, 28, 34 + y / 2, 72 + y);
      const int dx = x - 32, dy = y - 36;
      if (dx * dx + dy * dy < 13 * 13) put(x, y, 255, 196 - (dx * dx + dy * dy) / 3, 64);
      if (y >= 18 && y < 22 && dx > -10 && dx < 10) put(x, y, 40, 30, 24);    // the cap
      if (y >= 50 && y < 54 && dx > -12 && dx < 12) put(x, y, 40, 30, 24);    // the base
      if (y >= 10 && y < 18 && (dx == -2 || dx == 2)) put(x, y, 40, 30, 24);  // the handle
      if (y == 10 && dx > -3 && dx < 3) put(x, y, 40, 30, 24);
    }
  }
  return icon;
}

int CheckExportGame(const fs::path& gameDir, bool& packed) {
  std::error_code ec;
  if (!fs::is_directory(gameDir, ec))
    return UsageError("'" + gameDir.string() + "' is not a folder");
  packed = fs::is_regular_file(gameDir / "Data.bin", ec);
  if (!packed && !fs::is_directory(gameDir / "Data", ec)) {
    return UsageError("'" + gameDir.string() + "' holds neither Data.bin nor Data/");
  }
  return 0;
}

int CheckExportOut(fs::path& out) {
  out = out.lexically_normal();
  if (out.filename().empty()) out = out.parent_path();
  const std::string name = out.filename().string();
  if (name.empty() || name == "." || name == "..") return UsageError("OUT must name a folder");
  std::error_code ec;
  if (fs::exists(out, ec) && !fs::is_empty(out, ec)) {
    return UsageError("'" + out.string() + "' exists and is not empty");
  }
  return 0;
}

bool WriteExportPack(const fs::path& gameDir, bool packed, const fs::path& out, const char* kind) {
  if (packed) {
    fs::copy_file(gameDir / "Data.bin", out / "Data.bin", fs::copy_options::overwrite_existing);
    return true;
  }
  std::string error;
  if (data::WritePack(gameDir.string(), (out / "Data.bin").string(), error)) return true;
  std::fprintf(stderr, "zephrin-tool: export %s: %s\n", kind, error.c_str());
  return false;
}

namespace {
// Why the game's title cannot go into the bundle's files; empty when it can. The rule `check`
// holds a title to: printable ASCII only (the engine's font has nothing else). A control byte
// would end the launcher's comment line, making the rest of the title a command the player's
// shell runs, or end the desktop entry's Name line.
std::string TitleProblem(const std::string& title) {
  for (unsigned char c : title) {
    if (c < 32 || c > 126) {
      return "the game's title holds a byte that is no printable ASCII (" + std::to_string(c) +
             "); zephrin-tool check reports it too";
    }
  }
  return "";
}

// Text for a line of sh (a comment) or of a desktop entry: every control byte becomes a space,
// whatever the title rule above lets through.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return text;
}

// A desktop entry's string value: one line, with the backslash escaped as the format wants.
std::string DesktopValue(const std::string& text) {
  std::string out;
  for (char c : OneLine(text)) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// Every @NAME@ and @TITLE@ in `text` replaced.
std::string Fill(std::string text, const std::string& name, const std::string& title) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"@NAME@", name},
                                   std::pair<std::string, std::string>{"@TITLE@", title}}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      text.replace(at, key.size(), value);
      at += value.size();
    }
  }
  return text;
}

// The launcher finds itself through readlink, so a link to it or a start from another folder
// still plays the game beside it. The menu entry it writes quotes the folder as desktop entries
// want it (\\ before " ` $ and \ inside the double quotes).
constexpr const char* kLauncher = R"sh(#!/bin/sh
# Starts @TITLE@ from the folder this script lies in, whatever folder it is started from.
# Options go to the player program (bin/zephrin --help lists them).
# --install-menu-entry puts the game in the desktop's menu instead.
here=$(dirname "$(readlink -f "$0")")
if [ "$1" = --install-menu-entry ]; then
  apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
  mkdir -p "$apps" || exit 1
  quoted=$(printf '%s' "$here" | sed 's/["`$\\]/\\\\&/g')
  {
    grep -v -e '^Exec=' -e '^Icon=' -e '^#' "$here/@NAME@.desktop"
    printf 'Exec="%s/@NAME@"\nIcon=%s/icon.png\n' "$quoted" "$here"
  } >"$apps/@NAME@.desktop" || exit 1
  echo "added $apps/@NAME@.desktop"
  exit 0
fi
exec "$here/bin/zephrin" --scale 0 "$@" "$here"
)sh";

std::string DesktopEntry(const std::string& name, const std::string& title) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         DesktopValue(title) +
         "\n"
         "Comment=A platform game made with Zephrin Engine\n"
         "# './" +
         name +
         " --install-menu-entry' writes this entry with the bundle's own paths to the menu\n"
         "Exec=" +
         name +
         "\n"
         "Icon=icon.png\n"
         "Terminal=false\n"
         "Categories=Game;ArcadeGame;\n";
}

// The game's own controls, as its project's manifest (zephrin.json in GAME_DIR or the folder
// above it, for a build output) words them in "controls"; empty when it does not.
std::string ManifestControls(fs::path gameDir) {
  gameDir = gameDir.lexically_normal();
  if (gameDir.filename().empty()) gameDir = gameDir.parent_path();
  for (const fs::path& manifest :
       {gameDir / "zephrin.json", gameDir.parent_path() / "zephrin.json"}) {
    std::error_code ec;
    if (!fs::is_regular_file(manifest, ec)) continue;
    const authoring::Bytes bytes = authoring::ReadBytes(manifest);
    const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_object() && j.contains("controls") && j["controls"].is_string()) {
      return j["controls"].get<std::string>();
    }
    return "";
  }
  return "";
}

std::string Readme(const std::string& name, const std::string& title, const std::string& controls) {
  return title +
         "\n\n"
         "Start the game with the program '" +
         name +
         "' in this folder (from a file manager, or from a\n"
         "terminal in any folder, e.g. ./" +
         name + "). './" + name + " --install-menu-entry' adds it to the desktop's menu.\n\n" +
         (controls.empty() ? std::string("Controls: the arrow keys, A, S, D and Enter (or a game "
                                         "controller), as the game uses them.\n")
                           : "Controls: " + controls + "\n") +
         "Esc quits, F4 switches to full screen, F5 and F6 set up video, sound and controls,\n"
         "F1 shows the game's description. The window opens as large as the screen holds;\n"
         "--scale 1 gives the game's own size.\n\n"
         "It needs from the system:\n" +
         kSystemNeeds +
         "\n"
         "Made with Zephrin Engine " +
         kVersion + " (bin/zephrin is its player program).\n";
}

// The bundle as OUT.tar.gz: a ustar archive of OUT's files under the folder OUT's name, with
// their permission bits, compressed with zlib's gzip writer.
bool WriteTarGz(const fs::path& dir, const fs::path& out, std::string& error) {
  std::vector<fs::path> entries;
  for (const auto& e : fs::recursive_directory_iterator(dir)) entries.push_back(e.path());
  std::sort(entries.begin(), entries.end());
  gzFile gz = gzopen(out.string().c_str(), "wb9");
  if (gz == nullptr) {
    error = "cannot write " + out.string();
    return false;
  }
  bool ok = true;
  auto write = [&](const void* p, size_t n) {
    ok = ok && gzwrite(gz, p, static_cast<unsigned>(n)) == static_cast<int>(n);
  };
  const std::string top = dir.filename().string();
  std::vector<fs::path> all = {dir};
  all.insert(all.end(), entries.begin(), entries.end());
  for (const fs::path& p : all) {
    const bool isDir = fs::is_directory(p);
    std::string name = top;
    if (p != dir) name += "/" + fs::relative(p, dir).generic_string();
    if (isDir) name += "/";
    char h[512] = {};
    std::string prefix;
    if (name.size() > 99) {  // ustar keeps a long path as a prefix folder and a name
      const size_t cut = name.rfind('/', name.size() - 2);
      prefix = name.substr(0, cut);
      name = name.substr(cut + 1);
      if (prefix.size() > 154 || name.size() > 99) {
        error = "path too long for a tar archive: " + p.string();
        gzclose(gz);
        return false;
      }
    }
    std::memcpy(h, name.data(), name.size());
    const auto perms = fs::status(p).permissions();
    const unsigned mode = static_cast<unsigned>(perms) & 0777;
    const uintmax_t size = isDir ? 0 : fs::file_size(p);
    std::snprintf(h + 100, 8, "%07o", mode);
    std::snprintf(h + 108, 8, "%07o", 0);
    std::snprintf(h + 116, 8, "%07o", 0);
    std::snprintf(h + 124, 12, "%011llo", static_cast<unsigned long long>(size));
    std::snprintf(h + 136, 12, "%011llo", static_cast<unsigned long long>(std::time(nullptr)));
    h[156] = isDir ? '5' : '0';
    std::memcpy(h + 257, "ustar", 6);
    std::memcpy(h + 263, "00", 2);
    std::memcpy(h + 345, prefix.data(), prefix.size());
    std::memset(h + 148, ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    std::snprintf(h + 148, 8, "%06o", sum);
    write(h, 512);
    if (!isDir) {
      const authoring::Bytes bytes = authoring::ReadBytes(p);
      write(bytes.data(), bytes.size());
      const char pad[512] = {};
      if (bytes.size() % 512) write(pad, 512 - bytes.size() % 512);
    }
  }
  const char end[1024] = {};
  write(end, sizeof end);
  if (gzclose(gz) != Z_OK) ok = false;
  if (!ok) error = "cannot write " + out.string();
  return ok;
}

int ExportLinux(const fs::path& gameDir, fs::path out, const std::string& playerOption,
                bool force) {
  bool packed = false;
  if (const int status = CheckExportGame(gameDir, packed); status != 0) return status;
  std::error_code ec;
  const fs::path player = FindPlayer(playerOption);
  if (player.empty() || !fs::is_regular_file(player, ec)) {
    return UsageError("no player program: zephrin is neither beside this tool nor on PATH " +
                      std::string("(give one with --player FILE)"));
  }
  if (const int status = CheckExportOut(out); status != 0) return status;
  const std::string name = out.filename().string();
  const fs::path archive = out.string() + ".tar.gz";
  if (!force && fs::symlink_status(archive, ec).type() != fs::file_type::not_found) {
    return UsageError("'" + archive.string() + "' exists (give --force to replace it)");
  }
  // The title is read before anything is written, from the game's own pack or configuration.
  const std::string titleProblem = TitleProblem(GameTitle(gameDir));
  if (!titleProblem.empty()) return UsageError("export linux: " + titleProblem);
  fs::create_directories(out / "bin");

  if (!WriteExportPack(gameDir, packed, out, "linux")) return 1;
  fs::copy_file(player, out / "bin/zephrin", fs::copy_options::overwrite_existing);
  const auto exec = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                    fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(out / "bin/zephrin", exec);

  if (fs::is_regular_file(gameDir / "icon.png", ec)) {
    authoring::ReadPng(gameDir / "icon.png");  // refuses a file that is not a PNG, naming it
    fs::copy_file(gameDir / "icon.png", out / "icon.png", fs::copy_options::overwrite_existing);
  } else {
    authoring::WritePng(out / "icon.png", DefaultIcon());
  }

  const std::string title = GameTitle(out);
  authoring::WriteFileAtomic(out / name, Fill(kLauncher, name, OneLine(title)));
  fs::permissions(out / name, exec);
  authoring::WriteFileAtomic(out / (name + ".desktop"), DesktopEntry(name, title));
  authoring::WriteFileAtomic(out / "README.txt", Readme(name, title, ManifestControls(gameDir)));

  std::string error;
  if (force) fs::remove(archive, ec);
  if (!WriteTarGz(out, archive, error)) {
    std::fprintf(stderr, "zephrin-tool: export linux: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %s (start it with %s/%s)\n%s\n", title.c_str(), out.string().c_str(),
              out.string().c_str(), name.c_str(), archive.string().c_str());
  return 0;
}

}  // namespace

int ExportLinuxCommand(const Args& args) {
  std::vector<std::string> positional;
  std::string player;
  bool force = false;
  app::CommandParser p("zephrin-tool export linux", "GAME_DIR OUT [--player FILE] [--force]",
                       kExportLinuxAbout);
  p.Value("--player", player, "FILE", "the player program (default: the zephrin beside this tool)",
          "needs a file");
  p.Flag("--force", force, "replace an existing OUT.tar.gz");
  p.Footer("example: zephrin-tool export linux games/demo/build out/lantern");
  if (const int status = ReadArgs(p, "export linux", args, positional); status != kGoOn) {
    return status;
  }
  if (positional.size() != 2) return UsageError("usage: export linux GAME_DIR OUT (try --help)");
  try {
    return ExportLinux(positional[0], positional[1], player, force);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zephrin-tool: export linux: %s\n", e.what());
    return 1;
  }
}

}  // namespace zephrin::tool
