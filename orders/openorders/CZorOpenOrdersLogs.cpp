#include "CZorOpenOrdersLogs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "CLock.h"
#include "OrderLogFiles.h"
#include "win/clock.h"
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

// Another process of the user may append to the same day file: a row is
// written, and a file read and cut, under an exclusive lock on the file.
class FileLock {
 public:
  explicit FileLock(int fd) : m_fd(fd) {
    while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FileLock() { ::flock(m_fd, LOCK_UN); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  const int m_fd;
};

// The day the log files are named after (the date part of their path) at
// the wall clock's instant `unixMs`.
std::string DayAt(int64_t unixMs) { return GetLogFilePathAt(unixMs, "", 0, "", ""); }

}  // namespace

void CsvRow(std::string& row, std::initializer_list<std::string_view> fields) {
  size_t size = 2;
  for (std::string_view field : fields) size += field.size() + 3;
  row.clear();
  row.reserve(size);  // a longer row (quotes inside) grows once more
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) row += ',';
    first = false;
    // One pass over the field (find_first_of scans the four characters
    // for each of its characters).
    const bool plain = std::none_of(field.begin(), field.end(),
                                    [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (plain) {
      row += field;
      continue;
    }
    row += '"';
    for (char c : field) {
      if (c == '"') row += '"';
      row += c;
    }
    row += '"';
  }
  row += "\r\n";
}

// A quoted field may hold a line end. A last row cut short, its write ended
// by a crash, is cut off so the next row starts a line of its own.
void OpenOrderLogs::CountRows(const std::string& path, bool repair, Rows& rows) {
  const int fd = ::open(path.c_str(), (repair ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return;
  std::string text;
  {
    FileLock lock(fd);
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '"') quoted = !quoted;
      else if (text[i] == '\n' && !quoted) {
        ++rows[text.substr(start, i + 1 - start)].held;
        start = i + 1;
      }
    }
    if (start < text.size() && repair) {
      zd_sev_msg(ZD_WARNING, "Warning: dropping incomplete last row of %s", path.c_str());
      if (::ftruncate(fd, static_cast<off_t>(start)) != 0)
        zd_sev_msg(ZD_WARNING, "Warning: unable to cut %s: %s", path.c_str(), std::strerror(errno));
    }
  }
  ::close(fd);
}

OpenOrderLogs::~OpenOrderLogs() {
  CloseTradesLog();
  CloseAllocLog();
}

FILE* OpenOrderLogs::OpenDayFile(int64_t unixMs, const char* base, const char* header, Rows& rows) {
  // The file counted is the file opened.
  const std::string path = GetLogFilePathAt(unixMs, base, 1, "csv", "logs");
  const bool existed = Exists(path);
  rows = Rows{};
  if (existed) CountRows(path, true, rows);
  FILE* file = OpenLogFile(path, 1);
  if (file && !existed) Write(file, header);
  return file;
}

bool OpenOrderLogs::TakeRow(Rows& rows, const std::string& row) {
  RowCount& count = rows[row];
  if (count.matched < count.held) {
    ++count.matched;
    return false;
  }
  ++count.held;
  ++count.matched;
  return true;
}

void OpenOrderLogs::Write(FILE* file, const std::string& row) {
  // The stream only ever writes through here, so its buffer stays empty and
  // the row goes straight to the file (appended: the stream is "a+").
  const int fd = ::fileno(file);
  FileLock lock(fd);
  for (size_t done = 0; done < row.size();) {
    const ssize_t n = ::write(fd, row.data() + done, row.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void OpenOrderLogs::OpenTradesLog() {
  CLock lock(m_csFiles, TRUE);
  if (m_pTrades) return;
  const int64_t now = ZorNowUnixMs();
  m_pTrades = OpenDayFile(now, kTrades, kTradesHeader, m_tradeRows);
  // What the local day before holds of today's Eastern trading day.
  CountRows(GetLogFilePathAt(now, kTrades, 1, "csv", "logs", 1), false, m_tradeRows);
}

void OpenOrderLogs::CloseTradesLog() {
  CLock lock(m_csFiles, TRUE);
  CloseLog(m_pTrades);
  m_pTrades = nullptr;
}

void OpenOrderLogs::OpenAllocLog() {
  CLock lock(m_csFiles, TRUE);
  if (!m_pAllocations) m_pAllocations = OpenDayFile(ZorNowUnixMs(), kAllocations, kAllocationsHeader, m_allocationRows);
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
  const int64_t now = ZorNowUnixMs();
  const std::string today = DayAt(now);
  if (m_strAllocDay == today) return true;
  const std::string path = GetLogFilePathAt(now, kAllocations, 1, "csv", "logs");
  if (Exists(path) && std::remove(path.c_str()) != 0) {
    zd_sev_msg(ZD_WARNING, "Unable to delete %s -- Is the file currently open?", path.c_str());
    return false;
  }
  m_allocationRows = Rows{};
  m_strAllocDay = today;
  return true;
}

void OpenOrderLogs::ForgetMatches() {
  CLock lock(m_csFiles, TRUE);
  for (Rows* rows : {&m_tradeRows, &m_allocationRows})
    for (auto& [row, count] : *rows) count.matched = 0;
}

void OpenOrderLogs::WriteTrade(const std::string& row) {
  CLock lock(m_csFiles, TRUE);
  if (m_pTrades && TakeRow(m_tradeRows, row)) Write(m_pTrades, row);
}

void OpenOrderLogs::WriteAllocation(const std::string& row) {
  CLock lock(m_csFiles, TRUE);
  if (!m_pAllocations) m_pAllocations = OpenDayFile(ZorNowUnixMs(), kAllocations, kAllocationsHeader, m_allocationRows);
  if (!m_pAllocations) {
    const std::string text = row.substr(0, row.find_last_not_of("\r\n") + 1);
    zd_sev_msg(ZD_WARNING, "Unable to write allocation to log: %s", text.c_str());
    return;
  }
  if (TakeRow(m_allocationRows, row)) Write(m_pAllocations, row);
}
