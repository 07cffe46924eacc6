// PeerProcess: a second program for tests, its standard input and output
// on pipes: the test writes command lines and reads the answers. Bounded
// like every Subprocess; one test thread.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include <zortest/subprocess.h>

namespace zortest {

class PeerProcess {
 public:
  explicit PeerProcess(const std::string& program, std::vector<std::string> args = {})
      : process_(WithProgram(program, std::move(args)),
                 {.folder = "", .input = SubprocessOptions::kPipeInput, .mergeStderr = false}) {}

  bool Started() const { return process_.Started(); }
  bool Send(const std::string& line) { return process_.Send(line); }
  // Sends the program a signal (SIGKILL: as a crash ends it).
  void Signal(int signal) { process_.Signal(signal); }

  // The next line (without its newline), or "<timeout>" / "<eof>".
  std::string ReadLine(int timeoutMs = 10000) {
    if (std::optional<std::string> line = process_.ReadLine(std::chrono::milliseconds(timeoutMs))) return *line;
    return process_.AtEof() ? "<eof>" : "<timeout>";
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
  int Wait() { return process_.Wait(std::chrono::seconds(60)); }

  bool AtEof() const { return process_.AtEof(); }
  const std::vector<std::string>& Others() const { return others_; }

 private:
  static std::vector<std::string> WithProgram(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    return args;
  }

  Subprocess process_;
  std::vector<std::string> others_;
};

}  // namespace zortest
