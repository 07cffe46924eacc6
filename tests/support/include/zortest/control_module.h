// The controls module registered as an installer leaves it, and a control
// of it made by our container (CAxHost) in a window of the test, on the test
// thread's single-threaded apartment, with the session's stand-ins (prefs,
// mgr, client) when the test asks for them. When the case ends the control is destroyed, the
// stand-ins let go, and the module must unload.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "axhost/CAxHost.h"
#include <zortest/control_host.h>
#include <zortest/free_modules.h>
#include <zortest/registration.h>
#include <zortest/session_stand_ins.h>

namespace zortest {

inline const std::string kControlsModule = std::string(ZOR_LIB_DIR) + "/libZorQQ.so";

class ControlModuleTest : public ::testing::Test, public SessionStandIns<> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Register("libZorQQ.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override {
    host.Destroy();
    End();
    EXPECT_TRUE(FreeModules({kControlsModule}).empty());
    CoUninitialize();
  }
  // The stand-ins (a fake order client too with `orderClient`) as the thread's session.
  void StandIn(bool orderClient) {
    ASSERT_TRUE(Create(orderClient));
    Share();
  }
  // The control of that class id or ProgID in the window; S_OK or why not.
  HRESULT Make(const std::string& name, RECT rect = RECT{0, 0, 640, 420}) {
    return host.CreateControl(name, window.hwnd, rect);
  }

  ControlHost window;
  CAxHost host;
};

}  // namespace zortest
