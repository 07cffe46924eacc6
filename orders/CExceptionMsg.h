// CExceptionMsg: the refusal of one order check. Thrown by value and caught
// by reference by the placing, replacing or cancelling call, which reports
// the text and shows it in a box when the flag asks for one (and the order
// client is not silent). A plain value; any thread.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

class CExceptionMsg {
 public:
  CExceptionMsg(std::string text, int showBox) : m_strText(std::move(text)), m_bShowBox(showBox) {}

  // The text of a printf pattern (the patterns are the system's own texts).
  __attribute__((format(printf, 2, 3))) static CExceptionMsg Format(int showBox, const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return CExceptionMsg(buffer, showBox);
  }

  const std::string& GetText() const { return m_strText; }
  int ShowBox() const { return m_bShowBox; }

 private:
  std::string m_strText;
  int m_bShowBox;
};
