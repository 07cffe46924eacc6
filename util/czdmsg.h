// CZDMsg: the process's logger. It appends the messages that pass the log
// threshold to the daily file LOGS/MSGSmmdd.log under the working directory
// and forwards those that pass the display threshold to the log viewer (the
// window of class "ZDMsgs"). One instance per process, created at library
// load; any thread may log through it. The file is guarded by a re-entrant
// lock; the viewer part runs outside it.
#pragma once
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "win/wintypes.h"

namespace zddll {

class CZDMsg {
 public:
  CZDMsg();
  ~CZDMsg();
  CZDMsg(const CZDMsg&) = delete;
  CZDMsg& operator=(const CZDMsg&) = delete;

  // Finds (or, with the OpenZDMsg setting on, starts) the viewer, then opens
  // the file when the viewer setting is on.
  void Open();
  // Leaves the viewer count; the last logger tells the viewer to quit.
  void Close();
  void CloseFile();
  void PrintMessage(int severity, const char* text);

  const char* ModuleName() const { return moduleName_; }

 private:
  struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;
  };

  // Each takes the wall clock's instant its caller read once, so that a line
  // goes to the file of the day it is stamped with.
  void OpenFile(int64_t nowMs, const SYSTEMTIME& now);
  void DeleteOldFiles(int64_t nowMs);
  // The daily file of month/day, under the working directory.
  static std::string FileName(const std::string& dir, int month, int day);
  static std::string WorkingDirectory();
  void WriteLine(int severity, const char* text, const SYSTEMTIME& t);
  // The local calendar of an instant.
  static SYSTEMTIME LocalFields(int64_t unixMs);
  void StartViewer();

  std::recursive_mutex mutex_;  // guards file_, fileDate_, sweptDate_
  FILE* file_ = nullptr;
  Date fileDate_;   // the local date of the open file
  Date sweptDate_;  // the day the old files were last swept
  std::atomic<bool> viewerKnown_{false};
  std::atomic<bool> counted_{false};  // this process is in the shared viewer count
  char moduleName_[MAX_PATH] = "";
};

}  // namespace zddll
