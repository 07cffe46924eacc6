// CChartPanelsDocument: the chart document as its panels mirror sees it:
// what its appearance templates see of it, and its indicator-dialog-shown
// flag, which a rebuilt mirror clears. The chart document implements it;
// the mirror holds it without owning it. UI thread only.
#pragma once
#include "CChartAppearanceDocument.h"

class CChartPanelsDocument : public CChartAppearanceDocument {
 public:
  virtual void SetIndicatorDlgShown(BOOL shown) = 0;

 protected:
  ~CChartPanelsDocument() = default;
};
