// Pop-up menus: items and their marks, menus from templates, the clean-up of
// separators, and tracking through the window driver (what it sees, what
// it picks, and what the owner is told).
#include <gtest/gtest.h>

#include <functional>

#include "ui/accel.h"
#include "ui/afxwin.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include "zortest/control_host.h"
#include "zortest/menu_script.h"
#include "zortest/snapshot.h"

namespace {

// One top-level pop-up with seven entries at positions 0 to 6, separators included. The tests
// address entries by these positions, so inserting one shifts their expectations.
const ZorMenuTemplate kAccounts{169,
                                {{"POPUP",
                                  0,
                                  MF_POPUP,
                                  {{"&Modify %Mod", 32771},
                                   ZorMenuSeparator(),
                                   {"&Copy\tCtrl+C", 32768},
                                   {"&Paste\tCtrl+V", 32769},
                                   ZorMenuSeparator(),
                                   {"Select A&ll\tCtrl+A", 32770},
                                   {"&Delete user groups", 0, MF_POPUP, {{"&All", 32773}, ZorMenuSeparator(), {"x", 32775}}}}}}};

using zortest::MenuScript;

TEST(Menus, ItemsCarryTheirMarksAndCommandsAreFoundInSubMenus) {
  CMenu bar;
  ASSERT_TRUE(bar.LoadMenu(kAccounts));
  CMenu* popup = bar.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetMenuItemCount(), 7);
  EXPECT_EQ(popup->GetMenuItemID(2), 32768u);
  EXPECT_EQ(popup->GetMenuItemID(6), static_cast<UINT>(-1)) << "a sub-menu has no command";
  EXPECT_EQ(popup->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);

  // Enabling and checking both return the state from before the call, hence MF_ENABLED here
  // although the item is now grey. The check set on 32769 below gives the radio call something to
  // clear.
  EXPECT_EQ(popup->EnableMenuItem(32768, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(popup->GetMenuState(32768, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(popup->CheckMenuItem(32769, MF_CHECKED), MF_UNCHECKED);
  // The group spans positions 2 to 5, with a separator inside it at 4, and the mark lands on 32770
  // at position 5.
  EXPECT_TRUE(popup->CheckMenuRadioItem(32768, 32770, 32770, MF_BYCOMMAND));
  auto items = zorui::MenuItems(*popup);
  EXPECT_TRUE(items[2].grayed);
  EXPECT_FALSE(items[3].checked) << "the radio group clears the others";
  EXPECT_TRUE(items[5].checked && items[5].radio);

  // By command, the whole tree: the placeholder of the sub-menu.
  EXPECT_EQ(bar.GetMenuState(32775, MF_BYCOMMAND), MF_STRING);
  // Deleting by command also reaches into the sub-menu, whose entries drop from three to two:
  // "&All" and the separator after it.
  EXPECT_TRUE(popup->DeleteMenu(32775, MF_BYCOMMAND));
  EXPECT_EQ(popup->GetSubMenu(6)->GetMenuItemCount(), 2);
  EXPECT_FALSE(popup->DeleteMenu(32775, MF_BYCOMMAND)) << "gone";
  std::string text;
  popup->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, "&Modify %Mod");
}

TEST(Menus, ARadioGroupByCommandRunsFromTheFirstItemsPlaceToTheLasts) {
  // Ids in menu order need not be in numeric order: the group is the run
  // of items between the first and the last, as they stand.
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // The places are 100 at 0, 105 at 1, 103 at 2, 101 at 3 and 104 at 4.
  for (UINT id : {100u, 105u, 103u, 101u, 104u}) menu.AppendMenu(MF_STRING, id, "item");
  // Checked beforehand to show that the radio call leaves items beyond its last one alone.
  menu.CheckMenuItem(104, MF_CHECKED);
  // From 100 to 101 is places 0 to 3, so 103 belongs to the group although its number lies outside
  // 100 to 101.
  EXPECT_TRUE(menu.CheckMenuRadioItem(100, 101, 103, MF_BYCOMMAND));
  const auto items = zorui::MenuItems(menu);
  EXPECT_TRUE(items[2].checked && items[2].radio) << "103 stands between 100 and 101";
  EXPECT_FALSE(items[0].checked || items[1].checked || items[3].checked);
  EXPECT_TRUE(items[4].checked) << "outside the group";
  EXPECT_FALSE(menu.CheckMenuRadioItem(100, 999, 103, MF_BYCOMMAND)) << "no such last item";
}

TEST(Menus, FunkySeparatorsGo) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 1, "a");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 2, "b");
  menu.AppendMenu(MF_SEPARATOR);
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_SEPARATOR);
  sub.AppendMenu(MF_STRING, 3, "c");
  // Detach gives up the handle, so the destructor of sub does not destroy a menu that now hangs in
  // the parent.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "sub");
  RemoveFunkyMenuSeparators(menu);
  auto items = zorui::MenuItems(menu);
  // Seven entries become five: the leading separator and one of the doubled pair go. The one
  // before "sub" stays, since an entry follows it.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].text, "a");
  EXPECT_TRUE(items[1].separator);
  EXPECT_EQ(items[2].text, "b");
  EXPECT_TRUE(items[3].separator);
  // The clean-up goes into sub-menus as well: the leading separator there is gone and only "c" is
  // left.
  EXPECT_EQ(zorui::MenuItems(GetSubMenu(menu, 4)).size(), 1u);
}

TEST(Menus, TheDriverSeesTheMenuPicksACommandAndTheOwnerIsTold) {
  zortest::ControlHost owner;
  ShowWindow(owner.hwnd, SW_SHOW);
  CMenu bar;
  bar.LoadMenu(kAccounts);
  CMenu* popup = bar.GetSubMenu(0);
  popup->EnableMenuItem(32769, MF_GRAYED);
  popup->CheckMenuItem(32770, MF_CHECKED);
  bool saw = false;
  // The script has to exist before TrackPopupMenu is called, because its steps run while that call
  // is still tracking.
  MenuScript script([&](HWND menu) {
    saw = true;
    EXPECT_EQ(ZorGetClassName(menu), ZOR_MENU_CLASS);
    EXPECT_TRUE(IsWindowVisible(menu));
    EXPECT_EQ(zorui::MenuOfWindow(menu), popup->GetSafeHmenu());
    RECT r{};
    GetWindowRect(menu, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    // Sub-menus open by position, whereas PickMenuItem takes a command.
    const HWND sub = zorui::OpenSubMenu(menu, 6);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(zorui::OpenSubMenu(menu, 2), nullptr) << "a command opens nothing";
    EXPECT_TRUE(zortest::Snapshot(menu, "menu_popup"));
    EXPECT_TRUE(zortest::Snapshot(sub, "menu_popup_sub"));
    // A refused pick leaves the menu open, so the steps can go on to the pick that counts.
    EXPECT_FALSE(zorui::PickMenuItem(menu, 32769)) << "greyed";
    EXPECT_FALSE(zorui::PickMenuItem(menu, 4711)) << "no such command";
    // Picking in the sub-menu ends the tracking of the whole menu.
    EXPECT_TRUE(zorui::PickMenuItem(sub, 32773));
  });
  // Without TPM_RETURNCMD the result tells only success, and the command travels to the owner as a
  // message.
  EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 40, 50, CWnd::FromHandle(owner.hwnd)));
  EXPECT_TRUE(saw);
  EXPECT_TRUE(owner.Take().empty()) << "the command is posted, after the menu has gone";
  zorui::Pump();
  EXPECT_EQ(owner.Take(), (std::vector<zortest::ControlHost::Note>{{32773, 0}}));
  // No menu window may outlive the tracking, neither the pop-up nor its opened sub-menu.
  for (HWND w : zorui::TopLevelWindows()) EXPECT_NE(ZorGetClassName(w), ZOR_MENU_CLASS);
}

TEST(Menus, ReturnCmdAnswersTheCommandAndACancelledMenuAnswersNothing) {
  zortest::ControlHost owner;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 7, "&Seven");
  menu.AppendMenu(MF_STRING, 8, "&Eight");
  {
    MenuScript script([](HWND menuWindow) { zorui::PickMenuItem(menuWindow, 8); });
    // With TPM_RETURNCMD the result is the command itself and 0 means nothing was picked, so 0
    // cannot serve as an item's command here.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner.hwnd, nullptr), 8);
  }
  {
    MenuScript script([](HWND menuWindow) { zorui::CancelMenu(menuWindow); });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner.hwnd, nullptr), 0);
  }
  {
    // The keys of a person: down twice wraps past the end to the first; Enter picks.
    MenuScript script([](HWND menuWindow) {
      // Nothing is selected at first: the first Down takes Seven, the second Eight, the third
      // wraps to Seven, and Enter returns 7.
      for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) SendMessage(menuWindow, WM_KEYDOWN, key, 0);
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner.hwnd, nullptr), 7);
  }
  {
    // The lower-case letter matches the marked E of "&Eight" and picks at once, without Enter.
    MenuScript script([](HWND menuWindow) { SendMessage(menuWindow, WM_CHAR, 'e', 0); });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner.hwnd, nullptr), 8) << "the underlined letter";
  }
  // Headless, nobody answers: cancelled.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner.hwnd, nullptr), 0);
  // Pumping first delivers anything posted, so the empty list proves that TPM_RETURNCMD sent the
  // owner no command.
  zorui::Pump();
  EXPECT_TRUE(owner.Take().empty());
}

// A window whose accelerators see the keys of its children first.
class WithAccelerators : public CWnd {
 public:
  HACCEL table = nullptr;
  std::vector<WPARAM> commands;
  // A nonzero result means the key was turned into a command and must go no further; otherwise the
  // focused control gets it.
  BOOL PreTranslateMessage(MSG* msg) override { return TranslateAccelerator(m_hWnd, table, msg) != 0; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Menu and accelerator commands carry a zero lParam, while a control's notification carries
    // its window handle.
    if (lParam == 0) commands.push_back(wParam);  // not a control's notification
    return TRUE;
  }
};

TEST(Accelerators, AKeyWithItsModifiersBecomesTheCommandBeforeTheFocusedControlSeesIt) {
  const ZorAcceleratorTemplate table{170, {{FVIRTKEY | FCONTROL, 'A', 32770}, {FVIRTKEY | FCONTROL, 'C', 32768}}};
  zortest::ControlHost host;
  WithAccelerators parent;
  // Routes the host window's messages through this class. The host is declared first and so
  // outlives parent.
  ASSERT_TRUE(parent.SubclassWindow(host.hwnd));
  parent.table = ZorLoadAccelerators(table);
  ShowWindow(host.hwnd, SW_SHOW);
  const HWND edit = host.Make(WC_EDIT, 0, 5);
  SetFocus(edit);
  ASSERT_TRUE(zorui::Key('C', ZOR_KEY_CONTROL));
  // Modifiers must match exactly: the entry for Ctrl+A does not take Ctrl+Shift+A.
  ASSERT_TRUE(zorui::Key('A', ZOR_KEY_CONTROL | ZOR_KEY_SHIFT));  // no entry with Shift
  ASSERT_TRUE(zorui::Key('A'));
  // The 1 in the high word marks an accelerator; a menu would send 0 there.
  EXPECT_EQ(parent.commands, (std::vector<WPARAM>{MakeCommandWParam(32768, 1)}));
  EXPECT_EQ(zortest::Text(edit), "a") << "what no entry takes reaches the control";
  EXPECT_TRUE(DestroyAcceleratorTable(parent.table));
  EXPECT_FALSE(DestroyAcceleratorTable(parent.table));
  // Hands the window back before parent and then host are destroyed.
  parent.UnsubclassWindow();
}

}  // namespace
