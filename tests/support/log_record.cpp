#include <zortest/log_record.h>

#include <zortest/case_start.h>

#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "zddll.h"

namespace {

struct Record {
  std::mutex lock;
  std::condition_variable added;
  std::vector<LoggedLine> lines;
  // The armed hold: the text it waits for, whether a thread is held in it.
  std::string holdText;
  bool holding = false;
  bool held = false;
};

// Not destroyed: threads may still log while the process exits.
Record& TheRecord() {
  static Record* record = new Record;
  return *record;
}

void Add(int severity, std::string text) {
  Record& r = TheRecord();
  std::unique_lock<std::mutex> guard(r.lock);
  const bool hold = r.holding && !r.held && text.find(r.holdText) != std::string::npos;
  r.lines.push_back({severity, std::move(text)});
  r.held = r.held || hold;
  r.added.notify_all();
  // Bounded: a test that forgets its hold does not hang the thread for good.
  if (hold) r.added.wait_for(guard, std::chrono::seconds(60), [&] { return !r.holding; });
}

// Each case starts with an empty record; a thread that an earlier case left
// running may still add its last lines.
const bool kClearedEachCase = zortest::AtEachCaseStart([] {
  Record& r = TheRecord();
  std::lock_guard<std::mutex> guard(r.lock);
  r.lines.clear();
});

}  // namespace

namespace zortest {

std::vector<LoggedLine> AllLoggedLines() {
  Record& r = TheRecord();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.lines;
}

bool WaitForLogged(const std::string& text, std::chrono::milliseconds timeout) {
  Record& r = TheRecord();
  std::unique_lock<std::mutex> guard(r.lock);
  return r.added.wait_for(guard, timeout, [&] {
    for (const LoggedLine& line : r.lines)
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  });
}

LogHold::LogHold(std::string text) {
  Record& r = TheRecord();
  std::lock_guard<std::mutex> guard(r.lock);
  r.holdText = std::move(text);
  r.holding = true;
  r.held = false;
}

LogHold::~LogHold() { Release(); }

bool LogHold::WaitHeld(std::chrono::milliseconds timeout) {
  Record& r = TheRecord();
  std::unique_lock<std::mutex> guard(r.lock);
  return r.added.wait_for(guard, timeout, [&] { return r.held; });
}

void LogHold::Release() {
  Record& r = TheRecord();
  {
    std::lock_guard<std::mutex> guard(r.lock);
    r.holding = false;
  }
  r.added.notify_all();
}

size_t CountLogged(const std::string& text) {
  size_t n = 0;
  for (const LoggedLine& line : AllLoggedLines())
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace zortest

void zd_msg(int severity, const char* text) { Add(severity, text ? text : ""); }

void zd_sev_msg(int severity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char buffer[8192];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Add(severity, buffer);
}

// Every severity reaches the record, also where the code asks before it
// builds a costly line.
int zor_getDisplaySeverity() { return ZD_DEBUG; }
int zor_getWriteSeverity() { return ZD_DEBUG; }
