// Subprocess: the one way a test starts a program. Its standard output is
// read as lines from a pipe; standard input a pipe the test writes, a
// descriptor the test opened (a terminal, say) or /dev/null. It owns the child
// and the pipe ends; one test thread uses it. Every read and wait ends at a
// deadline, and the destructor kills a program that still runs, together
// with whatever it started, so a script's servers never outlive a failed
// test (they stay in the test's process group: Ctrl-C still reaches them).
// RunProgram runs one to its end.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace zortest {

struct SubprocessOptions {
  static constexpr int kNullInput = -1;  // standard input at /dev/null
  static constexpr int kPipeInput = -2;  // standard input a pipe, written by Send

  std::string folder;       // where the program runs; empty: the test's own folder
  int input = kNullInput;   // or a descriptor the test opened, which stays the test's
  std::string errorFile{};  // standard error written to this file, when not empty
  bool mergeStderr = false; // standard error on the output pipe too; else the test's own (or errorFile)
};

class Subprocess {
 public:
  using Clock = std::chrono::steady_clock;

  // argv[0] is the program's path.
  explicit Subprocess(std::vector<std::string> argv, const SubprocessOptions& options = {}) {
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    const bool pipeInput = options.input == SubprocessOptions::kPipeInput;
    // Close-on-exec: no other child holds these ends, so each sees its own end of input.
    if (::pipe2(out, O_CLOEXEC) != 0 || (pipeInput && ::pipe2(in, O_CLOEXEC) != 0)) {
      for (int fd : {in[0], in[1], out[0], out[1]})
        if (fd >= 0) ::close(fd);
      eof_ = true;
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    if (pipeInput)
      posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    else if (options.input >= 0)
      posix_spawn_file_actions_adddup2(&actions, options.input, 0);
    else
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (options.mergeStderr)
      posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    else if (!options.errorFile.empty())
      posix_spawn_file_actions_addopen(&actions, 2, options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (args[0] == nullptr || ::posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
    if (pipeInput) {
      ::close(in[0]);
      in_ = in[1];
    }
    started_ = pid_ > 0;
    if (started_)
      pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));  // lets Wait end at a deadline
    else
      eof_ = true;
  }
  ~Subprocess() {
    if (pid_ > 0) {
      // What it started first: once it is gone they would belong to init.
      std::vector<pid_t> below;
      Descendants(pid_, below);
      ::kill(pid_, SIGKILL);
      for (pid_t p : below) ::kill(p, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, pidfd_})
      if (fd >= 0) ::close(fd);
  }
  Subprocess(const Subprocess&) = delete;
  Subprocess& operator=(const Subprocess&) = delete;

  bool Started() const { return started_; }

  // Writes `line` and a newline to the program's input pipe.
  bool Send(const std::string& line) {
    if (in_ < 0) return false;
    const std::string data = line + "\n";
    for (size_t done = 0; done < data.size();) {
      const ssize_t n = ::write(in_, data.data() + done, data.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  // Closes the program's input pipe: it reads the end of its input.
  void CloseInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }

  void Signal(int signal) {
    if (pid_ > 0 && signal != 0) ::kill(pid_, signal);
  }

  // The next line, without its newline; nothing when the output ends
  // (AtEof) or `timeout` passes first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) { return NextLine(Clock::now() + timeout); }

  // The first line, from here on, that `match` accepts.
  std::optional<std::string> WaitForMatch(const std::function<bool(const std::string&)>& match,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    const auto deadline = Clock::now() + timeout;
    while (std::optional<std::string> line = NextLine(deadline))
      if (match(*line)) return line;
    return std::nullopt;
  }

  // The first line, from here on, that contains `text`.
  std::optional<std::string> WaitForLine(const std::string& text,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    return WaitForMatch([&](const std::string& line) { return line.find(text) != std::string::npos; }, timeout);
  }

  // Waits until the output not yet read as lines (a prompt, say) contains `text`.
  bool WaitForPrompt(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    const auto deadline = Clock::now() + timeout;
    while (buffer_.find(text) == std::string::npos)
      if (eof_ || !Fill(deadline)) return false;
    return true;
  }

  // The exit status once the program ended: its exit code, or 128 plus the
  // signal that ended it; -1 when it did not end within `timeout` or never ran
  // (a kernel without process descriptors waits without a bound).
  int Wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return status_;
    if (pidfd_ >= 0) {
      const auto deadline = Clock::now() + timeout;
      pollfd p{pidfd_, POLLIN, 0};
      int ready;
      while ((ready = ::poll(&p, 1, MillisecondsLeft(deadline))) < 0 && errno == EINTR) {
      }
      if (ready == 0) return -1;
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return status_;
  }

  // Signals the program (0: lets it end by itself), reads the rest of its
  // output until every writer of the pipe is gone, then waits for it; each
  // of the two at most `timeout`. Answers its exit status as Wait does.
  int Finish(int signal = 0, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    Signal(signal);
    const auto deadline = Clock::now() + timeout;
    while (NextLine(deadline)) {
    }
    if (!buffer_.empty()) lines_.push_back(buffer_);
    buffer_.clear();
    return Wait(timeout);
  }

  bool AtEof() const { return eof_; }

  // Every byte read from the output so far, as the program wrote it.
  const std::string& Received() const { return received_; }

  // Every whole line read so far, for failure messages and later checks.
  const std::vector<std::string>& Lines() const { return lines_; }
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
  static int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }

  std::optional<std::string> NextLine(Clock::time_point deadline) {
    for (;;) {
      if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        lines_.push_back(line);
        return line;
      }
      if (eof_ || !Fill(deadline)) return std::nullopt;
    }
  }

  // Reads what the pipe holds, waiting at most until `deadline`; false when
  // the deadline passed first.
  bool Fill(Clock::time_point deadline) {
    for (;;) {
      const int left = MillisecondsLeft(deadline);
      if (left <= 0) return false;
      pollfd p{out_, POLLIN, 0};
      const int ready = ::poll(&p, 1, left);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      char buf[4096];
      const ssize_t n = ::read(out_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        eof_ = true;
        return true;
      }
      buffer_.append(buf, static_cast<size_t>(n));
      received_.append(buf, static_cast<size_t>(n));
      return true;
    }
  }

  // Every process below `pid`, from the kernel's lists of each thread's children.
  static void Descendants(pid_t pid, std::vector<pid_t>& out) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir) return;
    while (const dirent* task = ::readdir(dir)) {
      if (task->d_name[0] == '.') continue;
      std::ifstream children(tasks + "/" + task->d_name + "/children");
      for (pid_t child; children >> child;) {
        out.push_back(child);
        Descendants(child, out);
      }
    }
    ::closedir(dir);
  }

  pid_t pid_ = -1;
  bool started_ = false;
  int status_ = -1;
  int in_ = -1, out_ = -1, pidfd_ = -1;
  std::string buffer_, received_;
  bool eof_ = false;
  std::vector<std::string> lines_;
};

struct ProgramRun {
  int status = -1;     // as Subprocess::Wait answers it; -1 also when it could not start
  std::string output;  // its standard output as written
};

// Runs a program to its end and keeps its whole output; a program still
// running after `timeout` is killed and answers -1.
inline ProgramRun RunProgram(std::vector<std::string> argv, const SubprocessOptions& options = {},
                             std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
  Subprocess program(std::move(argv), options);
  ProgramRun run;
  if (!program.Started()) return run;
  run.status = program.Finish(0, timeout);
  run.output = program.Received();
  return run;
}

}  // namespace zortest
