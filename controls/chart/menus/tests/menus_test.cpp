// The chart's menus as a person sees them: the context menu with its
// submenus, the intervals with their period menus, radio and check marks
// across them, greyed entries, the remove-object entry aimed at a
// right-clicked object, and pictures of the shown menus.
#include <gtest/gtest.h>

#include <zortest/document_prefs.h>
#include <zortest/fake_settings.h>
#include <zortest/menu_script.h>
#include <zortest/snapshot.h>

#include "CChartDoc.h"
#include "CChartIDMgr.h"
#include "ChartPopupIDs.h"
#include "ui/driver.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zortest/control_host.h"

namespace {

using Items = std::vector<std::string>;

// A menu's items as text: "-" a separator, "name >" a submenu, "*" a check,
// "(o)" a radio mark, "~" greyed.
Items Snapshot(HMENU menu) {
  // Prefixes are added from the inside out, so a greyed radio item called Renko reads "~(o) Renko"
  // and a checked submenu starts with "* ".
  Items out;
  for (const auto& item : zorui::MenuItems(menu)) {
    if (item.separator) {
      out.push_back("-");
      continue;
    }
    std::string text = item.text;
    if (item.popup) text += " >";
    if (item.checked) text = (item.radio ? "(o) " : "* ") + text;
    if (item.grayed) text = "~" + text;
    out.push_back(text);
  }
  return out;
}

// Gives each test a fresh document with its intervals, eight styles and the indicators registered,
// so no marks or cached menus pass from one test to the next.
class ChartMenus : public testing::Test, public zortest::DocumentPrefs {
 protected:
  void SetUp() override {
    // The preferences are installed before the document is made, and TearDown undoes the two in
    // reverse order.
    ASSERT_TRUE(InstallPrefs());
    doc = std::make_unique<CChartDoc>();
    doc->InitializeCommandsIntervals();
    const char* const styles[] = {CChartIDMgr::STYLE_CANDLESTICK,    CChartIDMgr::STYLE_POINT_AND_FIGURE,
                                  CChartIDMgr::STYLE_RENKO,          CChartIDMgr::STYLE_KAGI,
                                  CChartIDMgr::STYLE_THREE_LINE_BREAK, CChartIDMgr::STYLE_EQUIVOLUME,
                                  CChartIDMgr::STYLE_EQUIVOLUME_SHADOW, CChartIDMgr::STYLE_CANDLE_VOLUME};
    // The style number is also the index into the array, so the order of the names above decides
    // which caption belongs to which number.
    for (LONG style = 0; style < 8; ++style) doc->AddCommandChartStyle(style, styles[style]);
    for (const char* name : {"Moving Average", "MACD"}) doc->AddCommandIndicator(name[0] == 'M' ? 0 : 1, name);
  }
  void TearDown() override {
    doc.reset();
    EndPrefs();
  }
  // Null when the document answers FALSE, which includes the first request for an id without a
  // builder. The handle outlives the local pointer because the document's cache keeps the menu.
  HMENU Menu(int id) {
    CMatPtr<CChartPopupMenu> menu(nullptr);
    return doc->GetPopupMenu(id, &menu) ? menu->GetHMenu() : nullptr;
  }
  std::unique_ptr<CChartDoc> doc;
};

TEST_F(ChartMenus, TheContextMenuHoldsItsEntriesAndTheStylesIndicatorsAndTemplateMenus) {
  const HMENU context = Menu(chart_menu::kContextMain);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(Snapshot(context), (Items{"Styles >", "Indicators >", "-", "Remove Object",
                                      "Remove this and similar objects", "-", "Same Height", "Minimize", "Maximize",
                                      "-", "Object Properties...", "-", "Template >", "-", "Properties..."}));
  // Position 0 is the "Styles >" entry; equal handles prove that the submenu was not built a
  // second time.
  EXPECT_EQ(GetSubMenu(context, 0), Menu(chart_menu::kStyles)) << "one cached menu, standalone and as a submenu";
  EXPECT_EQ(Snapshot(Menu(chart_menu::kStyles)),
            (Items{"Standard", "Point & Figure", "Renko", "Kagi", "Three Line Break", "Equivolume",
                   "Equivolume Shadow", "Candle Volume"}));
  EXPECT_EQ(Snapshot(Menu(chart_menu::kTemplates)),
            (Items{"Load...", "Save", "Save As...", "-", "Load Default", "Save As Default", "-", "Remove..."}));
  EXPECT_EQ(Snapshot(Menu(chart_menu::kIntervals)), (Items{"Tick", "Minute >", "Hour >", "Day >", "Week >", "Month >"}));
  EXPECT_EQ(Snapshot(Menu(chart_menu::kHourPeriods)), (Items{"1 Hour", "4 Hours"}));
  CMatPtr<CChartPopupMenu> choices(nullptr);
  // The order of these two requests matters: the first puts the empty menu in the cache, and the
  // second finds it there.
  EXPECT_FALSE(doc->GetPopupMenu(chart_menu::kChoices, &choices)) << "no builder: an empty menu, FALSE at first";
  EXPECT_TRUE(doc->GetPopupMenu(chart_menu::kChoices, &choices));
  EXPECT_EQ(GetMenuItemCount(choices->GetHMenu()), 0);
}

// Each command marks one period, and the snapshots show that the mark left the menu that had it
// before. For example, 17500 marks "1 Day", then 17451 marks "5 Min" and leaves the day menu bare.
TEST_F(ChartMenus, APeriodClearsTheOtherPeriodMenusAndAStyleIsOneOfItsSet) {
  doc->ExecuteCommand(17500, nullptr);
  EXPECT_EQ(Snapshot(Menu(chart_menu::kDayPeriods))[0], "(o) 1 Day");
  doc->ExecuteCommand(17451, nullptr);
  EXPECT_EQ(Snapshot(Menu(chart_menu::kDayPeriods))[0], "1 Day");
  EXPECT_EQ(Snapshot(Menu(chart_menu::kMinPeriods)),
            (Items{"1 Min", "(o) 5 Min", "10 Min", "15 Min", "30 Min", "60 Min"}));
  doc->ExecuteCommand(17478, nullptr);
  EXPECT_EQ(Snapshot(Menu(chart_menu::kHourPeriods)), (Items{"1 Hour", "(o) 4 Hours"})) << "hours are marked too";
  doc->ExecuteCommand(17527, nullptr);
  EXPECT_EQ(Snapshot(Menu(chart_menu::kWeekPeriods)), (Items{"(o) 1 Week"}));
  // The hour menu held the mark from 17478, so a bare list shows that clearing reaches beyond the
  // menu that gets the new mark.
  EXPECT_EQ(Snapshot(Menu(chart_menu::kHourPeriods)), (Items{"1 Hour", "4 Hours"}));
}

TEST_F(ChartMenus, MarksGreyingAndTheRememberedItem) {
  CMatPtr<CChartPopupMenu> styles(nullptr);
  ASSERT_TRUE(doc->GetPopupMenu(chart_menu::kStyles, &styles));
  EXPECT_FALSE(styles->CheckMenuItem(17623, TRUE));
  // The return value is the state before the call: FALSE for the first check of 17623, TRUE for
  // the repeat.
  EXPECT_TRUE(styles->CheckMenuItem(17623, TRUE)) << "it was checked";
  EXPECT_EQ(styles->GetLastMenuItemID(), 17623);
  styles->CheckMenuItem(17625, TRUE);
  EXPECT_FALSE(styles->IsChecked(17623)) << "one radio set";
  // Toggling a checked item off returns 0 and resets the remembered id to -1; the next toggle
  // returns MF_CHECKED and remembers 17625 again.
  EXPECT_EQ(styles->ToggleMenuItem(17625), 0u);
  EXPECT_EQ(styles->GetLastMenuItemID(), -1);
  EXPECT_EQ(styles->ToggleMenuItem(17625), static_cast<UINT>(MF_CHECKED));
  // No item has this id, so the state lookup gives -1, which must not be taken for a set check
  // bit.
  EXPECT_FALSE(styles->IsChecked(4711));
  styles->CheckLastMenuItem(FALSE);
  EXPECT_FALSE(styles->IsChecked(17625)) << "remembered, so unchecked";

  CMatPtr<CChartPopupMenu> context(nullptr);
  ASSERT_TRUE(doc->GetPopupMenu(chart_menu::kContextMain, &context));
  // The id is recorded here as well, but the manager switched remembering off for this menu, so
  // the call that follows leaves the mark in place.
  context->CheckMenuItem(17436, TRUE);
  context->CheckLastMenuItem(FALSE);
  EXPECT_TRUE(context->IsChecked(17436)) << "the context menu remembers no click";
  context->EnableAll(FALSE);
  const Items grey = Snapshot(context->GetHMenu());
  EXPECT_EQ(grey[3], "~Remove Object");
  EXPECT_EQ(Snapshot(styles->GetHMenu())[0], "~Standard") << "submenus are greyed with it";
  context->EnableAll(TRUE);
  context->EnableMenuItem(17433, FALSE);
  // Ids 17433 and 17434 sit at positions 3 and 4; greying the first must leave its neighbour
  // enabled.
  EXPECT_EQ(Snapshot(context->GetHMenu())[3], "~Remove Object");
  EXPECT_EQ(Snapshot(context->GetHMenu())[4], "Remove this and similar objects");
}

TEST_F(ChartMenus, ARightClickAimsRemoveObjectButNotAtThePriceSeries) {
  // Type 501 is the price series: the click leaves the plain caption and sets no selection. Type
  // 503 puts the object's name into the caption and counts as a click on a selected item.
  doc->ProcessChartEventItemRightClick(501, "IBM.close");
  EXPECT_EQ(Snapshot(Menu(chart_menu::kContextMain))[3], "Remove Object");
  EXPECT_FALSE(doc->IsClickedOnSelItem());
  doc->ProcessChartEventItemRightClick(503, "IBM.volume");
  EXPECT_EQ(Snapshot(Menu(chart_menu::kContextMain))[3], "Remove Volume Chart [IBM.volume]");
  EXPECT_TRUE(doc->IsClickedOnSelItem());
}

TEST_F(ChartMenus, TheShownContextMenuAndItsPeriodsArePictured) {
  zortest::ControlHost owner;
  ShowWindow(owner.hwnd, SW_SHOW);
  doc->ExecuteCommand(17503, nullptr);
  doc->ExecuteCommand(17623, nullptr);
  CMatPtr<CChartPopupMenu> context(nullptr);
  ASSERT_TRUE(doc->GetPopupMenu(chart_menu::kContextMain, &context));
  context->EnableMenuItem(17433, FALSE);
  context->EnableMenuItem(17434, FALSE);
  // The script has to exist before TrackPopupMenu is called, because that call does not return
  // until the menu closes.
  zortest::MenuScript driver([&](HWND menu) {
    const HWND styles = zorui::OpenSubMenu(menu, 0);
    ASSERT_NE(styles, nullptr);
    EXPECT_TRUE(zortest::Snapshot(menu, "chart_context_menu"));
    EXPECT_TRUE(zortest::Snapshot(styles, "chart_context_menu_styles"));
    // A refused pick leaves the menu open, so the pick of 17436 after it can still succeed and
    // becomes the result of TrackPopupMenu.
    EXPECT_FALSE(zorui::PickMenuItem(menu, 17433)) << "greyed";
    EXPECT_TRUE(zorui::PickMenuItem(menu, 17436));
  });
  EXPECT_EQ(context->GetHMenu() ? TrackPopupMenu(context->GetHMenu(), TPM_RETURNCMD, 30, 30, 0, owner.hwnd, nullptr)
                                : 0,
            17436);
  zortest::MenuScript periods([&](HWND menu) {
    // Position 3 is "Day >", after Tick, Minute and Hour.
    const HWND days = zorui::OpenSubMenu(menu, 3);
    ASSERT_NE(days, nullptr);
    EXPECT_TRUE(zortest::Snapshot(days, "chart_interval_days"));
    zorui::CancelMenu(menu);
  });
  CMatPtr<CChartPopupMenu> intervals(nullptr);
  ASSERT_TRUE(doc->GetPopupMenu(chart_menu::kIntervals, &intervals));
  // Cancelling without a pick makes TrackPopupMenu return 0, the value the frame treats as no
  // command.
  EXPECT_EQ(TrackPopupMenu(intervals->GetHMenu(), TPM_RETURNCMD, 30, 30, 0, owner.hwnd, nullptr), 0);
}

}  // namespace
