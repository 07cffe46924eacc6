/*
 * Writes each call as one line of text and decides whether that call is to fail. Enter appends the
 * line before it looks at the failures, so a call made to fail is in the log too.
 */
#include "call_log.h"

#include <charconv>
#include <cstring>

#include "com/bstr.h"
#include "com/errorinfo.h"
#include "idl/stockchartx.h"

namespace stockchart {

LogArg::LogArg(LONG v) : text(std::to_string(v)) {}
LogArg::LogArg(ULONG v) : text(std::to_string(v)) {}
LogArg::LogArg(VARIANT_BOOL v) : text(std::to_string(v)) {}
LogArg::LogArg(double v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);  // shortest, locale-free
  text.assign(buffer, ec == std::errc() ? end : buffer);
}
LogArg::LogArg(BSTR v) : text(ZorUtf8FromBstr(v)) {}

bool CallLog::Matches(const std::string& wanted, const char* member) {
  if (wanted.empty() || wanted == member) return true;
  // A property's name stands for its get and its put.
  return (std::strncmp(member, "get_", 4) == 0 || std::strncmp(member, "put_", 4) == 0) && wanted == member + 4;
}

HRESULT CallLog::Enter(const char* member, std::initializer_list<LogArg> args) {
  std::string line = member;
  line += '(';
  bool first = true;
  for (const LogArg& a : args) {
    if (!first) line += ", ";
    line += a.text;
    first = false;
  }
  line += ')';
  m_lines.push_back(std::move(line));
  // Failures are tried in the order they were injected. One set for the third call goes from 3 to
  // 2 to 1 on two matching calls and strikes on the next.
  for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
    if (!Matches(it->member, member)) continue;
    if (it->left > 1) {
      --it->left;
      continue;
    }
    const HRESULT hr = it->hr;
    // Erasing ends the iterator, so hr was copied out first. An entry at 0 is kept and strikes
    // again.
    if (it->left == 1) m_failures.erase(it);
    return ZorSetErrorInfo("StockChartX", (std::string("Injected failure of ") + member).c_str(), IID__DStockChartX,
                           hr);
  }
  return S_OK;
}

std::string CallLog::Text() const {
  std::string out;
  for (const std::string& l : m_lines) out += l + "\n";
  return out;
}

void CallLog::InjectFailure(std::string member, LONG nth, HRESULT hr) {
  // A success code becomes E_FAIL, so a struck call does return a failure.
  m_failures.push_back({std::move(member), nth < 0 ? 0 : nth, FAILED(hr) ? hr : E_FAIL});
}

}  // namespace stockchart
