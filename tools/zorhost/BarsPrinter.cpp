#include "BarsPrinter.h"

#include <cstdio>

#include "CChartDataIterator.h"
#include "CChartDataMinute.h"
#include "CChartDataTick.h"
#include "CChartMgr.h"
#include "ChartIntervalTypes.h"
#include "ConsoleLines.h"
#include "EventText.h"
#include "com/com_error.h"
#include "mfc/afxdisp.h"

namespace {

int IntervalType(BarsRequest::Interval interval) {
  switch (interval) {
    case BarsRequest::kTick: return kChartIntervalTick;
    case BarsRequest::kHour: return kChartIntervalHour;
    case BarsRequest::kDay: return kChartIntervalDay;
    case BarsRequest::kWeek: return kChartIntervalWeek;
    case BarsRequest::kMonth: return kChartIntervalMonth;
    default: return kChartIntervalMinute;
  }
}

// "YYYYMMDD-HH:MM:SS" of a chart date (a Julian date of local time).
std::string TimeText(double julian) {
  const COleDateTime when(julian - 2415018.5);
  SYSTEMTIME st{};
  if (!when.GetAsSystemTime(st)) return "?";
  char text[64];
  std::snprintf(text, sizeof text, "%04u%02u%02u-%02u:%02u:%02u", unsigned{st.wYear}, unsigned{st.wMonth},
                unsigned{st.wDay}, unsigned{st.wHour}, unsigned{st.wMinute}, unsigned{st.wSecond});
  return text;
}

}  // namespace

BarsPrinter::BarsPrinter(IZorHistMgr* histMgr, BarsRequest request)
    : m_request(std::move(request)), m_dataMgr(this, histMgr) {
  CChartMgr::Register(this);
}

BarsPrinter::~BarsPrinter() {
  m_data = CMatPtr<CChartData>(nullptr);
  m_dataMgr.Clear();
  CChartMgr::Unregister(this);
}

void BarsPrinter::Request() {
  const int type = IntervalType(m_request.interval);
  if (!m_dataMgr.AddData(m_request.symbol.c_str(), type, &m_data)) {
    PrintLine("BarsError symbol=" + m_request.symbol + " reason=\"no history object\"");
    return;
  }
  // As a chart's first request: the interval's initial span at the period
  // asked, its length in whole minutes or days (300 ticks).
  CChartDataSpan span = m_dataMgr.GetInitialSpanMin();
  switch (type) {
    case kChartIntervalHour: span = m_dataMgr.GetInitialSpanHour(); break;
    case kChartIntervalDay: span = m_dataMgr.GetInitialSpanDay(); break;
    case kChartIntervalWeek: span = m_dataMgr.GetInitialSpanWeek(); break;
    case kChartIntervalMonth: span = m_dataMgr.GetInitialSpanMonth(); break;
    case kChartIntervalTick: span = m_dataMgr.GetInitialSpanTick(); break;
    default: break;
  }
  span.SetIntervalPeriod(m_request.period);
  m_dataMgr.SetCurSpan(span);
  m_dataMgr.SetCurSymbol(m_request.symbol.c_str());
  const COleDateTimeSpan length = span.CreateOleDateTimeSpanForServerRequest();
  double count = CChartDataMgr::GetInitialRecCountToFetch(type);
  if (type != kChartIntervalTick) {
    m_data->SetDataSpan(span);
    count = type == kChartIntervalMinute || type == kChartIntervalHour ? length.GetTotalMinutes() : length.GetTotalDays();
  }
  try {
    m_data->RequestData(static_cast<ULONG>(count), this);
  } catch (const _com_error& e) {
    PrintLine("BarsError symbol=" + m_request.symbol + " reason=\"the request was not sent: " + e.ErrorMessage() + "\"");
  }
}

void BarsPrinter::PrintBar(const char* live, double julian, double open, double high, double low, double close,
                           LONG volume) {
  PrintLine(std::string("bar ") + live + "symbol=" + m_request.symbol + " time=" + TimeText(julian) +
            " open=" + Number(open) + " high=" + Number(high) + " low=" + Number(low) + " close=" + Number(close) +
            " volume=" + std::to_string(volume));
}

void BarsPrinter::SetDataInitial(const CChartData* data) {
  if (data != m_data.GetPtr()) return;
  CChartDataIterator* it = m_data->GetIterator();
  const bool ticks = m_request.interval == BarsRequest::kTick;
  while (it->HasNext()) {
    double open = 0, high = 0, close = 0, low = 0;
    LONG volume = 0;
    CChartJulianDate date;
    it->Next(&open, &high, &close, &low, &volume, &date);
    // A tick is one price.
    if (ticks) open = high = low = close;
    PrintBar("", date.GetValue(), open, high, low, close, volume);
  }
}

void BarsPrinter::SetDataTickNew(const CChartDataTick* data) {
  double price = 0;
  LONG volume = 0;
  CChartJulianDate date;
  while (data->GetNewTickData(&price, &volume, &date)) PrintBar("live=new ", date.GetValue(), price, price, price, price, volume);
}

void BarsPrinter::PrintLive(const char* kind, const CChartData* data, bool dayBased) {
  double open = 0, high = 0, low = 0, close = 0;
  LONG volume = 0;
  COleDateTime date;
  data->GetDataUpdate(&open, &high, &low, &close, &volume, &date);
  // Day-based bars are dated at noon of their period's start.
  if (dayBased) {
    const COleDateTime start = data->ConvertToEvenPeriod(date);
    date = COleDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), 12, 0, 0);
  }
  PrintBar(kind, CChartData::ToJulianDate(date).GetValue(), open, high, low, close, volume);
}

void BarsPrinter::SetDataMinuteNew(const CChartDataMinute* data) { PrintLive("live=new ", data, false); }
void BarsPrinter::SetDataMinuteUpdate(const CChartDataMinute* data) { PrintLive("live=update ", data, false); }
void BarsPrinter::SetDataNew(const CChartData* data) { PrintLive("live=new ", data, true); }
void BarsPrinter::SetDataUpdate(const CChartData* data) { PrintLive("live=update ", data, true); }

void BarsPrinter::ProcessErrorHist(CChartData*, enumHistErrorType error, int lastErrorCode, int) {
  PrintLine("BarsError symbol=" + m_request.symbol + " error=" + std::to_string(error) +
            " code=" + std::to_string(lastErrorCode));
}

void BarsPrinter::ProcessErrorRequestData(const char* text) {
  PrintLine("BarsError symbol=" + m_request.symbol + " reason=\"" + text + "\"");
}

BarsPrinters::BarsPrinters(IZorHistMgr* histMgr, const std::vector<BarsRequest>& requests) {
  for (const BarsRequest& r : requests) {
    m_printers.push_back(std::make_unique<BarsPrinter>(histMgr, r));
    m_printers.back()->Request();
  }
}
