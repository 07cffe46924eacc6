/*
 * Replaces the logging calls zd_msg and zd_sev_msg with ones that keep each line and its severity
 * in a per-thread list, which TakeLoggedLines empties for the thread that calls it.
 */
#include <zortest/log_capture.h>

#include <zortest/case_start.h>

#include <cstdarg>
#include <cstdio>

#include "zddll.h"

namespace {
thread_local std::vector<LoggedLine> g_lines;
// Each case starts with nothing recorded on the main thread.
const bool kClearedEachCase = zortest::AtEachCaseStart([] { g_lines.clear(); });
}  // namespace

std::vector<LoggedLine> TakeLoggedLines() { return std::move(g_lines); }

void zd_msg(int severity, const char* text) { g_lines.push_back({severity, text ? text : ""}); }

void zd_sev_msg(int severity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Longer text is cut to 8191 characters.
  char buffer[8192];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  g_lines.push_back({severity, buffer});
}
