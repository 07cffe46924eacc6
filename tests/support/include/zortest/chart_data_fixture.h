// What the chart data layer's tests share: a scripted history manager, a
// registered recording document, the process's zone fixed to New York, and
// data objects of each kind made on scripted history objects as the data
// manager makes them, and a data manager of the document's.
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "CChartDataDay.h"
#include "CChartDataHour.h"
#include "CChartDataMgr.h"
#include "CChartDataMinute.h"
#include "CChartDataMonth.h"
#include "CChartDataTick.h"
#include "CChartDataWeek.h"
#include "CMatPtr.h"
#include "ChartIntervalTypes.h"
#include <zortest/chart_document_recorder.h>
#include <zortest/scripted_hist_mgr.h>
#include <zortest/time_zone.h>

namespace charttest {

// Seconds since 1970 of a calendar time read as UTC.
inline int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<int64_t>(timegm(&tm));
}

// Seconds since 1970 of a wall-clock time in New York in June 2008 (EDT,
// four hours behind UTC).
inline LONG JuneEpoch(int day, int hour, int minute, int second = 0) {
  return static_cast<LONG>(UtcSeconds(2008, 6, day, hour, minute, second) + 4 * 3600);
}

// The Julian date of a wall-clock time, counted as days from 1970 on.
inline double JulianOf(int year, int month, int day, int hour, int minute) {
  return 2440587.5 + static_cast<double>(UtcSeconds(year, month, day, hour, minute)) / 86400.0;
}

class ChartDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    mgr = zortest::CScriptedHistMgr::Make();
    ASSERT_TRUE(mgr);
  }
  void TearDown() override {
    mgr.Release();
    CoUninitialize();
  }

  // A data object of the interval type with its own scripted history
  // object (the last of its kind the manager made), for a chart of `period`.
  CMatPtr<CChartData> Make(int type, int requestId, int period = 1, const char* symbol = "IBM") {
    CChartData* data = nullptr;
    switch (type) {
      case kChartIntervalMinute:
      case kChartIntervalHour: {
        CComPtr<IZorHistMinBar> hist;
        mgr->CreateHistMinBar(&hist);
        data = type == kChartIntervalHour ? new CChartDataHour(symbol, requestId, hist, mgr)
                                          : new CChartDataMinute(symbol, requestId, hist, mgr);
        break;
      }
      case kChartIntervalDay:
      case kChartIntervalWeek:
      case kChartIntervalMonth: {
        CComPtr<IZorHistDayBar> hist;
        mgr->CreateHistDayBar(&hist);
        if (type == kChartIntervalWeek)
          data = new CChartDataWeek(symbol, requestId, hist, mgr);
        else if (type == kChartIntervalMonth)
          data = new CChartDataMonth(symbol, requestId, hist, mgr);
        else
          data = new CChartDataDay(symbol, requestId, hist, mgr);
        break;
      }
      default: {
        CComPtr<IZorHistTick> hist;
        mgr->CreateHistTick(&hist);
        data = new CChartDataTick(symbol, requestId, hist, mgr);
      }
    }
    data->SetDataSpan(CChartDataSpan(120, type, period, type));
    return CMatPtr<CChartData>(data);
  }

  // The scripted object behind the last data object of the kind.
  zortest::ScriptedHistMinBar* Minutes() { return mgr->minuteBars.back(); }
  zortest::ScriptedHistDayBar* Days() { return mgr->dayBars.back(); }
  zortest::ScriptedHistTick* Ticks() { return mgr->ticks.back(); }

  zortest::TimeZone zone{"America/New_York"};
  CComPtr<CComObject<zortest::CScriptedHistMgr>> mgr;
  zortest::ChartDocumentRecorder document;
};

// The same with a data manager of the document's on the scripted manager.
class ChartDataMgrTest : public ChartDataTest {
 protected:
  void SetUp() override {
    ChartDataTest::SetUp();
    dataMgr = std::make_unique<CChartDataMgr>(&document, mgr);
  }
  void TearDown() override {
    dataMgr.reset();
    ChartDataTest::TearDown();
  }
  std::unique_ptr<CChartDataMgr> dataMgr;
};

}  // namespace charttest
