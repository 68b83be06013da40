/*
 * Gives tests scratch folders, whole-file reads and writes, game configurations and captured runs
 * of the tool. A configuration description is copied field by field into the authoring library's
 * record, whose writer makes the bytes that then go to disk through the binary WriteFile. Running
 * the tool reuses the same pieces: its output goes to files in a TempDir and is read back before
 * that folder is removed on return.
 */
#include "support/game_builder.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "authoring/game_files.h"
#include "support/child_process.h"

namespace zephrin::testing {
namespace fs = std::filesystem;

namespace {

int ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<int>(::getpid());
#endif
}

}  // namespace

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("zephrin-test-" + std::to_string(ProcessId()) + "-" + std::to_string(counter++));
  // The process id and counter separate folders of live processes, but ids are reused, so a killed
  // run may have left one of this name.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error_code a failed removal is ignored; the throwing overload would end the program
  // from inside a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const fs::path& path, const std::string& text) {
  WriteFile(path, Bytes(text.begin(), text.end()));
}

// A file that cannot be opened gives empty bytes, the same result as an empty file.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The length byte is the size modulo 256, yet the whole text follows: 300 characters give the
// length 44 and then all 300 bytes.
void PutText(Bytes& out, const std::string& text) {
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

Bytes BuildGameConfig(const GameConfigDesc& desc) {
  authoring::GameConfigFile file;
  file.title = desc.title;
  file.subtitle = desc.second;
  file.description = desc.description;
  file.scripts = desc.scripts;
  file.globals = desc.globals;
  file.sounds = desc.sounds;
  for (const PlayerDesc& p : desc.players) file.players.push_back({p.animation, p.script, p.name});
  const std::vector<StageDesc>* lists[4] = {&desc.presentation, &desc.regular, &desc.special,
                                            &desc.bonus};
  for (int l = 0; l < 4; ++l) {
    for (const StageDesc& s : *lists[l])
      file.stages[l].push_back({s.folder, s.act, s.name, s.mark});
  }
  return authoring::GameConfigBytes(file);
}

void WriteGameConfig(const fs::path& gameDir, const GameConfigDesc& desc) {
  WriteFile(gameDir / "Data/Game/GameConfig.bin", BuildGameConfig(desc));
}

int RunTool(const std::string& args, std::string* out, std::string* err) {
  TempDir capture;
  const fs::path outPath = capture.path() / "stdout";
  const fs::path errPath = capture.path() / "stderr";
  const std::string command = std::string("'") + ZEPHRIN_TOOL_PATH + "' " + args + " >'" +
                              outPath.string() + "' 2>'" + errPath.string() + "' </dev/null";
#ifdef _WIN32
  const int status = std::system(command.c_str());
#else
  // In a process group of its own (a tool that starts the player ends with it), for at most ten
  // minutes: far longer than any run of the tool takes.
  const int status = RunInGroup(command, std::chrono::minutes(10));
#endif
  auto slurp = [](const fs::path& p) {
    const Bytes b = ReadFile(p);
    return std::string(b.begin(), b.end());
  };
  // Filled whatever the status is, so a failed run's messages still reach the caller.
  if (out != nullptr) *out = slurp(outPath);
  if (err != nullptr) *err = slurp(errPath);
  return status;
}

}  // namespace zephrin::testing
