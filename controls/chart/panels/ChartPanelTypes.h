// The charting control's series and object types as the mirror keeps them,
// and the names of the chart's series and panels. A series name is the
// symbol, "." and a suffix; its part after the last "." is its suffix, so
// a dotted symbol ("BRK.B.close") keeps its own.
#pragma once
#include <string>

#include "idl/stockchartx.h"

namespace chart_panels {

inline constexpr const char* NAME_MAIN = "main";
inline constexpr const char* NAME_OPEN = "open";
inline constexpr const char* NAME_HIGH = "high";
inline constexpr const char* NAME_LOW = "low";
inline constexpr const char* NAME_CLOSE = "close";
inline constexpr const char* NAME_VOL = "volume";

inline bool IsSeriesType(LONG t) {
  return t == SCX_SERIES_STOCK_BAR || t == SCX_SERIES_STOCK_BAR_HLC || t == SCX_SERIES_CANDLE ||
         t == SCX_SERIES_LINE || t == SCX_SERIES_VOLUME || t == SCX_SERIES_INDICATOR;
}
// 605 (a horizontal line) is neither a series nor a line type.
inline bool IsLineType(LONG t) {
  return t == SCX_OBJECT_TREND_LINE || t == SCX_OBJECT_LINES || t == SCX_OBJECT_SPEED_LINE ||
         t == SCX_OBJECT_GANN_LINE;
}

// "MSFT" of "MSFT.close", "BRK.B" of "BRK.B.close"; a name without "." is
// its own symbol.
inline std::string SymbolOf(const std::string& seriesName) {
  const size_t dot = seriesName.rfind('.');
  return dot == std::string::npos ? seriesName : seriesName.substr(0, dot);
}
// "close" of "BRK.B.close"; empty for a name without ".".
inline std::string SuffixOf(const std::string& seriesName) {
  const size_t dot = seriesName.rfind('.');
  return dot == std::string::npos ? std::string() : seriesName.substr(dot + 1);
}

}  // namespace chart_panels
