// Shared pieces of the stage tests: an engine pointed at a temporary game folder with a small
// stage list, and a StageServices that records the calls the loader and drawer make instead of
// compiling and running scripts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/text.h"
#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "stage/stage_loader.h"
#include "stage/stage_services.h"
#include "support/game_builder.h"
#include "support/stage_builder.h"

namespace zephrin::stage {

class RecordingServices final : public StageServices {
 public:
  std::vector<std::string> log;
  std::vector<int> drawListPixel0;  // FrameBuffer[0] when each draw list was drawn
  // When set, each call the loader makes notes what it reports, after the call's name and " @",
  // so that a test sees which of the loader's own steps have already run.
  std::function<std::string()> snapshot;

  // The engine the loader and the drawer work on, for the calls that look at it.
  Engine* engine = nullptr;
  // The audio device calls, moved into `log` at each call so that the two keep their order.
  std::vector<std::string>* audioLog = nullptr;

  void ResetScriptStore() override { Note("ResetScriptStore"); }
  void CompileScript(const char* name, int type) override {
    Note("CompileScript " + std::string(name) + " " + std::to_string(type));
  }
  void RunStartupSubs() override {
    // The placements are in the table before the startup subs run.
    Note("RunStartupSubs entity32=" + std::to_string(engine->objects.entities[32].Type));
  }
  void DrawObjectList(int list) override {
    Note("DrawObjectList " + std::to_string(list));
    drawListPixel0.push_back(engine->gfx.FrameBuffer[0]);
  }

  // Moves the audio calls made since the last note into the log (the loader's last steps come
  // after its last call).
  void TakeAudio() {
    if (audioLog == nullptr) return;
    for (const std::string& line : *audioLog) log.push_back("audio " + line);
    audioLog->clear();
  }

  // The log entries that start with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : log) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }

 private:
  void Note(std::string line) {
    TakeAudio();
    if (snapshot) line += " @" + snapshot();
    log.push_back(std::move(line));
  }
};

// An engine whose REGULAR list holds Moss act 1, Moss act 2 and Cave act 1, in a fresh folder.
struct StageGame {
  testing::TempDir dir;
  std::unique_ptr<Engine> e = MakeEngine();
  platform::headless::HeadlessBackend backend;  // records the audio calls
  RecordingServices services;

  StageGame() {
    services.engine = e.get();
    services.audioLog = &backend.audioLog;
    e->platform.audio = backend.Devices().audio;
    e->pack.root = dir.str();
    backend.gameFolder = dir.str();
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
    services.TakeAudio();
  }
  const std::filesystem::path& Root() const { return dir.path(); }
  StageState& Stage() { return e->stage; }
};

}  // namespace zephrin::stage
