// Position and balance events fire with no lock of the collection, the
// position or the account held: a sink may have another thread read all
// three while it runs. Buying power through the account's private face.
#include <gtest/gtest.h>
#include <zortest/other_thread.h>

#include <memory>

#include "positions_fixture.h"
#include "positions_quotes.h"

namespace positionstest {
namespace {

using zortest::FinishesOnAnotherThread;

using PositionEventLocks = PositionsFixture;

TEST_F(PositionEventLocks, SinksRunWithNoLockHeld) {
  CComPtr<IZorAccount> account = AddAccount("A:B:C:1");
  CComPtr<IZorPositions> list = positions;
  int checked = 0;
  auto readEverything = [list, account](CComPtr<IZorPosition> position) {
    return [list, account, position] {
      list->LockItems();
      LONG count = 0;
      list->get_Count(&count);
      CComPtr<IZorPosition> first;
      list->get_Item(0, &first);
      list->UnlockItems();
      double value = 0;
      if (position) position->get_RealizedPNL(&value);
      account->get_CurrentEquity(&value);
    };
  };
  events.onPosition = [&](IZorPosition* p) {
    EXPECT_TRUE(FinishesOnAnotherThread(readEverything(p)));
    ++checked;
  };
  events.onBalance = [&](IZorAccount*) {
    EXPECT_TRUE(FinishesOnAnotherThread(readEverything(nullptr)));
    ++checked;
  };
  Process("F|1012=A:B:C:1;1003=IBM;5008=100;5016=5");
  Process("F|1012=A:B:C:1;1003=IBM;5008=50;5016=9");
  EXPECT_EQ(checked, 4);
}

class AccountBuyingPower : public PositionsFixture {
 protected:
  SnapshotQuotes quotes;  // outlives the client's reference
};

TEST_F(AccountBuyingPower, ComesFromTheAccountsInputsAndTheQuotes) {
  quotes.quotes = {{"IBM", {20, 19.9, 20.1, true}}};
  ASSERT_EQ(client->SetQuotes(static_cast<IZorQuotes*>(&quotes)), S_OK);
  // A margin account (type 2) leverages 4 times.
  CComPtr<IZorAccount> account = AddAccount("A:B:C:1", "5004=10000;127=2;5027=10000");
  CComPtr<IZorAccountPriv> priv;
  ASSERT_EQ(account->QueryInterface(IID_IZorAccountPriv, reinterpret_cast<void**>(&priv)), S_OK);
  double bp = -1;
  LONG qty = -1;
  CComBSTR ibm(L"IBM"), empty(L"");
  EXPECT_EQ(priv->GetSymbolBuyingPower(ibm, &bp), S_OK);
  EXPECT_DOUBLE_EQ(bp, 40000);
  EXPECT_EQ(priv->GetSymbolBuyingPowerQuantity(ibm, 20, &qty), S_OK);
  EXPECT_EQ(qty, 2000);
  EXPECT_EQ(priv->GetSymbolBuyingPower(empty, &bp), S_OK);
  EXPECT_EQ(bp, 0);
  EXPECT_EQ(priv->GetSymbolBuyingPowerQuantity(nullptr, 20, &qty), S_OK);
  EXPECT_EQ(qty, 0);
}

}  // namespace
}  // namespace positionstest
