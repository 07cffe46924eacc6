// A second program for tests, started with pipes on its standard input and
// output: the test writes command lines and reads its answers. Every wait is
// bounded; the child is killed if the test ends before it does.
#pragma once
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zortest {

class PeerProcess {
 public:
  explicit PeerProcess(const std::string& program, std::vector<std::string> args = {}) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~PeerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool Started() const { return pid_ > 0; }

  bool Send(const std::string& line) {
    const std::string data = line + "\n";
    return ::write(in_, data.data(), data.size()) == static_cast<ssize_t>(data.size());
  }

  // The next line (without its newline), or "<timeout>" / "<eof>".
  std::string ReadLine(int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      if (eof_) return "<eof>";
      if (!Fill(deadline)) return "<timeout>";
    }
  }

  // A command's answer: the next line that starts with "peer ", other lines
  // (such as a viewer's output on the same pipe) are kept in Others().
  std::string Ask(const std::string& command) {
    if (!Send(command)) return "<closed>";
    for (;;) {
      std::string line = ReadLine();
      if (line == "<timeout>" || line == "<eof>") return line;
      if (line.rfind("peer ", 0) == 0) return line.substr(5);
      others_.push_back(line);
    }
  }

  // Every remaining line until all writers of the pipe are gone.
  std::vector<std::string> ReadToEnd(int timeoutMs = 10000) {
    for (;;) {
      std::string line = ReadLine(timeoutMs);
      if (line == "<eof>" || line == "<timeout>") break;
      others_.push_back(line);
    }
    return others_;
  }

  // The exit status, after the process ended (-1 if it did not in time).
  int Wait() {
    int status = 0;
    if (pid_ <= 0) return -1;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  bool AtEof() const { return eof_; }
  const std::vector<std::string>& Others() const { return others_; }

 private:
  bool Fill(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{out_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) return true;
    if (ready <= 0) return false;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) {
      eof_ = true;
      return true;
    }
    buffer_.append(buf, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
  bool eof_ = false;
  std::vector<std::string> others_;
};

}  // namespace zortest
