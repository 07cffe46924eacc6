// The line-drawing commands: a start takes the next line name of its kind
// and arms the control's tool, a stop disarms it; the document's flag of the
// kind follows, also when the control fails.
#include "CChartDoc.h"
#include "CChartIDMgr.h"
#include "ChartDocGuarded.h"

using chart_doc::Guarded;

#define CHART_DRAWING(Start, Stop, NextName, Arm, Disarm, flag)                                         \
  void CChartDoc::Start(const CChartCommandParams&) {                                                   \
    const std::string name = CChartIDMgr::NextName();                                                   \
    if (CComPtr<_DStockChartX> chart = GetChart()) Guarded(*this, __LINE__, [&] { chart->Arm(name); }); \
    flag = TRUE;                                                                                        \
  }                                                                                                     \
  void CChartDoc::Stop(const CChartCommandParams&) {                                                    \
    flag = FALSE;                                                                                       \
    if (CComPtr<_DStockChartX> chart = GetChart()) Guarded(*this, __LINE__, [&] { chart->Disarm(); });  \
  }

CHART_DRAWING(ExecuteDrawTrendLine, ExecuteDrawTrendLineStop, GetNextTrendLineName, AddUserTrendLine,
              StopTrendLineDrawing, m_bDrawTrendLine)
CHART_DRAWING(ExecuteDrawHorizLine, ExecuteDrawHorizLineStop, GetNextHorizLineName, AddHorizontalLine2,
              StopHorizLineDrawing, m_bDrawHorizLine)
CHART_DRAWING(ExecuteDrawSpeedLine, ExecuteDrawSpeedLineStop, GetNextSpeedLineName, DrawSpeedLine2,
              StopSpeedLineDrawing, m_bDrawSpeedLine)
CHART_DRAWING(ExecuteDrawGannLine, ExecuteDrawGannLineStop, GetNextGannLineName, DrawGannLine2,
              StopGannLineDrawing, m_bDrawGannLine)

#undef CHART_DRAWING
