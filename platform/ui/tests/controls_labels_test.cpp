// The list view's notifications of state, its in-place label editor, its
// drag notification, sorting and finding; the list box with more than one
// selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ui/afxcmn.h"
#include "ui/driver.h"
#include "zortest/snapshot.h"

namespace {

// A parent that records the list's notifications and answers label edits
// as a test says.
class Parent {
 public:
  // The defaulted comparison lets a test check a whole run of notes, order included, against one
  // literal vector. Label notes leave both states 0; state and drag notes leave the text empty.
  struct Note {
    UINT code;
    int item;
    UINT newState, oldState;
    std::string text;  // label edits: the text, "<null>" when cancelled
    bool operator==(const Note&) const = default;
  };
  Parent() {
    // A static initializer runs once in the process, so the class is registered by the first
    // Parent and reused by the later ones. A second RegisterClass under the same name would fail.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Parent::Proc;
      wc.lpszClassName = "ZorTestListParent";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    hwnd = CreateWindowEx(0, "ZorTestListParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                          nullptr, nullptr);
    // The pointer is stored once CreateWindowEx has returned, so messages sent during creation
    // find none and Proc hands them to DefWindowProc.
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // Destroying the window takes its child list along. The members are still alive while this body
  // runs, so a notification sent during the destruction can still be recorded.
  ~Parent() { DestroyWindow(hwnd); }
  HWND hwnd;
  std::vector<Note> notes;
  // These are the raw LRESULTs sent back to the list. A nonzero beginAnswer or changingAnswer
  // refuses, while a nonzero endAnswer accepts, so the defaults let everything through.
  LRESULT beginAnswer = 0, endAnswer = 1, changingAnswer = 0;
  // Runs inside the LVN_ENDLABELEDIT notification, while the list still has its editor, so a test
  // can read the editor's text there.
  std::function<void(HWND list)> onEnd;

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Parent*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self || message != WM_NOTIFY) return DefWindowProc(hwnd, message, wParam, lParam);
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    switch (nm->code) {
      case LVN_ITEMCHANGING:
      case LVN_ITEMCHANGED:
      case LVN_BEGINDRAG: {
        const auto* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
        self->notes.push_back({nm->code, lv->iItem, lv->uNewState, lv->uOldState, ""});
        // An answer counts for LVN_ITEMCHANGING alone: the change has already been made when
        // LVN_ITEMCHANGED arrives, and a drag takes no reply.
        return nm->code == LVN_ITEMCHANGING ? self->changingAnswer : 0;
      }
      case LVN_BEGINLABELEDIT:
      case LVN_ENDLABELEDIT: {
        const auto* d = reinterpret_cast<const NMLVDISPINFO*>(lParam);
        // A cancelled edit carries a null pszText. Writing "<null>" keeps it apart from an edit
        // that ended with empty text, and a std::string can't be built from a null pointer.
        self->notes.push_back({nm->code, d->item.iItem, 0, 0, d->item.pszText ? d->item.pszText : "<null>"});
        if (nm->code == LVN_ENDLABELEDIT && self->onEnd) self->onEnd(nm->hwndFrom);
        return nm->code == LVN_BEGINLABELEDIT ? self->beginAnswer : self->endAnswer;
      }
      default: return 0;
    }
  }
};

HWND MakeList(HWND parent, DWORD style) {
  // For a child window the menu argument carries the control's id, hence the cast of a number to
  // HMENU.
  return CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 10, 10, 200, 150, parent,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(419)), nullptr, nullptr);
}

POINT RowPoint(CListCtrl& list, int row) {
  // LVM_GETITEMRECT reads r.left as the choice of which part to measure, so the zeroing matters: 0
  // is LVIR_BOUNDS, the whole row.
  RECT r{};
  list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  // Client coordinates of the list: halfway down the row and 10 pixels in from its left edge,
  // which in these lists falls on the first column.
  return POINT{r.left + 10, (r.top + r.bottom) / 2};
}

TEST(ListViewNotes, SelectionChangesAreToldBeforeAndAfterAndCanBeRefused) {
  Parent parent;
  CListCtrl list;
  ASSERT_TRUE(list.SubclassWindow(MakeList(parent.hwnd, LVS_SINGLESEL | LVS_NOCOLUMNHEADER)));
  list.InsertColumn(0, "", LVCFMT_LEFT, 180);
  for (const char* name : {"Group001", "Group002"}) list.InsertItem(list.GetItemCount(), name);
  // Selecting row 0 gives one asked-and-told pair. Selecting row 1 gives two, because a
  // single-selection list first clears row 0 and then sets row 1. That makes the six notes below,
  // in that order.
  ASSERT_TRUE(zorui::Select(list, 0));
  ASSERT_TRUE(zorui::Select(list, 1));
  using N = Parent::Note;
  EXPECT_EQ(parent.notes, (std::vector<N>{{LVN_ITEMCHANGING, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_FOCUSED, ""},
                                          {LVN_ITEMCHANGED, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_FOCUSED, ""},
                                          {LVN_ITEMCHANGING, 0, 0, LVIS_SELECTED, ""},
                                          {LVN_ITEMCHANGED, 0, 0, LVIS_SELECTED, ""},
                                          {LVN_ITEMCHANGING, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_FOCUSED, ""},
                                          {LVN_ITEMCHANGED, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_FOCUSED, ""}}));
  EXPECT_EQ(list.GetSelectionMark(), 1);
  // Drops the six earlier notes, so the loop at the end sees just what the refused change sent.
  parent.notes.clear();
  parent.changingAnswer = 1;
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), 0u) << "the parent kept the old state";
  // A refusal must leave the old selection whole: row 1 stays selected although row 0 was asked
  // for.
  EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), LVIS_SELECTED);
  for (const Parent::Note& n : parent.notes) EXPECT_EQ(n.code, LVN_ITEMCHANGING) << "no LVN_ITEMCHANGED for a refused change";
}

TEST(ListViewNotes, TheEditorOpensOnTheSelectedLabelAndEndsAsTheParentSays) {
  Parent parent;
  CListCtrl list;
  ASSERT_TRUE(list.SubclassWindow(MakeList(parent.hwnd, LVS_SINGLESEL | LVS_EDITLABELS | LVS_SHOWSELALWAYS)));
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 180);
  for (const char* name : {"Group001", "Group002"}) list.InsertItem(list.GetItemCount(), name);
  using N = Parent::Note;

  // A first click selects; a second click on the selected label opens the editor.
  ASSERT_TRUE(zorui::ClickAt(list, RowPoint(list, 1)));
  // The click that selects a label must not open the editor as well; that takes a click on a label
  // already selected.
  EXPECT_EQ(list.GetEditControl(), nullptr);
  // Clearing the state notes of the first click lets the later comparison list the two label notes
  // alone.
  parent.notes.clear();
  ASSERT_TRUE(zorui::ClickAt(list, RowPoint(list, 1)));
  CEdit* edit = list.GetEditControl();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetFocus(), edit->GetSafeHwnd());
  EXPECT_EQ(edit->GetWindowText(), "Group002");
  EXPECT_TRUE(zortest::Snapshot(parent.hwnd, "listview_label_edit"));
  // Enter ends it, the parent takes the text: it becomes the label.
  ASSERT_TRUE(zorui::Type(*edit, "Spreads"));
  // The typed text replaced "Group002" instead of joining it, which shows that the editor opens
  // with its whole text selected.
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(list.GetEditControl(), nullptr);
  EXPECT_EQ(list.GetItemText(1, 0), "Spreads");
  EXPECT_EQ(GetFocus(), list.GetSafeHwnd());
  EXPECT_EQ(parent.notes, (std::vector<N>{{LVN_BEGINLABELEDIT, 1, 0, 0, "Group002"},
                                          {LVN_ENDLABELEDIT, 1, 0, 0, "Spreads"}}));

  // Escape cancels; a parent answering 0 keeps the old label; the parent may read the editor at the end.
  parent.notes.clear();
  // Opens the editor from the program, without the two clicks. The same begin and end
  // notifications are expected.
  list.EditLabel(0);
  zorui::Type(*list.GetEditControl(), "x");
  zorui::Key(VK_ESCAPE);
  EXPECT_EQ(list.GetItemText(0, 0), "Group001");
  // From here the parent turns down the new text. The edit still ends and is still reported, but
  // the label must stay "Group001".
  parent.endAnswer = 0;
  std::string seen;
  // The callback is given the list's handle and asks the list for its editor, the way a parent
  // does that wants to look at the text before it answers.
  parent.onEnd = [&](HWND l) { seen = ZorGetWindowText(reinterpret_cast<HWND>(SendMessage(l, LVM_GETEDITCONTROL, 0, 0))); };
  list.EditLabel(0);
  zorui::Type(*list.GetEditControl(), "  Other  ");
  SetFocus(parent.hwnd);  // leaving the editor ends it
  // Losing the focus ends the edit with its text, unlike Escape, and the spaces around the word
  // reach the parent untrimmed.
  EXPECT_EQ(seen, "  Other  ");
  EXPECT_EQ(list.GetItemText(0, 0), "Group001");
  EXPECT_EQ(list.GetEditControl(), nullptr);
  // Two edits of row 0 give two pairs: the one ended by Escape closes with "<null>", the one ended
  // by the focus leaving closes with its text.
  EXPECT_EQ(parent.notes, (std::vector<N>{{LVN_BEGINLABELEDIT, 0, 0, 0, "Group001"},
                                          {LVN_ENDLABELEDIT, 0, 0, 0, "<null>"},
                                          {LVN_BEGINLABELEDIT, 0, 0, 0, "Group001"},
                                          {LVN_ENDLABELEDIT, 0, 0, 0, "  Other  "}}));
  // A parent that refuses the start: no editor.
  parent.beginAnswer = 1;
  EXPECT_EQ(list.EditLabel(0), nullptr);
}

TEST(ListViewNotes, ADragFromARowIsToldOnce) {
  Parent parent;
  CListCtrl list;
  ASSERT_TRUE(list.SubclassWindow(MakeList(parent.hwnd, LVS_SINGLESEL)));
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 180);
  list.InsertItem(0, "Group001");
  const POINT from = RowPoint(list, 0);
  // The mouse goes 60 pixels right and 40 down with the button held. However many moves that
  // takes, the list may announce the drag once.
  ASSERT_TRUE(zorui::Drag(list, from, POINT{from.x + 60, from.y + 40}));
  // The press also selects the row and so adds state notes; counting by code and item leaves them
  // out.
  const auto drags = std::count_if(parent.notes.begin(), parent.notes.end(),
                                   [](const Parent::Note& n) { return n.code == LVN_BEGINDRAG && n.item == 0; });
  EXPECT_EQ(drags, 1);
}

// The first two arguments are the rows' item data, which the test sets to their indexes, and the
// third is the value given to SortItems. This works only if the list keeps its old row order
// readable until the last comparison. strcmp compares bytes, so capitals come before small
// letters.
int CALLBACK_ByText(LPARAM a, LPARAM b, LPARAM list) {
  // Reads the rows through the list while it sorts, by the index each row had before.
  CListCtrl* l = reinterpret_cast<CListCtrl*>(list);
  return std::strcmp(l->GetItemText(static_cast<int>(a), 1).c_str(), l->GetItemText(static_cast<int>(b), 1).c_str());
}

TEST(ListViewNotes, SortingReadsTheRowsAsTheyWereAndFindingIgnoresCase) {
  Parent parent;
  CListCtrl list;
  ASSERT_TRUE(list.SubclassWindow(MakeList(parent.hwnd, 0)));
  list.InsertColumn(0, "%Mod");
  list.InsertColumn(1, "Account");
  const char* accounts[] = {"d;4", "B;2", "a;1", "C;3", "b;5"};
  for (const char* a : accounts) {
    // Inserting at 0 puts the rows in reverse: b;5, C;3, a;1, B;2, d;4. InsertItem answers where
    // the row landed, and that index is used for its second cell.
    const int at = list.InsertItem(0, "");
    list.SetItemText(at, 1, a);
  }
  // Done after the last insert, since an insert at 0 shifts the rows below it and indexes stored
  // earlier would be out of date.
  for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemData(i, static_cast<DWORD_PTR>(i));
  ASSERT_TRUE(list.SortItems(CALLBACK_ByText, reinterpret_cast<DWORD_PTR>(&list)));
  std::vector<std::string> order;
  for (int i = 0; i < list.GetItemCount(); ++i) order.push_back(list.GetItemText(i, 1));
  EXPECT_EQ(order, (std::vector<std::string>{"B;2", "C;3", "a;1", "b;5", "d;4"}));

  // The first column is empty in the other rows, so row 2 is the one possible match for the
  // searches below, which look at that column.
  list.SetItemText(2, 0, "Group");
  LVFINDINFO find{LVFI_STRING, "group", 0, {}, 0};
  EXPECT_EQ(list.FindItem(&find), 2);
  // The search begins after the start index and doesn't wrap without LVFI_WRAP, so starting at 2
  // passes over row 2 and finds nothing.
  EXPECT_EQ(list.FindItem(&find, 2), -1) << "from after the start";
  // With LVFI_PARTIAL the text needs to match just the beginning of the label, again in either
  // case: "GR" finds "Group".
  find.flags = LVFI_STRING | LVFI_PARTIAL;
  find.psz = "GR";
  EXPECT_EQ(list.FindItem(&find), 2);
}

TEST(ListBoxSelections, ControlAndShiftPickMoreThanOneAndTheBoxAnswersThem) {
  Parent parent;
  CListBox box;
  ASSERT_TRUE(box.SubclassWindow(CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_EXTENDEDSEL,
                                                220, 10, 150, 150, parent.hwnd, nullptr, nullptr, nullptr)));
  // LBS_SORT puts these in order as A;1, B;2, C;3, D;4, E;5, so the indexes below refer to that
  // order and not to the order of adding.
  for (const char* a : {"E;5", "A;1", "C;3", "B;2", "D;4"}) box.AddString(a);
  // The plain click at 1 sets the anchor, Shift at 3 extends from it to 1..3, and Control at 0
  // adds that item without dropping the range: 0, 1, 2, 3.
  ASSERT_TRUE(zorui::Select(box, 1));
  ASSERT_TRUE(zorui::Select(box, 3, ZOR_KEY_SHIFT));
  ASSERT_TRUE(zorui::Select(box, 0, ZOR_KEY_CONTROL));
  std::vector<int> selected(5);
  // GetSelItems answers how many indexes it wrote, here 4, and the buffer of 5 is cut to that
  // before the comparison.
  selected.resize(static_cast<size_t>(box.GetSelItems(5, selected.data())));
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(box.GetSelCount(), 4);
  // The caret stays on the item clicked last, not on the range.
  EXPECT_EQ(box.GetCaretIndex(), 0);
  EXPECT_EQ(zorui::State(box).selected, selected);
  ASSERT_TRUE(zorui::Select(box, 2, ZOR_KEY_CONTROL));
  EXPECT_EQ(box.GetSel(2), 0) << "Control toggles";
  EXPECT_TRUE(zortest::Snapshot(parent.hwnd, "listbox_extended_selection"));
  ASSERT_TRUE(zorui::Select(box, 4));
  EXPECT_EQ(box.GetSelCount(), 1) << "a plain click selects one alone";
  // An index of -1 applies the change to all the items.
  box.SetSel(-1, TRUE);
  EXPECT_EQ(box.GetSelCount(), 5);
  // A;1 goes, so the rest move up: B;2 is 0, C;3 is 1 and D;4 is 2, the indexes the searches below
  // expect.
  box.DeleteString(0);
  EXPECT_EQ(box.GetSelCount(), 4) << "the marks go with their items";
  // Searches ignore case: by prefix and exactly, from the top.
  EXPECT_EQ(box.FindString(-1, "c"), 1);
  EXPECT_EQ(box.FindStringExact(-1, "d;4"), 2);
  // "d;" is a prefix of "D;4", which isn't enough for an exact search.
  EXPECT_EQ(box.FindStringExact(-1, "d;"), LB_ERR);
  // A box with one selection answers LB_ERR to the counts.
  CListBox single;
  single.SubclassWindow(CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD, 0, 0, 10, 10, parent.hwnd, nullptr, nullptr, nullptr));
  EXPECT_EQ(single.GetSelCount(), LB_ERR);
}

}  // namespace
