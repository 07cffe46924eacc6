/*
 * Runs a dialog as a plain object with no window behind it: an HWND here is read as a ZorDialog
 * address and honoured only while that object is in the live set. ZorDialogBox builds the object,
 * sends WM_INITDIALOG, hands it to the installed driver, and returns what the procedure stored
 * through EndDialog. Check marks are kept in the object's own control list, which the driver's
 * clicks and the procedure's button calls share.
 */
#include "ui/dialog.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace {

std::atomic<ZorDialogDriver*> g_driver{nullptr};

// Dialogs alive now, so that a stale or foreign handle is refused.
struct Live {
  std::mutex mutex;
  std::unordered_set<ZorDialog*> dialogs;
};

Live& Dialogs() {
  // Never destroyed, so a dialog that goes away during static destruction still finds the set and
  // its mutex.
  static Live* live = new Live;
  return *live;
}

}  // namespace

ZorDialog::ZorDialog(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc)
    : resource_(resource), parent_(parent), proc_(proc) {
  for (const auto& t : resource_.controls) controls_.push_back(Control{t});
  std::lock_guard<std::mutex> lock(Dialogs().mutex);
  Dialogs().dialogs.insert(this);
}

ZorDialog::~ZorDialog() {
  std::lock_guard<std::mutex> lock(Dialogs().mutex);
  Dialogs().dialogs.erase(this);
}

ZorDialog* ZorDialog::FromHandle(HWND dialog) {
  auto* d = reinterpret_cast<ZorDialog*>(dialog);
  std::lock_guard<std::mutex> lock(Dialogs().mutex);
  // The pointer is only compared until it is found in the set; a stale one is never dereferenced.
  return Dialogs().dialogs.count(d) ? d : nullptr;
}

const ZorDialog::Control* ZorDialog::Find(int id) const {
  for (const auto& c : controls_) {
    // IDC_STATIC is shared by many labels, so it names no control. With a duplicate id the first
    // control wins.
    if (c.t.id == id && id != IDC_STATIC) return &c;
  }
  return nullptr;
}

ZorDialog::Control* ZorDialog::Find(int id) {
  return const_cast<Control*>(static_cast<const ZorDialog*>(this)->Find(id));
}

bool ZorDialog::IsChecked(int id) const {
  const Control* c = Find(id);
  return c && c->checked;
}

bool ZorDialog::SetCheck(int id, bool checked) {
  Control* c = Find(id);
  if (!c) return false;
  c->checked = checked;
  return true;
}

bool ZorDialog::Click(int id) {
  Control* c = Find(id);
  if (!c || ended_) return false;
  if (c->t.kind == ZorControlKind::AutoCheckBox) c->checked = !c->checked;
  if (c->t.kind == ZorControlKind::AutoRadioButton) {
    // The radio buttons of the clicked one's group: from the group's first
    // control up to the next control that starts a group.
    const size_t at = static_cast<size_t>(c - controls_.data());
    // With groups starting at 2 and 5, a click on 4 walks back to 2 and covers 2, 3 and 4; `i ==
    // first` lets the scan past the start's own flag.
    size_t first = at;
    while (first > 0 && !controls_[first].t.group) --first;
    for (size_t i = first; i < controls_.size() && (i == first || !controls_[i].t.group); ++i) {
      if (controls_[i].t.kind == ZorControlKind::AutoRadioButton) controls_[i].checked = i == at;
    }
  }
  // Sent after the marks change, so that a procedure asking IsDlgButtonChecked sees the new state.
  Send(WM_COMMAND, MakeCommandWParam(id, BN_CLICKED), 0);
  return true;
}

void ZorDialog::End(INT_PTR result) {
  ended_ = true;
  result_ = result;
}

INT_PTR ZorDialog::Send(UINT message, WPARAM wParam, LPARAM lParam) { return proc_(Handle(), message, wParam, lParam); }

void ZorSetDialogDriver(ZorDialogDriver* driver) { g_driver.store(driver); }

INT_PTR ZorDialogBox(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc, LPARAM param) {
  if (proc == nullptr) return -1;
  ZorDialog dialog(resource, parent, proc);
  dialog.Send(WM_INITDIALOG, 0, param);
  if (!dialog.Ended()) {
    if (ZorDialogDriver* driver = g_driver.load()) driver->Run(dialog);
  }
  // A dialog left open by the driver, or run without one, is cancelled; a procedure that ignores
  // Cancel still gets IDCANCEL as the result.
  if (!dialog.Ended()) dialog.Send(WM_COMMAND, MakeCommandWParam(IDCANCEL, BN_CLICKED), 0);
  if (!dialog.Ended()) dialog.End(IDCANCEL);
  return dialog.Result();
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  ZorDialog* d = ZorDialog::FromHandle(dialog);
  if (!d) return FALSE;
  d->End(result);
  return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  ZorDialog* d = ZorDialog::FromHandle(dialog);
  return d && d->SetCheck(id, check == BST_CHECKED) ? TRUE : FALSE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  ZorDialog* d = ZorDialog::FromHandle(dialog);
  return d && d->IsChecked(id) ? BST_CHECKED : BST_UNCHECKED;
}
