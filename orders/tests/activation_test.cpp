// The order module as an installer leaves it: registered into the test's
// registry, the order client created by class id, its interfaces and its
// registry entries.
#include <gtest/gtest.h>

#include "com/atlcom.h"
#include "com/ocidl.h"
#include "idl/zororders.h"
#include "win/registry.h"
#include <zortest/class_keys.h>
#include <zortest/mapped.h>
#include <zortest/registration.h>

namespace {

// The tests look at the module from three sides: its registry entries, the interfaces of a client
// made through CoCreateInstance, and whether the library stays mapped as clients come and go. Each
// starts with the library registered and a multithreaded apartment open, and reaches the client by
// class id and interface, never through its C++ class.
class Activation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zortest::Register("libZorOrders.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  }
  void TearDown() override { CoUninitialize(); }
};

using zortest::ReadClassesValue;

TEST_F(Activation, RegistersTheOrderClientUnderItsProgIdsAndTypeLibrary) {
  const std::string cls = "CLSID\\{5EA1AF13-222C-46DF-B8BA-3786B1E8C28E}";
  EXPECT_EQ(ReadClassesValue(cls), "ZorOrderClient Class");
  EXPECT_EQ(ReadClassesValue(cls + "\\ProgID"), "Ravelin.ZorOrderClient.1");
  EXPECT_EQ(ReadClassesValue(cls + "\\VersionIndependentProgID"), "Ravelin.ZorOrderClient");
  EXPECT_EQ(ReadClassesValue(cls + "\\InprocServer32", "ThreadingModel"), "Both");
  EXPECT_EQ(ReadClassesValue(cls + "\\TypeLib"), "{F7EA9866-B7E4-4372-8662-B8998A4C2DEC}");
  EXPECT_TRUE(zortest::ClassesKeyExists(cls + "\\Programmable"));
  EXPECT_EQ(ReadClassesValue("Ravelin.ZorOrderClient\\CurVer"), "Ravelin.ZorOrderClient.1");
  // Closes the lookup chain: CurVer leads from the plain name to the versioned one, whose CLSID
  // key leads back to the class.
  EXPECT_EQ(ReadClassesValue("Ravelin.ZorOrderClient.1\\CLSID"), "{5EA1AF13-222C-46DF-B8BA-3786B1E8C28E}");
  EXPECT_EQ(ReadClassesValue("TypeLib\\{F7EA9866-B7E4-4372-8662-B8998A4C2DEC}\\2.1"), "ZorOrders 2.1 Type Library");
}

TEST_F(Activation, TheOrderClientAnswersItsInterfacesAndErrorInfoForTheHostInterfaceOnly) {
  CComPtr<IZorOrderClient> client;
  ASSERT_EQ(client.CoCreateInstance(CLSID_ZorOrderClient), S_OK);
  CComQIPtr<IZorOrderClientPriv> priv(client.p);
  CComQIPtr<IConnectionPointContainer> cpc(client.p);
  CComQIPtr<ISupportErrorInfo> sei(client.p);
  // CComQIPtr stays null when QueryInterface refuses, so this one check covers all three
  // interfaces.
  ASSERT_TRUE(priv && cpc && sei);
  EXPECT_EQ(sei->InterfaceSupportsErrorInfo(IID_IZorOrderClient), S_OK);
  // S_FALSE is a success code, so SUCCEEDED could not tell the two answers apart.
  EXPECT_EQ(sei->InterfaceSupportsErrorInfo(IID_IZorOrderClientPriv), S_FALSE);
  CComPtr<IConnectionPoint> cp;
  EXPECT_EQ(cpc->FindConnectionPoint(DIID__IZorOrderClientEvents, &cp), S_OK);
}

TEST_F(Activation, TheModuleUnloadsOnceItsOrderClientIsGoneAndServesAFreshOneAgain) {
  const std::string module = std::string(ZOR_LIB_DIR) + "/libZorOrders.so";
  CComPtr<IZorOrderClient> client;
  ASSERT_EQ(client.CoCreateInstance(CLSID_ZorOrderClient), S_OK);
  // A setting changed from its default marks this load of the module; it must be gone after the
  // reload.
  ASSERT_EQ(client->put_SilentMode(VARIANT_TRUE), S_OK);
  CoFreeUnusedLibraries();
  EXPECT_TRUE(zortest::IsMapped(module)) << "the client still lives";
  // Release also nulls the pointer, which CoCreateInstance needs below.
  client.Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(zortest::IsMapped(module)) << "nothing of the module is in use any more";
  ASSERT_EQ(client.CoCreateInstance(CLSID_ZorOrderClient), S_OK);
  // Starts as true so that a getter that writes nothing fails the check.
  VARIANT_BOOL silent = VARIANT_TRUE;
  EXPECT_EQ(client->get_SilentMode(&silent), S_OK);
  EXPECT_EQ(silent, VARIANT_FALSE) << "the reloaded module serves a fresh client";
}

}  // namespace
