// Cancelling many orders: one confirmation lists them, each cancel is then
// asked to go unconfirmed, and the user's confirmation preference is never
// switched off meanwhile (another thread's cancel keeps its confirmation).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "openorders_fixture.h"
#include "zddll.h"
#include <zortest/box_recorder.h>
#include <zortest/fake_event_objects.h>
#include <zortest/fake_settings.h>

namespace openorderstest {
namespace {

// Takes the client's place as canceller and keeps, for each cancel, the order number and the
// confirm flag it came with, in call order. It sends nothing and removes no order from the
// collection.
class RecordingCanceller final : public IOrderCanceller {
 public:
  explicit RecordingCanceller(zortest::CFakePrefs& prefs) : m_prefs(prefs) {}
  void CancelOrder(const std::string& number, bool confirm) override {
    calls.push_back(number + (confirm ? " confirmed" : " unconfirmed"));
    // Read inside the call, since a preference switched off and back on around the cancels would
    // look untouched afterwards.
    prefsDuringCancels.push_back(m_prefs.confirmCancel);
  }
  std::vector<std::string> calls;
  std::vector<int> prefsDuringCancels;

 private:
  zortest::CFakePrefs& m_prefs;
};

class OpenOrderCancels : public OpenOrdersFixture {
 protected:
  void SetUp() override {
    OpenOrdersFixture::SetUp();
    ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
    // CreateInstance hands out the object with no reference counted, so this one keeps it alive
    // for the raw prefs pointer.
    holdPrefs = prefs->GetUnknown();
    ASSERT_EQ(client->SetPrefs(prefs->GetUnknown()), S_OK);
    canceller = std::make_unique<RecordingCanceller>(*prefs);
    // From here CancelAll reaches the recorder and not the client.
    collection->SetCanceller(canceller.get());
    one = AddAccount("A:B:C:1");
    two = AddAccount("A:B:C:2");
    // Each account gets one XYZ and one ABC order, so choosing by account and choosing by symbol
    // give different answers.
    Process("O|1012=A:B:C:1;1000=T1;1010=N1;1003=XYZ;1001=10000;1002=100;1004=1;1007=10030");
    Process("O|1012=A:B:C:1;1000=T2;1010=N2;1003=ABC;1001=10001;1002=50;1004=2;1007=10030");
    Process("O|1012=A:B:C:2;1000=T3;1010=N3;1003=XYZ;1001=10002;1002=30;1004=3;1007=10030");
    Process("O|1012=A:B:C:2;1000=T4;1010=N4;1003=ABC;1001=10000;1002=20;1004=4;1007=10030");
  }
  void TearDown() override {
    // The collection was given a bare pointer, so it is cleared before the fixture's members, the
    // canceller among them, are destroyed.
    collection->SetCanceller(nullptr);
    OpenOrdersFixture::TearDown();
  }
  // Formats prices with the library's own routine, so the expected texts follow its format. The
  // call is told 63 of the 64 zeroed bytes, which leaves a final zero.
  static std::string Money(double value) {
    char text[64] = {};
    ZOR_FormatMoney(value, text, sizeof text - 1);
    return text;
  }

  zortest::BoxRecorder boxes;
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  CComPtr<IUnknown> holdPrefs;
  std::unique_ptr<RecordingCanceller> canceller;
  CComPtr<IZorAccount> one, two;
};

TEST_F(OpenOrderCancels, OneConfirmationThenEachCancelUnconfirmedAndThePreferenceUntouched) {
  boxes.AnswerWith(IDYES);
  Process("X|1012=A:B:C:1;1010=N2");  // leaves one order of the account
  // N1 alone is left, which brings the singular "order" in the box; account two below, with N3 and
  // N4, brings "orders".
  ASSERT_EQ(orders->CancelAll(one), S_OK);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "<b>Cancel the following order?</b>\n\n<lb>#N1 (Buy 100 XYZ at " + Money(1) +
                                  ") in account A;B;C;1</lb>\n");
  EXPECT_EQ(canceller->calls, (std::vector<std::string>{"N1 unconfirmed"}));
  EXPECT_EQ(canceller->prefsDuringCancels, (std::vector<int>{1}));
  EXPECT_EQ(prefs->confirmCancel, 1);

  // Both recorders are emptied so that the checks below see the second CancelAll alone.
  boxes.Clear();
  canceller->calls.clear();
  ASSERT_EQ(orders->CancelAll(two), S_OK);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "<b>Cancel the following orders?</b>\n\n<lb>#N3 (Short 30 XYZ at " + Money(3) +
                                  ") in account A;B;C;2\n#N4 (Buy 20 ABC at " + Money(4) +
                                  ") in account A;B;C;2</lb>\n");
  EXPECT_EQ(canceller->calls, (std::vector<std::string>{"N3 unconfirmed", "N4 unconfirmed"}));
}

TEST_F(OpenOrderCancels, NoCancelsNothingAndSilentModeAsksNothing) {
  boxes.AnswerWith(IDNO);
  orders->CancelAll(one);
  EXPECT_EQ(boxes.Texts().size(), 1u);
  EXPECT_TRUE(canceller->calls.empty());

  boxes.Clear();
  client->put_SilentMode(VARIANT_TRUE);
  // Silent mode counts as agreement: both orders go out unconfirmed although the last answer set
  // was IDNO.
  orders->CancelAll(one);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(canceller->calls, (std::vector<std::string>{"N1 unconfirmed", "N2 unconfirmed"}));
}

TEST_F(OpenOrderCancels, AccountsAndOrdersOfAnArrayAndOneSymbol) {
  prefs->confirmCancel = 0;
  CComPtr<IZorOpenOrder> n2 = ByNumber("N2");
  auto* position = new zortest::FakePosition;  // neither account nor order: skipped
  SAFEARRAY* items = SafeArrayCreateVector(VT_DISPATCH, 0, 3);
  LONG i = 0;
  // For VT_DISPATCH the interface pointer itself is passed, not its address.
  SafeArrayPutElement(items, &i, two.p);
  i = 1;
  SafeArrayPutElement(items, &i, n2.p);
  i = 2;
  SafeArrayPutElement(items, &i, static_cast<IDispatch*>(position));
  // The array took its own reference, so the test's can go; SafeArrayDestroy releases the array's.
  position->Release();
  CComPtr<IZorOpenOrdersPriv> priv;
  ASSERT_EQ(orders->QueryInterface(IID_IZorOpenOrdersPriv, reinterpret_cast<void**>(&priv)), S_OK);
  CComBSTR symbol("XYZ");
  // Account two with XYZ gives N3 and leaves out the ABC order N4; N2 is ABC too but was named
  // directly. N2 comes first although account two led the array.
  EXPECT_EQ(priv->CancelAll(items, symbol), S_OK);
  SafeArrayDestroy(items);
  EXPECT_TRUE(boxes.Texts().empty());
  // Groups by account name; the order given itself is not filtered by symbol.
  EXPECT_EQ(canceller->calls, (std::vector<std::string>{"N2 unconfirmed", "N3 unconfirmed"}));

  canceller->calls.clear();
  // N2 is of the same account but in ABC, so only N1 goes.
  EXPECT_EQ(orders->CancelAllByAcctSymbol(one, symbol), S_OK);
  EXPECT_EQ(canceller->calls, (std::vector<std::string>{"N1 unconfirmed"}));
}

}  // namespace
}  // namespace openorderstest
