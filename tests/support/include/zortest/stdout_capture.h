// What the test program writes on its standard output while one of these
// lives: the descriptor points at a file until Lines() (or the end) puts it
// back. One at a time, on the test's thread.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zortest {

class StdoutCapture {
 public:
  explicit StdoutCapture(std::string file) : file_(std::move(file)) {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    FILE* out = std::fopen(file_.c_str(), "w");
    ::dup2(::fileno(out), STDOUT_FILENO);
    std::fclose(out);
  }
  ~StdoutCapture() { Restore(); }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  // The lines written so far; the capture ends.
  std::vector<std::string> Lines() {
    Restore();
    std::ifstream in(file_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::string file_;
  int saved_ = -1;
};

}  // namespace zortest
