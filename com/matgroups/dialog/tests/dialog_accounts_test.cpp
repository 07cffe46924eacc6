// The group manager's account lists: the %Mod text, its editing, copy and
// paste between groups and with other programs' text, the limit of
// accounts a group holds, the order in which an account is found, and the
// group manager's own controls (the sort in byte order, the re-sort, the
// drag of a group, the divider's arrow, the import dialog's balloon).
#include <zortest/snapshot.h>

#include <cstring>

#include "CImportUserGroupsDlg.h"
#include "MatDlgText.h"
#include "dialog_fixture.h"
#include "ui/oledata.h"
#include "zorcommon/CBalloonHelp.h"

namespace {
using namespace matdlg;
using zortest::GroupManager;

// The cell is rounded but the answer is not: 0.999 shows as "1.00" and still answers 0.999. Number
// text is read up to the first character that does not fit, so ".75xyz" counts as 0.75 while "abc"
// reads as 0 and falls to the empty cell.
TEST(FormatToValidPct, AModifierBelowOneShowsTwoDecimalsAndAnythingElseIsAnEmptyCellAtOne) {
  const struct {
    const char* text;
    const char* shown;
    double value;
  } cases[] = {{"0.5", "0.50", 0.5},   {" 0.255 ", "0.26", 0.255}, {"0.999", "1.00", 0.999}, {"0.001", "0.00", 0.001},
               {"1", "", 1.0},         {"1.0", "", 1.0},           {"0", "", 1.0},          {"-2", "", 1.0},
               {"1.5", "", 1.0},       {"abc", "", 1.0},           {"", "", 1.0},           {"   ", "", 1.0},
               {".75xyz", "0.75", 0.75}};
  for (const auto& c : cases) {
    std::string text = c.text;
    // The call rewrites `text` in place, so it has to run before the cell text is checked.
    EXPECT_DOUBLE_EQ(FormatToValidPct(text), c.value) << "\"" << c.text << "\"";
    EXPECT_EQ(text, c.shown) << "\"" << c.text << "\"";
  }
}

// Adds groups and accounts to the group manager fixture. The tests that open the dialog first call
// Make, fill the accounts and add the groups, and only then call OpenDialog.
class GroupAccounts : public GroupManager {
 protected:
  // Puts the members in directly, in the order given, without going through the dialog; `n` is the
  // number that Key turns into an account.
  void Group(const std::wstring& name, std::vector<std::pair<int, double>> members) {
    TZorPtr<CZorMATGroup> g = groups->Add(name);
    for (auto [n, pct] : members) g->AddAccount(ZorWideFromUtf8(Key(n)), pct);
  }
  void OpenWith(int count) {
    Make();
    accounts.AddNumbered(count);
    // The orders object gets a pointer to the fixture's own list, so accounts added to that list
    // later are seen through it too.
    Orders()->accounts = &accounts;
  }
  // FromHandlePermanent finds the object already attached to the window and makes no temporary
  // one, so the cast holds only while the dialog has its list control attached.
  CMATSelectedAccountsListCtrl* Rows() const {
    return static_cast<CMATSelectedAccountsListCtrl*>(CWnd::FromHandlePermanent(Item(IDC_SELECTED_ACCOUNTS)));
  }
};

TEST_F(GroupAccounts, EditingAPercentSetsTheAccountAtOnceAndShowsItsCell) {
  OpenWith(3);
  Group(L"G1", {{1, 1.0}, {2, 0.25}});
  OpenDialog();
  SelectGroup("G1");
  // Items joins a row's columns with a tab. A percent of 1.0 is an empty cell, so that row begins
  // with the tab.
  EXPECT_EQ(Items(IDC_SELECTED_ACCOUNTS), (std::vector<std::string>{"\t" + Key(1), "0.25\t" + Key(2)}));
  // Drops what was heard while opening and selecting, so the final check sees the edits alone.
  sink->Clear();
  const struct {
    const char* typed;
    const char* cell;
    const char* percent;
  } cases[] = {{"0.5", "0.50", "0.50"}, {"1.5", "", "1.00"}, {"0.333", "0.33", "0.33"}, {"x", "", "1.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    zorui::Select(Item(IDC_SELECTED_ACCOUNTS), 0);
    SendMessage(dlg, WM_COMMAND, MakeCommandWParam(ID_MODIFY_PCT, 0), 0);  // "&Modify %Mod"
    // Fetched again in each round, because the edit control exists only while a label is being
    // edited.
    CEdit* editor = Rows()->GetEditControl();
    ASSERT_NE(editor, nullptr);
    zorui::Type(*editor, c.typed);
    zorui::Key(VK_RETURN);
    // Both sides are checked after each Enter: "1.5" leaves an empty cell in the list and 1.00 in
    // the group, while account 2 keeps its 0.25.
    EXPECT_EQ(Rows()->GetPercent(0), c.cell);
    EXPECT_EQ(Contents("G1"), "G1[" + Key(1) + ":" + c.percent + "," + Key(2) + ":0.25]");
  }
  // One notice for each of the four edits, in order, though the same group stays selected
  // throughout.
  EXPECT_EQ(sink->Heard(), (std::vector<std::string>{"11(G1," + Key(1) + ",0.50)", "11(G1," + Key(1) + ",1.00)",
                                                     "11(G1," + Key(1) + ",0.33)", "11(G1," + Key(1) + ",1.00)"}));
}

TEST_F(GroupAccounts, RowsCopiedFromOneGroupArePastedIntoAnotherAndTextOfOtherProgramsIsRead) {
  OpenWith(5);
  Group(L"G1", {{1, 0.5}, {2, 1.0}, {3, 1.0}});
  Group(L"G2", {{3, 1.0}});
  OpenDialog();
  SelectGroup("G1");
  zorui::Select(Item(IDC_SELECTED_ACCOUNTS), 0);
  // Control adds the second row to the selection instead of replacing the first.
  zorui::Select(Item(IDC_SELECTED_ACCOUNTS), 1, ZOR_KEY_CONTROL);
  ASSERT_TRUE(zorui::Key('C', ZOR_KEY_CONTROL));
  std::string text;
  ZorGetClipboardText(&text);
  // Each row is copied as account, bar, cell text and line feed; a percent of 1.0 leaves nothing
  // after the bar.
  EXPECT_EQ(text, Key(1) + "|0.50\n" + Key(2) + "|\n");

  SelectGroup("G2");
  SetFocus(Item(IDC_SELECTED_ACCOUNTS));
  ASSERT_TRUE(zorui::Key('V', ZOR_KEY_CONTROL));
  // Account 3 was already in G2 and is not doubled. The list shows the rows sorted by account, not
  // in the order they were pasted.
  EXPECT_EQ(Items(IDC_SELECTED_ACCOUNTS),
            (std::vector<std::string>{"0.50\t" + Key(1), "\t" + Key(2), "\t" + Key(3)}));
  SelectGroup("G1");  // the finish commits G2
  // The group keeps its own order: 3 was there first, then the pasted 1 and 2 follow.
  EXPECT_EQ(Contents("G2"), "G2[" + Key(3) + ":1.00," + Key(1) + ":0.50," + Key(2) + ":1.00]");

  // Lines of another program end in CR LF; unknown accounts and members are passed over.
  ZorSetClipboardText("BANK;01;C9;A9|0.1\r\n" + Key(1) + "|0.2\r\n" + Key(4) + "|0.75\r\n" + Key(5) + "\r\n\r\n");
  SelectGroup("G2");
  SetFocus(Item(IDC_SELECTED_ACCOUNTS));
  zorui::Key('V', ZOR_KEY_CONTROL);
  // Account 1 keeps its 0.50 and does not take the pasted 0.2. Account 5 came without a bar and
  // gets the empty cell of 1.0; the blank line adds no row.
  EXPECT_EQ(Items(IDC_SELECTED_ACCOUNTS), (std::vector<std::string>{"0.50\t" + Key(1), "\t" + Key(2), "\t" + Key(3),
                                                                    "0.75\t" + Key(4), "\t" + Key(5)}));
}

TEST_F(GroupAccounts, TheLimitOfAccountsCapsTheGroupsRowsWithAWarning) {
  SetMaxGroupAccounts(3);
  OpenWith(6);
  Group(L"G1", {{1, 1.0}});
  OpenDialog();
  SelectGroup("G1");
  // G1 holds one account and five are left to add, so the limit of 3 lets two of them in.
  Click(IDC_ADD_ALL);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Warning: Maximum number of accounts will be limited to 3"});
  EXPECT_EQ(Items(IDC_SELECTED_ACCOUNTS).size(), 3u) << "the group's rows, not only the ones this command adds";
  boxes.Clear();
  // With the group already full, the command adds nothing but still warns once.
  Click(IDC_ADD_ALL);
  EXPECT_EQ(Items(IDC_SELECTED_ACCOUNTS).size(), 3u);
  EXPECT_EQ(boxes.Texts().size(), 1u);
  // A paste is cut the same way.
  boxes.Clear();
  // Emptied first so that the paste has room for three: of its four lines, 2, 3 and 4 go in and 5
  // is cut.
  Click(IDC_REMOVE_ALL);
  ZorSetClipboardText(Key(2) + "\n" + Key(3) + "\n" + Key(4) + "\n" + Key(5) + "\n");
  SetFocus(Item(IDC_SELECTED_ACCOUNTS));
  zorui::Key('V', ZOR_KEY_CONTROL);
  EXPECT_EQ(Items(IDC_SELECTED_ACCOUNTS), (std::vector<std::string>{"\t" + Key(2), "\t" + Key(3), "\t" + Key(4)}));
  EXPECT_EQ(boxes.Texts().size(), 1u);
}

TEST_F(GroupAccounts, FindingAnAccountLooksForItExactlyByPrefixAndThenForTheFirstThatHoldsTheText) {
  Make();
  for (const char* key : {"B;X;C1;A10", "B;X;C2;A2", "B;X;C3;A1", "B;X;C4;A11"}) accounts.Add(key);
  Orders()->accounts = &accounts;
  Group(L"G1", {});
  groups->Find(L"G1")->AddAccount(L"B;X;C1;A10", 1.0);
  OpenDialog();
  SelectGroup("G1");
  // The account in G1 is missing from this box, which leaves items 0 to 2 for the cases below.
  ASSERT_EQ(Items(IDC_AVAILABLE_ACCOUNTS), (std::vector<std::string>{"B;X;C2;A2", "B;X;C3;A1", "B;X;C4;A11"}));
  CListBox* box = static_cast<CListBox*>(CWnd::FromHandlePermanent(Item(IDC_AVAILABLE_ACCOUNTS)));
  const struct {
    const char* typed;
    int row;   // the selection mark
    // "A1" begins no account, so the first one holding it is taken in each list: A10 in row 0 and
    // item 1, since item 0 ends in A2. "B;X;C3" is a prefix of item 1 and matches no row, so the
    // mark stays at -1.
    int item;  // the only selected item
  } cases[] = {{"B;X;C3", -1, 1}, {"A1", 0, 1}, {"C4;A11", -1, 2}, {"B;X;C2;A2", -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared each time, so a mark left by the case before cannot pass for a match.
    Rows()->SetSelectionMark(-1);
    // The whole text at once (typing tells each shorter text before it).
    SetWindowText(Item(IDC_FIND_ACCOUNT), c.typed);
    SendMessage(dlg, WM_COMMAND, MakeCommandWParam(IDC_FIND_ACCOUNT, EN_CHANGE),
                reinterpret_cast<LPARAM>(Item(IDC_FIND_ACCOUNT)));
    EXPECT_EQ(Rows()->GetSelectionMark(), c.row);
    // The box allows several selected items, so the count and the item are checked together to
    // prove it is the only one.
    EXPECT_EQ(box->GetSelCount(), 1);
    EXPECT_EQ(box->GetSel(c.item), 1);
  }
}

TEST(GroupControls, TheGroupsSortInByteOrderAndLongNamesAreCut) {
  zortest::ControlHostForGroups host;
  CMATGroupListCtrl list;
  ASSERT_TRUE(list.SubclassWindow(host.List(LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER)));
  list.InsertColumn(0, "");
  const std::string longName(300, 'z');
  for (const char* name : {"beta", "Zeta", "alpha", "*bob:G1", "Alpha", "_x"}) list.AddGroupName(name);
  list.AddGroupName(longName);
  // The name still has all 300 characters here and 253 after the sort, so it is the sort that cuts
  // it, not the adding.
  EXPECT_EQ(list.GetItemText(0, 0), longName) << "on top until sorted";
  list.SortItemsAscending();
  std::vector<std::string> order;
  for (int i = 0; i < list.GetItemCount(); ++i) order.push_back(list.GetItemText(i, 0));
  // Byte order by first character: * is 42, A 65, Z 90, _ 95, a 97 and b 98, so capitals come
  // before small letters.
  EXPECT_EQ(order, (std::vector<std::string>{"*bob:G1", "Alpha", "Zeta", "_x", "alpha", "beta", std::string(253, 'z')}));
}

TEST(GroupControls, AccountRowsGoOnTopAndResortByAccountInByteOrder) {
  zortest::ControlHostForGroups host;
  CMATSelectedAccountsListCtrl rows;
  // `rows` is declared after `host`, so it is destroyed before the window it is attached to.
  ASSERT_TRUE(rows.SubclassWindow(host.List(LVS_REPORT)));
  rows.InsertColumns();
  EXPECT_EQ(rows.GetColumnHeading(0), "%Mod");
  EXPECT_EQ(rows.GetColumnHeading(1), "Account");
  EXPECT_EQ(rows.GetColumnWidth(1), rows.GetStringWidth("Account") + 12) << "sized to the heading";
  for (const char* a : {"b;2", "B;1", "a;3"}) rows.AddRow(a, "0.50");
  // The last row added is on top, so the rows stand as a;3, B;1, b;2 before the sort.
  EXPECT_EQ(rows.GetAccount(0), "a;3");
  rows.Resort();
  EXPECT_EQ(rows.GetAccount(0), "B;1");
  EXPECT_EQ(rows.GetAccount(1), "a;3");
  EXPECT_EQ(rows.GetAccount(2), "b;2");
  EXPECT_EQ(rows.FindStringExact("A;3"), -1) << "exact, case kept";
  rows.SelectAll();
  // All three rows are selected; the count of 2 stops the walk early.
  EXPECT_EQ(rows.GetSelectedItems(2), (std::vector<int>{0, 1}));
}

// Takes what is dropped on it.
class DropCatcher : public COleDropTarget {
 public:
  // Registering the same name again gives the same number, which is how the list and this target
  // agree on the format.
  CLIPFORMAT mat = static_cast<CLIPFORMAT>(RegisterClipboardFormat("MATClipboardFormat"));
  std::string got;
  // Starts as true, so finding it false after the drag proves that OnDrop ran and saw no text
  // format.
  bool text = true;
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* d, DWORD, CPoint) override {
    return d->IsDataAvailable(mat) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  DROPEFFECT OnDragOver(CWnd* w, COleDataObject* d, DWORD k, CPoint p) override { return OnDragEnter(w, d, k, p); }
  BOOL OnDrop(CWnd*, COleDataObject* d, DROPEFFECT, CPoint) override {
    text = d->IsDataAvailable(CF_TEXT) != FALSE;
    HGLOBAL block = d->GetGlobalData(mat);
    // Takes the block by its size, not up to the zero byte, so that the terminator can be checked
    // as well.
    got.assign(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    // The block from GetGlobalData belongs to the caller, who unlocks it and then frees it.
    GlobalFree(block);
    return TRUE;
  }
};

TEST(GroupControls, ADraggedGroupOffersItsNameInTheGroupFormatOnly) {
  zortest::ControlHostForGroups host;
  CMATGroupListCtrl list;
  ASSERT_TRUE(list.SubclassWindow(host.List(LVS_REPORT | LVS_SINGLESEL)));
  host.forward = &list;
  list.InsertColumn(0, "", LVCFMT_LEFT, 100);
  list.AddGroupName("Spreads");
  const HWND target = host.Target();
  DropCatcher catcher;
  ASSERT_TRUE(catcher.Register(CWnd::FromHandle(target)));
  // This list keeps its header, so the drag starts lower down, on the row, and within the 100-wide
  // column.
  ASSERT_TRUE(zorui::DragTo(list, POINT{20, 25}, target, POINT{10, 10}));
  // Seven letters and the terminator make 8; without the explicit length the string would stop
  // before the zero.
  EXPECT_EQ(catcher.got, std::string("Spreads", 8)) << "the name and its zero byte";
  EXPECT_FALSE(catcher.text);
  EXPECT_EQ(list.ClipboardFormat(), catcher.mat);
}

TEST(GroupControls, TheDividerPointsTheWayItWillGo) {
  zortest::ControlHostForGroups host;
  CMatBtnDivider divider;
  ASSERT_TRUE(divider.SubclassWindow(host.Button()));
  // The dark pixels of the arrow, left half against right half.
  auto lean = [&] {
    auto image = ZorRenderWindow(host.hwnd);
    RECT r{};
    GetWindowRect(divider, &r);
    RECT top{};
    GetWindowRect(host.hwnd, &top);
    // Turns screen positions into image positions: a button at 110 in a host at 100 starts at x
    // 10.
    const int x0 = r.left - top.left, y0 = r.top - top.top, w = r.right - r.left, h = r.bottom - r.top;
    int left = 0, right = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if ((image->Pixel(x, y) & 0xFFFFFF) == 0) (x - x0 < w / 2 ? left : right)++;
    return std::make_pair(left, right);
  };
  divider.SetExpanded(TRUE);
  const auto expanded = lean();
  EXPECT_GT(expanded.first + expanded.second, 0) << "an arrow is drawn";
  divider.SetExpanded(FALSE);
  // SetExpanded does not repaint, so the image is rendered anew before the two counts are
  // compared.
  const auto collapsed = lean();
  EXPECT_NE(expanded, collapsed) << "left when expanded, right when not";
  // The counts only show that the two arrows differ; the snapshot pins the look of the collapsed
  // one.
  EXPECT_TRUE(zortest::Snapshot(host.hwnd, "group_manager_divider"));
}

TEST_F(GroupAccounts, TheImportDialogRefusesTheOwnUserWithABalloonAndPassesOtherNamesOn) {
  zortest::GroupDriver driver;
  std::string balloon;
  bool stayed = false;
  // Set before DoModal, which does not return until the dialog closes; the callback drives the
  // dialog in the meantime.
  driver.modal = [&](HWND dialog) {
    zorui::Type(zorui::Find(dialog, IDC_IMPORT_USER), " alice ");
    zorui::Click(zorui::Find(dialog, IDOK));
    // Read while the dialog is still open, right after the refused OK: " alice " trimmed and in
    // capitals equals the current user ALICE.
    balloon = CBalloonHelp::ShowingText();
    stayed = IsWindowVisible(dialog) != FALSE;
    EXPECT_TRUE(zortest::Snapshot(dialog, "import_user_groups_refused"));
    // Replaces the refused name, as the final "BOB" shows; this OK is accepted and ends DoModal.
    zorui::Type(zorui::Find(dialog, IDC_IMPORT_USER), " bob ");
    zorui::Click(zorui::Find(dialog, IDOK));
  };
  CImportUserGroupsDlg dialog(nullptr, "ALICE");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(balloon, "Username must differ from current user!");
  EXPECT_TRUE(stayed);
  EXPECT_EQ(dialog.GetUser(), "BOB") << "upper case, trimmed";
}

}  // namespace
