// The mirror kept in step with a real charting control: what it asks of
// the control (its call log), what the control's events tell it, dotted
// symbols, and the control's failures.
#include <gtest/gtest.h>

#include <cmath>

#include <zortest/chart_control_doc.h>
#include <zortest/chart_events.h>

#include "CChartIDMgr.h"
#include "CChartPanelsMgr.h"
#include "layout.h"
#include "ui/driver.h"

namespace {

using Lines = std::vector<std::string>;

// The document with its mirror, its control's events handed to the mirror
// as the chart's view and document hand them on.
class MirrorTest : public ::testing::Test {
 protected:
  // Puts the symbol in before a test adds series, then reads the call log once. Reading the log
  // also empties it, which the tests rely on: a later comparison lists just the calls made since
  // the previous read.
  void SetUp() override {
    events = std::make_unique<zortest::ChartEvents>(doc.object->GetUnknown());
    events->onEvent = [this](const std::string& line) { Dispatch(mgr, line); };
    doc.chart->PutSymbol(symbol);
    doc.Calls();
  }

  // Turns a logged event line back into a call on the mirror: "SeriesMoved(X.volume, 1, 0)"
  // becomes OnMoveSeries("X.volume", 1, 0). The mirror is a parameter so that a test can send the
  // events to a second one. Event names outside the four below are dropped.
  static void Dispatch(CChartPanelsMgr& mgr, const std::string& line) {
    const size_t open = line.find('(');
    const std::string name = line.substr(0, open);
    Lines args;
    // The length leaves out both parentheses: everything up to and including the opening one, and
    // the closing one at the end.
    std::string rest = line.substr(open + 1, line.size() - open - 2);
    // Splits at ", " and steps over both characters. An event without arguments still gives one
    // empty string, so args[0] exists. A series name that held ", " itself would be split in two.
    for (size_t start = 0, end; start <= rest.size(); start = end + 2) {
      end = rest.find(", ", start);
      if (end == std::string::npos) end = rest.size();
      args.push_back(rest.substr(start, end - start));
      if (end == rest.size()) break;
    }
    if (name == "EnumSeries") mgr.OnEnumSeries(args[0].c_str(), std::stoi(args[1]), std::stoi(args[2]));
    else if (name == "DeleteSeries") mgr.OnDeleteSeries(args[0].c_str());
    else if (name == "EnumPanelObject") mgr.OnEnumPanelObject(args[0].c_str(), std::stoi(args[1]));
    else if (name == "SeriesMoved") mgr.OnMoveSeries(args[0].c_str(), std::stoi(args[1]), std::stoi(args[2]));
  }

  // A price chart made through the mirror: candles on main, the volume
  // panel below.
  void MakeChart() {
    // The names come from the fixture's symbol, so a test that wants another symbol sets it before
    // calling this.
    CChartSeriesName names(symbol.c_str());
    mgr.AddPanel("main", nullptr);
    mgr.AddSeries(SCX_SERIES_CANDLE, "main", names);
    mgr.AddPanel(names["volume"], nullptr);
    mgr.AddSeries(SCX_SERIES_VOLUME, names["volume"], names);
  }
  Lines Mirror() { return Mirror(mgr); }
  // Writes a panel as one line of text, its name and index followed by its objects as name/type,
  // for example "X.volume@1: X.volume/503". One comparison thus checks panel order, indexes,
  // object order and types together. A panel without objects ends at the colon.
  static Lines Mirror(CChartPanelsMgr& mirror) {
    Lines out;
    for (auto panels = mirror.GetIteratorPanels(); panels.HasNext();) {
      CChartPanel* p = *panels.Next();
      std::string line = p->GetName() + "@" + std::to_string(p->GetIndex()) + ":";
      for (auto it = p->GetIteratorObjects(); it.HasNext();) {
        const CMatPtr<CChartPanelObject>& o = *it.Next();
        line += " " + o->GetName() + "/" + std::to_string(o->GetType());
      }
      out.push_back(line);
    }
    return out;
  }
  // The names of the document's stored series properties, in stored order. They are a list apart
  // from the mirror, so the tests check them separately.
  Lines SeriesEntries() {
    Lines out;
    for (auto it = doc.GetChartProperties()->GetIteratorPropertiesSeries(); it.HasNext();)
      out.push_back((*it.Next())->GetName());
    return out;
  }

  std::string symbol = "X";
  // Declared before mgr and events, which are built on it. Members are destroyed in reverse order,
  // so the event receiver goes first, then the mirror it calls, and the document last.
  zortest::ChartControlDoc doc;
  CChartPanelsMgr mgr{&doc};
  std::unique_ptr<zortest::ChartEvents> events;
};

TEST_F(MirrorTest, SeriesAndPanelsAreAddedToTheControlAndTheMirror) {
  MakeChart();
  CChartPanel* rsi = nullptr;
  mgr.AddPanel("Relative Strength Index", &rsi);
  ASSERT_NE(rsi, nullptr);
  EXPECT_TRUE(mgr.AddIndicator(8, "Relative Strength Index", "Relative Strength Index"));
  EXPECT_TRUE(mgr.AddIndicator(0, "main", "Simple Moving Average"));
  // The candle becomes four series, asked for as open, high, low and close once their panel
  // exists. The indicator goes to panel 1 although its panel was the third one made, because the
  // volume panel moves down to 2.
  EXPECT_EQ(doc.Calls(), (Lines{"AddChartPanel()", "AddSeries(X.open, 501, 0)", "AddSeries(X.high, 501, 0)",
                                "AddSeries(X.low, 501, 0)", "AddSeries(X.close, 501, 0)", "AddChartPanel()",
                                "AddSeries(X.volume, 503, 1)", "AddChartPanel()",
                                "AddIndicatorSeries(8, Relative Strength Index, 1, -1)",
                                "AddIndicatorSeries(0, Simple Moving Average, 0, -1)"}));
  EXPECT_EQ(Mirror(), (Lines{"main@0: Simple Moving Average/497 X.close/501 X.high/501 X.low/501 X.open/501",
                             "Relative Strength Index@1: Relative Strength Index/497", "X.volume@2: X.volume/503"}));
  // The control agrees on where each series is.
  for (auto it = mgr.GetIteratorSeries(); it.HasNext();) {
    // Compares the index stored in the mirror's object with the panel the control's model has the
    // series on; equal text from Mirror() alone would not show that the two sides agree.
    const CMatPtr<CChartPanelObject>& o = *it.Next();
    EXPECT_EQ(doc.object->Model().FindSeries(o->GetName())->panel, static_cast<size_t>(o->GetPanelIndex()))
        << o->GetName();
  }
  Lines indicators;
  for (auto it = mgr.GetIteratorIndicators(); it.HasNext();) indicators.push_back((*it.Next())->GetName());
  // Indicators come in panel order, not in the order they were added: the average on panel 0
  // precedes the index on panel 1, though it was added after it.
  EXPECT_EQ(indicators, (Lines{"Simple Moving Average", "Relative Strength Index"}));
  EXPECT_TRUE(mgr.HasIndicators());
  // One name is given but four are counted, as the candle's four series share type 501. An unknown
  // name counts as zero.
  EXPECT_EQ(mgr.GetCountObjectType("X.close", 501), 4);
  EXPECT_EQ(mgr.GetCountObjectType("nothing", 501), 0);
  EXPECT_TRUE(doc.TakeErrors().empty());
}

TEST_F(MirrorTest, AMirrorRebuiltFromTheControlHoldsTheSame) {
  MakeChart();
  mgr.AddPanel("Relative Strength Index", nullptr);
  mgr.AddIndicator(8, "Relative Strength Index", "Relative Strength Index");
  mgr.AddIndicator(0, "main", "Simple Moving Average");
  const Lines built = Mirror();

  CChartPanelsMgr rebuilt(&doc);
  // The events must go to the new mirror before it asks for the listing, since its objects arrive
  // through the EnumSeries events that the listing raises.
  events->onEvent = [&](const std::string& line) { Dispatch(rebuilt, line); };
  rebuilt.InitSeriesObjectsFromChart();
  EXPECT_FALSE(rebuilt.IsSyncToChart());
  EXPECT_EQ(rebuilt.GetSymbol(), "X");
  EXPECT_EQ(Mirror(rebuilt), built);
  // The rebuilt mirror asked nothing more of the control than the listing.
  EXPECT_EQ(doc.Calls().back(), "EnumSeries()");
  // The volume and the two indicators have property entries after the listing; the four price
  // series have none.
  EXPECT_EQ(SeriesEntries(), (Lines{"X.volume", "Relative Strength Index", "Simple Moving Average"}));
}

// A dotted symbol keeps its series names: the mirror takes the symbol up
// to the last "." and knows its volume panel.
TEST_F(MirrorTest, ADottedSymbolKeepsItsSeriesNames) {
  // SetUp has already given the control "X", so both the fixture's symbol, which MakeChart reads,
  // and the control's are replaced before a series is made.
  symbol = "BRK.B";
  doc.chart->PutSymbol(symbol);
  MakeChart();
  // Emptying the mirror's symbol leaves the names of its objects alone, as the comparison after it
  // shows.
  mgr.SetSymbol("");
  const Lines built = Mirror();
  EXPECT_EQ(built, (Lines{"main@0: BRK.B.close/501 BRK.B.high/501 BRK.B.low/501 BRK.B.open/501",
                          "BRK.B.volume@1: BRK.B.volume/503"}));
  CChartPanelsMgr rebuilt(&doc);
  events->onEvent = [&](const std::string& line) { Dispatch(rebuilt, line); };
  rebuilt.InitSeriesObjectsFromChart();
  // Cutting at the first "." would give "BRK" here.
  EXPECT_EQ(rebuilt.GetSymbol(), "BRK.B");
  EXPECT_EQ(Mirror(rebuilt), built);
  // A new panel goes above the volume panel, in the control and the mirror.
  rebuilt.AddPanel("MACD", nullptr);
  // MACD takes index 1 and the volume panel goes from 1 to 2. The control's model is asked as well
  // below, because a mirror that renumbered on its own would still read "@2".
  rebuilt.AddIndicator(9, "MACD", "MACD");
  EXPECT_EQ(Mirror(rebuilt).back(), "BRK.B.volume@2: BRK.B.volume/503");
  EXPECT_EQ(doc.object->Model().FindSeries("BRK.B.volume")->panel, 2u);
}

TEST_F(MirrorTest, RemovedSeriesLeaveTheMirrorAsTheControlReportsThem) {
  MakeChart();
  mgr.AddPanel("Relative Strength Index", nullptr);
  mgr.AddIndicator(8, "Relative Strength Index", "Relative Strength Index");
  // The entry is put in by hand so that the empty list further down shows the removal taking it
  // along.
  doc.GetChartProperties()->AddPropertiesSeries(
      CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(&doc, "Relative Strength Index")));
  doc.Calls();
  mgr.RemoveObject(SCX_SERIES_INDICATOR, "Relative Strength Index");
  EXPECT_EQ(doc.Calls(), Lines{"RemoveSeries(Relative Strength Index)"});
  // The indicator's panel lost its last object and went with it, so the volume panel moves up from
  // 2 to 1.
  EXPECT_EQ(Mirror(), (Lines{"main@0: X.close/501 X.high/501 X.low/501 X.open/501", "X.volume@1: X.volume/503"}));
  EXPECT_TRUE(SeriesEntries().empty());
  // A candle goes whole, whichever of its series is named.
  mgr.RemoveObject(SCX_SERIES_CANDLE, "X.high");
  // The four removals follow the mirror's own order, which is by name: close, high, low, open.
  EXPECT_EQ(doc.Calls(), (Lines{"RemoveSeries(X.close)", "RemoveSeries(X.high)", "RemoveSeries(X.low)",
                                "RemoveSeries(X.open)"}));
  EXPECT_EQ(Mirror(), (Lines{"X.volume@0: X.volume/503"}));
  // The last one: the mirror is then cleared.
  mgr.RemoveObject(SCX_SERIES_VOLUME, "X.volume");
  // Removing the last series is followed by a clearing of the whole control, which leaves it
  // without panels too.
  EXPECT_EQ(doc.Calls(), (Lines{"RemoveSeries(X.volume)", "RemoveAllSeries()"}));
  EXPECT_TRUE(mgr.IsEmpty());
  EXPECT_EQ(doc.object->Model().PanelCount(), 0u);
  // Neither a horizontal line nor a series type for all.
  mgr.RemoveObject(SCX_OBJECT_HORIZONTAL_LINE, "Horiz line 0001");
  mgr.RemoveAllObjects(SCX_SERIES_CANDLE);
  EXPECT_TRUE(doc.Calls().empty());
}

TEST_F(MirrorTest, LinesComeFromTheControlsPanelAndKeepTheirEntries) {
  MakeChart();
  // The lines are put straight into the control, so the mirror knows nothing of them until it
  // enumerates a panel; the zero that follows confirms it.
  doc.chart->PutPropertiesObjectsXML(
      "<ZORChartObjects>"
      "<Line Name=\"Trend line 0002\" Type=\"604\" Panel=\"0\" Date1=\"2454466.5\" Value1=\"1\"/>"
      "<Line Name=\"Trend line 0010\" Type=\"604\" Panel=\"0\" Date1=\"2454466.5\" Value1=\"2\"/>"
      "<Line Name=\"Gann line 0003\" Type=\"607\" Panel=\"0\" Date1=\"2454466.5\" Value1=\"2\"/>"
      "<Line Name=\"Speed line 0004\" Type=\"606\" Panel=\"1\" Date1=\"2454466.5\" Value1=\"2\"/>"
      "</ZORChartObjects>");
  EXPECT_EQ(mgr.GetMaxObjectNameSuffix(SCX_OBJECT_TREND_LINE), 0);
  mgr.SetActivePanelIdx(0);
  mgr.EnumPanelObjects(0);
  EXPECT_EQ(Mirror().front(),
            "main@0: Gann line 0003/607 Trend line 0002/604 Trend line 0010/604 X.close/501 X.high/501 X.low/501 "
            "X.open/501");
  // The highest number counts, not the number of lines: 0002 and 0010 give 10.
  EXPECT_EQ(mgr.GetMaxObjectNameSuffix(SCX_OBJECT_TREND_LINE), 10);
  EXPECT_EQ(mgr.GetMaxObjectNameSuffix(SCX_OBJECT_GANN_LINE), 3);
  EXPECT_EQ(mgr.GetMaxObjectNameSuffix(SCX_OBJECT_SPEED_LINE), 0);  // on panel 1, not enumerated
  // New lines are numbered after them.
  EXPECT_EQ(CChartIDMgr::GetNextTrendLineName(), "Trend line 0011");
  EXPECT_EQ(CChartIDMgr::GetNextGannLineName(), "Gann line 0004");
  EXPECT_EQ(CChartIDMgr::GetNextSpeedLineName(), "Speed line 0001");
  CMatPtr<CChartPropertiesLine> entry(nullptr);
  ASSERT_TRUE(doc.GetChartProperties()->GetPropertiesLine("Trend line 0010", &entry));
  // The entry is the stored object itself and not a copy, so setting its colour changes the
  // document's properties.
  entry->m_lineColor.SetVal(0x00FFFF);
  // Enumerated again, the line keeps the colour its entry was given.
  mgr.EnumPanelObjects(0);
  CMatPtr<CChartPropertiesLine> again(nullptr);
  ASSERT_TRUE(doc.GetChartProperties()->GetPropertiesLine("Trend line 0010", &again));
  EXPECT_EQ(again->m_lineColor.GetVal(), 0x00FFFFu);

  doc.Calls();
  // Removing a line takes three things: the control's object, the mirror's and the property entry.
  // The other trend line stays, hence the count of one.
  mgr.RemoveObject(SCX_OBJECT_TREND_LINE, "Trend line 0002");
  EXPECT_EQ(doc.Calls(), Lines{"RemoveObject(604, Trend line 0002)"});
  EXPECT_FALSE(doc.GetChartProperties()->GetPropertiesLine("Trend line 0002", nullptr));
  EXPECT_EQ(mgr.GetCountObjectType("Trend line 0010", 601), 1);
  // Every gann line of the active panel.
  mgr.RemoveAllObjects(SCX_OBJECT_GANN_LINE);
  EXPECT_EQ(doc.Calls(), Lines{"RemoveObject(607, Gann line 0003)"});
  // The log shows only that the removal was asked for; the model shows that it happened.
  EXPECT_EQ(doc.object->Model().FindLine("Gann line 0003"), nullptr);
}

TEST_F(MirrorTest, AMovedSeriesChangesPanelAndLeavesTheTemplate) {
  MakeChart();
  mgr.AddPanel("Relative Strength Index", nullptr);
  mgr.AddIndicator(8, "Relative Strength Index", "Relative Strength Index");
  doc.GetChartProperties()->AddPropertiesSeries(
      CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(&doc, "Relative Strength Index")));
  // Calls the event handler directly, as if the control had reported a move from panel 1 to panel
  // 0. The panel left empty disappears, the volume panel goes from 2 to 1, and the series'
  // property entry is dropped.
  mgr.OnMoveSeries("Relative Strength Index", 1, 0);
  EXPECT_EQ(Mirror(), (Lines{"main@0: Relative Strength Index/497 X.close/501 X.high/501 X.low/501 X.open/501",
                             "X.volume@1: X.volume/503"}));
  EXPECT_TRUE(SeriesEntries().empty());
  // With two panels left, 5 is out of range and the panel count stays as it was.
  mgr.MoveSeries("Relative Strength Index", 0, 5);  // no such panel
  EXPECT_EQ(Mirror().size(), 2u);
}

// The user drags the volume series into the price panel: the control's
// SeriesMoved brings the mirror along.
TEST_F(MirrorTest, ASeriesTheUserMovesMovesInTheMirror) {
  MakeChart();
  doc.GetChartProperties()->AddPropertiesSeries(
      CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(&doc, "X.volume")));
  doc.chart->AppendValuesStart();
  // Thirty bars give the layout something to place and the drag something to hit. Prices run from
  // 20 to 24 and volumes from 1000 to 1290.
  for (int d = 0; d < 30; ++d) {
    for (const char* s : {"X.open", "X.high", "X.low", "X.close"}) doc.chart->AppendValue(s, 2454466.5 + d, 20 + d % 5);
    doc.chart->AppendValue("X.volume", 2454466.5 + d, 1000 + 10 * d);
  }
  doc.chart->AppendValuesStop();
  // A window class can be registered once per process under one name, so the static keeps the
  // first result when the test is repeated.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); };
    wc.lpszClassName = "MirrorTestHost";
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND host = CreateWindowEx(0, "MirrorTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                             nullptr, nullptr);
  const RECT r{0, 0, 600, 400};
  HWND hwnd = nullptr;
  ASSERT_EQ(doc.object->CreateControlWindow(host, 269, &r, &hwnd), S_OK);
  stockchart::IndicatorCache indicators;
  // Laid out at the size of the host window, 600 by 400, so that the computed points fall on what
  // the control draws.
  const stockchart::Layout l(doc.object->Model(), indicators, SIZE{600, 400});
  const LONG x = static_cast<LONG>(std::lround(l.XOf(15)));
  // Bar 15 has volume 1000 + 150 = 1150; aiming at 1100 lands inside the bar, clear of its top
  // edge.
  const POINT bar{x, static_cast<LONG>(std::lround(l.panels[1].YOf(1000 + 10 * 15 - 50)))};
  // 15 % 5 is 0, so the price at bar 15 is 20 and the drop point lies within the price panel's
  // range.
  const POINT price{x, static_cast<LONG>(std::lround(l.panels[0].YOf(20)))};
  ASSERT_TRUE(zorui::Drag(hwnd, bar, price));
  // The volume series was alone on its panel, so the move leaves one panel in the mirror and,
  // below, in the control.
  EXPECT_EQ(Mirror(), (Lines{"main@0: X.close/501 X.high/501 X.low/501 X.open/501 X.volume/503"}));
  EXPECT_EQ(doc.object->Model().PanelCount(), 1u);
  EXPECT_TRUE(SeriesEntries().empty());
  // Destroying the host also destroys the control's child window, while the document behind it
  // still exists.
  DestroyWindow(host);
}

TEST_F(MirrorTest, TheActivePanelIsTheControlsAfterARightClick) {
  MakeChart();
  doc.chart->PutActivePanel(1);
  // The mirror asks the control for its active panel here, so a panel chosen in the control alone
  // becomes known.
  mgr.OnRButtonUp();
  CChartPanel* active = nullptr;
  ASSERT_TRUE(mgr.GetActivePanel(&active));
  EXPECT_EQ(active->GetName(), "X.volume");
  // The control moves on to panel 0 but the reading fails. The mirror keeps its former index, 1,
  // and the error is logged, not shown.
  doc.Fail("get_ActivePanel");
  doc.chart->PutActivePanel(0);
  mgr.OnRButtonUp();
  EXPECT_EQ(mgr.GetActivePanelIdx(), 1);
  const Lines errors = doc.TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 tests the start of the text only; what follows the colon is left open.
  EXPECT_EQ(errors[0].rfind("logged: Injected failure of get_ActivePanel@ChartDoc:", 0), 0u) << errors[0];
}

TEST_F(MirrorTest, ClearingEmptiesControlMirrorAndTemplate) {
  MakeChart();
  doc.GetChartProperties()->AddPropertiesSeries(
      CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(&doc, "X.volume")));
  // Set beforehand so that its return to FALSE can be seen as the work of Clear.
  doc.indicatorDlgShown = TRUE;
  doc.Calls();
  mgr.Clear();
  // A single call to the control empties it; the series are not removed one by one. The symbol,
  // the property entries and the dialog flag are reset besides.
  EXPECT_EQ(doc.Calls(), Lines{"RemoveAllSeries()"});
  EXPECT_TRUE(mgr.IsEmpty());
  EXPECT_EQ(mgr.GetSymbol(), "");
  EXPECT_FALSE(doc.GetChartProperties()->HasSeriesProperties());
  EXPECT_FALSE(doc.indicatorDlgShown);
  EXPECT_EQ(doc.object->Model().PanelCount(), 0u);
}

// What the control refuses is not recorded, so the mirror stays in step;
// the error is shown or logged, and the rest goes on.
TEST_F(MirrorTest, WhatTheControlRefusesIsNotRecorded) {
  doc.Fail("AddChartPanel");
  CChartPanel* panel = nullptr;
  mgr.AddPanel("main", &panel);
  // The out pointer stays null after a refusal, so a caller can tell from it that no panel was
  // made.
  EXPECT_EQ(panel, nullptr);
  EXPECT_TRUE(mgr.IsEmpty());
  EXPECT_EQ(doc.TakeErrors(), Lines{"shown: Injected failure of AddChartPanel"});

  // The injected failure was used up by one call, so the same panel can now be added.
  mgr.AddPanel("main", nullptr);
  // The second AddSeries fails. The order is open, high, low, close, so "X.high" is the one
  // missing, and the two after it are still added.
  doc.Fail("AddSeries", 2);
  CChartSeriesName names("X");
  mgr.AddSeries(SCX_SERIES_CANDLE, "main", names);
  EXPECT_EQ(Mirror(), (Lines{"main@0: X.close/501 X.low/501 X.open/501"}));
  Lines errors = doc.TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  // A refused series is logged, while a refused panel or indicator is shown to the user.
  EXPECT_EQ(errors[0].rfind("logged: Injected failure of AddSeries@ChartDoc:", 0), 0u) << errors[0];

  doc.Fail("AddIndicatorSeries");
  EXPECT_FALSE(mgr.AddIndicator(0, "main", "Simple Moving Average"));
  EXPECT_FALSE(mgr.HasIndicators());
  EXPECT_EQ(doc.TakeErrors(), Lines{"shown: Injected failure of AddIndicatorSeries"});
  // An unknown panel name is turned down without an error being shown or logged.
  EXPECT_FALSE(mgr.AddIndicator(0, "no panel", "Simple Moving Average"));
  EXPECT_TRUE(doc.TakeErrors().empty());
}

}  // namespace
