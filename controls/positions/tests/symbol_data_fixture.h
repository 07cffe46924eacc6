// The symbol data that position rows classify and margin with: forex pairs
// (EUR/USD, USD/JPY, USD/CHF, EUR/JPY, GBP/JPY, CHF/JPY, AUD/NZD), the ES
// future root with its overnight margin and a stock that trades in CAD, in
// the test's own data folder and registry; and the quote server rows find
// in the thread's shared session pointers.
#pragma once
#include <gtest/gtest.h>

#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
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

// The thread's quote server (null: none); the first call takes a share of
// the thread's session pointers, which the test gives back with
// CSharedCOMPtrs::ReleaseThread.
inline void SetRowQuotes(IZorQuotes* quotes) {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  if (!shared) shared = CSharedCOMPtrs::Acquire();
  shared->m_spQuotes = quotes;
}

}  // namespace positionrowstest
