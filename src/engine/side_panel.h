// The author's side panel (zephrin --dev): the profiler (F11) above the watch panel (F7), what a
// backend draws beside the picture. Holds what the author chose (the picked object, the pins)
// and the profiler, beside the engine rather than in it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/profiler.h"
#include "engine/watch.h"
#include "platform/dev_view.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

class SidePanel {
 public:
  SidePanel();
  // The panel's lines for the state behind the picture, or null while F7 and F11 are both off
  // or no stage runs; `typeName(context, type)` names object types (may be null). Attaches or
  // detaches the profiler as F11 says.
  const platform::PanelLine* Lines(Engine& e, TypeNameFn typeName, void* context, int& count);
  // A click on picture pixel (x, y), while the watch panel shows.
  void PickAt(const Engine& e, int x, int y);
  void TogglePin(int32_t pin) { engine::TogglePin(watch_, pin); }
  // After each tick: closes the profiler's counts of the tick.
  void AfterTick(Engine& e);
  // Before the engine goes: the profiler lets go of it.
  void Detach(Engine& e) { profiler_.Detach(e); }
  const WatchPanel& watch() const { return watch_; }

 private:
  void SyncProfiler(Engine& e);
  // Room for every line: the profiler's per type, the globals, the player and one object.
  std::unique_ptr<std::array<platform::PanelLine, 1024>> lines_;
  WatchPanel watch_;
  ScriptProfiler profiler_;
};

}  // namespace zephrin::engine
