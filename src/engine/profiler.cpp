// The author's profiler.
#include "engine/profiler.h"

#include <bitset>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "script/vocabulary.h"

namespace zephrin::engine {
namespace {

// Measures script work per object type through the interpreter's debug hook and turns it into
// panel lines. A stack of levels mirrors the nested sub runs: a start pushes the running entity's
// type and the time, each instruction is charged to the top level, and an end pops the level and
// books its time. EndTick publishes the finished counts, which ProfileLines reads together with a
// TableUse that CountTableUse gathers separately from the stage.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The script functions that draw into the frame.
constexpr std::array<bool, script::kFunctionCount> DrawingFunctions() {
  std::array<bool, script::kFunctionCount> draws = {};
  for (const script::Opcode op :
       {script::kOpDrawSprite, script::kOpDrawSpriteXY, script::kOpDrawSpriteScreenXY,
        script::kOpDrawNumbers, script::kOpDrawActName, script::kOpDrawMenu,
        script::kOpDrawSpriteFX, script::kOpDrawSpriteScreenFX, script::kOpDrawLifeIcon,
        script::kOpDrawTintRect}) {
    draws[op] = true;
  }
  return draws;
}
// Built at compile time, so the per-instruction check in BeforeInstruction is one array lookup.
constexpr std::array<bool, script::kFunctionCount> kDraws = DrawingFunctions();

// A line past `capacity` is dropped and `count` stays put; text too long for the line is cut and
// still terminated.
__attribute__((format(printf, 4, 5))) void Add(platform::PanelLine* out, int capacity, int& count,
                                               const char* format, ...) {
  if (count >= capacity) return;
  platform::PanelLine& line = out[count++];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line.text, sizeof line.text, format, args);
  va_end(args);
  line.pin = -1;
  line.kind = platform::kPanelField;
}

}  // namespace

// Works in two steps, chunks first and then their tiles, so a chunk placed many times has its
// cells scanned once.
TableUse CountTableUse(const Engine& e) {
  TableUse use;
  for (const objects::ObjectEntity& o : e.objects.entities) use.entities += o.Type != 0;
  use.gfxMemoryUsed = e.gfx.GfxMemoryUsed;
  std::bitset<stage::kChunkCount> chunks;
  for (const stage::StageLayer& layer : e.stage.StageLayers) {
    // Layer 0 is counted even when its kind is kLayerNone.
    if (layer.kind == stage::kLayerNone && &layer != &e.stage.StageLayers[0]) continue;
    for (int y = 0; y < layer.height; ++y) {
      for (int x = 0; x < layer.width; ++x) {
        // Rows are kLayoutSize apart whatever the layer's width: x 3, y 2 is entry 2 * kLayoutSize
        // + 3.
        const uint16_t chunk = layer.layout[y * stage::kLayoutSize + x];
        if (chunk < stage::kChunkCount) chunks.set(chunk);
      }
    }
  }
  std::bitset<stage::kTileCount> tiles;
  for (int k = 0; k < stage::kChunkCount; ++k) {
    if (!chunks.test(k)) continue;
    for (int c = 0; c < stage::kChunkCells; ++c) {
      // The remainder keeps the index inside the bitset, whose set() throws past its end.
      tiles.set(e.stage.ChunkCells[k * stage::kChunkCells + c].tile % stage::kTileCount);
    }
  }
  use.chunks = static_cast<int32_t>(chunks.count());
  use.tiles = static_cast<int32_t>(tiles.count());
  return use;
}

void ScriptProfiler::Attach(Engine& e) {
  // A second Attach would store this hook as its own previous_ and forward calls to itself without
  // end.
  if (attached_) return;
  previous_ = e.scriptWatch.hook;
  e.scriptWatch.hook = this;
  attached_ = true;
  depth_ = 0;
  current_ = {};
}

void ScriptProfiler::Detach(Engine& e) {
  if (!attached_) return;
  // A tool that came later and chained onto this one keeps its chain; it then runs on.
  if (e.scriptWatch.hook == this) e.scriptWatch.hook = previous_;
  attached_ = false;
  previous_ = nullptr;
}

void ScriptProfiler::EndTick() {
  last_ = current_;
  current_ = {};
  ++ticks_;
}

void ScriptProfiler::SubStarted(Engine& e, script::ScriptSub sub, script::SubKind kind) {
  if (previous_ != nullptr) previous_->SubStarted(e, sub, kind);
  const int32_t slot = e.objects.runningEntity;
  const uint8_t type =
      slot >= 0 && slot < objects::kEntityCount ? e.objects.entities[slot].Type : uint8_t{0};
  // The type is kept from the start, so a sub that changes its entity's Type is still booked to
  // the old one. Past kDepth nothing is stored, but depth_ still rises so that the ends match;
  // that time stays with the deepest stored level.
  if (depth_ < kDepth) levels_[depth_] = {type, NowNs(), 0};
  ++depth_;
  ++current_[type].runs;
}

script::DebugAction ScriptProfiler::BeforeInstruction(Engine& e, int32_t pos) {
  if (depth_ > 0 && depth_ <= kDepth && pos >= 0 && pos <= script::kScriptCodeSize) {
    const int32_t op = e.script.ScriptCode[pos];
    TypeWork& work = current_[levels_[depth_ - 1].type];
    if (op != script::kOpEnd) ++work.instructions;
    if (op > 0 && op < script::kFunctionCount && kDraws[op]) ++work.drawCalls;
  }
  if (previous_ != nullptr) return previous_->BeforeInstruction(e, pos);
  return script::DebugAction::kRun;
}

void ScriptProfiler::SubEnded(Engine& e) {
  if (depth_ > 0) {
    --depth_;
    if (depth_ < kDepth) {
      const Level& level = levels_[depth_];
      const int64_t spent = NowNs() - level.started;
      // Own time leaves out nested runs: an outer sub of 100 us around an inner one of 30 us books
      // 70, the inner 30.
      const int64_t own = spent - level.inner;
      // A negative value would wrap to a huge count in the unsigned cast.
      current_[level.type].nanoseconds += static_cast<uint64_t>(own > 0 ? own : 0);
      // Passes up the whole span, not just the own part, so deeper runs are excluded from the
      // outer levels too.
      if (depth_ > 0) levels_[depth_ - 1].inner += spent;
    }
  }
  if (previous_ != nullptr) previous_->SubEnded(e);
}

int ProfileLines(const ScriptProfiler& p, const TableUse& use, TypeNameFn typeName, void* context,
                 platform::PanelLine* out, int capacity) {
  int count = 0;
  Add(out, capacity, count, "Profiler (F11)");
  out[0].kind = platform::kPanelHeading;
  uint32_t draws = 0, instructions = 0;
  for (const TypeWork& w : p.Last()) {
    draws += w.drawCalls;
    instructions += w.instructions;
  }
  Add(out, capacity, count, "entities %d of %d", use.entities, objects::kEntityCount);
  Add(out, capacity, count, "draw calls %u", draws);
  Add(out, capacity, count, "instructions %u", instructions);
  Add(out, capacity, count, "graphics memory %u of %u MiB (%u%%)", use.gfxMemoryUsed,
      graphics::kGfxMemorySize >> 20,
      static_cast<unsigned>(uint64_t{use.gfxMemoryUsed} * 100 / graphics::kGfxMemorySize));
  Add(out, capacity, count, "chunks %d of %d", use.chunks, stage::kChunkCount);
  Add(out, capacity, count, "tiles %d of %d", use.tiles, stage::kTileCount);
  // With no room left Add writes nothing, and the line below would turn the last field into a
  // heading.
  if (count < capacity) {
    Add(out, capacity, count, "Last tick, by object type");
    out[count - 1].kind = platform::kPanelHeading;
  }
  for (int type = 0; type < 256; ++type) {
    const TypeWork& w = p.Last()[type];
    if (w.runs == 0) continue;
    // The script's name without its extension keeps the line short enough for the panel.
    const char* name = typeName != nullptr ? typeName(context, static_cast<uint8_t>(type)) : "";
    if (name == nullptr) name = "";
    // Cuts at the last dot only: "A.B.txt" shows as "A.B".
    const char* dot = std::strrchr(name, '.');
    const int length =
        dot != nullptr ? static_cast<int>(dot - name) : static_cast<int>(std::strlen(name));
    Add(out, capacity, count, "%d%s%.*s: %u instr, %u draws, %.3f ms", type, length > 0 ? " " : "",
        length, name, w.instructions, w.drawCalls, static_cast<double>(w.nanoseconds) / 1e6);
  }
  return count;
}

}  // namespace zephrin::engine
