// A charting control made in the test's process, with a sink on its events
// and a chart of symbol X (a candle price group on panel 0, volume on
// panel 1) that a test may fill with days of records.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <zortest/chart_events.h>

#include "CStockChartX.h"

namespace stockchart_test {

constexpr double kDay = 2454466.5;  // midnight, 1 January 2008

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CComObject<CStockChartX>::CreateInstance(&object), S_OK);
    object->AddRef();
    chart = object;
    events = std::make_unique<zortest::ChartEvents>(object->GetUnknown());
    ASSERT_TRUE(events->Advised());
  }
  void TearDown() override {
    events.reset();
    chart = nullptr;
    object->Release();
  }

  void MakePriceChart() {
    chart->PutSymbol("X");
    const LONG main = chart->AddChartPanel();
    for (const char* s : {"X.open", "X.high", "X.low", "X.close"}) chart->AddSeries(s, SCX_SERIES_CANDLE, main);
    chart->AddSeries("X.volume", SCX_SERIES_VOLUME, chart->AddChartPanel());
  }
  // Days of records from kDay: a rising close with a swing, volume.
  void AddDays(int days) {
    chart->AppendValuesStart();
    for (int d = 0; d < days; ++d) {
      const double close = 20 + 0.1 * d + ((d % 7) < 3 ? 0.5 : -0.5);
      const double open = close + ((d % 2) ? 0.4 : -0.4);
      chart->AppendValue("X.open", kDay + d, open);
      chart->AppendValue("X.high", kDay + d, std::max(open, close) + 0.3);
      chart->AppendValue("X.low", kDay + d, std::min(open, close) - 0.3);
      chart->AppendValue("X.close", kDay + d, close);
      chart->AppendValue("X.volume", kDay + d, 1000 + 50 * (d % 9));
    }
    chart->AppendValuesStop();
  }
  IStockChartXDiagnostics* Diagnostics() { return object; }
  std::string Log() {
    BSTR text = nullptr;
    Diagnostics()->GetCallLog(&text);
    std::string out = ZorUtf8FromBstr(text);
    SysFreeString(text);
    return out;
  }

  CComObject<CStockChartX>* object = nullptr;
  _DStockChartX* chart = nullptr;
  std::unique_ptr<zortest::ChartEvents> events;
};

}  // namespace stockchart_test
