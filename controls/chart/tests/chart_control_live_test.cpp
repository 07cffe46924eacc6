// The chart control in place, live: the registered ZorHist asks the test
// history server on loopback for the symbol's history, which the chart
// draws; a click on the toolbar's interval button asks again and redraws at
// that interval; trades of the test quote feed edit the newest bar and then
// append the next. The wall clock, the history's present, the zone (New
// York) and the trades' times are fixed by the test. Pictures of each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CChartMgr.h"
#include "CZorChartCtrl.h"
#include "com/atlcom.h"
#include "ui/driver.h"
#include "zorcommon/CSharedCOMPtrs.h"
#include <zortest/control_host.h>
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_settings.h>
#include <zortest/fixed_wall.h>
#include <zortest/hist_on_server.h>
#include <zortest/pump_until.h>
#include <zortest/registration.h>
#include <zortest/snapshot.h>
#include <zortest/temp_dir.h>
#include <zortest/time_zone.h>

namespace {

using std::chrono::milliseconds;
constexpr milliseconds kWait{10000};
// Wednesday 17 June 2026, 10:29:30 in New York: the newest minute bar is 10:29.
constexpr int64_t kNow = 1781706570;
constexpr int kOneMinuteButton = 4119, kOneDayButton = 4125;

class ChartControlLive : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    for (const char* module : {"libZorHist.so", "libZorQuote.so", "libStockChartX.so"})
      ASSERT_TRUE(zortest::Register(module)) << module;
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_TRUE(history.Start(kNow, kWait));

    // The session's stand-in hands the chart the real history manager.
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    prefs->chartDir = dir.path();
    ASSERT_EQ(CComObject<zortest::CFakeComMgr>::CreateInstance(&mgr), S_OK);
    mgr->AddRef();
    mgr->prefs = prefs;
    mgr->quotes = history.quotes;
    CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
    shared->m_spComMgr = mgr;
    shared->m_spHistMgr = history.hist;
    shared->Fill();
    ASSERT_EQ(CComObject<CZorChartCtrl>::CreateInstance(&ctrl), S_OK);
    ctrl->AddRef();
    MoveWindow(window.hwnd, 0, 0, 720, 440, FALSE);
    ShowWindow(window.hwnd, SW_SHOW);
    RECT rect{0, 0, 720, 440};
    ASSERT_EQ(ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, window.hwnd, &rect), S_OK);
    chart = Doc()->GetChart();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->QueryInterface(IID_IStockChartXDiagnostics, reinterpret_cast<void**>(&diagnostics.p)), S_OK);
  }
  void TearDown() override {
    chart.Release();
    diagnostics.Release();
    if (ctrl) {
      ctrl->InPlaceDeactivate();
      ctrl->Release();
    }
    CSharedCOMPtrs::ReleaseThread();
    if (mgr) mgr->Release();
    if (prefs) prefs->Release();
    history.Stop();
    CoUninitialize();
  }

  CChartDoc* Doc() const { return dynamic_cast<CChartDoc*>(ctrl->GetDocument()); }
  CChartAxDocFrame* Frame() const { return dynamic_cast<CChartAxDocFrame*>(ctrl->GetFrame()); }
  LONG Records() const { return chart->GetRecordCount(); }
  // The chart's bars once its request is answered and drawn.
  bool WaitForBars(size_t requests) {
    return zortest::PumpUntil(
        [&] {
          return history.server->received().size() >= requests && !CChartMgr::IsAnyPendingRequest(Doc()) &&
                 Records() > 0;
        },
        kWait);
  }
  // A user's click on the toolbar button `id`.
  void Click(int id) {
    CChartToolBar* row = Frame()->GetToolBar1();
    RECT r{};
    ASSERT_TRUE(row->GetItemRect(row->CommandToIndex(id), &r)) << id;
    ASSERT_TRUE(zorui::ClickAt(row->m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
  }
  // The charting control's calls since the last look, one line each.
  std::vector<std::string> Calls() {
    CComBSTR text;
    diagnostics->GetCallLog(&text);
    diagnostics->ClearCallLog();
    const std::string all = ZorUtf8FromBstr(text);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(all.substr(start, end - start));
    return lines;
  }
  // What the calls put into the close series, in order (AppendValue and
  // EditValue).
  struct Put {
    std::string member;  // AppendValue, EditValue
    double date = 0, value = 0;
  };
  static std::vector<Put> Closes(const std::vector<std::string>& calls) {
    std::vector<Put> out;
    for (const std::string& c : calls) {
      const size_t open = c.find("(IBM.close, ");
      if (open == std::string::npos) continue;
      Put put{c.substr(0, open)};
      if (put.member != "AppendValue" && put.member != "EditValue") continue;
      const char* at = c.data() + open + 12;
      const char* end = c.data() + c.size();
      at = std::from_chars(at, end, put.date).ptr + 2;
      std::from_chars(at, end, put.value);
      out.push_back(put);
    }
    return out;
  }
  // The number of records the server sent for its last request.
  size_t ServedRecords() const {
    const std::string lines =
        testservers::historyText(history.server->received().back().query, history.data).lines;
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n'));
  }
  // The interval the chart reported to its container last.
  std::string Interval() const {
    std::string data;
    ctrl->GetStringData(data);
    return data.substr(0, data.find('|'));
  }

  zortest::TempDir dir;
  zortest::TimeZone zone{"America/New_York"};
  zortest::InstalledWall wall{kNow * 1000};
  zortest::ControlHost window;
  zortest::HistOnServer history;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComObject<zortest::CFakeComMgr>* mgr = nullptr;
  CComObject<CZorChartCtrl>* ctrl = nullptr;
  CComPtr<_DStockChartX> chart;
  CComPtr<IStockChartXDiagnostics> diagnostics;
};

// The Julian date of a New York time of the history's day, as the chart dates minute bars.
double MinuteDate(int hour, int minute) {
  constexpr double kMidnight = 2461208.5;  // 17 June 2026
  return kMidnight + (hour * 60 + minute) / 1440.0;
}

TEST_F(ChartControlLive, ASymbolShowsItsHistoryAndTheToolbarsIntervalAsksAgainAndRedraws) {
  ASSERT_EQ(ctrl->put_Symbol(CComBSTR("IBM")), S_OK);
  ASSERT_TRUE(WaitForBars(1)) << Interval();
  // The template's interval: the newest ticks, a point each.
  EXPECT_EQ(Interval(), "Interval: 1 Tick - Default");
  EXPECT_EQ(history.server->received().back().query.kind, 2);
  EXPECT_EQ(Records(), static_cast<LONG>(ServedRecords()));
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_live_history"));

  // Each interval button asks the server again and redraws the chart with
  // what it sent: one bar a record, a minute or a day apart, the newest last.
  struct Case {
    int button;
    const char* interval;
    int kind;  // of the server's records
    double step;
    const char* picture;
  };
  const Case cases[] = {{kOneMinuteButton, "Interval: 1 Minute - Default", 1, 1 / 1440.0, "chart_live_one_minute"},
                        {kOneDayButton, "Interval: 1 Day - Default", 0, 1, "chart_live_one_day"}};
  size_t requests = history.server->received().size();
  for (const Case& c : cases) {
    Calls();
    Click(c.button);
    ASSERT_TRUE(WaitForBars(++requests)) << c.interval;
    EXPECT_EQ(Interval(), c.interval);
    const testservers::ReceivedHistRequest asked = history.server->received().back();
    EXPECT_EQ(asked.query.symbol, "IBM");
    EXPECT_EQ(asked.query.kind, c.kind) << c.interval;
    const std::vector<Put> drawn = Closes(Calls());
    ASSERT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](const Put& p) { return p.member == "AppendValue"; }));
    ASSERT_GE(drawn.size(), 2u) << c.interval;
    EXPECT_EQ(drawn.size(), ServedRecords()) << c.interval;
    EXPECT_EQ(Records(), static_cast<LONG>(drawn.size())) << c.interval;
    EXPECT_NEAR(drawn.back().date - drawn[drawn.size() - 2].date, c.step, 1e-6) << c.interval;
    EXPECT_TRUE(zortest::Snapshot(window.hwnd, c.picture));
  }
}

TEST_F(ChartControlLive, TradesEditTheNewestBarThenAppendTheNext) {
  ASSERT_EQ(ctrl->put_Symbol(CComBSTR("IBM")), S_OK);
  ASSERT_TRUE(WaitForBars(1));
  Click(kOneMinuteButton);
  ASSERT_TRUE(WaitForBars(2));
  ASSERT_EQ(Interval(), "Interval: 1 Minute - Default");
  ASSERT_TRUE(history.feed->waitForSubscription("IBM", testservers::kTimeAndSales));
  const LONG bars = Records();
  Calls();

  // Inside the newest minute (10:29): that bar closes at the trade.
  history.Trade("IBM", 120.3, 300, kNow + 10);
  std::vector<Put> put;
  ASSERT_TRUE(zortest::PumpUntil([&] { return !(put = Closes(Calls())).empty(); }, kWait));
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].member, "EditValue");
  EXPECT_NEAR(put[0].date, MinuteDate(10, 29), 1e-6);
  EXPECT_DOUBLE_EQ(put[0].value, 120.3);
  EXPECT_EQ(Records(), bars);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_live_bar_edited"));

  // The next minute (10:30): a bar of its own at the end, in view; the
  // trade after it in that minute edits it.
  history.Trade("IBM", 120.45, 100, kNow + 40);
  ASSERT_TRUE(zortest::PumpUntil([&] { return !(put = Closes(Calls())).empty(); }, kWait));
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].member, "AppendValue");
  EXPECT_NEAR(put[0].date, MinuteDate(10, 30), 1e-6);
  EXPECT_DOUBLE_EQ(put[0].value, 120.45);
  EXPECT_EQ(Records(), bars + 1);
  EXPECT_EQ(chart->GetLastVisibleRecord(), bars + 1) << "the chart follows the newest bar";
  history.Trade("IBM", 120.38, 200, kNow + 45);
  ASSERT_TRUE(zortest::PumpUntil([&] { return !(put = Closes(Calls())).empty(); }, kWait));
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].member, "EditValue");
  EXPECT_NEAR(put[0].date, MinuteDate(10, 30), 1e-6);
  EXPECT_DOUBLE_EQ(put[0].value, 120.38);
  EXPECT_EQ(Records(), bars + 1);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_live_bar_appended"));
}

}  // namespace
