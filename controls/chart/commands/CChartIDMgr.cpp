/*
 * Hands out ids and numbered line names from static counters, and keeps a registry of ids and
 * names. The registry is two maps, filled together by Add and read by GetName and GetID. Price
 * styles are apart from it: they come from a fixed table, which Add does not change.
 */
#include "CChartIDMgr.h"

#include <cstdio>
#include <cstring>

#include "ChartCommandIDs.h"

// These two hold the next id to give; the line counters below hold the last number given, so they
// start at 0.
int CChartIDMgr::s_nIDNextMenuIndicator = chart_cmd::kFirstIndicator;
int CChartIDMgr::s_nIDNextChartProperties = chart_cmd::kFirstChartProperties;
int CChartIDMgr::s_nIDNextTrendLine = 0;
int CChartIDMgr::s_nIDNextHorizLine = 0;
int CChartIDMgr::s_nIDNextSpeedLine = 0;
int CChartIDMgr::s_nIDNextGannLine = 0;
std::map<int, std::string> CChartIDMgr::s_ids2Names;
std::unordered_map<std::string, int> CChartIDMgr::s_names2IDs;

namespace {

// One row of kStyles. A row's index is its style number, so the row order must agree with the
// numbers tested by the header's IsChartStyle functions.
struct Style {
  const char* name;
  int commandID;
};

// By style number.
constexpr Style kStyles[] = {
    {CChartIDMgr::STYLE_CANDLESTICK, chart_cmd::kStyleCandleStick},
    {CChartIDMgr::STYLE_POINT_AND_FIGURE, chart_cmd::kStylePointAndFigure},
    {CChartIDMgr::STYLE_RENKO, chart_cmd::kStyleRenko},
    {CChartIDMgr::STYLE_KAGI, chart_cmd::kStyleKagi},
    {CChartIDMgr::STYLE_THREE_LINE_BREAK, chart_cmd::kStyleThreeLineBreak},
    {CChartIDMgr::STYLE_EQUIVOLUME, chart_cmd::kStyleEquiVolume},
    {CChartIDMgr::STYLE_EQUIVOLUME_SHADOW, chart_cmd::kStyleEquiVolumeShadow},
    {CChartIDMgr::STYLE_CANDLE_VOLUME, chart_cmd::kStyleCandleVolume},
};

std::string LineName(const char* format, int number) {
  char text[48];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

}  // namespace

int CChartIDMgr::GetNextMenuIndicatorID() { return s_nIDNextMenuIndicator++; }
int CChartIDMgr::GetNextChartPropertiesID() { return s_nIDNextChartProperties++; }
int CChartIDMgr::GetNextTrendLineID() { return ++s_nIDNextTrendLine; }
int CChartIDMgr::GetNextHorizLineID() { return ++s_nIDNextHorizLine; }
int CChartIDMgr::GetNextSpeedLineID() { return ++s_nIDNextSpeedLine; }
int CChartIDMgr::GetNextGannLineID() { return ++s_nIDNextGannLine; }

std::string CChartIDMgr::GetNextTrendLineName() { return LineName("Trend line %04d", GetNextTrendLineID()); }
std::string CChartIDMgr::GetNextHorizLineName() { return LineName("Horiz line %04d", GetNextHorizLineID()); }
std::string CChartIDMgr::GetNextSpeedLineName() { return LineName("Speed line %04d", GetNextSpeedLineID()); }
std::string CChartIDMgr::GetNextGannLineName() { return LineName("Gann line %04d", GetNextGannLineID()); }

LONG CChartIDMgr::GetIDChartStyle(const char* name) {
  if (!name) return 0;
  for (LONG i = 0; i < static_cast<LONG>(std::size(kStyles)); ++i)
    if (std::strcmp(kStyles[i].name, name) == 0) return i;
  // The same answer as for "Standard", so a caller cannot tell an unknown name from style 0.
  return 0;
}

int CChartIDMgr::GetStyleCommandID(LONG style) {
  return style >= 0 && style < static_cast<LONG>(std::size(kStyles)) ? kStyles[style].commandID : -1;
}

void CChartIDMgr::Add(int id, const char* name) {
  const std::string text = name ? name : "";
  // Leaves before the name map is touched. After Add(1, "A") and Add(2, "A"), "A" finds 2 while
  // both ids still answer "A"; a later Add(1, "B") changes nothing, and "B" is not found.
  if (!s_ids2Names.emplace(id, text).second) return;
  s_names2IDs[text] = id;
}

BOOL CChartIDMgr::GetName(int id, std::string* out) {
  const auto found = s_ids2Names.find(id);
  if (found == s_ids2Names.end()) return FALSE;
  if (out) *out = found->second;
  return TRUE;
}

BOOL CChartIDMgr::GetID(const char* name, int* out) {
  // A null name is searched under the same key that Add stores for a null name.
  const auto found = s_names2IDs.find(name ? name : "");
  if (found == s_names2IDs.end()) return FALSE;
  if (out) *out = found->second;
  return TRUE;
}
