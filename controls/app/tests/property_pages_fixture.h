// The registered controls module with a control made by our container on
// stand-ins of the session's objects, for the tests of its property pages:
// the Properties verb and the control's caption bar.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "axhost/CAxHost.h"
#include "com/atlcom.h"
#include "idl/zorbalances.h"
#include "idl/zorchart.h"
#include "idl/zorfx.h"
#include "idl/zorqq.h"
#include "ui/driver.h"
#include "ui/olepropframe.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/control_host.h>
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_settings.h>
#include <zortest/free_modules.h>
#include <zortest/registration.h>

namespace {

const std::string kModule = std::string(ZOR_LIB_DIR) + "/libZorQQ.so";

class PropertyPages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zortest::Register("libZorQQ.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_EQ(CComObject<zortest::CFakeOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
    ASSERT_EQ(CComObject<zortest::CFakeComMgr>::CreateInstance(&mgr), S_OK);
    mgr->AddRef();
    mgr->orderClient = client;
    mgr->prefs = prefs;
    CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
    shared->m_spComMgr = mgr;
    shared->Fill();
  }
  void TearDown() override {
    host.Destroy();
    CSharedCOMPtrs::ReleaseThread();
    mgr->Release();
    prefs->Release();
    client->Release();
    EXPECT_TRUE(zortest::FreeModules({kModule}).empty());
    CoUninitialize();
  }
  HRESULT Make(const std::string& name) { return host.CreateControl(name, window.hwnd, RECT{0, 0, 640, 420}); }
  HRESULT Properties() {
    CComQIPtr<IOleObject> object(host.GetControlUnknown());
    return object ? object->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, window.hwnd, nullptr) : E_NOINTERFACE;
  }
  template <class Dispatch = _DZorBalances>
  bool CaptionBar() {
    CComQIPtr<Dispatch> control(host.GetControlUnknown());
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_TRUE(control && control->get_CaptionBarVisible(&visible) == S_OK);
    return visible != VARIANT_FALSE;
  }

  zortest::ControlHost window;
  CAxHost host;
  CComObject<zortest::CFakeOrderClient>* client = nullptr;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComObject<zortest::CFakeComMgr>* mgr = nullptr;
};

}  // namespace
