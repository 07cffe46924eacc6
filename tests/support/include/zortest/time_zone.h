// The process's time zone (TZ) for the life of the object, then the one it
// had before: a test whose result depends on local time names the zone it
// runs in instead of taking the machine's. Set and restored on the test's
// own thread, before and after the threads that read local time run.
#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zortest {

class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old;
    Set(zone);
  }
  ~TimeZone() {
    if (m_old)
      ::setenv("TZ", m_old->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

  // Another zone from now on (restored all the same at the end).
  void Set(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  std::optional<std::string> m_old;
};

}  // namespace zortest
