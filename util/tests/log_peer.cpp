// A second process for the logging tests: it loads the utility library like
// any host (the library starts its logger at load) and answers commands read
// from standard input, one per line, with a line that starts with "peer ".
//   log <severity> <text>   logs the text
//   get                      the display and log thresholds
//   quit                     ends normally (the library's unload runs)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "zddll.h"

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("peer ready\n");
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command == "log") {
      int severity = 0;
      in >> severity;
      std::string text;
      std::getline(in >> std::ws, text);
      zd_msg(severity, text.c_str());
      std::printf("peer ok\n");
    } else if (command == "get") {
      std::printf("peer %d %d\n", zor_getDisplaySeverity(), zor_getWriteSeverity());
    } else if (command == "quit") {
      break;
    } else {
      std::printf("peer unknown\n");
    }
  }
  return 0;
}
