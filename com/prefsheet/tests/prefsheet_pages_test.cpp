// The pages' own rules: the General page's lot size and main-program
// options, the Orderbook's view and show boxes, the FX Board's spread
// limits, and the monitored market makers of the Market Depth page.
#include <gtest/gtest.h>

#include "CAcctCaptionPreview.h"
#include "CPrefsPageL2.h"
#include "ui/commdlg.h"
#include "prefsheet_fixture.h"
#include "zorcommon/CBalloonHelp.h"

namespace {
using zortest::PrefsSheetTest;

// 2500 lies within 1000 to 10000 but is no multiple of 1000, so both Next and Finish must refuse
// it and leave the sheet open on the same page. 3000 then passes both.
TEST_F(PrefsSheetTest, GeneralKeepsALotSizeThatIsNoWholeThousand) {
  Data().forexUseLots = 1;
  Data().forexLotSize = 10000;
  std::string balloon, title, after;
  Run(prefsGeneral, [&](HWND sheet) {
    zorui::Type(zortest::PageItem(sheet, 409), "2500");
    zortest::Press(sheet, ID_WIZNEXT);
    balloon = CBalloonHelp::ShowingText();
    // The header paints and selects the active page, so its title tells whether Next really moved.
    title = zortest::HeaderTitle(sheet);
    EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-general-invalid-lot", {351, 388, 409}));
    zortest::Press(sheet, ID_WIZFINISH);  // refused too
    zorui::Type(zortest::PageItem(sheet, 409), "3000");
    zortest::Press(sheet, ID_WIZNEXT);
    after = zortest::HeaderTitle(sheet);
    zortest::Press(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(balloon, "Value must be between 1000 and 10000, and an even increment of 1000.");
  EXPECT_EQ(title, "General");
  // Market Depth is second in kPrefsPageOrder, and Run's default host 0 keeps it on the sheet.
  EXPECT_EQ(after, "Market Depth");
  EXPECT_EQ(Data().forexLotSize, 3000);
  // One notification in all: the refused Finish must not fire OnPrefsChanged.
  EXPECT_EQ(Changes(), 1);
}

TEST_F(PrefsSheetTest, GeneralHidesTheMainProgramsOptionsForOtherHosts) {
  struct Case {
    LONG host;
    bool shown;
  } cases[] = {{2, false}, {6, true}, {0, true}, {10, true}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    bool crv = false, navbar = false;
    LONG boldTop = 0, groupBottom = 0, shownTop = 0, shownBottom = 0;
    Run(
        prefsGeneral,
        [&](HWND sheet) {
          crv = zorui::State(zortest::PageItem(sheet, 211)).visible;
          navbar = zorui::State(zortest::PageItem(sheet, 237)).visible;
          boldTop = zorui::State(zortest::PageItem(sheet, 241)).rect.top;
          shownTop = zorui::State(zortest::PageItem(sheet, 211)).rect.top;
          groupBottom = zorui::State(zortest::PageItem(sheet, 379)).rect.bottom;
          shownBottom = zorui::State(zortest::PageItem(sheet, 244)).rect.bottom;
          if (c.host == 2) {
            EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-general-host-2", {351, 388}));
          }
          zortest::Press(sheet, IDCANCEL);
        },
        nullptr, c.host);
    EXPECT_EQ(crv, c.shown);
    EXPECT_EQ(navbar, c.shown);
    if (!c.shown) {
      // With the options hidden, control 241 has to move up to the place where 211 stands, leaving
      // no gap.
      EXPECT_EQ(boldTop, shownTop) << "the group closes up";
    }
    // The group box must still reach below control 244, whether or not the controls have moved up.
    EXPECT_GT(groupBottom, shownBottom);
  }
}

TEST_F(PrefsSheetTest, OrderbookShowBoxesFollowTheView) {
  Data().bookView = bvoNormal;
  Data().bookShowFlags = 0;
  // Both start at the opposite of what is expected, so a script that never ran would fail the
  // test.
  bool liveOnly = true, summary = false;
  Run(prefsOrderBook, [&](HWND sheet) {
    zorui::Click(zortest::PageItem(sheet, 258));  // Live only
    liveOnly = zorui::State(zortest::PageItem(sheet, 386)).enabled;
    EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-orderbook-live-only", {351}));
    zorui::Click(zortest::PageItem(sheet, 260));  // Summary
    summary = zorui::State(zortest::PageItem(sheet, 386)).enabled;
    // Box 386 can be clicked now only because the Summary view enabled it again.
    zorui::Click(zortest::PageItem(sheet, 386));
    zorui::Click(zortest::PageItem(sheet, 384));
    zortest::Press(sheet, ID_WIZFINISH);
  });
  EXPECT_FALSE(liveOnly);
  EXPECT_TRUE(summary);
  EXPECT_EQ(Data().bookView, bvoSummary);
  // Two boxes clicked once each from a start of 0 give 9, which is bits 8 and 1.
  EXPECT_EQ(Data().bookShowFlags, 9);
}

// Edits 398, 399 and 404 hold the narrow, medium and wide limits. The rows run in order on one
// sheet, so each starts from what the rows before it left. A limit equal to its neighbour is
// refused, as narrow 2 against medium 2, but 0 is allowed for narrow. A refused edit gets its old
// value back with one decimal, while an accepted one keeps the text as typed.
TEST_F(PrefsSheetTest, FXLimitsStayInOrder) {
  Data().fxSpreadLimit = {1, 2, 3};
  struct Case {
    int edit;
    const char* typed;
    const char* balloon;  // "": accepted
    const char* shown;
  } cases[] = {
      {398, "2", "Value must be between 0 and Medium value.", "1.0"},
      {398, "-1", "Value must be between 0 and Medium value.", "1.0"},
      {404, "2", "Value must be greater than Medium value.", "3.0"},
      {399, "3", "Value must be between Narrow and Wide value.", "2.0"},
      {399, "1", "Value must be between Narrow and Wide value.", "2.0"},
      {399, "2.5", "", "2.5"},
      {398, "0", "", "0"},
  };
  std::array<double, 3> kept{};
  Run(prefsForex, [&](HWND sheet) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.edit) + " " + c.typed);
      HWND edit = zortest::PageItem(sheet, c.edit);
      zorui::Type(edit, c.typed);
      zorui::Click(zortest::PageItem(sheet, 242));  // the focus leaves the edit
      zorui::Click(zortest::PageItem(sheet, 242));
      zorui::Pump();
      // A refusal shows its balloon (an earlier one may still show after an acceptance).
      if (*c.balloon) {
        EXPECT_EQ(CBalloonHelp::ShowingText(), c.balloon);
      }
      EXPECT_EQ(zorui::State(edit).text, c.shown);
      if (*c.balloon) {
        // A refusal also brings the focus back to the edit, so the user can correct it at once.
        EXPECT_TRUE(zorui::State(edit).focused);
      }
      // Only the first row matches, so the picture is taken once, right after the first refusal.
      if (std::string(c.typed) == "2" && c.edit == 398) {
        EXPECT_TRUE(zortest::Snapshot(sheet, "prefs-fx-refused-limit", {351, 395, 396, 397, 398, 400}));
      }
    }
    zortest::Press(sheet, ID_WIZFINISH);
  });
  kept = Data().fxSpreadLimit;
  // Only the two accepted rows changed anything: narrow went from 1 to 0 and medium from 2 to 2.5.
  EXPECT_EQ(kept, (std::array<double, 3>{0, 2.5, 3}));
}

// A hidden Market Depth page writes nothing back; a shown one writes its
// cleaned list even unvisited.
TEST_F(PrefsSheetTest, TheMonitoredListIsWrittenOnlyFromAShownPage) {
  // Host 2 leaves Market Depth off the sheet, so its SaveToPrefs is not called and the list stays
  // as it was. Host 0 shows it, and saving drops ISLAND and the lower-case arca. The first case
  // relies on ForceEnableL2 being unset or 0, since a non-zero value would show the page for host
  // 2 too.
  const struct {
    LONG host;
    std::vector<std::string> after;
  } cases[] = {{2, {"ISLAND", "arca", "NITE"}}, {0, {"NITE"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    // Set again for each host, because the run before may have rewritten the list.
    Data().monitoredMMIDs = {"ISLAND", "arca", "NITE"};
    Run(prefsGeneral, [&](HWND sheet) { zortest::Press(sheet, ID_WIZFINISH); }, nullptr, c.host);
    EXPECT_EQ(Data().monitoredMMIDs, c.after);
  }
}

// Each colour list holds its page's colours by their display names, in
// the colour table's order; the picker shows the first.
TEST_F(PrefsSheetTest, ColourListsHoldTheirPagesColours) {
  auto names = [](std::vector<int> indices) {
    std::vector<std::string> out;
    for (int i : indices) out.push_back(PrefsData::sm_colorInfo[i].label);
    return out;
  };
  struct Case {
    int page, list;
    std::vector<int> colours;
  } cases[] = {
      {prefsOrderBook, 600, {7, 16, 17, 21, 22, 24, 25, 26, 33, 34, 35, 36, 52, 74}},
      {prefsL2, 605, {8, 14, 27, 28, 29, 30, 31, 32, 68, 69}},
      {prefsL2, 600, {0, 1, 2, 3, 4, 5, 6, 18, 56, 57, 20, 101, 99, 100, 102}},
      {prefsGeneral, 600, {9, 19, 58, 59, 60, 65, 66, 67}},
      {prefsForex, 600, {75, 76, 77, 78, 79, 83, 84}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.list));
    // Gives the list's first colour a value to recognise, so the picker check below shows that it
    // follows selection 0.
    Data().colors[c.colours[0]] = RGB(1, 2, 3);
    ZorWindowState list;
    COLORREF shown = 0;
    Run(static_cast<enumPrefsPage>(c.page), [&](HWND sheet) {
      list = zorui::State(zortest::PageItem(sheet, c.list));
      // The Market Depth page has two lists, each with its own picker: 605 goes with 352 and 600
      // with 351.
      const int picker = c.list == 605 ? 352 : 351;
      // The permanent lookup returns the page's own object for the window; a temporary wrapper
      // would not be a CColorPicker and the cast would give null.
      shown = dynamic_cast<CColorPicker*>(CWnd::FromHandlePermanent(zortest::PageItem(sheet, picker)))->GetColor();
      zortest::Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(list.items, names(c.colours));
    EXPECT_EQ(list.selection, 0);
    EXPECT_EQ(shown, RGB(1, 2, 3));
  }
}

// The caption preview follows the chosen format.
TEST_F(PrefsSheetTest, TheCaptionPreviewShowsTheSampleAccountAsChosen) {
  const std::pair<int, const char*> cases[] = {{374, "...(12345678)..."}, {375, "...(GHIJ)..."},
                                               {376, "...(12345678;GHIJ)..."}, {373, "...(ABC;DEF;GHIJ;12345678)..."}};
  Run(prefsGeneral, [&](HWND sheet) {
    auto* preview = dynamic_cast<CAcctCaptionPreview*>(CWnd::FromHandlePermanent(zortest::PageItem(sheet, 388)));
    // A failed assertion leaves only this lambda, not the test, so the code after Run still
    // executes.
    ASSERT_NE(preview, nullptr);
    for (const auto& [radio, caption] : cases) {
      zorui::Click(zortest::PageItem(sheet, radio));
      EXPECT_EQ(preview->GetCaption(), caption);
      EXPECT_TRUE(preview->IsWindowEnabled()) << "lit while a format has the focus";
    }
    zorui::Click(zortest::PageItem(sheet, 241));
    // Clicking 241 takes the focus off the format buttons, and the preview goes grey again.
    EXPECT_FALSE(preview->IsWindowEnabled());
    zortest::Press(sheet, IDCANCEL);
  });
}

// An owner window that is gone leaves the sheet without a parent.
TEST_F(PrefsSheetTest, AGoneOwnerLeavesTheSheetWithoutAParent) {
  // The number must name no live window: ShowPropertySheetFor asks IsWindow and passes a null
  // parent when it fails.
  prefs->put_OwnerHwnd(0x7654321);
  // Starts non-null, so the null expected at the end can only come from the script's GetWindow
  // call.
  HWND owner = reinterpret_cast<HWND>(1);
  Run(prefsGeneral, [&](HWND sheet) {
    owner = GetWindow(sheet, GW_OWNER);
    zortest::Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(owner, nullptr);
}

// The keyboard starts on the page's first control, not on the header's
// page button: Space checks it.
TEST_F(PrefsSheetTest, TheKeyboardStartsOnThePage) {
  // Starting from 0, one press of Space on the right control must give 1.
  Data().showInCrv = 0;
  int focused = 0;
  Run(prefsGeneral, [&](HWND sheet) {
    focused = GetDlgCtrlID(GetFocus());
    zorui::Key(VK_SPACE);
    zortest::Press(sheet, ID_WIZFINISH);
  });
  // Control 211 can be first only while it is visible, which holds for host 0, Run's default; for
  // hosts 2 and 3 it is hidden.
  EXPECT_EQ(focused, 211);
  EXPECT_EQ(Data().showInCrv, 1);
}

// The spread meter's pickers edit their own colours.
TEST_F(PrefsSheetTest, FXMeterPickersWriteTheirColours) {
  // Each picker opens a colour dialog, which the second lambda answers with its running number as
  // red. The third picker, 400, must therefore leave RGB(3, 0, 0) in colorFXSMWide, and pickers
  // wired to each other's colours would show up as swapped numbers.
  const std::pair<int, int> pickers[] = {{395, colorFXSMNarrow}, {396, colorFXSMMedium}, {400, colorFXSMWide},
                                         {397, colorFXSMOther}};
  int n = 0;
  Run(
      prefsForex,
      [&](HWND sheet) {
        for (const auto& p : pickers) zorui::Click(zortest::PageItem(sheet, p.first));
        // Finish is needed here, since ShowPropertySheetFor copies the edited colours into the
        // data only for that result.
        zortest::Press(sheet, ID_WIZFINISH);
      },
      [&](HWND dialog) {
        ++n;
        zorui::Type(zorui::Find(dialog, IDC_COLOR_RED), std::to_string(n));
        zorui::Type(zorui::Find(dialog, IDC_COLOR_GREEN), "0");
        zorui::Type(zorui::Find(dialog, IDC_COLOR_BLUE), "0");
        zorui::Click(zorui::Find(dialog, IDOK));
      });
  for (size_t i = 0; i < std::size(pickers); ++i) EXPECT_EQ(Data().colors[pickers[i].second], RGB(i + 1, 0, 0));
}

// Checks the two conversions directly, without a sheet: from the stored list to the edit's text,
// and from typed text to the list to store.
TEST(MonitoredMMIDs, TheTextLeavesOutIslandAndFinishKeepsOnlyCleanNames) {
  EXPECT_EQ(MonitoredMMIDText({"ISLAND", "ARCA"}), "ARCA");
  EXPECT_EQ(MonitoredMMIDText({"ISLAND"}), "");
  EXPECT_EQ(MonitoredMMIDText({"NITE", "ISLAND", "ISLAND", "ARCA"}), "NITE,ARCA");
  // Lower-case abc and EDGE-X with its hyphen are dropped, ARCA loses the spaces around it, and A1
  // shows that digits are allowed.
  EXPECT_EQ(FilterMonitoredMMIDs("abc, ARCA ,EDGE-X,A1"), (std::vector<std::string>{"ARCA", "A1"}));
  EXPECT_EQ(FilterMonitoredMMIDs(",,NITE,"), (std::vector<std::string>{"NITE"})) << "no empty names";
}

// ISLAND is in the stored list but not in the text shown, and it is gone from the list after
// Finish, because the list is built anew from the typed text.
TEST_F(PrefsSheetTest, MarketDepthShowsAndWritesTheMonitoredList) {
  Data().monitoredMMIDs = {"ISLAND", "ARCA"};
  std::string shown;
  Run(prefsL2, [&](HWND sheet) {
    shown = zorui::State(zortest::PageItem(sheet, 389)).text;
    zorui::Type(zortest::PageItem(sheet, 389), "NITE, ARCA ,EDGE-X");
    zortest::Press(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(shown, "ARCA");
  // Of the three names typed, EDGE-X is dropped and ARCA is trimmed.
  EXPECT_EQ(Data().monitoredMMIDs, (std::vector<std::string>{"NITE", "ARCA"}));
}

// The notice comes with the click itself, not with Finish: the sheet is cancelled and the text has
// been read before that.
TEST_F(PrefsSheetTest, AutoCompleteChangeSaysItWaitsForARestart) {
  Data().symbolAutoComplete = 0;
  std::string first, title, second;
  Run(prefsGeneral, [&](HWND sheet) {
    zorui::Click(zortest::PageItem(sheet, 243));
    first = CBalloonHelp::ShowingText();
    title = CBalloonHelp::ShowingTitle();
    zorui::Click(zortest::PageItem(sheet, 243));  // back as it is: nothing to say
    second = CBalloonHelp::ShowingText();
    zortest::Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(title, "Please Note:");
  EXPECT_NE(first.find("may not take full effect until"), std::string::npos) << first;
  // The placeholder must have been replaced by the time the text is shown.
  EXPECT_EQ(first.find("$APPNAME$"), std::string::npos);
  (void)second;
}

}  // namespace
