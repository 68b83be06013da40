// Programs that tests start, each in a process group of its own.
#include "support/child_process.h"

#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace zephrin::testing {
namespace {

// The group's leader: a shell that runs the command as its child and passes on its exit status.
// SIGHUP, which the kernel sends when the test program dies, ends the whole group; SIGTERM is
// for the command (the leader waits on), so that a player asked to end ends as it would.
std::string LeaderScript(const std::string& command) {
  return "trap 'kill -KILL 0' HUP\n"
         "trap ':' TERM\n"
         "( " +
         command +
         "\n) &\n"
         "c=$!\n"
         "wait $c; s=$?\n"
         "while kill -0 $c 2>/dev/null; do wait $c; s=$?; done\n"
         "exit $s\n";
}

int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& command) {
  const std::string script = LeaderScript(command);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    setsid();
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    if (getppid() != parent) _exit(127);  // the test program ended before the line above
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  KillGroup();
}

void ChildProcess::KillGroup() {
  if (pid_ <= 0) return;
  // Whatever of the group is left (a program the command started and left behind, too).
  kill(-pid_, SIGKILL);
  if (status_ < 0) {
    int raw = 0;
    if (waitpid(pid_, &raw, 0) == pid_) status_ = StatusOf(raw);
  }
}

bool ChildProcess::Running() {
  if (pid_ <= 0 || status_ >= 0) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return true;
  status_ = StatusOf(raw);
  return false;
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (!WaitFor([this] { return !Running(); }, timeout)) {
    KillGroup();
    return -1;
  }
  return status_;
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (Running()) kill(-pid_, SIGTERM);
  const int status = Wait(grace);
  KillGroup();
  return status;
}

int RunInGroup(const std::string& command, std::chrono::milliseconds timeout) {
  ChildProcess child(command);
  return child.Wait(timeout);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

VirtualDisplay::VirtualDisplay() {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "zephrin-xvfb-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  const std::filesystem::path number = folder_ / "display";
  // Xvfb picks a free display itself and writes its number once it takes connections.
  server_ = std::make_unique<ChildProcess>(
      "exec Xvfb -displayfd 3 -screen 0 1024x768x24 "
      "-nolisten tcp 3>'" +
      number.string() + "' 2>'" + (folder_ / "log").string() + "'");
  std::string text;
  WaitFor(
      [&] {
        std::ifstream in(number);
        std::getline(in, text);
        return in.good() || !server_->Running();
      },
      std::chrono::milliseconds(20000));
  if (!text.empty() && server_->Running()) name_ = ":" + text;
}

VirtualDisplay::~VirtualDisplay() {
  server_.reset();
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

std::string VirtualDisplay::On(const std::string& command) const {
  return "export DISPLAY=" + name_ + "\n" + command;
}

}  // namespace zephrin::testing

#endif  // _WIN32
