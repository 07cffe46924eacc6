/*
 * Reuses one buffer for successive names: Format cuts it back to the prefix length SetSymbol
 * measured, then appends; null counts as empty text.
 */
#include "CChartSeriesName.h"

namespace {
constexpr size_t kSuffixRoom = 64;
}

void CChartSeriesName::SetSymbol(const char* symbol) {
  m_strSymbol = symbol ? symbol : "";
  m_buffer = m_strSymbol + ".";
  m_nPrefixLength = m_buffer.size();
  m_buffer.reserve(m_nPrefixLength + kSuffixRoom);
}

const char* CChartSeriesName::Format(const char* suffix) {
  m_buffer.resize(m_nPrefixLength);
  m_buffer += suffix ? suffix : "";
  return m_buffer.c_str();
}
