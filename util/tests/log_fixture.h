// A logger of the test's own: its registry, runtime folder and working
// directory in a temporary folder, a clock the test sets, local time in UTC.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <zortest/signal.h>
#include <zortest/temp_dir.h>
#include "logger_life.h"
#include "shared_state.h"
#include "win/clock.h"
#include "zddll.h"

namespace zortest {

class TestClock : public IZorClock {
 public:
  int64_t NowUnixMs() override { return ms_.load(); }
  // Local time is UTC in these tests.
  void Set(int year, int month, int day, int hour = 10, int minute = 0, int second = 0, int ms = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    ms_ = static_cast<int64_t>(::timegm(&t)) * 1000 + ms;
  }

 private:
  std::atomic<int64_t> ms_{0};
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.UseForRegistry();
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    std::filesystem::create_directories(work());
    ASSERT_TRUE(zd_setStringValue("GlobalSettings", "CurrentDirectory", (work() + "/").c_str()));
    clock_.Set(2024, 3, 14, 9, 5, 7, 42);
    ZorSetClock(&clock_);
    zddll::LaunchZDMsg();
  }
  void TearDown() override {
    zddll::CloseZDMsg();
    ZorSetClock(nullptr);
  }

  std::string work() const { return dir_ / "work"; }
  std::string Log(const char* mmdd) const { return work() + "/LOGS/MSGS" + mmdd + ".log"; }
  static void SetThresholds(int display, int log) {
    zddll::Shared()[zddll::kDisplayThreshold] = display;
    zddll::Shared()[zddll::kLogThreshold] = log;
  }

  TempDir dir_;
  TestClock clock_;
};

}  // namespace zortest
