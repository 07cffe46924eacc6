// The session manager made in this process over the fakes registered in the
// test's own registry, with its group collection and a host sink that
// records each group event as "<dispid>(<arguments>)" - texts as they are,
// percentages with two decimals - in the order the sink heard them.
#pragma once
#include <gtest/gtest.h>

#include <zortest/fake_accounts.h>
#include <zortest/fake_order_client.h>
#include <zortest/registration.h>
#include <zortest/temp_dir.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "CZorComMgr.h"
#include "CZorMATGroups.h"
#include "manager_here.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

namespace zortest {

class CGroupEventSink : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IDispatch> {
 public:
  BEGIN_COM_MAP(CGroupEventSink)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_IID(DIID_IZorComMgrEvents, IDispatch)
  END_COM_MAP()
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (dispid < DISPID_ComMgr_OnMATGroupAccountRemoved || dispid > DISPID_ComMgr_OnMATAccountPercentSet) return S_OK;
    std::string args;
    for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
      const VARIANT& v = params->rgvarg[i];
      std::string arg = v.vt == VT_BSTR ? ZorUtf8FromBstr(v.bstrVal) : "?";
      if (v.vt == VT_R8) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v.dblVal);
        arg = text;
      }
      args += (args.empty() ? "" : ",") + arg;
    }
    {
      std::lock_guard<std::mutex> guard(lock);
      heard.push_back(std::to_string(dispid) + "(" + args + ")");
    }
    if (onEvent) onEvent(dispid);
    return S_OK;
  }
  std::vector<std::string> Heard() {
    std::lock_guard<std::mutex> guard(lock);
    return heard;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock);
    heard.clear();
  }
  // Called after each group event is recorded, on the firing thread.
  std::function<void(DISPID)> onEvent;

 private:
  std::mutex lock;
  std::vector<std::string> heard;
};

class GroupsSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    ASSERT_TRUE(Register("libzorcomfakes.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  }
  void TearDown() override {
    TearDownManager();
    CoUninitialize();
  }
  // The sink unadvised and the manager released, so another may be made.
  void TearDownManager() {
    groups = nullptr;
    if (mgr && cookie) AtlUnadvise(mgr->GetUnknown(), DIID_IZorComMgrEvents, cookie);
    cookie = 0;
    if (mgr) mgr->Release();
    mgr = nullptr;
    held.Release();
    sink = nullptr;
  }
  // The manager, its collection and the sink advised on the manager.
  void Make() {
    HRESULT hr = E_UNEXPECTED;
    mgr = MakeManagerHere(&hr);
    ASSERT_EQ(hr, S_OK);
    CComPtr<IZorMATGroups> collection;
    ASSERT_EQ(mgr->get_MATGroups(&collection), S_OK);
    groups = static_cast<CZorMATGroups*>(collection.p);
    ASSERT_EQ(CComObject<CGroupEventSink>::CreateInstance(&sink), S_OK);
    held = sink;
    ASSERT_EQ(AtlAdvise(mgr->GetUnknown(), held, DIID_IZorComMgrEvents, &cookie), S_OK);
  }
  CFakeOrderClient* Orders() {
    CComPtr<IZorOrderClient> orders;
    mgr->get_OrderClient(&orders);
    return static_cast<CFakeOrderClient*>(orders.p);
  }
  // The test permission server (testservers::PermServer) started, its
  // password key and address in the settings the manager made next reads.
  template <class PermServer>
  void ServePerms(PermServer& server) {
    server.key().save(dir / "perms.key");
    zd_setStringValue("GlobalSettings", "EncryptionKeyFile", (dir / "perms.key").c_str());
    server.start();
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    reg.SetString("PermsAddr", server.endpoint().c_str());
  }
  static void SetMaxGroupAccounts(DWORD max) {
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    reg.SetDWORD("MaxGroupAccts", max);
  }

  TempDir dir;
  CZorComMgr* mgr = nullptr;
  CZorMATGroups* groups = nullptr;  // the manager's
  CComObject<CGroupEventSink>* sink = nullptr;
  CComPtr<IDispatch> held;
  DWORD cookie = 0;
};

}  // namespace zortest
