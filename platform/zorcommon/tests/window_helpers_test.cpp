// The suite's window helpers: window rectangles, the unthemed client edge,
// the system colour table and the list header.
#include <gtest/gtest.h>

#include "ui/driver.h"
#include "zorcommon/WindowHelpers.h"
#include "zortest/control_host.h"
#include "zortest/snapshot.h"

namespace {

// Calls each helper on live windows or colours and reads the outcome back through plain window
// calls. The two style readers narrow the long value to a DWORD so that flags can be masked. The
// system colour table is shared by the process and changes only when refreshed, whereas the edge
// and header helpers act on the windows they are given.
DWORD ExStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

TEST(WindowHelpers, UnthemedDialogsGiveEditsAndListsAClientEdgeAndKeepChosenStaticEdges) {
  zortest::ControlHost host;
  HWND edit = host.Make(WC_EDIT, WS_BORDER, 1);
  HWND list = host.Make(WC_LISTBOX, WS_BORDER, 2);
  HWND view = CreateWindowEx(WS_EX_STATICEDGE, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 40, 100, 50,
                             host.hwnd, reinterpret_cast<HMENU>(3), nullptr, nullptr);
  HWND label = host.Make(WC_STATIC, 0, 4, "Account:");
  HWND combo = host.Make(WC_COMBOBOX, CBS_DROPDOWNLIST, 5);
  AddOrRemoveClientEdge(CWnd::FromHandle(host.hwnd));
  // The client edge replaces the plain border, since keeping both would draw two frames.
  for (HWND framed : {edit, list}) {
    EXPECT_TRUE(ExStyle(framed) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(Style(framed) & WS_BORDER);
  }
  // Masking both edge bits proves two things at once: the static edge stayed and no client edge
  // joined it.
  EXPECT_EQ(ExStyle(view) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), WS_EX_STATICEDGE);
  EXPECT_FALSE(ExStyle(label) & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(ExStyle(combo) & WS_EX_CLIENTEDGE);
  RECT r;
  GetWindowRect(edit, &r);
  EXPECT_EQ(CWindowRect(edit), CRect(r));
}

TEST(WindowHelpers, SystemColoursAreReadAgainOnRefresh) {
  const COLORREF before = GetSysColor(COLOR_3DSHADOW);
  EXPECT_EQ(CSysColors::Get(COLOR_3DSHADOW), before);
  ZorSetSysColor(COLOR_3DSHADOW, RGB(1, 2, 3));
  EXPECT_EQ(CSysColors::Get(COLOR_3DSHADOW), before) << "the table holds what it read";
  CSysColors::Refresh();
  EXPECT_EQ(CSysColors::Get(COLOR_3DSHADOW), RGB(1, 2, 3));
}

TEST(WindowHelpers, ListHeaderIsFlatOrButtons) {
  zortest::ControlHost host;
  HWND view = host.Make(WC_LISTVIEW, LVS_REPORT, 1);
  CListHeaderCtrl header;
  // The header is subclassed before the list, so the list's lookup below finds this object already
  // attached to the header window.
  ASSERT_TRUE(header.SubclassWindow(reinterpret_cast<HWND>(SendMessage(view, LVM_GETHEADER, 0, 0))));
  EXPECT_FALSE(header.IsFlat());
  header.SetFlat(TRUE);
  EXPECT_TRUE(header.IsFlat());
  CListCtrl list;
  ASSERT_TRUE(list.SubclassWindow(view));
  EXPECT_EQ(list.GetHeaderCtrl(), &header) << "the header's own object";
  list.UnsubclassWindow();
  // SetFlat works by clearing the buttons style, which is read here from the window itself.
  EXPECT_FALSE(Style(header) & HDS_BUTTONS);
  header.UnsubclassWindow();
}

}  // namespace
