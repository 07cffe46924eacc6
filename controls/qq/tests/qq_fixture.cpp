/*
 * Builds a session around one quick-quote control and takes it down again. SetUp registers the
 * modules, enters the apartment, connects the quote server to the feed and fills the thread's
 * shared pointers, so a test can call Make straight away. The handler set on the host records what
 * the control fires in events. The waiting helpers pump messages, because the control lives on the
 * test's own thread.
 */
#include "qq_fixture.h"

#include "com/bstr.h"
#include "ui/dc.h"
#include "ui/driver.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/free_modules.h>
#include <zortest/pump_until.h>
#include <zortest/quotes_on_feed.h>
#include <zortest/registration.h>
#include <zortest/snapshot.h>

namespace qqtest {

using std::chrono::milliseconds;
constexpr milliseconds kWait{10000};

void QuickQuote::SetUp() {
  ASSERT_TRUE(zortest::Register("libZorQuote.so"));
  ASSERT_TRUE(zortest::Register("libZorQQ.so"));
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  // Set once COM has been entered, since TearDown also runs after a failed SetUp and must not
  // leave an apartment it never entered.
  apartment = true;
  feed = zortest::StartDemoFeed();
  ASSERT_TRUE(zortest::ConnectQuotesToFeed(*feed, quotes, kWait));
  ASSERT_EQ(CComObject<zortest::CFakeComMgr>::CreateInstance(&mgr), S_OK);
  mgr->AddRef();
  ASSERT_EQ(CComObject<QQPrefs>::CreateInstance(&prefs), S_OK);
  prefs->AddRef();
  mgr->quotes = quotes;
  mgr->prefs = prefs;
  // The thread's session pointers, as the framework would fill them from the session manager.
  CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
  shared->m_spComMgr = mgr;
  shared->m_spComMgrPriv = mgr;
  MoveWindow(window.hwnd, 0, 0, 660, 140, FALSE);
  ShowWindow(window.hwnd, SW_SHOW);
  host.SetEventHandler([this](DISPID id, VARIANT* args, UINT count) {
    std::string text;
    if (count == 1 && args[0].vt == VT_BSTR) text = ZorUtf8FromBstr(args[0].bstrVal);
    if (count == 1 && args[0].vt == VT_I4) text = std::to_string(args[0].lVal);
    // A by-reference flag is a question from the control, so allowTab is written back as the
    // container's answer.
    if (count == 1 && args[0].vt == (VT_BOOL | VT_BYREF)) *args[0].pboolVal = allowTab;
    events.emplace_back(id, text);
  });
}

// The control goes first, while its session still exists, then the thread's pointers, then the
// objects behind them. The module is freed last, when nothing made from it should be left to hold
// it.
void QuickQuote::TearDown() {
  host.Destroy();
  CSharedCOMPtrs::ReleaseThread();
  if (mgr) mgr->Release();
  if (prefs) prefs->Release();
  if (quotes) quotes->Disconnect();
  quotes.Release();
  if (feed) feed->stop();
  EXPECT_TRUE(zortest::FreeModules({std::string(ZOR_LIB_DIR) + "/libZorQQ.so"}).empty());
  if (apartment) CoUninitialize();
}

HRESULT QuickQuote::Make(CAxHost& into) { return into.CreateControl("Ravelin.ZorQQCtrl.1", window.hwnd, RECT{0, 0, 660, 140}); }

HWND QuickQuote::Item(int id) const { return zorui::Find(window.hwnd, id); }

void QuickQuote::PutSymbol(const char* symbol) {
  CComQIPtr<_DZorQQ> qq(host.GetControlUnknown());
  ASSERT_TRUE(qq);
  ASSERT_EQ(qq->put_Symbol(CComBSTR(symbol)), S_OK);
}

std::string QuickQuote::Symbol() {
  CComQIPtr<_DZorQQ> qq(host.GetControlUnknown());
  CComBSTR symbol;
  if (!qq || FAILED(qq->get_Symbol(&symbol))) return "?";
  return ZorUtf8FromBstr(symbol);
}

bool QuickQuote::PumpUntil(const std::function<bool()>& done) { return zortest::PumpUntil(done, kWait, milliseconds(5)); }

bool QuickQuote::Quote(const testservers::QuoteRecord& q, const std::string& lastShown) {
  feed->setQuote(q);
  // The last price alone may equal the one already shown, so the volume, which Record raises each
  // time, proves that this quote arrived.
  return PumpUntil([&] { return TextOf(IDC_QQ_LAST) == lastShown && TextOf(IDC_QQ_VOLUME) == std::to_string(q.volume); });
}

testservers::QuoteRecord QuickQuote::Record(const std::string& symbol, double last, double close, double bid,
                                            double ask) {
  // Static, so it keeps rising across tests in one process: the first record carries 1100, the
  // second 1200.
  static int32_t volume = 1000;
  testservers::QuoteRecord q;
  q.symbol = symbol;
  q.market = "NYSE";
  q.last = last, q.close = close, q.bid = bid, q.ask = ask;
  q.high = 125, q.low = 118, q.open = 119.5;
  q.bidSize = 300, q.askSize = 500, q.lastSize = 100;
  q.volume = volume += 100;  // each quote of a test is told apart by its volume
  q.time = 1798794000;       // 2027-01-01 09:00:00 UTC
  return q;
}

bool QuickQuote::Inked(int id, COLORREF colour) {
  HWND item = Item(id);
  return item && zortest::PixelsNear(window.hwnd, item, colour, 48) > 0;
}

}  // namespace qqtest
