// A real order client with its real accounts and positions; its loading
// window, administrative channel, local API, alerts, open orders and
// histories are recording doubles. The test thread stands in for the queue
// thread (the client's own is stopped): each message handed to Process is
// dispatched there and then. Position and balance events land in the
// journal as lines ("OnPositionAdded A;B;C;1 IBM 100").
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "com/atlbstr.h"
#include "order_state_fixture.h"
#include "position_text.h"

namespace positionstest {

using dispatchtest::Journal;

using orderstatetest::Msg;

class PositionEvents : public OrderClientEvents {
 public:
  explicit PositionEvents(Journal& journal) : m_journal(journal), sink(this, TRUE) {}
  void OrderClient_OnPositionAdded(IZorPosition* p) override {
    m_journal.Add("OnPositionAdded " + Describe(p));
    if (onPosition) onPosition(p);
  }
  void OrderClient_OnPositionUpdated(IZorPosition* p) override {
    m_journal.Add("OnPositionUpdated " + Describe(p));
    if (onPosition) onPosition(p);
  }
  void OrderClient_OnBalanceUpdate(IZorAccount* a) override {
    m_journal.Add("OnBalanceUpdate " + KeyOf(a));
    if (onBalance) onBalance(a);
  }

  // Run inside each position or balance event, on the firing thread.
  std::function<void(IZorPosition*)> onPosition;
  std::function<void(IZorAccount*)> onBalance;

 private:
  Journal& m_journal;

 public:
  COrdersSink2<PositionEvents> sink;
};

class PositionsFixture : public orderstatetest::OrderStateFixture<PositionEvents> {
 protected:
  void Install(TradingState& t) override {
    t.openOrders = &state;
    t.histories = &state;
  }
  void Open() override {
    ASSERT_EQ(client->get_Positions(&positions), S_OK);
    ASSERT_TRUE(positions);
  }
  void Close() override { positions.Release(); }

  CComPtr<IZorPosition> Find(IZorAccount* account, const char* symbol) {
    CComPtr<IZorPosition> found;
    CComBSTR bstr(symbol);
    EXPECT_EQ(positions->Find(account, bstr, &found), S_OK);
    return found;
  }

  CComPtr<IZorPositions> positions;
};

}  // namespace positionstest
