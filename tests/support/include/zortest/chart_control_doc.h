// A chart document as the appearance templates and the panels mirror see
// it, on a real charting control made in the test's process: it keeps the
// errors reported to it ("shown: ..." and "logged: ...@ChartDoc:11990"),
// the indicator-dialog flag, a current template of its own and the data
// manager a test gives it (none at first). The test
// links the control's code (zorstockchart_core); the test's thread.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CChartPanelsDocument.h"
#include "CChartProperties.h"
#include "CStockChartX.h"
#include <zortest/chart_calls.h>

namespace zortest {

class ChartControlDoc : public CChartPanelsDocument {
 public:
  ChartControlDoc() {
    EXPECT_EQ(CComObject<CStockChartX>::CreateInstance(&object), S_OK);
    object->AddRef();
    chart = object;
  }
  ~ChartControlDoc() {
    chart = nullptr;
    object->Release();
  }
  ChartControlDoc(const ChartControlDoc&) = delete;
  ChartControlDoc& operator=(const ChartControlDoc&) = delete;

  CComPtr<_DStockChartX> GetChart() override { return chart; }
  void ProcessError(const char* description) override { errors.push_back(std::string("shown: ") + description); }
  void ProcessError2(const char* description, const char* source, int line) override {
    errors.push_back(std::string("logged: ") + description + "@" + source + ":" + std::to_string(line));
  }
  CChartDataMgr* GetDataMgr() override { return dataMgr; }
  CMatPtr<CChartProperties> GetChartProperties() override {
    if (!properties.GetPtr()) properties = CMatPtr<CChartProperties>(new CChartProperties(this));
    return properties;
  }
  void SetIndicatorDlgShown(BOOL shown) override { indicatorDlgShown = shown; }

  // The control's call log since the last Calls, one line each.
  std::vector<std::string> Calls() { return TakeChartCalls(object); }
  // The nth call of the member from now fails (0: every call).
  void Fail(const char* member, LONG nth = 1) {
    CComBSTR name(member);
    object->InjectFailure(name, nth, E_FAIL);
  }
  std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

  CComObject<CStockChartX>* object = nullptr;
  CComPtr<_DStockChartX> chart;
  CMatPtr<CChartProperties> properties{nullptr};
  std::vector<std::string> errors;
  BOOL indicatorDlgShown = FALSE;
  CChartDataMgr* dataMgr = nullptr;  // a test's, when it gives one
};

}  // namespace zortest
