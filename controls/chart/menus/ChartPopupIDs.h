// The ids of the chart's menus and of the radio group of its period menus.
#pragma once

namespace chart_menu {

constexpr int kContextMain = 17417, kStyles = 17418, kIndicators = 17419, kIntervals = 17420, kChoices = 17421,
              kMinPeriods = 17422, kHourPeriods = 17423, kDayPeriods = 17424, kWeekPeriods = 17425,
              kMonthPeriods = 17426, kTemplates = 17427;
constexpr int kPeriodsGroup = 17429;

}  // namespace chart_menu
