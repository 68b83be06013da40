// soak: a long headless run with random but seeded input and stage changes, to show that a game
// runs for hours without crashing or growing. Prints the resident memory after the first stage
// load and at the end, and one hash over every frame, so that two runs (or two builds) can be
// compared.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "common/command_line.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/stress.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "tool.h"

namespace zephrin::tool {
namespace {

struct SoakOptions {
  std::string data = ".";
  uint64_t ticks = 216000;  // one hour at 60 ticks per second
  uint64_t seed = 1;
  bool fillSlots = false;  // after each stage load, every entity slot busy (engine/stress.h)
};

// Ticks and seeds: up to 18 digits.
constexpr uint64_t kMaxNumber = 999999999999999999;

// kGoOn, or the exit status of a help or a mistake.
int ParseSoakOptions(const Args& args, SoakOptions& o) {
  app::CommandParser p("zephrin-tool soak", "[--data DIR] [--ticks N] [--seed N] [--fill-slots]",
                       "A long headless run with seeded random input and stage changes; prints "
                       "the resident\nmemory and one hash over every frame, to compare runs "
                       "and builds.");
  std::string ticks, seed;
  p.Value("--data", o.data, "DIR", "the game folder (default: the current folder)");
  p.Value("--ticks", ticks, "N", "ticks to run (default 216000, an hour)");
  p.Value("--seed", seed, "N", "the seed of the random input (default 1)");
  p.Flag("--fill-slots", o.fillSlots, "fill every object slot after each stage load");
  p.Footer("example: zephrin-tool soak --data mygame/build --ticks 36000 --seed 7");
  std::vector<std::string> positional;
  if (const int status = ReadArgs(p, "soak", args, positional); status != kGoOn) return status;
  if (!positional.empty()) {
    return UsageError("soak: unexpected argument '" + positional[0] + "'");
  }
  for (auto [name, text, value] :
       {std::tuple{"--ticks", &ticks, &o.ticks}, std::tuple{"--seed", &seed, &o.seed}}) {
    if (p.Given(name) && !app::ParseWholeNumber(*text, kMaxNumber, *value)) {
      return UsageError(std::string("soak: ") + name + " takes a whole number, not '" + *text +
                        "'");
    }
  }
  return kGoOn;
}

// xorshift64*: the same sequence on every machine and build for one seed.
struct Random {
  uint64_t state;
  explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
};

// Resident memory of this process in KiB, read from Linux's /proc; 0 when it cannot be read or
// on other systems, where the memory lines say "not measured".
long ResidentKiB() {
#ifdef __linux__
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
#endif
  return 0;
}

// Sends the engine to a random entry of a random non-empty stage list, as a stage select would.
bool ChangeStage(Engine& e, Random& rng) {
  int lists[4], count = 0;
  for (int l = 0; l < 4; ++l) {
    if (e.config.stageLists[l].count > 0) lists[count++] = l;
  }
  if (count == 0) return false;
  const int list = lists[rng.Below(static_cast<uint32_t>(count))];
  e.config.activeList = static_cast<uint8_t>(list);
  e.config.listPos =
      static_cast<decltype(e.config.listPos)>(rng.Below(e.config.stageLists[list].count));
  e.modes.EngineMode = base::kModeStage;
  e.modes.StageMode = base::kStageLoad;
  return true;
}

// The soak's work around each tick: random held controls, stage changes now and then, the
// resident memory at the first stage load and at each quarter, the chain of frame hashes.
class SoakRun final : public engine::TickObserver {
 public:
  SoakRun(const SoakOptions& o, platform::headless::HeadlessBackend& backend)
      : o_(o), backend_(backend), rng_(o.seed) {}

  void BeforeTick(Engine& e) override {
    if (tick_ >= holdUntil_) {
      // Mostly movement and jumping; Start now and then, which pauses or leaves menus.
      held_ = static_cast<uint8_t>(rng_.Next() & (rng_.Below(16) == 0 ? 0xFF : 0x7F));
      holdUntil_ = tick_ + 1 + rng_.Below(45);
    }
    if (tick_ == nextStageChange_) {
      if (ChangeStage(e, rng_)) ++stageChanges;
      nextStageChange_ = tick_ + 1200 + rng_.Below(4800);
    }
    backend_.HoldControls(held_, e.input.ControlMap.data());
    loading_ = e.modes.EngineMode == base::kModeStage && e.modes.StageMode == base::kStageLoad;
  }

  void AfterTick(Engine& e) override {
    if (loading_ && o_.fillSlots) engine::FillEverySlot(e, static_cast<uint32_t>(tick_));
    if (loading_ && firstLoadKiB == 0) firstLoadKiB = ResidentKiB();
    // Resident memory at each quarter of the run: it should stop growing once every stage and
    // its sounds have been loaded once.
    if (o_.ticks >= 4 && (tick_ + 1) % (o_.ticks / 4) == 0 && quarter_ < 4)
      quarterKiB[quarter_++] = ResidentKiB();
    const uint64_t frame = platform::Fnv1a64(e.gfx.FrameBuffer.data(), e.gfx.FrameBuffer.size());
    const uint64_t pair[2] = {chain, frame};
    chain = platform::Fnv1a64(reinterpret_cast<const uint8_t*>(pair), sizeof pair);
    ++tick_;
  }

  uint64_t chain = 0;
  uint64_t stageChanges = 0;
  long firstLoadKiB = 0;
  long quarterKiB[4] = {};

 private:
  const SoakOptions& o_;
  platform::headless::HeadlessBackend& backend_;
  Random rng_;
  uint64_t tick_ = 0;
  uint8_t held_ = 0;
  uint64_t holdUntil_ = 0, nextStageChange_ = 600;
  int quarter_ = 0;
  bool loading_ = false;
};

}  // namespace

int SoakCommand(const Args& args) {
  SoakOptions o;
  std::string error;
  if (const int status = ParseSoakOptions(args, o); status != kGoOn) return status;
  std::error_code ec;
  if (!std::filesystem::is_directory(o.data, ec)) {
    return UsageError("soak: game folder '" + o.data + "' does not exist");
  }
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  platform::headless::HeadlessBackend backend;
  backend.keepLogs = false;
  e.platform = backend.Devices();
  e.pack.root = o.data;
  backend.gameFolder = o.data;
  engine::StartUp(e);

  SoakRun run(o, backend);
  engine::FrameBudget budget;
  budget.ticks = o.ticks;
  budget.pacing = engine::Pacing::kCaller;
  const uint64_t tick = engine::DriveLoop(e, budget, &run);
  const uint64_t stageChanges = run.stageChanges;
  const long firstLoadKiB = run.firstLoadKiB;
  const long* quarterKiB = run.quarterKiB;
  const uint64_t chain = run.chain;
  engine::ShutDown(e);
  std::printf("soak: %s, seed %" PRIu64 ", %" PRIu64 " ticks, %" PRIu64 " stage changes\n",
              o.data.c_str(), o.seed, tick, stageChanges);
#ifdef __linux__
  std::printf("resident after first stage load: %ld KiB\n", firstLoadKiB);
  std::printf("resident at 1/4, 1/2, 3/4 and the end of the run: %ld, %ld, %ld, %ld KiB\n",
              quarterKiB[0], quarterKiB[1], quarterKiB[2], quarterKiB[3]);
#else
  (void)firstLoadKiB, (void)quarterKiB;
  std::printf("resident after first stage load: not measured\n");
  std::printf("resident at 1/4, 1/2, 3/4 and the end of the run: not measured\n");
#endif
  std::printf("frame hash chain: %s\n", platform::HashHex(chain).c_str());
  // The random input can pick a menu's quit; a run cut short measured less than it claims.
  if (tick < o.ticks) {
    std::fprintf(stderr,
                 "soak: the game quit after %" PRIu64 " of the %" PRIu64
                 " ticks asked for (another --seed gives other input)\n",
                 tick, o.ticks);
    return 1;
  }
  return 0;
}

}  // namespace zephrin::tool
