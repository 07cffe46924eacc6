// The severities dialog (resource 103, "Settings"): its radio buttons set the
// shared thresholds at once, in every process; OK stores them in the
// registry, Cancel puts back the thresholds the dialog started with.
#include "shared_state.h"
#include "ui/dialog.h"
#include "zddll.h"

namespace {

constexpr int kDisplayFirst = 1001;  // 1001-1005: display threshold 1-5
constexpr int kLogFirst = 1006;      // 1006-1010: log threshold 1-5

const ZorDialogTemplate& Resource() {
  static const ZorDialogTemplate resource{
      103,
      "Settings",
      222,
      95,
      {{ZorControlKind::DefPushButton, IDOK, "OK", true, 54, 76, 50, 14},
       {ZorControlKind::PushButton, IDCANCEL, "Cancel", false, 118, 76, 50, 14},
       {ZorControlKind::GroupBox, IDC_STATIC, "Display", false, 7, 4, 100, 66},
       {ZorControlKind::AutoRadioButton, 1001, "&Debug", true, 15, 15, 80, 10},
       {ZorControlKind::AutoRadioButton, 1002, "&Trace", false, 15, 25, 80, 10},
       {ZorControlKind::AutoRadioButton, 1003, "&Information", false, 15, 35, 80, 10},
       {ZorControlKind::AutoRadioButton, 1004, "&Warning", false, 15, 45, 80, 10},
       {ZorControlKind::AutoRadioButton, 1005, "&Critical", false, 15, 55, 80, 10},
       {ZorControlKind::GroupBox, IDC_STATIC, "Log", false, 115, 4, 100, 66},
       {ZorControlKind::AutoRadioButton, 1006, "&Debug", true, 123, 15, 80, 10},
       {ZorControlKind::AutoRadioButton, 1007, "&Trace", false, 123, 25, 80, 10},
       {ZorControlKind::AutoRadioButton, 1008, "&Information", false, 123, 35, 80, 10},
       {ZorControlKind::AutoRadioButton, 1009, "&Warning", false, 123, 45, 80, 10},
       {ZorControlKind::AutoRadioButton, 1010, "&Critical", false, 123, 55, 80, 10}}};
  return resource;
}

struct Started {
  int32_t display, log;
};

// The thresholds the open dialog of this thread started with (dialogs are
// modal: one per thread at a time).
thread_local const Started* t_started = nullptr;

void CheckThreshold(HWND dialog, int32_t threshold, int first) {
  // Only a threshold of 1-5 has a button (a stray value must not check a
  // button of the other group).
  if (threshold >= 1 && threshold <= 5) CheckDlgButton(dialog, first + threshold - 1, BST_CHECKED);
}

INT_PTR ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  std::atomic<int32_t>* shared = zddll::Shared();
  if (message == WM_INITDIALOG) {
    t_started = reinterpret_cast<const Started*>(lParam);
    CheckThreshold(dialog, shared[zddll::kDisplayThreshold].load(), kDisplayFirst);
    CheckThreshold(dialog, shared[zddll::kLogThreshold].load(), kLogFirst);
    return TRUE;
  }
  if (message != WM_COMMAND || ((wParam >> 16) & 0xFFFF) != BN_CLICKED) return FALSE;
  const int id = static_cast<int>(wParam & 0xFFFF);
  if (id >= kDisplayFirst && id < kDisplayFirst + 5) {
    shared[zddll::kDisplayThreshold] = id - 1000;
  } else if (id >= kLogFirst && id < kLogFirst + 5) {
    shared[zddll::kLogThreshold] = id - 1005;
  } else if (id == IDOK) {
    zd_setIntValue("ZDMsg", "Log", shared[zddll::kLogThreshold].load());
    zd_setIntValue("ZDMsg", "Display", shared[zddll::kDisplayThreshold].load());
    EndDialog(dialog, 1);
  } else if (id == IDCANCEL) {
    if (t_started) {
      shared[zddll::kDisplayThreshold] = t_started->display;
      shared[zddll::kLogThreshold] = t_started->log;
    }
    EndDialog(dialog, 0);
  } else {
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int zor_setSeverities(HWND parent) {
  std::atomic<int32_t>* shared = zddll::Shared();
  const Started started{shared[zddll::kDisplayThreshold].load(), shared[zddll::kLogThreshold].load()};
  const INT_PTR result = ZorDialogBox(Resource(), parent, ConfigDialogProc, reinterpret_cast<LPARAM>(&started));
  t_started = nullptr;
  return static_cast<int>(result);
}
