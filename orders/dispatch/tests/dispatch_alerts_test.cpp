// The alerts the dispatcher adds go to the process's session manager: its
// module and the fake services it creates are registered into the test's
// registry, and the order client reaches the one running instance by class
// id, as it does in a session.
#include <gtest/gtest.h>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "idl/zorcom.h"
#include <zortest/alert_watch.h>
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
    zortest::AlertWatch watch(manager);
    ASSERT_TRUE(watch.Advised());
    CComObject<CZorOrderClient>* client = nullptr;
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    theApp.EndProcessMessages();  // this thread handles the message
    ZORMessage notice("5|1011=User logged in elsewhere\n", -1);
    client->ProcessMessage(notice);
    ASSERT_TRUE(watch.WaitForAdded(1));
    ASSERT_EQ(zortest::AlertTexts(alerts), (std::vector<std::string>{"User logged in elsewhere"}));
    CComPtr<IZorAlert> alert;
    ASSERT_EQ(alerts->get_Item(0, &alert), S_OK);
    LONG event = 0, severity = 0;
    alert->get_Event(&event);
    alert->get_Severity(&severity);
    EXPECT_EQ(event, 30012);
    EXPECT_EQ(severity, 30001);
    client->Release();
  }
  CoUninitialize();
}

}  // namespace
