// The logger in this process: file lines and names on a test clock, the
// severity filter, the daily file's rollover and sweep, the viewer count.
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "log_fixture.h"
#include "win/viewer_channel.h"

namespace {

using zortest::Exists;
using zortest::LogTest;
using zortest::ReadFile;
using zortest::UtcMs;

const std::string kModule = "zddll_log_test";

TEST_F(LogTest, WritesTimedLinesToTheDaysFile) {
  zd_msg(2, "hello");
  zd_sev_msg(4, "n=%d %s", 5, "x");
  zd_msg(3, "ends with newline\n");
  EXPECT_EQ(ReadFile(Log("0314")), "[09:05:07.042]\t" + kModule + "\t-T-\thello\n" +
                                       "[09:05:07.042]\t" + kModule + "\t-W-\tn=5 x\n" +
                                       "[09:05:07.042]\t" + kModule + "\t-I-\tends with newline\n");
}

TEST_F(LogTest, LongTextsAreCutToTheLineBuffer) {
  const std::string text(600, 'x');
  zd_msg(2, text.c_str());
  const std::string line = ReadFile(Log("0314"));
  ASSERT_EQ(line.size(), 511u);
  EXPECT_EQ(line.substr(0, 15), "[09:05:07.042]\t");
  EXPECT_EQ(line.back(), '\n');
  EXPECT_EQ(line[509], 'x');

  // zd_sev_msg formats into 1024 bytes, at most 1023 characters kept.
  zd_sev_msg(2, "%s%s", std::string(1000, 'a').c_str(), std::string(100, 'b').c_str());
  EXPECT_EQ(ReadFile(Log("0314")).size(), 511u * 2);
}

TEST_F(LogTest, SeverityTags) {
  SetThresholds(100, -100);
  const std::pair<int, const char*> tags[] = {{0, "-?-"}, {1, "-D-"}, {2, "-T-"}, {3, "-I-"},
                                              {4, "-W-"}, {5, "-C-"}, {6, "-?-"}, {-3, "-?-"}};
  std::string expected;
  for (const auto& [severity, tag] : tags) {
    zd_msg(severity, "t");
    expected += "[09:05:07.042]\t" + kModule + "\t" + tag + "\tt\n";
  }
  EXPECT_EQ(ReadFile(Log("0314")), expected);
}

struct FilterCase {
  const char* name;
  int display, log, severity;
  bool line, viewer;
};

class FilterTest : public LogTest, public ::testing::WithParamInterface<FilterCase> {};

// Each message goes to the file, the viewer, both or neither; a message that
// passes neither threshold touches nothing at all.
TEST_P(FilterTest, RoutesByThresholds) {
  const FilterCase& c = GetParam();
  ZorViewerWindow viewer;
  ASSERT_TRUE(viewer.Create("ZDMsgs"));
  SetThresholds(c.display, c.log);
  zd_msg(c.severity, "probe");
  if (!c.line && !c.viewer) {
    EXPECT_FALSE(Exists(work() + "/LOGS"));
  } else {
    // Any passing message opens (and so creates) the day's file.
    ASSERT_TRUE(Exists(Log("0314")));
    EXPECT_EQ(ReadFile(Log("0314")).find("probe") != std::string::npos, c.line);
  }
  // A closing message that passes everything: the viewer's next datagram is
  // either the probe or this one.
  zd_msg(1000, "sentinel");
  std::string got;
  ASSERT_EQ(viewer.Receive(&got, 10000), ZorViewerWindow::Event::Text);
  const std::string probe = std::to_string(c.severity) + "|[" + kModule + "]\tprobe";
  EXPECT_EQ(got, c.viewer ? probe : "1000|[" + kModule + "]\tsentinel");
}

INSTANTIATE_TEST_SUITE_P(Matrix, FilterTest,
                         ::testing::Values(FilterCase{"TraceToFileOnly", 3, 2, 2, true, false},
                                           FilterCase{"InfoToBoth", 3, 2, 3, true, true},
                                           FilterCase{"DebugToNeither", 3, 2, 1, false, false},
                                           FilterCase{"DisplayOnlyOpensEmptyFile", 3, 5, 3, false, true},
                                           FilterCase{"ZeroToNeither", 3, 2, 0, false, false},
                                           FilterCase{"SixPassesFive", 5, 5, 6, true, true},
                                           FilterCase{"LowDisplayThreshold", 1, 5, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogTest, ViewerTextIsCutTo255Characters) {
  ZorViewerWindow viewer;
  ASSERT_TRUE(viewer.Create("ZDMsgs"));
  zd_msg(3, std::string(600, 'y').c_str());
  std::string got;
  ASSERT_EQ(viewer.Receive(&got, 10000), ZorViewerWindow::Event::Text);
  EXPECT_EQ(got.size(), 255u);
  EXPECT_EQ(got.substr(0, 2 + kModule.size() + 3), "3|[" + kModule + "]\t");
}

struct SweepCase {
  const char* name;
  int year, month, day;
  std::vector<const char*> removed, kept;
};

class SweepTest : public LogTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, OpeningTheDaysFileRemovesFilesOlderThanAWeek) {
  const SweepCase& c = GetParam();
  std::filesystem::create_directories(work() + "/LOGS");
  for (const auto* list : {&c.removed, &c.kept}) {
    for (const char* mmdd : *list) std::ofstream(Log(mmdd)) << "old\n";
  }
  clock_.Set(UtcMs(c.year, c.month, c.day, 10));
  zd_msg(2, "now");
  for (const char* mmdd : c.removed) EXPECT_FALSE(Exists(Log(mmdd))) << mmdd;
  for (const char* mmdd : c.kept) EXPECT_TRUE(Exists(Log(mmdd))) << mmdd;
}

INSTANTIATE_TEST_SUITE_P(
    Dates, SweepTest,
    ::testing::Values(SweepCase{"EighthOfJanuary", 2024, 1, 8, {"1201", "1231"}, {"0101", "0107", "1130"}},
                      SweepCase{"TwentiethOfMarch", 2024, 3, 20, {"0201", "0229", "0301", "0312"},
                                {"0313", "0115", "0320"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file follows the date (a new day, and the same day of another month),
// and the sweep runs only when a new day's file is opened, not for each line.
TEST_F(LogTest, DailyFileRollsOverAndSweepsOncePerDay) {
  clock_.Set(UtcMs(2024, 3, 20, 10));
  zd_msg(2, "a");
  std::ofstream(Log("0301")) << "old\n";
  zd_msg(2, "b");
  EXPECT_TRUE(Exists(Log("0301")));

  clock_.Set(UtcMs(2024, 3, 21, 0, 0, 1));
  zd_msg(2, "c");
  EXPECT_FALSE(Exists(Log("0301")));
  std::ofstream(Log("0301")) << "old\n";
  zd_msg(2, "d");
  EXPECT_TRUE(Exists(Log("0301")));

  const std::string prefix = "\t" + kModule + "\t-T-\t";
  EXPECT_EQ(ReadFile(Log("0320")), "[10:00:00.000]" + prefix + "a\n[10:00:00.000]" + prefix + "b\n");
  EXPECT_EQ(ReadFile(Log("0321")), "[00:00:01.000]" + prefix + "c\n[00:00:01.000]" + prefix + "d\n");

  // The day of the month the first file was opened on, a month later.
  clock_.Set(UtcMs(2024, 4, 20, 12));
  zd_msg(2, "e");
  EXPECT_EQ(ReadFile(Log("0420")), "[12:00:00.000]" + prefix + "e\n");
}

// A line logged as the day turns goes to the file of the day it is stamped
// with, though the clock moves on at each reading.
TEST_F(LogTest, ALineAtMidnightGoesToTheFileOfItsStamp) {
  clock_.Set(UtcMs(2024, 3, 20, 23, 59, 59, 500));
  clock_.StepEachReading(1000);
  zd_msg(2, "turn");
  clock_.StepEachReading(0);
  EXPECT_EQ(ReadFile(Log("0320")), "[23:59:59.500]\t" + kModule + "\t-T-\tturn\n");
  EXPECT_FALSE(Exists(Log("0321")));
}

TEST_F(LogTest, ThreadsLoggingAtOnceKeepEveryLineWhole) {
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) zd_sev_msg(2, "thread %d line %d", t, i);
    });
  }
  for (auto& th : threads) th.join();
  std::istringstream in(ReadFile(Log("0314")));
  std::vector<int> next(kThreads, 0);
  int count = 0;
  for (std::string line; std::getline(in, line); ++count) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), ("[09:05:07.042]\t" + kModule + "\t-T-\tthread %d line %d").c_str(), &t, &i),
              2)
        << line;
    ASSERT_TRUE(t >= 0 && t < kThreads);
    EXPECT_EQ(i, next[t]++);  // each thread's lines in its own order
  }
  EXPECT_EQ(count, kThreads * kLines);
}

TEST_F(LogTest, ProcessJoinsTheViewerCountOnce) {
  zortest::TempDir noTools;
  ::setenv("ZOR_TOOLS_DIR", noTools.path().c_str(), 1);
  ASSERT_TRUE(zd_setBooleanValue("GlobalSettings", "OpenZDMsg", true));
  // No viewer can start: every message looks for it again.
  for (int i = 0; i < 5; ++i) zd_msg(3, "nobody listens");
  EXPECT_EQ(zddll::Shared()[zddll::kViewerCount].load(), 1);
  zddll::Logger()->Close();
  EXPECT_EQ(zddll::Shared()[zddll::kViewerCount].load(), 0);
  zddll::Logger()->Close();
  EXPECT_EQ(zddll::Shared()[zddll::kViewerCount].load(), 0);
}

TEST_F(LogTest, NoLoggerNoOutput) {
  zddll::CloseZDMsg();
  zd_msg(5, "dropped");
  EXPECT_FALSE(Exists(work() + "/LOGS"));
  EXPECT_EQ(zor_getDisplaySeverity(), 3);
  EXPECT_EQ(zor_getWriteSeverity(), 2);
}

}  // namespace
