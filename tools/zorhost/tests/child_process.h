// ChildProcess: a program of the build tree run by a test in a folder of its
// choice, its stdout and stderr read as lines from one pipe, stdin at
// /dev/null or the file the test opened for it (a terminal, say). Reads wait at most
// until a deadline; the destructor kills a program that still runs. One test
// thread.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace zortest {

class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> argv, const std::string& folder, int input = -1) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (input >= 0)
      posix_spawn_file_actions_adddup2(&actions, input, 0);
    else
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
    if (rc != 0) {
      pid_ = -1;
      throw std::runtime_error("cannot start " + argv[0]);
    }
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The first line, from here on, that contains `text`; nothing when the
  // output ends or `timeout` passes first.
  std::optional<std::string> WaitForLine(const std::string& text,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        lines_.push_back(line);
        if (line.find(text) != std::string::npos) return line;
      }
      if (!Read(deadline)) return std::nullopt;
    }
  }

  // Waits until the output not yet ended by a newline (a prompt) contains
  // `text`.
  bool WaitForPrompt(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (buffer_.find(text) == std::string::npos)
      if (!Read(deadline)) return false;
    return true;
  }

  // Signals the program (0: lets it end by itself), reads the rest of its
  // output and answers its exit status (-1 unless it exited).
  int Finish(int signal = 0, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    if (signal != 0) ::kill(pid_, signal);
    WaitForLine("\n", timeout);  // no line holds a newline: reads to the end
    if (!buffer_.empty()) lines_.push_back(buffer_);
    buffer_.clear();
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every whole line read so far, for failure messages and later checks.
  std::string Output() const {
    std::string all;
    for (const std::string& l : lines_) all += l + "\n";
    return all;
  }
  bool Saw(const std::string& text) const {
    for (const std::string& l : lines_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  bool Read(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{out_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buf[4096];
    ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    buffer_.append(buf, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::vector<std::string> lines_;
};

}  // namespace zortest
