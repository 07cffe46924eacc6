// A real order client with its real accounts and order histories; its
// loading window, administrative channel, local API, alerts, positions and
// (unless a test wants the real ones) open orders are recording doubles. The test thread stands in for the queue
// thread (the client's own is stopped): each message handed to Process is
// dispatched there and then. OnHistoryAdded lands in the journal as
// "OnHistoryAdded <order number> <event>", OnAccountLoaded as
// "OnAccountLoaded <key>".
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "com/atlbstr.h"
#include "order_state_fixture.h"

namespace historytest {

using dispatchtest::Journal;

using orderstatetest::Msg;

inline std::string Str(IZorOrderHistory* h, HRESULT (IZorOrderHistory::*get)(BSTR*)) {
  CComBSTR text;
  EXPECT_EQ((h->*get)(&text), S_OK);
  return text.ToUtf8();
}
inline LONG Long(IZorOrderHistory* h, HRESULT (IZorOrderHistory::*get)(LONG*)) {
  LONG v = -12345;
  EXPECT_EQ((h->*get)(&v), S_OK);
  return v;
}
inline double Dbl(IZorOrderHistory* h, HRESULT (IZorOrderHistory::*get)(double*)) {
  double v = -12345;
  EXPECT_EQ((h->*get)(&v), S_OK);
  return v;
}

class HistoryEvents : public OrderClientEvents {
 public:
  explicit HistoryEvents(Journal& journal) : m_journal(journal), sink(this, TRUE) {}
  void OrderClient_OnHistoryAdded(IZorOrderHistory* h) override {
    m_journal.Add("OnHistoryAdded " + Str(h, &IZorOrderHistory::get_OrderNumber) + " " +
                  Str(h, &IZorOrderHistory::get_Event));
    if (onHistory) onHistory(h);
  }
  void OrderClient_OnAccountLoaded(IZorAccount* a) override {
    CComBSTR key;
    if (a) a->get_SemiDelimited(&key);
    m_journal.Add("OnAccountLoaded " + key.ToUtf8());
  }
  // Run inside each history event, on the firing thread.
  std::function<void(IZorOrderHistory*)> onHistory;

 private:
  Journal& m_journal;

 public:
  COrdersSink2<HistoryEvents> sink;
};

class HistoryFixture : public orderstatetest::OrderStateFixture<HistoryEvents> {
 protected:
  void Install(TradingState& t) override {
    if (!realOpenOrders) t.openOrders = &state;
    t.positions = &state;
  }
  void Open() override {
    ASSERT_EQ(client->get_OrderHistories(&histories), S_OK);
    ASSERT_TRUE(histories);
  }
  void Close() override { histories.Release(); }

  // An account from its balance message (key with ':'), loaded unless asked
  // otherwise; the journal starts empty afterwards.
  void AddAccount(const std::string& key, bool load = true) {
    OrderStateFixture::AddAccount(key, "5004=10000;127=1", load);
  }

  LONG Count() {
    LONG count = -1;
    EXPECT_EQ(histories->get_Count(&count), S_OK);
    return count;
  }
  CComPtr<IZorOrderHistory> Item(LONG index) {
    CComPtr<IZorOrderHistory> item;
    EXPECT_EQ(histories->get_Item(index, &item), S_OK);
    return item;
  }
  CComPtr<IZorOrderHistory> Last() { return Item(Count() - 1); }

  bool realOpenOrders = false;  // set before SetUp
  CComPtr<IZorOrderHistories> histories;
};

}  // namespace historytest
