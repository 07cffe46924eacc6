// The severities dialog driven like a user: live threshold changes, OK
// stores them, Cancel (or no answer at all) restores the starting ones.
#include <optional>

#include <zortest/dialog_script.h>
#include <zortest/snapshot.h>
#include "log_fixture.h"
#include "settings_key.h"

namespace {

using zortest::ClickItem;
using zortest::DialogScript;

bool Checked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
using zortest::LogTest;

// A missing key, a missing value, another type and data too big for a DWORD all give nullopt. The
// key is the caller's to close.
std::optional<DWORD> StoredThreshold(const char* value) {
  HKEY key = zddll::OpenSettingsKey("ZDMsg");
  if (!key) return std::nullopt;
  DWORD type = 0, v = 0, size = sizeof v;
  const LSTATUS st = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size);
  RegCloseKey(key);
  return st == ERROR_SUCCESS && type == REG_DWORD ? std::optional<DWORD>(v) : std::nullopt;
}

TEST_F(LogTest, OkStoresTheThresholdsTheClicksSetLive) {
  // The script has to exist before zor_setSeverities is called, since that call returns only once
  // the dialog has ended.
  DialogScript script([](HWND d) {
    EXPECT_EQ(ZorDialogResource(d)->resourceId, 103);
    EXPECT_EQ(ZorGetWindowText(d), "Settings");
    // Display buttons are 1000 plus the threshold and Log buttons 1005 plus it, so the starting 3
    // and 2 check 1003 and 1007.
    EXPECT_TRUE(Checked(d, 1003));
    EXPECT_TRUE(Checked(d, 1007));
    EXPECT_TRUE(zortest::Snapshot(d, "severities"));
    // A failed ASSERT leaves only the lambda, so OK is never clicked and the result check below
    // fails as well.
    ASSERT_TRUE(ClickItem(d, 1005));
    EXPECT_EQ(zor_getDisplaySeverity(), 5);  // before the dialog closes
    EXPECT_FALSE(Checked(d, 1003));
    ASSERT_TRUE(ClickItem(d, 1006));
    EXPECT_EQ(zor_getWriteSeverity(), 1);
    // The two groups are independent: the Log click leaves the Display choice checked.
    EXPECT_TRUE(Checked(d, 1005));
    ASSERT_TRUE(ClickItem(d, IDOK));
  });
  EXPECT_EQ(zor_setSeverities(nullptr), 1);
  EXPECT_EQ(zor_getDisplaySeverity(), 5);
  EXPECT_EQ(zor_getWriteSeverity(), 1);
  EXPECT_EQ(StoredThreshold("Display"), 5u);
  EXPECT_EQ(StoredThreshold("Log"), 1u);
}

TEST_F(LogTest, CancelRestoresTheStartingThresholdsAndStoresNothing) {
  // Tells restoring from reloading: Cancel must bring back the live 3, not the stored 4, and must
  // leave that 4 in place.
  ASSERT_TRUE(zd_setIntValue("ZDMsg", "Display", 4));  // differs from the live 3
  DialogScript script([](HWND d) {
    ClickItem(d, 1001);
    ClickItem(d, 1010);
    EXPECT_EQ(zor_getDisplaySeverity(), 1);
    EXPECT_EQ(zor_getWriteSeverity(), 5);
    ClickItem(d, IDCANCEL);
  });
  EXPECT_EQ(zor_setSeverities(nullptr), 0);
  EXPECT_EQ(zor_getDisplaySeverity(), 3);
  EXPECT_EQ(zor_getWriteSeverity(), 2);
  EXPECT_EQ(StoredThreshold("Display"), 4u);
  EXPECT_EQ(StoredThreshold("Log"), 2u);
}

TEST_F(LogTest, UnansweredDialogIsCancelled) {
  EXPECT_EQ(zor_setSeverities(nullptr), 0);  // no driver
  // Sets the live threshold to 2 and returns without closing the dialog, so the 3 expected below
  // proves the restore.
  DialogScript leaveOpen([](HWND d) { ClickItem(d, 1002); });
  EXPECT_EQ(zor_setSeverities(nullptr), 0);
  EXPECT_EQ(zor_getDisplaySeverity(), 3);
}

TEST_F(LogTest, ThresholdsWithoutAButtonCheckNothing) {
  SetThresholds(8, 1);  // 8 has no Display button; 1008 is a Log button
  DialogScript script([](HWND d) {
    // 1000 plus 8 is 1008, the Log button for 3, so a missing range check would mark a button in
    // the wrong group.
    for (int id = 1001; id <= 1005; ++id) EXPECT_FALSE(Checked(d, id)) << id;
    EXPECT_TRUE(Checked(d, 1006));
    EXPECT_FALSE(Checked(d, 1008));
  });
  EXPECT_EQ(zor_setSeverities(nullptr), 0);
}

}  // namespace
