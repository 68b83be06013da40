// The game's debugger socket.
#include "authoring/debug_server.h"

#ifndef _WIN32
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "authoring/dap_channel.h"
#include "authoring/debugger.h"
#include "engine/engine.h"

namespace zephrin::authoring {

DebugServer::DebugServer(Engine& e) : e_(e) {}

#ifdef _WIN32

// The Windows build has no debugger socket yet: --debug-port says so and the game plays on.
DebugServer::~DebugServer() = default;

bool DebugServer::Listen(int, std::string& error) {
  error = "the debugger's port is not available in the Windows build yet";
  return false;
}

void DebugServer::Drop() {}
void DebugServer::Poll() {}
void DebugServer::GameEnded() {}

#else

// The client goes first, then the listening socket, which exists only after a Listen that
// succeeded.
DebugServer::~DebugServer() {
  Drop();
  if (listen_ >= 0) close(listen_);
}

bool DebugServer::Listen(int port, std::string& error) {
  // Non-blocking, so that accept4 in Poll returns at once when nobody waits and the game's loop is
  // not held up.
  listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listen_ < 0) {
    error = std::string("no socket: ") + std::strerror(errno);
    return false;
  }
  const int yes = 1;
  setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this machine only
  if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(listen_, 1) != 0) {
    // The text is built before close, which could change errno. Setting listen_ back to -1
    // afterwards turns Poll into a no-op.
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    close(listen_);
    listen_ = -1;
    return false;
  }
  return true;
}

// The order matters: the debugger unhooks itself from the engine, then goes before the channel it
// refers to, and the descriptor, which the channel does not own, is closed last. Calling this with
// no client does nothing.
void DebugServer::Drop() {
  if (debugger_) debugger_->Detach();
  debugger_.reset();
  channel_.reset();
  if (client_ >= 0) close(client_);
  client_ = -1;
}

void DebugServer::Poll() {
  if (listen_ < 0) return;
  if (client_ < 0) {
    const int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;  // nobody waiting
    client_ = c;
    channel_ = std::make_unique<DapChannel>(c, c);
    debugger_ = std::make_unique<Debugger>(e_, *channel_);
    // The callbacks are copied at this moment, so they must be set before an adapter connects; a
    // later change reaches the next Debugger.
    debugger_->idle = idle;
    debugger_->sourcesChanged = sourcesChanged;
    debugger_->sourceOf = sourceOf;
    debugger_->onStop = onStop;
    // The game runs already: a launch (relayed by the adapter that started it) and an attach
    // both join it.
    debugger_->onStart = [](const nlohmann::json&) { return std::string(); };
    if (log) log("debugger attached");
  }
  debugger_->Poll(0);
  // Read before Drop, since a disconnect can ask for the game's end and finish the session in one
  // message, and Drop destroys the debugger that holds the answer.
  if (debugger_->terminateAsked()) e_.core.running = 0;
  if (debugger_->finished()) {
    Drop();
    if (log) log("debugger detached");
  }
}

void DebugServer::GameEnded() {
  // An adapter that has already left is not told; its connection is just cleaned up.
  if (debugger_ && !debugger_->finished()) debugger_->GameEnded(0);
  Drop();
}

#endif  // _WIN32

}  // namespace zephrin::authoring
