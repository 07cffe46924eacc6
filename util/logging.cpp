// The logging exports. A message that passes neither threshold costs two
// comparisons; anything thrown while logging is swallowed and the message lost.
#include <cstdarg>
#include <cstdio>

#include "logger_life.h"
#include "shared_state.h"
#include "zddll.h"

namespace zddll {

namespace {

// Never destroyed: the library's unload runs after the static destructors of
// a process that exits, and must still find the logger there.
std::atomic<std::shared_ptr<CZDMsg>>& TheLogger() {
  static auto* logger = new std::atomic<std::shared_ptr<CZDMsg>>;
  return *logger;
}

bool Passes(int severity) {
  std::atomic<int32_t>* shared = Shared();
  return severity >= shared[kDisplayThreshold].load(std::memory_order_relaxed) ||
         severity >= shared[kLogThreshold].load(std::memory_order_relaxed);
}

void LoadSeverities() {
  std::atomic<int32_t>* shared = Shared();
  shared[kDisplayThreshold] = zd_getIntValue("ZDMsg", "Display", shared[kDisplayThreshold].load());
  shared[kLogThreshold] = zd_getIntValue("ZDMsg", "Log", shared[kLogThreshold].load());
}

void Print(int severity, const char* text) {
  if (std::shared_ptr<CZDMsg> logger = TheLogger().load()) logger->PrintMessage(severity, text);
}

}  // namespace

std::shared_ptr<CZDMsg> Logger() { return TheLogger().load(); }

void LaunchZDMsg() {
  try {
    AttachShared();
    LoadSeverities();
    auto logger = std::make_shared<CZDMsg>();
    TheLogger().store(logger);
    logger->Open();
  } catch (...) {
  }
}

void CloseZDMsg() {
  try {
    if (std::shared_ptr<CZDMsg> logger = TheLogger().exchange(nullptr)) {
      logger->Close();
      logger->CloseFile();
    }
    DetachShared();
  } catch (...) {
  }
}

}  // namespace zddll

void zd_msg(int severity, const char* text) {
  if (!zddll::Passes(severity)) return;
  try {
    zddll::Print(severity, text ? text : "");
  } catch (...) {
  }
}

void zd_sev_msg(int severity, const char* format, ...) {
  if (!zddll::Passes(severity)) return;
  try {
    char text[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    if (n < 0) text[0] = '\0';
    zddll::Print(severity, text);
  } catch (...) {
  }
}

int zor_getDisplaySeverity() { return zddll::Shared()[zddll::kDisplayThreshold].load(); }

int zor_getWriteSeverity() { return zddll::Shared()[zddll::kLogThreshold].load(); }
