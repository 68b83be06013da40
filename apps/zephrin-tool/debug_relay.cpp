// The relay to a game's debugger: what the client sends goes to the game's socket and back,
// byte for byte, once the game's debugger has had its own initialize.
#include "debug_relay.h"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "authoring/debugger.h"
#include "tool.h"

// Handed to posix_spawn below, so the started game gets the same environment as this tool.
extern char** environ;

namespace zephrin::tool {

#ifdef _WIN32

// The Windows build has no debugger socket yet: only the headless launch serves the adapter.
std::string RelayAttach(const nlohmann::json&, authoring::DapChannel&) {
  // A non-empty text other than kHandedOver is the reason the start failed.
  return "attach is not available in the Windows build yet: launch with \"headless\": true";
}

std::string RelayLaunch(const nlohmann::json&, const std::filesystem::path&,
                        authoring::DapChannel&) {
  return "a game window for the debugger is not available in the Windows build yet: launch "
         "with \"headless\": true";
}

#else

namespace {

using Json = nlohmann::json;

// Opens a TCP connection to the loopback address only. Returns -1 on failure with nothing left
// open; otherwise the caller owns the socket and must close it.
int Connect(int port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
    close(s);
    return -1;
  }
  return s;
}

// Repeats until every byte is out, as a send may take only part: of 100 bytes with 60 taken, the
// next round starts at byte 60 with 40 left. A size of 0 succeeds without touching the descriptor.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    // The client's side may be a pipe or a file, which send refuses with ENOTSOCK, so plain write
    // takes over. This stands before the EINTR test so that an interrupted write is retried too.
    if (n < 0 && errno == ENOTSOCK) n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies bytes both ways until one side closes.
void Pump(int clientIn, int clientOut, int game) {
  char chunk[65536];
  for (;;) {
    pollfd p[2] = {{clientIn, POLLIN, 0}, {game, POLLIN, 0}};
    if (poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < 2; ++i) {
      // Hang-up and error count as readable as well: the read then yields any remaining bytes, or
      // the end or error that stops the loop.
      if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = read(p[i].fd, chunk, sizeof(chunk));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      if (!WriteAll(i == 0 ? game : clientOut, chunk, static_cast<size_t>(n))) return;
    }
  }
}

// Takes over the socket and closes it on every return. The result is an error text, or kHandedOver
// once the session has been passed on, and in that case it comes back only after the session is
// over.
std::string Relay(const Json& request, authoring::DapChannel& client, int socketFd) {
  authoring::DapChannel game(socketFd, socketFd);
  // The client's initialize was answered here; the game's debugger has one of its own.
  game.Send({{"seq", 0},
             {"type", "request"},
             {"command", "initialize"},
             {"arguments", {{"adapterID", "zephrin"}}}});
  // Messages ahead of the initialize response are dropped, and so is the response itself, since
  // the client already has one from this adapter.
  for (;;) {
    Json m;
    const authoring::DapRead r = game.Next(m, 10000);
    if (r != authoring::DapRead::kMessage) {
      close(socketFd);
      return "the game's debugger did not answer";
    }
    if (m.value("type", "") == "response" && m.value("command", "") == "initialize") break;
  }
  // The client's own attach or launch goes on unchanged, so its answer comes from the game.
  game.Send(request);
  // Either channel may have read past its last message. Those bytes must go out before Pump
  // starts, because Pump reads the bare descriptors and would never see them; sending them later
  // would also break their order.
  const std::string toGame = client.TakeBuffered(), toClient = game.TakeBuffered();
  if (WriteAll(socketFd, toGame.data(), toGame.size()) &&
      WriteAll(1, toClient.data(), toClient.size())) {
    Pump(0, 1, socketFd);
  }
  close(socketFd);
  return authoring::Debugger::kHandedOver;
}

// A port on 127.0.0.1 that nothing listens on just now.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(a);
  int port = -1;
  // The port was left at 0, which lets the system choose one; getsockname then tells which.
  // Closing the socket below frees the number for the game to listen on.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
    port = ntohs(a.sin_port);
  }
  close(s);
  return port;
}

}  // namespace

std::string RelayAttach(const Json& request, authoring::DapChannel& client) {
  const Json args = request.value("arguments", Json::object());
  const int port = args.value("port", 0);
  // A missing port reads as 0 and is refused here. The upper bound keeps the cast to 16 bits in
  // Connect exact: 65536 would turn into 0.
  if (port <= 0 || port > 65535) {
    return "attach needs \"port\": the --debug-port of a running zephrin --dev";
  }
  const int s = Connect(port);
  if (s < 0) return "no game's debugger on 127.0.0.1:" + std::to_string(port);
  return Relay(request, client, s);
}

// Starts the player program on a port chosen here, then tries that port until the game's debugger
// accepts and the relay can take over.
std::string RelayLaunch(const Json& request, const std::filesystem::path& project,
                        authoring::DapChannel& client) {
  const std::filesystem::path player = ToolDir() / "zephrin";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(player, ec)) {
    return "the player program is not beside this tool (" + player.string() +
           "): launch with \"headless\": true";
  }
  const int port = FreePort();
  if (port < 0) return "no free port on 127.0.0.1";
  const Json args = request.value("arguments", Json::object());
  std::vector<std::string> argv = {player.string(), "--dev", project.string(), "--debug-port",
                                   std::to_string(port)};
  if (args.contains("stage") && args["stage"].is_string()) {
    argv.insert(argv.end(), {"--stage", args["stage"].get<std::string>()});
    // The player number is passed on only together with a stage; without one it is ignored.
    if (args.contains("player") && args["player"].is_number_integer()) {
      argv.insert(argv.end(), {"--player", std::to_string(args["player"].get<int>())});
    }
  }
  if (args.contains("scale") && args["scale"].is_number_integer()) {
    argv.insert(argv.end(), {"--scale", std::to_string(args["scale"].get<int>())});
  }
  // posix_spawn wants a null-terminated array of mutable pointers. They point into the strings of
  // argv, so argv must not change from here on.
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  // The game's own output goes to the adapter's stderr: stdout carries the protocol.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, 2, 1);
  // The game gets no stdin, since it would otherwise share the client's protocol stream with this
  // adapter and could take bytes from it.
  posix_spawn_file_actions_addclose(&actions, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, player.c_str(), &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return "cannot start " + player.string();
  // The game builds the project first: wait for its debugger while it lives.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < until) {
    const int s = Connect(port);
    if (s >= 0) return Relay(request, client, s);
    int status = 0;
    // With WNOHANG the call returns 0 while the game runs and its pid once it has ended, so a
    // failed build or early exit is reported within about 100 ms instead of after the full two
    // minutes.
    if (waitpid(pid, &status, WNOHANG) == pid) return "the game ended before its debugger started";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "the game's debugger did not start";
}

#endif  // _WIN32

}  // namespace zephrin::tool
