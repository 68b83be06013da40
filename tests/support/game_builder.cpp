#include "support/game_builder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zephrin::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("zephrin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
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

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutText(Bytes& out, const std::string& text) {
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

Bytes BuildGameConfig(const GameConfigSpec& spec) {
  Bytes out;
  PutText(out, spec.title);
  PutText(out, spec.second);
  PutText(out, spec.description);
  out.push_back(static_cast<uint8_t>(spec.scripts.size()));
  for (const auto& s : spec.scripts) PutText(out, s);
  out.push_back(static_cast<uint8_t>(spec.globals.size()));
  for (const auto& [name, value] : spec.globals) {
    PutText(out, name);
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
  }
  out.push_back(static_cast<uint8_t>(spec.sounds.size()));
  for (const auto& s : spec.sounds) PutText(out, s);
  out.push_back(static_cast<uint8_t>(spec.players.size()));
  for (const auto& p : spec.players) {
    PutText(out, p.animation);
    PutText(out, p.script);
    PutText(out, p.name);
  }
  for (const auto* list : {&spec.presentation, &spec.regular, &spec.special, &spec.bonus}) {
    out.push_back(static_cast<uint8_t>(list->size()));
    for (const StageSpec& s : *list) {
      PutText(out, s.folder);
      PutText(out, s.act);
      PutText(out, s.name);
      out.push_back(s.mark);
    }
  }
  return out;
}

void WriteGameConfig(const fs::path& gameDir, const GameConfigSpec& spec) {
  WriteFile(gameDir / "Data/Game/GameConfig.bin", BuildGameConfig(spec));
}

int RunTool(const std::string& args, std::string* out, std::string* err) {
  TempDir capture;
  const fs::path outPath = capture.path() / "stdout";
  const fs::path errPath = capture.path() / "stderr";
  const std::string command = std::string("'") + ZEPHRIN_TOOL_PATH + "' " + args + " >'" +
                              outPath.string() + "' 2>'" + errPath.string() + "' </dev/null";
  const int raw = std::system(command.c_str());
  auto slurp = [](const fs::path& p) {
    const Bytes b = ReadFile(p);
    return std::string(b.begin(), b.end());
  };
  if (out != nullptr) *out = slurp(outPath);
  if (err != nullptr) *err = slurp(errPath);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace zephrin::testing
