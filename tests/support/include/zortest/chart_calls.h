// The charting control's calls since the last look, one line each; the look
// clears the log. The test's thread.
#pragma once
#include <string>
#include <vector>

#include "com/bstr.h"
#include "idl/stockchartx.h"

namespace zortest {

inline std::vector<std::string> TakeChartCalls(IStockChartXDiagnostics* diagnostics) {
  BSTR text = nullptr;
  diagnostics->GetCallLog(&text);
  const std::string all = ZorUtf8FromBstr(text);
  SysFreeString(text);
  diagnostics->ClearCallLog();
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(all.substr(start, end - start));
  return lines;
}

}  // namespace zortest
