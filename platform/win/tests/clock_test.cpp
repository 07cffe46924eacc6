// The clock seam: an installed clock drives UTC and local calendar time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <optional>

#include <zortest/fixed_wall.h>
#include <zortest/time_zone.h>

#include "win/clock.h"

namespace {

TEST(ClockTest, InstalledClockDrivesSystemAndLocalTime) {
  zortest::TimeZone zone("XYZ-2");  // two hours east of UTC, no daylight saving
  SYSTEMTIME utc{}, local{};
  std::optional<zortest::InstalledWall> wall;
  wall.emplace(zortest::UtcMs(2024, 3, 14, 23, 30, 0, 123));  // a Thursday
  GetSystemTime(&utc);
  GetLocalTime(&local);
  wall.reset();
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
