// What the session module's tests share: a private registry and working
// folder, the module and the fakes registered there, a scripted message-box
// driver, and bounded waits on a condition.
#pragma once
#include <gtest/gtest.h>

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

// Records every message box and answers it with its default button.
class BoxRecorder : public IZorMessageBoxDriver {
 public:
  BoxRecorder() { ZorSetMessageBoxDriver(this); }
  ~BoxRecorder() override { ZorSetMessageBoxDriver(nullptr); }
  int Answer(const ZorMessageBoxRequest& box) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_texts.push_back(box.text);
    return CHookedMsgBox::DefaultAnswer(box.style);
  }
  std::vector<std::string> Texts() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_texts;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_texts.clear();
  }

 private:
  std::mutex m_lock;
  std::vector<std::string> m_texts;
};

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
