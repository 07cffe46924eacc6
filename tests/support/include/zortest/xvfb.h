// An X server of the test's own: Xvfb on a display it picks itself
// (-displayfd), so parallel tests never meet. Starting waits a bounded time
// for the server to say it is ready; the object kills the server when it
// goes. A test points DISPLAY at it before it makes its first window (the
// window layer decides at its first window, or when the screen's size is
// first asked, whether there is a screen). 1920 x 1080 unless the test asks
// for another size; windows centre on the size it has.
#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include <zortest/subprocess.h>

namespace zortest {

class Xvfb {
 public:
  explicit Xvfb(int width = 1920, int height = 1080)
      : server_({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", std::to_string(width) + "x" +
                 std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"}, Options()) {
    // The server writes its display number when it accepts connections.
    if (auto line = server_.ReadLine(std::chrono::seconds(30)); line && !line->empty())
      display_ = ":" + *line;
  }
  bool Started() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }
  // Points this process's DISPLAY at the server.
  void Use() const { ::setenv("DISPLAY", display_.c_str(), 1); }

 private:
  static SubprocessOptions Options() {
    SubprocessOptions o;
    o.errorFile = "xvfb.log";  // in the test's own folder
    return o;
  }
  Subprocess server_;
  std::string display_;
};

// A test fixture's first base: starts the X server and points DISPLAY at it
// before the fixture's other bases and members make their first window.
struct ScreenFirst {
  ScreenFirst() : xvfb(std::make_unique<Xvfb>()) {
    if (xvfb->Started()) xvfb->Use();
  }
  std::unique_ptr<Xvfb> xvfb;
};

}  // namespace zortest
