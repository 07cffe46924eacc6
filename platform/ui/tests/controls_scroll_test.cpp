// Lists longer than their window, as a user scrolls them through the
// driver: the keys keep the selection in view, the wheel and the scroll bar
// move the view and leave the selection, and the bar shows only when the
// lines do not all fit. List boxes and list views behave alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/driver.h"
#include "zortest/control_host.h"
#include "zortest/snapshot.h"

namespace {

// Every list here is made with this id. That causes no clash, because each host holds a single
// list.
constexpr int kId = 9;
// Must stay above three times the page of either kind of list, which SetUp checks: with 30 lines a
// page may be 9 lines at most. The expected positions below are worked out from this number and
// the page, not written out.
constexpr int kLines = 30;

// One kind of list: how to make it with `lines` lines and read it back.
struct ListKind {
  // Ends up in the test's name and in the snapshots' names, so it must differ between kinds and
  // hold only letters, digits and underscores, as GoogleTest demands of parameter names.
  const char* name;
  HWND (*make)(zortest::ControlHost& host, int lines);
  // How many whole lines fit in the window; a line cut off at the bottom does not count.
  int (*page)(HWND list);
};

HWND MakeListBox(zortest::ControlHost& host, int lines) {
  HWND box = host.Make(WC_LISTBOX, LBS_NOTIFY | WS_VSCROLL, kId, "", RECT{10, 10, 160, 110});
  // The temporary string lives until the end of the whole statement, so its pointer is good for
  // the length of the SendMessage call. Numbers from 100 keep all lines equally long.
  for (int i = 0; i < lines; ++i)
    SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("account " + std::to_string(100 + i)).c_str()));
  return box;
}

int ListBoxPage(HWND box) {
  RECT r{};
  GetClientRect(box, &r);
  return static_cast<int>(r.bottom / SendMessage(box, LB_GETITEMHEIGHT, 0, 0));
}

// The two columns take 200 of the window's 250 pixels, which leaves room for a vertical bar of 16
// without calling up a horizontal one. A horizontal bar would take height from the rows and change
// the page.
HWND MakeListView(zortest::ControlHost& host, int lines) {
  HWND list = host.Make(WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL, kId, "", RECT{10, 10, 260, 130});
  for (int c = 0; c < 2; ++c) {
    // The mask says that only text and width are set. The cast is there because pszText is a
    // non-const pointer, though inserting a column only reads through it.
    LVCOLUMN column{LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<char*>(c == 0 ? "Module" : "Version"), 0, 0};
    SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  for (int i = 0; i < lines; ++i) {
    // Kept in a named string because pszText needs a writable pointer that stays good until the
    // message returns.
    std::string text = "libZor" + std::to_string(100 + i) + ".so";
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = text.data();
    SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    std::string version = "2.1." + std::to_string(i);
    // Needs no mask: LVM_SETITEMTEXT takes the row from wParam and looks only at iSubItem and
    // pszText. The row has to exist already, so the insert comes first.
    LVITEM sub{};
    sub.iSubItem = 1;
    sub.pszText = version.data();
    SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
  }
  // wParam is the mask of bits to change and lParam their new values, so other extended styles
  // stay as they were.
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  return list;
}

int ListViewPage(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0)); }

const ListKind kListBox{"list_box", MakeListBox, ListBoxPage};
const ListKind kListView{"list_view", MakeListView, ListViewPage};

// A COLORREF keeps red in its low byte, while the picture's pixels keep it in the high one of
// three. RGB(255, 128, 0) is 0x0080FF as a COLORREF and comes out as 0xFF8000.
uint32_t PixelOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The pixels down the middle of where a list's scroll bar goes, from a
// picture of its top-level window.
std::vector<uint32_t> BarColumn(HWND list) {
  // The picture starts at the top-level window's corner, so the list's client origin goes to
  // screen coordinates first and then has that window's left and top taken off.
  HWND top = GetAncestorTopLevel(list);
  const auto picture = ZorRenderWindow(top);
  POINT at{0, 0};
  ClientToScreen(list, &at);
  RECT topRect{}, r{};
  GetWindowRect(top, &topRect);
  GetClientRect(list, &r);
  std::vector<uint32_t> column;
  // Without a picture the loop ends at once and the column is empty, which callers must allow for.
  // The bar is 16 pixels wide and lies inside the client rectangle, so 8 in from the right is its
  // middle. The mask drops the top byte, leaving the form PixelOf returns.
  for (LONG y = 0; picture && y < r.bottom; ++y)
    column.push_back(picture->Pixel(at.x - topRect.left + r.right - 8, at.y - topRect.top + y) & 0xFFFFFF);
  return column;
}

// The thumb as a person sees it: the run of the button face between the
// arrows (each a bar's width high); {-1, -1} when there is none.
std::pair<LONG, LONG> Thumb(HWND list) {
  const std::vector<uint32_t> column = BarColumn(list);
  LONG first = -1, last = -1;
  // Leaves out 17 pixels at each end, the 16 of an arrow and one more, since the arrows may carry
  // the face colour too. A column of 100 is searched from 17 to 82. An empty column gives no
  // turns.
  for (LONG y = 17; y + 17 < static_cast<LONG>(column.size()); ++y)
    if (column[static_cast<size_t>(y)] == PixelOf(GetSysColor(COLOR_BTNFACE))) {
      // Keeps the first and the last match without looking for gaps, so the track between the
      // arrows must not use the button face colour.
      if (first < 0) first = y;
      last = y;
    }
  return {first, last};
}

// The y at which a drag takes hold of the thumb: a run from 17 to 41 gives 29. With no thumb it
// gives -1, a point above the list, so the drag would miss.
LONG ThumbMiddle(HWND list) {
  const auto [first, last] = Thumb(list);
  return (first + last) / 2;
}

// Each test runs once for each ListKind and starts with a fresh, visible list of kLines lines.
// Expected values are written in terms of `page`, because the two kinds differ in line height and
// the list view gives up room to its header.
class Scrolling : public testing::TestWithParam<ListKind> {
 protected:
  void SetUp() override {
    list = GetParam().make(host, kLines);
    ASSERT_TRUE(list);
    ShowWindow(host.hwnd, SW_SHOW);
    page = GetParam().page(list);
    // At least three lines must show, so that selecting row 2 leaves the view at the top, where
    // the wheel test starts counting.
    ASSERT_GT(page, 2);
    ASSERT_LT(page, kLines / 3) << "the test needs a list several pages long";
  }
  ZorWindowState Now() const { return zorui::State(list); }
  void ExpectInView(const char* step) const {
    const ZorWindowState s = Now();
    EXPECT_LE(s.top, s.selection) << step;
    EXPECT_LT(s.selection, s.top + page) << step;
  }
  RECT Client() const {
    RECT r{};
    GetClientRect(list, &r);
    return r;
  }
  zortest::ControlHost host;
  HWND list = nullptr;
  int page = 0;
};

TEST_P(Scrolling, TheKeysMoveTheSelectionAndKeepItInView) {
  ASSERT_TRUE(zorui::Select(list, 0));  // the user's click gives the list the focus
  // A page key moves one line less than a page, counted from the selection and not from the edge
  // of the view. With a page of 7 the table's first rows give 1, 7, 13, 12 and 6.
  const int step = page - 1;
  const struct {
    const char* name;
    UINT key;
    int selection;
  } steps[] = {
      {"Down", VK_DOWN, 1},
      {"Page Down", VK_NEXT, 1 + step},
      {"Page Down again", VK_NEXT, 1 + 2 * step},
      {"Up", VK_UP, 2 * step},
      {"Page Up", VK_PRIOR, step},
      {"End", VK_END, kLines - 1},
      {"Down at the end", VK_DOWN, kLines - 1},
      {"Page Down at the end", VK_NEXT, kLines - 1},
      {"Home", VK_HOME, 0},
      {"Up at the start", VK_UP, 0},
      {"Page Up at the start", VK_PRIOR, 0},
  };
  // Each step starts where the one before left the selection, so rows cannot be reordered or
  // dropped without working out the later ones again.
  for (const auto& s : steps) {
    ASSERT_TRUE(zorui::Key(s.key)) << s.name;
    EXPECT_EQ(Now().selection, s.selection) << s.name;
    ExpectInView(s.name);
  }
  ASSERT_TRUE(zorui::Key(VK_END));
  EXPECT_EQ(Now().top, kLines - page) << "the last page shows whole, not a last line alone";
  // From the last line, page - 1 presses only walk up to the top of the view; the last press
  // pushes the view. With a page of 7 the top is 23, the selection goes from 29 to 22, and the top
  // follows to 22.
  for (int i = 0; i < page; ++i) ASSERT_TRUE(zorui::Key(VK_UP));
  EXPECT_EQ(Now().selection, kLines - 1 - page);
  EXPECT_EQ(Now().top, kLines - 1 - page) << "moving up past the top scrolls one line at a time";
  ExpectInView("Up past the top");
}

TEST_P(Scrolling, TheWheelAndTheScrollBarMoveTheViewAndLeaveTheSelection) {
  ASSERT_TRUE(zorui::Select(list, 2));
  const RECT r = Client();
  const LONG barX = r.right - 8;
  struct Case {
    const char* name;
    // Run in the loop and not while the table is built, so ThumbMiddle measures the thumb where
    // the earlier cases have left it.
    std::function<bool()> act;
    int top;
  };
  // The expected tops add up from case to case. A notch is three lines, so the wheel goes 0, 3, 9,
  // 6, and then ten notches up stop at 0. An arrow moves one line and the track one page. The far
  // end is kLines - page, 23 for a page of 7, however far the wheel or the drag asks to go. The
  // track is clicked 20 pixels from the bottom, just clear of the 16-pixel arrow.
  const Case cases[] = {
      {"a notch down", [&] { return zorui::Wheel(list, -1); }, 3},
      {"two notches down", [&] { return zorui::Wheel(list, -2); }, 9},
      {"a notch up", [&] { return zorui::Wheel(list, 1); }, 6},
      {"up past the start", [&] { return zorui::Wheel(list, 10); }, 0},
      {"the down arrow", [&] { return zorui::ClickAt(list, POINT{barX, r.bottom - 4}); }, 1},
      {"the up arrow", [&] { return zorui::ClickAt(list, POINT{barX, 4}); }, 0},
      {"the up arrow at the start", [&] { return zorui::ClickAt(list, POINT{barX, 4}); }, 0},
      {"the track below the thumb", [&] { return zorui::ClickAt(list, POINT{barX, r.bottom - 20}); }, page},
      {"the thumb dragged to the end",
       [&] { return zorui::Drag(list, POINT{barX, ThumbMiddle(list)}, POINT{barX, r.bottom + 40}); }, kLines - page},
      {"the thumb dragged back to the start",
       [&] { return zorui::Drag(list, POINT{barX, ThumbMiddle(list)}, POINT{barX, -40}); }, 0},
      {"a notch down past the end", [&] { return zorui::Wheel(list, -kLines); }, kLines - page},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.act()) << c.name;
    EXPECT_EQ(Now().top, c.top) << c.name;
    EXPECT_EQ(Now().selection, 2) << c.name << ": scrolling leaves the selection where it is";
  }
  // Were the capture kept, later mouse messages would go on reaching the list wherever the pointer
  // was.
  EXPECT_EQ(GetCapture(), nullptr) << "a drag lets go of the mouse";
}

TEST_P(Scrolling, TheBarShowsWhenTheLinesDoNotFitAndPicturesShowIt) {
  ASSERT_TRUE(zorui::Select(list, 0));
  // Two page keys put the selection at 2 * (page - 1), past the first view, so the view has
  // scrolled and the thumb has left its starting place.
  ASSERT_TRUE(zorui::Key(VK_NEXT));
  ASSERT_TRUE(zorui::Key(VK_NEXT));
  ASSERT_TRUE(zortest::Snapshot(host.hwnd, std::string("scrolled_") + GetParam().name));
  // A thumb, shorter than the track it runs in, a page and more down it.
  const auto [first, last] = Thumb(list);
  EXPECT_GT(first, 17) << "a thumb below the up arrow and off the track's start";
  // The 32 pixels are the two arrows, and the rest is the track. A page is under a third of the
  // lines, so a thumb in proportion stays well under half.
  EXPECT_LT(last - first, (Client().bottom - 32) / 2) << "a thumb for a part of the lines";

  // Short enough to fit: no bar, and nothing to scroll.
  zortest::ControlHost shortHost;
  HWND fits = GetParam().make(shortHost, 2);
  ShowWindow(shortHost.hwnd, SW_SHOW);
  // The driver still reports success when there is nothing to scroll; the check is that the top
  // stays at 0.
  ASSERT_TRUE(zorui::Wheel(fits, -1));
  EXPECT_EQ(zorui::State(fits).top, 0);
  const std::vector<uint32_t> column = BarColumn(fits);
  // Must stop the test here: on an empty column the size() - 8 below would wrap round to a huge
  // index.
  ASSERT_FALSE(column.empty());
  EXPECT_EQ(column[column.size() - 8], PixelOf(GetSysColor(COLOR_WINDOW))) << "no bar, no down arrow";
  RECT fr{};
  GetClientRect(fits, &fr);
  // The same spot, 8 from the right and 4 from the bottom, works the down arrow in the longer
  // list.
  ASSERT_TRUE(zorui::ClickAt(fits, POINT{fr.right - 8, fr.bottom - 4}));
  EXPECT_EQ(zorui::State(fits).top, 0) << "no arrow where no bar shows";
  ASSERT_TRUE(zortest::Snapshot(shortHost.hwnd, std::string("unscrolled_") + GetParam().name));
}

// A list view whose columns are wider than its window.
class Sideways : public testing::Test {
 protected:
  // Four columns of 120 make 480 pixels in a window 250 wide, so there is plenty to scroll
  // sideways.
  static constexpr int kColumns = 4, kWidth = 120;
  void SetUp() override {
    list = host.Make(WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL, kId, "", RECT{10, 10, 260, 130});
    for (int c = 0; c < kColumns; ++c) {
      std::string title = "Column " + std::to_string(c);
      LVCOLUMN column{LVCF_TEXT | LVCF_WIDTH, 0, kWidth, title.data(), 0, 0};
      SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < kLines; ++i) {
      std::string text = "row " + std::to_string(i);
      LVITEM item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = text.data();
      SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
      // Starts at 1 because column 0 is the item's own text, set by the insert.
      for (int c = 1; c < kColumns; ++c) {
        std::string cell = "cell " + std::to_string(c) + "." + std::to_string(i);
        LVITEM sub{};
        sub.iSubItem = c;
        sub.pszText = cell.data();
        SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
      }
    }
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    ShowWindow(host.hwnd, SW_SHOW);
    GetClientRect(list, &client);
    header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  }
  // How far the columns are scrolled: the header moves with them.
  LONG Left() const {
    // The header is a child window that slides left as the columns scroll. Its corner, brought
    // into the list's client coordinates, is then negative: at -16 the columns are scrolled by 16.
    RECT r{};
    GetWindowRect(header, &r);
    POINT at{r.left, r.top};
    ScreenToClient(list, &at);
    return -at.x;
  }
  bool Checked(int row) const {
    // The check box is kept as a state image index in the item's state: 1 for an empty box, 2 for
    // a ticked one. The mask leaves out the selected and focused bits, so they cannot upset the
    // comparison.
    return SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) ==
           static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(2));
  }
  // A point of a row in view, `x` from the client area's left.
  POINT RowPoint(int x, int row) const {
    RECT r{};  // left 0: the row's bounds
    // The row is counted from the start of the list, but the rectangle comes back in client
    // coordinates, so the point follows the view as it scrolls.
    SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return POINT{x, (r.top + r.bottom) / 2};
  }
  zortest::ControlHost host;
  HWND list = nullptr, header = nullptr;
  RECT client{};
};

TEST_F(Sideways, ColumnsWiderThanTheWindowScrollSidewaysWithABarAlongTheBottom) {
  // Both bars: the rows' area is the client area less a bar each way.
  const LONG view = client.right - 16, limit = kColumns * kWidth - view;
  RECT h{};
  GetClientRect(header, &h);
  RECT row{};
  SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  EXPECT_EQ(row.right, view);
  EXPECT_EQ(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0), (client.bottom - 16 - h.bottom) / (row.bottom - row.top))
      << "the bar along the bottom takes its height from the rows";
  EXPECT_EQ(h.right, view) << "the header covers the rows' area";
  EXPECT_EQ(Left(), 0);

  const LONG barY = client.bottom - 8;
  struct Case {
    const char* name;
    std::function<bool()> act;
    LONG left;
  };
  // Order counts here too. An arrow moves 16 pixels and a track click one view, so with a view of
  // 234 two clicks give 234 and then 246, cut off at limit. The thumb is taken at view - 24 when
  // it stands at the right end and at 20 when it stands at the left, each just clear of a 16-pixel
  // arrow.
  const Case cases[] = {
      {"the right arrow", [&] { return zorui::ClickAt(list, POINT{view - 4, barY}); }, 16},
      {"the left arrow", [&] { return zorui::ClickAt(list, POINT{4, barY}); }, 0},
      {"the left arrow at the start", [&] { return zorui::ClickAt(list, POINT{4, barY}); }, 0},
      {"the track beyond the thumb", [&] { return zorui::ClickAt(list, POINT{view - 20, barY}); }, view},
      {"the track beyond the thumb at the end", [&] { return zorui::ClickAt(list, POINT{view - 20, barY}); }, limit},
      {"the thumb dragged past the start", [&] { return zorui::Drag(list, POINT{view - 24, barY}, POINT{-300, barY}); },
       0},
      {"the thumb dragged past the end", [&] { return zorui::Drag(list, POINT{20, barY}, POINT{600, barY}); }, limit},
      {"the wheel, which scrolls the rows", [&] { return zorui::Wheel(list, -1); }, limit},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.act()) << c.name;
    EXPECT_EQ(Left(), c.left) << c.name;
  }
  EXPECT_EQ(zorui::State(list).top, 3) << "the wheel moved the rows, not the columns";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(zortest::Snapshot(host.hwnd, "list_view_sideways"));

  // A click hits what shows there: scrolled by a line, the check box is out of sight.
  ASSERT_TRUE(zorui::Drag(list, POINT{view - 24, barY}, POINT{-300, barY}));
  const int top = zorui::State(list).top;
  ASSERT_TRUE(zorui::ClickAt(list, RowPoint(5, top)));
  EXPECT_TRUE(Checked(top)) << "the box at the left";
  ASSERT_TRUE(zorui::ClickAt(list, POINT{view - 4, barY}));
  ASSERT_EQ(Left(), 16);
  // With the columns 16 to the left, x = 5 lies 21 pixels into the row, beyond the box. The click
  // has to select the row and leave its box alone.
  ASSERT_TRUE(zorui::ClickAt(list, RowPoint(5, top + 1)));
  EXPECT_FALSE(Checked(top + 1)) << "the box scrolled out of sight";
  EXPECT_EQ(zorui::State(list).selection, top + 1);

  // Columns narrowed to fit: no bar along the bottom, the columns from their start.
  for (int c = 0; c < kColumns; ++c) SendMessage(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), 50);
  EXPECT_EQ(Left(), 0);
  SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  // No 16 is taken off the height now: the rows have the bar's room back.
  EXPECT_EQ(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0), (client.bottom - h.bottom) / (row.bottom - row.top));
}

// Gives each run the kind's name in place of a number, so a failure says which list it was.
INSTANTIATE_TEST_SUITE_P(Lists, Scrolling, testing::Values(kListBox, kListView),
                         [](const testing::TestParamInfo<ListKind>& info) { return std::string(info.param.name); });

}  // namespace
