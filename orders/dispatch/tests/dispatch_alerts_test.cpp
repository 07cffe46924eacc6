// The alerts the dispatcher adds go to the process's session manager: its
// module and the fake services it creates are registered into the test's
// registry, and the order client reaches the one running instance by class
// id, as it does in a session.
#include <gtest/gtest.h>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "idl/zorcom.h"
#include <zortest/fake_settings.h>
#include <zortest/registration.h>

namespace {

TEST(SessionAlerts, ALoginElsewhereIsAnAlertOfTheSessionManager) {
  ASSERT_TRUE(zortest::Register("libZorCom.so") && zortest::Register("libzorcomfakes.so"));
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  {
    CComPtr<IZorComMgr> manager;
    ASSERT_EQ(manager.CoCreateInstance(CLSID_ZorComMgr), S_OK);
    CComPtr<IZorAlerts> alerts;
    ASSERT_EQ(manager->get_Alerts(&alerts), S_OK);
    auto* recorded = static_cast<zortest::CFakeAlerts*>(alerts.p);
    CComObject<CZorOrderClient>* client = nullptr;
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    theApp.EndProcessMessages();  // this thread handles the message
    HANDLE added = CreateEvent(nullptr, FALSE, FALSE, "ZorFakeAlertAdded");
    ZORMessage notice("5|1011=User logged in elsewhere\n", -1);
    client->ProcessMessage(notice);
    EXPECT_EQ(WaitForSingleObject(added, 10000), WAIT_OBJECT_0);
    CloseHandle(added);
    {
      std::lock_guard<std::mutex> guard(recorded->lock);
      ASSERT_FALSE(recorded->alerts.empty());
      EXPECT_EQ(recorded->alerts.back().text, "User logged in elsewhere");
      EXPECT_EQ(recorded->alerts.back().event, 30012);
      EXPECT_EQ(recorded->alerts.back().severity, 30001);
    }
    client->Release();
  }
  CoUninitialize();
}

}  // namespace
