// The interval, period and refresh commands: each sets the document's
// current span and starts the chart on it, and marks its period in the menus.
#include "CChartDoc.h"
#include "ChartCommandIDs.h"
#include "ChartPopupIDs.h"

using namespace chart_cmd;

void CChartDoc::InsertPeriod(const CChartCommandParams& params, CChartDataSpan span, int period) {
  CheckMenuRadioItem(params);
  span.SetIntervalPeriod(period);
  m_pDataMgr->SetCurSpan(span);
  InsertInitialData(span.GetIntervalType());
}

void CChartDoc::CheckPeriodOfCurSpan() {
  const int id = SpanToCmdID(m_pDataMgr->GetCurSpan());
  CMatPtr<CChartPopupMenu> menu(nullptr);
  if (id != -1 && GetPopupMenuContainingCmd(id, &menu)) m_pPopupMenusMgr->CheckRadioItem(id, menu->GetID());
}

void CChartDoc::ExecuteInsertDataMinutePeriod01(const CChartCommandParams& params) {
  CChartDataSpan span = m_pDataMgr->GetInitialSpanMin();
  span.SetMinimumChartRecCount(CChartDataMgr::GetInitialRecCountToFetchOneMinute());
  InsertPeriod(params, span, 1);
}

#define CHART_PERIOD(Name, Initial, period) \
  void CChartDoc::Name(const CChartCommandParams& params) { InsertPeriod(params, m_pDataMgr->Initial(), period); }

CHART_PERIOD(ExecuteInsertDataMinutePeriod05, GetInitialSpanMin, 5)
CHART_PERIOD(ExecuteInsertDataMinutePeriod10, GetInitialSpanMin, 10)
CHART_PERIOD(ExecuteInsertDataMinutePeriod15, GetInitialSpanMin, 15)
CHART_PERIOD(ExecuteInsertDataMinutePeriod30, GetInitialSpanMin, 30)
CHART_PERIOD(ExecuteInsertDataMinutePeriod60, GetInitialSpanMin, 60)
CHART_PERIOD(ExecuteInsertDataHourPeriod01, GetInitialSpanHour, 1)
CHART_PERIOD(ExecuteInsertDataHourPeriod04, GetInitialSpanHour, 4)
CHART_PERIOD(ExecuteInsertDataDayPeriod01, GetInitialSpanDay, 1)
CHART_PERIOD(ExecuteInsertDataDayPeriod02, GetInitialSpanDay, 2)
CHART_PERIOD(ExecuteInsertDataDayPeriod04, GetInitialSpanDay, 4)
CHART_PERIOD(ExecuteInsertDataDayPeriod07, GetInitialSpanDay, 7)
CHART_PERIOD(ExecuteInsertDataDayPeriod15, GetInitialSpanDay, 15)
CHART_PERIOD(ExecuteInsertDataDayPeriod30, GetInitialSpanDay, 30)
CHART_PERIOD(ExecuteInsertDataWeekPeriod01, GetInitialSpanWeek, 1)
CHART_PERIOD(ExecuteInsertDataMonthPeriod01, GetInitialSpanMonth, 1)
CHART_PERIOD(ExecuteInsertDataMonthPeriod02, GetInitialSpanMonth, 2)
CHART_PERIOD(ExecuteInsertDataMonthPeriod04, GetInitialSpanMonth, 4)
CHART_PERIOD(ExecuteInsertDataMonthPeriod06, GetInitialSpanMonth, 6)
CHART_PERIOD(ExecuteInsertDataMonthPeriod12, GetInitialSpanMonth, 12)
CHART_PERIOD(ExecuteInsertDataMonthPeriod24, GetInitialSpanMonth, 24)
CHART_PERIOD(ExecuteInsertDataTick, GetInitialSpanTick, 1)

#undef CHART_PERIOD

void CChartDoc::ExecuteInsertDataMinute(const CChartCommandParams&) {
  GetPopupMenu(chart_menu::kIntervals, nullptr);
  CChartDataSpan span = m_pDataMgr->GetInitialSpanMin();
  span.SetIntervalPeriod(1);
  span.SetSpan(CChartDataMgr::GetInitialRecCountToFetchOneMinute());
  span.SetMinimumChartRecCount(CChartDataMgr::GetInitialRecCountToFetchOneMinute());
  m_pDataMgr->SetCurSpan(span);
  InsertInitialData(kMinute);
  CMatPtr<CChartPopupMenu> menu(nullptr);
  if (GetPopupMenuContainingCmd(kMinute1, &menu)) m_pPopupMenusMgr->CheckRadioItem(kMinute1, menu->GetID());
}

void CChartDoc::ExecuteInsertDataDay(const CChartCommandParams& params) { ExecuteInsertDataDayPeriod01(params); }

// Week and Month keep the current period when the chart already shows that
// interval; from any other interval the current span would keep its own
// unit and ask for no records of weeks or months, so they start on the
// interval's first span and mark its first period.
void CChartDoc::ExecuteInsertDataWeek(const CChartCommandParams&) {
  if (!m_pDataMgr->GetCurSpan().IsIntervalTypeWeek()) {
    m_pDataMgr->SetCurSpan(m_pDataMgr->GetInitialSpanWeek());
    CheckPeriodOfCurSpan();
  }
  InsertInitialData(kWeek);
}

void CChartDoc::ExecuteInsertDataMonth(const CChartCommandParams&) {
  if (!m_pDataMgr->GetCurSpan().IsIntervalTypeMonth()) {
    m_pDataMgr->SetCurSpan(m_pDataMgr->GetInitialSpanMonth());
    CheckPeriodOfCurSpan();
  }
  InsertInitialData(kMonth);
}

void CChartDoc::ExecuteRefreshData(const CChartCommandParams&) {
  const int type = m_pDataMgr->GetCurSpan().GetIntervalType();
  // The first request again, the chart kept as it is.
  if (type == kMinute || type == kHour || type == kDay || type == kWeek || type == kMonth || type == kTick)
    RequestInitialData(type);
  GetPopupMenu(chart_menu::kIntervals, nullptr);
  CheckPeriodOfCurSpan();
}
