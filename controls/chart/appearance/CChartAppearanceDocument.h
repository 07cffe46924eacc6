// CChartAppearanceDocument: the chart document as its appearance templates
// see it: the charting control they read and write, the two ways a control
// error is reported, the data manager whose spans a new template copies,
// and the document's current template. The chart document implements it; a
// template holds it without owning it. UI thread only.
#pragma once
#include "CMatPtr.h"
#include "com/atlbase.h"
#include "idl/stockchartx.h"

class CChartDataMgr;
class CChartProperties;

class CChartAppearanceDocument {
 public:
  // The view's charting control; null while the view has none.
  virtual CComPtr<_DStockChartX> GetChart() = 0;
  // A control error shown to the user, anchored at the chart's frame.
  virtual void ProcessError(const char* description) = 0;
  // A control error reported with the source's name and line.
  virtual void ProcessError2(const char* description, const char* source, int line) = 0;
  virtual CChartDataMgr* GetDataMgr() = 0;
  // The current template, made on first use.
  virtual CMatPtr<CChartProperties> GetChartProperties() = 0;

 protected:
  ~CChartAppearanceDocument() = default;
};
