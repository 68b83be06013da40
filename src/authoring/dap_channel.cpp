// Content-Length framing over file descriptors.
#include "authoring/dap_channel.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace zephrin::authoring {

namespace {

// Header lines are short; a header block longer than this is not the protocol.
constexpr size_t kMaxHeader = 4096;

#ifdef _WIN32
// Windows has no poll for pipes and files: the bytes waiting on a pipe are looked at every few
// milliseconds until some arrive or `waitMs` passes (-1: no end). 1 when there are bytes (or the
// descriptor is not a pipe, whose read then says), 0 when none came, -1 when the pipe broke.
int WaitForInput(int fd, int waitMs) {
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (GetFileType(h) != FILE_TYPE_PIPE) return 1;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(h, nullptr, 0, nullptr, &available, nullptr)) return -1;
    if (available > 0) return 1;
    if (waitMs >= 0 && GetTickCount64() - start >= static_cast<ULONGLONG>(waitMs)) return 0;
    Sleep(2);
  }
}
#endif

}  // namespace

bool DapChannel::TakeBody(std::string& body) {
  const size_t end = buffer_.find("\r\n\r\n");
  if (end == std::string::npos) {
    if (buffer_.size() > kMaxHeader) closed_ = true;
    return false;
  }
  // Fields are "Name: value" lines; only Content-Length matters, the name in any case.
  size_t length = 0;
  bool found = false;
  for (size_t at = 0; at < end;) {
    size_t eol = buffer_.find("\r\n", at);
    if (eol == std::string::npos || eol > end) eol = end;
    const std::string line = buffer_.substr(at, eol - at);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name == "content-length") {
        const std::string value = line.substr(colon + 1);
        char* stop = nullptr;
        const unsigned long long n = std::strtoull(value.c_str(), &stop, 10);
        if (stop == value.c_str() || n > kMaxDapMessage) {
          closed_ = true;
          return false;
        }
        length = static_cast<size_t>(n);
        found = true;
      }
    }
    at = eol + 2;
  }
  if (!found) {
    closed_ = true;
    return false;
  }
  if (buffer_.size() < end + 4 + length) return false;
  body = buffer_.substr(end + 4, length);
  buffer_.erase(0, end + 4 + length);
  return true;
}

DapRead DapChannel::Next(nlohmann::json& out, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::string body;
    while (!closed_ && TakeBody(body)) {
      out = nlohmann::json::parse(body, nullptr, false);
      if (!out.is_discarded() && out.is_object()) return DapRead::kMessage;
    }
    if (closed_) return DapRead::kClosed;
    int wait = -1;
    if (timeoutMs >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
#ifdef _WIN32
    const int ready = WaitForInput(in_, wait);
    char chunk[65536];
    const int n = ready > 0 ? _read(in_, chunk, sizeof(chunk)) : 0;
    if (ready < 0 || (ready > 0 && n <= 0)) {
      closed_ = true;
      return DapRead::kClosed;
    }
    if (ready == 0) return DapRead::kNone;
#else
    pollfd p{in_, POLLIN, 0};
    const int ready = poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      closed_ = true;
      return DapRead::kClosed;
    }
    if (ready == 0) return DapRead::kNone;
    char chunk[65536];
    const ssize_t n = read(in_, chunk, sizeof(chunk));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      closed_ = true;
      return DapRead::kClosed;
    }
#endif
    buffer_.append(chunk, static_cast<size_t>(n));
    if (buffer_.size() > kMaxDapMessage + kMaxHeader) {
      closed_ = true;
      return DapRead::kClosed;
    }
  }
}

bool DapChannel::Send(const nlohmann::json& body) {
  if (closed_) return false;
  const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string message = "Content-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
  size_t done = 0;
  while (done < message.size()) {
#ifdef _WIN32
    const int n = _write(out_, message.data() + done, static_cast<unsigned>(message.size() - done));
#else
    // A socket whose peer left must not end the program with SIGPIPE: send says so instead.
    ssize_t n = send(out_, message.data() + done, message.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == ENOTSOCK) n = write(out_, message.data() + done, message.size() - done);
#endif
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace zephrin::authoring
