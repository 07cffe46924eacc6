// What each command does to the document, its panels mirror, its menus and
// the charting control, as tables of commands and their effects.
#include <gtest/gtest.h>

#include "CChartEventInfo.h"
#include "CChartIDMgr.h"
#include "CChartPanel.h"
#include "CChartPanels.h"
#include "CChartPropertiesSeries.h"
#include "ChartCommandIDs.h"
#include "ChartPopupIDs.h"
#include "chart_doc_fixture.h"
#include "zorcommon/CBalloonHelp.h"
#include "ui/driver.h"
#include "zortest/control_host.h"

namespace {

using namespace chart_doc_test;

// Runs commands on a chart document by their ids and compares what they leave behind: the current
// span, the checked menu items, the mirror of panels, the template's entries and the calls
// recorded for the control. SetUp gives each test a fresh document with its interval, property and
// style commands in place. Calls() hands over the calls recorded since it was last asked, so a
// bare Calls() throws away those of the preparation, and Of() picks the calls of one name out of
// such a list. ChartIndicators builds on the same fixture and adds indicator commands while the
// test runs.
class ChartHandlers : public ChartDocTest {
 protected:
  void SetUp() override {
    ChartDocTest::SetUp();
    doc = MakeDoc();
    doc->InitializeCommandsIntervals();
    doc->InitializeCommandsProperties();
    // The styles as the control enumerates them to the view.
    const char* const styles[] = {CChartIDMgr::STYLE_CANDLESTICK,    CChartIDMgr::STYLE_POINT_AND_FIGURE,
                                  CChartIDMgr::STYLE_RENKO,          CChartIDMgr::STYLE_KAGI,
                                  CChartIDMgr::STYLE_THREE_LINE_BREAK, CChartIDMgr::STYLE_EQUIVOLUME,
                                  CChartIDMgr::STYLE_EQUIVOLUME_SHADOW, CChartIDMgr::STYLE_CANDLE_VOLUME};
    // The loop index becomes the style number, so the order of the names matters: Kagi is 3 and
    // Candle Volume is 7, numbers that the price style test expects again in put_PriceStyle.
    for (LONG style = 0; style < 8; ++style) doc->AddCommandChartStyle(style, styles[style]);
    // Drops whatever the set-up recorded, so that the first Calls() of a test returns only what
    // the test itself caused.
    Calls();
  }
  // The document is destroyed before the base fixture takes down its own part, so it does not
  // outlive what the base gave it.
  void TearDown() override {
    doc.reset();
    ChartDocTest::TearDown();
  }
  // The checked items of a menu, by id.
  std::vector<int> Checked(int popup) {
    CMatPtr<CChartPopupMenu> menu(nullptr);
    std::vector<int> ids;
    // A menu the document does not provide reads as one with nothing checked; an empty result does
    // not tell the two apart.
    if (!doc->GetPopupMenu(popup, &menu)) return ids;
    for (const auto& item : zorui::MenuItems(menu->GetHMenu()))
      if (item.checked) ids.push_back(static_cast<int>(item.id));
    return ids;
  }
  // Every checked period of the five period menus.
  std::vector<int> CheckedPeriods() {
    std::vector<int> all;
    // Counts through the popup ids, so the period menus must keep consecutive ids from kMinPeriods
    // to kMonthPeriods. The result is in menu order, which matters if more than one period were
    // marked.
    for (int popup = chart_menu::kMinPeriods; popup <= chart_menu::kMonthPeriods; ++popup)
      for (int id : Checked(popup)) all.push_back(id);
    return all;
  }
  std::unique_ptr<StringDataDoc> doc;
};

TEST_F(ChartHandlers, PeriodCommandsSetTheSpanAndMarkOnlyTheirPeriod) {
  const CChartDataMgr& mgr = *doc->GetDataMgr();
  // The interval ids double as types: 17449 is the minute type and also the command for it. Coming
  // from 1 Day, 17449 starts on period 1 and marks 17450, whereas 17476 and 17499 also end on
  // period 1 but leave no mark. The tick command 17575 has no period to mark at all.
  const struct {
    int id;
    int type, period;
    LONG span;  // -1: the initial span of the type
    int minRecords;
    std::vector<int> marked;
  } cases[] = {
      {17450, 17449, 1, -1, 360, {17450}},
      {17451, 17449, 5, -1, mgr.GetInitialSpanMin().GetMinimumChartRecCount(), {17451}},
      {17455, 17449, 60, -1, mgr.GetInitialSpanMin().GetMinimumChartRecCount(), {17455}},
      {17449, 17449, 1, 360, 360, {17450}},
      {17477, 17476, 1, -1, mgr.GetInitialSpanHour().GetMinimumChartRecCount(), {17477}},
      {17478, 17476, 4, -1, mgr.GetInitialSpanHour().GetMinimumChartRecCount(), {17478}},
      {17476, 17476, 1, -1, mgr.GetInitialSpanHour().GetMinimumChartRecCount(), {}},
      {17500, 17499, 1, -1, mgr.GetInitialSpanDay().GetMinimumChartRecCount(), {17500}},
      {17505, 17499, 30, -1, mgr.GetInitialSpanDay().GetMinimumChartRecCount(), {17505}},
      {17499, 17499, 1, -1, mgr.GetInitialSpanDay().GetMinimumChartRecCount(), {}},
      {17527, 17526, 1, -1, mgr.GetInitialSpanWeek().GetMinimumChartRecCount(), {17527}},
      {17549, 17548, 1, -1, mgr.GetInitialSpanMonth().GetMinimumChartRecCount(), {17549}},
      {17554, 17548, 24, -1, mgr.GetInitialSpanMonth().GetMinimumChartRecCount(), {17554}},
      {17575, 17575, 1, -1, mgr.GetInitialSpanTick().GetMinimumChartRecCount(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    doc->ExecuteCommand(17500, nullptr);  // from 1 Day, whose mark must go
    doc->ExecuteCommand(c.id, nullptr);
    const CChartDataSpan span = doc->GetCurSpan();
    EXPECT_EQ(span.GetIntervalType(), c.type);
    EXPECT_EQ(span.GetIntervalPeriod(), c.period);
    // Finds the expected first span by its interval type: for 17455 the type is 17449, so the
    // initial minute span is the one to compare with.
    CChartDataSpan initial;
    for (CChartDataSpan s : {mgr.GetInitialSpanMin(), mgr.GetInitialSpanHour(), mgr.GetInitialSpanDay(),
                             mgr.GetInitialSpanWeek(), mgr.GetInitialSpanMonth(), mgr.GetInitialSpanTick()})
      if (s.GetIntervalType() == c.type) initial = s;
    // Only the row for 17449 names a span of its own, 360; the others must have the length of the
    // initial span of their type.
    EXPECT_EQ(span.GetSpan(), c.span == -1 ? initial.GetSpan() : c.span);
    EXPECT_EQ(span.GetMinimumChartRecCount(), c.minRecords);
    // Compares the marks of all period menus at once, so a mark of 1 Day left over from the
    // command before would show up as an extra id.
    EXPECT_EQ(CheckedPeriods(), c.marked);
    // Starting afresh empties the control; nothing else is asked of it
    // before the data comes.
    for (const std::string& call : Calls()) EXPECT_EQ(call, "RemoveAllSeries()");
  }
}

TEST_F(ChartHandlers, WeekAndMonthKeepTheirPeriodButStartFromAnotherIntervalOnTheirFirstSpan) {
  doc->ExecuteCommand(17554, nullptr);
  // The chart already counts months here, 24 to a bar, so the general Month command has no
  // interval to change and must not fall back to period 1.
  doc->ExecuteCommand(17548, nullptr);
  EXPECT_EQ(doc->GetCurSpan().GetIntervalPeriod(), 24) << "Month on a month chart keeps its period";
  EXPECT_EQ(CheckedPeriods(), std::vector<int>{17554});
  // From minutes the span would still count minutes: a week chart asking
  // for no weeks. It starts on the first week span instead.
  doc->ExecuteCommand(17451, nullptr);
  // The chart was just put on 5 minutes, so the type really changes and the whole span is
  // replaced, not only its type.
  doc->ExecuteCommand(17526, nullptr);
  EXPECT_TRUE(doc->GetCurSpan() == doc->GetDataMgr()->GetInitialSpanWeek());
  EXPECT_EQ(CheckedPeriods(), std::vector<int>{17527});
  doc->ExecuteCommand(17451, nullptr);
  doc->ExecuteCommand(17548, nullptr);
  EXPECT_TRUE(doc->GetCurSpan() == doc->GetDataMgr()->GetInitialSpanMonth());
  EXPECT_EQ(CheckedPeriods(), std::vector<int>{17549});
}

TEST_F(ChartHandlers, RefreshDataMarksThePeriodOfTheCurrentSpanAndNothingWithoutAnInterval) {
  // Sets the span in the data manager, past the commands, so the menus know nothing of the 7 days
  // until the refresh marks 17503.
  doc->GetDataMgr()->SetCurSpan(CChartDataSpan(10, 17499, 7, 17499));
  doc->ExecuteCommand(17629, nullptr);
  EXPECT_EQ(CheckedPeriods(), std::vector<int>{17503});
  // An interval type of -1 matches no period. The refresh then leaves the earlier mark alone
  // instead of clearing it.
  doc->GetDataMgr()->SetCurSpan(CChartDataSpan(10, -1, 1, -1));
  doc->ExecuteCommand(17629, nullptr);
  EXPECT_EQ(CheckedPeriods(), std::vector<int>{17503}) << "no period to mark";
  // Covers both refreshes, since nothing has taken the calls since SetUp: neither of them touches
  // the control by itself.
  EXPECT_EQ(Calls(), Lines{});
}

TEST_F(ChartHandlers, PriceStylesSetTheirParametersThenTheStyleAndAreOneRadioSetWithThePeriods) {
  // Each parameter is written as its number and value. 17624, for example, must put 0 into
  // parameter 1 and 3 into parameter 2, and choose style 1; the first four commands put no
  // parameters.
  const struct {
    int id;
    Lines params;
    const char* style;
  } cases[] = {
      {17619, {}, "0"},
      {17620, {}, "7"},
      {17621, {}, "5"},
      {17622, {}, "6"},
      {17623, {"1, 1", "2, 1"}, "3"},
      {17624, {"1, 0", "2, 3"}, "1"},
      {17625, {"1, 1"}, "2"},
      {17626, {"1, 3"}, "4"},
  };
  CChartPanel* main = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Every pass begins with 1 Day marked, so the check after the style shows a mark being cleared
    // and not one that was never there.
    doc->ExecuteCommand(17500, nullptr);
    // The period starts the chart afresh, its mirror empty; the chart's
    // main panel as its data would make it.
    doc->GetPanelsMgr()->AddPanel(0, CChartPanels::NAME_MAIN, &main);
    // Drops the calls of the period command, leaving only those of the style to compare.
    Calls();
    doc->ExecuteCommand(c.id, nullptr);
    const Lines calls = Calls();
    EXPECT_EQ(Of(calls, "put_PriceStyleParam"), c.params);
    EXPECT_EQ(Of(calls, "put_PriceStyle"), Lines{c.style});
    EXPECT_EQ(Checked(chart_menu::kStyles), std::vector<int>{c.id});
    EXPECT_EQ(CheckedPeriods(), std::vector<int>{}) << "a style clears the period marks";
  }
  // Without a main panel the data of the interval comes again first, and
  // with it the mark of its period.
  doc->GetPanelsMgr()->RemovePanel(CChartPanels::NAME_MAIN);
  // No main panel is added after this period command, unlike in the loop, so the style has to
  // fetch the data first and both marks remain.
  doc->ExecuteCommand(17500, nullptr);
  doc->ExecuteCommand(17623, nullptr);
  EXPECT_EQ(Checked(chart_menu::kStyles), std::vector<int>{17623});
  EXPECT_EQ(CheckedPeriods(), std::vector<int>{17500});
  // The control tells of a removed object: only the candle price series clears the styles.
  CChartEventInfo removed(ChartEventKinds::evtObjectRemoved, doc.get());
  removed.SetObjectType(502);
  doc->SetEventInfo(removed);
  EXPECT_EQ(Checked(chart_menu::kStyles), std::vector<int>{17623});
  // The same event is sent again with only the object type changed, so the type alone decides
  // whether the style mark goes.
  removed.SetObjectType(501);
  doc->SetEventInfo(removed);
  EXPECT_EQ(Checked(chart_menu::kStyles), std::vector<int>{}) << "the candle series gone, no style is left";
}

TEST_F(ChartHandlers, AFailingStyleParameterStillSetsTheStyle) {
  // 17624 puts two parameters before style 1. Their failure must not end the command, or the chart
  // would keep its old style.
  control->InjectFailure(CComBSTR("PriceStyleParam"), 0, E_FAIL);
  doc->ExecuteCommand(17624, nullptr);
  EXPECT_EQ(Of(Calls(), "put_PriceStyle"), Lines{"1"});
  control->ClearFailures();
}

TEST_F(ChartHandlers, PropertyAndDrawingCommandsDriveTheControl) {
  CChartIDMgr::SetNextTrendLineID(0);
  // Only its presence counts: the fixed scale command reads a non-null argument as on and null as
  // off.
  CChartCommand argument(0, "");
  // The rows run in order on one document and build on each other: the second 17610 gets number
  // 0002 and 17611 ends the drawing that 17610 began. The -1 in the calls is VARIANT_TRUE.
  const struct {
    int id;
    CObject* argument;
    Lines calls;
  } cases[] = {
      {17600, nullptr, {"put_CrossHairs(-1)"}},
      {17601, nullptr, {"put_CrossHairs(0)"}},
      {17602, nullptr, {"put_DisplayInfoText(-1)"}},
      {17603, nullptr, {"put_DisplayInfoText(0)"}},
      {17608, &argument, {"put_FixedScale(-1)", "Update()"}},
      {17608, nullptr, {"put_FixedScale(0)", "Update()"}},
      {17610, nullptr, {"AddUserTrendLine(Trend line 0001)"}},
      {17610, nullptr, {"AddUserTrendLine(Trend line 0002)"}},
      {17611, nullptr, {"StopTrendLineDrawing()"}},
      {17628, nullptr, {"RemoveAllSeries()"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    doc->ExecuteCommand(c.id, c.argument);
    // Compares the complete list, so an additional call to the control fails the row as much as a
    // missing one.
    EXPECT_EQ(Calls(), c.calls);
    if (c.id == 17608) {
      EXPECT_EQ(doc->IsFixedScale(), c.argument != nullptr);
    }
    if (c.id == 17610) {
      EXPECT_TRUE(doc->IsDrawTrendLine());
    }
    if (c.id == 17611) {
      EXPECT_FALSE(doc->IsDrawTrendLine());
    }
  }
  // Each tool's flag follows its start and stop, also when the control fails.
  control->InjectFailure(CComBSTR(""), 0, E_FAIL);
  // Holds just the starting command of each tool; the stopping command is the next id, as 17611 is
  // for 17610.
  const struct {
    int start;
    BOOL (CChartDoc::*flag)() const;
  } tools[] = {{17610, &CChartDoc::IsDrawTrendLine},
               {17612, &CChartDoc::IsDrawHorizLine},
               {17614, &CChartDoc::IsDrawSpeedLine},
               {17616, &CChartDoc::IsDrawGannLine}};
  for (const auto& t : tools) {
    doc->ExecuteCommand(t.start, nullptr);
    // The flag is a pointer to a member function and unique_ptr has no ->* operator, hence the raw
    // pointer.
    EXPECT_TRUE((doc.get()->*t.flag)()) << t.start;
    doc->ExecuteCommand(t.start + 1, nullptr);
    EXPECT_FALSE((doc.get()->*t.flag)()) << t.start + 1;
  }
  control->ClearFailures();
}

TEST_F(ChartHandlers, BarStylesSetTheFourPriceSeriesButNotOnTicksNorWithoutSymbol) {
  zortest::ControlHost host;
  ShowWindow(host.hwnd, SW_SHOW);
  SetFocus(host.hwnd);
  // No symbol has been set yet, so the command must stop at the balloon and put no series type.
  doc->ExecuteCommand(17631, nullptr);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Please enter symbol into edit box");
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
  EXPECT_EQ(Of(Calls(), "put_SeriesType"), Lines{});
  doc->SetSymbol("IBM", nullptr);
  doc->ExecuteCommand(17500, nullptr);
  Calls();
  doc->ExecuteCommand(17631, nullptr);
  // The series are named after the symbol and the price field, so the symbol must be set before
  // the command can address them.
  EXPECT_EQ(Of(Calls(), "put_SeriesType"), (Lines{"IBM.open, 500", "IBM.high, 500", "IBM.low, 500", "IBM.close, 500"}));
  doc->ExecuteCommand(17630, nullptr);
  EXPECT_EQ(Of(Calls(), "put_SeriesType").size(), 4u);
  doc->ExecuteCommand(17575, nullptr);
  Calls();
  // The tick command's own calls were dropped just before, so the empty list speaks for the bar
  // style alone.
  doc->ExecuteCommand(17630, nullptr);
  EXPECT_EQ(Calls(), Lines{}) << "a tick chart has no bars";
  // The chart has no such series yet: the control's refusals were balloons.
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
}

TEST_F(ChartHandlers, RemoveObjectTakesTheRightClickedLineFromTheMirrorTheTemplateAndTheControl) {
  CChartPanel* main = nullptr;
  doc->GetPanelsMgr()->AddPanel(0, CChartPanels::NAME_MAIN, &main);
  for (const char* name : {"Trend line 0001", "Trend line 0002", "Trend line 0003"})
    doc->GetPanelsMgr()->AddTrendLine(CChartPanels::NAME_MAIN, name);
  // The command to remove takes no argument; the line clicked here is what it acts on, so the
  // click has to come first.
  doc->ProcessChartEventItemRightClick(SCX_OBJECT_TREND_LINE, "Trend line 0002");
  Calls();
  doc->ExecuteCommand(17433, nullptr);
  EXPECT_EQ(Of(Calls(), "Update").size(), 1u);
  CChartPanel* holder = nullptr;
  EXPECT_FALSE(doc->GetPanelsMgr()->GetPanelByObjectName("Trend line 0002", &holder));
  CMatPtr<CChartPropertiesLine> line(nullptr);
  // The template's entry must go along with the line, while the entry of 0001 stays, which shows
  // that just the clicked line was taken.
  EXPECT_FALSE(doc->GetChartProperties()->GetPropertiesLine("Trend line 0002", &line));
  EXPECT_TRUE(doc->GetChartProperties()->GetPropertiesLine("Trend line 0001", &line));
  // The others of its kind on the active panel go together.
  doc->ExecuteCommand(17434, nullptr);
  // No further click was made: the kind of object still comes from the click on 0002, although
  // that line is already gone.
  EXPECT_FALSE(doc->GetPanelsMgr()->GetPanelByObjectName("Trend line 0001", &holder));
  EXPECT_FALSE(doc->GetPanelsMgr()->GetPanelByObjectName("Trend line 0003", &holder));
}

}  // namespace

namespace {

using namespace chart_doc_test;

// Indicator commands get their ids from the document when they are added, so the tests look an id
// up by name instead of writing it down.
class ChartIndicators : public ChartHandlers {
 protected:
  // The command id of a new indicator command of that type and name.
  int AddIndicatorCommand(LONG type, const char* name) {
    doc->AddCommandIndicator(type, name);
    int id = -1;
    CChartDoc::CommandIterator it = doc->GetIteratorCommandsIndicator();
    // Walks all indicator commands without stopping, so the last one of that name wins; an unknown
    // name gives -1.
    while (it.HasNext()) {
      const CMatPtr<CChartCommand>& c = *it.Next();
      if (c->GetName() == name) id = c->GetID();
    }
    return id;
  }
  BOOL HasSeriesEntry(const char* name) {
    CMatPtr<CChartPropertiesSeries> entry(nullptr);
    return doc->GetChartProperties()->GetPropertiesSeries(name, &entry);
  }
  // Closes every balloon on the screen, so that the text checked in a later pass belongs to that
  // pass.
  void CloseBalloons() {
    for (HWND w : zorui::TopLevelWindows())
      if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
  }
};

TEST_F(ChartIndicators, APriceIndicatorGoesOnTheMainPanelAnotherOnAPanelOfItsOwnEachWithItsSeriesEntry) {
  CChartPanel* main = nullptr;
  doc->GetPanelsMgr()->AddPanel(0, CChartPanels::NAME_MAIN, &main);
  // Type 0 stands for the indicators drawn over the prices and type 8 for those that need a panel
  // of their own.
  const int average = AddIndicatorCommand(0, "Simple Moving Average");
  const int rsi = AddIndicatorCommand(8, "Relative Strength Index");
  Calls();
  doc->ExecuteCommand(average, nullptr);
  const Lines calls = Calls();
  // The control reports no indicator of this type yet, so the first one gets the plain name
  // without a number.
  EXPECT_EQ(Of(calls, "GetIndicatorCountByType"), Lines{"0"});
  EXPECT_EQ(Of(calls, "Update").size(), 1u);
  EXPECT_TRUE(HasSeriesEntry("Simple Moving Average"));
  CChartPanel* holder = nullptr;
  ASSERT_TRUE(doc->GetPanelsMgr()->GetPanelByObjectName("Simple Moving Average", &holder));
  EXPECT_EQ(holder, main);
  EXPECT_EQ(doc->GetPanelCount(), 1);
  // More of the same type are numbered by the count the control has.
  for (const char* name : {"Simple Moving Average 1", "Simple Moving Average 2"}) {
    SCOPED_TRACE(name);
    // With one such indicator present the name ends in 1, with two in 2; all of them share the
    // main panel.
    doc->ExecuteCommand(average, nullptr);
    EXPECT_TRUE(HasSeriesEntry(name));
    ASSERT_TRUE(doc->GetPanelsMgr()->GetPanelByObjectName(name, &holder));
    EXPECT_EQ(holder, main);
  }
  EXPECT_TRUE(HasSeriesEntry("Simple Moving Average")) << "the first keeps its name";

  doc->ExecuteCommand(rsi, nullptr);
  EXPECT_TRUE(HasSeriesEntry("Relative Strength Index"));
  EXPECT_EQ(doc->GetPanelCount(), 2) << "a panel of its own";
  ASSERT_TRUE(doc->GetPanelsMgr()->GetPanelByObjectName("Relative Strength Index", &holder));
  EXPECT_NE(holder, main);
}

TEST_F(ChartIndicators, AFailedStepShowsWhyAndLeavesNoneOfTheIndicatorBehind) {
  zortest::ControlHost host;
  ShowWindow(host.hwnd, SW_SHOW);
  SetFocus(host.hwnd);
  CChartPanel* main = nullptr;
  doc->GetPanelsMgr()->AddPanel(0, CChartPanels::NAME_MAIN, &main);
  // The two types take different ways, onto the main panel and onto a new one, and both have to be
  // undone.
  for (LONG type : {LONG{0}, LONG{8}}) {
    SCOPED_TRACE(type);
    const int id = AddIndicatorCommand(type, type == 0 ? "Average" : "Oscillator");
    // Taken before the command: with the main panel alone it is 1, and an oscillator's panel left
    // behind would make it 2.
    const int panels = doc->GetPanelCount();
    control->InjectFailure(CComBSTR("Update"), 0, E_FAIL);
    doc->ExecuteCommand(id, nullptr);
    // Lifted before the checks, so the failure meets the command only and not the next pass's
    // preparation.
    control->ClearFailures();
    EXPECT_EQ(CBalloonHelp::ShowingText(), "Indicator has already been added");
    CloseBalloons();
    EXPECT_FALSE(HasSeriesEntry(type == 0 ? "Average" : "Oscillator"));
    CChartPanel* holder = nullptr;
    EXPECT_FALSE(doc->GetPanelsMgr()->GetPanelByObjectName(type == 0 ? "Average" : "Oscillator", &holder));
    EXPECT_EQ(doc->GetPanelCount(), panels) << "the indicator's own panel went too";
  }
}

}  // namespace
