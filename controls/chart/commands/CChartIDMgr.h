// CChartIDMgr: process-wide counters of the chart: indicator command ids,
// template ids and the numbers in drawn lines' names; the two-way registry
// of price-style command ids and names; the charting control's price-style
// numbers with their names and command ids. Static state of the chart's UI
// thread, shared by every chart of the process, not locked; the counters
// only grow, but for the three line-number setters.
#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "win/wintypes.h"

class CChartIDMgr {
 public:
  // The names the control gives its price styles 0 to 7.
  static constexpr const char* STYLE_CANDLESTICK = "Standard";
  static constexpr const char* STYLE_POINT_AND_FIGURE = "Point & Figure";
  static constexpr const char* STYLE_RENKO = "Renko";
  static constexpr const char* STYLE_KAGI = "Kagi";
  static constexpr const char* STYLE_THREE_LINE_BREAK = "Three Line Break";
  static constexpr const char* STYLE_EQUIVOLUME = "Equivolume";
  static constexpr const char* STYLE_EQUIVOLUME_SHADOW = "Equivolume Shadow";
  static constexpr const char* STYLE_CANDLE_VOLUME = "Candle Volume";

  // Each answers the counter, then adds 1 (13056..., 13312...).
  static int GetNextMenuIndicatorID();
  static int GetNextChartPropertiesID();
  // Each adds 1, then answers the counter (the first is 1).
  static int GetNextTrendLineID();
  static int GetNextHorizLineID();
  static int GetNextSpeedLineID();
  static int GetNextGannLineID();
  // "Trend line %04d" and its twins, with the next number of the kind.
  static std::string GetNextTrendLineName();
  static std::string GetNextHorizLineName();
  static std::string GetNextSpeedLineName();
  static std::string GetNextGannLineName();
  // The next name of the kind carries n + 1 (no setter for horizontal lines).
  static void SetNextTrendLineID(int n) { s_nIDNextTrendLine = n; }
  static void SetNextSpeedLineID(int n) { s_nIDNextSpeedLine = n; }
  static void SetNextGannLineID(int n) { s_nIDNextGannLine = n; }

  // The style number of a control style name; 0 for an unknown name.
  static LONG GetIDChartStyle(const char* name);
  // The command id of a style number; -1 outside 0 to 7.
  static int GetStyleCommandID(LONG style);
  static BOOL IsChartStyleCandleStick(LONG style) { return style == 0; }
  static BOOL IsChartStylePointAndFigure(LONG style) { return style == 1; }
  static BOOL IsChartStyleRenko(LONG style) { return style == 2; }
  static BOOL IsChartStyleKagi(LONG style) { return style == 3; }
  static BOOL IsChartStyleThreeLineBreak(LONG style) { return style == 4; }
  static BOOL IsChartStyleEquiVolume(LONG style) { return style == 5; }
  static BOOL IsChartStyleEquiVolumeShadow(LONG style) { return style == 6; }
  static BOOL IsChartStyleCandleVolume(LONG style) { return style == 7; }

  // An id that has a name keeps it; a name registered again points at the
  // newer id.
  static void Add(int id, const char* name);
  // out may be null.
  static BOOL GetName(int id, std::string* out);
  static BOOL GetID(const char* name, int* out);

 private:
  static int s_nIDNextMenuIndicator;
  static int s_nIDNextChartProperties;
  static int s_nIDNextTrendLine;
  static int s_nIDNextHorizLine;
  static int s_nIDNextSpeedLine;
  static int s_nIDNextGannLine;
  static std::map<int, std::string> s_ids2Names;
  static std::unordered_map<std::string, int> s_names2IDs;
};
