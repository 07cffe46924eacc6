// The order log: one line per processed order event, stamped in Eastern
// time, in the data folder's file of the user and the day; and the day files
// the module's logs share.
#include <sys/stat.h>

#include <ctime>

#include "CLock.h"
#include "CZorOrderClient.h"
#include "OrderLogFiles.h"
#include "win/clock.h"
#include "zddll.h"

namespace {
// The calendar of an instant of the wall clock, in local time.
std::tm LocalAt(int64_t unixMs) {
  std::time_t t = static_cast<std::time_t>(unixMs / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

int GetCurrentSecond() {
  std::tm tm = LocalAt(ZorNowUnixMs());
  return tm.tm_yday * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

std::string GetLogFilePath(const char* base, int withUser, const char* ext, const char* subdir, int daysBack) {
  return GetLogFilePathAt(ZorNowUnixMs(), base, withUser, ext, subdir, daysBack);
}

std::string GetLogFilePathAt(int64_t unixMs, const char* base, int withUser, const char* ext, const char* subdir,
                             int daysBack) {
  char dir[1024] = {};
  zd_getWorkingDirectory(dir, sizeof dir - 1);
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += subdir ? subdir : "";
  path += '/';
  if (withUser) {
    CZorOrderClient* client = g_pOrderClient.load();
    path += client ? client->GetUserName() : std::string();
    path += '-';
  }
  char date[16];
  std::tm tm = LocalAt(unixMs);
  if (daysBack) {
    // By the calendar, so a day of 23 or 25 hours moves one date too.
    tm.tm_mday -= daysBack;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::mktime(&tm);
  }
  std::strftime(date, sizeof date, "%m%d%y", &tm);
  path += base ? base : "";
  path += date;
  path += '.';
  path += ext ? ext : "";
  return path;
}

FILE* OpenLog(const char* base, int append, int withUser, const char* ext, const char* subdir) {
  return OpenLogFile(GetLogFilePath(base, withUser, ext, subdir), append);
}

FILE* OpenLogFile(const std::string& path, int append) {
  // The folder is made on first use.
  std::string folder = path.substr(0, path.rfind('/'));
  ::mkdir(folder.c_str(), 0700);
  FILE* file = std::fopen(path.c_str(), append ? "a+" : "w");
  if (!file) zd_sev_msg(ZD_WARNING, "Warning: unable to open %s for writing -- Is the file currently open?", path.c_str());
  return file;
}

void CloseLog(FILE* file) {
  if (file) std::fclose(file);
}

void CZorOrderClient::OpenLog() {
  CLock lock(m_csLog, TRUE);
  ::CloseLog(m_pOrderLog);
  // The same data folder as the rest of the suite: the system named it
  // "data" here and "Data" elsewhere on a file system that ignores case.
  m_pOrderLog = ::OpenLog("ZorOrders", 1, 1, "dat", "Data");
  m_bLogUnflushed = false;
}

void CZorOrderClient::CloseLog() {
  CLock lock(m_csLog, TRUE);
  ::CloseLog(m_pOrderLog);
  m_pOrderLog = nullptr;
  m_bLogUnflushed = false;
}

void CZorOrderClient::WriteToLog(const char* text) {
  // "HH:MM:SS: " written digit by digit: a line per order event.
  const std::tm tm = LocalAt(ZorNowUnixMs() + int64_t{m_lEasternOffset.load()} * 1000);
  char stamp[] = "00:00:00: ";
  const auto put = [&stamp](int at, int value) {
    stamp[at] = static_cast<char>('0' + value / 10);
    stamp[at + 1] = static_cast<char>('0' + value % 10);
  };
  put(0, tm.tm_hour);
  put(3, tm.tm_min);
  put(6, tm.tm_sec);
  CLock lock(m_csLog, TRUE);
  if (!m_pOrderLog) return;
  std::fputs(stamp, m_pOrderLog);
  std::fputs(text ? text : "", m_pOrderLog);
  std::fputc('\n', m_pOrderLog);
  m_bLogUnflushed = true;
}

void CZorOrderClient::FlushLog() {
  CLock lock(m_csLog, TRUE);
  if (m_pOrderLog && m_bLogUnflushed) std::fflush(m_pOrderLog);
  m_bLogUnflushed = false;
}
