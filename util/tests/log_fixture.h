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

#include <zortest/fixed_wall.h>
#include <zortest/signal.h>
#include <zortest/temp_dir.h>
#include "logger_life.h"
#include "shared_state.h"
#include "win/clock.h"
#include "zddll.h"

namespace zortest {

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
    zddll::LaunchZDMsg();
  }
  void TearDown() override { zddll::CloseZDMsg(); }

  std::string work() const { return dir_ / "work"; }
  std::string Log(const char* mmdd) const { return work() + "/LOGS/MSGS" + mmdd + ".log"; }
  static void SetThresholds(int display, int log) {
    zddll::Shared()[zddll::kDisplayThreshold] = display;
    zddll::Shared()[zddll::kLogThreshold] = log;
  }

  TempDir dir_;
  InstalledWall clock_{UtcMs(2024, 3, 14, 9, 5, 7, 42)};
};

}  // namespace zortest
