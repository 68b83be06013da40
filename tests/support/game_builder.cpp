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

Bytes BuildGameConfig(const GameConfigDesc& desc) {
  Bytes out;
  PutText(out, desc.title);
  PutText(out, desc.second);
  PutText(out, desc.description);
  out.push_back(static_cast<uint8_t>(desc.scripts.size()));
  for (const auto& s : desc.scripts) PutText(out, s);
  out.push_back(static_cast<uint8_t>(desc.globals.size()));
  for (const auto& [name, value] : desc.globals) {
    PutText(out, name);
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
  }
  out.push_back(static_cast<uint8_t>(desc.sounds.size()));
  for (const auto& s : desc.sounds) PutText(out, s);
  out.push_back(static_cast<uint8_t>(desc.players.size()));
  for (const auto& p : desc.players) {
    PutText(out, p.animation);
    PutText(out, p.script);
    PutText(out, p.name);
  }
  for (const auto* list : {&desc.presentation, &desc.regular, &desc.special, &desc.bonus}) {
    out.push_back(static_cast<uint8_t>(list->size()));
    for (const StageDesc& s : *list) {
      PutText(out, s.folder);
      PutText(out, s.act);
      PutText(out, s.name);
      out.push_back(s.mark);
    }
  }
  return out;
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
