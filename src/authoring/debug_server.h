// The script debugger of a running game (zephrin --dev --debug-port N): a socket on 127.0.0.1
// only, one debug adapter at a time, each served by a fresh Debugger on the engine's thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zephrin {
struct Engine;
}

namespace zephrin::authoring {

class DapChannel;
class Debugger;

class DebugServer {
 public:
  explicit DebugServer(Engine& e);
  ~DebugServer();
  DebugServer(const DebugServer&) = delete;
  DebugServer& operator=(const DebugServer&) = delete;

  // Listens on 127.0.0.1 `port`. False with `error` when the port cannot be had.
  bool Listen(int port, std::string& error);

  // Once per pass of the game's loop: takes a waiting adapter when none is connected, serves the
  // connected one (a stop serves it from inside the tick instead), lets it go when it leaves.
  void Poll();

  // The game is closing: the adapter hears that it ended.
  void GameEnded();

  // Handed to each Debugger (see debugger.h).
  std::function<void()> idle;
  std::function<bool()> sourcesChanged;
  std::function<std::filesystem::path(const std::string&)> sourceOf;
  std::function<void(const std::string&)> onStop;
  // Told each line meant for the author (connections, the adapter's leaving).
  std::function<void(const std::string&)> log;

 private:
  void Drop();

  Engine& e_;
  int listen_ = -1, client_ = -1;
  std::unique_ptr<DapChannel> channel_;
  std::unique_ptr<Debugger> debugger_;
};

}  // namespace zephrin::authoring
