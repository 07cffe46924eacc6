/*
 * One process-wide mutex covers the text, its newline and the flush together.
 */
#include "ConsoleLines.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex g_lines;
}

void PrintLine(const std::string& line) {
  std::lock_guard<std::mutex> guard(g_lines);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
