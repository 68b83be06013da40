// Programs that tests start (the player, a virtual display, a shell running both): each in a
// session of its own, so that it and everything it starts form one process group, ended together
// on every way out of a test: a finished wait, a timeout, a failed assertion (the destructor),
// and the test program itself dying (the group's leader is told by the kernel and ends the group).
// POSIX only; the Windows build of the tests has none of these tests.
#pragma once

#ifndef _WIN32

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zephrin::testing {

class ChildProcess {
 public:
  // Starts `command` with /bin/sh -c, reading stdin from /dev/null.
  explicit ChildProcess(const std::string& command);
  // Ends the group (SIGKILL) when it still runs, and reaps the leader.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Whether the command still runs.
  bool Running();
  // Waits up to `timeout` for the command to end: its exit status (128 + N when signal N ended
  // it), or -1 when it was still running, which ends the group.
  int Wait(std::chrono::milliseconds timeout);
  // Asks the whole group to end (SIGTERM), waits up to `grace`, then kills what is left; the
  // command's exit status as Wait gives it.
  int Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(20000));
  pid_t Pid() const { return pid_; }

 private:
  void KillGroup();
  pid_t pid_ = -1;
  int status_ = -1;  // once reaped
};

// Runs `command` as ChildProcess does, to its end or for at most `timeout` (then the group is
// killed and the result is -1); its exit status.
int RunInGroup(const std::string& command,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(120000));

// Polls `done` every 50 ms until it is true or `timeout` has passed; whether it came true.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// A virtual X display (Xvfb, 1024x768 at 24 bits) of its own, in its own process group, for the
// life of the object. Empty Name() when Xvfb is missing or did not start.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& Name() const { return name_; }  // ":N"
  // `command` with DISPLAY set to this display (for a ChildProcess or RunInGroup).
  std::string On(const std::string& command) const;

 private:
  std::string name_;
  std::filesystem::path folder_;  // where Xvfb writes its display number
  std::unique_ptr<ChildProcess> server_;
};

}  // namespace zephrin::testing

#endif  // _WIN32
