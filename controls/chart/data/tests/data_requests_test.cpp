// Data objects and their history requests: what each kind sends in each
// form, events sorted by request id, the initial chunk (with no records
// too), live records before and after it, errors, new ticks, and the end of
// a data object's events.
#include <zortest/chart_data_fixture.h>

#include "CChartDataIterator.h"
#include "com/com_error.h"

namespace charttest {
namespace {

using zortest::ScriptedHistRecord;
using zortest::ScriptedHistRequest;

// One value for each RequestData overload: a record count or a date range, with or without a tick
// filter.
enum class Form { kCount, kRange, kCountFilter, kRangeFilter };

// What one data type must send for one form. When sent is false the fields after it are not
// compared.
struct RequestRow {
  int type;
  Form form;
  // False where a tick filter is asked of a bar kind: such a call sends nothing and leaves no
  // pending request.
  bool sent;
  LONG third;  // the period or the tick filter sent
  bool ranged;
  VARIANT_BOOL update;
};

TEST_F(ChartDataTest, EachKindSendsItsFormsAsTheRequestTableSays) {
  constexpr int M = kChartIntervalMinute, H = kChartIntervalHour, D = kChartIntervalDay, W = kChartIntervalWeek,
                Mo = kChartIntervalMonth, T = kChartIntervalTick;
  const RequestRow rows[] = {
      {M, Form::kCount, true, 0, false, VARIANT_TRUE},
      {M, Form::kRange, true, 0, true, VARIANT_FALSE},  // older minutes come without live updates
      {M, Form::kCountFilter, false, 0, false, VARIANT_FALSE},
      {M, Form::kRangeFilter, false, 0, false, VARIANT_FALSE},
      {H, Form::kCount, true, 0, false, VARIANT_TRUE},
      {H, Form::kRange, true, 0, true, VARIANT_FALSE},
      {D, Form::kCount, true, 0, false, VARIANT_TRUE},
      {D, Form::kRange, true, 0, true, VARIANT_TRUE},
      {D, Form::kCountFilter, false, 0, false, VARIANT_FALSE},
      {W, Form::kCount, true, 0, false, VARIANT_TRUE},
      {W, Form::kRange, true, 0, true, VARIANT_TRUE},
      {Mo, Form::kCount, true, 0, false, VARIANT_TRUE},
      {Mo, Form::kRange, true, 0, true, VARIANT_TRUE},
      {T, Form::kCount, true, trfAllTicks, false, VARIANT_TRUE},
      {T, Form::kRange, true, trfAllTicks, true, VARIANT_TRUE},
      {T, Form::kCountFilter, true, trfBidTicks, false, VARIANT_TRUE},
      {T, Form::kRangeFilter, true, trfBidTicks, true, VARIANT_TRUE},
  };
  // A range request carries both dates and its own limit of 120 records; a count request leaves
  // the dates at zero and sends 300 as the limit.
  const COleDateTime start(2008, 6, 2, 9, 30, 0), end(2008, 6, 3, 16, 0, 0);
  int id = 500;
  for (const RequestRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type << " form " << static_cast<int>(r.form));
    CMatPtr<CChartData> data = Make(r.type, ++id);
    // Hours are requested through the minute history, weeks and months through the day history.
    // Take the list after Make: the size check below expects one entry at most, though earlier
    // rows of the same kind have sent requests too.
    const std::vector<ScriptedHistRequest>& sent =
        r.type == T ? Ticks()->requests : (r.type == M || r.type == H) ? Minutes()->requests : Days()->requests;
    switch (r.form) {
      case Form::kCount: data->RequestData(300, &document); break;
      case Form::kRange: data->RequestData(start, end, 120, &document); break;
      case Form::kCountFilter: data->RequestData(300, trfBidTicks, &document); break;
      case Form::kRangeFilter: data->RequestData(start, end, 120, trfBidTicks, &document); break;
    }
    ASSERT_EQ(sent.size(), r.sent ? 1u : 0u);
    // Only a request that goes is the chart's current one.
    EXPECT_EQ(CChartMgr::IsAnyPendingRequest(&document), r.sent);
    if (!r.sent) continue;
    const ScriptedHistRequest& q = sent[0];
    EXPECT_EQ(q.symbol, "IBM");
    EXPECT_EQ(q.requestId, id);
    EXPECT_EQ(q.periodOrFilter, r.third);
    EXPECT_EQ(q.start, r.ranged ? start.m_dt : 0.0);
    EXPECT_EQ(q.stop, r.ranged ? end.m_dt : 0.0);
    EXPECT_EQ(q.maxRecords, r.ranged ? 120 : 300);
    EXPECT_EQ(q.update, r.update);
    EXPECT_EQ(data->GetRequestedCount(), r.ranged ? 120u : 300u);
    EXPECT_EQ(data->GetUser(), &document);
    // Ends the pending state by hand, as no event is fired here. The document is shared by the
    // rows, so a row that sends nothing, such as minutes with a filter, would otherwise find the
    // request of the row before still pending.
    CChartMgr::NotifyGotInitialData(&document);
  }
}

// The two kinds fail differently, and callers must be ready for both: ticks turn the failed send
// into a message to the document, while minutes let the error out of RequestData as a _com_error.
TEST_F(ChartDataTest, AFailedSendOfTicksIsReportedAndOfOtherKindsRaised) {
  CMatPtr<CChartData> ticks = Make(kChartIntervalTick, 1);
  Ticks()->sendResult = E_FAIL;
  ticks->RequestData(300, &document);
  ASSERT_EQ(document.Names(), (std::vector<std::string>{"ProcessErrorRequestData"}));
  EXPECT_EQ(document.deliveries[0].text, "Error in SendRequest for tick data ");
  // A request that could not be sent must not stay current, or the chart would wait for an answer
  // that cannot come.
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));

  CMatPtr<CChartData> minutes = Make(kChartIntervalMinute, 2);
  Minutes()->sendResult = E_OUTOFMEMORY;
  try {
    minutes->RequestData(300, &document);
    // Reached only if RequestData returns normally, which would mean the failed send went
    // unnoticed.
    ADD_FAILURE() << "no error raised";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_OUTOFMEMORY);
  }
  // The one delivery is still the tick failure above: a raised error is not reported to the
  // document as well.
  EXPECT_EQ(document.deliveries.size(), 1u);
}

TEST_F(ChartDataTest, EventsOfOtherRequestIdsChangeNothing) {
  CMatPtr<CChartData> minutes = Make(kChartIntervalMinute, 41);
  // The fields run epoch, date, open, high, low, close, price, volume. Minute bars fill the epoch
  // and leave the date at 0; day bars do the reverse, and ticks fill the price.
  Minutes()->records = {{JuneEpoch(2, 10, 0), 0, 1, 2, 0.5, 1.5, 0, 100}};
  minutes->RequestData(300, &document);
  // The ids on both sides of 41, the placeholder's -1, and 0. The history passed is the data
  // object's own, so the id alone has to tell the events apart.
  for (LONG other : {40, 42, -1, 0}) {
    mgr->FireData(other, Minutes(), hetInitial);
    mgr->FireData(other, Minutes(), hetNew);
    mgr->FireError(other, Minutes(), errClientSideTimeout);
  }
  EXPECT_TRUE(document.deliveries.empty());
  EXPECT_FALSE(minutes->HasError());
  // An initial event with another id must not complete this request either.
  EXPECT_TRUE(CChartMgr::IsAnyPendingRequest(&document));
  // An unknown event type of its own id is no event.
  mgr->FireData(41, Minutes(), static_cast<enumHistEventType>(7));
  EXPECT_TRUE(document.deliveries.empty());
  // Shows that the silence above came from the ids and the event type: the same object still
  // delivers its own chunk.
  mgr->FireData(41, Minutes(), hetInitial);
  EXPECT_EQ(document.Names(), (std::vector<std::string>{"SetDataInitial"}));
}

TEST_F(ChartDataTest, TheInitialChunkIsHandedOnBeforeItsDatesAreReadAndCompletesTheRequest) {
  CMatPtr<CChartData> minutes = Make(kChartIntervalMinute, 7);
  Minutes()->records = {{JuneEpoch(2, 9, 30), 0, 10, 11, 9, 10.5, 0, 100},
                       {JuneEpoch(2, 9, 31), 0, 10.5, 12, 10, 11, 0, 200},
                       {JuneEpoch(2, 16, 0), 0, 11, 11, 11, 11, 0, 300}};
  minutes->RequestData(3, &document);
  mgr->FireData(7, Minutes(), hetInitial);
  ASSERT_EQ(document.Names(), (std::vector<std::string>{"SetDataInitial"}));
  // The recorder notes the state during the SetDataInitial call, so the dates here are zero, while
  // those of the data object, checked further down, are filled in by the time FireData returns. A
  // document must not rely on the dates inside that call.
  const zortest::ChartDelivery& d = document.deliveries[0];
  EXPECT_EQ(d.data, minutes.GetPtr());
  EXPECT_EQ(d.start.m_dt, 0.0);  // not read yet
  EXPECT_EQ(d.end.m_dt, 0.0);
  EXPECT_TRUE(d.waiting);
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
  EXPECT_TRUE(minutes->HasGotInitial());
  // Dates in local time (New York), the epochs as they came.
  EXPECT_EQ(minutes->GetDateStart(), COleDateTime(2008, 6, 2, 9, 30, 0));
  EXPECT_EQ(minutes->GetDateEnd(), COleDateTime(2008, 6, 2, 16, 0, 0));
  EXPECT_EQ(minutes->GetEpochStart(), JuneEpoch(2, 9, 30));
  EXPECT_EQ(minutes->GetEpochEnd(), JuneEpoch(2, 16, 0));
  // From 9:30 to 16:00 is 6.5 hours, in days 6.5 / 24.
  EXPECT_NEAR(minutes->GetDateSpan().m_span, 6.5 / 24, 1e-9);

  // Older data is handed on as previous data; day bars keep no epochs.
  CMatPtr<CChartData> days = Make(kChartIntervalDay, 8);
  Days()->records = {{0, COleDateTime(2008, 5, 30, 0, 0, 0), 1, 1, 1, 1, 0, 1},
                    {0, COleDateTime(2008, 6, 2, 0, 0, 0), 1, 1, 1, 1, 0, 1}};
  // Set before the event arrives: the server still answers with hetInitial, and this mark alone
  // turns the delivery into SetDataPrevious.
  days->SetPrevious();
  days->RequestData(COleDateTime(), COleDateTime(2008, 6, 2, 0, 0, 0), 120, &document);
  mgr->FireData(8, Days(), hetInitial);
  EXPECT_EQ(document.deliveries.back().what, "SetDataPrevious");
  EXPECT_EQ(days->GetDateStart(), COleDateTime(2008, 5, 30, 0, 0, 0));
  EXPECT_EQ(days->GetDateEnd(), COleDateTime(2008, 6, 2, 0, 0, 0));
  EXPECT_EQ(days->GetEpochStart(), 0);
  // May 30 to June 2 is three days, May having 31.
  EXPECT_EQ(days->GetDateSpan().m_span, 3.0);
}

TEST_F(ChartDataTest, AnEmptyChunkStillCompletesTheRequestWithItsDatesUnset) {
  int id = 70;
  for (int type : {kChartIntervalMinute, kChartIntervalDay, kChartIntervalWeek, kChartIntervalTick}) {
    SCOPED_TRACE(type);
    // The document outlives the loop's turns; without this, Names would also list the deliveries
    // of the earlier types.
    document.deliveries.clear();
    CMatPtr<CChartData> data = Make(type, ++id);
    data->RequestData(100, &document);
    // With no records the event may bring a null history, so the data object must not read through
    // it.
    mgr->FireData(data->GetRequestID(), nullptr, hetInitial);
    EXPECT_EQ(document.Names(), (std::vector<std::string>{"SetDataInitial"}));
    EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
    EXPECT_EQ(data->GetDateStart().m_dt, 0.0);
    EXPECT_EQ(data->GetDateEnd().m_dt, 0.0);
    EXPECT_EQ(data->GetCount(), 0);
    EXPECT_FALSE(data->SetRecIndex(0));
    EXPECT_FALSE(data->GetIterator()->HasNext());
    // Bar kinds take live records from now on; ticks never wait for the chunk.
    EXPECT_EQ(data->HasGotInitial(), type != kChartIntervalTick);
  }
}

// Bar kinds hold live records back until their chunk has come, as there is no last bar yet to
// change or follow. Ticks pass them on at once.
TEST_F(ChartDataTest, LiveRecordsBeforeTheChunkReachTheDocumentOnlyAsTicks) {
  CMatPtr<CChartData> minutes = Make(kChartIntervalMinute, 11);
  CMatPtr<CChartData> ticks = Make(kChartIntervalTick, 12);
  Minutes()->records = {{JuneEpoch(2, 10, 0), 0, 1, 1, 1, 1, 0, 1}};
  Ticks()->records = {{JuneEpoch(2, 10, 0, 5), 0, 0, 0, 0, 0, 25.5, 300}};
  minutes->RequestData(10, &document);
  ticks->RequestData(10, &document);
  // A record is already in the history, so it is the missing chunk and not an empty list that
  // keeps these two events back.
  mgr->FireData(11, Minutes(), hetNew);
  mgr->FireData(11, Minutes(), hetUpdate);
  EXPECT_TRUE(document.deliveries.empty());
  mgr->FireData(12, Ticks(), hetNew);
  mgr->FireData(12, Ticks(), hetUpdate);  // ticks have no update of their newest
  EXPECT_EQ(document.Names(), (std::vector<std::string>{"SetDataTickNew"}));
  EXPECT_EQ(document.deliveries[0].data, ticks.GetPtr());

  mgr->FireData(11, Minutes(), hetInitial);
  // One minute past the chunk's last bar at 10:00, so this record opens a new bar; the same kind
  // of event was dropped before the chunk.
  Minutes()->records.push_back({JuneEpoch(2, 10, 1), 0, 2, 2, 2, 2, 0, 1});
  mgr->FireData(11, Minutes(), hetNew);
  EXPECT_EQ(document.Names(), (std::vector<std::string>{"SetDataTickNew", "SetDataInitial", "SetDataMinuteNew"}));
}

// The data objects outlive their user here and keep a pointer to it; the registry of live charts
// has to stop each call before that pointer is used.
TEST_F(ChartDataTest, NothingReachesADocumentThatHasGone) {
  CMatPtr<CChartData> minutes = Make(kChartIntervalMinute, 13);
  CMatPtr<CChartData> ticks = Make(kChartIntervalTick, 14);
  std::vector<std::string> seen;
  {
    // Destroyed at the end of this block while both requests are still open.
    zortest::ChartDocumentRecorder gone;
    minutes->RequestData(10, &gone);
    ticks->RequestData(10, &gone);
  }
  Minutes()->records = {{JuneEpoch(2, 10, 0), 0, 1, 1, 1, 1, 0, 1}};
  mgr->FireData(13, Minutes(), hetInitial);
  mgr->FireData(13, Minutes(), hetNew);
  mgr->FireData(14, Ticks(), hetNew);
  mgr->FireError(13, Minutes(), errServerSideDataLoad);
  // Without a living user the chunk is not even noted: the initial flag stays off and the dates
  // are not read, although a record is there.
  EXPECT_FALSE(minutes->HasGotInitial());
  EXPECT_EQ(minutes->GetDateEnd().m_dt, 0.0);
  EXPECT_TRUE(document.deliveries.empty());
}

TEST_F(ChartDataTest, AFailureIsStoredAndGoesToTheDocumentWithTheServersCode) {
  CMatPtr<CChartData> days = Make(kChartIntervalDay, 21);
  days->RequestData(120, &document);
  // FireError passes just the error type; the server's number is picked up from the history
  // object, so it has to be set before the event.
  Days()->lastErrorCode = 571;
  mgr->FireError(21, Days(), errServerSideNotEntitled);
  ASSERT_EQ(document.Names(), (std::vector<std::string>{"ProcessErrorHist"}));
  const zortest::ChartDelivery& d = document.deliveries[0];
  EXPECT_EQ(d.data, days.GetPtr());
  EXPECT_EQ(d.error, errServerSideNotEntitled);
  EXPECT_EQ(d.lastErrorCode, 571);
  // The failed request was the document's pending one. The document uses this flag to decide
  // whether to show the error.
  EXPECT_EQ(d.current, TRUE);
  EXPECT_TRUE(days->HasError());
  EXPECT_EQ(days->GetErrorCode(), errServerSideNotEntitled);
  EXPECT_FALSE(days->IsErrorConnectOrTimeout());
  EXPECT_FALSE(days->IsErrorNoData());

  // Without a request (no user) a failure is kept and told to no one.
  CMatPtr<CChartData> ticks = Make(kChartIntervalTick, 22);
  // The object hears its id from the time it is made, so the error arrives and is stored though
  // RequestData was not called.
  mgr->FireError(22, Ticks(), errClientSideConnect);
  EXPECT_TRUE(ticks->HasError());
  EXPECT_TRUE(ticks->IsErrorConnectOrTimeout());
  EXPECT_EQ(document.deliveries.size(), 1u);
  // SetError replaces the error before it, so one object can go through the codes. A failed send
  // counts neither as a connection error nor as missing data.
  for (enumHistErrorType e : {errClientSideConnect, errClientSideTimeout, errClientSideSend, errServerSideNoRequestData}) {
    ticks->SetError(e);
    EXPECT_EQ(ticks->IsErrorConnectOrTimeout(), e == errClientSideConnect || e == errClientSideTimeout) << e;
    EXPECT_EQ(ticks->IsErrorNoData(), e == errServerSideNoRequestData) << e;
  }
}

TEST_F(ChartDataTest, NewTicksAreHandedOutOnceEachAfterTheIteratorsStart) {
  CMatPtr<CChartData> data = Make(kChartIntervalTick, 31);
  auto* ticks = static_cast<CChartDataTick*>(data.GetPtr());
  // One tick a second from 10:00:00, with the minutes carried by hand: i = 75 gives second 15 plus
  // 60, that is 10:01:15. Price 20 + i and volume i make each tick recognisable.
  for (int i = 0; i < 100; ++i) Ticks()->records.push_back({JuneEpoch(2, 10, 0, i % 60) + i / 60 * 60, 0, 0, 0, 0, 0, 20.0 + i, i});
  double price = -1;
  LONG volume = -1;
  CChartJulianDate date;
  // Before the iterator starts nothing is handed out.
  EXPECT_FALSE(ticks->GetNewTickData(&price, &volume, &date));
  EXPECT_EQ(price, -1);
  // Called for its side effect: it marks the 100 ticks present as taken, so that GetNewTickData
  // hands out just those that come later.
  ticks->GetIterator();
  // Counted from one: 100 ticks are there, so the next to hand out is the 101st.
  EXPECT_EQ(ticks->GetNextTickIndex(), 101);
  // A call with nothing new returns false and must not move the next index, or the tick added
  // below would be skipped.
  EXPECT_FALSE(ticks->GetNewTickData(&price, &volume, &date));
  Ticks()->records.push_back({JuneEpoch(2, 10, 5, 30), 0, 0, 0, 0, 0, 130.25, 700});
  ASSERT_TRUE(ticks->GetNewTickData(&price, &volume, &date));
  EXPECT_EQ(price, 130.25);
  EXPECT_EQ(volume, 700);
  // JulianOf takes whole minutes, so the 30 seconds are added as a fraction of a day.
  EXPECT_DOUBLE_EQ(date.GetValue(), JulianOf(2008, 6, 2, 10, 5) + 30.0 / 86400);
  // Index 0 is the newest record; reading a new tick leaves the data object positioned on it.
  EXPECT_EQ(ticks->GetRecIndex(), 0);
  EXPECT_FALSE(ticks->GetNewTickData(&price, &volume, &date));
  // Two at once come oldest first.
  Ticks()->records.push_back({JuneEpoch(2, 10, 6), 0, 0, 0, 0, 0, 131, 1});
  Ticks()->records.push_back({JuneEpoch(2, 10, 7), 0, 0, 0, 0, 0, 132, 2});
  // Now 103 ticks are there and the 102nd is next, one place behind the newest, so it is read at
  // index 1 and the last one at index 0. Reading at index 0 both times would lose price 131.
  ASSERT_TRUE(ticks->GetNewTickData(&price, &volume, &date));
  EXPECT_EQ(price, 131);
  ASSERT_TRUE(ticks->GetNewTickData(&price, &volume, &date));
  EXPECT_EQ(price, 132);
  EXPECT_FALSE(ticks->GetNewTickData(&price, &volume, &date));
}

TEST_F(ChartDataTest, RecordsReadAsTheirKindSaysAndTheNewestAsAnUpdate) {
  CMatPtr<CChartData> minutes = Make(kChartIntervalMinute, 51);
  Minutes()->records = {{JuneEpoch(2, 9, 59), 0, 1, 2, 0.5, 1.5, 0, 10},
                       {JuneEpoch(2, 10, 0), 0, 10, 12, 9, 11, 0, 250}};
  // Indexes run back from the newest record: of these two, 1 is the 9:59 bar and 0 the 10:00 bar.
  ASSERT_TRUE(minutes->SetRecIndex(1));
  EXPECT_EQ(minutes->GetRecIndex(), 1);
  EXPECT_EQ(minutes->GetOleDateTime(), COleDateTime(2008, 6, 2, 9, 59, 0));
  EXPECT_EQ(minutes->GetRecOleDateTime(), COleDateTime(2008, 6, 2, 9, 59, 0));
  EXPECT_EQ(minutes->GetPrice(), 0.0);
  double open = 0, high = 0, low = 0, close = 0;
  LONG volume = 0;
  COleDateTime when;
  // Reads the newest bar although the object is positioned on the older one, so a live update does
  // not depend on where a walk has stopped.
  minutes->GetDataUpdate(&open, &high, &low, &close, &volume, &when);
  EXPECT_EQ((std::vector<double>{open, high, low, close}), (std::vector<double>{10, 12, 9, 11}));
  EXPECT_EQ(volume, 250);
  EXPECT_EQ(when, COleDateTime(2008, 6, 2, 10, 0, 0));
  CChartJulianDate jd;
  minutes->GetDataUpdate(&open, &high, &low, &close, &volume, &jd);
  EXPECT_DOUBLE_EQ(jd.GetValue(), JulianOf(2008, 6, 2, 10, 0));

  CMatPtr<CChartData> ticks = Make(kChartIntervalTick, 52);
  Ticks()->records = {{JuneEpoch(2, 10, 0, 1), 0, 0, 0, 0, 0, 25.5, 300}};
  ASSERT_TRUE(ticks->SetRecIndex(0));
  // A tick has a single price, which doubles as its close; open, high and low stay 0, so code that
  // reads ticks as bars has to use the close.
  EXPECT_EQ(ticks->GetClose(), 25.5);
  EXPECT_EQ(ticks->GetPrice(), 25.5);
  EXPECT_EQ(ticks->GetOpen(), 0.0);
  EXPECT_EQ(ticks->GetHigh(), 0.0);
  EXPECT_EQ(ticks->GetLow(), 0.0);
  EXPECT_EQ(ticks->GetVolume(), 300);
  EXPECT_EQ(ticks->GetOleDateTime(), COleDateTime(2008, 6, 2, 10, 0, 1));
  // A tick's record date is not read into the field.
  EXPECT_EQ(ticks->GetRecOleDateTime().m_dt, 0.0);
}

TEST_F(ChartDataTest, ADataObjectHeldAsItsBaseGoesWholeAndHearsNoMore) {
  EXPECT_EQ(mgr->Sinks(), 0);
  {
    // Held through the base class on purpose: the release has to run the derived destructor too,
    // or the subscription and the reference counted below would remain.
    CMatPtr<CChartData> minutes = Make(kChartIntervalMinute, 61);
    EXPECT_EQ(mgr->Sinks(), 1);
    EXPECT_EQ(Minutes()->refs.load(), 2u);  // the manager's list and the data object
    // Leaves a request open when the object goes, the case in which a late answer can still come.
    minutes->RequestData(10, &document);
  }
  // The end of the block dropped the last holder: the subscription is gone and the history is back
  // to the manager's one reference.
  EXPECT_EQ(mgr->Sinks(), 0);
  EXPECT_EQ(Minutes()->refs.load(), 1u);
  // The late answer finds no listener, and the document, still alive, hears nothing.
  mgr->FireData(61, Minutes(), hetInitial);
  EXPECT_TRUE(document.deliveries.empty());
}

}  // namespace
}  // namespace charttest
