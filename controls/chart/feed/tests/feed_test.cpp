// The chart document fed by a scripted history manager into a real
// charting control in a view window: the first load, earlier data at the
// left edge, live bars, the visible range across inserts, failed requests
// retried on the test's timer clock, the window's events and the texts the
// container is told.
#include <gtest/gtest.h>

#include <memory>

#include <zortest/box_recorder.h>
#include <zortest/chart_calls.h>
#include <zortest/fake_settings.h>
#include <zortest/pump_until.h>
#include <zortest/scripted_hist_mgr.h>
#include <zortest/snapshot.h>
#include <zortest/temp_dir.h>
#include <zortest/time_zone.h>

#include "CChartData.h"
#include "CChartDoc.h"
#include "CChartMgr.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartView.h"
#include "CChartViewEvents.h"
#include "CStockChartX.h"
#include "ChartIntervalTypes.h"
#include "com/bstr.h"
#include "ui/driver.h"
#include "win/timer_clock.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBalloonHelp.h"

namespace {

using Lines = std::vector<std::string>;
constexpr SIZE kClient{640, 400};

// A document that keeps what it tells the container and whose toolbar's
// line tool the test switches.
class RecordingDoc : public CChartDoc {
 public:
  void FireOnIntervalChanged(const std::string& text) override { told.push_back(text); }
  Lines told;
  BOOL lineDrawing = FALSE;

 protected:
  BOOL IsToolBarLineDrawing() override { return lineDrawing; }
};

class ChartFeedTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    CChartPropertiesCollMgr::Inst();
    hist = zortest::CScriptedHistMgr::Make();
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    prefs->chartDir = folder.path();
    ptrs.m_spPrefs = prefs;
    ptrs.m_spPrefsPriv = prefs;
    ptrs.m_spHistMgr = hist;
    CActiveXDocControl::tsm_ComPtrs = &ptrs;
    ASSERT_EQ(CComObject<CStockChartX>::CreateInstance(&control), S_OK);
    control->AddRef();
    host = CreateWindowEx(0, "STATIC", "chart", WS_POPUP, 0, 0, kClient.cx, kClient.cy, nullptr, nullptr, nullptr,
                          nullptr);
    ASSERT_NE(host, nullptr);
    view = new CChartView;  // goes with its window
    ASSERT_TRUE(view->Create(CWnd::FromHandle(host), RECT{0, 0, kClient.cx, kClient.cy}, 1));
    HWND chartWindow = nullptr;
    const RECT r{0, 0, kClient.cx, kClient.cy};
    ASSERT_EQ(control->CreateControlWindow(view->GetSafeHwnd(), 269, &r, &chartWindow), S_OK);
    ASSERT_TRUE(view->SetChartControl(control->GetUnknown()));
    doc = std::make_unique<RecordingDoc>();
    view->SetDocument(doc.get());
    doc->SetSymbol("IBM", nullptr);
    // The window's size as the view reports it.
    CChartEventInfo size(ChartEventKinds::evtChartWindowSizeChanged, view);
    size.SetValue1(kClient.cx);
    size.SetValue2(kClient.cy);
    doc->SetEventInfo(size);
  }
  void TearDown() override {
    // The error balloons a test left open.
    for (HWND w : zorui::TopLevelWindows())
      if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
    SetTimerClock(nullptr);
    view->SetDocument(nullptr);
    DestroyWindow(host);
    doc.reset();
    CActiveXDocControl::tsm_ComPtrs = nullptr;
    ptrs.m_spPrefs = nullptr;
    ptrs.m_spPrefsPriv = nullptr;
    ptrs.m_spHistMgr = nullptr;
    control->Release();
    prefs->Release();
    hist.Release();
    CoUninitialize();
  }

  // `count` one-minute bars ending at 15:59 New York time on 2 June 2008.
  static std::vector<zortest::ScriptedHistRecord> Minutes(int count, int endMinuteOfDay = 15 * 60 + 59) {
    std::vector<zortest::ScriptedHistRecord> out;
    for (int i = count - 1; i >= 0; --i) {
      const int minute = endMinuteOfDay - i;
      zortest::ScriptedHistRecord r;
      r.epoch = Epoch(2, minute / 60, minute % 60);
      r.open = 100 + (i % 7);
      r.high = r.open + 2;
      r.low = r.open - 1;
      r.close = r.open + 1;
      r.volume = 1000 + i;
      out.push_back(r);
    }
    return out;
  }
  // Seconds since 1970 of a New York time in June 2008 (four hours behind UTC).
  static LONG Epoch(int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 108;
    tm.tm_mon = 5;
    tm.tm_mday = day;
    tm.tm_hour = hour + 4;
    tm.tm_min = minute;
    return static_cast<LONG>(timegm(&tm));
  }
  // The first load of `count` one-minute bars.
  void FirstLoad(int count) {
    MinuteChart();
    doc->InsertInitialDataMinute();
    ASSERT_FALSE(hist->minuteBars.empty());
    zortest::ScriptedHistMinBar* bars = hist->minuteBars.back();
    ASSERT_EQ(bars->requests.size(), 1u);
    bars->records = Minutes(count);
    hist->FireData(bars->requests.back().requestId, bars, hetInitial);
  }
  // The one-minute span current, as the interval command makes it.
  void MinuteChart() { doc->GetDataMgr()->SetCurSpan(doc->GetDataMgr()->GetInitialSpanMin()); }
  Lines Calls() { return zortest::TakeChartCalls(control); }
  static size_t Count(const Lines& calls, const std::string& member) {
    size_t n = 0;
    for (const std::string& line : calls) n += line.rfind(member + "(", 0) == 0;
    return n;
  }
  std::pair<LONG, LONG> Shown() { return {control->GetFirstVisibleRecord(), control->GetLastVisibleRecord()}; }
  // The value of a record (1 the oldest) of a series.
  double Value(const char* series, LONG record) {
    const stockchart::Series* s = control->Model().FindSeries(series);
    return s && record >= 1 && static_cast<size_t>(record) <= s->values.size() ? s->values[record - 1] : -1;
  }
  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  zortest::TimeZone zone{"America/New_York"};
  zortest::TempDir folder;
  zortest::BoxRecorder boxes;
  CComPtr<CComObject<zortest::CScriptedHistMgr>> hist;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComObject<CStockChartX>* control = nullptr;
  CSharedCOMPtrs ptrs;
  HWND host = nullptr;
  CChartView* view = nullptr;
  std::unique_ptr<RecordingDoc> doc;
};

TEST_F(ChartFeedTest, TheFirstLoadMakesTheChartAndAppendsEveryBarWithTheNewestInView) {
  Calls();
  FirstLoad(200);
  const Lines calls = Calls();
  const zortest::ScriptedHistRequest& sent = hist->minuteBars.back()->requests.back();
  EXPECT_EQ(sent.symbol, "IBM");
  EXPECT_EQ(sent.update, VARIANT_TRUE) << "live bars follow";
  EXPECT_EQ(control->GetRecordCount(), 200);
  EXPECT_EQ(Count(calls, "AppendValue"), 200u * 5) << "open, high, low, close and volume of each bar";
  EXPECT_EQ(Count(calls, "AppendValuesStart"), 1u);
  EXPECT_EQ(Count(calls, "AppendValuesStop"), 1u);
  EXPECT_EQ(Count(calls, "put_PriceStyle"), 1u) << "a one-minute chart draws standard candles";
  EXPECT_EQ(control->GetSeriesType(std::string("IBM.close")), 501);
  EXPECT_EQ(control->GetSeriesType(std::string("IBM.volume")), 503);
  // 640 pixels at 8 a bar: the newest 80 bars.
  EXPECT_EQ(control->GetFirstVisibleRecord(), 120);
  EXPECT_EQ(doc->GetUIMgr()->GetFirstVisibleRec(), 120);
  ASSERT_GE(doc->told.size(), 2u);
  EXPECT_EQ(doc->told.front(), "Getting data...| ");
  EXPECT_EQ(doc->told.back(), "Interval: 1 Minute - Default|1;17449;Default;|");
  // The newest bar's close as the server gave it.
  EXPECT_DOUBLE_EQ(Value("IBM.close", 200), Minutes(200).back().close);
  EXPECT_TRUE(zortest::Snapshot(host, "chart_feed_first_load"));
}

TEST_F(ChartFeedTest, AFewBarsShowFromTheFirst) {
  FirstLoad(10);
  EXPECT_EQ(control->GetFirstVisibleRecord(), 1);
}

TEST_F(ChartFeedTest, ScrollingToTheLeftEdgeAsksOnceForEarlierDataAndKeepsTheRecordsInView) {
  FirstLoad(200);
  // The user scrolls back to the oldest bar (away from the newest, as the
  // view's scroll bar tells the document).
  doc->GetUIMgr()->ResetState(CChartUIMgr::kHomePos);
  control->PutFirstVisibleRecord(1);
  control->PutLastVisibleRecord(51);
  const size_t objects = hist->minuteBars.size();
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtScroll, view));
  ASSERT_EQ(hist->minuteBars.size(), objects + 1) << "earlier data is asked for";
  zortest::ScriptedHistMinBar* earlier = hist->minuteBars.back();
  ASSERT_EQ(earlier->requests.size(), 1u);
  const zortest::ScriptedHistRequest sent = earlier->requests.back();
  EXPECT_EQ(sent.maxRecords, 120);
  EXPECT_EQ(sent.start, 0.0) << "from the zero date";
  // Up to the minute before the oldest loaded bar (12:40 New York, 16:40 UTC).
  COleDateTime stop(sent.stop);
  EXPECT_EQ(stop.GetHour() * 60 + stop.GetMinute(), 16 * 60 + 39);
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtScroll, view));
  EXPECT_EQ(hist->minuteBars.size(), objects + 1) << "nothing more while it is pending";

  // 30 earlier bars arrive: the same bars stay in view.
  earlier->records = Minutes(30, 12 * 60 + 39);
  Calls();
  hist->FireData(sent.requestId, earlier, hetInitial);
  EXPECT_EQ(Count(Calls(), "InsertValue"), 30u);
  EXPECT_EQ(control->GetRecordCount(), 230);
  EXPECT_EQ(Shown(), std::make_pair(LONG{31}, LONG{81}));
  EXPECT_FALSE(doc->GetUIMgr()->IsShutoffScrolling());
  EXPECT_TRUE(zortest::Snapshot(host, "chart_feed_after_insert"));
}

TEST_F(ChartFeedTest, LiveBarsMoveTheNewestBarAndFollowAtHome) {
  FirstLoad(100);
  zortest::ScriptedHistMinBar* bars = hist->minuteBars.back();
  const LONG id = bars->requests.back().requestId;
  auto shown = Shown();
  // A new bar at 16:00 is appended and the window follows it.
  auto next = Minutes(1, 16 * 60);
  next[0].close = 150;
  bars->records.push_back(next[0]);
  hist->FireData(id, bars, hetNew);
  EXPECT_EQ(control->GetRecordCount(), 101);
  EXPECT_EQ(Shown(), std::make_pair(shown.first + 1, shown.second + 1));
  EXPECT_DOUBLE_EQ(Value("IBM.close", 101), 150);
  // Its update edits it in place.
  bars->records.back().close = 151;
  hist->FireData(id, bars, hetUpdate);
  EXPECT_EQ(control->GetRecordCount(), 101);
  EXPECT_DOUBLE_EQ(Value("IBM.close", 101), 151);
}

// The range after a change of records, by the chart's state before it.
TEST_F(ChartFeedTest, TheVisibleRangeAcrossInsertsAndAppends) {
  const struct {
    const char* name;
    LONG first, last;  // shown of 150
    BOOL home;
    int earlier, appended;
    BOOL tick;  // the tick kind, new data
    LONG wantFirst, wantLast;
  } cases[] = {
      {"home, 30 earlier", 100, 150, TRUE, 30, 0, FALSE, 130, 180},
      {"scrolled back, 30 earlier", 40, 90, FALSE, 30, 0, FALSE, 70, 120},
      {"scrolled back, one live bar", 40, 90, FALSE, 0, 1, TRUE, 40, 90},
      {"home, one live tick", 100, 150, TRUE, 0, 1, TRUE, 101, 151},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    control->RemoveAllSeries();
    control->AddSeries(std::string("IBM.close"), 502, 0);
    for (int i = 0; i < 150; ++i) control->AppendValue(std::string("IBM.close"), 2454000.5 + i, 100);
    control->PutFirstVisibleRecord(c.first);
    control->PutLastVisibleRecord(c.last);
    CChartUIMgr* ui = doc->GetUIMgr();
    ui->Reset();
    ui->SetFirstVisibleRec(c.first);
    ui->SetLastVisibleRec(c.last);
    if (!c.home) ui->ResetState(CChartUIMgr::kHomePos);
    {
      std::unique_ptr<CChartDoc::CRestoreChartPosAfterInsert> bars;
      std::unique_ptr<CChartDoc::CRestoreChartPosAfterInsertForTick> ticks;
      if (c.tick)
        ticks = std::make_unique<CChartDoc::CRestoreChartPosAfterInsertForTick>(doc.get(), TRUE);
      else
        bars = std::make_unique<CChartDoc::CRestoreChartPosAfterInsert>(doc.get());
      EXPECT_TRUE(ui->IsShutoffScrolling());
      if (c.earlier) {
        control->InsertValuesStart(std::string("IBM"), 0);
        for (int i = 0; i < c.earlier; ++i) control->InsertValue(2453900.5 + i, 1, 2, 0.5, 1.5, 10);
        control->InsertValuesStop();
      }
      for (int i = 0; i < c.appended; ++i) control->AppendValue(std::string("IBM.close"), 2454200.5 + i, 100);
    }
    EXPECT_EQ(Shown(), std::make_pair(c.wantFirst, c.wantLast));
    EXPECT_FALSE(ui->IsShutoffScrolling());
  }
}

TEST_F(ChartFeedTest, AFailedRequestRetriesOnTheTimerAndAStaleErrorIsDropped) {
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  MinuteChart();
  doc->InsertInitialDataMinute();
  zortest::ScriptedHistMinBar* bars = hist->minuteBars.back();
  hist->FireError(bars->requests.back().requestId, bars, errClientSideConnect);
  EXPECT_FALSE(doc->IsRetryTimerOn()) << "decided one message later";
  Pump();
  EXPECT_TRUE(doc->IsRetryTimerOn());
  const size_t objects = hist->minuteBars.size();
  clock->Advance(29999);
  Pump();
  EXPECT_EQ(hist->minuteBars.size(), objects);
  clock->Advance(1);
  ASSERT_TRUE(zortest::PumpUntil([&] { return hist->minuteBars.size() == objects + 1; }, std::chrono::seconds(10)));
  EXPECT_FALSE(doc->IsRetryTimerOn());
  // The retry is answered: the chart fills and the timer stays off.
  bars = hist->minuteBars.back();
  bars->records = Minutes(20);
  hist->FireData(bars->requests.back().requestId, bars, hetInitial);
  EXPECT_EQ(control->GetRecordCount(), 20);

  // An error whose data object is let go before the view hands it back.
  doc->InsertInitialDataMinute();
  bars = hist->minuteBars.back();
  hist->FireError(bars->requests.back().requestId, bars, errClientSideTimeout);
  doc->GetDataMgr()->Clear();
  Pump();
  EXPECT_FALSE(doc->IsRetryTimerOn()) << "nothing is left to retry";
}

TEST_F(ChartFeedTest, AnErrorShowsItsTextAndTellsTheContainerThereIsNoData) {
  ShowWindow(host, SW_SHOW);
  SetFocus(host);
  MinuteChart();
  doc->InsertInitialDataMinute();
  zortest::ScriptedHistMinBar* bars = hist->minuteBars.back();
  doc->told.clear();
  hist->FireError(bars->requests.back().requestId, bars, errClientSideTimeout);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Request for data timed out");
  EXPECT_EQ(doc->told, Lines{"|"});
}

TEST_F(ChartFeedTest, TheWindowsEvents) {
  FirstLoad(1000);
  CChartUIMgr* ui = doc->GetUIMgr();
  // Kinds the document does not handle change nothing, not even the current event.
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtZoomStart, view));
  for (auto kind : {ChartEventKinds::evtSeriesSelected, ChartEventKinds::evtIntervalChanged,
                    ChartEventKinds::evtContextAllSameHeight, ChartEventKinds::evtNone})
    doc->SetEventInfo(CChartEventInfo(kind, view));
  EXPECT_EQ(doc->GetEventInfo().GetEvent(), ChartEventKinds::evtZoomStart);
  ui->ResetState(CChartUIMgr::kZoom);

  // A zero size changes nothing but the current event.
  CChartEventInfo zero(ChartEventKinds::evtChartWindowSizeChanged, view);
  zero.SetValue1(0);
  zero.SetValue2(300);
  const auto before = Shown();
  doc->SetEventInfo(zero);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(ui->GetWindowSize().cx, kClient.cx);
  EXPECT_EQ(doc->GetEventInfo().GetEvent(), ChartEventKinds::evtChartWindowSizeChanged);

  // The first resize of a chart with data shows its newest records.
  CChartEventInfo first(ChartEventKinds::evtChartWindowSizeChanged, view);
  first.SetValue1(kClient.cx);
  first.SetValue2(kClient.cy);
  control->PutFirstVisibleRecord(1);
  doc->SetEventInfo(first);
  EXPECT_EQ(control->GetFirstVisibleRecord(), 920);

  // A later resize keeps the last record: 400 pixels at 8 a bar.
  control->PutFirstVisibleRecord(901);
  control->PutLastVisibleRecord(1000);
  CChartEventInfo resize(ChartEventKinds::evtChartWindowSizeChanged, view);
  resize.SetValue1(400);
  resize.SetValue2(300);
  doc->SetEventInfo(resize);
  EXPECT_EQ(Shown(), std::make_pair(LONG{950}, LONG{1000}));

  // Drag stop past the newest records keeps the count in view.
  ui->SetFirstVisibleRec(0);
  ui->SetLastVisibleRec(80);
  control->PutFirstVisibleRecord(950);
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtDragScrollStart, view));
  EXPECT_TRUE(ui->IsStateDragScrolling());
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtDragScrollStop, view));
  EXPECT_FALSE(ui->IsStateDragScrolling());
  EXPECT_EQ(ui->GetFirstVisibleRec(), 920);
  EXPECT_EQ(ui->GetLastVisibleRec(), 1000);

  // Ctrl+Home: the newest 60.
  ui->SetFirstVisibleRec(100);
  ui->SetLastVisibleRec(160);
  ui->ResetState(CChartUIMgr::kHomePos);
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtCtrlHomePressed, view));
  EXPECT_EQ(Shown(), std::make_pair(LONG{940}, LONG{1000}));
  EXPECT_TRUE(ui->IsStateHomePos());

  // A trend line drawn while the tool stays on asks the view for the next.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  CChartEventInfo line(ChartEventKinds::evtLineTrendDrawn, view);
  line.SetObjectName("Trend line 0001");
  doc->SetEventInfo(line);
  EXPECT_FALSE(PeekMessage(&msg, view->GetSafeHwnd(), 0, 0, PM_NOREMOVE)) << "the tool is off";
  doc->lineDrawing = TRUE;
  doc->SetEventInfo(line);
  int posted = 0;
  while (PeekMessage(&msg, view->GetSafeHwnd(), 0, 0, PM_REMOVE))
    posted += msg.message == RegisterWindowMessage("RWM_REDO_DRAW_TREND_LINE");
  EXPECT_EQ(posted, 1);
}

TEST_F(ChartFeedTest, SpansNameTheirPeriodCommands) {
  const struct {
    int type, period, id;
  } cases[] = {{kChartIntervalHour, 4, 17478}, {kChartIntervalWeek, 1, 17527}, {kChartIntervalMinute, 3, -1},
               {kChartIntervalTick, 7, 17575}, {kChartIntervalMonth, 24, 17554}, {kChartIntervalDay, 3, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(CChartDoc::SpanToCmdID(CChartDataSpan(1, c.type, c.period, c.type)), c.id) << c.type << " " << c.period;
}

}  // namespace

namespace {

// A day chart's live bar sits at noon of its day, and its update edits that record.
TEST_F(ChartFeedTest, ALiveDayBarIsAppendedAtNoonOfItsDayAndEditedThere) {
  doc->GetDataMgr()->SetCurSpan(doc->GetDataMgr()->GetInitialSpanDay());
  doc->InsertInitialDataDay();
  ASSERT_FALSE(hist->dayBars.empty());
  zortest::ScriptedHistDayBar* days = hist->dayBars.back();
  ASSERT_EQ(days->requests.size(), 1u);
  const LONG id = days->requests.back().requestId;
  for (int d = 2; d <= 6; ++d) {
    zortest::ScriptedHistRecord r;
    r.closeDate = COleDateTime(2008, 6, d, 0, 0, 0);
    r.open = 100 + d, r.high = 105 + d, r.low = 95 + d, r.close = 101 + d, r.volume = 5000;
    days->records.push_back(r);
  }
  hist->FireData(id, days, hetInitial);
  ASSERT_EQ(control->GetRecordCount(), 5);
  // Monday's bar comes live, dated at its close (16:00).
  zortest::ScriptedHistRecord monday;
  monday.closeDate = COleDateTime(2008, 6, 9, 16, 0, 0);
  monday.open = 110, monday.high = 112, monday.low = 109, monday.close = 111, monday.volume = 700;
  days->records.push_back(monday);
  hist->FireData(id, days, hetNew);
  ASSERT_EQ(control->GetRecordCount(), 6);
  const double noon = CChartData::ToJulianDate(2008, 6, 9, 12, 0, 0);
  EXPECT_DOUBLE_EQ(control->Model().Axis().Dates().back(), noon);
  EXPECT_DOUBLE_EQ(Value("IBM.close", 6), 111);
  days->records.back().close = 113;
  hist->FireData(id, days, hetUpdate);
  EXPECT_EQ(control->GetRecordCount(), 6) << "the same record, edited";
  EXPECT_DOUBLE_EQ(control->Model().Axis().Dates().back(), noon);
  EXPECT_DOUBLE_EQ(Value("IBM.close", 6), 113);
}

}  // namespace

namespace {

// No earlier data: empty bars to the left, one a minute, and no further asking.
TEST_F(ChartFeedTest, NoEarlierDataGivesEmptyBarsAndAsksNoMore) {
  FirstLoad(200);
  doc->GetUIMgr()->ResetState(CChartUIMgr::kHomePos);
  control->PutFirstVisibleRecord(1);
  control->PutLastVisibleRecord(51);
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtScroll, view));
  zortest::ScriptedHistMinBar* earlier = hist->minuteBars.back();
  ASSERT_EQ(earlier->requests.size(), 1u);
  hist->FireError(earlier->requests.back().requestId, earlier, errServerSideNoRequestData);
  Pump();
  // 50 bars in view: 47 empty ones.
  ASSERT_EQ(control->GetRecordCount(), 247);
  const std::vector<double>& dates = control->Model().Axis().Dates();
  EXPECT_NEAR(dates[47] - dates[46], 1.0 / 1440, 1e-7) << "a minute apart, the oldest first";
  EXPECT_LT(dates[46], dates[47]);
  EXPECT_NEAR(dates[47] - dates[46], dates[48] - dates[47], 1e-7) << "the newest empty bar a minute before the oldest bar";
  EXPECT_EQ(Shown(), std::make_pair(LONG{48}, LONG{98})) << "the same bars in view";
  const size_t objects = hist->minuteBars.size();
  control->PutFirstVisibleRecord(1);
  control->PutLastVisibleRecord(51);
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtScroll, view));
  EXPECT_EQ(hist->minuteBars.size(), objects) << "nothing earlier is asked for";
}

}  // namespace

namespace {

// The kind of history object a request went out on.
enum class Made { kMinuteBars, kDayBars, kTicks };

class ChartRequestTest : public ChartFeedTest {
 protected:
  size_t Objects(Made kind) const {
    switch (kind) {
      case Made::kMinuteBars: return hist->minuteBars.size();
      case Made::kDayBars: return hist->dayBars.size();
      default: return hist->ticks.size();
    }
  }
  // The requests of the newest object of a kind.
  const std::vector<zortest::ScriptedHistRequest>& Requests(Made kind) const {
    switch (kind) {
      case Made::kMinuteBars: return hist->minuteBars.back()->requests;
      case Made::kDayBars: return hist->dayBars.back()->requests;
      default: return hist->ticks.back()->requests;
    }
  }
  // Answers the newest request of a kind with these records (oldest first).
  void Answer(Made kind, const std::vector<zortest::ScriptedHistRecord>& records) {
    auto fire = [&](auto& made) {
      auto* object = made.back().p;
      object->records = records;
      hist->FireData(object->requests.back().requestId, object, hetInitial);
    };
    switch (kind) {
      case Made::kMinuteBars: return fire(hist->minuteBars);
      case Made::kDayBars: return fire(hist->dayBars);
      default: return fire(hist->ticks);
    }
  }
  // `count` day bars, one a day from `oldest` (midnight) on.
  static std::vector<zortest::ScriptedHistRecord> Days(COleDateTime oldest, int count) {
    std::vector<zortest::ScriptedHistRecord> out;
    for (int i = 0; i < count; ++i) {
      zortest::ScriptedHistRecord r;
      r.closeDate = oldest + COleDateTimeSpan(i, 0, 0, 0);
      r.open = 100 + i, r.high = 103 + i, r.low = 99 + i, r.close = 101 + i, r.volume = 5000;
      out.push_back(r);
    }
    return out;
  }
  // `count` trades, one a second from `oldest` (seconds since 1970) on.
  static std::vector<zortest::ScriptedHistRecord> Ticks(LONG oldest, int count, double price = 100) {
    std::vector<zortest::ScriptedHistRecord> out;
    for (int i = 0; i < count; ++i) {
      zortest::ScriptedHistRecord r;
      r.epoch = oldest + i;
      r.price = price + 0.01 * i;
      r.volume = 100;
      out.push_back(r);
    }
    return out;
  }
  static std::string Text(DATE date) {
    SYSTEMTIME t{};
    if (date == 0) return "zero date";
    if (!COleDateTime(date).GetAsSystemTime(t)) return "unreadable";
    char out[64];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond);
    return out;
  }
  static std::string Text(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Text(COleDateTime(y, mo, d, h, mi, s));
  }
  // Messages posted to the view that `message` names, handled as the view handles them.
  int DispatchPosted(const char* message) {
    int n = 0;
    MSG msg;
    while (PeekMessage(&msg, view->GetSafeHwnd(), 0, 0, PM_REMOVE)) {
      n += msg.message == RegisterWindowMessage(message);
      DispatchMessage(&msg);
    }
    return n;
  }
};

using Insert = void (CChartDoc::*)();

// What a chart shown afresh asks for: how many records of which kind, by
// its span's request length in whole minutes or days.
TEST_F(ChartRequestTest, TheFirstRequestOfEachInterval) {
  const struct {
    const char* name;
    const char* symbol;
    CChartDataSpan span;
    Insert insert;
    Made kind;
    LONG records, filter;
  } cases[] = {
      {"5 minutes over 3 days", "IBM", CChartDataSpan(3, kChartIntervalDay, 5, kChartIntervalMinute),
       &CChartDoc::InsertInitialDataMinute, Made::kMinuteBars, 4320, 0},
      {"4 hours over 10 days", "IBM", CChartDataSpan(10, kChartIntervalDay, 4, kChartIntervalHour),
       &CChartDoc::InsertInitialDataHour, Made::kMinuteBars, 14400, 0},
      {"days over 300 days", "IBM", CChartDataSpan(300, kChartIntervalDay, 1, kChartIntervalDay),
       &CChartDoc::InsertInitialDataDay, Made::kDayBars, 300, 0},
      {"days over 36 hours: whole days", "IBM", CChartDataSpan(36, kChartIntervalHour, 1, kChartIntervalDay),
       &CChartDoc::InsertInitialDataDay, Made::kDayBars, 1, 0},
      {"weeks over 52 weeks: day records", "IBM", CChartDataSpan(52, kChartIntervalWeek, 1, kChartIntervalWeek),
       &CChartDoc::InsertInitialDataWeek, Made::kDayBars, 364, 0},
      {"months over 6 months: day records", "IBM", CChartDataSpan(6, kChartIntervalMonth, 1, kChartIntervalMonth),
       &CChartDoc::InsertInitialDataMonth, Made::kDayBars, 180, 0},
      {"ticks of a stock: all kinds", "IBM", CChartDataSpan(50, kChartIntervalTick, 1, kChartIntervalTick),
       &CChartDoc::InsertInitialDataTick, Made::kTicks, 300, trfAllTicks},
      {"ticks of a currency pair: bids", "EUR/USD", CChartDataSpan(50, kChartIntervalTick, 1, kChartIntervalTick),
       &CChartDoc::InsertInitialDataTick, Made::kTicks, 300, trfBidTicks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (doc->GetSymbol() != c.symbol) doc->SetSymbol(c.symbol, nullptr);
    doc->GetDataMgr()->SetCurSpan(c.span);
    const size_t before[] = {Objects(Made::kMinuteBars), Objects(Made::kDayBars), Objects(Made::kTicks)};
    doc->told.clear();
    (doc.get()->*c.insert)();
    for (Made kind : {Made::kMinuteBars, Made::kDayBars, Made::kTicks})
      EXPECT_EQ(Objects(kind), before[static_cast<int>(kind)] + (kind == c.kind)) << "one object, of its kind";
    ASSERT_EQ(Requests(c.kind).size(), 1u);
    const zortest::ScriptedHistRequest& sent = Requests(c.kind).back();
    EXPECT_EQ(sent.symbol, c.symbol);
    EXPECT_EQ(sent.maxRecords, c.records);
    EXPECT_EQ(sent.periodOrFilter, c.filter);
    EXPECT_EQ(sent.start, 0.0) << "the last records";
    EXPECT_EQ(sent.stop, 0.0);
    EXPECT_EQ(sent.update, VARIANT_TRUE) << "live records follow";
    EXPECT_EQ(doc->told, Lines{"Getting data...| "});
    EXPECT_EQ(doc->GetDataMgr()->GetCurSymbol(), c.symbol);
  }
}

// At the left edge each interval asks for the records before its oldest
// loaded ones: minute-based charts and ticks up to that record's time
// (bars a minute short of it), day-based charts the selected span's
// request length up to the day before.
TEST_F(ChartRequestTest, EarlierDataOfEachInterval) {
  const LONG oldestTick = Epoch(2, 9, 30) + 17;  // 13:30:17 UTC
  const struct {
    const char* name;
    CChartDataSpan span;
    Insert insert;
    Made kind;
    std::vector<zortest::ScriptedHistRecord> loaded;
    LONG records, filter;
    std::string start, stop;
    VARIANT_BOOL update;
  } cases[] = {
      // The oldest minute bar at 10:30 New York, 14:30 UTC.
      {"minutes", CChartDataSpan(1, kChartIntervalDay, 1, kChartIntervalMinute), &CChartDoc::InsertInitialDataMinute,
       Made::kMinuteBars, Minutes(60, 11 * 60 + 29), 120, 0, "zero date", Text(2008, 6, 2, 14, 29),
       VARIANT_FALSE},
      {"hours", CChartDataSpan(5, kChartIntervalDay, 1, kChartIntervalHour), &CChartDoc::InsertInitialDataHour,
       Made::kMinuteBars, Minutes(60, 11 * 60 + 29), 120, 0, "zero date", Text(2008, 6, 2, 14, 29), VARIANT_FALSE},
      {"days over 30 days", CChartDataSpan(30, kChartIntervalDay, 1, kChartIntervalDay),
       &CChartDoc::InsertInitialDataDay, Made::kDayBars, Days(COleDateTime(2008, 8, 11, 0, 0, 0), 5), 120, 0,
       Text(2008, 7, 11), Text(2008, 8, 10), VARIANT_TRUE},
      {"weeks over 12 weeks", CChartDataSpan(12, kChartIntervalWeek, 1, kChartIntervalWeek),
       &CChartDoc::InsertInitialDataWeek, Made::kDayBars, Days(COleDateTime(2008, 8, 4, 0, 0, 0), 10), 120, 0,
       Text(2008, 5, 11), Text(2008, 8, 3), VARIANT_TRUE},
      {"months over 6 months", CChartDataSpan(6, kChartIntervalMonth, 1, kChartIntervalMonth),
       &CChartDoc::InsertInitialDataMonth, Made::kDayBars, Days(COleDateTime(2008, 8, 1, 0, 0, 0), 40), 120, 0,
       Text(2008, 2, 2), Text(2008, 7, 31), VARIANT_TRUE},
      {"ticks, up to the oldest tick's second", CChartDataSpan(300, kChartIntervalTick, 1, kChartIntervalTick),
       &CChartDoc::InsertInitialDataTick, Made::kTicks, Ticks(oldestTick, 30), 300, trfAllTicks, "zero date",
       Text(2008, 6, 2, 13, 30, 17), VARIANT_TRUE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc->GetDataMgr()->SetCurSpan(c.span);
    doc->SetSelectedSpan(c.span);
    (doc.get()->*c.insert)();
    Answer(c.kind, c.loaded);
    ASSERT_GT(control->GetRecordCount(), 0);
    const size_t objects = Objects(c.kind);
    doc->GetMorePreviousData();
    ASSERT_EQ(Objects(c.kind), objects + 1) << "earlier data is asked for";
    ASSERT_EQ(Requests(c.kind).size(), 1u);
    const zortest::ScriptedHistRequest& sent = Requests(c.kind).back();
    EXPECT_EQ(sent.symbol, "IBM");
    EXPECT_EQ(sent.maxRecords, c.records);
    EXPECT_EQ(sent.periodOrFilter, c.filter);
    EXPECT_EQ(Text(sent.start), c.start);
    EXPECT_EQ(Text(sent.stop), c.stop);
    EXPECT_EQ(sent.update, c.update);
  }
}

// A refetch of ticks asks again for them once the view hands the request
// back, and keeps the chart's look: its colours and its series.
TEST_F(ChartRequestTest, ARefetchOfTicksAsksForThemAgainAndKeepsTheChartsLook) {
  // The control's events reach the document, as through a view that made its own control.
  CChartViewEvents events(view);
  ASSERT_EQ(events.DispEventAdvise(control->GetUnknown()), S_OK);
  struct Unadvise {
    CChartViewEvents& events;
    IUnknown* control;
    ~Unadvise() { events.DispEventUnadvise(control); }
  } unadvise{events, control->GetUnknown()};
  doc->GetDataMgr()->SetCurSpan(doc->GetDataMgr()->GetInitialSpanTick());
  doc->InsertInitialDataTick();
  Answer(Made::kTicks, Ticks(Epoch(2, 9, 30), 40));
  ASSERT_EQ(control->GetRecordCount(), 40);
  control->PutChartBackColor(RGB(250, 246, 232));
  control->PutSeriesColor(std::string("IBM.close"), RGB(200, 0, 0));
  DispatchPosted("RWM_REFETCH_TICK_DATA");
  const size_t objects = Objects(Made::kTicks);
  doc->RefetchTickData();
  doc->RefetchTickData();
  EXPECT_EQ(Objects(Made::kTicks), objects) << "nothing is asked for before the view hands it back";
  EXPECT_EQ(DispatchPosted("RWM_REFETCH_TICK_DATA"), 1) << "a second refetch while one runs does nothing";
  ASSERT_EQ(Objects(Made::kTicks), objects + 1);
  ASSERT_EQ(Requests(Made::kTicks).size(), 1u);
  EXPECT_EQ(Requests(Made::kTicks).back().maxRecords, 300);
  EXPECT_EQ(Requests(Made::kTicks).back().periodOrFilter, trfAllTicks);
  EXPECT_EQ(doc->GetCurSpan().GetIntervalType(), kChartIntervalTick);
  // The control took the document's settings and keeps its series in what it saved.
  EXPECT_EQ(control->GetUserData(), doc->XMLFromUserData());
  EXPECT_EQ(control->GetSaveData(), VARIANT_TRUE);
  EXPECT_FALSE(doc->GetPanelsMgr()->IsEmpty()) << "the panels come back from the control";

  // The new ticks replace the old ones in the same look.
  Answer(Made::kTicks, Ticks(Epoch(2, 10, 0), 25, 120));
  EXPECT_EQ(control->GetRecordCount(), 25);
  EXPECT_DOUBLE_EQ(Value("IBM.close", 1), 120);
  EXPECT_EQ(control->GetChartBackColor(), static_cast<ULONG>(RGB(250, 246, 232)));
  EXPECT_EQ(control->GetSeriesColor(std::string("IBM.close")), static_cast<ULONG>(RGB(200, 0, 0)));
  EXPECT_EQ(control->GetSeriesType(std::string("IBM.close")), 502) << "ticks as a line";

  // Done: the next refetch asks again.
  doc->RefetchTickData();
  EXPECT_EQ(DispatchPosted("RWM_REFETCH_TICK_DATA"), 1);
  EXPECT_EQ(Objects(Made::kTicks), objects + 2);
}

}  // namespace
