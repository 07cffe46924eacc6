// Activation of the session manager from a registry: one object per process,
// serialised creation, the wiring of its services (its own preferences
// object, alert log and group collection made without the registry), start-up failures as they
// are reported, silent mode, what final release takes down, and the module's
// unloading once nothing of it is in use.
#include <atomic>
#include <thread>

#include "comfakes.h"
#include <zortest/fake_hist_mgr.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_settings.h>
#include "idl/zorcom.h"
#include "session_fixture.h"
#include "win/thread.h"
#include <zortest/mapped.h>

namespace {
using zortest::BoxRecorder;
using zortest::SessionEnvironment;

// These tests create the session manager through COM by class id and judge it from outside: by the
// HRESULTs returned, by object identity, by what the fakes behind it recorded, and by the texts of
// the boxes it showed. This fixture joins the multithreaded apartment; a second fixture further
// down enters a single-threaded one, so that delivery of events across apartments can be checked.
// The manager is shared by its clients while it lives, so a test that wants a fresh one has to
// drop its references first. Failures are injected through environment variables, which must be
// set before the creation and cleared after it.
class Activation : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body. SUCCEEDED also lets S_FALSE through, which COM
  // answers when the thread has already joined the multithreaded apartment.
  void SetUp() override {
    ASSERT_TRUE(env.registered);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  }
  // The smart pointers local to a test body are destroyed before this runs, so their references
  // are gone before COM is shut down for the thread.
  void TearDown() override { CoUninitialize(); }

  // Expects an empty pointer, so a test that creates again into the same variable releases it
  // first.
  static HRESULT Create(CComPtr<IZorComMgr>& mgr) { return mgr.CoCreateInstance(CLSID_ZorComMgr); }

  SessionEnvironment env;
  BoxRecorder boxes;
};

// COM guarantees a comparable pointer only for IID_IUnknown; two other interface pointers of one
// object may differ. A null input gives null, so two missing services would compare equal: callers
// check for presence first.
CComPtr<IUnknown> Identity(IUnknown* p) {
  CComPtr<IUnknown> unk;
  if (p) p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk));
  return unk;
}

// The sinks advised on an object's connection point for iid.
int AdvisedSinks(IUnknown* source, REFIID iid) {
  CComQIPtr<IConnectionPointContainer> cpc(source);
  CComPtr<IConnectionPoint> cp;
  CComPtr<IEnumConnections> connections;
  // The -1 keeps "no such connection point" apart from "no sinks", so a test that expects 0 after
  // the final release cannot pass on a failed lookup.
  if (!cpc || FAILED(cpc->FindConnectionPoint(iid, &cp)) || FAILED(cp->EnumConnections(&connections))) return -1;
  int n = 0;
  CONNECTDATA data;
  ULONG fetched = 0;
  while (connections->Next(1, &data, &fetched) == S_OK && fetched == 1) {
    // Next hands over a reference in pUnk which the caller owns; kept, it would hold the sink
    // alive and falsify later lifetime checks.
    data.pUnk->Release();
    ++n;
  }
  return n;
}

TEST_F(Activation, OneManagerPerProcessAndAFreshOneAfterTheLastRelease) {
  CComPtr<IZorComMgr> first, second;
  ASSERT_EQ(Create(first), S_OK);
  ASSERT_EQ(Create(second), S_OK);
  EXPECT_EQ(Identity(first), Identity(second));
  EXPECT_TRUE(ZorIsFreeThreaded(first));
  // Set through one pointer and read through the other, which shows that the state is shared as
  // well as the address.
  ASSERT_EQ(first->put_SilentMode(VARIANT_TRUE), S_OK);
  VARIANT_BOOL silent = 0;
  second->get_SilentMode(&silent);
  EXPECT_EQ(silent, VARIANT_TRUE);

  // A borrowed pointer: it takes no reference and so does not keep the manager alive past the
  // releases below.
  IUnknown* outer = first;
  IUnknown* aggregated = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_ZorComMgr, outer, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&aggregated)),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(aggregated, nullptr);

  // Both references must go before the next creation; with one left, Create would hand back the
  // old object, still in silent mode.
  first.Release();
  second.Release();
  CComPtr<IZorComMgr> fresh;
  ASSERT_EQ(Create(fresh), S_OK);
  fresh->get_SilentMode(&silent);
  EXPECT_EQ(silent, VARIANT_FALSE) << "a new object with its start values";
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Activation, TwoThreadsCreatingAtOnceGetTheSameObject) {
  // Holds both threads at the same point, so that their creations overlap as closely as possible
  // instead of running one after the other.
  std::atomic<bool> go{false};
  IUnknown* made[2] = {nullptr, nullptr};
  // Starting from E_FAIL, a slot that was never written fails the checks below. Each thread writes
  // only its own slot, and join makes the writes visible here.
  HRESULT results[2] = {E_FAIL, E_FAIL};
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i)
    threads.emplace_back([&, i] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      while (!go.load()) std::this_thread::yield();
      // The raw pointer may be used by the test thread without marshalling because both are in the
      // multithreaded apartment, which the fixture keeps alive after this thread leaves it.
      results[i] = CoCreateInstance(CLSID_ZorComMgr, nullptr, CLSCTX_ALL, IID_IUnknown,
                                    reinterpret_cast<void**>(&made[i]));
      CoUninitialize();
    });
  go = true;
  for (auto& t : threads) t.join();
  ASSERT_EQ(results[0], S_OK);
  ASSERT_EQ(results[1], S_OK);
  // Both were asked for as IUnknown, so plain pointer equality is identity here.
  EXPECT_EQ(made[0], made[1]);
  // One object but two references, one from each creation, so two releases.
  made[0]->Release();
  made[1]->Release();
}

TEST_F(Activation, ServicesAreWiredAndFinalReleaseStopsTheQueueAndUnadvises) {
  CComPtr<IZorComMgr> mgr;
  ASSERT_EQ(Create(mgr), S_OK);
  CComPtr<IZorOrderClient> orders;
  CComPtr<IZorQuotes> quotes;
  CComPtr<IZorHistMgr> hist;
  CComPtr<IZorPrefs> prefs;
  CComPtr<IZorMATGroups> groups;
  CComPtr<IZorAlerts> alerts;
  ASSERT_EQ(mgr->get_OrderClient(&orders), S_OK);
  ASSERT_EQ(mgr->get_Quotes(&quotes), S_OK);
  ASSERT_EQ(mgr->get_HistMgr(&hist), S_OK);
  ASSERT_EQ(mgr->get_Prefs(&prefs), S_OK);
  ASSERT_EQ(mgr->get_MATGroups(&groups), S_OK);
  ASSERT_EQ(mgr->get_Alerts(&alerts), S_OK);
  ASSERT_TRUE(orders && quotes && hist && prefs && groups && alerts);
  EXPECT_TRUE(ZorIsFreeThreaded(prefs)) << "the session module's own preferences object";
  EXPECT_TRUE(ZorIsFreeThreaded(groups)) << "the session module's own group collection";
  // Clients do not make group collections: the manager's is the one.
  CComPtr<IZorMATGroups> other;
  // The class id is known to the headers but not registered, so only the manager can supply the
  // collection.
  EXPECT_EQ(other.CoCreateInstance(CLSID_ZorMATGroups), REGDB_E_CLASSNOTREG);
  // A host may also make one by its class, which the module serves.
  CComPtr<IZorPrefs> own;
  ASSERT_EQ(own.CoCreateInstance(CLSID_ZorPrefs), S_OK);
  // Creating by class gives a separate object, so changes made to it do not reach the manager's
  // preferences.
  EXPECT_NE(Identity(own), Identity(prefs));
  own.Release();
  EXPECT_TRUE(ZorIsFreeThreaded(alerts)) << "the session module's own alert log";
  CComPtr<IZorAlerts> ownAlerts;
  ASSERT_EQ(ownAlerts.CoCreateInstance(CLSID_ZorAlerts), S_OK);
  EXPECT_NE(Identity(ownAlerts), Identity(alerts));
  ownAlerts.Release();
  CComQIPtr<IZorComMgrPriv> priv(mgr.p);
  CComPtr<IZorHotKeys> hotKeys;
  ASSERT_EQ(priv->get_HotKeys(&hotKeys), S_OK);
  EXPECT_TRUE(hotKeys);

  // The downcasts hold because the environment registers these fakes behind the interfaces and,
  // within one apartment, the pointers are direct rather than proxies.
  auto* fakeOrders = static_cast<zortest::CFakeOrderClient*>(orders.p);
  auto* fakeHist = static_cast<zortest::CFakeHistMgr*>(hist.p);
  // The manager handed its own services on to the fakes during creation; nothing in this test has
  // set them.
  EXPECT_EQ(Identity(fakeOrders->prefs), Identity(prefs));
  EXPECT_EQ(Identity(fakeOrders->quotes), Identity(quotes));
  EXPECT_TRUE(fakeOrders->sounds);
  EXPECT_EQ(Identity(fakeHist->quotes), Identity(quotes));
  EXPECT_EQ(AdvisedSinks(orders, DIID__IZorOrderClientEvents), 1);
  EXPECT_EQ(AdvisedSinks(quotes, DIID__IZorQuotesEvents), 1);

  // The order sink hears connect, close and logon only.
  fakeOrders->FireLong(DISPID_OrderClient_OnConnect, 0);
  // The health is read straight after each event, so the manager's sink has to handle the event
  // before FireLong returns.
  enumConnectionState state = csNotConnected;
  mgr->get_CurrentHealth(siOrders, &state);
  EXPECT_EQ(state, csConnected);
  fakeOrders->FireLong(DISPID_OrderClient_OnClose, 0);
  mgr->get_CurrentHealth(siOrders, &state);
  EXPECT_EQ(state, csNotConnected);

  // The manager passes the host id on to the order client as well as keeping it.
  EXPECT_EQ(priv->put_HostId(42), S_OK);
  EXPECT_EQ(fakeOrders->hostId, 42);

  // This is a second reference to the same manager; held any longer, it would keep the release
  // below from being the final one.
  priv.Release();
  mgr.Release();  // the last reference
  // The test's own references keep both fakes alive past the manager, so their connection points
  // can still be counted.
  EXPECT_EQ(AdvisedSinks(orders, DIID__IZorOrderClientEvents), 0);
  EXPECT_EQ(AdvisedSinks(quotes, DIID__IZorQuotesEvents), 0);
  EXPECT_EQ(fakeOrders->disconnects.load(), 0) << "no server is touched without a login";
}

TEST_F(Activation, TheModuleUnloadsOnceNothingOfItIsInUseAndLoadsAgain) {
  const std::string module = std::string(ZOR_LIB_DIR) + "/libZorCom.so";
  CComPtr<IZorComMgr> mgr;
  ASSERT_EQ(Create(mgr), S_OK);
  // Asks COM to drop modules that report themselves unused. It is called once with the manager
  // alive and once without, so that the release alone explains the difference.
  CoFreeUnusedLibraries();
  EXPECT_TRUE(zortest::IsMapped(module)) << "the manager still lives";
  mgr.Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(zortest::IsMapped(module)) << "nothing of the module is in use any more";
  ASSERT_EQ(Create(mgr), S_OK);
  // Starts as the opposite of the expected answer, so the check passes only if the call wrote the
  // value.
  VARIANT_BOOL silent = VARIANT_TRUE;
  EXPECT_EQ(mgr->get_SilentMode(&silent), S_OK);
  EXPECT_EQ(silent, VARIANT_FALSE) << "the reloaded module serves a fresh manager";
}

struct FailureCase {
  const char* knob;  // ZOR_FAKE_FAIL_<knob>
  // The text after the prefix shared by the start-up warnings, which the loop puts in front.
  const char* reported;
};

TEST_F(Activation, EachFailingStartUpStepIsReportedAndReturned) {
  const FailureCase cases[] = {
      {"ZorQuotes", "failed to create ZorQuotes. Error 0x80070005"},
      {"ZorHistMgr", "failed to create ZorHistMgr. Error 0x80070005"},
      {"ZorOrderClient", "failed to create ZorOrderClient. Error 0x80070005"},
      {"AdviseOrders", "failed to Advise OrderClient events. Error 0x80070005"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.knob);
    // The recorder lives for the whole test, so without this the count of one box would include
    // those of earlier cases.
    boxes.Clear();
    // The value is read as hexadecimal, so "80070005" becomes 0x80070005, which is E_ACCESSDENIED,
    // the result expected from Create.
    setenv((std::string("ZOR_FAKE_FAIL_") + c.knob).c_str(), "80070005", 1);
    CComPtr<IZorComMgr> mgr;
    EXPECT_EQ(Create(mgr), E_ACCESSDENIED);
    EXPECT_FALSE(mgr);
    // Cleared before the ASSERT below, which may leave the test early and would otherwise leave
    // the failure switched on for later tests.
    unsetenv((std::string("ZOR_FAKE_FAIL_") + c.knob).c_str());
    std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], std::string("CZorComMgr::FinalConstruct: warning: ") + c.reported);
  }
  // A failed private-interface call is caught as a COM error.
  boxes.Clear();
  setenv("ZOR_FAKE_FAIL_SetQuotes", "80070005", 1);
  CComPtr<IZorComMgr> mgr;
  // On this path the original code does not reach the caller: Create answers a plain E_FAIL, and
  // the cause shows only in the text of the box.
  EXPECT_EQ(Create(mgr), E_FAIL);
  unsetenv("ZOR_FAKE_FAIL_SetQuotes");
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Caught _com_error: Access is denied");
  // Nothing was kept: the next creation succeeds.
  boxes.Clear();
  EXPECT_EQ(Create(mgr), S_OK);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Activation, AComponentThatIsNotInstalledIsReportedAndTheManagerGoesOn) {
  // Done after the environment has registered everything, so just this one class is absent. Unlike
  // a class that exists but fails, this does not stop the creation; 0x80040154 is
  // REGDB_E_CLASSNOTREG.
  zortest::Unregister(CLSID_ZorOrderClient);
  CComPtr<IZorComMgr> mgr;
  ASSERT_EQ(Create(mgr), S_OK);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "CZorComMgr::FinalConstruct: warning: failed to create ZorOrderClient. Error 0x80040154");
  CComPtr<IZorOrderClient> orders;
  // Success with a null pointer: callers have to test the pointer as well as the HRESULT.
  EXPECT_EQ(mgr->get_OrderClient(&orders), S_OK);
  EXPECT_FALSE(orders);
  CComQIPtr<IZorComMgrPriv> priv(mgr.p);
  // With no order client to pass it to, the id must still be stored, which the getter then
  // confirms.
  EXPECT_EQ(priv->put_HostId(7), S_OK);
  LONG hostId = 0;
  mgr->get_HostId(&hostId);
  EXPECT_EQ(hostId, 7);
}

TEST_F(Activation, SilentModeShowsNoBoxAndAnswersOk) {
  CComPtr<IZorComMgr> mgr;
  ASSERT_EQ(Create(mgr), S_OK);
  VARIANT_BOOL result = VARIANT_TRUE;
  EXPECT_EQ(mgr->DeprecatedDoLogin(9, CComBSTR("u"), CComBSTR("p"), CComBSTR("1"), &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  // rfind with position 0 matches only at the start, so the rest of the message may vary.
  EXPECT_EQ(boxes.Texts()[0].rfind("Corvintal component/client application version mismatch!", 0), 0u);

  boxes.Clear();
  // Neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0): a nonzero 2 is taken as true and reads back
  // as -1.
  EXPECT_EQ(mgr->put_SilentMode(2), S_OK);
  VARIANT_BOOL silent = 0;
  mgr->get_SilentMode(&silent);
  EXPECT_EQ(silent, VARIANT_TRUE);
  result = VARIANT_TRUE;
  // The same refused login as before: the HRESULT and the result stay the same and only the box is
  // gone.
  EXPECT_EQ(mgr->DeprecatedDoLogin(9, CComBSTR("u"), CComBSTR("p"), CComBSTR("1"), &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_TRUE(boxes.Texts().empty());
}

// A host's event sink living in the host thread's single-threaded apartment.
class CHostSink : public CComObjectRootEx<CComSingleThreadModel>, public IDispatchImpl<IDispatch> {
 public:
  // The second entry answers a query for the event interface with IDispatch, since events arrive
  // through Invoke.
  BEGIN_COM_MAP(CHostSink)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_IID(DIID_IZorComMgrEvents, IDispatch)
  END_COM_MAP()
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    Event e{dispid, GetCurrentThreadId(), {}};
    // Automation stores arguments last first, so the walk goes from cArgs - 1 down to 0. A health
    // update for siQuotes and csConnected arrives as rgvarg[1] and rgvarg[0] and is stored in that
    // order. Only lVal is read, so the arguments must be LONGs.
    for (UINT i = params ? params->cArgs : 0; i-- > 0;) e.args.push_back(params->rgvarg[i].lVal);  // first first
    events.push_back(e);
    return S_OK;
  }
  struct Event {
    DISPID dispid;
    DWORD thread;
    std::vector<LONG> args;
  };
  // Needs no lock as long as calls arrive on the apartment's own thread, which the test checks
  // through the recorded thread ids.
  std::vector<Event> events;
};

class HostThread : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env.registered);
    // Exactly S_OK: the thread must not already be in an apartment, so earlier tests have to have
    // left theirs.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  }
  void TearDown() override { CoUninitialize(); }
  SessionEnvironment env;
  BoxRecorder boxes;
};

TEST_F(HostThread, EventsReachTheHostSinkOnTheHostsOwnThread) {
  CComPtr<IZorComMgr> mgr;
  ASSERT_EQ(mgr.CoCreateInstance(CLSID_ZorComMgr), S_OK);
  CComObject<CHostSink>* sink = nullptr;
  ASSERT_EQ(CComObject<CHostSink>::CreateInstance(&sink), S_OK);
  // CreateInstance returns the object with a reference count of zero; this takes the first
  // reference and owns the sink from here on.
  CComPtr<IDispatch> holder(sink);
  DWORD cookie = 0;
  ASSERT_EQ(AtlAdvise(mgr, holder, DIID_IZorComMgrEvents, &cookie), S_OK);
  CComPtr<IZorQuotes> quotes;
  ASSERT_EQ(mgr->get_Quotes(&quotes), S_OK);
  // The fake aggregates the free-threaded marshaler, so the worker may call it directly.
  auto* fakeQuotes = static_cast<zortest::CFakeQuotes*>(quotes.p);

  // The quote server reports its connection on a thread of its own.
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD firer = 0;
  std::thread worker([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    firer = GetCurrentThreadId();
    fakeQuotes->FireState(DISPID_Quotes_OnConnect, csConnected, 0);
    fakeQuotes->FireState(DISPID_Quotes_OnConnect, csConnected, 0);  // no change: no event
    fakeQuotes->FireState(DISPID_Quotes_OnLogonSucceed, csLoggedOn, 0);
    CoUninitialize();
    SetEvent(done);
  });
  DWORD index = 0;
  // In a single-threaded apartment this wait dispatches incoming calls. A plain join would block
  // the thread that the sink's events have to run on. The ten seconds bound a hang.
  EXPECT_EQ(CoWaitForMultipleHandles(0, 10000, 1, &done, &index), S_OK) << "the host pumps meanwhile";
  worker.join();
  CloseHandle(done);

  // The logon also adds an alert, whose OnAlertAdded comes the same way.
  std::vector<CHostSink::Event> health;
  for (const CHostSink::Event& e : sink->events) {
    EXPECT_TRUE(e.dispid == DISPID_ComMgr_OnHealthUpdate || e.dispid == DISPID_ComMgr_OnAlertAdded) << e.dispid;
    EXPECT_EQ(e.thread, GetCurrentThreadId());
    EXPECT_NE(e.thread, firer);
    if (e.dispid == DISPID_ComMgr_OnHealthUpdate) health.push_back(e);
  }
  // Three states were fired but the repeated csConnected is dropped, which leaves two updates.
  ASSERT_EQ(health.size(), 2u);
  EXPECT_EQ(health[0].args, (std::vector<LONG>{siQuotes, csConnected}));
  EXPECT_EQ(health[1].args, (std::vector<LONG>{siQuotes, csLoggedOn}));
  enumConnectionState state = csNotConnected;
  EXPECT_EQ(mgr->get_CurrentHealth(siQuotes, &state), S_OK);
  EXPECT_EQ(state, csLoggedOn);
  state = csLoggedOn;
  // An index outside the servers is refused, and the output is overwritten with -1 rather than
  // left at the value set just above.
  EXPECT_EQ(mgr->get_CurrentHealth(static_cast<enumServerIndex>(3), &state), E_INVALIDARG);
  EXPECT_EQ(state, -1);
  EXPECT_EQ(AtlUnadvise(mgr, DIID_IZorComMgrEvents, cookie), S_OK);
}

TEST_F(Activation, BeforeALoginTheSessionAnswersNotLoggedIn) {
  CComPtr<IZorComMgr> mgr;
  ASSERT_EQ(Create(mgr), S_OK);
  VARIANT_BOOL connected = VARIANT_TRUE;
  EXPECT_EQ(mgr->get_IsConnected(&connected), S_OK);
  EXPECT_EQ(connected, VARIANT_FALSE);
  CComBSTR user, target;
  EXPECT_EQ(mgr->get_UserName(&user), S_OK);
  EXPECT_EQ(user.ToUtf8(), "");
  LONG type = 0;
  mgr->get_CustomerType(&type);
  EXPECT_EQ(type, 30021);
  CComQIPtr<IZorComMgrPriv> priv(mgr.p);
  ULONG perms = 1;
  priv->get_TradePerms(&perms);
  EXPECT_EQ(perms, 0u);
  EXPECT_EQ(priv->get_TargetName(&target), S_OK);
  EXPECT_EQ(target.ToUtf8(), "");
  LONG hostResult = 0;
  EXPECT_EQ(priv->DoLoginGetHost(nullptr, &hostResult), S_OK);
  EXPECT_EQ(hostResult, -1) << "the login dialog, with no one to answer it, is cancelled";
  EXPECT_TRUE(boxes.Texts().empty());
  // A null output pointer is an error, while a valid one before a login gets S_OK and a null host
  // manager.
  EXPECT_EQ(priv->get_HostMgr(nullptr), E_POINTER);
  CComPtr<IZorHostMgr> hostMgr;
  EXPECT_EQ(priv->get_HostMgr(&hostMgr), S_OK);
  EXPECT_FALSE(hostMgr);
  CComBSTR title;
  double rate = 5;
  EXPECT_EQ(mgr->get_AltCurrencyTitle(&title), S_OK);
  EXPECT_FALSE(title);
  EXPECT_EQ(mgr->get_AltCurrencyRate(&rate), S_OK);
  EXPECT_EQ(rate, 0.0);
  CComBSTR version;
  EXPECT_EQ(mgr->get_CrvVersion(&version), S_OK);
  EXPECT_EQ(version.ToUtf8(), "2.0.0") << "the registered module's build stamp";
  CComBSTR zone;
  EXPECT_EQ(mgr->get_EasternTimeZone(&zone), S_OK);
  // Which of the two is right depends on the time of year, so both are accepted.
  EXPECT_TRUE(zone.ToUtf8() == "EST" || zone.ToUtf8() == "EDT");
  DATE now = 0;
  EXPECT_EQ(mgr->get_CurrentUTCDateTime(&now), S_OK);
  // A DATE counts days from 30 December 1899, so 45000 falls in March 2023. It is a lower bound
  // that a zero or a wrongly based value would miss.
  EXPECT_GT(now, 45000.0);
}

}  // namespace
