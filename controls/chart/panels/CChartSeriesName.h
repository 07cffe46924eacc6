// CChartSeriesName: the names of a symbol's series, "MSFT.close": the
// symbol and "." written once, each suffix formatted in place after them.
// A value of its user (the mirror, the data feeding); UI thread.
#pragma once
#include <string>

class CChartSeriesName {
 public:
  CChartSeriesName() { SetSymbol(""); }
  explicit CChartSeriesName(const char* symbol) { SetSymbol(symbol); }

  void SetSymbol(const char* symbol);
  std::string GetSymbol() const { return m_strSymbol; }
  // The symbol, "." and the suffix; valid until the next Format.
  const char* Format(const char* suffix);
  const char* operator[](const char* suffix) { return Format(suffix); }

 private:
  std::string m_strSymbol;
  std::string m_buffer;
  size_t m_nPrefixLength = 0;
};
