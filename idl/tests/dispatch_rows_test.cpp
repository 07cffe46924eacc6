// Every member of every dual interface the suite's objects serve is callable
// late-bound: each of the interface's vtable slots after IDispatch's has one
// row of its dispatch table, and no row names a slot outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "idl/stockchartx.h"
#include "idl/zorcom.h"

namespace {

// A class one slot longer than I: its new slot's index is I's slot count.
template <class I>
struct Longer : I {
  virtual HRESULT OneMore() = 0;
};
template <class I>
size_t SlotCount() {
  return zor::disp::SlotOf<&Longer<I>::OneMore>();
}

struct Described {
  const char* name;
  const ZorDispInterface* desc;
  size_t slots;
};
template <class I>
Described Of(const char* name) {
  return {name, ZorDispOf<I>, SlotCount<I>()};
}

TEST(DispatchRows, EveryVtableMemberOfEachDualInterfaceHasARow) {
  const size_t first = SlotCount<IDispatch>();
  ASSERT_EQ(first, 7u) << "IUnknown's three and IDispatch's four";
  const Described interfaces[] = {
      Of<IZorComMgr>("IZorComMgr"),
      Of<IZorMATGroups>("IZorMATGroups"),
      Of<IZorMATGroup>("IZorMATGroup"),
      Of<IZorMATAccount>("IZorMATAccount"),
      Of<IZorOrderClient>("IZorOrderClient"),
      Of<IZorAccount>("IZorAccount"),
      Of<IZorAccounts>("IZorAccounts"),
      Of<IZorOpenOrder>("IZorOpenOrder"),
      Of<IZorOpenOrders>("IZorOpenOrders"),
      Of<IZorOrderHistory>("IZorOrderHistory"),
      Of<IZorOrderHistories>("IZorOrderHistories"),
      Of<IZorPosition>("IZorPosition"),
      Of<IZorPositions>("IZorPositions"),
      Of<IZorRoute>("IZorRoute"),
      Of<IZorRoutes>("IZorRoutes"),
      Of<IZorAlert>("IZorAlert"),
      Of<IZorAlerts>("IZorAlerts"),
      Of<IZorQuotes>("IZorQuotes"),
      Of<IZorHistMgr>("IZorHistMgr"),
      Of<IZorHistBase>("IZorHistBase"),
      Of<IZorHistTick>("IZorHistTick"),
      Of<IZorHistMinBar>("IZorHistMinBar"),
      Of<IZorHistDayBar>("IZorHistDayBar"),
      Of<_DStockChartX>("_DStockChartX"),
  };
  for (const Described& i : interfaces) {
    ASSERT_NE(i.desc, nullptr) << i.name << " has no dispatch table";
    ASSERT_GT(i.slots, first) << i.name;
    std::vector<std::string> rowOf(i.slots);
    for (size_t r = 0; r < i.desc->count; ++r) {
      const ZorDispMember& m = i.desc->members[r];
      const std::string row = ZorUtf8FromWide(m.name) + " (" + std::to_string(m.dispid) + ")";
      ASSERT_TRUE(m.call && m.slot) << i.name << ": " << row << " calls nothing";
      const size_t slot = m.slot();
      ASSERT_TRUE(slot >= first && slot < i.slots) << i.name << ": " << row << " names slot " << slot;
      EXPECT_TRUE(rowOf[slot].empty()) << i.name << ": slot " << slot << " has " << rowOf[slot] << " and " << row;
      rowOf[slot] = row;
    }
    for (size_t slot = first; slot < i.slots; ++slot)
      EXPECT_FALSE(rowOf[slot].empty()) << i.name << ": slot " << slot << " has no row";
  }
}

}  // namespace
