// One end of a Debug Adapter Protocol connection: JSON messages framed by a "Content-Length"
// header, over a pair of file descriptors (the adapter's stdin and stdout, or a local socket).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zephrin::authoring {

// The largest message accepted; a longer one closes the connection (the peer is not speaking
// the protocol, or wants our memory).
inline constexpr size_t kMaxDapMessage = 16 * 1024 * 1024;

enum class DapRead : uint8_t {
  kMessage,  // `out` holds a message
  kNone,     // nothing whole arrived in the time given
  kClosed,   // the peer closed, or sent what is not the protocol
};

class DapChannel {
 public:
  // Reads from `inFd`, writes to `outFd` (the same descriptor for a socket). Does not own them.
  DapChannel(int inFd, int outFd) : in_(inFd), out_(outFd) {}

  // Waits up to `timeoutMs` (0: only what has arrived; -1: as long as it takes) for one whole
  // message. A message whose body is not JSON is skipped.
  DapRead Next(nlohmann::json& out, int timeoutMs);

  // Writes one message. False when the peer is gone.
  bool Send(const nlohmann::json& body);

  bool closed() const { return closed_; }

  // The bytes read but not yet taken as messages (for a relay that takes over the descriptor).
  std::string TakeBuffered() { return std::move(buffer_); }

 private:
  // One framed body from `buffer_`, when whole; false when more bytes are needed.
  bool TakeBody(std::string& body);

  int in_, out_;
  std::string buffer_;
  bool closed_ = false;
};

}  // namespace zephrin::authoring
