// The group manager opened on the test's thread over a session manager made
// in this process, its order client's accounts "BANK;01;C<n>;A<n>"; a
// window driver that answers modal dialogs and pop-up menus as a test says;
// message boxes recorded and answered.
#pragma once
#include <zortest/box_recorder.h>

#include <functional>
#include <string>
#include <vector>

#include "CMATGroupMgrDlg.h"
#include "MatGroupDlgResources.h"
#include "groups_fixture.h"
#include "ui/driver.h"
#include "ui/menu.h"

namespace zortest {

class GroupDriver : public IZorWindowDriver {
 public:
  GroupDriver() { ZorSetWindowDriver(this); }
  ~GroupDriver() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override {
    if (modal) modal(dialog);
  }
  void TrackMenu(HWND menu) override {
    ++menus;
    if (onMenu) onMenu(menu);
  }
  std::function<void(HWND)> modal, onMenu;
  int menus = 0;
};

// A top-level window (a CWnd, so owner-drawn buttons draw themselves) for
// the group manager's controls on their own; a list's drag is passed to
// `forward`, as the dialog passes its groups list's on.
class ControlHostForGroups : public CWnd {
 public:
  ControlHostForGroups() {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "ZorTestGroupsHost";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    hwnd = CreateWindowEx(0, "ZorTestGroupsHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr,
                          nullptr, nullptr);
    SubclassWindow(hwnd);
  }
  HWND List(DWORD style) { return Child(WC_LISTVIEW, style, 419, RECT{10, 10, 210, 130}); }
  HWND Button() { return Child(WC_BUTTON, BS_OWNERDRAW, 428, RECT{220, 10, 232, 160}); }
  HWND Target() { return Child(WC_STATIC, 0, 500, RECT{250, 10, 300, 60}); }
  CMATGroupListCtrl* forward = nullptr;
  HWND hwnd = nullptr;

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    if (nm->code != LVN_BEGINDRAG || !forward) return FALSE;
    *result = forward->OnBeginDrag(reinterpret_cast<const NMLISTVIEW*>(lParam));
    return TRUE;
  }

 private:
  HWND Child(const char* cls, DWORD style, int id, RECT r) {
    return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          hwnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
};

class GroupManager : public GroupsSession {
 protected:
  void TearDown() override {
    if (groups) groups->ThreadDestroyDlg();
    GroupsSession::TearDown();
  }
  // The manager with `count` accounts; the dialog made and shown.
  void Open(int count = 5) {
    Make();
    accounts.AddNumbered(count);
    Orders()->accounts = &accounts;
    OpenDialog();
  }
  void OpenDialog() {
    groups->ThreadShowDlg();
    dlg = FindWindow(nullptr, "MAT Group Manager");
    ASSERT_NE(dlg, nullptr);
  }
  HWND Item(int id) const { return zorui::Find(dlg, id); }
  std::vector<std::string> Items(int id) const { return zorui::State(Item(id)).items; }
  std::string Text(int id) const { return ZorGetWindowText(Item(id)); }
  CMATGroupMgrDlg* Dialog() const { return static_cast<CMATGroupMgrDlg*>(CWnd::FromHandlePermanent(dlg)); }
  bool Click(int id) {
    const bool clicked = zorui::Click(Item(id));
    zorui::Pump();
    return clicked;
  }
  // The row of the groups list named so, or -1.
  int GroupRow(const std::string& name) const {
    const std::vector<std::string> rows = Items(matdlg::IDC_GROUPS);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == name) return static_cast<int>(i);
    return -1;
  }
  bool SelectGroup(const std::string& name) {
    const bool selected = zorui::Select(Item(matdlg::IDC_GROUPS), GroupRow(name));
    zorui::Pump();
    return selected;
  }
  // The available accounts with those numbers picked (Control held after the first).
  void PickAvailable(const std::vector<int>& numbers) {
    const std::vector<std::string> items = Items(matdlg::IDC_AVAILABLE_ACCOUNTS);
    bool first = true;
    for (int n : numbers) {
      const std::string key = Key(n);
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == key) zorui::Select(Item(matdlg::IDC_AVAILABLE_ACCOUNTS), static_cast<int>(i),
                                           first ? 0 : ZOR_KEY_CONTROL);
      first = false;
    }
  }
  static std::string Key(int n) { return "BANK;01;C" + std::to_string(n) + ";A" + std::to_string(n); }
  // "name[account:percent,...]" of a group, "" when there is none.
  std::string Contents(const std::string& name) {
    TZorPtr<CZorMATGroup> g = groups->Find(ZorWideFromUtf8(name));
    if (!g) return "";
    std::string text = name + "[";
    for (const TZorPtr<CZorMATAccount>& a : g->Accounts()) {
      char pct[16];
      std::snprintf(pct, sizeof pct, "%.2f", a->Percent());
      text += (text.back() == '[' ? "" : ",") + ZorUtf8FromWide(a->Name()) + ":" + pct;
    }
    return text + "]";
  }
  std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (const TZorPtr<CZorMATGroup>& g : groups->Groups()) names.push_back(ZorUtf8FromWide(g->Name()));
    return names;
  }

  FakeAccounts accounts;
  BoxRecorder boxes;
  HWND dlg = nullptr;
};

}  // namespace zortest
