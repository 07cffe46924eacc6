// A host of the session manager against the test permission server over
// loopback: the module and the fakes registered in a private registry, the
// server's password key and address in the settings, the session manager
// activated by class id in this thread's multi-threaded apartment, a host
// event sink that records what it hears, and timers on a clock that runs
// kClockScale times faster than real time.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <zortest/alert_watch.h>
#include <zortest/box_recorder.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_settings.h>
#include <zortest/free_modules.h>
#include <zortest/registration.h>
#include <zortest/signal.h>
#include <zortest/temp_dir.h>

#include "com/atlcom.h"
#include "idl/zorcom.h"
#include "testservers/perm_server.h"
#include "win/timer_clock.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

namespace zortest {

// One event a host sink heard: its dispatch id and its arguments, first
// first, as numbers (VT_I4) or texts (VT_BSTR).
struct HeardEvent {
  DISPID dispid;
  std::vector<LONG> numbers;
  std::string text;
};

class CLoginSink : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IDispatch> {
 public:
  BEGIN_COM_MAP(CLoginSink)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_IID(DIID_IZorComMgrEvents, IDispatch)
  END_COM_MAP()
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    HeardEvent e{dispid, {}, {}};
    for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
      const VARIANT& v = params->rgvarg[i];
      if (v.vt == VT_I4) e.numbers.push_back(v.lVal);
      if (v.vt == VT_BSTR) e.text = ZorUtf8FromBstr(v.bstrVal);
    }
    heard.Notify([&] { events.push_back(e); });
    return S_OK;
  }
  std::vector<HeardEvent> Events() {
    std::lock_guard<std::mutex> guard(heard.Lock());
    return events;
  }
  // The permission server's health changes heard so far.
  std::vector<LONG> PermsHealth() {
    std::vector<LONG> out;
    for (const HeardEvent& e : Events())
      if (e.dispid == DISPID_ComMgr_OnHealthUpdate && e.numbers.size() == 2 && e.numbers[0] == siPerms)
        out.push_back(e.numbers[1]);
    return out;
  }
  size_t Count(DISPID dispid) {
    size_t n = 0;
    for (const HeardEvent& e : Events()) n += e.dispid == dispid;
    return n;
  }
  bool WaitForCount(DISPID dispid, size_t n) {
    return heard.WaitFor([&] {
      size_t k = 0;
      for (const HeardEvent& e : events) k += e.dispid == dispid;
      return k >= n;
    }, std::chrono::seconds(30));
  }
  // Waits until the permission server's health has changed to `state` n times.
  bool WaitForPermsHealth(LONG state, size_t n = 1) {
    return heard.WaitFor([&] {
      size_t k = 0;
      for (const HeardEvent& e : events)
        k += e.dispid == DISPID_ComMgr_OnHealthUpdate && e.numbers.size() == 2 && e.numbers[0] == siPerms &&
             e.numbers[1] == state;
      return k >= n;
    }, std::chrono::seconds(30));
  }
  Signal heard;
  std::vector<HeardEvent> events;
};

class LoginHost {
 public:
  static constexpr double kClockScale = 20.0;

  // With orderModule the real order module serves the order client, as an
  // installation registers it; every other service is a fake.
  explicit LoginHost(const std::vector<std::string>& permsAddresses = {"127.0.0.1"},
                     testservers::ListenOptions listen = {}, bool orderModule = false)
      : server(Options(listen)) {
    env.dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (env.dir.path() + "/").c_str());
    registered = Register("libZorCom.so") && Register("libzorcomfakes.so") &&
                 (!orderModule || Register("libZorOrders.so"));
    for (const char* name : {"libZorCom.so", "libzorcomfakes.so", "libZorOrders.so", "libZorHist.so"})
      modules.push_back(std::string(ZOR_LIB_DIR) + "/" + name);
    server.key().save(env.dir / "perms.key");
    zd_setStringValue("GlobalSettings", "EncryptionKeyFile", (env.dir / "perms.key").c_str());
    server.start();
    std::string list;
    for (const std::string& a : permsAddresses) list += (list.empty() ? "" : ";") + a + ":" + std::to_string(server.port());
    CZorRegistry::VerifyCreateSettingsGlobal();
    SetSetting("PermsAddr", list);
    SetTimerClock(std::make_shared<ScaledTimerClock>(kClockScale));
  }
  static void SetSetting(const char* name, const std::string& value) {
    CZorRegistry reg;
    reg.Open();
    reg.SetString(name, value.c_str());
  }
  ~LoginHost() {
    server.stop();
    SetTimerClock(nullptr);
    // The next case of the program meets freshly loaded modules, as a new
    // process would: the session manager keeps the time of the last
    // connection for the process's life.
    EXPECT_EQ(FreeModules(modules), std::vector<std::string>{}) << "modules of the session still loaded";
  }

  // Activates the manager and advises the sink.
  bool Start() {
    if (!registered || FAILED(mgr.CoCreateInstance(CLSID_ZorComMgr))) return false;
    if (FAILED(CComObject<CLoginSink>::CreateInstance(&sink))) return false;
    holder = sink;
    return SUCCEEDED(AtlAdvise(mgr, holder, DIID_IZorComMgrEvents, &cookie));
  }
  void Stop() {
    if (mgr && cookie) AtlUnadvise(mgr, DIID_IZorComMgrEvents, cookie);
    cookie = 0;
    mgr.Release();
  }
  void Silent() { mgr->put_SilentMode(VARIANT_TRUE); }
  bool Login(const char* user = "alice", const char* password = "secret", LONG hostId = 25) {
    VARIANT_BOOL result = VARIANT_FALSE;
    if (FAILED(mgr->DoLogin(hostId, CComBSTR(user), CComBSTR(password), CComBSTR("host 1.5"), &result))) return false;
    return result == VARIANT_TRUE;
  }
  CFakeOrderClient* Orders() {
    CComPtr<IZorOrderClient> orders;
    mgr->get_OrderClient(&orders);
    return static_cast<CFakeOrderClient*>(orders.p);
  }
  // The session's quote server (a fake of the session manager's tests).
  CComPtr<IZorQuotes> Quotes() {
    CComPtr<IZorQuotes> quotes;
    mgr->get_Quotes(&quotes);
    return quotes;
  }
  CComPtr<IZorAlerts> Alerts() {
    CComPtr<IZorAlerts> alerts;
    mgr->get_Alerts(&alerts);
    return alerts;
  }
  CComPtr<IZorPrefs> Prefs() {
    CComPtr<IZorPrefs> prefs;
    mgr->get_Prefs(&prefs);
    return prefs;
  }
  // The session's alert log, oldest first.
  std::vector<std::string> AlertTexts() { return zortest::AlertTexts(Alerts()); }
  LONG Health(enumServerIndex index) {
    enumConnectionState state = csReserved5;
    mgr->get_CurrentHealth(index, &state);
    return state;
  }

  struct Folder {
    TempDir dir;
  } env;
  bool registered = false;
  std::vector<std::string> modules;  // the libraries the session may load
  BoxRecorder boxes;
  testservers::PermServer server;
  CComPtr<IZorComMgr> mgr;
  CComObject<CLoginSink>* sink = nullptr;
  CComPtr<IDispatch> holder;
  DWORD cookie = 0;

 private:
  static testservers::PermServerOptions Options(testservers::ListenOptions listen) {
    testservers::PermServerOptions o;
    o.listen = listen;
    o.accounts["alice"] = "secret";
    o.accounts["bob"] = "hunter2";
    return o;
  }
};

}  // namespace zortest
