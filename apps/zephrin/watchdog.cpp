// The player's watchdog thread (watchdog.h).
#include "zephrin/watchdog.h"

#include <chrono>

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace zephrin::app {
namespace {

// How long the main loop has to stop by itself after a signal before the process is ended: a
// healthy loop stops within a frame.
constexpr auto kGrace = std::chrono::milliseconds(500);

#ifndef _WIN32
// The signals that end the player, and SIGUSR2, which only the destructor sends to stop the
// watchdog thread.
sigset_t WatchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR2}) sigaddset(&set, s);
  return set;
}
#endif

}  // namespace

Watchdog::Watchdog() {
#ifndef _WIN32
  const sigset_t set = WatchedSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  thread_ = std::thread([this] { Run(); });
#endif
}

Watchdog::~Watchdog() {
#ifndef _WIN32
  if (thread_.joinable()) {
    pthread_kill(thread_.native_handle(), SIGUSR2);
    thread_.join();
  }
#endif
}

void Watchdog::Run() {
#ifndef _WIN32
  const sigset_t set = WatchedSignals();
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
  if (signal == SIGUSR2) return;
  quit_.store(true);
  const auto deadline = std::chrono::steady_clock::now() + kGrace;
  while (std::chrono::steady_clock::now() < deadline) {
    if (loopEnded_.load()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The loop is stuck: nothing of the engine's state needs saving (it writes nothing), so the
  // process ends here, with the status a shell gives a process ended by that signal.
  _exit(128 + signal);
#endif
}

}  // namespace zephrin::app
