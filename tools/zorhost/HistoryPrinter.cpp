/*
 * Asks a history manager for ticks, minute bars or day bars and turns its events into console
 * lines. Request subscribes before it sends anything and keeps the object of each accepted request
 * in m_items; an event finds its request again by that object, not by the id. A record's text is
 * built by moving the object's cursor and reading the fields under it. Stop, which the destructor
 * also calls, ends the updates, releases the objects and drops the subscription.
 */
#include "HistoryPrinter.h"

#include <cstdio>
#include <string>

#include "ConsoleLines.h"
#include "EventText.h"
#include "zorcommon/CZorDateTime.h"

namespace {

const char* KindName(HistoryRequest::Kind kind) {
  switch (kind) {
    case HistoryRequest::kTick: return "tick";
    case HistoryRequest::kDay: return "day";
    default: return "minute";
  }
}

std::string Whole(LONG value) { return std::to_string(value); }

// The fields of the record under the object's cursor.
std::string TickFields(IZorHistBase* object) {
  CComQIPtr<IZorHistTick> t(object);
  // An object without the tick interface gives no fields, so its line ends after the symbol.
  if (!t) return {};
  DATE time = 0;
  CComBSTR exchange;
  double price = 0;
  LONG volume = 0, type = 0, status = 0, condition = 0;
  t->get_UTCDateTime(&time);
  t->get_Price(&price);
  t->get_Volume(&volume);
  t->get_Exchange(&exchange);
  t->get_TickType(&type);
  t->get_TickStatus(&status);
  t->get_TickCondition(&condition);
  return " time=" + CZorDateTime::FormatFIXUtcTimestamp(time) + " price=" + Number(price) +
         " volume=" + Whole(volume) + " exchange=" + Quoted(exchange) + " type=" + Whole(type) +
         " status=" + Whole(status) + " condition=" + Whole(condition);
}

// A template because the minute and day interfaces share these getter names; the caller puts its
// own time or date in front.
template <class Bar>
std::string Prices(Bar* b) {
  double open = 0, high = 0, low = 0, close = 0;
  LONG volume = 0, ticks = 0;
  b->get_Open(&open);
  b->get_High(&high);
  b->get_Low(&low);
  b->get_Close(&close);
  b->get_TotalVolume(&volume);
  b->get_TotalTicks(&ticks);
  return " open=" + Number(open) + " high=" + Number(high) + " low=" + Number(low) + " close=" + Number(close) +
         " volume=" + Whole(volume) + " ticks=" + Whole(ticks);
}

std::string MinuteFields(IZorHistBase* object) {
  CComQIPtr<IZorHistMinBar> b(object);
  if (!b) return {};
  DATE time = 0;
  b->get_UTCDateTime(&time);
  return " time=" + CZorDateTime::FormatFIXUtcTimestamp(time) + Prices(b.p);
}

std::string DayFields(IZorHistBase* object) {
  CComQIPtr<IZorHistDayBar> b(object);
  if (!b) return {};
  DATE date = 0;
  LONG interest = 0;
  b->get_CloseDate(&date);
  b->get_OpenInterest(&interest);
  // A FIX timestamp reads YYYYMMDD-HH:MM:SS, so its first 8 characters are the date alone.
  return " date=" + CZorDateTime::FormatFIXUtcTimestamp(date).substr(0, 8) + Prices(b.p) +
         " openinterest=" + Whole(interest);
}

std::string Fields(HistoryRequest::Kind kind, IZorHistBase* object) {
  switch (kind) {
    case HistoryRequest::kTick: return TickFields(object);
    case HistoryRequest::kDay: return DayFields(object);
    default: return MinuteFields(object);
  }
}

std::string Hex(HRESULT hr) {
  char code[16];
  // The cast shows a failing HRESULT, negative as a LONG, as its 8 hex digits: E_FAIL gives
  // 0x80004005.
  std::snprintf(code, sizeof code, "0x%08X", static_cast<uint32_t>(hr));
  return code;
}

// What each kind asks for: the last day of minute bars, the last ten
// minutes of ticks, the last month of days.
struct Span {
  double days;
  LONG maxRecords;
};
Span SpanOf(HistoryRequest::Kind kind) {
  switch (kind) {
    // A DATE counts in days, so ten minutes are 10/1440. The second number is the most records
    // asked for.
    case HistoryRequest::kTick: return {10.0 / 1440.0, 2000};
    case HistoryRequest::kDay: return {31.0, 31};
    default: return {1.0, 1440};
  }
}

HRESULT Send(IZorHistMgr* mgr, const HistoryRequest& r, LONG id, CComPtr<IZorHistBase>& out) {
  const DATE now = CZorDateTime::GetTickCount();
  const Span span = SpanOf(r.kind);
  const CComBSTR symbol(r.symbol.c_str());
  HRESULT hr;
  if (r.kind == HistoryRequest::kTick) {
    CComPtr<IZorHistTick> t;
    if (FAILED(hr = mgr->CreateHistTick(&t))) return hr;
    // Set before the request goes out, so the caller holds the object whatever SendRequest
    // returns; Request drops it again on a failure.
    out = t;
    return t->SendRequest(symbol, id, trfAllTicks, now - span.days, now, span.maxRecords, VARIANT_TRUE);
  }
  if (r.kind == HistoryRequest::kDay) {
    CComPtr<IZorHistDayBar> d;
    if (FAILED(hr = mgr->CreateHistDayBar(&d))) return hr;
    out = d;
    return d->SendRequest(symbol, id, 0, now - span.days, now, span.maxRecords, VARIANT_TRUE);
  }
  CComPtr<IZorHistMinBar> m;
  if (FAILED(hr = mgr->CreateHistMinBar(&m))) return hr;
  out = m;
  return m->SendRequest(symbol, id, 0, now - span.days, now, span.maxRecords, VARIANT_TRUE);
}

}  // namespace

HistoryPrinter::HistoryPrinter(IZorHistMgr* mgr) : m_spMgr(mgr), m_sink(this, FALSE) {}

HistoryPrinter::~HistoryPrinter() { Stop(); }

void HistoryPrinter::Request(const std::vector<HistoryRequest>& requests) {
  if (requests.empty()) return;
  // Subscribed before the first request, so that no answer can arrive while the sink is not yet
  // listening.
  HRESULT hr = m_sink.DispEventAdvise(m_spMgr);
  if (FAILED(hr)) {
    std::fprintf(stderr, "zorhost: cannot subscribe to the history manager's events: %s\n", Hex(hr).c_str());
    return;
  }
  m_advised = true;
  for (const HistoryRequest& r : requests) {
    Item item{r, nullptr};
    // A refused request is not stored and so uses up no id: if the second of three is refused, the
    // third is sent with id 2 as well.
    const LONG id = static_cast<LONG>(m_items.size() + 1);
    hr = Send(m_spMgr, r, id, item.object);
    if (FAILED(hr)) {
      PrintLine(std::string("HistoryRefused symbol=") + r.symbol + " kind=" + KindName(r.kind) + " code=" + Hex(hr));
      continue;
    }
    PrintLine(std::string("HistoryRequested symbol=") + r.symbol + " kind=" + KindName(r.kind) + " id=" + Whole(id));
    m_items.push_back(std::move(item));
  }
}

void HistoryPrinter::Stop() {
  for (Item& item : m_items) {
    // Updates end before the reference goes. The emptied list and the cleared m_advised let Stop
    // run twice: the second call finds nothing to do.
    item.object->StopUpdates();
    item.object.Release();
  }
  m_items.clear();
  if (m_advised) m_sink.DispEventUnadvise(m_spMgr);
  m_advised = false;
}

// Compares COM identity, as the event may hand over another interface pointer of the same object.
// Null for an object that is not in m_items; the result points into m_items, so it holds only
// until that list changes.
const HistoryPrinter::Item* HistoryPrinter::Find(IDispatch* hist) const {
  CComQIPtr<IZorHistBase> base(hist);
  for (const Item& item : m_items)
    if (item.object.IsEqualObject(base)) return &item;
  return nullptr;
}

void HistoryPrinter::Hist_OnDataEvent(LONG requestId, IDispatch* hist, LONG evt) {
  const Item* item = Find(hist);
  if (!item) return;
  IZorHistBase* object = item->object;
  const std::string head = std::string(KindName(item->request.kind)) + (evt == hetNew ? " live=new" : evt == hetUpdate ? " live=update" : "") +
                           " symbol=" + item->request.symbol;
  // Records read as one set: no live tick changes them meanwhile.
  object->LockObject();
  LONG count = 0;
  object->get_Count(&count);
  if (evt == hetInitial) {
    VARIANT_BOOL bof = VARIANT_FALSE;
    // The newest record is the first one, so the walk from Last back past First prints the oldest
    // first. If Last fails or Bof is already set, no record is printed, though the HistoryReceived
    // line still is.
    for (HRESULT hr = object->Last(); SUCCEEDED(hr) && SUCCEEDED(object->get_Bof(&bof)) && !bof; hr = object->Previous())
      PrintLine(head + Fields(item->request.kind, object));
    object->UnlockObject();
    PrintLine("HistoryReceived symbol=" + item->request.symbol + " kind=" + KindName(item->request.kind) +
              " id=" + Whole(requestId) + " count=" + Whole(count));
    return;
  }
  if (SUCCEEDED(object->First())) PrintLine(head + Fields(item->request.kind, object));
  object->UnlockObject();
}

void HistoryPrinter::Hist_OnError(LONG requestId, IDispatch* hist, LONG err) {
  const Item* item = Find(hist);
  if (!item) return;
  LONG code = 0;
  item->object->get_LastErrorCode(&code);
  PrintLine("HistoryError symbol=" + item->request.symbol + " kind=" + KindName(item->request.kind) +
            " id=" + Whole(requestId) + " error=" + Whole(err) + " code=" + Whole(code));
}
