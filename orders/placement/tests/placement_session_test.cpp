// Orders placed in a whole session: Submit and Submit2 send each order kind
// to the order test server, whose desk takes it, and the acknowledgements and
// fills come back through dispatch to the open order, the position and the
// account.
#include <gtest/gtest.h>

#include <functional>

#include "placement_fixture.h"

namespace placementtest {
namespace {

using namespace testservers;

// Adds a lookup to the shared session fixture, so that a test can compare what the client holds
// with what the server received.
class PlacementSessionTest : public PlacementSession {
 protected:
  // The open order of that number, or null.
  CComPtr<IZorOpenOrder> OpenOrder(const std::string& number) {
    CComPtr<IZorOpenOrders> orders;
    CComPtr<IZorOpenOrder> order;
    CComBSTR text(number.c_str());
    // A failed lookup leaves order null, which callers must check before use. The returned smart
    // pointer keeps its own reference after the collection is released.
    if (SUCCEEDED(client->get_OpenOrders(&orders)) && orders) orders->FindByOrderNumber(text, &order);
    return order;
  }
};

// A DAY order on ARCA leaves as DAY up to 15:59:59 Eastern and as DAY+ from 16:00.
TEST_F(PlacementSessionTest, ALimitOrderReachesTheDeskAndComesBackAcknowledged) {
  // Counts the orders across both passes. The session goes on between them, so the second order is
  // awaited as number 2 and is expected to carry that order number.
  size_t n = 0;
  for (const Instant& instant : kEitherSideOfFour) {
    SCOPED_TRACE(instant.at);
    // The clock is set before Submit, because the time in force sent depends on the time at which
    // the order is placed.
    SetWall(instant.wallUnixMs);
    const Outcome out = Submit(Order{});
    ASSERT_EQ(out.hr, S_OK);
    ASSERT_TRUE(out.ok) << out.text;
    auto sent = NewOrder(++n);
    ASSERT_TRUE(sent) << server.summary();
    EXPECT_TRUE(sent->problems.empty()) << sent->problems.front();
    EXPECT_EQ(sent->message.get(11), out.text) << "the result is the order's token";
    EXPECT_EQ(sent->message.get(1), "B:R:C:1");
    EXPECT_EQ(sent->message.get(55), "IBM");
    EXPECT_EQ(sent->message.get(54), "1");
    EXPECT_EQ(sent->message.get(38), "100");
    EXPECT_EQ(sent->message.get(40), "2");
    EXPECT_EQ(sent->message.get(44), "25.1");
    EXPECT_EQ(sent->message.get(59), instant.fromFour ? "1" : "0");
    EXPECT_EQ(sent->message.get(76), "ARCA");
    const std::string number = std::to_string(n);
    // The texts passed to RunUntil end in filled/total: 0/100 is an order of 100 acknowledged with
    // nothing filled yet. Only after this event is the open order looked up.
    ASSERT_TRUE(RunUntil("OnAcknowledge " + number + " 0/100")) << server.summary();

    CComPtr<IZorOpenOrder> order = OpenOrder(number);
    ASSERT_TRUE(order);
    CComBSTR token;
    order->get_Token(&token);
    // The token links the three views of one order: the text Submit returned, tag 11 at the server
    // and the open order found by its number.
    EXPECT_EQ(Utf8(token), out.text);
  }
}

TEST_F(PlacementSessionTest, AMarketOrderIsFilledAndMovesThePositionAndTheBalance) {
  quotes.quotes["IBM"] = {10.0, 9.95, 10.05};
  Order market;
  market.type = 10031;
  market.price = 0;
  const Outcome out = Submit(market);
  ASSERT_TRUE(out.ok) << out.text;
  auto taken = server.desk().waitForOrder(1);
  ASSERT_TRUE(taken) << server.summary();
  EXPECT_EQ(taken->type, "1");
  ASSERT_TRUE(RunUntil("OnAcknowledge 1 0/100")) << server.summary();

  // The fill reaches the open order on its own. The position and the balance come from the
  // separate position message that the test sends next.
  ASSERT_TRUE(server.desk().fill(taken->number, 100, 10.05));
  ASSERT_TRUE(RunUntil("OnExecute 1 100/100")) << server.summary();
  OrderPosition ibm;
  ibm.symbol = "IBM";
  ibm.overnight = 60;
  ibm.intraday = 100;
  ibm.intradayPrice = 10.05;
  // 98995 is 100000 less the cost of the fill, 100 * 10.05 = 1005. The test checks that the figure
  // arrives in the account, not that the client works it out.
  ibm.currentExcess = 98995;
  ASSERT_TRUE(server.send(ordermsg::position("B:R:C:1", ibm)));
  // The expected 160 is the overnight 60 plus the 100 bought today.
  ASSERT_TRUE(RunUntil("OnPositionUpdated B;R;C;1 IBM 160")) << server.summary();
  EXPECT_TRUE(Journaled("OnBalanceUpdate B;R;C;1"));
  double excess = 0;
  Account("B;R;C;1")->get_CurrentExcess(&excess);
  EXPECT_DOUBLE_EQ(excess, 98995);
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

// One order kind: its type code, the fields that differ from the default order, and the price at
// which the desk fills it.
struct KindCase {
  LONG type;
  std::function<void(Order&)> change;
  double fillPrice;
};

TEST_F(PlacementSessionTest, EachOrderKindIsAcknowledgedAndFilledBackToItsOpenOrder) {
  // Each change is applied after the type is set, to a fresh default order, so nothing carries
  // over from one row to the next. The last row changes the quantity to 10, so as the ninth order
  // it is awaited as "OnAcknowledge 9 0/10" and then "OnExecute 9 10/10".
  const KindCase cases[] = {
      {10032, [](Order& o) { o.stop = 24.5; }, 24.5},
      {10033, [](Order& o) { o.stop = 24.5; }, 25.1},
      {10034, [](Order& o) { o.other = 1.5; }, 25},
      {10040, [](Order& o) { o.display = 10; }, 25.1},
      {10044, [](Order& o) { o.display = 10, o.other = 25.2; }, 25.2},
      {10054, [](Order& o) { o.other = 1.5; }, 25.1},
      {10063, [](Order& o) { o.pref = "G"; }, 25},
      {10030, [](Order& o) { o.symbol = "EUR/USD", o.tif = 10008, o.price = 1.25; }, 1.25},
      {10030, [](Order& o) { o.symbol = "+IBMJX", o.pref = "0909", o.strike = 25, o.quantity = 10; }, 25.1},
  };
  LONG n = 0;
  for (const KindCase& c : cases) {
    Order order;
    order.type = c.type;
    c.change(order);
    SCOPED_TRACE(std::to_string(c.type) + " " + order.symbol);
    const Outcome out = Submit(order);
    ASSERT_TRUE(out.ok) << out.text;
    // n goes up before the wait, because the desk's orders are counted from 1. The same number
    // then serves as the order number in the events, so the rows must run in sequence within one
    // session.
    auto taken = server.desk().waitForOrder(static_cast<size_t>(++n));
    ASSERT_TRUE(taken) << server.summary();
    const std::string id = std::to_string(n), qty = std::to_string(order.quantity);
    ASSERT_TRUE(RunUntil("OnAcknowledge " + id + " 0/" + qty)) << server.summary();

    CComPtr<IZorOpenOrder> open = OpenOrder(id);
    ASSERT_TRUE(open);
    CComBSTR token, symbol;
    open->get_Token(&token);
    open->get_Symbol(&symbol);
    EXPECT_EQ(Utf8(token), out.text);
    EXPECT_EQ(Utf8(symbol), order.symbol);

    // The fill is for the whole quantity, so the order is complete before the next row is
    // submitted.
    ASSERT_TRUE(server.desk().fill(taken->number, order.quantity, c.fillPrice));
    ASSERT_TRUE(RunUntil("OnExecute " + id + " " + qty + "/" + qty)) << server.summary();
  }
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
}

TEST_F(PlacementSessionTest, ARejectionIsTheServersAnswerToo) {
  ASSERT_EQ(client->put_CheckPendingMsg(VARIANT_TRUE), S_OK);
  // Set before Submit, as it applies to the next order the desk takes. The order after that is
  // acknowledged again.
  server.desk().rejectNextOrder("No shares to borrow");
  // Submit succeeds even for this order: its result says that the order went out, and the
  // rejection arrives later as a message.
  ASSERT_TRUE(Submit(Order{}).ok);
  // The rejection has to be dispatched before the second Submit, which shows that a rejected order
  // does not hold up the next one.
  ASSERT_TRUE(RunUntil("history.AddEvent Order Reject 1010=1")) << server.summary();
  const Outcome next = Submit(Order{});
  EXPECT_TRUE(next.ok) << next.text;
  // The rejected order used up number 1, so the accepted one is number 2.
  ASSERT_TRUE(RunUntil("OnAcknowledge 2 0/100")) << server.summary();
}

}  // namespace
}  // namespace placementtest
