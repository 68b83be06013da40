// Shared pieces of the stage tests: an engine pointed at a temporary game folder with a small
// stage list, and a StageServices that records the calls the loader and drawer make instead of
// running the other subsystems.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/text.h"
#include "engine/engine.h"
#include "player/player_state.h"
#include "stage/stage_loader.h"
#include "stage/stage_services.h"
#include "support/game_builder.h"
#include "support/stage_builder.h"

namespace zephrin::stage {

class RecordingServices final : public StageServices {
 public:
  std::vector<std::string> log;
  std::array<std::array<int, 3>, 256> palette;  // -1: never set
  // What the stand-in GIF decoder writes; empty leaves the destination as it is.
  std::vector<uint8_t> decodedPixels;
  int decoderFirstByte = -1;  // the byte the decoder found at the reader's position
  std::string playerScripts[2];
  std::array<uint8_t, 3> characterSpeeds = {0, 0, 0};  // running, walking, jumping
  std::vector<int> drawListPixel0;  // FrameBuffer[0] when each draw list was drawn

  // The engine the loader and the drawer work on, for the calls that look at it.
  Engine* engine = nullptr;

  RecordingServices() {
    for (auto& c : palette) c = {-1, -1, -1};
  }

  void StopAllSounds() override { log.push_back("StopAllSounds"); }
  void FreeStageSounds() override { log.push_back("FreeStageSounds"); }
  void LoadSound(const char* name, int slot) override {
    log.push_back("LoadSound " + std::string(name) + " " + std::to_string(slot));
  }
  void SetMusicTrack(const char* name, int slot, uint8_t loop) override {
    log.push_back("SetMusicTrack '" + std::string(name) + "' " + std::to_string(slot) + " " +
                  std::to_string(loop));
  }
  void LoadPalette(graphics::GraphicsState&, data::DataPack&, const char* path, int first,
                   int end) override {
    log.push_back("LoadPalette " + std::string(path) + " " + std::to_string(first) + " " +
                  std::to_string(end));
  }
  void SetPaletteEntry(graphics::GraphicsState&, int index, uint8_t r, uint8_t g,
                       uint8_t b) override {
    palette[index & 255] = {r, g, b};
  }
  void RemoveSpriteSheet(graphics::GraphicsState&, const char* name, int slot) override {
    log.push_back("RemoveSpriteSheet '" + std::string(name) + "' " + std::to_string(slot));
  }
  void DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                      uint8_t* destination, size_t capacity) override {
    log.push_back("DecodeGifImage " + std::to_string(width) + " " + std::to_string(height) + " " +
                  std::to_string(interlaced ? 1 : 0) + " " + std::to_string(capacity));
    decoderFirstByte = data::ReadByte(pack);
    for (size_t i = 0; i < decodedPixels.size() && i < capacity; ++i) {
      destination[i] = decodedPixels[i];
    }
  }
  void ResetScriptStore() override { log.push_back("ResetScriptStore"); }
  void CompileScript(const char* name, int type) override {
    log.push_back("CompileScript " + std::string(name) + " " + std::to_string(type));
  }
  void RunStartupSubs() override {
    // The placements are in the table before the startup subs run.
    log.push_back("RunStartupSubs entity32=" + std::to_string(engine->objects.entities[32].Type));
  }
  void DrawObjectList(int list) override {
    log.push_back("DrawObjectList " + std::to_string(list));
    drawListPixel0.push_back(engine->gfx.FrameBuffer[0]);
  }
  void CameraReset() override { log.push_back("CameraReset"); }
  const char* PlayerScriptName(int slot) override { return playerScripts[slot & 1].c_str(); }
  void CopyCharacterSpeeds(int slot, player::PlayerObject& p) override {
    log.push_back("CopyCharacterSpeeds " + std::to_string(slot));
    p.RunningSpeed = characterSpeeds[0];
    p.WalkingSpeed = characterSpeeds[1];
    p.JumpingSpeed = characterSpeeds[2];
  }

  // The log entries that start with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : log) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }
};

// An engine whose REGULAR list holds Moss act 1, Moss act 2 and Cave act 1, in a fresh folder.
struct StageGame {
  testing::TempDir dir;
  std::unique_ptr<Engine> e = MakeEngine();
  RecordingServices services;

  StageGame() {
    services.engine = e.get();
    e->pack.root = dir.str();
    e->config.activeList = data::kRegular;
    data::StageList& list = e->config.stageLists[data::kRegular];
    list.count = 3;
    const char* entries[3][2] = {{"Moss", "1"}, {"Moss", "2"}, {"Cave", "1"}};
    for (int i = 0; i < 3; ++i) {
      data::TextCopy(list.entries[i].folder, entries[i][0]);
      data::TextCopy(list.entries[i].act, entries[i][1]);
    }
  }

  void Load(int listPos) {
    e->config.listPos = listPos;
    LoadStage(StageOf(*e), services);
  }
  const std::filesystem::path& Root() const { return dir.path(); }
  StageState& Stage() { return e->stage; }
};

}  // namespace zephrin::stage
