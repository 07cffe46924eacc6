// The preference sheet as a user meets it: which pages it shows and where
// it opens, one sheet at a time, the header's page list, Cancel that
// changes nothing, Finish that writes fields, colours and fonts back and
// announces it once, and the forex spin kept in whole lots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPrefsSheet.h"
#include "PrefsPageRules.h"
#include "prefsheet_fixture.h"
#include "zorcommon/CFileEditCtrl.h"
#include "ui/commdlg.h"
#include "ui/menu.h"
#include "zorcommon/CBrandedResources.h"

namespace {
using zortest::PrefsSheetTest;

// Stands for a setting that is absent, which differs from a stored 0: under host 1 a stored 0
// hides the basket page.
constexpr int kUnset = -1;

// Stores one setting, or deletes it for kUnset so that nothing stays from an earlier case. A
// failed ASSERT_TRUE leaves only this helper; the calling test goes on.
void Setting(const char* name, int value) {
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  if (value == kUnset)
    reg.DeleteValue(name);
  else
    reg.SetDWORD(name, static_cast<DWORD>(value));
}

// The expected flags show that the host decides whether a setting counts. Hosts 0 and 5 show both
// optional pages in spite of stored zeros, host 2 hides both when nothing is stored, and host 6
// shows the option chain for a stored 7, so a value other than 1 can switch a page on too.
TEST_F(PrefsSheetTest, PagesFollowTheHostTheSettingsAndTheBasketCount) {
  struct Case {
    LONG host;
    int forceL2, forceOptChain, enableBasket;
    LONG baskets;
    bool l2, optChain, basket;
  } cases[] = {
      {0, kUnset, kUnset, kUnset, 0, true, true, false},
      {0, 0, 0, 0, 1, true, true, true},  // host 0 reads nothing: the count alone decides
      {10, kUnset, kUnset, 0, 2, true, true, true},
      {1, kUnset, kUnset, 0, 2, true, true, false},  // read: a stored 0 hides the basket page
      {1, kUnset, kUnset, 1, 2, true, true, true},
      {2, kUnset, kUnset, kUnset, 1, false, false, true},
      {4, 1, kUnset, kUnset, 0, true, false, false},
      {6, 0, 7, 0, 3, false, true, false},
      {5, 0, 0, kUnset, 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("host " + std::to_string(c.host) + " baskets " + std::to_string(c.baskets));
    // All three settings are written afresh for each case, since the registry would otherwise
    // carry the last case's values into this one.
    Setting("ForceEnableL2", c.forceL2);
    Setting("ForceEnableOptChain", c.forceOptChain);
    Setting("EnableBasket", c.enableBasket);
    const PrefsPageRules rules = GetPrefsPageRules(c.host, c.baskets);
    EXPECT_EQ(rules.showL2, c.l2);
    EXPECT_EQ(rules.showOptChain, c.optChain);
    EXPECT_EQ(rules.showBasket, c.basket);
  }
}

// A page that is hidden and a number that belongs to no page end alike, on General: prefsL2 under
// host 4, prefsBasket with no baskets, and the raw values 99 and -3, which reach the sheet through
// the cast to the enum.
TEST_F(PrefsSheetTest, OpensOnTheAskedPageOrOnGeneral) {
  struct Case {
    int page;
    LONG host, baskets;
    const char* title;
    int pages;  // the header's list
  } cases[] = {
      {prefsMat, 4, 0, "Managed Account Trading", 8},
      {prefsL2, 4, 0, "General", 8},  // hidden for host 4
      {prefsForex, 0, 1, "FX Board", 11},
      {prefsBasket, 0, 0, "General", 10},
      {99, 0, 1, "General", 11},
      {-3, 0, 1, "General", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::string title, caption;
    int listed = 0;
    Run(
        static_cast<enumPrefsPage>(c.page),
        [&](HWND sheet) {
          // The texts are copied out while the sheet is up and compared after Run, because its
          // window can be asked only from inside this callback.
          title = zortest::HeaderTitle(sheet);
          caption = ZorGetWindowText(sheet);
          onMenu = nullptr;
          zortest::Press(sheet, IDCANCEL);
        },
        nullptr, c.host, c.baskets);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(caption, CBrandedResources::GetAppName()) << "the title bar shows no page title";
    (void)listed;
  }
}

TEST_F(PrefsSheetTest, ASecondRequestWhileTheSheetIsUpShowsNothing) {
  // Each variable starts at the opposite of what is expected, so a call that writes nothing fails
  // the test.
  VARIANT_BOOL during = VARIANT_FALSE, after = VARIANT_TRUE;
  HRESULT again = E_FAIL;
  Run(prefsGeneral, [&](HWND sheet) {
    prefs->get_InShowPropertySheet(&during);
    // Asked from inside the first sheet's own callback. The refusal is silent: the call answers
    // S_OK, and only the count of sheets, still 1, tells that nothing opened.
    again = prefs->ShowPropertySheet(prefsForex);
    zortest::Press(sheet, IDCANCEL);
  });
  prefs->get_InShowPropertySheet(&after);
  EXPECT_EQ(again, S_OK);
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(during, VARIANT_TRUE);
  EXPECT_EQ(after, VARIANT_FALSE);
}

// On a sheet: the General page's bold-rows box clicked, its first colour
// picked as RGB(12, 34, 56), then, through the header's list, the
// Orderbook page's font set to 20 points.
void EditGeneralAndBookFont(PrefsSheetTest& test, HWND sheet, std::vector<std::string>& listed) {
  // The handler must be in place before control 353 is pressed, as that press brings up the page
  // list. It stays set after this function returns and holds a reference to listed, so the
  // caller's vector has to outlive the run.
  test.onMenu = [&](HWND menu) {
    listed.clear();
    UINT book = 0;
    for (const auto& item : zorui::MenuItems(zorui::MenuOfWindow(menu))) {
      listed.push_back(item.text);
      // Picked by its text, because the item's id depends on the menu. Without such an item the id
      // stays 0 and the title check below fails.
      if (item.text == "Orderbook") book = item.id;
    }
    zorui::PickMenuItem(menu, book);
  };
  EXPECT_TRUE(zorui::Click(zortest::PageItem(sheet, 241)));
  EXPECT_TRUE(zorui::Click(zortest::PageItem(sheet, 351)));
  EXPECT_TRUE(zortest::Press(sheet, 353));
  // Confirms the change of page before control 282 is clicked, so that the font dialog belongs to
  // the Orderbook page.
  EXPECT_EQ(zortest::HeaderTitle(sheet), "Orderbook");
  EXPECT_TRUE(zorui::Click(zortest::PageItem(sheet, 282)));
}

// Told apart by caption, as one callback serves both nested dialogs. OK is pressed for a dialog
// with another caption too, which keeps the run from waiting on it.
void AnswerColourAndFont(HWND dialog) {
  const std::string caption = ZorGetWindowText(dialog);
  if (caption == "Color") {
    zorui::Type(zorui::Find(dialog, IDC_COLOR_RED), "12");
    zorui::Type(zorui::Find(dialog, IDC_COLOR_GREEN), "34");
    zorui::Type(zorui::Find(dialog, IDC_COLOR_BLUE), "56");
  } else if (caption == "Font") {
    // The list is searched for the text "20" instead of using a fixed index, so the test does not
    // depend on which sizes the dialog offers.
    const auto sizes = zorui::State(zorui::Find(dialog, IDC_FONT_SIZE)).items;
    for (size_t i = 0; i < sizes.size(); ++i)
      if (sizes[i] == "20") zorui::Select(zorui::Find(dialog, IDC_FONT_SIZE), static_cast<int>(i));
    EXPECT_TRUE(zortest::Snapshot(dialog, "prefs-font-dialog", {IDC_FONT_SAMPLE}));
  }
  zorui::Click(zorui::Find(dialog, IDOK));
}

// An empty slot and a font that gives no information both become "(none)", so callers can compare
// before and after without a null check.
std::string FontText(CFontCache& fonts, int index) {
  std::string text;
  return fonts.GetAt(index) && fonts.GetAt(index)->GetFontInfo(text) ? text : "(none)";
}

// The pages a host id of 0 shows with one basket, in their order.
const std::vector<std::string> kShownPages{"General",  "Market Depth", "Order Entry", "Open Orders",
                                           "Orderbook", "Positions", "Watchlist", "Basket",
                                           "Managed Account Trading", "Messages", "Option Chain", "FX Board",
                                           "Hotkeys", "Sounds"};

// Makes the same edits as the Finish test below, so the values that stay put here are known to
// change when the sheet is finished.
TEST_F(PrefsSheetTest, CancelChangesNothingAndAnnouncesNothing) {
  const COLORREF colour = Data().colors[colorDowntick];
  const int bold = Data().boldFocusedRow;
  const std::string font = FontText(Data().fonts, fontOrderbook);
  std::vector<std::string> listed;
  Run(prefsGeneral, [&](HWND sheet) {
    EditGeneralAndBookFont(*this, sheet, listed);
    zortest::Press(sheet, IDCANCEL);
  }, AnswerColourAndFont);
  EXPECT_EQ(Data().colors[colorDowntick], colour);
  EXPECT_EQ(Data().boldFocusedRow, bold);
  EXPECT_EQ(FontText(Data().fonts, fontOrderbook), font);
  EXPECT_EQ(Changes(), 0);
  // Also proves that the page list really opened, since listed is filled only by the menu handler.
  EXPECT_EQ(listed, kShownPages);
}

TEST_F(PrefsSheetTest, FinishWritesFieldsColoursAndFontsAndAnnouncesOnce) {
  const int bold = Data().boldFocusedRow;
  std::vector<std::string> listed;
  Run(prefsGeneral, [&](HWND sheet) {
    EditGeneralAndBookFont(*this, sheet, listed);
    zortest::Press(sheet, ID_WIZFINISH);
  }, AnswerColourAndFont);
  EXPECT_EQ(Data().colors[colorDowntick], RGB(12, 34, 56));
  // One click flips the box, so the expected value is the reverse of whatever the fixture started
  // with.
  EXPECT_EQ(Data().boldFocusedRow, bold ? 0 : 1);
  LOGFONT lf{};
  ASSERT_TRUE(Data().fonts.GetAt(fontOrderbook)->GetLogFont(&lf));
  // 20 points * 96 / 72 is 26.67, rounded to 27; a negative lfHeight asks for the character height
  // without the internal leading.
  EXPECT_EQ(lf.lfHeight, -27) << "20 points at 96 dots per inch";
  EXPECT_EQ(Changes(), 1);
}

// The announcement follows Finish itself, not a difference in the data, so the count is 1 although
// every value checked stays as it was.
TEST_F(PrefsSheetTest, FinishWithoutAChangeStillAnnouncesOnce) {
  const std::string before = FontText(Data().fonts, fontWatchlist);
  const LONG lot = Data().forexLotSize, spin = Data().spinQty[stForex];
  Run(prefsForex, [&](HWND sheet) { zortest::Press(sheet, ID_WIZFINISH); });
  EXPECT_EQ(Changes(), 1);
  EXPECT_EQ(Data().forexLotSize, lot);
  EXPECT_EQ(Data().spinQty[stForex], spin);
  EXPECT_EQ(FontText(Data().fonts, fontWatchlist), before);
}

// The spin is counted in whole old lots, at least one, and multiplied by the new lot size: 2500 /
// 1000 gives 2 lots, and 2 * 2000 is 4000. With the lot size unchanged the spin is left alone;
// 12345 is not cut down to 10000.
TEST_F(PrefsSheetTest, ANewLotSizeKeepsTheForexSpinInWholeLots) {
  struct Case {
    LONG oldLot, newLot, spin, expected;
  } cases[] = {
      {10000, 5000, 25000, 10000},  // 2 whole lots
      {1000, 2000, 2500, 4000},
      {10000, 5000, 4000, 5000},    // less than a lot stays one lot, never 0
      {0, 3000, 700, 700},          // nothing to convert from a lot size of 0
      {5000, 5000, 12345, 12345},   // unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.oldLot) + " -> " + std::to_string(c.newLot));
    // The data outlives each run, so lot size, lots switch and spin are all set again before the
    // sheet opens and reads them.
    Data().forexLotSize = c.oldLot;
    Data().forexUseLots = 1;
    Data().spinQty[stForex] = c.spin;
    Run(prefsGeneral, [&](HWND sheet) {
      zorui::Type(zortest::PageItem(sheet, 409), std::to_string(c.newLot));
      zortest::Press(sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(Data().forexLotSize, c.newLot);
    EXPECT_EQ(Data().spinQty[stForex], c.expected);
  }
}

// Walks the 14 pages with 13 presses of Next, then goes one Back from "Sounds" to "Hotkeys".
TEST_F(PrefsSheetTest, NextAndBackWalkEveryPageAndEachIsPictured) {
  std::vector<std::string> titles;
  Run(prefsGeneral, [&](HWND sheet) {
    EXPECT_FALSE(zorui::State(zorui::Find(sheet, ID_WIZBACK)).enabled) << "nothing before the first page";
    const int pages = static_cast<int>(kShownPages.size());
    for (int i = 0; i < pages; ++i) {
      const std::string title = zortest::HeaderTitle(sheet);
      titles.push_back(title);
      EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-page-" + title, {351, 352, 395, 396, 397, 400, 388, kFileEditBrowseId}));
      // No press on the last page, where Next is expected to be disabled.
      if (i < pages - 1) {
        EXPECT_TRUE(zortest::Press(sheet, ID_WIZNEXT));
      }
    }
    EXPECT_FALSE(zorui::State(zorui::Find(sheet, ID_WIZNEXT)).enabled) << "nothing after the last page";
    EXPECT_TRUE(zortest::Press(sheet, ID_WIZBACK));
    EXPECT_EQ(zortest::HeaderTitle(sheet), kShownPages[kShownPages.size() - 2]);
    zortest::Press(sheet, IDCANCEL);
  });
  // Comparing the whole list catches a page that is skipped, repeated or out of order.
  EXPECT_EQ(titles, kShownPages);
}

}  // namespace
