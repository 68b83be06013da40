// The player's watchdog: SIGTERM, SIGINT and SIGHUP end the player within a second whatever the
// engine is doing. The engine runs on one thread and can be stuck for good (a game's script in a
// loop that never ends); a flag that only its loop reads would never be read then. So the
// signals are taken by a thread of their own: it asks the main loop to stop, and when the loop has
// not stopped a moment later, ends the process itself.
#pragma once

#include <atomic>
#include <thread>

namespace zephrin::app {

class Watchdog {
 public:
  // Blocks the three signals in the calling thread, so in every thread started after it (SDL's
  // too); construct it first thing in main(), before any other thread exists.
  Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog();

  // True once a signal came: the main loop stops and shuts down as on a quit command.
  bool QuitRequested() const { return quit_.load(std::memory_order_relaxed); }

  // The main loop has left, so a signal has nothing more to stop: the process ends by itself.
  void LoopEnded() { loopEnded_.store(true); }

 private:
  void Run();

  std::atomic<bool> quit_{false};
  std::atomic<bool> loopEnded_{false};
  std::thread thread_;
};

}  // namespace zephrin::app
