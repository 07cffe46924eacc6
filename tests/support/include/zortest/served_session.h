// The session a control of the test program works in, on real services:
// the registered order and quote modules in a registry and working folder
// of the test's own, the order client logged on to the test order server
// and the quote server to the test quote feed over loopback, and fake
// preferences and a fake session manager handing them out as the thread's
// shared session pointers, as the first control of a session finds them.
// On the test thread's single-threaded apartment (Open), which pumps while
// it waits; Close ends it all in reverse.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/atlbstr.h"
#include "com/atlcom.h"
#include "idl/zororders.h"
#include "testservers/order_server.h"
#include "testservers/quote_feed.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CSymbolData.h"
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_settings.h>
#include <zortest/pump_until.h>
#include <zortest/quotes_on_feed.h>
#include <zortest/registration.h>
#include <zortest/temp_dir.h>

namespace zortest {

class ServedSession {
 public:
  static constexpr std::chrono::milliseconds kServedWait{15000};

  // The private registry and working folder, the modules registered there,
  // no symbol data left from before, and the thread's apartment.
  void Open() {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    CSymbolData::GetStaticInstance().Reset();
    ASSERT_TRUE(Register("libZorOrders.so"));
    ASSERT_TRUE(Register("libZorQuote.so"));
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    m_apartment = true;
  }
  // The feed; the test may set its quotes before ConnectQuotes.
  void StartFeed() { feed = StartDemoFeed(); }
  // The quote server logged on to the feed.
  void ConnectQuotes() { ASSERT_TRUE(ConnectQuotesToFeed(*feed, quotes, kServedWait)); }
  // The order server with these accounts, its desk answering by `policy`.
  void StartOrders(std::vector<testservers::OrderAccount> accounts, const testservers::OrderPolicy& policy) {
    orders = std::make_unique<testservers::OrderServer>(testservers::OrderServerOptions{});
    testservers::OrderScript script;
    script.accounts = std::move(accounts);
    orders->setScripts({script});
    orders->start();
    orders->desk().setPolicy(policy);
  }
  // The order client of the order module pointed at the order server as
  // its test user, silent, loading every account; and the stand-ins of the
  // preferences and the session manager, which hands out both services.
  void MakeClient() {
    ASSERT_EQ(client.CoCreateInstance(CLSID_ZorOrderClient), S_OK);
    CComQIPtr<IZorOrderClientPriv> priv(client.p);
    ASSERT_TRUE(priv);
    client->put_SilentMode(VARIANT_TRUE);
    ASSERT_EQ(priv->put_RemoteAddress(CComBSTR(("127.0.0.1:" + std::to_string(orders->port())).c_str())), S_OK);
    ASSERT_EQ(priv->put_UserName(CComBSTR(testservers::kOrderTestUser)), S_OK);
    ASSERT_EQ(priv->put_Password(CComBSTR(testservers::kOrderTestPassword)), S_OK);
    ASSERT_EQ(priv->Init(CComBSTR(testservers::kOrderTestTarget), 0, 0, 0x200000), S_OK);
    ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
    ASSERT_EQ(CComObject<CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    ASSERT_EQ(CComObject<CFakeComMgr>::CreateInstance(&mgr), S_OK);
    mgr->AddRef();
    mgr->orderClient = client;
    mgr->prefs = prefs;
    mgr->quotes = quotes;
  }
  // The manager as the thread's session (after the test set its preferences).
  void Share() {
    CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
    m_shared = true;
    shared->m_spComMgr = mgr;
    shared->Fill();
  }
  // Logs the order client on and waits until `accounts` accounts are listed, each loaded.
  void Connect(size_t accounts) {
    ASSERT_EQ(client->Connect(), S_OK);
    CComPtr<IZorAccounts> all;
    ASSERT_EQ(client->get_Accounts(&all), S_OK);
    ASSERT_TRUE(PumpUntil([&] {
      LONG count = 0;
      all->get_Count(&count);
      if (count < static_cast<LONG>(accounts)) return false;
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IZorAccount> a;
        enumAcctState state = asUnloaded;
        if (FAILED(all->get_Item(i, &a)) || FAILED(a->get_State(&state)) || state != asLoaded) return false;
      }
      return true;
    }, kServedWait, std::chrono::milliseconds(5))) << orders->summary();
  }
  // After the test's controls and windows are gone.
  void Close() {
    if (client) client->Disconnect();
    if (m_shared) CSharedCOMPtrs::ReleaseThread();
    m_shared = false;
    if (mgr) mgr->Release();
    if (prefs) prefs->Release();
    mgr = nullptr;
    prefs = nullptr;
    client.Release();
    if (quotes) quotes->Disconnect();
    quotes.Release();
    if (orders) orders->stop();
    if (feed) feed->stop();
    if (m_apartment) CoUninitialize();
    m_apartment = false;
    CSymbolData::GetStaticInstance().Reset();
  }

  TempDir dir;
  std::unique_ptr<testservers::QuoteFeed> feed;
  std::unique_ptr<testservers::OrderServer> orders;
  CComPtr<IZorOrderClient> client;
  CComPtr<IZorQuotes> quotes;
  CComObject<CFakePrefs>* prefs = nullptr;
  CComObject<CFakeComMgr>* mgr = nullptr;

 private:
  bool m_apartment = false;
  bool m_shared = false;
};

}  // namespace zortest
