// Test fixtures: temporary game folders and game configuration files built from a compact
// description, so tests never hand-assemble bytes (the authoring library's writer makes them).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zephrin::testing {

using Bytes = std::vector<uint8_t>;

// A fresh folder under the system temp folder, removed with everything in it at scope end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Writes `bytes` to `path`, creating folders on the way.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
void WriteFile(const std::filesystem::path& path, const std::string& text);
Bytes ReadFile(const std::filesystem::path& path);

struct StageDesc {
  std::string folder, act, name;
  uint8_t mark = 0;
};

struct PlayerDesc {
  std::string animation, script, name;
};

struct GameConfigDesc {
  std::string title = "Test Game";
  std::string second = "unused";
  std::string description = "A game for tests.";
  std::vector<std::string> scripts;
  std::vector<std::pair<std::string, int32_t>> globals;
  std::vector<std::string> sounds;
  std::vector<PlayerDesc> players;
  // In the file's order: PRESENTATION, REGULAR, SPECIAL, BONUS.
  std::vector<StageDesc> presentation, regular, special, bonus;
};

// Appends a length-prefixed text, uncut: for tests that assemble damaged files by hand.
void PutText(Bytes& out, const std::string& text);

Bytes BuildGameConfig(const GameConfigDesc& desc);

// Writes desc as gameDir/Data/Game/GameConfig.bin.
void WriteGameConfig(const std::filesystem::path& gameDir, const GameConfigDesc& desc);

// Runs zephrin-tool with `args` (already quoted), stdout and stderr sent to files, in a process
// group of its own; returns the exit status (128 + N when signal N ended it). `out` and `err`
// receive what it printed.
int RunTool(const std::string& args, std::string* out = nullptr, std::string* err = nullptr);

}  // namespace zephrin::testing
