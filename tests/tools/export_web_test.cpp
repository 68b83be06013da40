// zephrin-tool export web, run as the separate program a user runs: the page folder it writes
// (the runtime's files as they are, the game's Data.bin copied or packed from Data/), where it
// takes the runtime from (installed beside the tool, the build tree, the environment, --runtime),
// its errors, and `build --web` / the manifest's "web" key.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "authoring/png_io.h"
#include "data/pack_writer.h"
#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::ReadFile;
using testing::RunTool;
using testing::TempDir;
using testing::WriteFile;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string Text(const fs::path& p) {
  const Bytes b = ReadFile(p);
  return std::string(b.begin(), b.end());
}

// A page runtime whose files say which one it is, with a file in a subfolder and a stale
// Data.bin that an export must not take.
void WriteRuntime(const fs::path& dir, const std::string& name) {
  WriteFile(dir / "index.html", "<title>" + name + "</title>");
  WriteFile(dir / "zephrin.js", "// " + name);
  WriteFile(dir / "zephrin.wasm", Bytes{0, 'a', 's', 'm', 1, 0, 0, 0});
  WriteFile(dir / "sw.js", "// offline copy of " + name);
  WriteFile(dir / "audio" / "player.js", "// module player of " + name);
  WriteFile(dir / "Data.bin", "not this game");
}

// A game folder with only Data/ (a configuration and one more file).
void WriteLooseGame(const fs::path& dir) {
  testing::GameConfigDesc desc;
  desc.title = "Exported";
  testing::WriteGameConfig(dir, desc);
  WriteFile(dir / "Data" / "Music" / "Tune.ogg", "OggS and more");
}

// The page settings an export wrote.
nlohmann::json Settings(const fs::path& out) {
  return nlohmann::json::parse(Text(out / "page.json"));
}

// Runs a command line through the shell; the exit status, stderr in `err`.
int Shell(const std::string& command, std::string* err = nullptr) {
  TempDir capture;
  const int raw =
      std::system((command + " >/dev/null 2>" + Q(capture.path() / "err") + " </dev/null").c_str());
  if (err != nullptr) *err = Text(capture.path() / "err");
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ExportWeb, WritesTheRuntimeAndTheGamesPack) {
  TempDir dir;
  WriteRuntime(dir.path() / "runtime", "runtime");
  WriteLooseGame(dir.path() / "loose");
  WriteLooseGame(dir.path() / "packed");
  std::string error;
  ASSERT_TRUE(data::WritePack((dir.path() / "packed").string(),
                              (dir.path() / "packed" / "Data.bin").string(), error));
  // The packed game's Data/ differs from its Data.bin: the pack is what the page gets.
  WriteFile(dir.path() / "packed" / "Data" / "Music" / "Tune.ogg", "changed since packing");
  ASSERT_TRUE(
      data::WritePack((dir.path() / "loose").string(), (dir.path() / "loose.bin").string(), error));

  struct Case {
    const char* game;
    fs::path wantPack;
    const char* option;
    bool wantTouch, wantOffline;  // page.json
  } cases[] = {
      {"packed", dir.path() / "packed" / "Data.bin", "", true, true},
      {"loose", dir.path() / "loose.bin", " --no-touch-controls", false, true},
      {"packed", dir.path() / "packed" / "Data.bin", " --no-offline", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game) + c.option);
    const fs::path out = dir.path() / "out" / c.game;
    std::string err;
    ASSERT_EQ(RunTool("export web " + Q(dir.path() / c.game) + " " + Q(out) + " --runtime " +
                          Q(dir.path() / "runtime") + c.option,
                      nullptr, &err),
              0)
        << err;
    const nlohmann::json settings = Settings(out);
    EXPECT_EQ(settings["touchControls"], c.wantTouch);
    EXPECT_EQ(settings["offline"], c.wantOffline);
    // The pack as exported, which the page checks its download against.
    EXPECT_EQ(settings["pack"]["bytes"], fs::file_size(c.wantPack));
    EXPECT_EQ(settings["pack"]["crc32"].get<std::string>().find_first_not_of("0123456789abcdef"),
              std::string::npos);
    EXPECT_EQ(settings["pack"]["crc32"].get<std::string>().size(), 8u);
    for (const char* f : {"index.html", "zephrin.js", "zephrin.wasm", "audio/player.js"}) {
      EXPECT_EQ(ReadFile(out / f), ReadFile(dir.path() / "runtime" / f)) << f;
    }
    // The service worker only where the page is kept for offline play (also when an earlier
    // export over the same folder had it).
    EXPECT_EQ(fs::exists(out / "sw.js"), c.wantOffline);
    EXPECT_EQ(ReadFile(out / "Data.bin"), ReadFile(c.wantPack));
    EXPECT_FALSE(fs::exists(out / "Data.bin.tmp"));
    EXPECT_FALSE(fs::exists(out / "Data")) << "the loose files are not part of the page";
    // The favicon, the home screen's icons (real PNGs of their sizes) and the manifest that
    // names the game and them.
    const nlohmann::json manifest = nlohmann::json::parse(Text(out / "manifest.webmanifest"));
    EXPECT_EQ(manifest["name"], "Exported");
    EXPECT_EQ(manifest["start_url"], "./");
    ASSERT_EQ(manifest["icons"].size(), 2u);
    for (const nlohmann::json& icon : manifest["icons"]) {
      const authoring::RgbaImage image = authoring::ReadPng(out / icon["src"].get<std::string>());
      EXPECT_EQ(std::to_string(image.width) + "x" + std::to_string(image.height), icon["sizes"]);
    }
    EXPECT_EQ(authoring::ReadPng(out / "icon.png").width, 64);
  }
  // Exporting again over an old page replaces its files, its settings too.
  WriteFile(dir.path() / "runtime" / "zephrin.js", "// newer");
  ASSERT_EQ(RunTool("export web " + Q(dir.path() / "loose") + " " + Q(dir.path() / "out/loose") +
                    " --runtime " + Q(dir.path() / "runtime")),
            0);
  EXPECT_EQ(Text(dir.path() / "out/loose/zephrin.js"), "// newer");
  EXPECT_EQ(Settings(dir.path() / "out/loose")["touchControls"], true);
}

// The tool copied into a folder of its own, with runtimes where an installed tool and a build
// tree keep them: the installed one wins over the build tree's, the environment over both,
// --runtime over everything.
TEST(ExportWeb, FindsTheRuntimeBesideTheTool) {
  TempDir dir;
  const fs::path root = dir.path() / "prefix";
  fs::create_directories(root / "bin");
  fs::copy_file(ZEPHRIN_TOOL_PATH, root / "bin" / "zephrin-tool");
  WriteLooseGame(dir.path() / "game");
  WriteRuntime(root / "share" / "zephrin" / "web", "installed");
  WriteRuntime(root / "web" / "page", "build tree");
  WriteRuntime(dir.path() / "from-env", "environment");
  WriteRuntime(dir.path() / "from-option", "option");

  const std::string tool = Q(root / "bin" / "zephrin-tool");
  const std::string game = Q(dir.path() / "game");
  const std::string out = Q(dir.path() / "out");
  struct Case {
    std::string env, option, want;
    bool removeInstalled;
  } cases[] = {
      {"", "", "installed", false},
      {"ZEPHRIN_WEB_RUNTIME=" + Q(dir.path() / "from-env"), "", "environment", false},
      {"ZEPHRIN_WEB_RUNTIME=" + Q(dir.path() / "from-env"),
       "--runtime " + Q(dir.path() / "from-option"), "option", false},
      {"", "", "build tree", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    if (c.removeInstalled) fs::remove_all(root / "share");
    std::string err;
    ASSERT_EQ(Shell("env -u ZEPHRIN_WEB_RUNTIME " + c.env + " " + tool + " export web " + game +
                        " " + out + " " + c.option,
                    &err),
              0)
        << err;
    EXPECT_EQ(Text(dir.path() / "out" / "index.html"), "<title>" + c.want + "</title>");
  }
  // Started by a bare name found on PATH, as an installed tool is.
  fs::remove_all(dir.path() / "out");
  ASSERT_EQ(Shell("env -u ZEPHRIN_WEB_RUNTIME PATH=" + Q(root / "bin") + ":/usr/bin:/bin" +
                  " zephrin-tool export web " + game + " " + out),
            0);
  EXPECT_EQ(Text(dir.path() / "out" / "index.html"), "<title>build tree</title>");

  // Nothing anywhere: a one-line error that says how to get a runtime.
  fs::remove_all(root / "web");
  std::string err;
  EXPECT_EQ(Shell("env -u ZEPHRIN_WEB_RUNTIME " + tool + " export web " + game + " " + out, &err),
            2);
  EXPECT_EQ(err,
            "zephrin-tool: export web: no web page runtime found (build it with scripts/build "
            "web, or give --runtime DIR)\n");
}

TEST(ExportWeb, WrongArgumentsAndMissingPiecesAreOneLineErrors) {
  TempDir dir;
  WriteRuntime(dir.path() / "runtime", "runtime");
  WriteLooseGame(dir.path() / "game");
  fs::create_directories(dir.path() / "empty");
  WriteFile(dir.path() / "half" / "index.html", "<title>half</title>");
  const std::string runtime = " --runtime " + Q(dir.path() / "runtime");
  const std::string game = Q(dir.path() / "game");
  const std::string out = " " + Q(dir.path() / "out");
  struct Case {
    std::string args, want;  // `want`: a part of the one line on stderr
  } cases[] = {
      {"export", "usage: zephrin-tool export KIND"},
      {"export dos " + game + out, "unknown kind 'dos'"},
      {"export web", "usage: export web GAME_DIR OUT_DIR"},
      {"export web " + game, "usage: export web GAME_DIR OUT_DIR"},
      {"export web " + game + out + " extra", "usage: export web GAME_DIR OUT_DIR"},
      {"export web " + game + out + " --fast", "unknown option '--fast'"},
      {"export web " + game + out + " --runtime", "--runtime needs a folder"},
      {"export web " + Q(dir.path() / "nowhere") + out + runtime, "is not a folder"},
      {"export web " + Q(dir.path() / "empty") + out + runtime,
       "holds no game (neither Data.bin nor Data/)"},
      {"export web " + game + out + " --runtime " + Q(dir.path() / "half"),
       "is not a web page runtime (it needs index.html, zephrin.js, zephrin.wasm)"},
      {"export web " + game + out + " --runtime " + Q(dir.path() / "nowhere"),
       "is not a web page runtime"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string printed, err;
    EXPECT_EQ(RunTool(c.args, &printed, &err), 2);
    EXPECT_NE(err.find(c.want), std::string::npos) << err << printed;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(dir.path() / "out")) << "nothing is written on a wrong call";
  }
  std::string printed;
  EXPECT_EQ(RunTool("export web --help", &printed), 0);
  EXPECT_NE(printed.find("usage: zephrin-tool export web GAME_DIR OUT_DIR"), std::string::npos);
  EXPECT_EQ(RunTool("export --help", &printed), 0);
  EXPECT_NE(printed.find("web"), std::string::npos);
}

// `build --web OUT` and the manifest's "web" key export the freshly built game.
TEST(ExportWeb, BuildExportsThePage) {
  TempDir dir;
  WriteRuntime(dir.path() / "runtime", "runtime");
  const fs::path project = dir.path() / "project";
  std::string err;
  ASSERT_EQ(RunTool("new " + Q(project), nullptr, &err), 0) << err;
  const std::string env = "env ZEPHRIN_WEB_RUNTIME=" + Q(dir.path() / "runtime") + " " +
                          Q(ZEPHRIN_TOOL_PATH) + " build " + Q(project);

  ASSERT_EQ(Shell(env + " --pack --web " + Q(dir.path() / "site"), &err), 0) << err;
  EXPECT_EQ(ReadFile(dir.path() / "site" / "Data.bin"), ReadFile(project / "build" / "Data.bin"));
  EXPECT_EQ(Text(dir.path() / "site" / "index.html"), "<title>runtime</title>");

  // From the manifest, relative to it.
  nlohmann::json manifest = nlohmann::json::parse(Text(project / "zephrin.json"));
  manifest["web"] = "web-page";
  WriteFile(project / "zephrin.json", manifest.dump(2));
  ASSERT_EQ(Shell(env + " --pack", &err), 0) << err;
  EXPECT_EQ(ReadFile(project / "web-page" / "Data.bin"), ReadFile(project / "build" / "Data.bin"));
  EXPECT_EQ(Text(project / "web-page" / "zephrin.js"), "// runtime");

  EXPECT_EQ(Settings(project / "web-page")["touchControls"], true);
  // The object form, and `--web` taking the manifest's settings for its folder.
  manifest["web"] = {{"folder", "web-page"}, {"touchControls", false}};
  WriteFile(project / "zephrin.json", manifest.dump(2));
  ASSERT_EQ(Shell(env + " --pack", &err), 0) << err;
  EXPECT_EQ(Settings(project / "web-page")["touchControls"], false);
  ASSERT_EQ(Shell(env + " --pack --web " + Q(dir.path() / "site"), &err), 0) << err;
  EXPECT_EQ(Settings(dir.path() / "site")["touchControls"], false);

  // A "web" that is not a folder name, or an object that is not the web page's, is refused,
  // naming the key.
  const std::pair<nlohmann::json, const char*> wrong[] = {
      {7, "web: expected a text"},
      {{{"touchControls", false}}, "web.folder: missing"},
      {{{"folder", "w"}, {"touchControls", "no"}}, "web.touchControls: expected true or false"},
      {{{"folder", "w"}, {"touch", false}}, "web.touch: unknown key"},
  };
  for (const auto& [value, want] : wrong) {
    SCOPED_TRACE(want);
    manifest["web"] = value;
    WriteFile(project / "zephrin.json", manifest.dump(2));
    EXPECT_EQ(Shell(env, &err), 1);
    EXPECT_NE(err.find(want), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace zephrin
