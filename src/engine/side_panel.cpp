// The author's side panel.
#include "engine/side_panel.h"

#include "engine/engine.h"

namespace zephrin::engine {

// Puts the profiler's and the watch panel's text into one array and keeps the profiler attached
// while the shell's switch is on. Lines and AfterTick both go through SyncProfiler first, so a
// flipped switch takes effect at whichever runs next. The array is allocated once here and reused,
// so each call of Lines that builds text overwrites the last.
SidePanel::SidePanel() : lines_(std::make_unique<std::array<platform::PanelLine, 1024>>()) {}

void SidePanel::SyncProfiler(Engine& e) {
  if (e.shell.profiler && !profiler_.Attached()) profiler_.Attach(e);
  if (!e.shell.profiler && profiler_.Attached()) profiler_.Detach(e);
}

const platform::PanelLine* SidePanel::Lines(Engine& e, TypeNameFn typeName, void* context,
                                            int& count) {
  count = 0;
  SyncProfiler(e);
  if (!(e.shell.watchPanel || e.shell.profiler) || e.modes.EngineMode != base::kModeStage) {
    return nullptr;
  }
  platform::PanelLine* lines = lines_->data();
  const int capacity = static_cast<int>(lines_->size());
  if (e.shell.profiler) {
    count += ProfileLines(profiler_, CountTableUse(e), typeName, context, lines, capacity);
  }
  if (e.shell.watchPanel) {
    const int32_t picked = watch_.picked;
    const char* name = picked >= 0 && picked < objects::kEntityCount && typeName != nullptr
                           ? typeName(context, e.objects.entities[picked].Type)
                           : "";
    // The watch lines follow the profiler's: after 40 of those they start at index 40 with room
    // for 984.
    count += WatchPanelLines(e, watch_, name, lines + count, capacity - count);
  }
  return lines;
}

void SidePanel::PickAt(const Engine& e, int x, int y) {
  if (e.shell.watchPanel) engine::PickAt(e, watch_, x, y);
}

void SidePanel::AfterTick(Engine& e) {
  SyncProfiler(e);
  if (profiler_.Attached()) profiler_.EndTick();
}

}  // namespace zephrin::engine
