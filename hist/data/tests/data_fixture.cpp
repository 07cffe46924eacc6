/*
 * Builds the surroundings of a data-object test and records what the objects deliver. SetUp
 * connects a quotes object to the feed and hands it to a history manager. Prints then enter
 * through the feed, and events reach the sink while the test pumps messages.
 */
#include "data_fixture.h"


namespace histtest {

bool PumpUntil(const std::function<bool()>& done, milliseconds timeout, milliseconds poll) {
  return zortest::PumpUntil(done, timeout, poll);
}

namespace {

// The newest record's close (a bar) or price (a tick).
double NewestValue(IDispatch* hist) {
  double value = 0;
  // First() moves the object's own cursor, so an event leaves it on the newest record. Without
  // records it fails and the value stays 0.
  if (CComQIPtr<IZorHistMinBar> m{hist}; m && SUCCEEDED(m->First())) m->get_Close(&value);
  if (CComQIPtr<IZorHistDayBar> d{hist}; d && SUCCEEDED(d->First())) d->get_Close(&value);
  if (CComQIPtr<IZorHistTick> t{hist}; t && SUCCEEDED(t->First())) t->get_Price(&value);
  return value;
}

}  // namespace

HRESULT NotifySink::OnDataEvent(LONG requestId, IDispatch* hist, enumHistEventType evt) {
  Delivery d{requestId, false, evt, 0, 0, GetCurrentThreadId()};
  CComQIPtr<IZorHistBase> base(hist);
  // One lock spans both reads, so the count and the newest value describe the same state.
  base->LockObject();
  base->get_Count(&d.count);
  d.close = NewestValue(hist);
  base->UnlockObject();
  // The hook runs before the delivery is recorded, so a test that sees the delivery knows the hook
  // has returned.
  if (onData) onData();
  deliveries.add(d);
  return S_OK;
}

HRESULT NotifySink::OnError(LONG requestId, IDispatch*, enumHistErrorType err) {
  deliveries.add(Delivery{requestId, true, err, 0, 0, GetCurrentThreadId()});
  return S_OK;
}

void HistDataTest::SetUp() {
  dir.UseForRegistry();
  ASSERT_TRUE(zortest::Register("libZorQuote.so"));
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  ASSERT_TRUE(theApp.InitInstance());
  feed = zortest::StartDemoFeed();
  ASSERT_TRUE(zortest::ConnectQuotesToFeed(*feed, quotes, kWait));
  ASSERT_EQ(CZorHistMgr::_CreatorClass::CreateInstance(nullptr, IID_IZorHistMgr, reinterpret_cast<void**>(&mgr)),
            S_OK);
  CComQIPtr<IZorHistMgrPriv> histPriv(mgr.p);
  ASSERT_TRUE(histPriv);
  histPriv->SetQuotes(quotes);
  // No history server: every exchange fails at once; the test gives the replies.
  histPriv->put_RemoteAddress(CComBSTR("127.0.0.1:1"));
}

void HistDataTest::TearDown() {
  mgr.Release();
  // A fatal failure in SetUp still leads here, so quotes and feed may be null.
  if (quotes) quotes->Disconnect();
  quotes.Release();
  if (feed) feed->stop();
  theApp.ExitInstance();
  CoUninitialize();
}

void HistDataTest::Print(const std::string& symbol, double price, int32_t size, double time, int32_t condition) {
  testservers::PrintRecord p;
  p.symbol = symbol;
  p.market = "NASD";
  p.price = price;
  p.size = size;
  p.condition = condition;
  p.time = time;
  feed->addPrint(p);
}

}  // namespace histtest
