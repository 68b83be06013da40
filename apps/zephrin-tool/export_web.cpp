// export web: a game folder as a web page. The page's runtime (index.html, zephrin.js,
// zephrin.wasm and whatever else `scripts/build web` puts beside them) is the same for every game;
// only the game's Data.bin next to it differs, so exporting is copying the runtime and the pack.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/pack_writer.h"
#include "tool.h"

namespace zephrin::tool {
namespace fs = std::filesystem;

namespace {

constexpr const char* kExportWebHelp =
    "usage: zephrin-tool export web GAME_DIR OUT_DIR [--runtime DIR] [--no-touch-controls]\n"
    "                                [--force]\n"
    "Writes a web page that plays the game in GAME_DIR (the folder holding Data.bin or Data/)\n"
    "into OUT_DIR: the page runtime (index.html, zephrin.js, zephrin.wasm), the page's settings\n"
    "(page.json) and the game's Data.bin, packed from Data/ when the game has no Data.bin. Any\n"
    "static file server can serve OUT_DIR. The runtime is taken from --runtime DIR, else\n"
    "$ZEPHRIN_WEB_RUNTIME, else share/zephrin/web beside the installed tool, else the build\n"
    "tree's build/web/page (made by scripts/build web).\n"
    "On touch screens the page shows on-screen controls (a d-pad, A, B, C and Start);\n"
    "--no-touch-controls leaves them out (for a game played with a keyboard or a pad only).\n"
    "OUT_DIR is empty, new or an earlier export; any other folder only with --force (never /).\n"
    "example: zephrin-tool export web games/demo/build out/web && python3 -m http.server -d "
    "out/web\n";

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

// Copies every file of the runtime into `outDir`, keeping its folders, except a Data.bin (a
// runtime folder that was served for testing may hold one; the game's own comes next).
void CopyRuntime(const fs::path& runtime, const fs::path& outDir) {
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(runtime)) {
    const fs::path relative = fs::relative(e.path(), runtime);
    if (relative == "Data.bin") continue;
    if (e.is_directory()) {
      fs::create_directories(outDir / relative);
    } else if (e.is_regular_file()) {
      fs::create_directories((outDir / relative).parent_path());
      fs::copy_file(e.path(), outDir / relative, fs::copy_options::overwrite_existing);
    }
  }
}

// The page's settings for this game, which page.js reads at start.
void WriteSettings(const fs::path& outDir, bool touchControls) {
  const fs::path path = outDir / "page.json";
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + path.string());
  std::fprintf(f, "{\"touchControls\": %s}\n", touchControls ? "true" : "false");
  if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path.string());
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
                  bool touchControls, bool force) {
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
    CopyRuntime(from, outDir);
    WriteSettings(outDir, touchControls);
    if (hasPack) {
      fs::copy_file(pack, temp, fs::copy_options::overwrite_existing);
    } else if (!data::WritePack(gameDir.string(), temp.string(), error)) {
      throw std::runtime_error("packing " + (gameDir / "Data").string() + ": " + error);
    }
    fs::rename(temp, out);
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
  bool touchControls = true;
  bool force = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kExportWebHelp, stdout);
      return 0;
    }
    if (args[i] == "--runtime") {
      if (i + 1 >= args.size()) return UsageError("export web: --runtime needs a folder");
      runtime = args[++i];
    } else if (args[i] == "--no-touch-controls") {
      touchControls = false;
    } else if (args[i] == "--force") {
      force = true;
    } else if (args[i].rfind("--", 0) == 0) {
      return UsageError("export web: unknown option " + args[i]);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2) {
    return UsageError(
        "usage: export web GAME_DIR OUT_DIR [--runtime DIR] [--no-touch-controls] (try --help)");
  }
  return ExportWebPage(positional[0], positional[1], runtime, touchControls, force);
}

}  // namespace zephrin::tool
