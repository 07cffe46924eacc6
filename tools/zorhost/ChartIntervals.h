// The intervals zorhost --control chart:SYMBOL:INTERVAL can show: those of
// the chart toolbar's interval buttons, named as the chart's interval menu
// names them ("5 Min", "4 Hours") without the space. Header-only: the
// program checks the names, the session library clicks the button.
#pragma once
#include <cctype>
#include <string>

struct HostChartInterval {
  const char* name;
  int button;  // the toolbar button's command id
};

inline constexpr HostChartInterval kHostChartIntervals[] = {
    {"tick", 4118},  {"1min", 4119},  {"5min", 4120},   {"15min", 4121}, {"30min", 4122},
    {"1hour", 4123}, {"4hours", 4124}, {"1day", 4125}, {"1week", 4126}, {"1month", 4127},
};
inline constexpr const char* kHostChartIntervalNames =
    "tick, 1min, 5min, 15min, 30min, 1hour, 4hours, 1day, 1week or 1month";

// The interval a user typed, in any letter case and with or without the
// menu's space ("5 Min"); null for none of them.
inline const HostChartInterval* FindHostChartInterval(const std::string& typed) {
  std::string name;
  for (unsigned char c : typed)
    if (c != ' ') name += static_cast<char>(std::tolower(c));
  for (const HostChartInterval& i : kHostChartIntervals)
    if (name == i.name) return &i;
  return nullptr;
}
