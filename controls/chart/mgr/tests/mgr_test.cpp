// The data manager: request ids across charts, the three-level cache, the
// initial spans, placeholder data, failed chunks forgotten before a retry,
// and what a Clear leaves to the document.
#include <zortest/chart_data_fixture.h>

#include <typeinfo>

namespace charttest {
namespace {

TEST_F(ChartDataMgrTest, EachAddDataMakesAFreshObjectWithTheNextIdInOneListPerSymbolAndType) {
  CMatPtr<CChartData> first(nullptr), second(nullptr), last(nullptr);
  ASSERT_TRUE(dataMgr->AddData("IBM", kChartIntervalMinute, &first));
  ASSERT_TRUE(dataMgr->AddData("IBM", kChartIntervalMinute, &second));
  EXPECT_NE(first.GetPtr(), second.GetPtr());
  // Nothing else draws an id between the two calls, so the ids are consecutive.
  EXPECT_EQ(second->GetRequestID(), first->GetRequestID() + 1);
  EXPECT_EQ(first->GetSymbol(), "IBM");
  CMatPtr<CChartDataCollsInterval> intervals(nullptr);
  ASSERT_TRUE(dataMgr->GetColl("IBM", &intervals));
  CMatPtr<CChartDataColl> minutes(nullptr);
  ASSERT_TRUE(intervals->Get(kChartIntervalMinute, &minutes));
  EXPECT_EQ(minutes->GetSize(), 2);
  ASSERT_TRUE(minutes->GetLast(&last));
  EXPECT_EQ(last.GetPtr(), second.GetPtr());
  EXPECT_EQ(first->GetParentColl(), minutes.GetPtr());

  // Hour data of the symbol: the same symbol entry, a second list; another
  // chart's manager takes the next id of the same counter.
  CMatPtr<CChartData> hour(nullptr);
  ASSERT_TRUE(dataMgr->AddData("IBM", kChartIntervalHour, &hour));
  EXPECT_NE(dynamic_cast<CChartDataHour*>(hour.GetPtr()), nullptr);
  CMatPtr<CChartDataCollsInterval> again(nullptr);
  ASSERT_TRUE(dataMgr->GetColl("IBM", &again));
  // The hour request found the existing symbol entry and added a list to it, so the earlier
  // pointer still names the same object.
  EXPECT_EQ(again.GetPtr(), intervals.GetPtr());
  // With a null out, Get only tells whether the list exists.
  EXPECT_TRUE(intervals->Get(kChartIntervalHour, nullptr));
  zortest::ChartDocumentRecorder otherDocument;
  CChartDataMgr other(&otherDocument, mgr);
  CMatPtr<CChartData> elsewhere(nullptr);
  ASSERT_TRUE(other.AddData("MSFT", kChartIntervalDay, &elsewhere));
  EXPECT_EQ(elsewhere->GetRequestID(), hour->GetRequestID() + 1);
  // This check draws an id itself. If first had id 1, then second has 2, hour 3, elsewhere 4, and
  // this call answers 5.
  EXPECT_EQ(CChartDataMgr::GetNextRequestID(), elsewhere->GetRequestID() + 1);
  // Only the id counter is shared. Each manager has its own cache, and MSFT went into the other
  // one.
  EXPECT_FALSE(dataMgr->GetColl("MSFT", nullptr));
}

TEST_F(ChartDataMgrTest, EachIntervalTypeMakesItsKindOnItsKindOfHistoryObject) {
  const struct {
    int type;
    // typeid asks for the exact class, where dynamic_cast would also accept a derived one.
    bool (*is)(CChartData*);
    // The counts are running totals after each row, not counts per row, so the order of the rows
    // matters. The hour row expects 2 minute-bar objects because the minute row made the first;
    // the month row expects 3 day-bar objects after day and week.
    size_t minuteBars, dayBars, ticks;
  } rows[] = {
      {kChartIntervalMinute, [](CChartData* d) { return typeid(*d) == typeid(CChartDataMinute); }, 1, 0, 0},
      {kChartIntervalHour, [](CChartData* d) { return typeid(*d) == typeid(CChartDataHour); }, 2, 0, 0},
      {kChartIntervalDay, [](CChartData* d) { return typeid(*d) == typeid(CChartDataDay); }, 2, 1, 0},
      {kChartIntervalWeek, [](CChartData* d) { return typeid(*d) == typeid(CChartDataWeek); }, 2, 2, 0},
      {kChartIntervalMonth, [](CChartData* d) { return typeid(*d) == typeid(CChartDataMonth); }, 2, 3, 0},
      {kChartIntervalTick, [](CChartData* d) { return typeid(*d) == typeid(CChartDataTick); }, 2, 3, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    CMatPtr<CChartData> data(nullptr);
    ASSERT_TRUE(dataMgr->AddData("IBM", r.type, &data));
    EXPECT_TRUE(r.is(data.GetPtr()));
    EXPECT_EQ(mgr->minuteBars.size(), r.minuteBars);
    EXPECT_EQ(mgr->dayBars.size(), r.dayBars);
    EXPECT_EQ(mgr->ticks.size(), r.ticks);
  }
}

TEST_F(ChartDataMgrTest, AnIdThatIsNoIntervalTypeMakesNothingButLeavesAnEmptyList) {
  CMatPtr<CChartData> data(nullptr);
  // AddData adds the symbol entry and the list before Create meets the unknown type and returns
  // null. That is why the lookups below succeed although the call fails.
  EXPECT_FALSE(dataMgr->AddData("IBM", 17500, &data));
  EXPECT_EQ(data.GetPtr(), nullptr);
  CMatPtr<CChartDataCollsInterval> intervals(nullptr);
  ASSERT_TRUE(dataMgr->GetColl("IBM", &intervals));
  CMatPtr<CChartDataColl> list(nullptr);
  ASSERT_TRUE(intervals->Get(17500, &list));
  EXPECT_EQ(list->GetSize(), 0);
  // The empty list answers before out is looked at.
  EXPECT_FALSE(list->GetLast(nullptr));
  // A manager that cannot make a history object makes no data object.
  mgr->createResult = E_OUTOFMEMORY;
  // Day data needs a day-bar history object; when making it fails, Create returns null and AddData
  // leaves data untouched.
  EXPECT_FALSE(dataMgr->AddData("IBM", kChartIntervalDay, &data));
  EXPECT_EQ(data.GetPtr(), nullptr);
}

TEST_F(ChartDataMgrTest, InitialSpansAndCounts) {
  const struct {
    int type, count;
    CChartDataSpan span;
  } rows[] = {
      {kChartIntervalMinute, 120, dataMgr->GetInitialSpanMin()}, {kChartIntervalHour, 120, dataMgr->GetInitialSpanHour()},
      {kChartIntervalDay, 120, dataMgr->GetInitialSpanDay()},    {kChartIntervalWeek, 120, dataMgr->GetInitialSpanWeek()},
      {kChartIntervalMonth, 120, dataMgr->GetInitialSpanMonth()}, {kChartIntervalTick, 300, dataMgr->GetInitialSpanTick()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(CChartDataMgr::GetInitialRecCountToFetch(r.type), r.count);
    // Repeats the steps of InitSpans, the minimum count included, so that equal spans are
    // compared.
    CChartDataSpan expected(r.count, r.type, 1, r.type);
    expected.SetMinimumChartRecCount(r.count);
    EXPECT_TRUE(r.span == expected);
  }
  for (int other : {17500, 17576, -1, 0}) EXPECT_EQ(CChartDataMgr::GetInitialRecCountToFetch(other), 0) << other;
  EXPECT_EQ(CChartDataMgr::GetInitialRecCountToFetchOneMinute(), 360);
  // The current span starts with no type.
  EXPECT_TRUE(dataMgr->GetCurSpan() == CChartDataSpan());
  EXPECT_FALSE(dataMgr->IsCurSpanTick());
  dataMgr->SetCurSpan(dataMgr->GetInitialSpanTick());
  EXPECT_TRUE(dataMgr->IsCurSpanTick());
  dataMgr->SetCurSpan(dataMgr->GetInitialSpanMin());
  EXPECT_TRUE(dataMgr->IsCurSpan1Minute());
  // The interval type is the same as in the span before and only the period differs, so this fails
  // if IsCurSpan1Minute stops testing the period.
  dataMgr->SetCurSpan(CChartDataSpan(120, kChartIntervalMinute, 5, kChartIntervalMinute));
  EXPECT_FALSE(dataMgr->IsCurSpan1Minute());
  dataMgr->SetCurSymbol("MSFT");
  EXPECT_EQ(dataMgr->GetCurSymbol(), "MSFT");
}

TEST_F(ChartDataMgrTest, RemoveErrorForgetsTheFirstFailedChunkOnlyWithTheFlagSet) {
  CMatPtr<CChartData> a(nullptr), b(nullptr), c(nullptr);
  dataMgr->AddData("IBM", kChartIntervalDay, &a);
  dataMgr->AddData("IBM", kChartIntervalDay, &b);
  dataMgr->AddData("IBM", kChartIntervalDay, &c);
  // The plain pointer stays valid for the whole test because the manager's cache keeps the list
  // and is not cleared here.
  CChartDataColl* list = a->GetParentColl();
  ASSERT_NE(list, nullptr);
  // Flag clear: nothing, whatever failed.
  b->SetError(errClientSideTimeout);
  // The flag of the list is separate from the error of a chunk. Setting the error on b did not set
  // the flag, so RemoveError returns before it scans.
  EXPECT_FALSE(list->RemoveError());
  EXPECT_EQ(list->GetSize(), 3);
  // Flag set, b and c failed: the first, b, goes.
  c->SetError(errClientSideConnect);
  list->SetError(TRUE);
  // The list is a, b, c. The scan passes a, which has no error, erases b and stops, leaving a, c.
  EXPECT_TRUE(list->RemoveError());
  EXPECT_EQ(list->GetSize(), 2);
  EXPECT_EQ(list->GetError(), 0);
  EXPECT_EQ(b->GetParentColl(), nullptr);  // the document still holds it; it names no list
  CMatPtr<CChartData> lastOne(nullptr);
  list->GetLast(&lastOne);
  // Erasing keeps the order of the rest, so c is still the chunk requested last.
  EXPECT_EQ(lastOne.GetPtr(), c.GetPtr());
  // Then c; then, with no failed chunk left, nothing goes and the flag stays set.
  list->SetError(TRUE);
  // The first removal reset the flag, so it had to be set again before c could go: one call
  // removes at most one chunk.
  EXPECT_TRUE(list->RemoveError());
  list->SetError(TRUE);
  // Only a is left and it has not failed, so the scan runs to the end and never reaches the step
  // that resets the flag.
  EXPECT_FALSE(list->RemoveError());
  EXPECT_EQ(list->GetError(), 1);
  EXPECT_EQ(list->GetSize(), 1);
  list->Clear();
  EXPECT_EQ(list->GetError(), 0);
  EXPECT_EQ(list->GetSize(), 0);
}

TEST_F(ChartDataMgrTest, ClearEmptiesTheCacheAndLeavesWhatTheDocumentHolds) {
  CMatPtr<CChartData> held(nullptr);
  {
    // This reference ends with the block, after which only the cache keeps the second chunk alive.
    CMatPtr<CChartData> dropped(nullptr);
    dataMgr->AddData("IBM", kChartIntervalMinute, &held);
    dataMgr->AddData("IBM", kChartIntervalMinute, &dropped);
  }
  // Both chunks still have their sink, since the cache holds the one the test let go.
  EXPECT_EQ(mgr->Sinks(), 2);
  dataMgr->Clear();
  EXPECT_FALSE(dataMgr->GetColl("IBM", nullptr));
  // The chunk only the cache held is gone, its sink with it.
  EXPECT_EQ(mgr->Sinks(), 1);
  // The list was destroyed with the cache and reset the parent of the chunk, which would otherwise
  // point at freed memory.
  EXPECT_EQ(held->GetParentColl(), nullptr);
  // A chunk outside the cache must still be able to make a request and deliver its answer to the
  // document.
  held->RequestData(100, &document);
  Minutes()->records = {{JuneEpoch(2, 10, 0), 0, 1, 1, 1, 1, 0, 1}};
  // Index 0 is the history object of held, which was made first.
  mgr->FireData(held->GetRequestID(), mgr->minuteBars[0], hetInitial);
  EXPECT_EQ(document.Names(), (std::vector<std::string>{"SetDataInitial"}));
  // A new request after the Clear builds the cache again.
  CMatPtr<CChartData> fresh(nullptr);
  ASSERT_TRUE(dataMgr->AddData("IBM", kChartIntervalMinute, &fresh));
  EXPECT_TRUE(dataMgr->GetColl("IBM", nullptr));
}

TEST_F(ChartDataMgrTest, ThePlaceholderIsOneObjectUntilClear) {
  CMatPtr<CChartData> a = dataMgr->GetDummyData();
  CMatPtr<CChartData> b = dataMgr->GetDummyData();
  ASSERT_NE(a.GetPtr(), nullptr);
  EXPECT_EQ(a.GetPtr(), b.GetPtr());
  EXPECT_TRUE(a->IsDummy());
  dataMgr->SetDummyDataInUse(TRUE);
  EXPECT_TRUE(dataMgr->IsDummyDataInUse());
  dataMgr->Clear();
  // Clear resets the flag along with the placeholder it refers to.
  EXPECT_FALSE(dataMgr->IsDummyDataInUse());
  CMatPtr<CChartData> c = dataMgr->GetDummyData();
  // The test still holds the old placeholder through a, so its memory cannot be reused and a new
  // object is sure to have another address.
  EXPECT_NE(c.GetPtr(), a.GetPtr());
}

TEST_F(ChartDataMgrTest, AFailedDataObjectGoesBackToTheDocument) {
  CMatPtr<CChartData> data(nullptr);
  dataMgr->AddData("IBM", kChartIntervalDay, &data);
  // No error was set on the data: the manager forwards what it is given without checking it.
  dataMgr->ProcessDataWithError(data.GetPtr());
  ASSERT_EQ(document.Names(), (std::vector<std::string>{"ProcessDataWithError"}));
  EXPECT_EQ(document.deliveries[0].data, data.GetPtr());
}

}  // namespace
}  // namespace charttest
