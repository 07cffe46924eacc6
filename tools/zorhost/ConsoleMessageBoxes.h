// ConsoleMessageBoxes: shows the components' message boxes as lines on the
// console ("MessageBox <text>") and answers each with its default button, as
// a person who just confirms it would. Installed for its lifetime; the boxes
// come on whatever thread shows them.
#pragma once
#include "zorcommon/CHookedMsgBox.h"

class ConsoleMessageBoxes : public IZorMessageBoxDriver {
 public:
  ConsoleMessageBoxes() { ZorSetMessageBoxDriver(this); }
  ~ConsoleMessageBoxes() override { ZorSetMessageBoxDriver(nullptr); }
  ConsoleMessageBoxes(const ConsoleMessageBoxes&) = delete;
  ConsoleMessageBoxes& operator=(const ConsoleMessageBoxes&) = delete;

  int Answer(const ZorMessageBoxRequest& box) override;
};
