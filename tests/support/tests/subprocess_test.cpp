// A program a test starts never outlives the test with what it started
// itself: a script's background servers go with it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include <zortest/subprocess.h>

namespace {

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The script's child: started in the background, then the script waits.
pid_t StartScriptWithChild(std::optional<zortest::Subprocess>& script) {
  script.emplace(std::vector<std::string>{"/bin/bash", "-c", "sleep 300 & echo $!; wait"});
  std::optional<std::string> line = script->ReadLine(std::chrono::seconds(30));
  return line ? static_cast<pid_t>(std::stol(*line)) : -1;
}

// Waits, bounded, until `pid` ended; it is not this process's child, so its
// process descriptor tells.
bool EndsWithin(pid_t pid, std::chrono::seconds bound) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return errno == ESRCH;
  pollfd p{fd, POLLIN, 0};
  int ready;
  while ((ready = ::poll(&p, 1, static_cast<int>(bound.count() * 1000))) < 0 && errno == EINTR) {
  }
  ::close(fd);
  return ready == 1;
}

TEST(Subprocess, DestroyingItEndsWhatTheProgramStarted) {
  std::optional<zortest::Subprocess> script;
  const pid_t child = StartScriptWithChild(script);
  ASSERT_GT(child, 0);
  ASSERT_TRUE(Alive(child));
  script.reset();
  EXPECT_TRUE(EndsWithin(child, std::chrono::seconds(30)));
}

}  // namespace
