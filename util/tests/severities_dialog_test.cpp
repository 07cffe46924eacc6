// The severities dialog driven like a user: live threshold changes, OK
// stores them, Cancel (or no answer at all) restores the starting ones.
#include <optional>

#include <zortest/dialog_script.h>
#include "log_fixture.h"
#include "settings_key.h"

namespace {

using zortest::DialogScript;
using zortest::LogTest;

std::optional<DWORD> StoredThreshold(const char* value) {
  HKEY key = zddll::OpenSettingsKey("ZDMsg");
  if (!key) return std::nullopt;
  DWORD type = 0, v = 0, size = sizeof v;
  const LSTATUS st = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size);
  RegCloseKey(key);
  return st == ERROR_SUCCESS && type == REG_DWORD ? std::optional<DWORD>(v) : std::nullopt;
}

TEST_F(LogTest, OkStoresTheThresholdsTheClicksSetLive) {
  DialogScript script([](ZorDialog& d) {
    EXPECT_EQ(d.Resource().resourceId, 103);
    EXPECT_EQ(d.Resource().caption, "Settings");
    EXPECT_TRUE(d.IsChecked(1003));
    EXPECT_TRUE(d.IsChecked(1007));
    ASSERT_TRUE(d.Click(1005));
    EXPECT_EQ(zor_getDisplaySeverity(), 5);  // before the dialog closes
    EXPECT_FALSE(d.IsChecked(1003));
    ASSERT_TRUE(d.Click(1006));
    EXPECT_EQ(zor_getWriteSeverity(), 1);
    EXPECT_TRUE(d.IsChecked(1005));
    ASSERT_TRUE(d.Click(IDOK));
  });
  EXPECT_EQ(zor_setSeverities(nullptr), 1);
  EXPECT_EQ(zor_getDisplaySeverity(), 5);
  EXPECT_EQ(zor_getWriteSeverity(), 1);
  EXPECT_EQ(StoredThreshold("Display"), 5u);
  EXPECT_EQ(StoredThreshold("Log"), 1u);
}

TEST_F(LogTest, CancelRestoresTheStartingThresholdsAndStoresNothing) {
  ASSERT_TRUE(zd_setIntValue("ZDMsg", "Display", 4));  // differs from the live 3
  DialogScript script([](ZorDialog& d) {
    d.Click(1001);
    d.Click(1010);
    EXPECT_EQ(zor_getDisplaySeverity(), 1);
    EXPECT_EQ(zor_getWriteSeverity(), 5);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(zor_setSeverities(nullptr), 0);
  EXPECT_EQ(zor_getDisplaySeverity(), 3);
  EXPECT_EQ(zor_getWriteSeverity(), 2);
  EXPECT_EQ(StoredThreshold("Display"), 4u);
  EXPECT_EQ(StoredThreshold("Log"), 2u);
}

TEST_F(LogTest, UnansweredDialogIsCancelled) {
  EXPECT_EQ(zor_setSeverities(nullptr), 0);  // no driver
  DialogScript leaveOpen([](ZorDialog& d) { d.Click(1002); });
  EXPECT_EQ(zor_setSeverities(nullptr), 0);
  EXPECT_EQ(zor_getDisplaySeverity(), 3);
}

TEST_F(LogTest, ThresholdsWithoutAButtonCheckNothing) {
  SetThresholds(8, 1);  // 8 has no Display button; 1008 is a Log button
  DialogScript script([](ZorDialog& d) {
    for (int id = 1001; id <= 1005; ++id) EXPECT_FALSE(d.IsChecked(id)) << id;
    EXPECT_TRUE(d.IsChecked(1006));
    EXPECT_FALSE(d.IsChecked(1008));
  });
  EXPECT_EQ(zor_setSeverities(nullptr), 0);
}

}  // namespace
