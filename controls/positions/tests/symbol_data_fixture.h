// The symbol data that position rows classify and margin with: forex pairs
// (EUR/USD, USD/JPY, USD/CHF, EUR/JPY, GBP/JPY, CHF/JPY, AUD/NZD), the ES
// future root with its overnight margin and a stock that trades in CAD, in
// the test's own data folder and registry.
#pragma once
#include <gtest/gtest.h>

#include "zddll.h"
#include "zorcommon/CSymbolData.h"
#include <zortest/temp_dir.h>

namespace positionrowstest {

inline void LoadSymbolData(const zortest::TempDir& dir) {
  dir.UseForRegistry();
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  CSymbolData& data = CSymbolData::GetStaticInstance();
  data.Reset();
  ASSERT_TRUE(data.WriteXML(
      "<SymbolData>"
      "<Symbol Name=\"EUR/USD\" Type=\"FX\"/><Symbol Name=\"USD/JPY\" Type=\"FX\"/>"
      "<Symbol Name=\"USD/CHF\" Type=\"FX\"/><Symbol Name=\"EUR/JPY\" Type=\"FX\"/>"
      "<Symbol Name=\"GBP/JPY\" Type=\"FX\"/><Symbol Name=\"CHF/JPY\" Type=\"FX\"/>"
      "<Symbol Name=\"AUD/NZD\" Type=\"FX\"/>"
      "<Symbol Name=\"/ES\" Type=\"FUT\" IntradayMargin=\"500\" OvernightMargin=\"4000\"/>"
      "<Symbol Name=\"CAT.RY\" Type=\"EQ\" Currency=\"CAD\"/>"
      "</SymbolData>"));
  data.SetDefaultSpotRate("USD/CAD", 1.25);
}

}  // namespace positionrowstest
