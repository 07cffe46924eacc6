// The document's feeding of history records into the charting control:
// the first load (with the chart's panels and series made when the mirror
// is empty), earlier records inserted at the front, live records appended
// and the newest edited, and the visible range that follows. Bulk work is
// bracketed so that the control paints once. Every control call is caught:
// a single call reports its error with its line and the work goes on; an
// error inside a loop over records shows as a balloon and ends the loop.
#include <cmath>
#include <string>

#include "CChartData.h"
#include "CChartDataDay.h"
#include "CChartDataIterator.h"
#include "CChartDataMinute.h"
#include "CChartDataMonth.h"
#include "CChartDataTick.h"
#include "CChartDataWeek.h"
#include "CChartDataHour.h"
#include "CChartDataDummy.h"
#include "CChartDoc.h"
#include "CChartPanels.h"
#include "CChartPropertiesSeries.h"
#include "CChartView.h"
#include "ChartDocGuarded.h"
#include "ChartErrorText.h"
#include "ChartPanelTypes.h"

namespace {

// Series type numbers as AddSeries takes them and GetType gives them back. CreateChart picks one
// and SetChartData sorts a record's values by it, so both must go on using the same numbers.
constexpr LONG kTypeCandle = 501;
constexpr LONG kTypeLine = 502;
constexpr LONG kTypeVolume = 503;
constexpr LONG kTypeBarHLC = 506;

enum class Kind { kMinute, kDay, kTick, kOther };

// Sorts data by run-time type into the few ways of feeding: hours go with minutes, weeks and
// months with days. Null, dummy and unknown data all come out as kOther, so callers can use the
// result as their null check too.
Kind KindOf(const CChartData* data) {
  if (!data || data->IsDummy()) return Kind::kOther;
  if (dynamic_cast<const CChartDataTick*>(data)) return Kind::kTick;
  if (dynamic_cast<const CChartDataMinute*>(data) || dynamic_cast<const CChartDataHour*>(data)) return Kind::kMinute;
  if (dynamic_cast<const CChartDataDay*>(data) || dynamic_cast<const CChartDataWeek*>(data) ||
      dynamic_cast<const CChartDataMonth*>(data))
    return Kind::kDay;
  return Kind::kOther;
}

// A live day-based bar sits at noon of the first day of its period.
double NoonOfPeriod(const CChartData* data, const COleDateTime& date) {
  // Only year, month and day are taken on, so the time of day in `date` drops out and all updates
  // within one period give the same record date.
  const COleDateTime start = data->ConvertToEvenPeriod(date);
  return CChartData::ToJulianDate(start.GetYear(), start.GetMonth(), start.GetDay(), 12, 0, 0);
}

}  // namespace

// One guarded call: its error is reported with the line and the caller goes on.
#define CHART_CALL(chart, ...) chart_doc::Guarded(*this, __LINE__, [&] { __VA_ARGS__; })

// Checks the input before touching anything: an empty symbol or data of no known kind is reported
// and the chart stays as it was. Dummy data counts as unknown here, though
// SetDataPreviousUsingInsert accepts it.
void CChartDoc::SetDataInitial(const CChartData* data) {
  if (GetSymbol().empty()) {
    ProcessError("Please enter symbol into edit box");
    return;
  }
  if (KindOf(data) == Kind::kOther) {
    ProcessError("Unknown data type for setting initial data");
    return;
  }
  if (m_autoRetry.IsRetryTimerOn()) m_autoRetry.KillRetryTimer();
  CChartSeriesName names(GetSymbol().c_str());
  // Panels and series must exist before SetChartData runs, because its loop finds the series to
  // fill by walking the panels manager.
  if (m_pPanelsMgr->IsEmpty()) CreateChart(names, data);
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  CHART_CALL(chart, chart->AppendValuesStart());
  SetChartData(&names, data, TRUE);
  CHART_CALL(chart, chart->Update());
  CHART_CALL(chart, chart->AppendValuesStop());
  if (IsToolBarInfoBoxOn()) CHART_CALL(chart, chart->PutDisplayInfoText(VARIANT_TRUE));
  if (IsToolBarCrossHairOn()) CHART_CALL(chart, chart->PutCrossHairs(VARIANT_TRUE));
}

// Builds the main price panel and a volume panel, in the manager and the control together. One try
// covers the whole sequence, so the first failing call is reported and the remaining steps are
// left out; nothing already made is taken back.
void CChartDoc::CreateChart(CChartSeriesName& names, const CChartData* data) {
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  try {
    m_pPanelsMgr->Clear();
    CChartPanel* panel = nullptr;
    m_pPanelsMgr->AddPanel(CChartPanels::NAME_MAIN, &panel);
    chart->PutSymbol(GetSymbol());
    // Ticks carry a single price, so they get a line; every other kind gets candles.
    m_pPanelsMgr->AddSeries(KindOf(data) == Kind::kTick ? kTypeLine : kTypeCandle, CChartPanels::NAME_MAIN, names);
    // The symbol's volume series name also serves as the name of its panel, which is why the
    // search below can compare panel names with it.
    const std::string volume = names[CChartPanels::NAME_VOL];
    m_pPanelsMgr->AddPanel(volume.c_str(), &panel);
    m_pPanelsMgr->AddSeries(kTypeVolume, volume.c_str(), names);
    CMatPtr<CChartPropertiesSeries> entry(new CChartPropertiesSeries(this, volume.c_str()));
    GetChartProperties()->AddPropertiesSeries(entry);
    chart->PutSeriesColor(volume, entry->m_lineColor.GetVal());
    chart->PutSeriesWeight(volume, entry->m_weight.GetVal());
    chart->SetSeriesUpDownColors(volume, entry->m_upColor.GetVal(), entry->m_downColor.GetVal());
    CChartPanel* volumePanel = nullptr;
    // The panel's index is its place in the manager's order, counted from 0. With the main panel
    // first and volume second the loop sets 1, which is also the value kept if no name matches.
    LONG index = 1;
    int at = 0;
    for (auto it = m_pPanelsMgr->GetIteratorPanels(); it.HasNext(); ++at)
      if ((volumePanel = *it.Next()) && volumePanel->GetName() == volume) index = at;
    // The rectangle starts as zeros, so without a view window the height is 0 and so is Y1. With a
    // client height of 1000 Y1 becomes 700; at 555 the product 388.5 is cut to 388.
    RECT client{};
    if (CChartView* view = GetView(); view && view->GetSafeHwnd()) GetClientRect(view->GetSafeHwnd(), &client);
    chart->PutPanelY1(index, static_cast<LONG>((client.bottom - client.top) * 0.7));
  } catch (const _com_error& e) {
    ProcessError(ChartErrorText(e).c_str());
  }
}

// Appends all records of `data` to the series the manager already holds. The interval event is
// handled first, by a direct call, before any record goes in. Ticks then take their own path;
// `initial` decides whether the visible range is set afterwards.
void CChartDoc::SetChartData(CChartSeriesName* names, const CChartData* data, BOOL initial) {
  ProcessEventIntervalChanged(CChartEventInfo(evtIntervalChanged, this));
  if (KindOf(data) == Kind::kTick) {
    SetChartDataTick(names, static_cast<const CChartDataTick*>(data), initial);
    return;
  }
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  CHART_CALL(chart, chart->PutBarInterval(1));
  if (m_pDataMgr->IsCurSpan1Minute()) CHART_CALL(chart, chart->PutPriceStyle(0));
  try {
    CChartDataIterator* it = const_cast<CChartData*>(data)->GetIterator();
    while (it && it->HasNext()) {
      double open = 0, high = 0, close = 0, low = 0;
      LONG volume = 0;
      CChartJulianDate date;
      // The iterator hands out close before low, unlike GetDataUpdate, which gives low before
      // close. All four are double pointers, so the compiler would not notice a swap.
      it->Next(&open, &high, &close, &low, &volume, &date);
      for (auto series = m_pPanelsMgr->GetIteratorSeries(); series.HasNext();) {
        const CChartPanelObject* object = series.Next()->GetPtr();
        const LONG type = object->GetType();
        // A candle or bar is held as separate series objects for open, high, low and close, each
        // taking its own value; one that is none of the first three gets the close. Series of
        // other types, such as a line, receive nothing in this loop.
        if (type == kTypeCandle || type == kTypeBarHLC) {
          const double value = object->IsOHLCTypeOpen()   ? open
                               : object->IsOHLCTypeHigh() ? high
                               : object->IsOHLCTypeLow()  ? low
                                                          : close;
          chart->AppendValue(object->GetName(), date.GetValue(), value);
        } else if (type == kTypeVolume) {
          chart->AppendValue(object->GetName(), date.GetValue(), static_cast<double>(volume));
        }
      }
      // Indicators get the close at the same date, so that their series have a record for each bar
      // as well.
      for (auto ind = m_pPanelsMgr->GetIteratorIndicators(); ind.HasNext();)
        chart->AppendValue(ind.Next()->GetPtr()->GetName(), date.GetValue(), close);
    }
  } catch (const _com_error& e) {
    // Leaving here skips the visible range and the saved lines, so neither is applied to a partly
    // loaded chart.
    ProcessError(ChartErrorText(e).c_str());
    return;
  }
  // The range is worked out from the record count, so it can only be set once the records are in.
  if (initial) {
    InitChartFirstVisibleRec();
    UpdateScrollBar();
  }
  ApplySavedLineObjects();
}

void CChartDoc::SetChartDataTick(CChartSeriesName* names, const CChartDataTick* data, BOOL initial) {
  if (GetSymbol().empty()) return;
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  CHART_CALL(chart, chart->PutBarInterval(0));
  CHART_CALL(chart, chart->PutPriceStyle(0));
  CHART_CALL(chart, chart->AppendValuesStart());
  // Ticks fill just the close and volume series. The price arrives in the iterator's close
  // position; open, high and low are read and dropped.
  const std::string close = (*names)[CChartPanels::NAME_CLOSE];
  const std::string volume = (*names)[CChartPanels::NAME_VOL];
  try {
    CChartDataIterator* it = const_cast<CChartDataTick*>(data)->GetIterator();
    while (it && it->HasNext()) {
      double open = 0, high = 0, price = 0, low = 0;
      LONG vol = 0;
      CChartJulianDate date;
      it->Next(&open, &high, &price, &low, &vol, &date);
      chart->AppendValueAsTick(close, date.GetValue(), price);
      chart->AppendValueAsTick(volume, date.GetValue(), static_cast<double>(vol));
      for (auto ind = m_pPanelsMgr->GetIteratorIndicators(); ind.HasNext();)
        chart->AppendValueAsTick(ind.Next()->GetPtr()->GetName(), date.GetValue(), price);
    }
  } catch (const _com_error& e) {
    // No return here: the AppendValuesStop below must still run to close the bracket opened before
    // the loop.
    ProcessError(ChartErrorText(e).c_str());
  }
  CHART_CALL(chart, chart->AppendValuesStop());
  if (initial) InitChartFirstVisibleRec();
  ApplySavedLineObjects();
}

// Puts saved line objects back after a load. With nothing saved it returns early and leaves the
// present lines alone. Otherwise the manager's lines are removed before the saved ones are put in,
// and panel 0 is made active and its objects enumerated, so that the manager learns of them again.
void CChartDoc::ApplySavedLineObjects() {
  const std::string saved = m_pPanelsMgr->GetXMLObjectProperties();
  if (saved.empty()) return;
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  m_pPanelsMgr->RemoveLineObjects();
  CHART_CALL(chart, chart->PutPropertiesObjectsXML(saved));
  m_pPanelsMgr->SetActivePanelIdx(0);
  m_pPanelsMgr->EnumPanelObjects(0);
}

void CChartDoc::SetDataPrevious(const CChartData* data) { SetDataPreviousUsingInsert(data); }

void CChartDoc::SetDataPreviousUsingInsert(const CChartData* data) {
  // Dummy data, which KindOf calls kOther, is let through here as day data; null still ends in the
  // error because it is tested before IsDummy.
  const Kind kind = data && data->IsDummy() ? Kind::kDay : KindOf(data);
  if (kind == Kind::kOther) {
    ProcessError("Unknown data type");
    return;
  }
  const BOOL ticks = kind == Kind::kTick;
  CChartSeriesName names(GetSymbol().c_str());
  const BOOL indicators = m_pPanelsMgr->HasIndicators();
  CComPtr<_DStockChartX> chart = GetChart();
  if (ticks) {
    {
      // The inner braces matter: `position` is destroyed at the closing one, so the Update after
      // it runs when the position object has finished its work.
      CRestoreChartPosAfterInsertForTick position(this, FALSE);
      SetChartDataUsingInsert(&names, data, TRUE);
      if (indicators && chart) CHART_CALL(chart, chart->Update());
      UpdateScrollBar();
    }
    if (indicators && chart) CHART_CALL(chart, chart->Update());
    return;
  }
  {
    // Same scoping as for ticks. With indicators the control is updated both inside and after the
    // scope; without them only the scroll bar is brought up to date, once the position object is
    // gone.
    CRestoreChartPosAfterInsert position(this);
    SetChartDataUsingInsert(&names, data, FALSE);
    if (indicators) {
      if (chart) CHART_CALL(chart, chart->Update());
      UpdateScrollBar();
    }
  }
  if (indicators) {
    if (chart) CHART_CALL(chart, chart->Update());
  } else {
    UpdateScrollBar();
  }
}

// Feeds whole bars, with no series names: the control gets the symbol at the start and all five
// values in one call per record.
void CChartDoc::SetChartDataUsingInsert(CChartSeriesName*, const CChartData* data, BOOL ticks) {
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  CHART_CALL(chart, chart->PutBarInterval(1));
  if (m_pDataMgr->IsCurSpan1Minute()) CHART_CALL(chart, chart->PutPriceStyle(0));
  CHART_CALL(chart, chart->InsertValuesStart(GetSymbol(), ticks ? 1 : 0));
  CChartDataIterator* it = const_cast<CChartData*>(data)->GetIterator();
  while (it && it->HasNext()) {
    double open = 0, high = 0, close = 0, low = 0;
    LONG volume = 0;
    CChartJulianDate date;
    it->Next(&open, &high, &close, &low, &volume, &date);
    // Each insert is guarded by itself, so unlike in the append loops a failing record is reported
    // and the next one is still tried. Low and close change places here from the iterator's order
    // to the control's.
    CHART_CALL(chart, chart->InsertValue(date.GetValue(), open, high, low, close, static_cast<double>(volume)));
  }
  CHART_CALL(chart, chart->InsertValuesStop());
}

void CChartDoc::UpdateAfterLiveData() {
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  if (!IsIndicatorDlgShown())
    CHART_CALL(chart, chart->Update());
  else
    CHART_CALL(chart, chart->UpdateData());
}

// A live record of the symbol in the edit box: `put` feeds it under the
// symbol's series names; a new record keeps the chart's position past it.
template <class Put>
void CChartDoc::PutLiveData(bool newRecord, Put put) {
  // With no symbol `put` is never called and nothing is updated, so the callers need no symbol
  // check of their own.
  if (GetSymbol().empty()) {
    ProcessError("No symbol in edit box");
    return;
  }
  CChartSeriesName names(GetSymbol().c_str());
  if (newRecord) {
    // Built before the record goes in and destroyed before UpdateAfterLiveData. Edits need no such
    // object, as they add no record.
    CRestoreChartPosAfterInsertForTick position(this, TRUE);
    put(&names);
  } else {
    put(&names);
  }
  UpdateAfterLiveData();
}

void CChartDoc::SetDataTickNew(const CChartDataTick* data) { SetDataTickNew2(data); }

void CChartDoc::SetDataTickNew2(const CChartDataTick* data) {
  // A missing symbol is told first (by PutLiveData), then data that are not ticks.
  if (!GetSymbol().empty() && KindOf(data) != Kind::kTick) {
    ProcessError("Data type not tick");
    return;
  }
  PutLiveData(true, [&](CChartSeriesName* names) { SetChartDataTickNew(names, data); });
}

void CChartDoc::SetChartDataTickNew(CChartSeriesName* names, const CChartDataTick* data) {
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  const std::string close = (*names)[CChartPanels::NAME_CLOSE];
  const std::string volume = (*names)[CChartPanels::NAME_VOL];
  try {
    double price = 0;
    LONG vol = 0;
    CChartJulianDate date;
    // Drains the waiting ticks: one call may append several, until GetNewTickData returns false. A
    // control error ends the loop, and the ticks not yet fetched are not asked for in this call.
    while (data->GetNewTickData(&price, &vol, &date)) {
      chart->AppendValueAsTick(close, date.GetValue(), price);
      chart->AppendValueAsTick(volume, date.GetValue(), static_cast<double>(vol));
      for (auto ind = m_pPanelsMgr->GetIteratorIndicators(); ind.HasNext();)
        chart->AppendValueAsTick(ind.Next()->GetPtr()->GetName(), date.GetValue(), price);
    }
  } catch (const _com_error& e) {
    ProcessError(ChartErrorText(e).c_str());
  }
}

namespace {

// The five price and volume values of a live bar into the symbol's
// series, then its close into each indicator, through `put` (append or edit).
template <class Put>
void PutBar(CChartSeriesName* names, CChartPanelsMgr* panels, double date, double open, double high, double low,
            double close, LONG volume, Put put) {
  // With two indicators this makes seven calls, all with the same date. An exception from `put`
  // passes up to PutLiveBar, so the series after the failing one do not get this bar.
  put(std::string((*names)[CChartPanels::NAME_OPEN]), date, open);
  put(std::string((*names)[CChartPanels::NAME_HIGH]), date, high);
  put(std::string((*names)[CChartPanels::NAME_LOW]), date, low);
  put(std::string((*names)[CChartPanels::NAME_CLOSE]), date, close);
  put(std::string((*names)[CChartPanels::NAME_VOL]), date, static_cast<double>(volume));
  for (auto ind = panels->GetIteratorIndicators(); ind.HasNext();) put(ind.Next()->GetPtr()->GetName(), date, close);
}

}  // namespace

// The newest bar of `data` into the chart: appended as a new record, or
// edited into the newest one. `chartDate` turns the data's own date of the
// bar into the chart's record date.
template <class Date, class Data, class ChartDate>
void CChartDoc::PutLiveBar(CChartSeriesName* names, const Data* data, bool append, ChartDate chartDate) {
  // `Date` is the type GetDataUpdate writes, and callers must name it because no parameter lets it
  // be deduced. Null data returns quietly before `chartDate` is used, so the callers' lambdas may
  // use `data` unchecked.
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart || !data) return;
  double open = 0, high = 0, low = 0, close = 0;
  LONG volume = 0;
  Date when;
  data->GetDataUpdate(&open, &high, &low, &close, &volume, &when);
  try {
    PutBar(names, m_pPanelsMgr.get(), chartDate(when), open, high, low, close, volume,
           [&](const std::string& s, double d, double v) {
             // An edit is addressed by series and date, so it must carry the very date the bar was
             // appended with; the New and Update functions therefore use the same conversion.
             if (append)
               chart->AppendValue(s, d, v);
             else
               chart->EditValue(s, d, v);
           });
  } catch (const _com_error& e) {
    ProcessError(ChartErrorText(e).c_str());
  }
}

void CChartDoc::SetDataMinuteNew(const CChartDataMinute* data) {
  PutLiveData(true, [&](CChartSeriesName* names) { SetChartDataMinuteNew(names, data); });
}

void CChartDoc::SetDataNew(const CChartData* data) {
  PutLiveData(true, [&](CChartSeriesName* names) { SetChartDataNew(names, data); });
}

void CChartDoc::SetDataMinuteUpdate(const CChartDataMinute* data) {
  PutLiveData(false, [&](CChartSeriesName* names) { SetChartDataMinuteUpdate(names, data); });
}

void CChartDoc::SetDataUpdate(const CChartData* data) {
  PutLiveData(false, [&](CChartSeriesName* names) { SetChartDataUpdate(names, data); });
}

void CChartDoc::SetChartDataMinuteNew(CChartSeriesName* names, const CChartDataMinute* data) {
  // Minute data gives its date as a Julian date already, so it goes to the chart unchanged.
  PutLiveBar<CChartJulianDate>(
      names, data, true, [](const CChartJulianDate& date) { return date.GetValue(); });
}

void CChartDoc::SetChartDataMinuteUpdate(CChartSeriesName* names, const CChartDataMinute* data) {
  PutLiveBar<CChartJulianDate>(
      names, data, false, [](const CChartJulianDate& date) { return date.GetValue(); });
}

void CChartDoc::SetChartDataNew(CChartSeriesName* names, const CChartData* data) {
  PutLiveBar<COleDateTime>(names, data, true, [data](const COleDateTime& when) { return NoonOfPeriod(data, when); });
}

void CChartDoc::SetChartDataUpdate(CChartSeriesName* names, const CChartData* data) {
  // An update of a weekly bar on a Wednesday at 14:30 is given noon of that week's first day, the
  // date SetChartDataNew used for the bar, and so edits the same record.
  PutLiveBar<COleDateTime>(names, data, false, [data](const COleDateTime& when) { return NoonOfPeriod(data, when); });
}

void CChartDoc::PutVisibleRange(LONG first, LONG last) {
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  // Screen updates are off while the two ends change, so no half-changed range is painted. Each
  // call is guarded separately, so updates are turned on again even if setting an end fails.
  CHART_CALL(chart, chart->PutDisableUpdateScreen(VARIANT_TRUE));
  CHART_CALL(chart, chart->PutFirstVisibleRecord(first));
  CHART_CALL(chart, chart->PutLastVisibleRecord(last));
  CHART_CALL(chart, chart->PutDisableUpdateScreen(VARIANT_FALSE));
}

// Shows the newest records after a first load and stores the resulting range in m_uiMgr, from
// where ResetZoom takes it later.
void CChartDoc::InitChartFirstVisibleRec() {
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  LONG count = 0;
  CHART_CALL(chart, count = chart->GetRecordCount());
  const LONG fit = m_uiMgr.CalcVisibleRecCount(m_pDataMgr->IsCurSpanTick());
  // Records count from 1. With 500 records and room for 120 the first is 380; with 80 records, or
  // a count left at 0 by a failed call, it is 1.
  const LONG first = count > fit ? count - fit : 1;
  CHART_CALL(chart, chart->PutDisableUpdateScreen(VARIANT_TRUE));
  CHART_CALL(chart, chart->PutFirstVisibleRecord(first));
  CHART_CALL(chart, chart->PutDisableUpdateScreen(VARIANT_FALSE));
  CHART_CALL(chart, chart->Update());
  // The range is read back from the control after its Update rather than taken from `first`, so
  // m_uiMgr holds what the control reports; an end that can't be read is stored as 0.
  LONG shownFirst = 0, shownLast = 0;
  CHART_CALL(chart, shownFirst = chart->GetFirstVisibleRecord());
  CHART_CALL(chart, shownLast = chart->GetLastVisibleRecord());
  m_uiMgr.SetFirstVisibleRec(shownFirst);
  m_uiMgr.SetLastVisibleRec(shownLast);
}

// Returns to the unzoomed range kept in m_uiMgr. The zoomed ends are set equal to it before
// CalcPixelsPerRecordZoomed, which follows so that it works with the new ends. This state is reset
// even when there is no chart to show it.
void CChartDoc::ResetZoom() {
  m_uiMgr.ResetState(CChartUIMgr::kZoom | CChartUIMgr::kShutoffScrolling);
  const LONG first = m_uiMgr.GetFirstVisibleRec();
  const LONG last = m_uiMgr.GetLastVisibleRec();
  m_uiMgr.SetFirstVisibleRecZoomed(first);
  m_uiMgr.SetLastVisibleRecZoomed(last);
  m_uiMgr.CalcPixelsPerRecordZoomed();
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  PutVisibleRange(first, last);
  CHART_CALL(chart, chart->Update());
}
