// A module whose sink an event of another module's thread reaches stays
// loaded until that delivery has returned from the sink's code, even when
// the sink's owner, and with it the module's last object, went as soon as
// the delivery let go of the sink.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <zortest/fake_order_client.h>
#include <zortest/mapped.h>
#include <zortest/registration.h>
#include <zortest/temp_dir.h>

#include "sink_module.h"
#include "win/sync.h"

namespace {
constexpr DWORD kBound = 10000;  // a hang fails the test instead of holding it
const std::string kModule = std::string(ZOR_LIB_DIR) + "/libzorsinkmod.so";

TEST(SinkModuleUnloading, TheModuleStaysUntilTheDeliveryHasLeftTheSinksRelease) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  ASSERT_EQ(zortest::RunRegsvr({kModule}), 0);
  CComObject<zortest::CFakeOrderClient>* source = nullptr;
  ASSERT_EQ(CComObject<zortest::CFakeOrderClient>::CreateInstance(&source), S_OK);
  source->AddRef();
  const HANDLE handedBack = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  const HANDLE leave = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  {
    CComPtr<IZorTestSinkOwner> owner;
    ASSERT_EQ(owner.CoCreateInstance(CLSID_ZorTestSinkOwner), S_OK);
    ASSERT_EQ(owner->Advise(source->GetUnknown(), handedBack, leave), S_OK);
    // Another module's thread delivering an event, as an order queue thread does.
    std::thread delivery([&] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      VARIANT none;
      VariantInit(&none);
      source->Fire(DISPID_OrderClient_OnLogonSucceed, none);
      CoUninitialize();
    });
    const bool handed = WaitForSingleObject(handedBack, kBound) == WAIT_OBJECT_0;
    EXPECT_TRUE(handed);
    // The session ends: the owner unadvises and goes, and the module has no object left.
    owner.Release();
    CoFreeUnusedLibraries();
    EXPECT_TRUE(zortest::IsMapped(kModule)) << "the delivering thread is still in the module's code";
    SetEvent(leave);
    delivery.join();
  }
  CoFreeUnusedLibraries();
  EXPECT_FALSE(zortest::IsMapped(kModule)) << "nothing of the module runs any more";
  source->Release();
  CloseHandle(handedBack);
  CloseHandle(leave);
  CoUninitialize();
}

}  // namespace
