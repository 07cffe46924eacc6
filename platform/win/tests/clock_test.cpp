// The clock seam: an installed clock drives UTC and local calendar time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "win/clock.h"

namespace {

class FixedClock : public IZorClock {
 public:
  explicit FixedClock(int64_t ms) : ms_(ms) {}
  int64_t NowUnixMs() override { return ms_; }

 private:
  int64_t ms_;
};

TEST(ClockTest, InstalledClockDrivesSystemAndLocalTime) {
  ::setenv("TZ", "XYZ-2", 1);  // two hours east of UTC, no daylight saving
  ::tzset();
  FixedClock clock(1710459000123);  // 2024-03-14 23:30:00.123 UTC, a Thursday
  ZorSetClock(&clock);
  SYSTEMTIME utc{}, local{};
  GetSystemTime(&utc);
  GetLocalTime(&local);
  ZorSetClock(nullptr);
  EXPECT_EQ(utc.wYear, 2024);
  EXPECT_EQ(utc.wMonth, 3);
  EXPECT_EQ(utc.wDay, 14);
  EXPECT_EQ(utc.wDayOfWeek, 4);
  EXPECT_EQ(utc.wHour, 23);
  EXPECT_EQ(utc.wMinute, 30);
  EXPECT_EQ(utc.wMilliseconds, 123);
  EXPECT_EQ(local.wDay, 15);
  EXPECT_EQ(local.wDayOfWeek, 5);
  EXPECT_EQ(local.wHour, 1);
  EXPECT_EQ(local.wMilliseconds, 123);

  // Back on the system clock.
  EXPECT_NEAR(static_cast<double>(ZorNowUnixMs()), static_cast<double>(std::time(nullptr)) * 1000.0, 5000.0);
}

TEST(ClockTest, InstantsBeforeTheEpochKeepPositiveMilliseconds) {
  SYSTEMTIME st{};
  ASSERT_TRUE(ZorUnixMsToSystemTime(-1, false, &st));
  EXPECT_EQ(st.wYear, 1969);
  EXPECT_EQ(st.wMonth, 12);
  EXPECT_EQ(st.wDay, 31);
  EXPECT_EQ(st.wSecond, 59);
  EXPECT_EQ(st.wMilliseconds, 999);
}

}  // namespace
