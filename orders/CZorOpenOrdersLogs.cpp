/*
 * Keeps two daily CSV streams and the set of executions already logged, all under m_csFiles. The
 * caller builds a row with CsvRow, asks FirstTimeToday whether the execution is new, then writes
 * it. Trades are written only between OpenTradesLog and CloseTradesLog, whereas WriteAllocation
 * opens its own file when needed, so it carries on after DeleteAllocLog has closed the stream.
 */
#include "CZorOpenOrdersLogs.h"

#include <sys/stat.h>

#include <cstdio>

#include "CLock.h"
#include "OrderLogFiles.h"
#include "zddll.h"

namespace {

constexpr const char* kTrades = "ZorTrades";
constexpr const char* kAllocations = "ZorAllocations";
constexpr const char* kTradesHeader = "Account,BuySell,Quantity,Symbol,Price,Route,Time,TraderID\r\n";
constexpr const char* kAllocationsHeader = "Event,Account,BuySell,Quantity,Symbol,Price,Time,TraderID\r\n";

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The day the log files are named after (the date part of their path).
std::string Today() { return GetLogFilePath("", 0, "", ""); }

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote is written twice: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) row += ',';
    row += CsvField(fields[i]);
  }
  row += "\r\n";
  return row;
}

OpenOrderLogs::~OpenOrderLogs() {
  CloseTradesLog();
  CloseAllocLog();
}

FILE* OpenOrderLogs::OpenDayFile(const char* base, const char* header) {
  // Asked before OpenLog, because opening creates the file and a new one could no longer be told
  // from an old one.
  const bool existed = Exists(GetLogFilePath(base, 1, "csv", "logs"));
  FILE* file = OpenLog(base, 1, 1, "csv", "logs");
  if (file && !existed) {
    std::fputs(header, file);
    std::fflush(file);
  }
  return file;
}

void OpenOrderLogs::OpenTradesLog() {
  CLock lock(m_csFiles, TRUE);
  if (!m_pTrades) m_pTrades = OpenDayFile(kTrades, kTradesHeader);
}

void OpenOrderLogs::CloseTradesLog() {
  CLock lock(m_csFiles, TRUE);
  CloseLog(m_pTrades);
  m_pTrades = nullptr;
}

void OpenOrderLogs::OpenAllocLog() {
  CLock lock(m_csFiles, TRUE);
  if (!m_pAllocations) m_pAllocations = OpenDayFile(kAllocations, kAllocationsHeader);
}

void OpenOrderLogs::CloseAllocLog() {
  CLock lock(m_csFiles, TRUE);
  CloseLog(m_pAllocations);
  m_pAllocations = nullptr;
}

bool OpenOrderLogs::DeleteAllocLog() {
  CLock lock(m_csFiles, TRUE);
  CloseLog(m_pAllocations);
  m_pAllocations = nullptr;
  const std::string today = Today();
  // Today's file was already started afresh, so its rows stay; only the stream has been closed.
  if (m_strAllocDay == today) return true;
  const std::string path = GetLogFilePath(kAllocations, 1, "csv", "logs");
  if (Exists(path) && std::remove(path.c_str()) != 0) {
    zd_sev_msg(ZD_WARNING, "Unable to delete %s -- Is the file currently open?", path.c_str());
    return false;
  }
  // Set only once the old file is gone, so a failed deletion is tried again at the next call.
  m_strAllocDay = today;
  return true;
}

bool OpenOrderLogs::FirstTimeToday(const std::string& account, const std::string& execId) {
  if (execId.empty()) return true;
  const std::string today = Today();
  CLock lock(m_csFiles, TRUE);
  if (m_strLoggedDay != today) {
    // A new day forgets the old executions, which also keeps the set from growing without end.
    m_logged.clear();
    m_strLoggedDay = today;
  }
  // The line end keeps the two parts apart: account "A1" with id "7" and account "A" with id "17"
  // would otherwise give the same key.
  return m_logged.insert(account + '\n' + execId).second;
}

void OpenOrderLogs::WriteTrade(const std::string& row) {
  CLock lock(m_csFiles, TRUE);
  if (m_pTrades) std::fputs(row.c_str(), m_pTrades);
}

void OpenOrderLogs::WriteAllocation(const std::string& row) {
  CLock lock(m_csFiles, TRUE);
  if (!m_pAllocations) m_pAllocations = OpenDayFile(kAllocations, kAllocationsHeader);
  if (!m_pAllocations) {
    // Cuts the row's line end for the warning. For a row of line ends alone the search gives npos,
    // and adding 1 wraps to 0, an empty text.
    const std::string text = row.substr(0, row.find_last_not_of("\r\n") + 1);
    zd_sev_msg(ZD_WARNING, "Unable to write allocation to log: %s", text.c_str());
    return;
  }
  std::fputs(row.c_str(), m_pAllocations);
  std::fflush(m_pAllocations);
}
