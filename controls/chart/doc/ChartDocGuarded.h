// One guarded call of the charting control for the document: a control
// error is reported with the document's source name and the caller's line,
// and the caller goes on with its next step.
#pragma once
#include "CChartDoc.h"
#include "ChartErrorText.h"

namespace chart_doc {

constexpr const char* kSource = "ChartDoc";

template <class Call>
void Guarded(CChartDoc& doc, int line, Call&& call) {
  try {
    call();
  } catch (const _com_error& e) {
    doc.ProcessError2(ChartErrorText(e).c_str(), kSource, line);
  }
}

}  // namespace chart_doc
