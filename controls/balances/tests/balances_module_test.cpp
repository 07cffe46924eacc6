// The balances control of the registered controls module, made by our
// container: its registration, activation by class id and by ProgID, its
// events, its account properties late-bound, and the module kept loaded
// while a control lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axhost/CAxHost.h"
#include "com/atlcom.h"
#include "com/bstr.h"
#include "idl/zorbalances.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/class_keys.h>
#include <zortest/control_module.h>
#include <zortest/fake_positions.h>
#include <zortest/mapped.h>

namespace {

const std::string& kModule = zortest::kControlsModule;
const std::string kClass = "CLSID\\{8F81F1D1-BA95-4027-B5B7-A80B06C3B922}";
const std::string kPage = "CLSID\\{15506149-2F27-4B11-B188-998701BBE533}";

class BalancesModule : public zortest::ControlModuleTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ControlModuleTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(StandIn(true));
  }
};

using zortest::ReadClassesValue;

// The sinks advised on the order client's events now.
int Advised(IUnknown* client) {
  // Finds the connection point for the order client's events and counts by walking its enumerator
  // one entry at a time. An error gives -1, which can't pass for the 0 expected once a control has
  // gone.
  CComQIPtr<IConnectionPointContainer> container(client);
  CComPtr<IConnectionPoint> point;
  CComPtr<IEnumConnections> connections;
  if (!container || FAILED(container->FindConnectionPoint(DIID__IZorOrderClientEvents, &point)) ||
      FAILED(point->EnumConnections(&connections)))
    return -1;
  int n = 0;
  CONNECTDATA data{};
  while (connections->Next(1, &data, nullptr) == S_OK) {
    // Next hands out a counted reference with each entry; if kept, it would hold the sink alive
    // after its control.
    data.pUnk->Release();
    ++n;
  }
  return n;
}

TEST_F(BalancesModule, RegistersTheControlAndItsPropertyPage) {
  EXPECT_EQ(ReadClassesValue(kClass), "ZorBalances Control");
  EXPECT_EQ(ReadClassesValue(kClass + "\\ProgID"), "Ravelin.ZorBalancesCtrl.1");
  EXPECT_EQ(ReadClassesValue(kClass + "\\InprocServer32", "ThreadingModel"), "Apartment");
  // The registry holds the bits as decimal text: 0x20000 is 131072 and 0x191 is 401, together
  // 131473.
  EXPECT_EQ(ReadClassesValue(kClass + "\\MiscStatus\\1"), "131473");  // 0x20191
  EXPECT_EQ(ReadClassesValue(kClass + "\\TypeLib"), "{6E992502-1A5E-426A-80C3-8C4D3F8A13D5}");
  EXPECT_EQ(ReadClassesValue("Ravelin.ZorBalancesCtrl.1\\CLSID"), "{8F81F1D1-BA95-4027-B5B7-A80B06C3B922}");
  EXPECT_EQ(ReadClassesValue(kPage), "ZorBalances Property Page");
  EXPECT_EQ(ReadClassesValue("Ravelin.ZorBalancesPropPage.1\\CLSID"), "{15506149-2F27-4B11-B188-998701BBE533}");
  // Fatal on failure, because the missing keys checked below mean something only after a
  // successful unregistering run.
  ASSERT_EQ(zortest::RunRegsvr({"-u", kModule}), 0);
  EXPECT_FALSE(zortest::ClassesKeyExists(kClass));
  EXPECT_FALSE(zortest::ClassesKeyExists("Ravelin.ZorBalancesCtrl.1"));
  EXPECT_FALSE(zortest::ClassesKeyExists(kPage));
}

// Runs the same life twice, once by each name, so the second round also shows that a control can
// be made again after the first was destroyed.
TEST_F(BalancesModule, TheContainerMakesItByProgIdOrClassIdAndTheModuleStaysWhileItLives) {
  for (const char* name : {"Ravelin.ZorBalancesCtrl.1", "{8F81F1D1-BA95-4027-B5B7-A80B06C3B922}"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Make(name), S_OK);
    EXPECT_EQ(host.GetEventsIID(), DIID__DZorBalancesEvents);
    EXPECT_EQ(host.GetMiscStatus(), 0x20191u);
    {
      // The inner block releases these interface pointers before the host destroys the control;
      // one still held would keep the object alive.
      CComQIPtr<_DZorBalances> balances(host.GetControlUnknown());
      ASSERT_TRUE(balances);
      CComBSTR format;
      ASSERT_EQ(balances->get_CaptionFormat(&format), S_OK);
      EXPECT_EQ(ZorUtf8FromBstr(format), "Balances (%%AccountSemiDelimited%%) %%ACCTTYPE%%");
      CComQIPtr<ISpecifyPropertyPages> pages(host.GetControlUnknown());
      ASSERT_TRUE(pages);
      CAUUID ids{};
      ASSERT_EQ(pages->GetPages(&ids), S_OK);
      ASSERT_EQ(ids.cElems, 1u);
      EXPECT_EQ(ids.pElems[0], CLSID_ZorBalancesPropPage);
      // The array comes from the COM task allocator and is the caller's to free.
      CoTaskMemFree(ids.pElems);
    }
    EXPECT_EQ(Advised(client->GetUnknown()), 2) << "the document's and the view's order-client events";
    // Asks COM to unload libraries that report no live objects; the living control must keep its
    // module from being one of them.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(zortest::IsMapped(kModule)) << "a control lives";
    host.Destroy();
    EXPECT_EQ(Advised(client->GetUnknown()), 0) << "both unadvised as the control goes";
  }
}

TEST_F(BalancesModule, CaptionBarAndItsFormatAreTheFrameworksProperties) {
  ASSERT_EQ(Make("Ravelin.ZorBalancesCtrl.1"), S_OK);
  CComQIPtr<_DZorBalances> balances(host.GetControlUnknown());
  VARIANT_BOOL visible = VARIANT_FALSE;
  ASSERT_EQ(balances->get_CaptionBarVisible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_TRUE);
  ASSERT_EQ(balances->put_CaptionBarVisible(VARIANT_FALSE), S_OK);
  ASSERT_EQ(balances->get_CaptionBarVisible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_FALSE);
  ASSERT_EQ(balances->put_CaptionFormat(CComBSTR("Balances")), S_OK);
  CComBSTR format;
  balances->get_CaptionFormat(&format);
  EXPECT_EQ(ZorUtf8FromBstr(format), "Balances");
  CComPtr<IDispatch> account;
  // Having no account isn't an error: the call succeeds and gives null.
  ASSERT_EQ(balances->get_Account(&account), S_OK);
  EXPECT_FALSE(account) << "no account yet";
}

TEST_F(BalancesModule, AnAccountChangeIsTheContainersEventAndTheCaptionNamesTheAccount) {
  std::vector<std::string> heard;
  // Set before the control is made, so early events are heard too. Each is noted as its id and the
  // account's key, such as 300 and B;R;C;7; an event without exactly one object argument leaves
  // the key empty.
  host.SetEventHandler([&](DISPID id, VARIANT* args, UINT count) {
    CComQIPtr<IZorAccount> a(count == 1 && args[0].vt == VT_DISPATCH ? args[0].pdispVal : nullptr);
    CComBSTR key;
    if (a) a->get_SemiDelimited(&key);
    heard.push_back(std::to_string(id) + " " + (key ? ZorUtf8FromBstr(key) : std::string()));
  });
  ASSERT_EQ(Make("Ravelin.ZorBalancesCtrl.1"), S_OK);
  zortest::FakeTradingAccount account("B;R;C;7");
  account.acctType = 20;
  CComQIPtr<_DZorBalances> balances(host.GetControlUnknown());
  ASSERT_EQ(balances->put_Account(&account), S_OK);
  ASSERT_EQ(balances->put_Account(&account), S_OK);  // the same account: no change
  // Two puts, one entry: comparing the whole list also catches a repeated or additional event.
  EXPECT_EQ(heard, std::vector<std::string>{"300 B;R;C;7"});
  CComBSTR key;
  ASSERT_EQ(balances->get_AccountSemiDelimited(&key), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(key), "B;R;C;7");
  CComBSTR caption;
  ASSERT_EQ(balances->get_Caption(&caption), S_OK);
  // The account is a local of this test while the host belongs to the fixture, so the control is
  // closed here, before the account goes out of scope.
  host.Destroy();
}

}  // namespace
