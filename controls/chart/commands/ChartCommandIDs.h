// The chart's command ids: every menu item, toolbar command and context
// entry is one id. The interval ids are also the interval types of spans
// (ChartIntervalTypes.h) and the values stored in templates.
#pragma once
#include "ChartIntervalTypes.h"

namespace chart_cmd {

constexpr int kSeparator = 2048;
constexpr int kFirstIndicator = 13056;        // handed out at run time
constexpr int kFirstChartProperties = 13312;  // template ids

// Context menu.
constexpr int kStyles = 17431, kIndicatorsPlace = 17432, kRemoveObject = 17433, kRemoveObjects = 17434,
              kObjectProperties = 17435, kAllSameHeight = 17436, kMaximize = 17437, kMinimize = 17438,
              kTemplatePlace = 17439, kProperties = 17440;
// Templates.
constexpr int kTemplateLoad = 17442, kTemplateSave = 17443, kTemplateSaveAs = 17444, kTemplateSaveAsDefault = 17445,
              kTemplateLoadDefault = 17446, kTemplateRemove = 17447;
// Intervals (also interval types) and periods.
constexpr int kMinute = kChartIntervalMinute, kHour = kChartIntervalHour, kDay = kChartIntervalDay,
              kWeek = kChartIntervalWeek, kMonth = kChartIntervalMonth, kTick = kChartIntervalTick;
constexpr int kMinute1 = 17450, kMinute5 = 17451, kMinute10 = 17452, kMinute15 = 17453, kMinute30 = 17454,
              kMinute60 = 17455;
constexpr int kHour1 = 17477, kHour4 = 17478;
constexpr int kDay1 = 17500, kDay2 = 17501, kDay4 = 17502, kDay7 = 17503, kDay15 = 17504, kDay30 = 17505;
constexpr int kWeek1 = 17527;
constexpr int kMonth1 = 17549, kMonth2 = 17550, kMonth4 = 17551, kMonth6 = 17552, kMonth12 = 17553,
              kMonth24 = 17554;
// Properties.
constexpr int kShowCrossHair = 17600, kHideCrossHair = 17601, kShowInfoBox = 17602, kHideInfoBox = 17603,
              kFixedScale = 17608;
// Drawing: even ids start a line, odd ids stop it.
constexpr int kDrawTrendLine = 17610, kDrawTrendLineStop = 17611, kDrawHorizLine = 17612,
              kDrawHorizLineStop = 17613, kDrawSpeedLine = 17614, kDrawSpeedLineStop = 17615,
              kDrawGannLine = 17616, kDrawGannLineStop = 17617;
// Price styles.
constexpr int kStyleCandleStick = 17619, kStyleCandleVolume = 17620, kStyleEquiVolume = 17621,
              kStyleEquiVolumeShadow = 17622, kStyleKagi = 17623, kStylePointAndFigure = 17624, kStyleRenko = 17625,
              kStyleThreeLineBreak = 17626;
// Chart actions and bar styles.
constexpr int kRemoveAllSeries = 17628, kRefreshData = 17629;
constexpr int kBarStyleCandleStick = 17630, kBarStyleStandard = 17631;

}  // namespace chart_cmd
