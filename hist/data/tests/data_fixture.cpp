#include "data_fixture.h"


namespace histtest {

bool PumpUntil(const std::function<bool()>& done, milliseconds timeout, milliseconds poll) {
  return zortest::PumpUntil(done, timeout, poll);
}

namespace {

// The newest record's close (a bar) or price (a tick).
double NewestValue(IDispatch* hist) {
  double value = 0;
  if (CComQIPtr<IZorHistMinBar> m{hist}; m && SUCCEEDED(m->First())) m->get_Close(&value);
  if (CComQIPtr<IZorHistDayBar> d{hist}; d && SUCCEEDED(d->First())) d->get_Close(&value);
  if (CComQIPtr<IZorHistTick> t{hist}; t && SUCCEEDED(t->First())) t->get_Price(&value);
  return value;
}

}  // namespace

HRESULT NotifySink::OnDataEvent(LONG requestId, IDispatch* hist, enumHistEventType evt) {
  Delivery d{requestId, false, evt, 0, 0, GetCurrentThreadId()};
  CComQIPtr<IZorHistBase> base(hist);
  base->LockObject();
  base->get_Count(&d.count);
  d.close = NewestValue(hist);
  base->UnlockObject();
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
  testservers::QuoteFeedOptions options;
  options.accounts = {{"demo", "secret"}};
  feed = std::make_unique<testservers::QuoteFeed>(std::move(options));
  feed->start();
  ASSERT_EQ(quotes.CoCreateInstance(CLSID_ZorQuotes), S_OK);
  CComQIPtr<IZorQuotesPriv> priv(quotes.p);
  ASSERT_TRUE(priv);
  priv->put_RemoteAddress(CComBSTR(feed->endpoint().c_str()));
  priv->put_UserName(CComBSTR("demo"));
  priv->put_Password(CComBSTR("secret"));
  VARIANT_BOOL started = VARIANT_FALSE;
  ASSERT_EQ(quotes->Connect(&started), S_OK);
  ASSERT_TRUE(PumpUntil([&] {
    enumConnectionState state = csNotConnected;
    return SUCCEEDED(quotes->GetConnectionState(&state)) && state == csLoggedOn;
  }, kWait, milliseconds(5)));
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
