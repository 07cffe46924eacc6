// A window driver for tests: runs the given steps on each modal dialog (on
// the dialog's thread), installed for the life of the object.
#pragma once
#include <functional>
#include <utility>

#include "ui/driver.h"

namespace zortest {

class DialogScript : public IZorWindowDriver {
 public:
  explicit DialogScript(std::function<void(HWND)> steps) : steps_(std::move(steps)) { ZorSetWindowDriver(this); }
  ~DialogScript() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override { steps_(dialog); }

 private:
  std::function<void(HWND)> steps_;
};

// A user's click on the control `id` of a dialog.
inline bool ClickItem(HWND dialog, int id) { return zorui::Click(zorui::Find(dialog, id)); }

}  // namespace zortest
