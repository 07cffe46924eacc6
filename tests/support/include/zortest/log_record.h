// Records what the library logs on every thread of the test program: its
// zd_msg and zd_sev_msg take the place of the utility library's. For tests
// of code that logs on transport, queue or connection threads.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include <zortest/log_capture.h>

namespace zortest {

// Every line logged so far, in order.
std::vector<LoggedLine> AllLoggedLines();
// Waits at most `timeout` until a line containing `text` has been logged.
bool WaitForLogged(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
size_t CountLogged(const std::string& text);

// Holds the first thread that then logs a line containing `text` inside its
// log call, until Release (or the hold's end): a test's way to keep a
// callback of the code under test running.
class LogHold {
 public:
  explicit LogHold(std::string text);
  ~LogHold();
  LogHold(const LogHold&) = delete;
  LogHold& operator=(const LogHold&) = delete;
  bool WaitHeld(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  void Release();
};

}  // namespace zortest
