// Combo boxes, list boxes, list views, progress bars and tool tips as their
// users and their parents see them.
#include <gtest/gtest.h>

#include "ui/afxcmn.h"
#include "ui/driver.h"
#include "win/timer_clock.h"
#include "zortest/control_host.h"

using zortest::ControlHost;
using zortest::Text;
using Notes = std::vector<ControlHost::Note>;

namespace {

// The control id the tests give their main control; the host's notes carry it, so the expected
// notes name it too.
constexpr int kId = 7;

LPARAM Str(const char* s) { return reinterpret_cast<LPARAM>(s); }

// The message numbers are parameters, so the same loop reads a combo box, a list box and the list
// a combo box drops down.
std::vector<std::string> Items(HWND box, UINT count, UINT lengthOf, UINT textOf) {
  std::vector<std::string> out;
  const LRESULT n = SendMessage(box, count, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // The length answered leaves out the terminating zero that the text message also writes, hence
    // the extra character. The resize after it cuts the string to the length really copied.
    std::string t(static_cast<size_t>(SendMessage(box, lengthOf, static_cast<WPARAM>(i), 0)) + 1, '\0');
    t.resize(static_cast<size_t>(SendMessage(box, textOf, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()))));
    out.push_back(t);
  }
  return out;
}

// The messages of both kinds of list, so that one table tests both.
struct ListKind {
  // The window class to create; it also names the test instance.
  const char* cls;
  // notifyStyle is 0 for the combo box, which reports its selection without being asked; a list
  // box needs LBS_NOTIFY.
  DWORD sortStyle, notifyStyle;
  UINT add, insert, del, count, getCurSel, setCurSel, textLen, text, find, findExact, select, getData, setData;
  UINT selChange;
};
// The values are matched to ListKind by position alone. The message fields share the type UINT, so
// two swapped entries would still compile and send the wrong message.
const ListKind kCombo{WC_COMBOBOX,     CBS_SORT,        0,              CB_ADDSTRING,     CB_INSERTSTRING,
                      CB_DELETESTRING, CB_GETCOUNT,     CB_GETCURSEL,   CB_SETCURSEL,     CB_GETLBTEXTLEN,
                      CB_GETLBTEXT,    CB_FINDSTRING,   CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETITEMDATA,
                      CB_SETITEMDATA,  CBN_SELCHANGE};
// The same order as kCombo, with the list box's messages. Both kinds answer errors with -1, which
// lets the tests compare with a plain number.
const ListKind kList{WC_LISTBOX,      LBS_SORT,      LBS_NOTIFY,   LB_ADDSTRING,  LB_INSERTSTRING,
                     LB_DELETESTRING, LB_GETCOUNT,   LB_GETCURSEL, LB_SETCURSEL,  LB_GETTEXTLEN,
                     LB_GETTEXT,      LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETITEMDATA,
                     LB_SETITEMDATA,  LBN_SELCHANGE};

// Holds no state of its own: a test takes its messages from GetParam() and builds a fresh host and
// control.
class Lists : public testing::TestWithParam<ListKind> {};

TEST_P(Lists, SortedItemsKeepTheirDataAndTheSelectionFollowsInsertsAndDeletes) {
  const ListKind& k = GetParam();
  ControlHost host;
  HWND box = host.Make(k.cls, k.sortStyle | k.notifyStyle, kId);
  // The item data is the length of the text, set at the index that the add answered. After
  // sorting, "Sell" is at 1 and must still carry 4, which shows that the data moves with its item.
  for (const char* s : {"Sell", "buy", "Sell Short"}) {
    const LRESULT at = SendMessage(box, k.add, 0, Str(s));
    SendMessage(box, k.setData, static_cast<WPARAM>(at), static_cast<LPARAM>(std::string(s).size()));
  }
  EXPECT_EQ(Items(box, k.count, k.textLen, k.text), (std::vector<std::string>{"buy", "Sell", "Sell Short"}));
  EXPECT_EQ(SendMessage(box, k.getData, 1, 0), 4);
  EXPECT_EQ(SendMessage(box, k.setCurSel, 1, 0), 1);
  // "a first" sorts to index 0 and pushes the selected "Sell" from 1 to 2. Deleting it answers the
  // 3 items left and brings the selection back to 1.
  EXPECT_EQ(SendMessage(box, k.add, 0, Str("a first")), 0);
  EXPECT_EQ(SendMessage(box, k.getCurSel, 0, 0), 2) << "an insert before it moves the selection";
  EXPECT_EQ(SendMessage(box, k.del, 0, 0), 3);
  EXPECT_EQ(SendMessage(box, k.getCurSel, 0, 0), 1);
  EXPECT_EQ(SendMessage(box, k.del, 1, 0), 2);
  EXPECT_EQ(SendMessage(box, k.getCurSel, 0, 0), -1) << "deleting the selected item leaves none";
  // Index 9 is past the end: both the selection and the data message answer -1.
  EXPECT_EQ(SendMessage(box, k.setCurSel, 9, 0), -1);
  EXPECT_EQ(SendMessage(box, k.getData, 9, 0), -1);
  // "buy" and "Sell Short" are left, so an insert at -1 appends at 2, whatever the sort style
  // says.
  EXPECT_EQ(SendMessage(box, k.insert, static_cast<WPARAM>(-1), Str("zzz last")), 2) << "inserting does not sort";
  EXPECT_TRUE(host.Take().empty()) << "a program's changes tell nothing";
}

TEST_P(Lists, FindsIgnoreCaseAndWrapAround) {
  const ListKind& k = GetParam();
  ControlHost host;
  HWND box = host.Make(k.cls, 0, kId);
  // No sort style here, so the items keep the indexes 0 to 3 in this order.
  for (const char* s : {"Apple", "apricot", "Banana", "APPLE"}) SendMessage(box, k.add, 0, Str(s));
  EXPECT_EQ(SendMessage(box, k.find, static_cast<WPARAM>(-1), Str("ap")), 0);
  // The start index is searched last: from 1 the search looks at 2, "Banana", and then 3, "APPLE".
  EXPECT_EQ(SendMessage(box, k.find, 1, Str("ap")), 3);
  EXPECT_EQ(SendMessage(box, k.find, 3, Str("ap")), 0) << "wraps round past the end";
  // Starting after 0 meets "APPLE" at 3 before it could wrap round to "Apple".
  EXPECT_EQ(SendMessage(box, k.findExact, 0, Str("apple")), 3);
  EXPECT_EQ(SendMessage(box, k.findExact, static_cast<WPARAM>(-1), Str("app")), -1);
  // This message finds by prefix like the search above and also selects what it found.
  EXPECT_EQ(SendMessage(box, k.select, static_cast<WPARAM>(-1), Str("ban")), 2);
  EXPECT_EQ(SendMessage(box, k.getCurSel, 0, 0), 2);
}

TEST_P(Lists, UserSelectionNotifiesAndKeysMoveItWithinTheItems) {
  const ListKind& k = GetParam();
  ControlHost host;
  HWND box = host.Make(k.cls, k.notifyStyle, kId);
  for (const char* s : {"one", "two", "three"}) SendMessage(box, k.add, 0, Str(s));
  EXPECT_TRUE(SendMessage(box, ZOR_WM_USERSELECT, 1, 0));
  // An index outside the items is turned down and tells the parent nothing.
  EXPECT_FALSE(SendMessage(box, ZOR_WM_USERSELECT, 5, 0));
  SendMessage(box, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(box, WM_KEYDOWN, VK_DOWN, 0);  // already at the last: nothing
  EXPECT_EQ(SendMessage(box, k.getCurSel, 0, 0), 2);
  SendMessage(box, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(SendMessage(box, k.getCurSel, 0, 0), 0);
  const UINT c = k.selChange;
  // Three real moves, to 1, to 2 and to 0, give three notes. The refused pick and the second Down
  // at the end add none.
  EXPECT_EQ(host.Take(), (Notes{{kId, c}, {kId, c}, {kId, c}}));
}

INSTANTIATE_TEST_SUITE_P(ComboAndList, Lists, testing::Values(kCombo, kList),
                         [](const testing::TestParamInfo<ListKind>& p) {
                           // The name becomes part of the test's name, where gtest takes only
                           // letters, digits and underscores; a class name with other characters
                           // wouldn't do.
                           return std::string(p.param.cls);
                         });

TEST(ComboBoxControl, ShowsTheSelectionAsItsTextAndLettersPickItems) {
  ControlHost host;
  HWND box = host.Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, kId);
  for (const char* s : {"Market", "Limit", "Stop"}) SendMessage(box, CB_ADDSTRING, 0, Str(s));
  EXPECT_EQ(Text(box), "");
  // Sorted, the items are Limit, Market, Stop, so index 1 is "Market". Set by the program, it
  // isn't reported; the one note below comes from the typed letter.
  SendMessage(box, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(Text(box), "Market");
  SendMessage(box, WM_CHAR, 's', 0);
  EXPECT_EQ(Text(box), "Stop");
  EXPECT_EQ(host.Take(), (Notes{{kId, CBN_SELCHANGE}}));
}

TEST(ComboBoxControl, AClickDropsTheListDownAndAPickFromItSelects) {
  ControlHost host;
  HWND box = host.Make(WC_COMBOBOX, CBS_DROPDOWNLIST, kId);
  for (const char* s : {"first", "second", "third"}) SendMessage(box, CB_ADDSTRING, 0, Str(s));
  SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  ASSERT_TRUE(SendMessage(box, CB_GETDROPPEDSTATE, 0, 0));
  HWND list = nullptr;
  // The dropped list is a top-level window, not a child of the combo box, so it is looked up by
  // class among those windows.
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == WC_LISTBOX) list = w;
  ASSERT_TRUE(list);
  EXPECT_EQ(Items(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT), (std::vector<std::string>{"first", "second", "third"}));
  const LRESULT h = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
  // The high word of lParam is y. One pixel past two item heights is just inside the third item.
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>((2 * h + 1) << 16));
  // Lets the messages left by the pick run before the text and the closing of the list are
  // checked.
  zorui::Pump();
  EXPECT_EQ(Text(box), "third");
  EXPECT_FALSE(IsWindow(list)) << "the pick closes the list";
  EXPECT_FALSE(SendMessage(box, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(host.Take(), (Notes{{kId, CBN_SELCHANGE}}));
}

TEST(ListBoxControl, NotifiesOnlyWithTheNotifyStyleAndDoubleClicksWithIt) {
  // Both rounds make the same pick and must select the item; the style decides just whether the
  // parent hears of it.
  for (const DWORD style : {DWORD{0}, LBS_NOTIFY}) {
    ControlHost host;
    HWND box = host.Make(WC_LISTBOX, style, kId);
    SendMessage(box, LB_ADDSTRING, 0, Str("A;B;C;1"));
    // TRUE in lParam makes the pick a double click, which with LBS_NOTIFY tells the selection
    // first and then the double click.
    EXPECT_TRUE(SendMessage(box, ZOR_WM_USERSELECT, 0, TRUE));
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(host.Take(), style ? (Notes{{kId, LBN_SELCHANGE}, {kId, LBN_DBLCLK}}) : Notes{});
  }
}

TEST(ListBoxControl, ClicksSelectTheLineUnderTheMouseAndTheSelectionScrollsIntoView) {
  ControlHost host;
  HWND box = host.Make(WC_LISTBOX, LBS_NOTIFY, kId, "", RECT{0, 0, 100, 100});
  for (int i = 0; i < 30; ++i) SendMessage(box, LB_ADDSTRING, 0, Str(("line " + std::to_string(100 + i)).c_str()));
  const LRESULT h = SendMessage(box, LB_GETITEMHEIGHT, 0, 0);
  // The height is a divisor further down, so a zero must stop the test here.
  ASSERT_GT(h, 0);
  // Two and a half line heights down is the middle of the third line, index 2.
  SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>((2 * h + h / 2) << 16));
  EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 2);
  SendMessage(box, LB_SETCURSEL, 29, 0);
  const LRESULT top = SendMessage(box, LB_GETTOPINDEX, 0, 0);
  EXPECT_GT(top, 0);
  EXPECT_LE(29, top + 100 / h);
  // LB_SETCURSEL adds no note, so these two come from the click alone, focus first.
  EXPECT_EQ(host.Take(), (Notes{{kId, LBN_SETFOCUS}, {kId, LBN_SELCHANGE}})) << "the click took the focus";
}

TEST(ProgressControl, HoldsThePositionWithinTheRange) {
  ControlHost host;
  HWND bar = host.Make(PROGRESS_CLASS, PBS_SMOOTH, kId);
  // With FALSE the message answers the upper limit and with TRUE the lower one; a new bar runs
  // from 0 to 100.
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 100);
  SendMessage(bar, PBM_SETRANGE32, 1000, 1100);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 1000) << "moved into the new range";
  EXPECT_EQ(SendMessage(bar, PBM_SETPOS, 1050, 0), 1000) << "answers the position before";
  // Answers 1050, the position before, while 5000 is held at the upper limit, 1100, as the next
  // line reads back.
  EXPECT_EQ(SendMessage(bar, PBM_SETPOS, 5000, 0), 1050);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 1100);
  PBRANGE range{};
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 1000);
  EXPECT_EQ(range.iHigh, 1100);
  // The older message packs the range into one value, low word 0 and high word 100. The position
  // falls from 1100 to 100, so a step of -7 gives 93.
  SendMessage(bar, PBM_SETRANGE, 0, static_cast<LPARAM>(0 | (100 << 16)));
  SendMessage(bar, PBM_DELTAPOS, static_cast<WPARAM>(-7), 0);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 93);
}

// Reads one cell through a 64-byte buffer, so a text longer than 63 characters would come back
// cut. The buffer starts zeroed, and an empty cell reads as "".
std::string Cell(HWND list, int row, int sub) {
  char buffer[64] = {};
  LVITEM item{};
  item.iSubItem = sub;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

// Needs at least one cell, as cells[0] is the row's label. Fewer cells than columns leave the
// remaining ones unwritten.
void AddRow(HWND list, int at, const std::vector<const char*>& cells) {
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = at;
  item.pszText = const_cast<char*>(cells[0]);
  // The list answers where the row really landed, which can differ from the index asked for in a
  // sorted list; the other cells are written there.
  const auto row = static_cast<WPARAM>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  for (size_t i = 1; i < cells.size(); ++i) {
    LVITEM sub{};
    // Cell 0 went in with the row itself, so the loop starts at 1, the first subitem.
    sub.iSubItem = static_cast<int>(i);
    sub.pszText = const_cast<char*>(cells[i]);
    SendMessage(list, LVM_SETITEMTEXT, row, reinterpret_cast<LPARAM>(&sub));
  }
}

TEST(ListViewControl, RowsOfCellsUnderHeaderColumnsSizedToTheirContents) {
  ControlHost host;
  HWND list = host.Make(WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL, kId, "", RECT{0, 0, 300, 200});
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  ASSERT_TRUE(header);
  EXPECT_EQ(ZorGetClassName(header), WC_HEADER);
  for (const char* heading : {"Module", "Version", "A much longer heading"}) {
    LVCOLUMN c{LVCF_TEXT | LVCF_WIDTH, 0, 10, const_cast<char*>(heading), 0, 0};
    // The header's count before the insert is the index of the next free column, so the headings
    // keep their order.
    SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(SendMessage(header, HDM_GETITEMCOUNT, 0, 0)),
                reinterpret_cast<LPARAM>(&c));
  }
  EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
  AddRow(list, 0, {"libZorCom.so", "2.1", "x"});
  // Also inserted at 0, so this row pushes the first one down to row 1. It has two cells, which
  // leaves its third unwritten.
  AddRow(list, 0, {"first", "a rather long version text"});
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(Cell(list, 0, 0), "first");
  EXPECT_EQ(Cell(list, 1, 2), "x");
  EXPECT_EQ(Cell(list, 0, 2), "") << "a cell never written is empty";

  const auto width = [&](int col) { return SendMessage(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(col), 0); };
  const auto textWidth = [&](const char* t) { return SendMessage(list, LVM_GETSTRINGWIDTH, 0, Str(t)); };
  SendMessage(list, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE);
  EXPECT_GT(width(1), textWidth("a rather long version text"));
  // Column 2 holds nothing wider than "x", so sizing to the contents gives a narrow column. Sizing
  // with the header must then grow it to fit the long heading.
  SendMessage(list, LVM_SETCOLUMNWIDTH, 2, LVSCW_AUTOSIZE);
  const LRESULT contentOnly = width(2);
  SendMessage(list, LVM_SETCOLUMNWIDTH, 2, LVSCW_AUTOSIZE_USEHEADER);
  EXPECT_GT(width(2), contentOnly);
  EXPECT_GT(width(2), textWidth("A much longer heading"));
  SendMessage(list, LVM_SETCOLUMNWIDTH, 0, 77);
  EXPECT_EQ(width(0), 77);

  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
  EXPECT_TRUE(SendMessage(list, ZOR_WM_USERSELECT, 1, FALSE));
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  // The row's selection changes (asked, then told) before the click is told.
  EXPECT_EQ(host.Take(), (Notes{{kId, LVN_ITEMCHANGING}, {kId, LVN_ITEMCHANGED}, {kId, NM_CLICK}}));
  // The first value is the mask of bits to change and the second their new values, so other
  // extended styles would be left alone.
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  EXPECT_EQ(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), static_cast<LRESULT>(LVS_EX_FULLROWSELECT));
  SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

// What the header's divider double clicks told the list's parent.
std::vector<std::pair<WPARAM, NMHEADER>> dividerNotes;
// The host's own window procedure, kept so that DividerSpy can pass its messages on and the test
// can put it back.
WNDPROC hostProc = nullptr;
// Stands in front of the host's procedure. It copies the notice by value, because the sender's
// structure need not outlive the message, and passes everything on, so the host behaves as before.
LRESULT DividerSpy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == HDN_DIVIDERDBLCLICK)
    dividerNotes.emplace_back(wParam, *reinterpret_cast<const NMHEADER*>(lParam));
  return CallWindowProc(hostProc, hwnd, message, wParam, lParam);
}

TEST(ListViewControl, ADoubleClickOnAHeaderDividerTellsTheParentTheColumnLeftOfIt) {
  ControlHost host;
  HWND list = host.Make(WC_LISTVIEW, LVS_REPORT, kId, "", RECT{0, 0, 300, 200});
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  const int widths[] = {60, 80, 50};  // dividers at 60, 140 and 190
  for (int i = 0; i < 3; ++i) {
    LVCOLUMN c{LVCF_TEXT | LVCF_WIDTH, 0, widths[i], const_cast<char*>("Heading"), 0, 0};
    SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
  }
  AddRow(list, 0, {"a row", "of", "cells"});
  ShowWindow(host.hwnd, SW_SHOW);  // a user reaches only what shows
  // hostProc is set by this assignment before the test clicks anything, since DividerSpy calls
  // through it.
  hostProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(host.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DividerSpy)));
  RECT headerRect{};
  GetWindowRect(header, &headerRect);
  // Half the header's height. The header lies at the top of the list, so this y in the list's
  // coordinates falls on the header.
  const LONG band = (headerRect.bottom - headerRect.top) / 2;
  struct Case {
    LONG x;
    int column;  // -1: no divider there
  } cases[] = {{60, 0}, {57, 0}, {63, 0}, {64, -1}, {30, -1}, {141, 1}, {190, 2}, {250, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    dividerNotes.clear();
    EXPECT_TRUE(zorui::DoubleClickAt(list, POINT{c.x, band}));
    if (c.column < 0) {
      EXPECT_TRUE(dividerNotes.empty());
      continue;
    }
    // Stops here when nothing was told, because the next line reads the first element.
    ASSERT_EQ(dividerNotes.size(), 1u);
    const auto& [wParam, nm] = dividerNotes[0];
    EXPECT_EQ(nm.hdr.hwndFrom, header) << "the header's notice";
    EXPECT_EQ(nm.hdr.idFrom, static_cast<UINT_PTR>(GetDlgCtrlID(header)));
    EXPECT_EQ(wParam, nm.hdr.idFrom);
    EXPECT_EQ(nm.iItem, c.column);
    EXPECT_EQ(nm.iButton, 0);
  }
  dividerNotes.clear();
  EXPECT_TRUE(zorui::ClickAt(list, POINT{60, band}));
  // One header height further down lands on the rows, where a double click must not count as one
  // on the divider above.
  EXPECT_TRUE(zorui::DoubleClickAt(list, POINT{60, band + static_cast<LONG>(headerRect.bottom - headerRect.top)}));
  EXPECT_TRUE(dividerNotes.empty()) << "a single click, or a double click on the rows below";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0), widths[i]) << "the parent sizes";
  // The host outlives this line and gets its own procedure back before it is destroyed.
  SetWindowLongPtr(host.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostProc));
}

TEST(ToolTipControl, ShowsTheToolsTextAfterTheMouseRestsAndHidesWhenItLeaves) {
  auto clock = std::make_shared<ManualTimerClock>();
  // Installed before the windows are made, so that the tip's delay runs on the test's clock and
  // passes when the test says so, not in real time.
  SetTimerClock(clock);
  ControlHost host;
  HWND button = host.Make(WC_BUTTON, BS_PUSHBUTTON, kId, "X");
  HWND tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, host.hwnd, nullptr, nullptr,
                            nullptr);
  ASSERT_TRUE(tip);
  // A named string, because the tool structure takes a writable pointer to its text.
  std::string text = "Drag window to move";
  // TTF_IDISHWND says that the id is a window handle: the tool is the whole button, and the empty
  // rectangle isn't used.
  TOOLINFO ti{sizeof(TOOLINFO), TTF_IDISHWND, host.hwnd, reinterpret_cast<UINT_PTR>(button), {}, nullptr,
              text.data(), 0};
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  MSG move{button, WM_MOUSEMOVE, 0, static_cast<LPARAM>((5 << 16) | 5), 0, {}};
  // The tip doesn't see the button's mouse messages by itself; they have to be relayed to it.
  SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
  zorui::Pump();
  EXPECT_FALSE(IsWindowVisible(tip)) << "not before the delay";
  // Moves the clock by exactly the default delay. Settle and the pumping then let the timer fire
  // and its message arrive, within limits that keep a failure from hanging the test.
  clock->Advance(ZOR_TOOLTIP_DELAY_MS);
  ASSERT_TRUE(clock->Settle(5000));
  ASSERT_TRUE(zorui::PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, std::chrono::seconds(10)));
  EXPECT_EQ(Text(tip), text);
  MSG leave{button, WM_MOUSELEAVE, 0, 0, 0, {}};
  SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&leave));
  EXPECT_FALSE(IsWindowVisible(tip));
  DestroyWindow(tip);
  // Takes the test's clock out of use, so that later tests don't run on one that nobody advances.
  SetTimerClock(nullptr);
}

// A window whose tools ask it for their texts: it answers the tool's
// window's text with a count of the questions.
LRESULT AnsweringProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Static, so the count lasts from one question to the next: the first round gets "#1" and the
  // second "#2".
  static int asked = 0;
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXT) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    char text[64] = {};
    // The tool was added as a window, so idFrom is that window's handle and not a control id.
    GetWindowText(reinterpret_cast<HWND>(info->hdr.idFrom), text, sizeof text);
    const std::string answer = std::string(text) + " #" + std::to_string(++asked);
    // szText is a fixed array inside the structure; snprintf cuts a longer answer to fit and ends
    // it with a zero.
    snprintf(info->szText, sizeof info->szText, "%s", answer.c_str());
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(ToolTipControl, AsksTheToolsWindowForItsTextEachTimeAfterTheDelaySet) {
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  WNDCLASS wc{};
  wc.lpfnWndProc = AnsweringProc;
  wc.lpszClassName = "ZorTestTipAnswers";
  RegisterClass(&wc);
  HWND owner = CreateWindowEx(0, "ZorTestTipAnswers", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND button = CreateWindowEx(0, WC_BUTTON, "Trades", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, owner,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(kId)), nullptr, nullptr);
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(CWnd::FromHandle(owner), TTS_ALWAYSTIP));
  tip.SetDelayTime(TTDT_INITIAL, 200);
  // The answer is the width before the call, and -1 means that none had been set.
  EXPECT_EQ(tip.SetMaxTipWidth(32767), -1);
  // LPSTR_TEXTCALLBACK stores no text; the tip asks the owner with TTN_NEEDTEXT when it is about
  // to show.
  ASSERT_TRUE(tip.AddTool(CWnd::FromHandle(button), LPSTR_TEXTCALLBACK));
  // This must not put the question to the owner: it would raise the count, and the first round
  // would read "#2".
  EXPECT_EQ(tip.GetToolText(CWnd::FromHandle(button)), "");
  // Two rounds show that the answer isn't kept: hiding and showing again must ask anew.
  for (int round = 1; round <= 2; ++round) {
    MSG move{button, WM_MOUSEMOVE, 0, static_cast<LPARAM>((5 << 16) | 5), 0, {}};
    tip.RelayEvent(&move);
    // The same 200 ms as set above, so a tip that still used its default delay would be found out
    // if that were longer.
    clock->Advance(200);
    ASSERT_TRUE(clock->Settle(5000));
    ASSERT_TRUE(zorui::PumpUntil([&] { return IsWindowVisible(tip.m_hWnd) != FALSE; }, std::chrono::seconds(10)));
    EXPECT_EQ(Text(tip.m_hWnd), "Trades #" + std::to_string(round));
    MSG leave{button, WM_MOUSELEAVE, 0, 0, 0, {}};
    tip.RelayEvent(&leave);
    EXPECT_FALSE(IsWindowVisible(tip.m_hWnd));
  }
  // The tip goes before its owner, and the clock is given up after both.
  tip.DestroyWindow();
  DestroyWindow(owner);
  SetTimerClock(nullptr);
}

}  // namespace
