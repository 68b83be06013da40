// The test harness's child processes (support/child_process.h): whatever a started command leaves
// running is ended with it on every way out, so that a failing test leaves no player behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "support/child_process.h"
#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Whether process `pid` has ended (a zombie no one reaps counts as ended).
bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t paren = line.rfind(')');
  return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
}

// The process id a command wrote to `file`, once it has.
pid_t PidIn(const fs::path& file) {
  pid_t pid = 0;
  testing::WaitFor(
      [&] {
        std::ifstream in(file);
        return static_cast<bool>(in >> pid);
      },
      milliseconds(10000));
  return pid;
}

// A command that leaves a program of its own running (as a shell script leaves the player it
// started in the background), and writes that program's process id.
std::string Leaver(const fs::path& file) {
  return "sleep 300 & echo $! >'" + file.string() + "'; wait";
}

TEST(ChildProcess, EndsWhatTheCommandStartedOnEveryWayOut) {
  testing::TempDir dir;
  {  // The end of the test's scope (a failed assertion returns through it).
    auto child = std::make_unique<testing::ChildProcess>(Leaver(dir.path() / "a"));
    const pid_t left = PidIn(dir.path() / "a");
    ASSERT_GT(left, 0);
    EXPECT_FALSE(Gone(left));
    child.reset();
    // A killed process is gone a moment after the signal, not at once.
    EXPECT_TRUE(testing::WaitFor([&] { return Gone(left); }, milliseconds(5000)));
  }
  {  // A wait that runs out.
    testing::ChildProcess child(Leaver(dir.path() / "b"));
    const pid_t left = PidIn(dir.path() / "b");
    ASSERT_GT(left, 0);
    EXPECT_EQ(child.Wait(milliseconds(200)), -1);
    EXPECT_TRUE(testing::WaitFor([&] { return Gone(left); }, milliseconds(5000)));
  }
  {  // The test program itself ending without a word (killed by a timeout, say).
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
      new testing::ChildProcess(Leaver(dir.path() / "c"));  // never destroyed
      PidIn(dir.path() / "c");
      _exit(0);
    }
    const pid_t left = PidIn(dir.path() / "c");
    ASSERT_GT(left, 0);
    EXPECT_TRUE(testing::WaitFor([&] { return Gone(left); }, milliseconds(10000)));
    waitpid(test, nullptr, 0);
  }
}

// The command's own exit status comes back, and Stop's SIGTERM reaches the command, which may end
// as it likes.
TEST(ChildProcess, GivesTheCommandsExitStatus) {
  const struct {
    const char* command;
    int status;
  } cases[] = {
      {"exit 3", 3},
      {"true", 0},
      {"sh -c 'kill -KILL $$'", 128 + 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::RunInGroup(c.command, milliseconds(10000)), c.status) << c.command;
  }
  testing::TempDir dir;
  const fs::path ready = dir.path() / "ready";
  testing::ChildProcess child("trap 'exit 7' TERM; touch '" + ready.string() +
                              "'; while :; do sleep 0.05; done");
  ASSERT_TRUE(testing::WaitFor([&] { return fs::exists(ready); }, milliseconds(10000)));
  EXPECT_EQ(child.Stop(), 7);
  EXPECT_EQ(testing::RunInGroup("sleep 30", milliseconds(100)), -1);
}

}  // namespace
}  // namespace zephrin
