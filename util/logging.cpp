// The logging exports. A message that passes neither threshold costs two
// comparisons; anything thrown while logging is swallowed and the message lost.
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "logger_life.h"
#include "shared_state.h"
#include "zddll.h"

namespace zddll {

namespace {

// The logger, swapped at load and unload while other threads print. A lock,
// not std::atomic<std::shared_ptr>: the standard library's (GCC 12) load releases its
// spin bit without ordering, so a reader's copy was not ordered before the
// unload's swap. Never destroyed: the library's unload runs after the static
// destructors of a process that exits, and must still find the logger there.
struct LoggerSlot {
  std::mutex lock;
  std::shared_ptr<CZDMsg> logger;  // lock
};

LoggerSlot& TheLogger() {
  static auto* slot = new LoggerSlot;
  return *slot;
}

std::shared_ptr<CZDMsg> SwapLogger(std::shared_ptr<CZDMsg> logger) {
  LoggerSlot& slot = TheLogger();
  std::lock_guard<std::mutex> guard(slot.lock);
  slot.logger.swap(logger);
  return logger;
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
  if (std::shared_ptr<CZDMsg> logger = Logger()) logger->PrintMessage(severity, text);
}

}  // namespace

std::shared_ptr<CZDMsg> Logger() {
  LoggerSlot& slot = TheLogger();
  std::lock_guard<std::mutex> guard(slot.lock);
  return slot.logger;
}

void LaunchZDMsg() {
  try {
    AttachShared();
    LoadSeverities();
    auto logger = std::make_shared<CZDMsg>();
    SwapLogger(logger);
    logger->Open();
  } catch (...) {
  }
}

void CloseZDMsg() {
  try {
    if (std::shared_ptr<CZDMsg> logger = SwapLogger(nullptr)) {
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
