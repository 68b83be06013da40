// check: looks at a whole game the way the engine will read it (authoring/check.h) and prints one
// line per problem, "file: message" (or "file:line: message" inside a script), in plain words.
// Exit status 1 when it printed anything.
#include <cstdio>
#include <filesystem>
#include <string>

#include "authoring/build_record.h"
#include "authoring/check.h"
#include "common/command_line.h"
#include "data/game_folder.h"
#include "tool.h"

namespace zephrin::tool {
namespace {

std::string Problems(size_t n) {
  return std::to_string(n) + (n == 1 ? " problem" : " problems");
}

// The finding's file as the author knows it: the source it was built from, from the current
// folder, when the build's record in the game folder names one.
authoring::Finding InAuthorsWords(const std::string& dataDir, authoring::Finding finding) {
  namespace fs = std::filesystem;
  const fs::path source = authoring::SourceOfOutput(dataDir, fs::path(dataDir) / finding.file);
  if (source.empty()) return finding;
  std::error_code ec;
  const fs::path shown = fs::relative(source, fs::current_path(ec), ec);
  finding.file = ec || shown.empty() ? source.string() : shown.string();
  return finding;
}

}  // namespace

int ReportCheck(const std::string& dataDir, bool packNote) {
  // A pack that is no sound pack is the one problem worth naming: every file read from it would
  // be misread.
  if (const std::string bad = data::PackProblem(dataDir); !bad.empty()) {
    std::printf("Data.bin: %s\n", bad.substr(std::string("Data.bin is ").size()).c_str());
    std::fprintf(stderr, "zephrin-tool: check: 1 problem\n");
    return 1;
  }
  const authoring::CheckReport report = authoring::CheckGame(dataDir);
  if (packNote && report.packInUse && data::LooseFilesNewerThanPack(dataDir)) {
    std::fprintf(stderr,
                 "zephrin-tool: check: Data.bin is in use, as the engine would use it; the "
                 "loose files under Data/ are not read (pack again after editing them)\n");
  }
  for (const authoring::Finding& finding : report.findings) {
    std::printf("%s\n", authoring::FindingText(InAuthorsWords(dataDir, finding)).c_str());
  }
  if (report.configMisread) {
    std::fprintf(stderr,
                 "zephrin-tool: check: %s (the files the configuration names are checked once "
                 "it reads right)\n",
                 Problems(report.findings.size()).c_str());
    return 1;
  }
  std::fprintf(stderr, "zephrin-tool: check: %s\n", Problems(report.findings.size()).c_str());
  return report.findings.empty() ? 0 : 1;
}

int CheckCommand(const Args& args) {
  std::string dataDir = ".", error;
  app::CommandParser p("zephrin-tool check", "[--data DIR]",
                       "Checks a whole game as the engine will read it: configuration, stage "
                       "files, pictures,\nanimations, scripts. Prints 'file: message' per "
                       "problem; exit status 1 when there are any.");
  p.Value("--data", dataDir, "DIR", "the game folder (default: the current folder)");
  p.Footer("example: zephrin-tool check --data mygame/build");
  std::vector<std::string> positional;
  if (const int status = ReadArgs(p, "check", args, positional); status != kGoOn) return status;
  if (!positional.empty()) return UsageError("check: unknown argument '" + positional[0] + "'");
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    return UsageError("check: game folder '" + dataDir + "' does not exist");
  }
  return ReportCheck(dataDir);
}

}  // namespace zephrin::tool
