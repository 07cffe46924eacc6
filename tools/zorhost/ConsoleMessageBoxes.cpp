#include "ConsoleMessageBoxes.h"

#include <string_view>

#include "ConsoleLines.h"

namespace {
// The box on one line: its line breaks (also the "<lb>" markup) become
// spaces and the bold markup goes.
std::string OneLine(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    if (text.substr(0, 4) == "<lb>") {
      out += ' ';
      text.remove_prefix(4);
    } else if (text.substr(0, 3) == "<b>") {
      text.remove_prefix(3);
    } else if (text.substr(0, 4) == "</b>") {
      text.remove_prefix(4);
    } else {
      out += text.front() == '\n' || text.front() == '\r' ? ' ' : text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}
}  // namespace

int ConsoleMessageBoxes::Answer(const ZorMessageBoxRequest& box) {
  PrintLine("MessageBox " + OneLine(box.text));
  return CHookedMsgBox::DefaultAnswer(box.style);
}
