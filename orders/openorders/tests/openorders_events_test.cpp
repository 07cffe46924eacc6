// Order events fire with no lock of the collection or the order held: a
// sink may have another thread read both while it runs.
#include <gtest/gtest.h>
#include <zortest/other_thread.h>

#include <functional>
#include <memory>

#include "openorders_fixture.h"

namespace openorderstest {
namespace {

using zortest::FinishesOnAnotherThread;

using OpenOrderEventLocks = OpenOrdersFixture;

TEST_F(OpenOrderEventLocks, SinksRunWithNoLockHeld) {
  AddAccount("A:B:C:1");
  CComPtr<IZorOpenOrders> list = orders;
  int checked = 0;
  events.onOrder = [&](IZorOpenOrder* o) {
    CComPtr<IZorOpenOrder> order(o);
    EXPECT_TRUE(FinishesOnAnotherThread([list, order] {
      list->LockItems();
      LONG count = 0;
      list->get_Count(&count);
      CComPtr<IZorOpenOrder> first;
      list->get_Item(0, &first);
      list->UnlockItems();
      CComBSTR number, symbol;
      order->get_OrderNumber(&number);
      order->get_Symbol(&symbol);
      double price = 0;
      order->get_Price(&price);
      VARIANT_BOOL replaceable = VARIANT_FALSE;
      order->get_Replaceable(&replaceable);
      CComPtr<IZorOpenOrder> found;
      list->FindByOrderNumber(number, &found);
    }));
    ++checked;
  };
  Process("O|1012=A:B:C:1;1000=T1;1010=N1;1003=XYZ;1001=10000;1002=100;1004=1;1007=10030;1013=ARCA");
  Process("A|1012=A:B:C:1;1000=T1;1010=N1;1003=XYZ;1001=10000;1002=100;1004=1;1013=ARCA");
  Process("E|1012=A:B:C:1;1010=N1;1003=XYZ;1001=10000;1002=40;1004=1;1013=ARCA");
  Process("C|1012=A:B:C:1;1010=N1");
  Process("X|1012=A:B:C:1;1010=N1");
  events.onOrder = nullptr;
  EXPECT_EQ(checked, 5);  // submit, acknowledge, execute, cancel placed, remove
}

}  // namespace
}  // namespace openorderstest
