// The group manager's state machine through the window driver, checked on
// the collection and its events: a new group named, filled and saved with
// the next proposal after it, the new groups a save drops, the commit of an
// edited group when another is clicked, the all-accounts group's
// protection, deleting and what is selected after, closing during an edit,
// renaming in place, and the panels' widths.
#include <zortest/snapshot.h>

#include "dialog_fixture.h"

namespace {
using namespace matdlg;
using zortest::GroupManager;

// Works the group manager's controls from the test's thread and compares three views of the
// result: the dialog's state, the groups in the collection and the events the sink heard. Edits
// stay in the dialog's lists until something finishes them, so the tests look at the collection
// both before and after that step. A test that starts without groups calls Open; one that needs
// groups calls Make, attaches the accounts, adds its groups and only then calls OpenDialog. The
// sink is cleared just before the action under test, so that events from the setup do not count.
class GroupStates : public GroupManager {
 protected:
  int Width() const {
    RECT r{};
    GetWindowRect(dlg, &r);
    return r.right - r.left;
  }
  int LeftIn(int id) const {
    RECT r{};
    GetWindowRect(Item(id), &r);
    POINT p{r.left, r.top};
    // GetWindowRect answers in screen coordinates; the conversion makes the result independent of
    // where the dialog stands.
    ScreenToClient(dlg, &p);
    return p.x;
  }
  CMATGroupMgrDlg::STATE State() const { return Dialog()->GetState(); }
  // A group made through the collection, then the dialog's list refilled as the user sees it.
  void Group(const std::wstring& name, std::vector<int> numbers) {
    // Changes the collection alone, so it is called before OpenDialog; each account comes in at
    // 1.00.
    TZorPtr<CZorMATGroup> g = groups->Add(name);
    for (int n : numbers) g->AddAccount(ZorWideFromUtf8(Key(n)), 1.0);
  }
};

TEST_F(GroupStates, OpeningWithNoGroupsMakesTheAllAccountsGroupAndListsTheAccounts) {
  Open(5);
  EXPECT_EQ(GroupNames(), std::vector<std::string>{"AllAccounts"});
  EXPECT_EQ(Items(IDC_GROUPS), std::vector<std::string>{"AllAccounts"});
  EXPECT_EQ(Items(IDC_AVAILABLE_ACCOUNTS).size(), 5u);
  // With no group selected yet there is nothing for these buttons to act on; only a new group can
  // be started.
  for (int id : {IDC_MODIFY, IDC_RENAME, IDC_DELETE, IDC_ADD, IDC_REMOVE})
    EXPECT_FALSE(zorui::State(Item(id)).enabled) << id;
  EXPECT_TRUE(zorui::State(Item(IDC_NEW_SAVE)).enabled);
  EXPECT_EQ(Text(IDC_NEW_SAVE), "&New >>");
  // With this box checked all five accounts are offered, although AllAccounts already holds them.
  EXPECT_EQ(zorui::State(Item(IDC_INCLUDE_ASSIGNED)).checked, 1);
  EXPECT_TRUE(zortest::Snapshot(dlg, "group_manager_opened"));
}

TEST_F(GroupStates, ANewGroupIsNamedFilledAndSavedAndTheNextOneIsOfferedTheNextName) {
  Open(5);
  sink->Clear();
  ASSERT_TRUE(Click(IDC_NEW_SAVE));
  EXPECT_EQ(State(), CMATGroupMgrDlg::STATE_WAIT_CLICK_SAVE_NEW_GROUP);
  EXPECT_EQ(Text(IDC_GROUP_NAME), "Group001");
  EXPECT_EQ(Text(IDC_NEW_SAVE), "Save");
  PickAvailable({2, 4});
  ASSERT_TRUE(Click(IDC_ADD));
  // A row's text is its cells joined by a tab; an account at 1.00 has an empty first cell, hence
  // the leading tab.
  EXPECT_EQ(Items(IDC_SELECTED_ACCOUNTS), (std::vector<std::string>{"\t" + Key(2), "\t" + Key(4)}));
  EXPECT_EQ(Items(IDC_AVAILABLE_ACCOUNTS).size(), 3u);
  EXPECT_TRUE(zortest::Snapshot(dlg, "group_manager_new_group"));
  EXPECT_TRUE(sink->Heard().empty()) << "only the dialog's lists change until the save";
  ASSERT_TRUE(Click(IDC_NEW_SAVE));
  EXPECT_EQ(Contents("Group001"), "Group001[" + Key(2) + ":1.00," + Key(4) + ":1.00]");
  // The group is announced first (8), then each of its accounts (7) in the order of the rows.
  EXPECT_EQ(sink->Heard(), (std::vector<std::string>{"8(Group001)", "7(Group001," + Key(2) + ",1.00)",
                                                     "7(Group001," + Key(4) + ",1.00)"}));
  EXPECT_EQ(State(), CMATGroupMgrDlg::STATE_WAIT_CLICK_NEW_GROUP);
  EXPECT_EQ(Text(IDC_NEW_SAVE), "New >>");
  EXPECT_EQ(Items(IDC_GROUPS), (std::vector<std::string>{"AllAccounts", "Group001"}));
  ASSERT_TRUE(Click(IDC_NEW_SAVE));
  // Group001 is now taken, so the proposal moves on by one.
  EXPECT_EQ(Text(IDC_GROUP_NAME), "Group002");

  // Saved under another name: the same proposal comes again.
  ASSERT_TRUE(zorui::Type(Item(IDC_GROUP_NAME), "Spreads"));
  PickAvailable({1});
  Click(IDC_ADD);
  Click(IDC_NEW_SAVE);
  EXPECT_EQ(Contents("Spreads"), "Spreads[" + Key(1) + ":1.00]");
  Click(IDC_NEW_SAVE);
  // Group002 was offered but never saved, so the name is still free: a proposal is used up by a
  // group of that name, not by being shown.
  EXPECT_EQ(Text(IDC_GROUP_NAME), "Group002");
}

TEST_F(GroupStates, ANewGroupThatIsNotValidIsDroppedWithoutAWord) {
  Open(3);
  // Added behind the dialog's back, so the name has to be checked against the collection and not
  // only against what the dialog lists.
  groups->Add(L"Used");
  // Each refused case breaks one rule: no account, an empty name, 33 characters where 32 still
  // pass, a name already taken, or question marks in it. Names are compared with regard to case,
  // so "used" is saved beside "Used".
  const struct {
    std::string name;
    bool accounts;
    bool saved;
  } cases[] = {
      {"Fine", false, false},          {"", true, false},
      {std::string(33, 'x'), true, false}, {std::string(32, 'y'), true, true},
      {"AllAccounts", true, false},    {"Group???", true, false},
      {"Used", true, false},           {"used", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.name + "\"");
    boxes.Clear();
    Click(IDC_NEW_SAVE);
    ASSERT_EQ(State(), CMATGroupMgrDlg::STATE_WAIT_CLICK_SAVE_NEW_GROUP);
    // The edit holds 32 characters: a longer name comes in through the window text.
    SetWindowText(Item(IDC_GROUP_NAME), c.name.c_str());
    if (c.accounts) {
      // Account 1 can be picked on every pass, though groups saved by earlier passes hold it too.
      PickAvailable({1});
      Click(IDC_ADD);
    }
    // Counted afresh on each pass because the groups that were saved stay for the cases after
    // them.
    const size_t before = groups->Groups().size();
    Click(IDC_NEW_SAVE);
    EXPECT_EQ(groups->Groups().size(), before + (c.saved ? 1 : 0));
    // Saved or dropped, the dialog goes back to waiting for New, which the next pass relies on.
    EXPECT_EQ(State(), CMATGroupMgrDlg::STATE_WAIT_CLICK_NEW_GROUP);
    EXPECT_TRUE(boxes.Texts().empty());
  }
}

TEST_F(GroupStates, AGroupEditedAndLeftForAnotherIsCommittedAsTheDifference) {
  Make();
  accounts.AddNumbered(5);
  Orders()->accounts = &accounts;
  Group(L"G1", {1, 2});
  Group(L"G2", {3});
  OpenDialog();
  sink->Clear();
  ASSERT_TRUE(SelectGroup("G1"));
  EXPECT_EQ(State(), CMATGroupMgrDlg::STATE_MODIFY_GROUP_BY_LIST_CTRL_CLICK);
  EXPECT_EQ(Text(IDC_GROUP_NAME), "G1");
  ASSERT_EQ(Items(IDC_SELECTED_ACCOUNTS), (std::vector<std::string>{"\t" + Key(1), "\t" + Key(2)}));
  zorui::Select(Item(IDC_SELECTED_ACCOUNTS), 0);
  Click(IDC_REMOVE);
  PickAvailable({5});
  Click(IDC_ADD);
  EXPECT_EQ(Contents("G1"), "G1[" + Key(1) + ":1.00," + Key(2) + ":1.00]") << "nothing until the finish";
  ASSERT_TRUE(SelectGroup("G2"));
  EXPECT_EQ(Contents("G1"), "G1[" + Key(2) + ":1.00," + Key(5) + ":1.00]");
  // G1 goes from {1, 2} to {2, 5}: one removal (6) for account 1, then one addition (7) for
  // account 5. Account 2 is in both and causes no event.
  EXPECT_EQ(sink->Heard(), (std::vector<std::string>{"6(G1," + Key(1) + ")", "7(G1," + Key(5) + ",1.00)"}));
  EXPECT_EQ(Text(IDC_GROUP_NAME), "G2");
}

TEST_F(GroupStates, TheAllAccountsGroupCannotBeRenamedDeletedOrEdited) {
  Open(3);
  ASSERT_TRUE(SelectGroup("AllAccounts"));
  for (int id : {IDC_MODIFY, IDC_RENAME, IDC_DELETE, IDC_ADD, IDC_ADD_ALL, IDC_REMOVE, IDC_REMOVE_ALL})
    EXPECT_FALSE(zorui::State(Item(id)).enabled) << id;
  CListCtrl* rows = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(Item(IDC_SELECTED_ACCOUNTS)));
  // Makes sure there is a row 0, since otherwise the null editor below would prove nothing about
  // the protection.
  ASSERT_EQ(rows->GetItemCount(), 3);
  EXPECT_EQ(rows->EditLabel(0), nullptr) << "its %Mod cells cannot be edited";
  zortest::GroupDriver driver;
  std::vector<zorui::ZorMenuItemState> shown;
  driver.onMenu = [&](HWND menu) { shown = zorui::MenuItems(zorui::MenuOfWindow(menu)); };
  // With a row selected, the greyed Modify must come from the group itself and not from an empty
  // selection.
  zorui::Select(Item(IDC_SELECTED_ACCOUNTS), 0);
  zorui::RightClickAt(Item(IDC_SELECTED_ACCOUNTS), POINT{20, 30});
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0].text, "&Modify %Mod");
  EXPECT_TRUE(shown[0].grayed);
  EXPECT_TRUE(shown[3].grayed) << "Paste";
  EXPECT_FALSE(shown[2].grayed) << "Copy";
  EXPECT_EQ(GroupNames(), std::vector<std::string>{"AllAccounts"});
}

TEST_F(GroupStates, DeletingAsksAndSelectsTheGroupThatFollowsOrTheFirst) {
  Make();
  accounts.AddNumbered(3);
  Orders()->accounts = &accounts;
  // The collection is not empty when the dialog opens, so no AllAccounts is made and the lists
  // below hold just these groups.
  Group(L"A", {1});
  Group(L"B", {2});
  OpenDialog();
  ASSERT_TRUE(SelectGroup("B"));
  boxes.AnswerWith(IDNO);
  Click(IDC_DELETE);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Remove B?"});
  // The second button, No, is the default, so a stray Enter does not delete. The masks leave out
  // other style bits, such as an icon.
  EXPECT_EQ(boxes.Styles()[0] & (MB_TYPEMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"A", "B"}));
  boxes.AnswerWith(IDYES);
  sink->Clear();
  Click(IDC_DELETE);
  EXPECT_EQ(GroupNames(), std::vector<std::string>{"A"});
  // The removal of the group is the one event; its accounts are not announced separately.
  EXPECT_EQ(sink->Heard(), std::vector<std::string>{"9(B)"});
  // B was the last row: the first is selected and opened.
  EXPECT_EQ(zorui::State(Item(IDC_GROUPS)).selection, 0);
  EXPECT_EQ(Text(IDC_GROUP_NAME), "A");
  EXPECT_EQ(State(), CMATGroupMgrDlg::STATE_MODIFY_GROUP_BY_LIST_CTRL_CLICK);
}

TEST_F(GroupStates, DeletingTheOnlyGroupLeavesNothingSelected) {
  Make();
  accounts.AddNumbered(2);
  Orders()->accounts = &accounts;
  Group(L"A", {1});
  OpenDialog();
  SelectGroup("A");
  boxes.AnswerWith(IDYES);
  Click(IDC_DELETE);
  // AllAccounts is not made again when the last group goes while the dialog is open.
  EXPECT_TRUE(GroupNames().empty());
  EXPECT_TRUE(Items(IDC_GROUPS).empty());
  EXPECT_EQ(zorui::State(Item(IDC_GROUPS)).selection, -1);
  for (int id : {IDC_MODIFY, IDC_RENAME, IDC_DELETE}) EXPECT_FALSE(zorui::State(Item(id)).enabled) << id;
}

TEST_F(GroupStates, ClosingDuringAnEditLeavesTheGroupAsItWasAtTheLastFinish) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "close");
    Make();
    accounts.AddNumbered(3);
    Orders()->accounts = &accounts;
    Group(L"G1", {1, 2});
    OpenDialog();
    SelectGroup("G1");
    Click(IDC_REMOVE_ALL);
    EXPECT_TRUE(Items(IDC_SELECTED_ACCOUNTS).empty());
    if (escape) {
      // The key goes to the window with the focus, so Escape is tried from inside one of the
      // dialog's controls.
      SetFocus(Item(IDC_GROUPS));
      zorui::Key(VK_ESCAPE);
    } else {
      SendMessage(dlg, WM_CLOSE, 0, 0);
    }
    EXPECT_FALSE(IsWindow(dlg));
    // Closing throws the pending edit away, whereas selecting another group would commit it.
    EXPECT_EQ(Contents("G1"), "G1[" + Key(1) + ":1.00," + Key(2) + ":1.00]");
    // The next pass calls Make again and needs the first manager gone.
    TearDownManager();
  }
}

TEST_F(GroupStates, RenamingInPlaceTrimsTheNameAndKeepsTheOldOneWhenTheNewIsNotValid) {
  Make();
  accounts.AddNumbered(2);
  Orders()->accounts = &accounts;
  Group(L"G1", {1});
  Group(L"G2", {2});
  OpenDialog();
  SelectGroup("G1");
  sink->Clear();
  Click(IDC_RENAME);
  EXPECT_EQ(State(), CMATGroupMgrDlg::STATE_RENAME_GROUP_IN_LIST_VIEW) << "the editor opened";
  CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(Item(IDC_GROUPS)));
  // An ASSERT, because the pointer is dereferenced on the next line.
  ASSERT_NE(list->GetEditControl(), nullptr);
  zorui::Type(*list->GetEditControl(), "  Spreads ");
  zorui::Key(VK_RETURN);
  EXPECT_EQ(State(), CMATGroupMgrDlg::STATE_NONE);
  // The renamed group keeps its place in the collection, while in the dialog's list its row comes
  // after G2.
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"Spreads", "G2"}));
  EXPECT_EQ(sink->Heard(), std::vector<std::string>{"10(G1,Spreads)"});
  EXPECT_EQ(Items(IDC_GROUPS), (std::vector<std::string>{"G2", "Spreads"}));
  // A name in use leaves the old one.
  SelectGroup("Spreads");
  // The first rename ended in STATE_NONE, so the group had to be selected again before this click.
  ASSERT_TRUE(Click(IDC_RENAME));
  ASSERT_NE(list->GetEditControl(), nullptr);
  zorui::Type(*list->GetEditControl(), "G2");
  zorui::Key(VK_RETURN);
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"Spreads", "G2"}));
}

TEST_F(GroupStates, TheDividersCollapseAndExpandThePanels) {
  Open(3);
  const int full = Width();
  const int groupsLeft = LeftIn(IDC_GROUPS);
  RECT box{};
  GetWindowRect(Item(IDC_AVAILABLE_ACCOUNTS), &box);
  POINT right{box.right, box.top};
  ScreenToClient(dlg, &right);
  // The window ends one left margin and 4 pixels beyond the last list: with a margin of 10 and a
  // list ending at 400 it would be 414 wide.
  EXPECT_EQ(full, right.x + groupsLeft + 4);
  // Taken while everything is open, because each collapse cuts the window off at the left edge of
  // the first control it hides.
  const int selectedLeft = LeftIn(IDC_SELECTED_ACCOUNTS), addLeft = LeftIn(IDC_ADD);

  Click(IDC_RIGHT_DIVIDER);
  EXPECT_EQ(Width(), addLeft);
  EXPECT_FALSE(IsWindowVisible(Item(IDC_AVAILABLE_ACCOUNTS)));
  EXPECT_TRUE(IsWindowVisible(Item(IDC_SELECTED_ACCOUNTS)));
  EXPECT_TRUE(zortest::Snapshot(dlg, "group_manager_right_collapsed", {IDC_STATIC, IDC_INCLUDE_ASSIGNED}));
  Click(IDC_LEFT_DIVIDER);
  EXPECT_EQ(Width(), selectedLeft);
  EXPECT_FALSE(IsWindowVisible(Item(IDC_SELECTED_ACCOUNTS)));
  EXPECT_TRUE(zortest::Snapshot(dlg, "group_manager_collapsed", {IDC_STATIC, IDC_INCLUDE_ASSIGNED}));
  Click(IDC_LEFT_DIVIDER);
  // One click brings back both panels, though the right one had been collapsed by its own divider.
  EXPECT_EQ(Width(), full);
  EXPECT_TRUE(IsWindowVisible(Item(IDC_AVAILABLE_ACCOUNTS)));
}

}  // namespace
