// The chart control in place in a window of the test, on the registered
// charting control and stand-ins of the session that hand it the real
// history module (zortest/hist_on_server.h): the wall clock, the history's
// present (Wednesday 17 June 2026, 10:29:30) and the zone (New York) fixed.
// What the chart's live tests start from; the test's thread.
#pragma once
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
#include <zortest/chart_calls.h>
#include <zortest/control_host.h>
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_settings.h>
#include <zortest/fixed_wall.h>
#include <zortest/hist_on_server.h>
#include <zortest/pump_until.h>
#include <zortest/registration.h>
#include <zortest/temp_dir.h>
#include <zortest/time_zone.h>

namespace chart_live_test {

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
  std::vector<std::string> Calls() { return zortest::TakeChartCalls(diagnostics); }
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

}  // namespace chart_live_test
