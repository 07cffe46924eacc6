// A window driver for tests: runs the given steps on each tracked pop-up
// menu (on the menu's thread), installed for the life of the object.
#pragma once
#include <functional>
#include <utility>

#include "ui/driver.h"

namespace zortest {

class MenuScript : public IZorWindowDriver {
 public:
  explicit MenuScript(std::function<void(HWND)> steps) : steps_(std::move(steps)) { ZorSetWindowDriver(this); }
  ~MenuScript() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND) override {}
  void TrackMenu(HWND menu) override { steps_(menu); }

 private:
  std::function<void(HWND)> steps_;
};

}  // namespace zortest
