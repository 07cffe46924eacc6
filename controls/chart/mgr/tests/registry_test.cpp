// The registry of live charts: registration, the waiting flag and the
// current request through a request's life, failures current or not,
// cancellation with a late chunk, and the last unregister.
#include <zortest/chart_data_fixture.h>

namespace charttest {
namespace {

int hookCalls = 0;
void CountHook() { ++hookCalls; }

class ChartRegistryTest : public ChartDataMgrTest {
 protected:
  // A data object of the document's manager, requested (the chart's current request).
  CMatPtr<CChartData> Requested(int type = kChartIntervalDay) {
    CMatPtr<CChartData> data(nullptr);
    EXPECT_TRUE(dataMgr->AddData("IBM", type, &data));
    data->RequestData(120, &document);
    return data;
  }
};

TEST_F(ChartRegistryTest, ADocumentIsAliveFromRegisterToUnregister) {
  EXPECT_TRUE(CChartMgr::IsAlive(&document));
  EXPECT_EQ(CChartMgr::GetCountRegistered(), 1);
  EXPECT_FALSE(CChartMgr::IsAlive(nullptr));
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(nullptr));
  {
    zortest::ChartDocumentRecorder second;
    EXPECT_EQ(CChartMgr::GetCountRegistered(), 2);
    EXPECT_TRUE(CChartMgr::IsAlive(&second));
  }
  EXPECT_EQ(CChartMgr::GetCountRegistered(), 1);
  // Registering again starts the entry afresh.
  CMatPtr<CChartData> data = Requested();
  EXPECT_TRUE(CChartMgr::IsAnyPendingRequest(&document));
  CChartMgr::Register(&document);
  EXPECT_EQ(CChartMgr::GetCountRegistered(), 1);
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
  EXPECT_EQ(CChartMgr::GetTimerIDIdleCmdUI(), 222u);
  EXPECT_EQ(CChartMgr::GetTimerIDAutoRetry(), 8192u);
}

TEST_F(ChartRegistryTest, ARequestWaitsUntilItsChunkIsHandedOn) {
  CMatPtr<CChartData> data = Requested();
  EXPECT_TRUE(CChartMgr::IsAnyPendingRequest(&document));
  mgr->FireData(data->GetRequestID(), mgr->dayBars[0], hetInitial);
  ASSERT_EQ(document.Names(), (std::vector<std::string>{"SetDataInitial"}));
  EXPECT_TRUE(document.deliveries[0].waiting);  // still waiting while the document takes it
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
}

TEST_F(ChartRegistryTest, AFailureIsCurrentOnlyForTheCurrentRequestAndAlwaysEndsTheWait) {
  CMatPtr<CChartData> older = Requested();
  CMatPtr<CChartData> newer = Requested();
  // The older request's failure is not the chart's current one; the wait
  // ends all the same (no toolbar timer keeps waiting for the newer).
  CChartMgr::NotifyHistError(&document, older.GetPtr(), errServerSideDataLoad, 3);
  ASSERT_EQ(document.deliveries.size(), 1u);
  EXPECT_EQ(document.deliveries[0].current, FALSE);
  EXPECT_EQ(document.deliveries[0].lastErrorCode, 3);
  EXPECT_EQ(document.deliveries[0].error, errServerSideDataLoad);
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
  // The current one's is.
  CChartMgr::NotifyHistError(&document, newer.GetPtr(), errClientSideTimeout, 0);
  EXPECT_EQ(document.deliveries[1].current, TRUE);
}

TEST_F(ChartRegistryTest, RunningOutOfOlderHistoryIsNoFailureOfTheChart) {
  const struct {
    bool previous;
    enumHistErrorType error;
    int current;
  } rows[] = {
      {true, errServerSideNoRequestData, FALSE},
      {true, errServerSideDataLoad, TRUE},
      {false, errServerSideNoRequestData, TRUE},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.previous << " " << r.error);
    document.deliveries.clear();
    CMatPtr<CChartData> data(nullptr);
    dataMgr->AddData("IBM", kChartIntervalDay, &data);
    if (r.previous) data->SetPrevious();
    data->RequestData(COleDateTime(), COleDateTime(2008, 6, 1, 0, 0, 0), 120, &document);
    mgr->FireError(data->GetRequestID(), mgr->dayBars.back(), r.error);
    ASSERT_EQ(document.Names(), (std::vector<std::string>{"ProcessErrorHist"}));
    EXPECT_EQ(document.deliveries[0].current, r.current);
    EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
  }
}

TEST_F(ChartRegistryTest, ARequestThatCannotBeSentEndsTheWait) {
  CMatPtr<CChartData> data = Requested(kChartIntervalTick);
  ASSERT_TRUE(CChartMgr::IsAnyPendingRequest(&document));
  CChartMgr::NotifyRequestDataError(&document, "no line");
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
  ASSERT_EQ(document.Names(), (std::vector<std::string>{"ProcessErrorRequestData"}));
  EXPECT_EQ(document.deliveries[0].text, "no line");
}

TEST_F(ChartRegistryTest, ACancelledRequestsLateChunkIsStillHandedOnAndEndsTheWait) {
  CMatPtr<CChartData> cancelled = Requested();
  ASSERT_TRUE(CChartMgr::IsAnyPendingRequest(&document));
  CChartMgr::NotifyCancelCurRequest(&document);
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
  CMatPtr<CChartData> next = Requested();
  ASSERT_TRUE(CChartMgr::IsAnyPendingRequest(&document));
  // The cancelled chunk arrives: the document gets it, and its completion
  // ends the wait although the next request is still out.
  mgr->FireData(cancelled->GetRequestID(), mgr->dayBars[0], hetInitial);
  EXPECT_EQ(document.Names(), (std::vector<std::string>{"SetDataInitial"}));
  EXPECT_EQ(document.deliveries[0].data, cancelled.GetPtr());
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(&document));
  // A failure of a cancelled request is never current.
  CChartMgr::NotifyCancelCurRequest(&document);
  CChartMgr::NotifyHistError(&document, next.GetPtr(), errClientSideConnect, 0);
  EXPECT_EQ(document.deliveries.back().current, FALSE);
}

TEST_F(ChartRegistryTest, NotificationsForADocumentNotRegisteredDoNothing) {
  CMatPtr<CChartData> data(nullptr);
  dataMgr->AddData("IBM", kChartIntervalDay, &data);
  CChartDataUser* gone = nullptr;
  {
    zortest::ChartDocumentRecorder closed;
    gone = &closed;
  }
  // Only the address is looked at: a document that has gone is safe to name.
  CChartMgr::NotifyRequestInitialData(gone, data.GetPtr());
  EXPECT_FALSE(CChartMgr::IsAnyPendingRequest(gone));
  CChartMgr::NotifyGotInitialData(gone);
  CChartMgr::NotifyHistError(gone, data.GetPtr(), errClientSideConnect, 0);
  CChartMgr::NotifyRequestDataError(gone, "x");
  CChartMgr::NotifyCancelCurRequest(nullptr);
  EXPECT_FALSE(CChartMgr::IsAlive(gone));
  EXPECT_TRUE(document.deliveries.empty());
}

TEST(ChartRegistryLast, TheLastUnregisterClearsWhatTheChartsShare) {
  hookCalls = 0;
  CChartMgr::SetLastUnregisterHook(&CountHook);
  {
    auto first = std::make_unique<zortest::ChartDocumentRecorder>();
    {
      zortest::ChartDocumentRecorder second;
    }
    EXPECT_EQ(hookCalls, 0);
    CChartDataUser* user = first.get();
    first.reset();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_FALSE(CChartMgr::IsAlive(user));
    EXPECT_EQ(CChartMgr::GetCountRegistered(), 0);
  }
  CChartMgr::SetLastUnregisterHook(nullptr);
}

}  // namespace
}  // namespace charttest
