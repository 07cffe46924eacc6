// ChildProcess: a program of the build tree run by a test in a folder of its
// choice, its stdout and stderr read as lines from one pipe, stdin at
// /dev/null or the descriptor the test opened for it (a terminal, say).
// Bounded like every Subprocess; one test thread.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <zortest/subprocess.h>

namespace zortest {

class ChildProcess : public Subprocess {
 public:
  ChildProcess(std::vector<std::string> argv, const std::string& folder,
               int input = SubprocessOptions::kNullInput)
      : Subprocess(argv, {.folder = folder, .input = input, .mergeStderr = true}) {
    if (!Started()) throw std::runtime_error("cannot start " + argv.at(0));
  }
};

}  // namespace zortest
