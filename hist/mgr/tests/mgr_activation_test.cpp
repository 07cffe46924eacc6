// The history module as an installer leaves it: registered into the test's
// registry, the manager created by class id, its registry entries, its
// interfaces, its address and credentials, and the module's unloading.
#include <gtest/gtest.h>

#include "com/atlcom.h"
#include "com/ocidl.h"
#include "idl/zorhist.h"
#include "win/registry.h"
#include <zortest/class_keys.h>
#include <zortest/mapped.h>
#include <zortest/registration.h>

namespace {

// Registration comes first because CoCreateInstance finds the module through the registry entries.
// Both steps run again for each test, and TearDown balances the CoInitializeEx.
class HistActivation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zortest::Register("libZorHist.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  }
  void TearDown() override { CoUninitialize(); }
};

// Takes over the BSTR and frees it, so a getter's result may be passed here once and not used
// afterwards.
std::string Text(BSTR text) {
  std::string s = ZorUtf8FromBstr(text);
  SysFreeString(text);
  return s;
}

// The two classes differ on purpose. The manager's ProgIDs have keys that lead back to its class
// id, while the tick object's ProgIDs are only named under its CLSID key. That is why the rows for
// "Ravelin.ZorHistTick.1\CLSID" and "Ravelin.ZorHistTick\CurVer" expect "<missing>".
TEST_F(HistActivation, RegistersTheManagerAndTheTickObjectWithTheTypeLibrary) {
  const std::string mgr = "CLSID\\{5C5674C1-29F0-42DE-9147-58B63A916C07}";
  const std::string tick = "CLSID\\{5C5674C1-29F0-42DE-9147-58B63A916C08}";
  const std::string lib = "{5C5674C1-29F0-42DE-9147-58B63A916C00}";
  const struct {
    std::string key, value;
  } rows[] = {
      {mgr, "ZorHistMgr Class"},
      {mgr + "\\ProgID", "Ravelin.ZorHistMgr.1"},
      {mgr + "\\VersionIndependentProgID", "Ravelin.ZorHistMgr"},
      {mgr + "\\TypeLib", lib},
      {"Ravelin.ZorHistMgr\\CurVer", "Ravelin.ZorHistMgr.1"},
      {"Ravelin.ZorHistMgr.1\\CLSID", "{5C5674C1-29F0-42DE-9147-58B63A916C07}"},
      {tick, "ZorHistTick Class"},
      {tick + "\\ProgID", "Ravelin.ZorHistTick.1"},
      {tick + "\\VersionIndependentProgID", "Ravelin.ZorHistTick"},
      {tick + "\\TypeLib", lib},
      {"Ravelin.ZorHistTick.1\\CLSID", "<missing>"},
      {"Ravelin.ZorHistTick\\CurVer", "<missing>"},
      {"CLSID\\{5C5674C1-29F0-42DE-9147-58B63A916C09}", "<missing>"},
      {"CLSID\\{5C5674C1-29F0-42DE-9147-58B63A916C0A}", "<missing>"},
      {"TypeLib\\" + lib + "\\1.0", "ZorHist 1.0 Type Library"},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong entry, each with
  // its key.
  for (const auto& row : rows) EXPECT_EQ(zortest::ReadClassesValue(row.key), row.value) << row.key;
  EXPECT_EQ(zortest::ReadClassesValue(mgr + "\\InprocServer32", "ThreadingModel"), "Both");
}

TEST_F(HistActivation, TheManagerAnswersItsInterfacesAndMakesEachKindOfDataObject) {
  CComPtr<IZorHistMgr> mgr;
  ASSERT_EQ(mgr.CoCreateInstance(CLSID_ZorHistMgr), S_OK);
  CComQIPtr<IZorHistMgrPriv> priv(mgr.p);
  CComQIPtr<IConnectionPointContainer> cpc(mgr.p);
  CComQIPtr<ISupportErrorInfo> sei(mgr.p);
  // Fatal, because sei and cpc are called through right below.
  ASSERT_TRUE(priv && cpc && sei);
  EXPECT_EQ(sei->InterfaceSupportsErrorInfo(IID_IZorHistMgr), S_OK);
  // S_FALSE is the regular answer for an interface without rich error information; of the two
  // asked about here, only the public one offers it.
  EXPECT_EQ(sei->InterfaceSupportsErrorInfo(IID_IZorHistMgrPriv), S_FALSE);
  CComPtr<IConnectionPoint> cp;
  EXPECT_EQ(cpc->FindConnectionPoint(DIID__IZorHistEvents, &cp), S_OK);

  CComPtr<IZorHistTick> tick;
  CComPtr<IZorHistMinBar> minute;
  CComPtr<IZorHistDayBar> day;
  ASSERT_EQ(mgr->CreateHistTick(&tick), S_OK);
  ASSERT_EQ(mgr->CreateHistMinBar(&minute), S_OK);
  ASSERT_EQ(mgr->CreateHistDayBar(&day), S_OK);
  for (IZorHistBase* object : {static_cast<IZorHistBase*>(tick.p), static_cast<IZorHistBase*>(minute.p),
                               static_cast<IZorHistBase*>(day.p)}) {
    // Starting from -1 shows that get_Count really wrote the 0 of an object that has not requested
    // anything yet.
    LONG count = -1;
    EXPECT_EQ(object->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(mgr->CreateHistTick(nullptr), E_POINTER);
}

// The rows build on each other, since one manager takes them in turn. The first sets port 7000,
// the second has no colon and so must still read 7000, and the third replaces it with 1999.
// Reordering the rows changes what the second has to expect.
TEST_F(HistActivation, TheAddressMayCarryThePortAndTheCredentialsAreTrimmed) {
  CComPtr<IZorHistMgrPriv> priv;
  ASSERT_EQ(priv.CoCreateInstance(CLSID_ZorHistMgr), S_OK);
  LONG port = 0;
  ASSERT_EQ(priv->get_RemotePort(&port), S_OK);
  // The port a new manager has before anything is set.
  EXPECT_EQ(port, 1776);
  const struct {
    const char* given;
    const char* address;
    LONG port;
  } rows[] = {
      {"hist.example:7000", "hist.example", 7000},
      {" hist2.example ", "hist2.example", 7000},  // no port: the last one stays
      {"10.0.0.5 :1999", "10.0.0.5", 1999},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(priv->put_RemoteAddress(CComBSTR(row.given)), S_OK);
    BSTR address = nullptr;
    ASSERT_EQ(priv->get_RemoteAddress(&address), S_OK);
    EXPECT_EQ(Text(address), row.address) << row.given;
    ASSERT_EQ(priv->get_RemotePort(&port), S_OK);
    EXPECT_EQ(port, row.port) << row.given;
  }
  // The port can also be set by itself, without going through the address.
  ASSERT_EQ(priv->put_RemotePort(2001), S_OK);
  ASSERT_EQ(priv->get_RemotePort(&port), S_OK);
  EXPECT_EQ(port, 2001);
  ASSERT_EQ(priv->put_UserName(CComBSTR("  trader7\t")), S_OK);
  BSTR user = nullptr;
  ASSERT_EQ(priv->get_UserName(&user), S_OK);
  EXPECT_EQ(Text(user), "trader7");
  // Only the return value is checked for the password; the user name above is the one whose
  // trimming is read back.
  EXPECT_EQ(priv->put_Password(CComBSTR(" secret ")), S_OK);
  EXPECT_EQ(priv->SetQuotes(nullptr), S_OK);
}

// A module may be unloaded only when none of its objects is alive, and the data object counts as
// much as the manager. Releasing alone unmaps nothing: CoFreeUnusedLibraries has to ask for it,
// hence the call after each release.
TEST_F(HistActivation, TheModuleUnloadsOnceItsObjectsAreGone) {
  const std::string module = std::string(ZOR_LIB_DIR) + "/libZorHist.so";
  CComPtr<IZorHistMgr> mgr;
  ASSERT_EQ(mgr.CoCreateInstance(CLSID_ZorHistMgr), S_OK);
  CComPtr<IZorHistDayBar> day;
  ASSERT_EQ(mgr->CreateHistDayBar(&day), S_OK);
  // The day bar is now the only object the test holds, and it alone must keep the module's code
  // mapped.
  mgr.Release();
  CoFreeUnusedLibraries();
  EXPECT_TRUE(zortest::IsMapped(module)) << "a data object still lives";
  day.Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(zortest::IsMapped(module)) << "nothing of the module is in use any more";
  // Creating the manager once more shows that the module can be loaded again after it was
  // unmapped.
  ASSERT_EQ(mgr.CoCreateInstance(CLSID_ZorHistMgr), S_OK);
}

}  // namespace
