// export web: a game folder as a web page. The page's runtime (index.html, zephrin.js,
// zephrin.wasm and whatever else `scripts/build web` puts beside them) is the same for every game;
// the game's own files beside it are its Data.bin, the page's settings (page.json, with the
// pack's size and CRC-32 so that the page can tell a download cut short or damaged), the icons
// and the web app manifest (the page installs to a phone's home screen). The runtime's service
// worker (sw.js, the page kept for playing offline) is left out with --no-offline.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "authoring/png_io.h"
#include "data/pack_writer.h"
#include "tool.h"

namespace zephrin::tool {
namespace fs = std::filesystem;

namespace {

constexpr const char* kExportWebAbout =
    "Writes a web page that plays the game in GAME_DIR (the folder holding Data.bin or Data/)\n"
    "into OUT_DIR: the page runtime (index.html, zephrin.js, zephrin.wasm), the page's settings\n"
    "(page.json), the game's icon (GAME_DIR's icon.png, or a default one) in three sizes, a web\n"
    "app manifest and the game's Data.bin, packed from Data/ when the game has no Data.bin. Any\n"
    "static file server can serve OUT_DIR (https, for the page to install and play offline).\n"
    "After a first visit the page plays offline too (its service worker, sw.js, keeps it and\n"
    "takes each new export from the server when it answers). On touch screens the page shows\n"
    "on-screen controls (a d-pad, A, B, C and Start).\n"
    "OUT_DIR is empty, new or an earlier export; any other folder only with --force (never /).";

// The files without which a folder is not a page runtime.
constexpr const char* kRuntimeFiles[] = {"index.html", "zephrin.js", "zephrin.wasm"};

bool IsRuntime(const fs::path& dir) {
  std::error_code ec;
  for (const char* name : kRuntimeFiles) {
    if (!fs::is_regular_file(dir / name, ec)) return false;
  }
  return true;
}

std::string RuntimeFileList() {
  std::string list;
  for (const char* name : kRuntimeFiles) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// Finds the runtime folder. A folder the user named (--runtime or the environment) must be a
// runtime; the places beside the tool are only looked at. Empty with `error` when none is found.
fs::path FindRuntime(const std::string& option, std::string& error) {
  std::string named = option;
  std::string how = "--runtime";
  if (named.empty()) {
    const char* env = std::getenv("ZEPHRIN_WEB_RUNTIME");
    if (env != nullptr && *env != '\0') {
      named = env;
      how = "ZEPHRIN_WEB_RUNTIME";
    }
  }
  if (!named.empty()) {
    if (IsRuntime(named)) return named;
    error = how + " '" + named + "' is not a web page runtime (it needs " + RuntimeFileList() + ")";
    return {};
  }
  const fs::path toolDir = ToolExecutable().parent_path();
  const fs::path places[] = {toolDir / ".." / "share" / "zephrin" / "web",
                             toolDir / ".." / "web" / "page"};
  for (const fs::path& p : places) {
    if (!toolDir.empty() && IsRuntime(p)) return p.lexically_normal();
  }
  error = "no web page runtime found (build it with scripts/build web, or give --runtime DIR)";
  return {};
}

// The runtime's service worker, which keeps the page for offline play.
constexpr const char* kServiceWorker = "sw.js";

// The game's own files: a runtime folder that was served for testing may hold them, and the
// game's own come next.
bool IsGameFile(const fs::path& relative) {
  static constexpr const char* kNames[] = {"Data.bin",     "page.json",    "icon.png",
                                           "icon-192.png", "icon-512.png", "manifest.webmanifest"};
  for (const char* name : kNames) {
    if (relative == name) return true;
  }
  return false;
}

// Copies every file of the runtime into `outDir`, keeping its folders, except the game's own
// and, without `offline`, the service worker.
void CopyRuntime(const fs::path& runtime, const fs::path& outDir, bool offline) {
  std::error_code ec;
  if (!offline) fs::remove(outDir / kServiceWorker, ec);  // left by an earlier export
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(runtime)) {
    const fs::path relative = fs::relative(e.path(), runtime);
    if (IsGameFile(relative) || (!offline && relative == kServiceWorker)) continue;
    if (e.is_directory()) {
      fs::create_directories(outDir / relative);
    } else if (e.is_regular_file()) {
      fs::create_directories((outDir / relative).parent_path());
      fs::copy_file(e.path(), outDir / relative, fs::copy_options::overwrite_existing);
    }
  }
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The size and CRC-32 (8 lower-case hex digits) of a file.
nlohmann::json PackRecord(const fs::path& pack) {
  std::ifstream in(pack, std::ios::binary);
  std::vector<char> chunk(1 << 16);
  uLong crc = crc32(0L, Z_NULL, 0);
  uint64_t bytes = 0;
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<uInt>(in.gcount());
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), got);
    bytes += got;
  }
  if (in.bad()) throw std::runtime_error("cannot read " + pack.string());
  char hex[9];
  std::snprintf(hex, sizeof(hex), "%08lx", static_cast<unsigned long>(crc & 0xFFFFFFFFu));
  return {{"bytes", bytes}, {"crc32", hex}};
}

// The page's settings for this game, which page.js reads at start.
void WriteSettings(const fs::path& outDir, bool touchControls, bool offline) {
  const nlohmann::json settings = {{"touchControls", touchControls},
                                   {"offline", offline},
                                   {"pack", PackRecord(outDir / "Data.bin")}};
  WriteText(outDir / "page.json", settings.dump() + "\n");
}

// `icon` scaled to `size` x `size`, nearest pixel (icons are pixel art).
authoring::RgbaImage ScaledIcon(const authoring::RgbaImage& icon, int size) {
  authoring::RgbaImage out;
  out.width = out.height = size;
  out.pixels.resize(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t* from = icon.At(x * icon.width / size, y * icon.height / size);
      std::copy(from, from + 4, &out.pixels[(static_cast<size_t>(y) * size + x) * 4]);
    }
  }
  return out;
}

// The favicon (the game's icon.png as it is, or the default one), the home screen's sizes of it
// and the web app manifest naming the game.
void WriteIconsAndManifest(const fs::path& gameDir, const fs::path& outDir) {
  std::error_code ec;
  const fs::path own = gameDir / "icon.png";
  authoring::RgbaImage icon;
  if (fs::is_regular_file(own, ec)) {
    icon = authoring::ReadPng(own);  // refuses a file that is not a PNG, naming it
    fs::copy_file(own, outDir / "icon.png", fs::copy_options::overwrite_existing);
  } else {
    icon = DefaultIcon();
    authoring::WritePng(outDir / "icon.png", icon);
  }
  nlohmann::json icons = nlohmann::json::array();
  for (const int size : {192, 512}) {
    const std::string name = "icon-" + std::to_string(size) + ".png";
    authoring::WritePng(outDir / name, ScaledIcon(icon, size));
    icons.push_back({{"src", name},
                     {"sizes", std::to_string(size) + "x" + std::to_string(size)},
                     {"type", "image/png"}});
  }
  const std::string title = GameTitle(outDir);
  const nlohmann::json manifest = {{"name", title},
                                   {"short_name", title},
                                   {"start_url", "./"},
                                   {"scope", "./"},
                                   {"display", "fullscreen"},
                                   {"background_color", "#000000"},
                                   {"theme_color", "#000000"},
                                   {"icons", icons}};
  // Titles come from the game's data: the JSON writer escapes them; invalid UTF-8 becomes U+FFFD.
  WriteText(outDir / "manifest.webmanifest",
            manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

// Why the page may not be written into `outDir`; empty when it may. The root folder never; a
// folder that holds anything but an earlier export (its page.json beside index.html) only with
// `force`, since the export replaces files of the same names without a word.
std::string RefusedOutput(const fs::path& outDir, bool force) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(outDir, ec), ec);
  if (!ec && resolved == resolved.root_path()) {
    return "refusing to write a web page into the root folder '" + resolved.string() + "'";
  }
  if (force || !fs::exists(outDir, ec) || fs::is_empty(outDir, ec)) return "";
  if (!fs::is_directory(outDir, ec)) return "'" + outDir.string() + "' is not a folder";
  if (fs::is_regular_file(outDir / "page.json", ec) &&
      fs::is_regular_file(outDir / "index.html", ec)) {
    return "";
  }
  return "'" + outDir.string() +
         "' is not empty and holds no earlier export (give --force to write into it)";
}

}  // namespace

int ExportWebPage(const fs::path& gameDir, const fs::path& outDir, const std::string& runtime,
                  bool touchControls, bool force, bool offline) {
  std::error_code ec;
  if (!fs::is_directory(gameDir, ec)) {
    return UsageError("export web: '" + gameDir.string() + "' is not a folder");
  }
  const fs::path pack = gameDir / "Data.bin";
  const bool hasPack = fs::is_regular_file(pack, ec);
  if (!hasPack && !fs::is_directory(gameDir / "Data", ec)) {
    return UsageError("export web: '" + gameDir.string() +
                      "' holds no game (neither Data.bin nor " + "Data/)");
  }
  std::string error;
  const fs::path from = FindRuntime(runtime, error);
  if (from.empty()) return UsageError("export web: " + error);
  if (const std::string why = RefusedOutput(outDir, force); !why.empty()) {
    return UsageError("export web: " + why);
  }

  // The pack is written under a temporary name and renamed when complete, so a failed export
  // never leaves a half-written Data.bin that the page would report as broken.
  const fs::path out = outDir / "Data.bin";
  fs::path temp = out;
  temp += ".tmp";
  try {
    fs::create_directories(outDir);
    CopyRuntime(from, outDir, offline);
    if (hasPack) {
      fs::copy_file(pack, temp, fs::copy_options::overwrite_existing);
    } else if (!data::WritePack(gameDir.string(), temp.string(), error)) {
      throw std::runtime_error("packing " + (gameDir / "Data").string() + ": " + error);
    }
    fs::rename(temp, out);
    WriteSettings(outDir, touchControls, offline);
    WriteIconsAndManifest(gameDir, outDir);
  } catch (const std::exception& e) {
    fs::remove(temp, ec);
    std::fprintf(stderr, "zephrin-tool: export web: %s\n", e.what());
    return 1;
  }
  std::printf("wrote the web page of %s to %s (%s Data.bin; runtime from %s)\n",
              gameDir.string().c_str(), outDir.string().c_str(), hasPack ? "copied" : "packed",
              from.string().c_str());
  return 0;
}

int ExportWebCommand(const Args& args) {
  std::vector<std::string> positional;
  std::string runtime;
  bool noTouchControls = false, force = false, noOffline = false;
  app::CommandParser p("zephrin-tool export web",
                       "GAME_DIR OUT_DIR [--runtime DIR] [--no-touch-controls]\n"
                       "                               [--force] [--no-offline]",
                       kExportWebAbout);
  p.Value("--runtime", runtime, "DIR",
          "the page runtime (default: $ZEPHRIN_WEB_RUNTIME, else share/zephrin/web\n"
          "beside the installed tool, else the build tree's build/web/page, made by\n"
          "scripts/build web)",
          "needs a folder");
  p.Flag("--no-touch-controls", noTouchControls,
         "no on-screen controls (a game played with a keyboard or a pad only)");
  p.Flag("--force", force, "write into a folder that holds something else");
  p.Flag("--no-offline", noOffline, "leave out the service worker that keeps the page offline");
  p.Footer(
      "example: zephrin-tool export web games/demo/build out/web && python3 -m http.server -d "
      "out/web");
  if (const int status = ReadArgs(p, "export web", args, positional); status != kGoOn) {
    return status;
  }
  if (positional.size() != 2) {
    return UsageError(
        "usage: export web GAME_DIR OUT_DIR [--runtime DIR] [--no-touch-controls] [--force] "
        "[--no-offline] (try --help)");
  }
  return ExportWebPage(positional[0], positional[1], runtime, !noTouchControls, force, !noOffline);
}

}  // namespace zephrin::tool
