// A dialog driver for tests: runs the given steps on each modal dialog,
// installed for the life of the object.
#pragma once
#include <functional>
#include <utility>

#include "ui/dialog.h"

namespace zortest {

class DialogScript : public ZorDialogDriver {
 public:
  explicit DialogScript(std::function<void(ZorDialog&)> steps) : steps_(std::move(steps)) { ZorSetDialogDriver(this); }
  ~DialogScript() override { ZorSetDialogDriver(nullptr); }
  void Run(ZorDialog& dialog) override { steps_(dialog); }

 private:
  std::function<void(ZorDialog&)> steps_;
};

}  // namespace zortest
