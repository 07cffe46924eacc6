// The tab, up-down and hot-key controls in a dialog that records what they
// tell it, and the US layout's key names.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/driver.h"
#include "ui/hotkey.h"
#include "ui/spin.h"
#include "ui/tabctrl.h"
#include "zortest/snapshot.h"

namespace {

using K = ZorControlKind;

// ZorControlAt takes no window class, so the class name is filled in on the template it returns.
// The text is left empty.
ZorControlTemplate CustomControl(const char* cls, int id, int x, int y, int cx, int cy, DWORD style = 0) {
  ZorControlTemplate c = ZorControlAt(K::Custom, id, "", x, y, cx, cy, style);
  c.className = cls;
  return c;
}

// A real dialog that is also the controls' parent: its overrides write down what arrives before
// answering it, and the tests read `notes` to check both the messages and their order. The
// controls are built by class name or kind and the tests attach their own wrappers to them by id.
class Recorder : public CDialog {
 public:
  Recorder()
      : CDialog(ZorDialogTemplate{1, "Controls", 200, 120,
                                  {CustomControl(WC_TABCONTROL, 10, 5, 5, 190, 50, WS_TABSTOP),
                                   ZorControlAt(K::Edit, 11, "", 10, 60, 40, 12),
                                   CustomControl(UPDOWN_CLASS, 12, 50, 60, 10, 12, UDS_SETBUDDYINT),
                                   ZorControlAt(K::Static, 13, "&Keystroke:", 10, 80, 40, 8),
                                   CustomControl(HOTKEY_CLASS, 14, 55, 78, 80, 12, WS_TABSTOP),
                                   ZorControlAt(K::PushButton, IDOK, "OK", 140, 100, 50, 14)}}) {
    m_resource.style = WS_POPUP;
    // By the time the constructor's body runs, the members are set up and virtual calls reach this
    // class, so anything sent while the controls are made is recorded as well.
    Create();
    ShowWindow(SW_SHOW);
  }
  std::vector<std::pair<int, UINT>> notes;  // id, code (WM_NOTIFY and WM_COMMAND); WM_VSCROLL as code 0x115
  // Makes the parent say no to a tab change or an up-down step until it is cleared again.
  bool refuse = false;
  // Starts at -1, a position outside the range the test uses, so a missing WM_VSCROLL cannot pass
  // for a real one.
  int lastScrollPos = -1;

 protected:
  // A nonzero result to TCN_SELCHANGING or UDN_DELTAPOS stops the change. Other notifications get
  // 0 even while `refuse` is set, since they report something already done. The note is taken
  // either way, so a refused request still shows.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    notes.emplace_back(static_cast<int>(nm->idFrom), nm->code);
    *result = refuse && (nm->code == TCN_SELCHANGING || nm->code == UDN_DELTAPOS);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word is the control's id and the high word its code. Only the hot-key control is
    // noted: the up-down control rewrites its buddy edit's text, and that edit's own messages
    // would spoil the counts in the up-down test.
    if ((wParam & 0xFFFF) == 14) notes.emplace_back(14, static_cast<UINT>(wParam >> 16));
    return CDialog::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VSCROLL) {
      // For WM_VSCROLL lParam is the control's window, from which the id is found; a message from
      // elsewhere is noted under 0. The position sits in the high word of wParam, 16 bits, which
      // is ample for the small range used here.
      notes.emplace_back(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 12 ? 12 : 0, WM_VSCROLL);
      lastScrollPos = static_cast<int>((wParam >> 16) & 0xFFFF);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

TEST(TabControl, AsksBeforeAUserChangesTheTabAndTellsAfter) {
  Recorder dlg;
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.SubclassDlgItem(10, &dlg));
  // Passing the present count as the index adds each tab at the end. The first one added becomes
  // the current tab without a call to SetCurSel.
  for (const char* t : {"Stocks", "Futures", "Options", "Forex"}) tabs.InsertItem(tabs.GetItemCount(), t);
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_EQ(tabs.GetItemText(3), "Forex");
  tabs.SetCurSel(2);
  EXPECT_TRUE(dlg.notes.empty()) << "a program's change notifies nothing";

  // The driver acts as a user would, so unlike SetCurSel above it sets off the question and then
  // the report.
  ASSERT_TRUE(zorui::Select(tabs.m_hWnd, 3));
  EXPECT_EQ(dlg.notes, (std::vector<std::pair<int, UINT>>{{10, TCN_SELCHANGING}, {10, TCN_SELCHANGE}}));
  const ZorWindowState state = zorui::State(tabs.m_hWnd);
  EXPECT_EQ(state.items, (std::vector<std::string>{"Stocks", "Futures", "Options", "Forex"}));
  EXPECT_EQ(state.selection, 3);
  EXPECT_TRUE(zortest::Snapshot(dlg.m_hWnd, "tab-spin-hotkey"));

  dlg.notes.clear();
  dlg.refuse = true;
  // The key goes to the window with the focus, which the driver's selection gave to the tabs. A
  // refused move from 3 to 2 leaves just the question in the notes, with no TCN_SELCHANGE after
  // it.
  ASSERT_TRUE(zorui::Key(VK_LEFT));
  EXPECT_EQ(tabs.GetCurSel(), 3) << "the parent refused the change";
  EXPECT_EQ(dlg.notes, (std::vector<std::pair<int, UINT>>{{10, TCN_SELCHANGING}}));
  dlg.refuse = false;
  ASSERT_TRUE(zorui::Key(VK_LEFT));
  EXPECT_EQ(tabs.GetCurSel(), 2);
  CRect first;
  tabs.GetItemRect(0, &first);
  ASSERT_TRUE(zorui::ClickAt(tabs.m_hWnd, first.CenterPoint()));
  EXPECT_EQ(tabs.GetCurSel(), 0);
  CRect page(0, 0, 200, 100);
  // FALSE asks for the page area that a control of this outer size leaves, so the top moves down
  // past the row of tabs.
  tabs.AdjustRect(FALSE, &page);
  EXPECT_GT(page.top, first.bottom) << "the page area lies under the tabs";
  // `tabs` is destroyed before `dlg`, so it lets go of the control while the window still exists.
  tabs.UnsubclassWindow();
}

TEST(UpDownControl, StepsWithinItsRangeUnlessTheParentRefuses) {
  Recorder dlg;
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.SubclassDlgItem(12, &dlg));
  // The template does not pair the two, so the edit is made the buddy here; UDS_SETBUDDYINT then
  // has the control write its position there.
  spin.SetBuddy(dlg.GetDlgItem(11));
  spin.SetRange32(0, 2);
  spin.SetPos32(1);
  CRect r;
  spin.GetClientRect(&r);
  // The upper half steps up and the lower half down, so the points lie close to the top and bottom
  // edges.
  const CPoint upper(r.Width() / 2, 1), lower(r.Width() / 2, r.bottom - 2);
  struct Case {
    CPoint at;
    bool refuse;
    int pos;
  };
  // Starting from 1, the position goes 2, 2, 2, 1, 0, 0. The second and last clicks push against
  // the ends of the range, and the third is refused.
  for (const Case& c : {Case{upper, false, 2}, Case{upper, false, 2}, Case{lower, true, 2}, Case{lower, false, 1},
                        Case{lower, false, 0}, Case{lower, false, 0}}) {
    dlg.notes.clear();
    dlg.refuse = c.refuse;
    ASSERT_TRUE(zorui::ClickAt(spin.m_hWnd, c.at));
    EXPECT_EQ(spin.GetPos32(), c.pos);
    ASSERT_FALSE(dlg.notes.empty());
    EXPECT_EQ(dlg.notes.front(), (std::pair<int, UINT>{12, UDN_DELTAPOS}));
    // A refused step ends with the question. An accepted one adds WM_VSCROLL, also at an end of
    // the range where the position does not move.
    EXPECT_EQ(dlg.notes.size(), c.refuse ? 1u : 2u);
    if (!c.refuse) {
      EXPECT_EQ(dlg.lastScrollPos, c.pos);
    }
  }
  EXPECT_EQ(ZorGetWindowText(dlg.GetDlgItem(11)->m_hWnd), "0") << "the buddy shows the position";
  // Values that cannot be the answer, so the check fails if GetRange32 writes nothing.
  int lo = -1, hi = -1;
  spin.GetRange32(lo, hi);
  EXPECT_EQ(std::pair(lo, hi), std::pair(0, 2));
  spin.UnsubclassWindow();
}

TEST(HotKeyControl, KeepsTheCombinationTypedIntoIt) {
  Recorder dlg;
  CHotKeyCtrl key;
  ASSERT_TRUE(key.SubclassDlgItem(14, &dlg));
  // The driver's keys go to the window with the focus, so the control needs it before the first
  // case.
  key.SetFocus();
  struct Case {
    UINT vk, held;
    WORD key, modifiers;
    const char* shown;
  };
  // The arrow and Home keys carry HOTKEYF_EXT, which tells them from the same keys on the number
  // pad. Backspace alone is not kept as a combination but clears the control to 0, shown as
  // "None". Each row replaces the one before.
  const Case cases[] = {
      {'K', 0, 'K', 0, "K"},
      {'K', ZOR_KEY_ALT, 'K', HOTKEYF_ALT, "Alt + K"},
      {0x74, ZOR_KEY_CONTROL | ZOR_KEY_SHIFT, 0x74, HOTKEYF_CONTROL | HOTKEYF_SHIFT, "Ctrl + Shift + F5"},
      {VK_LEFT, 0, VK_LEFT, HOTKEYF_EXT, "Left"},
      {VK_HOME, ZOR_KEY_SHIFT, VK_HOME, HOTKEYF_SHIFT | HOTKEYF_EXT, "Shift + Home"},
      {VK_BACK, 0, 0, 0, "None"},
  };
  for (const Case& c : cases) {
    dlg.notes.clear();
    ASSERT_TRUE(zorui::Key(c.vk, c.held));
    WORD vk = 0, mods = 0;
    key.GetHotKey(vk, mods);
    EXPECT_EQ(vk, c.key) << c.shown;
    EXPECT_EQ(mods, c.modifiers) << c.shown;
    EXPECT_EQ(key.GetHotKeyName(), c.shown);
    EXPECT_EQ(dlg.notes, (std::vector<std::pair<int, UINT>>{{14, EN_CHANGE}})) << c.shown;
    EXPECT_EQ(CWnd::GetFocus()->m_hWnd, key.m_hWnd) << "Alt with a letter stays in the control: " << c.shown;
  }
  // The rules put Alt in for a key typed alone.
  key.SetRules(HKCOMB_NONE, HOTKEYF_ALT);
  ASSERT_TRUE(zorui::Key('Q'));
  // The key is in the low byte and the modifiers in the high one: 'Q' is 0x51 and HOTKEYF_ALT is
  // 4, so the value is 0x0451.
  EXPECT_EQ(key.GetHotKey(), static_cast<DWORD>('Q' | (HOTKEYF_ALT << 8)));
  key.SetHotKey('J', HOTKEYF_CONTROL);
  EXPECT_EQ(key.GetHotKeyName(), "Ctrl + J");
  EXPECT_TRUE(zortest::Snapshot(dlg.m_hWnd, "hotkey-control"));
  // Tab stays the dialog's.
  ASSERT_TRUE(zorui::Key(VK_TAB));
  EXPECT_NE(CWnd::GetFocus()->m_hWnd, key.m_hWnd);
  // Ctrl + J is still there, so Tab moved the focus without being taken as a new combination.
  EXPECT_EQ(key.GetHotKey(), static_cast<DWORD>('J' | (HOTKEYF_CONTROL << 8)));
  key.UnsubclassWindow();
}

TEST(KeyNames, FollowTheUsLayout) {
  struct Case {
    UINT vk;
    bool extended;
    const char* name;
  };
  for (const Case& c : {Case{'K', false, "K"}, Case{'1', false, "1"}, Case{0x73, false, "F4"}, Case{0x7B, false, "F12"},
                        Case{VK_HOME, true, "Home"}, Case{VK_HOME, false, "Num 7"}, Case{VK_DELETE, true, "Delete"},
                        Case{0xBA, false, ";"}, Case{0xDC, false, "\\"}, Case{VK_SPACE, false, "Space"},
                        Case{0x6A, false, "Num *"}, Case{0x13, false, "Pause"}, Case{0x90, true, "Num Lock"},
                        Case{VK_SHIFT, false, "Shift"}, Case{VK_CONTROL, false, "Ctrl"}, Case{VK_MENU, false, "Alt"}}) {
    // Names are looked up by scan code, so the virtual key is translated first; 0 means it has
    // none.
    const UINT scan = MapVirtualKey(c.vk, MAPVK_VK_TO_VSC);
    ASSERT_NE(scan, 0u) << c.name;
    char name[64] = {};
    // Takes the layout of a key message's lParam: scan code from bit 16, extended flag in bit 24.
    // The flag decides between keys that share a scan code, as with VK_HOME: "Home" with it, "Num
    // 7" without.
    const int n = GetKeyNameText(static_cast<LONG>((scan << 16) | (c.extended ? 1u << 24 : 0u)), name, sizeof name);
    // A negative count would turn into a huge length as a size_t, so it is raised to 0 first.
    EXPECT_EQ(std::string(name, static_cast<size_t>(std::max(n, 0))), c.name);
  }
  EXPECT_EQ(MapVirtualKey(0xFF, MAPVK_VK_TO_VSC), 0u);
  // Three bytes hold two characters and the closing null; the returned count leaves the null out.
  char small[3] = {};
  EXPECT_EQ(GetKeyNameText(static_cast<LONG>(0x3A << 16), small, sizeof small), 2) << "cut to the buffer";
  EXPECT_STREQ(small, "Ca");
}

}  // namespace
