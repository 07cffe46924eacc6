// The fakes behave as the objects they stand for where callers rely on it,
// the fake module serves them under the real class ids, and the fakes' base
// keeps its reference rules.
#include <gtest/gtest.h>

#include <zortest/com_fake.h>
#include <zortest/fake_settings.h>
#include <zortest/registration.h>
#include <zortest/temp_dir.h>

#include "CPrefsSink2.h"
#include "com/atlcom.h"
#include "com/registration.h"
#include "idl/zorcom.h"

// The registry folders must point into the temporary folder before Register runs, so that the
// class ids are written and looked up there and not in the user's own registry.
TEST(FakeModule, ServesTheOrderClientAndHistoryManagerByClassId) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  ASSERT_TRUE(zortest::Register("libzorfakemod.so"));
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  {
    CComPtr<IZorHistMgr> hist;
    ASSERT_EQ(hist.CoCreateInstance(CLSID_ZorHistMgr), S_OK);
    CComQIPtr<IZorHistMgrPriv> priv(hist.p);
    ASSERT_TRUE(priv);
    // One string carries host and port: the fake drops the outer spaces and splits at the colon,
    // so the reads below give 1777 and "hist.example".
    EXPECT_EQ(priv->put_RemoteAddress(CComBSTR(" hist.example:1777 ")), S_OK);
    LONG port = 0;
    priv->get_RemotePort(&port);
    EXPECT_EQ(port, 1777);
    CComBSTR address;
    priv->get_RemoteAddress(&address);
    EXPECT_EQ(address.ToUtf8(), "hist.example");
    EXPECT_TRUE(ZorIsFreeThreaded(hist));

    CComPtr<IZorOrderClient> client;
    ASSERT_EQ(client.CoCreateInstance(CLSID_ZorOrderClient), S_OK);
    CComQIPtr<IZorOrderClientPriv> cpriv(client.p);
    ASSERT_TRUE(cpriv);
    EXPECT_EQ(cpriv->SetPrefs(nullptr), E_NOINTERFACE);
    CComQIPtr<IConnectionPointContainer> cpc(client.p);
    EXPECT_TRUE(cpc);
  }
  // The inner block has ended, so its smart pointers have released their objects before COM shuts
  // down.
  CoUninitialize();
}

TEST(FakeSettings, PrefsAnswerPerSecurityTypeAndFireEvents) {
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
  // CreateInstance hands back an object with a count of zero; this first reference keeps it alive
  // until the Release at the end.
  prefs->AddRef();
  LONG qty = 0;
  EXPECT_EQ(prefs->get_DefaultQty(stForex, &qty), S_OK);
  EXPECT_EQ(qty, 10000);
  // A value the fake would not give by itself, so that a write on the refused call shows up.
  qty = 7;
  EXPECT_EQ(prefs->get_QuantityWarning(static_cast<enumSecurityType>(4), &qty), E_INVALIDARG);
  EXPECT_EQ(qty, 7) << "left untouched";
  prefs->routeInfo["ZORR"] = "3,NAS,NYS";
  CComBSTR info;
  prefs->GetRouteInfo(CComBSTR("ZORR"), &info);
  EXPECT_EQ(info.ToUtf8(), "3,NAS,NYS");

  struct Listener : PrefsEvents {
    void Prefs_OnWatchlistRenamed(BSTR from, BSTR to) override {
      seen = ZorUtf8FromBstr(from) + ">" + ZorUtf8FromBstr(to);
    }
    std::string seen;
  } listener;
  CPrefsSink2<Listener> sink(&listener, TRUE);
  // The sink hears events from here until DispEventUnadvise. Fire has delivered by the time it
  // returns, as the listener's text is checked at once with no wait.
  ASSERT_EQ(sink.DispEventAdvise(prefs->GetUnknown()), S_OK);
  prefs->Fire(DISPID_Prefs_OnWatchlistRenamed, {"Tech", "Chips"});
  EXPECT_EQ(listener.seen, "Tech>Chips");
  EXPECT_EQ(sink.DispEventUnadvise(prefs->GetUnknown()), S_OK);
  prefs->Release();
}

// A fake the test owns counts only the references others hold; one it gives
// away goes with its last reference. Each answers only the interfaces it names.
TEST(ComFake, CountsReferencesAndAnswersOnlyItsInterfaces) {
  // The list passed to the base names what QueryInterface answers, here IID_IDispatch. The flag
  // lives outside the object, so it can still be read after the destructor has set it.
  struct Fake : zortest::UnknownFake<IUnknown> {
    Fake(zortest::FakeLife life, bool* gone) : UnknownFake(life, {IID_IDispatch}), gone(gone) {}
    ~Fake() override { *gone = true; }
    bool* gone;
  };
  bool ownedGone = false, givenGone = false;
  {
    Fake owned(zortest::FakeLife::kOwnedByTest, &ownedGone);
    EXPECT_EQ(owned.refs.load(), 0u);
    IUnknown* p = nullptr;
    ASSERT_EQ(owned.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&p)), S_OK);
    EXPECT_EQ(owned.refs.load(), 1u);
    // The count goes 0, 1, 0, yet the object stays: the end of the block destroys it, not its last
    // Release.
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_FALSE(ownedGone);
    // `p` still holds the pointer from the earlier query, so the null check below proves that a
    // refused query clears it.
    EXPECT_EQ(owned.QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&p)), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
  }
  EXPECT_TRUE(ownedGone);

  Fake* given = new Fake(zortest::FakeLife::kDeletesItself, &givenGone);
  EXPECT_EQ(given->refs.load(), 1u) << "the creator's reference";
  given->AddRef();
  EXPECT_EQ(given->Release(), 1u);
  EXPECT_FALSE(givenGone);
  // The count went 1, 2, 1 and now 0, which deletes the object; `given` must not be used after
  // this.
  EXPECT_EQ(given->Release(), 0u);
  EXPECT_TRUE(givenGone);
}
