// What the session module's tests share: a private registry and working
// folder, the module and the fakes registered there, a scripted message-box
// driver, and bounded waits on a condition.
#pragma once
#include <gtest/gtest.h>

#include <zortest/box_recorder.h>
#include <zortest/registration.h>
#include <zortest/signal.h>
#include <zortest/temp_dir.h>

#include <mutex>
#include <string>
#include <vector>

#include "com/atlcom.h"
#include "win/registry.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"

namespace zortest {

// Removes one class's registration, as when its component is not installed.
inline void Unregister(REFCLSID clsid) {
  RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + ZorStringFromGUID(clsid)).c_str());
}

// A private registry and working folder with the session module and the
// fakes of every service it creates registered.
class SessionEnvironment {
 public:
  explicit SessionEnvironment(bool withFakes = true) {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    registered = Register("libZorCom.so") && (!withFakes || Register("libzorcomfakes.so"));
  }
  TempDir dir;
  bool registered = false;
};

}  // namespace zortest
