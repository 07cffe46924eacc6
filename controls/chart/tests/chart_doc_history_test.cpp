// The chart document against the real history module: the registered
// ZorHist asks the test history server on loopback for a minute chart's
// history, which reaches the charting control as the server made it;
// scrolling to the left edge asks for earlier history, which is inserted
// before it with the same bars kept in view. Pictures of both states. A
// refused connection is retried on the test's timer clock until the server
// answers; a request the server drops or fails shows its text, unretried.
#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "CChartDataColls.h"
#include "CChartDoc.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartView.h"
#include "CStockChartX.h"
#include "ChartIntervalTypes.h"
#include "com/atlbase.h"
#include "ui/driver.h"
#include "win/timer_clock.h"
#include "zorcommon/CBalloonHelp.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/fake_settings.h>
#include <zortest/plain_peer.h>
#include <zortest/pump_until.h>
#include <zortest/hist_on_server.h>
#include <zortest/registration.h>
#include <zortest/snapshot.h>
#include <zortest/temp_dir.h>
#include <zortest/time_zone.h>

namespace {

using std::chrono::milliseconds;
constexpr milliseconds kWait{10000};
constexpr int64_t kNow = 1781706570;  // Wednesday 17 June 2026, 10:29:30 New York
constexpr SIZE kClient{640, 400};
constexpr uint64_t kReceiveWaitMs = 10000;  // the history module's wait for each receive, on the timer clock

// The closes of the server's minute text, oldest first.
std::vector<double> Closes(const std::string& lines) {
  std::vector<double> out;
  for (size_t at = 0; at < lines.size();) {
    const size_t end = lines.find('\n', at);
    std::vector<std::string_view> f;
    std::string_view line(lines.data() + at, end - at);
    for (size_t p = 0; p <= line.size();) {
      const size_t bar = std::min(line.find('|', p), line.size());
      f.push_back(line.substr(p, bar - p));
      p = bar + 1;
    }
    double close = 0;
    std::from_chars(f[4].data(), f[4].data() + f[4].size(), close);
    out.insert(out.begin(), close);
    at = end + 1;
  }
  return out;
}

class ChartDocAgainstHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    ASSERT_TRUE(zortest::Register("libZorHist.so"));
    ASSERT_TRUE(zortest::Register("libZorQuote.so"));
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_TRUE(history.Start(kNow, kWait));

    CChartPropertiesCollMgr::Inst();
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    prefs->chartDir = dir.path();
    ptrs.m_spPrefs = prefs;
    ptrs.m_spPrefsPriv = prefs;
    ptrs.m_spHistMgr = history.hist;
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
    doc = std::make_unique<CChartDoc>();
    view->SetDocument(doc.get());
    doc->SetSymbol("IBM", nullptr);
    CChartEventInfo size(ChartEventKinds::evtChartWindowSizeChanged, view);
    size.SetValue1(kClient.cx);
    size.SetValue2(kClient.cy);
    doc->SetEventInfo(size);
  }
  void TearDown() override {
    CloseBalloons();
    SetTimerClock(nullptr);
    if (view) view->SetDocument(nullptr);
    if (host) DestroyWindow(host);
    doc.reset();
    CActiveXDocControl::tsm_ComPtrs = nullptr;
    ptrs.m_spPrefs = nullptr;
    ptrs.m_spPrefsPriv = nullptr;
    ptrs.m_spHistMgr = nullptr;
    if (control) control->Release();
    if (prefs) prefs->Release();
    history.Stop();
    CoUninitialize();
  }
  // The server's closes for the request of the chart's newest minute chunk, oldest first.
  std::vector<double> ServerCloses() {
    CMatPtr<CChartDataCollsInterval> colls(nullptr);
    CMatPtr<CChartDataColl> chunks(nullptr);
    CMatPtr<CChartData> chunk(nullptr);
    if (!doc->GetDataMgr()->GetColl("IBM", &colls) || !colls->Get(kChartIntervalMinute, &chunks) ||
        !chunks->GetLast(&chunk))
      return {};
    for (const testservers::ReceivedHistRequest& r : history.server->received())
      if (r.requestId == chunk->GetRequestID()) return Closes(testservers::historyText(r.query, history.data).lines);
    ADD_FAILURE() << "the server saw no request " << chunk->GetRequestID();
    return {};
  }
  static void CloseBalloons() {
    for (HWND w : zorui::TopLevelWindows())
      if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
  }
  // Where the history manager asks ("host:port").
  void AskAt(const std::string& endpoint) {
    CComQIPtr<IZorHistMgrPriv> priv(history.hist.p);
    ASSERT_TRUE(priv);
    priv->put_RemoteAddress(CComBSTR(endpoint.c_str()));
  }
  // The starting template's ticks, asked for at the symbol, loaded: no
  // exchange is left running when a test moves the clock or scripts the server.
  void LoadTheStartingTicks() {
    ASSERT_TRUE(zortest::PumpUntil([&] { return control->GetRecordCount() > 0; }, kWait));
    ASSERT_EQ(doc->GetCurSpan().GetIntervalType(), kChartIntervalTick);
  }
  // The messages waiting now, handled.
  static void Drain() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  double Close(LONG record) {
    const stockchart::Series* s = control->Model().FindSeries("IBM.close");
    return s && record >= 1 && static_cast<size_t>(record) <= s->values.size() ? s->values[record - 1] : -1;
  }

  zortest::TempDir dir;
  zortest::TimeZone zone{"America/New_York"};
  zortest::HistOnServer history;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComObject<CStockChartX>* control = nullptr;
  CSharedCOMPtrs ptrs;
  HWND host = nullptr;
  CChartView* view = nullptr;
  std::unique_ptr<CChartDoc> doc;
};

TEST_F(ChartDocAgainstHistory, AMinuteChartLoadsTheServersBarsAndInsertsEarlierOnesAtTheLeftEdge) {
  // The one-minute chart, as its interval command makes it current (the
  // template's ticks asked for at the symbol are let go).
  doc->GetDataMgr()->SetCurSpan(doc->GetDataMgr()->GetInitialSpanMin());
  doc->InsertInitialDataMinute();
  ASSERT_TRUE(zortest::PumpUntil([&] { return control->GetRecordCount() > 0; }, kWait));
  const std::vector<double> first = ServerCloses();
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(control->GetRecordCount(), static_cast<LONG>(first.size()));
  EXPECT_DOUBLE_EQ(Close(1), first.front());
  EXPECT_DOUBLE_EQ(Close(control->GetRecordCount()), first.back());
  EXPECT_EQ(control->GetLastVisibleRecord(), control->GetRecordCount()) << "the newest bars in view";
  EXPECT_TRUE(zortest::Snapshot(host, "chart_history_first_load"));

  // The user scrolls back to the oldest bar: earlier bars come before it.
  doc->GetUIMgr()->ResetState(CChartUIMgr::kHomePos);
  control->PutFirstVisibleRecord(1);
  control->PutLastVisibleRecord(61);
  const LONG loaded = control->GetRecordCount();
  doc->SetEventInfo(CChartEventInfo(ChartEventKinds::evtScroll, view));
  ASSERT_TRUE(zortest::PumpUntil([&] { return control->GetRecordCount() > loaded; }, kWait));
  const std::vector<double> earlier = ServerCloses();
  ASSERT_EQ(control->GetRecordCount(), loaded + static_cast<LONG>(earlier.size()));
  EXPECT_DOUBLE_EQ(Close(1), earlier.front());
  const LONG added = static_cast<LONG>(earlier.size());
  EXPECT_EQ(control->GetFirstVisibleRecord(), 1 + added) << "the same bars stay in view";
  EXPECT_EQ(control->GetLastVisibleRecord(), 61 + added);
  EXPECT_DOUBLE_EQ(Close(1 + added), first.front());
  EXPECT_TRUE(zortest::Snapshot(host, "chart_history_after_insert"));
}

TEST_F(ChartDocAgainstHistory, ARefusedConnectionIsRetriedOnTheTimerUntilTheServerAnswers) {
  LoadTheStartingTicks();
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  ShowWindow(host, SW_SHOW);
  RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);
  AskAt(refusing.endpoint());
  doc->GetDataMgr()->SetCurSpan(doc->GetDataMgr()->GetInitialSpanMin());
  doc->InsertInitialDataMinute();
  ASSERT_TRUE(zortest::PumpUntil([&] { return doc->IsRetryTimerOn(); }, kWait));
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Cannot connect to server");
  EXPECT_EQ(control->GetRecordCount(), 0);

  // The server is back; the retry waits its full 30 seconds.
  AskAt(history.server->endpoint());
  const size_t asked = history.server->received().size();
  clock->Advance(29999);
  ASSERT_TRUE(clock->Settle(10000));
  Drain();
  EXPECT_EQ(history.server->received().size(), asked) << "not yet";
  EXPECT_TRUE(doc->IsRetryTimerOn());
  clock->Advance(1);
  ASSERT_TRUE(zortest::PumpUntil([&] { return control->GetRecordCount() > 0; }, kWait));
  EXPECT_FALSE(doc->IsRetryTimerOn());
  ASSERT_EQ(history.server->received().size(), asked + 1) << "asked once again";
  const std::vector<double> closes = ServerCloses();
  ASSERT_EQ(control->GetRecordCount(), static_cast<LONG>(closes.size()));
  EXPECT_DOUBLE_EQ(Close(control->GetRecordCount()), closes.back());
}

// What the user sees of a request the server drops or fails: its text,
// and no retry (only a refused connection is retried).
TEST_F(ChartDocAgainstHistory, ARequestTheServerDropsOrFailsShowsItsTextAndIsNotRetried) {
  LoadTheStartingTicks();
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  ShowWindow(host, SW_SHOW);
  testservers::HistScript silent, cut, failed;
  silent.silent = true;
  cut.closeAfter = 20;  // within the reply's header
  failed.serverError = 13;
  const struct {
    const char* name;
    testservers::HistScript script;
    bool timesOut;  // the answer never comes: the receive waits out its time on the clock
    const char* text;
  } cases[] = {
      {"no answer", silent, true, "Error receiving data from the server"},
      {"closed within the reply", cut, false, "Error receiving data from the server"},
      {"the server's error", failed, false, "Error loading data in the server"},
  };
  doc->GetDataMgr()->SetCurSpan(doc->GetDataMgr()->GetInitialSpanMin());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloseBalloons();
    history.server->setScripts({c.script});
    const size_t asked = history.server->received().size();
    doc->InsertInitialDataMinute();
    ASSERT_TRUE(history.server->waitForRequest(asked + 1, kWait));
    if (c.timesOut) {
      const uint64_t due = clock->NowMs() + kReceiveWaitMs;
      ASSERT_TRUE(clock->WaitForArmed([&](uint64_t at) { return at == due; }, kWait));
      clock->Advance(kReceiveWaitMs);
    }
    ASSERT_TRUE(zortest::PumpUntil([&] { return CBalloonHelp::ShowingText() == c.text; }, kWait))
        << CBalloonHelp::ShowingText();
    Drain();
    EXPECT_FALSE(doc->IsRetryTimerOn());
    EXPECT_EQ(control->GetRecordCount(), 0);
    EXPECT_EQ(history.server->received().size(), asked + 1);
  }
}

}  // namespace
