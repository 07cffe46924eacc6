// A preferences object of its own for each test, made in this process in
// the thread's multi-threaded apartment, with a private registry and
// working folder; no session manager, so its cache file is "-ZorPrefs.xml"
// in the test's data folder.
#pragma once
#include <gtest/gtest.h>

#include <zortest/temp_dir.h>

#include <string>

#include "CZorPrefs.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

namespace zortest {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
    ASSERT_EQ(CComObject<CZorPrefs>::CreateInstance(&prefs), S_OK);
    prefs->AddRef();
  }
  void TearDown() override {
    if (prefs) prefs->Release();
    CoUninitialize();
  }
  static void SetSetting(const char* name, DWORD value) {
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    reg.SetDWORD(name, value);
  }
  // Fills the route table from a route document.
  void Routes(const char* xml) {
    prefs->InitRouteXML(xml);
    prefs->ParseRouteXML();
  }

  TempDir dir;
  CComObject<CZorPrefs>* prefs = nullptr;
};

}  // namespace zortest
