// The Properties dialog on a chart document: the trees' rows from the
// template, what OK writes back (and Cancel does not), the remembered
// expanded categories and place, and a picture.
#include <gtest/gtest.h>

#include <zortest/dialog_script.h>
#include <zortest/menu_script.h>
#include <zortest/snapshot.h>

#include "CChartPropertiesDlg2.h"
#include "CChartPanel.h"
#include "CChartPanels.h"
#include "CChartPropertiesSeries.h"
#include "ChartObjectDialogs.h"
#include "../../doc/tests/chart_doc_fixture.h"
#include "ui/commdlg.h"
#include "ui/driver.h"

namespace {

using namespace chart_doc_test;
using Rows = std::vector<std::string>;

// The visible rows of a tree: indentation by depth, the label and the value.
Rows RowsOf(COptionTree& tree) {
  Rows rows;
  for (COptionTreeItem* item : tree.VisibleItems()) {
    // Depth is the number of parents, so a row directly under a root gets two spaces, as in "
    // Background = #000000". Children of a collapsed category are not visible items, so a
    // collapsed tree gives a single row.
    int depth = 0;
    for (COptionTreeItem* p = item->GetParent(); p; p = p->GetParent()) ++depth;
    std::string row = std::string(2 * static_cast<size_t>(depth), ' ') + item->GetLabelText();
    if (!item->IsCategory()) row += " = " + item->ValueText();
    rows.push_back(row);
  }
  return rows;
}

COptionTreeItem* Find(COptionTree& tree, const std::string& label) {
  // The first match wins, so a label that repeats, such as a colour under several series, finds
  // the topmost one. A row hidden by a collapsed category gives null, which the tests use to tell
  // collapsed from expanded.
  for (COptionTreeItem* item : tree.VisibleItems())
    if (item->GetLabelText() == label) return item;
  return nullptr;
}

// The middle of the value of `item`, a visible row of `tree`.
POINT ValueOf(COptionTree& tree, COptionTreeItem* item) {
  const std::vector<COptionTreeItem*> rows = tree.VisibleItems();
  const auto row = std::find(rows.begin(), rows.end(), item) - rows.begin();
  // The scroll position counts rows, so it is taken off the row index before the step to pixels.
  // Rows are taken as 18 pixels high, and 9 is the middle of one; x lies 20 pixels past the column
  // border, inside the value.
  const LONG top = GetScrollPos(tree.GetSafeHwnd(), SB_VERT);
  return POINT{tree.GetColumn() + 20, (static_cast<LONG>(row) - top) * 18 + 9};
}

// A picture of `under` with the modal window `over` where it stands.
bool SnapshotOver(HWND under, HWND over, const std::string& name) {
  auto back = ZorRenderWindow(under), front = ZorRenderWindow(over);
  if (!back || !front) return false;
  RECT u{}, o{};
  GetWindowRect(under, &u);
  GetWindowRect(over, &o);
  // The smallest rectangle holding both windows, in screen coordinates. Taking its left and top
  // off each window moves it into the bitmap: with `under` at x 40 and `over` at x 10, `under` is
  // drawn at 30 and `over` at 0.
  const RECT all{std::min(u.left, o.left), std::min(u.top, o.top), std::max(u.right, o.right), std::max(u.bottom, o.bottom)};
  CBitmap bitmap;
  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, all.right - all.left, all.bottom - all.top))
    return false;
  // Drawing on the DC reaches the bitmap only once it is selected. The grey fill shows where
  // neither window lies, and `over` is drawn last so that it covers `under`.
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(RECT{0, 0, all.right - all.left, all.bottom - all.top}, RGB(128, 128, 128));
  dc.DrawImage(*back, RECT{u.left - all.left, u.top - all.top, u.right - all.left, u.bottom - all.top});
  dc.DrawImage(*front, RECT{o.left - all.left, o.top - all.top, o.right - all.left, o.bottom - all.top});
  std::filesystem::create_directories(zortest::SnapshotFolder());
  return bitmap.GetImage()->WritePng(zortest::SnapshotFolder() + "/" + name + ".png");
}

// A fresh document for each test, with no dialog open yet. The document is made after the base
// fixture is set up and released before it is torn down.
class PropertiesDialog : public ChartDocTest {
 protected:
  void SetUp() override {
    ChartDocTest::SetUp();
    doc = MakeDoc();
    doc->GetIteratorCommandsContextMain();
  }
  void TearDown() override {
    doc.reset();
    ChartDocTest::TearDown();
  }
  CChartPropertiesDlg2* Open() {
    // Goes through the document's command, as the menu would. The dialog is modeless, so the
    // command returns while it is open and the pointer holds until OK or Cancel.
    doc->ExecuteCommand(17440, nullptr);
    return doc->GetPropertiesDlg();
  }
  std::unique_ptr<StringDataDoc> doc;
};

// Follows values both ways: from the template into the rows, then by keys and SetColor into the
// items, and through OK into the template and the control.
TEST_F(PropertiesDialog, TheTreesShowTheTemplateAndOkWritesTheEditsBack) {
  CChartProperties& p = *doc->GetChartProperties().GetPtr();
  p.AddPropertiesSeries(CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(doc.get(), "IBM.close")));
  p.AddPropertiesSeries(CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(doc.get(), "MACD")));
  CChartPropertiesDlg2* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(Open(), dlg) << "one at a time";
  const Rows colour = RowsOf(dlg->Tree(0));
  // The "Color" category and the 15 rows below it.
  ASSERT_EQ(colour.size(), 16u);
  EXPECT_EQ(colour[0], "Color");
  EXPECT_EQ(colour[1], "  Background = #000000");
  EXPECT_EQ(colour[15], "  Use Series Up/Down Color = [x]");
  EXPECT_EQ(RowsOf(dlg->Tree(1)),
            (Rows{"Style", "  Chart", "    3D = [ ]", "    Horiz Separator = [x]", "    Darvas Boxes = [ ]",
                  "    Grid Lines", "      Vertical = [x]", "      Realtime X Label = [x]", "      Horizontal = [x]",
                  "  Panel", "    Title = [x]", "    Border = [ ]", "  X Scale", "    Record Number = [ ]",
                  "    Right Margin = 10", "  Y Scale", "    Location = Right", "    Scale Type = Linear"}));
  const Rows series = RowsOf(dlg->Tree(2));
  // A series takes five rows, its category and four values, so two series give ten and the second
  // starts at index 5.
  ASSERT_EQ(series.size(), 10u);
  // In the template's order of its series.
  std::vector<std::string> names;
  for (auto it = p.GetIteratorPropertiesSeries(); it.HasNext();) names.push_back("Series " + (*it.Next())->GetName());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(series[0], names[0]);
  EXPECT_EQ(series[5], names[1]);
  // rfind from position 0 tests for a prefix, so the default width itself is not pinned down here.
  EXPECT_EQ(series[4].rfind("  Bar Width = ", 0), 0u);
  EXPECT_TRUE(zortest::Snapshot(dlg->GetSafeHwnd(), "chart_properties_dialog"));

  // A person's edits: a check box and a radio by Space, the margin emptied.
  COptionTree& style = dlg->Tree(1);
  // Keys go to the selected row, so each edit selects first. SendMessage returns after the key is
  // handled, and the next line can rely on its result.
  style.SetSelected(Find(style, "3D"));
  style.SendMessage(WM_CHAR, ' ', 0);
  style.SetSelected(Find(style, "Location"));
  style.SendMessage(WM_CHAR, ' ', 0);
  style.SetSelected(Find(style, "Scale Type"));
  style.SendMessage(WM_CHAR, ' ', 0);
  style.SetSelected(Find(style, "Right Margin"));
  // The margin reads "10", so two Backspaces empty it and the third finds nothing to remove. The
  // 'x' after them must be refused, which leaves the text empty for OK to turn into 0.
  for (int i = 0; i < 3; ++i) style.SendMessage(WM_CHAR, '\b', 0);
  style.SendMessage(WM_CHAR, 'x', 0);  // digits only
  EXPECT_EQ(static_cast<COptionTreeItemEdit*>(Find(style, "Right Margin"))->GetWindowText(), "");
  static_cast<COptionTreeItemColor*>(Find(dlg->Tree(0), "Grid"))->SetColor(RGB(1, 2, 3));
  // The result is dropped here so that the calls looked at after OK are those made by OK.
  Calls();
  // OK destroys the dialog and the object deletes itself, so `dlg` and its items are not used from
  // here on; the checks read the template through `p`.
  dlg->SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_EQ(doc->GetPropertiesDlg(), nullptr) << "the dialog went";
  EXPECT_EQ(p.m_ThreeDStyle.GetVal(), 1);
  EXPECT_EQ(p.m_ScaleAlignment.GetVal(), 1) << "Left";
  EXPECT_EQ(p.m_ScaleType.GetVal(), p.GetSemiLogScaleType());
  EXPECT_EQ(p.m_RightDrawingSpacePixels.GetVal(), 0) << "an empty margin is 0";
  EXPECT_EQ(p.m_Gridcolor.GetVal(), RGB(1, 2, 3));
  // The template holds 1, while the control receives -1, the COM form of true.
  EXPECT_EQ(Of(Calls(), "put_ThreeDStyle"), Lines{"-1"}) << "the template went to the control";
  // The control has no such series: its refusal was a balloon.
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
}

TEST_F(PropertiesDialog, AColourPickedFromItsValueReachesTheChartOnOkAndCancelInThePickerChangesNothing) {
  CChartProperties& p = *doc->GetChartProperties().GetPtr();
  // The high bit marks a system colour and the low byte is its index: COLOR_WINDOW is 5, so the
  // template holds 0x80000005. The item must show the real colour behind that index.
  p.m_ChartBackColor.SetVal(0x80000000u | COLOR_WINDOW);  // a system colour
  CChartPropertiesDlg2* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  COptionTree& colours = dlg->Tree(0);
  auto* background = static_cast<COptionTreeItemColor*>(Find(colours, "Background"));
  auto* grid = static_cast<COptionTreeItemColor*>(Find(colours, "Grid"));
  ASSERT_TRUE(background && grid);
  EXPECT_EQ(background->GetColor(), GetSysColor(COLOR_WINDOW)) << "a system colour shows what it stands for";

  // The person types a colour into the picker, then OK or Cancel.
  int button = IDCANCEL;
  std::string start;
  // The script has to be in place before the click, because the click does not return until the
  // modal picker closes. `button` is captured by reference, so the same script cancels on the
  // first run and accepts once it is set to IDOK.
  zortest::DialogScript picker([&](HWND dialog) {
    start = ZorGetWindowText(zorui::Find(dialog, IDC_COLOR_RED)) + "," +
            ZorGetWindowText(zorui::Find(dialog, IDC_COLOR_GREEN)) + "," +
            ZorGetWindowText(zorui::Find(dialog, IDC_COLOR_BLUE));
    zorui::Type(zorui::Find(dialog, IDC_COLOR_RED), "40");
    zorui::Type(zorui::Find(dialog, IDC_COLOR_GREEN), "50");
    zorui::Type(zorui::Find(dialog, IDC_COLOR_BLUE), "60");
    // One picture is enough, and the accepted run has the typed numbers in view.
    if (button == IDOK) {
      EXPECT_TRUE(SnapshotOver(dlg->GetSafeHwnd(), dialog, "chart_properties_colour_picker"));
    }
    zorui::Click(zorui::Find(dialog, button));
  });
  ASSERT_TRUE(zorui::ClickAt(colours.GetSafeHwnd(), ValueOf(colours, grid)));
  EXPECT_EQ(start, "128,128,128") << "the picker starts from the item's colour";
  EXPECT_EQ(grid->GetColor(), RGB(128, 128, 128)) << "Cancel in the picker";
  button = IDOK;
  ASSERT_TRUE(zorui::ClickAt(colours.GetSafeHwnd(), ValueOf(colours, grid)));
  EXPECT_EQ(grid->GetColor(), RGB(40, 50, 60));
  // 0x808080 is RGB(128, 128, 128), the colour the picker started from: accepting the picker
  // changes the item, and the template waits for the dialog's own OK.
  EXPECT_EQ(p.m_Gridcolor.GetVal(), 0x808080u) << "nothing is written before OK";
  Calls();
  dlg->SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_EQ(p.m_Gridcolor.GetVal(), RGB(40, 50, 60));
  // The control is sent the colour as one decimal number with red in the low byte: 40 + 50 * 256 +
  // 60 * 65536 = 3945000.
  EXPECT_EQ(Of(Calls(), "put_Gridcolor"), Lines{std::to_string(RGB(40, 50, 60))}) << "and the chart shows it";

  // A picked colour in a dialog that is then cancelled is not written.
  dlg = Open();
  ASSERT_NE(dlg, nullptr);
  COptionTree& again = dlg->Tree(0);
  auto* up = static_cast<COptionTreeItemColor*>(Find(again, "Up"));
  // Read before the pick, since the check after Cancel compares against it. `button` is still
  // IDOK, so the picker accepts the colour and it is the dialog that drops it.
  const ULONG before = p.m_UpColor.GetVal();
  ASSERT_TRUE(zorui::ClickAt(again.GetSafeHwnd(), ValueOf(again, up)));
  EXPECT_EQ(up->GetColor(), RGB(40, 50, 60));
  dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(p.m_UpColor.GetVal(), before);
}

TEST_F(PropertiesDialog, ASeriesTreeTallerThanItsWindowScrollsAndItsRowsInViewAreEdited) {
  CChartProperties& p = *doc->GetChartProperties().GetPtr();
  for (int i = 1; i <= 6; ++i)
    p.AddPropertiesSeries(
        CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(doc.get(), ("S" + std::to_string(i) + ".close").c_str())));
  CChartPropertiesDlg2* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  COptionTree& series = dlg->Tree(2);
  const HWND tree = series.GetSafeHwnd();
  const std::vector<COptionTreeItem*> rows = series.VisibleItems();
  // Six series of five rows each. Scroll positions start at 0, so the range checked next ends at
  // 29.
  ASSERT_EQ(rows.size(), 30u);
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(tree, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 29);
  const int page = static_cast<int>(info.nPage);
  ASSERT_LT(page, 30) << "the rows do not fit";
  EXPECT_EQ(RowsOf(dlg->Tree(0)).size(), 16u);
  info.fMask = SIF_ALL;
  // Either outcome means the rows fit: no scroll information at all, or a range that ends before
  // one page does.
  EXPECT_FALSE(GetScrollInfo(dlg->Tree(0).GetSafeHwnd(), SB_VERT, &info) && info.nMax >= static_cast<int>(info.nPage))
      << "the colours fit";

  // The last series' width, reached with End and typed.
  series.SetFocus();
  ASSERT_TRUE(zorui::Key(VK_END));
  EXPECT_EQ(series.GetSelected(), rows.back());
  // The furthest position puts the last row at the bottom of the page. If 12 rows fit, that is 30
  // - 12 = 18, with rows 18 to 29 in view.
  EXPECT_EQ(GetScrollPos(tree, SB_VERT), 30 - page);
  EXPECT_TRUE(zortest::Snapshot(dlg->GetSafeHwnd(), "chart_properties_series_scrolled"));
  // One Backspace is enough because the width starts as a single digit; the 7 then stands alone,
  // as the check after OK expects.
  ASSERT_TRUE(zorui::Key(VK_BACK));
  ASSERT_TRUE(zorui::Key('7'));
  // The wheel back to the top and a notch down; a click picks the colour in view there.
  ASSERT_TRUE(zorui::Wheel(tree, 20));
  EXPECT_EQ(GetScrollPos(tree, SB_VERT), 0);
  ASSERT_TRUE(zorui::Wheel(tree, -1));
  EXPECT_EQ(GetScrollPos(tree, SB_VERT), 3);
  zortest::DialogScript picker([](HWND dialog) {
    zorui::Click(zorui::Find(dialog, IDC_COLOR_BASIC + 9));  // red
    zorui::Click(zorui::Find(dialog, IDOK));
  });
  // Rows 0 to 4 are the first series, 5 is the second category, 6 its line colour and 7 its up
  // colour. With the tree scrolled by 3, the click lands at y = (7 - 3) * 18 + 9 = 81; a tree that
  // ignored its scroll position would pick row 4.
  COptionTreeItem* upColour = rows[7];  // the second series' up colour
  ASSERT_TRUE(zorui::ClickAt(tree, ValueOf(series, upColour)));
  EXPECT_EQ(series.GetSelected(), upColour);
  // The series' names, from their categories ("Series <name>"), before the items go with the dialog.
  const std::string last = rows.back()->GetParent()->GetLabelText().substr(7);
  // "Series " is seven characters, so what remains is the name the template is searched by. The
  // names come from the rows because the template's order need not be the order of adding.
  const std::string second = upColour->GetParent()->GetLabelText().substr(7);
  dlg->SendMessage(WM_COMMAND, IDOK, 0);
  CMatPtr<CChartPropertiesSeries> entry(nullptr);
  ASSERT_TRUE(p.GetPropertiesSeries(last.c_str(), &entry));
  EXPECT_EQ(entry->m_weight.GetVal(), 7);
  ASSERT_TRUE(p.GetPropertiesSeries(second.c_str(), &entry));
  EXPECT_EQ(entry->m_upColor.GetVal(), RGB(255, 0, 0));
  // A balloon is a top-level window of its own, so it is looked up by class name among all of them
  // and clicked.
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
}

// Opens the dialog three times, since what is remembered shows only in the next dialog. The place
// is kept even after Cancel, while the collapsed categories are kept after OK alone.
TEST_F(PropertiesDialog, CancelWritesNothingAndEachChartRemembersItsCategoriesAndPlace) {
  CChartProperties& p = *doc->GetChartProperties().GetPtr();
  CChartPropertiesDlg2* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  COptionTree& style = dlg->Tree(1);
  style.SetSelected(Find(style, "3D"));
  style.SendMessage(WM_CHAR, ' ', 0);
  style.SetSelected(Find(style, "Panel"));
  // The left arrow collapses the selected category, which hides "Title" below it.
  style.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  // SWP_NOSIZE makes the two zeros for width and height count for nothing, so this is a pure move.
  dlg->SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(p.m_ThreeDStyle.GetVal(), 0) << "Cancel writes nothing";
  dlg = Open();
  ASSERT_NE(dlg, nullptr);
  EXPECT_NE(Find(dlg->Tree(1), "Title"), nullptr) << "after Cancel, Panel is expanded again";
  RECT r{};
  dlg->GetWindowRect(&r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 30);
  COptionTree& again = dlg->Tree(1);
  again.SetSelected(Find(again, "Panel"));
  again.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  dlg->SendMessage(WM_COMMAND, IDOK, 0);
  dlg = Open();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(Find(dlg->Tree(1), "Title"), nullptr) << "after OK, Panel stays collapsed";
  // Shows that "Title" is missing because its category is collapsed and not because the rows were
  // never made.
  EXPECT_NE(Find(dlg->Tree(1), "Panel"), nullptr);
  dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

TEST_F(PropertiesDialog, ObjectPropertiesEditTheRightClickedSeriesOrLine) {
  CChartProperties& p = *doc->GetChartProperties().GetPtr();
  p.AddPropertiesSeries(CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(doc.get(), "MACD")));
  p.AddPropertiesLine(CMatPtr<CChartPropertiesLine>(new CChartPropertiesLine("Trend line 0001")));
  CChartPanel* main = nullptr;
  // The object dialog fills its tree only if the document has an active panel, so one is added
  // before the right click.
  doc->GetPanelsMgr()->AddPanel(0, CChartPanels::NAME_MAIN, &main);

  // The right click leaves the object's name with the document, and the dialog asks for that name
  // when it builds its tree. The command itself carries no name.
  doc->ProcessChartEventItemRightClick(SCX_SERIES_INDICATOR, "MACD");
  doc->ExecuteCommand(17435, nullptr);
  CChartPropertiesObjectDlg* object = doc->GetPropertiesObjectDlg();
  ASSERT_NE(object, nullptr);
  const Rows rows = RowsOf(object->Tree());
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "Series MACD");
  EXPECT_EQ(rows[4].rfind("  Bar Width = ", 0), 0u);
  EXPECT_TRUE(zortest::Snapshot(object->GetSafeHwnd(), "chart_object_properties_dialog"));
  static_cast<COptionTreeItemColor*>(Find(object->Tree(), "Up Color"))->SetColor(RGB(9, 8, 7));
  COptionTree& tree = object->Tree();
  tree.SetSelected(Find(tree, "Bar Width"));
  // The starting width is one digit, so Backspace and '3' leave exactly 3.
  tree.SendMessage(WM_CHAR, '\b', 0);
  tree.SendMessage(WM_CHAR, '3', 0);
  object->SendMessage(WM_COMMAND, IDOK, 0);
  // PostNcDestroy tells the document of the closing, which is why the getter gives null as soon as
  // OK returns.
  EXPECT_EQ(doc->GetPropertiesObjectDlg(), nullptr);
  CMatPtr<CChartPropertiesSeries> series(nullptr);
  ASSERT_TRUE(p.GetPropertiesSeries("MACD", &series));
  EXPECT_EQ(series->m_upColor.GetVal(), RGB(9, 8, 7));
  EXPECT_EQ(series->m_weight.GetVal(), 3);

  doc->ProcessChartEventItemRightClick(SCX_OBJECT_TREND_LINE, "Trend line 0001");
  // The same command opens the line dialog this time, because the object last clicked is a trend
  // line.
  doc->ExecuteCommand(17435, nullptr);
  CChartPropertiesLineDlg* line = doc->GetPropertiesLineDlg();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(ZorGetWindowText(line->GetSafeHwnd()), "Trend line 0001") << "the title is the line's name";
  EXPECT_EQ(RowsOf(line->Tree()), (Rows{"Line Trend line 0001", "  Line Color = #0000FF"}));
  static_cast<COptionTreeItemColor*>(Find(line->Tree(), "Line Color"))->SetColor(RGB(0, 128, 0));
  line->SendMessage(WM_COMMAND, IDOK, 0);
  CMatPtr<CChartPropertiesLine> entry(nullptr);
  ASSERT_TRUE(p.GetPropertiesLine("Trend line 0001", &entry));
  EXPECT_EQ(entry->m_lineColor.GetVal(), RGB(0, 128, 0));

  // The template has no line of this name. Both getters are checked, so neither kind of dialog may
  // appear.
  doc->ProcessChartEventItemRightClick(SCX_OBJECT_TREND_LINE, "Unknown");
  doc->ExecuteCommand(17435, nullptr);
  EXPECT_EQ(doc->GetPropertiesObjectDlg(), nullptr) << "nothing to edit, no dialog";
  EXPECT_EQ(doc->GetPropertiesLineDlg(), nullptr);
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
}

TEST_F(PropertiesDialog, ExpandAllAndCollapseAllFromTheContextMenuOfATreeOrTheDialog) {
  CChartPropertiesDlg2* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  // Held by reference in the menu script, so changing it later changes the item picked. The checks
  // show 17665 to collapse and 17664 to expand.
  int pick = 17665;
  zortest::MenuScript picker([&](HWND menu) { zorui::PickMenuItem(menu, static_cast<UINT>(pick)); });
  const auto rightClick = [&](HWND on) {
    // WPARAM names the window clicked, which decides between one tree and all three. LPARAM packs
    // the point with y in the high half and x in the low half, here 20 and 20.
    dlg->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(on), static_cast<LPARAM>((20 << 16) | 20));
  };
  rightClick(dlg->Tree(1).GetSafeHwnd());
  EXPECT_EQ(RowsOf(dlg->Tree(1)), Rows{"Style"}) << "the style tree collapsed";
  EXPECT_EQ(RowsOf(dlg->Tree(0)).size(), 16u) << "the colour tree did not";
  rightClick(dlg->GetSafeHwnd());
  EXPECT_EQ(RowsOf(dlg->Tree(0)), Rows{"Color"}) << "on the dialog: every tree";
  pick = 17664;
  rightClick(dlg->GetSafeHwnd());
  EXPECT_EQ(RowsOf(dlg->Tree(0)).size(), 16u);
  // All 18 rows are back, including those under "Grid Lines", which is nested two levels down: the
  // command expands the whole tree and not just its root.
  EXPECT_EQ(RowsOf(dlg->Tree(1)).size(), 18u);
  dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

}  // namespace
