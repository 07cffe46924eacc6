// CTime: a point of time in whole seconds since 1970-01-01 00:00 UTC, made
// from (or read as) a date and time of the process's local time zone. A
// plain value.
#pragma once
#include <cstdint>
#include <ctime>

class CTime {
 public:
  CTime() = default;
  explicit CTime(int64_t time) : m_time(time) {}
  // A local date and time; nDST < 0 lets the time zone say whether daylight
  // time is in force. Fields out of their range carry over, as mktime does.
  CTime(int year, int month, int day, int hour, int minute, int second, int nDST = -1) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    m_time = static_cast<int64_t>(std::mktime(&local));
  }

  int64_t GetTime() const { return m_time; }

 private:
  int64_t m_time = 0;
};
