// Captures what the library logs: the test program's own zd_msg and
// zd_sev_msg take the place of the utility library's for its calls.
#pragma once
#include <string>
#include <vector>

struct LoggedLine {
  int severity;
  std::string text;
};

// Lines logged on this thread since the last call; clears the record.
std::vector<LoggedLine> TakeLoggedLines();
