// The control's record of the calls made on it and the failures a test sets
// (IStockChartXDiagnostics). The control's thread only.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "com/comtypes.h"

namespace stockchart {

// One argument as the log writes it.
struct LogArg {
  std::string text;
  LogArg(LONG v);          // NOLINT: the log's arguments convert as they come
  LogArg(ULONG v);         // NOLINT
  LogArg(VARIANT_BOOL v);  // NOLINT
  LogArg(double v);        // NOLINT
  LogArg(BSTR v);          // NOLINT
};

class CallLog {
 public:
  // Logs the call; S_OK, or the failure set for it (error information set).
  HRESULT Enter(const char* member, std::initializer_list<LogArg> args);
  std::string Text() const;
  void Clear() { m_lines.clear(); }
  // member: a raw name, a property name, or empty for any; nth 0: every call.
  void InjectFailure(std::string member, LONG nth, HRESULT hr);
  void ClearFailures() { m_failures.clear(); }

 private:
  struct Failure {
    std::string member;
    LONG left;  // calls until it strikes; 0: every call
    HRESULT hr;
  };
  static bool Matches(const std::string& wanted, const char* member);

  std::vector<std::string> m_lines;
  std::vector<Failure> m_failures;
};

}  // namespace stockchart
