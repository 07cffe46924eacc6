// A real order client with its real accounts, positions and open orders; its
// histories (a recorder of the records), loading window, administrative channel, local API and alerts
// are recording doubles. The test thread stands in for the queue thread (the
// client's own is stopped): each message handed to Process goes through the
// dispatcher there and then. Order and balance events land in the journal as
// lines ("OnExecute ORD1 40/100", "OnBalanceUpdate A;B;C;1").
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CZorOpenOrders.h"
#include "com/atlbstr.h"
#include "order_state_fixture.h"

namespace openorderstest {

using dispatchtest::Journal;

using orderstatetest::Msg;

inline std::string Str(const CComBSTR& text) { return text.ToUtf8(); }

// "ORD1 40/100": number, shares filled, quantity.
inline std::string Describe(IZorOpenOrder* order) {
  CComBSTR number;
  LONG filled = 0, quantity = 0;
  order->get_OrderNumber(&number);
  order->get_SharesFilled(&filled);
  order->get_Quantity(&quantity);
  return Str(number) + " " + std::to_string(filled) + "/" + std::to_string(quantity);
}

class OrderEvents : public OrderClientEvents {
 public:
  explicit OrderEvents(Journal& journal) : m_journal(journal), sink(this, TRUE) {}
  void OrderClient_OnSubmit(IZorOpenOrder* o) override { Add("OnSubmit", o); }
  void OrderClient_OnAcknowledge(IZorOpenOrder* o) override { Add("OnAcknowledge", o); }
  void OrderClient_OnExecute(IZorOpenOrder* o) override { Add("OnExecute", o); }
  void OrderClient_OnRemove(IZorOpenOrder* o) override { Add("OnRemove", o); }
  void OrderClient_OnCancelPlaced(IZorOpenOrder* o) override { Add("OnCancelPlaced", o); }
  void OrderClient_OnCancelRejected(IZorOpenOrder* o) override { Add("OnCancelRejected", o); }
  void OrderClient_OnReplacePlaced(IZorOpenOrder* o) override { Add("OnReplacePlaced", o); }
  void OrderClient_OnReplaceRejected(IZorOpenOrder* o) override { Add("OnReplaceRejected", o); }
  void OrderClient_OnBalanceUpdate(IZorAccount* a) override {
    CComBSTR key;
    a->get_SemiDelimited(&key);
    m_journal.Add("OnBalanceUpdate " + Str(key));
  }

  // Run inside each order event, on the firing thread.
  std::function<void(IZorOpenOrder*)> onOrder;

 private:
  void Add(const char* name, IZorOpenOrder* order) {
    m_journal.Add(std::string(name) + " " + Describe(order));
    if (onOrder) onOrder(order);
  }
  Journal& m_journal;

 public:
  COrdersSink2<OrderEvents> sink;
};

// The histories' double: every record the order life cycle adds.
class HistoryRecorder final : public ITradingHistories {
 public:
  void AddEvent(const ZORMessage& msg) override { records.push_back(msg); }
  void EmptyMap() override {}
  std::vector<ZORMessage> records;
};

class OpenOrdersFixture : public orderstatetest::OrderStateFixture<OrderEvents> {
 protected:
  void Install(TradingState& t) override { t.histories = &history; }
  void Open() override {
    ASSERT_EQ(client->get_OpenOrders(&orders), S_OK);
    ASSERT_TRUE(orders);
    collection = static_cast<CZorOpenOrders*>(static_cast<IZorOpenOrders*>(orders));
  }
  void Close() override { orders.Release(); }

  CComPtr<IZorOpenOrder> ByNumber(const char* number) {
    CComPtr<IZorOpenOrder> found;
    CComBSTR bstr(number);
    EXPECT_EQ(orders->FindByOrderNumber(bstr, &found), S_OK);
    return found;
  }
  CComPtr<IZorOpenOrder> ByToken(const char* token) {
    CComPtr<IZorOpenOrder> found;
    CComBSTR bstr(token);
    EXPECT_EQ(orders->FindByToken(bstr, &found), S_OK);
    return found;
  }
  LONG Count() {
    LONG n = -1;
    orders->get_Count(&n);
    return n;
  }

  HistoryRecorder history;
  CComPtr<IZorOpenOrders> orders;
  CZorOpenOrders* collection = nullptr;
};

}  // namespace openorderstest
