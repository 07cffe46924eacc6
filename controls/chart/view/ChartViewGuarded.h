// One guarded call of the charting control for the view: a control error
// is reported with the view's source name and the caller's line, and the
// caller goes on with its next step (a value it meant to read stays as it
// was, 0 for a fresh one).
#pragma once
#include "CChartErrorMgr.h"
#include "ChartErrorText.h"

namespace chart_view {

template <class Call>
void Guarded(int line, Call&& call) {
  try {
    call();
  } catch (const _com_error& e) {
    CChartErrorMgr::ProcessError2(ChartErrorText(e).c_str(), "ChartView", line);
  }
}

}  // namespace chart_view
