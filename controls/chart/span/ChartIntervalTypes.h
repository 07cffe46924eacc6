// The chart's interval types. Each is the command id of its interval
// command, so that a menu or toolbar command, a span unit and a stored
// template value are one number; 17576 and 17577 are tick forms too.
#pragma once

constexpr int kChartIntervalMinute = 17449;
constexpr int kChartIntervalHour = 17476;
constexpr int kChartIntervalDay = 17499;
constexpr int kChartIntervalWeek = 17526;
constexpr int kChartIntervalMonth = 17548;
constexpr int kChartIntervalTick = 17575;
constexpr int kChartIntervalTickLast = 17577;
constexpr int kChartIntervalNone = -1;
