// The order life cycle through the dispatcher: sequences of inbound messages
// and what they leave - the order's state and quantities, the events in
// order, the account's counters - and the look-ups of the collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CZorAccountJournal.h"
#include "CZorRoutes.h"
#include "MessageFields.h"
#include <zortest/fake_settings.h>
#include "openorders_fixture.h"

namespace openorderstest {
namespace {

using OpenOrderLifeCycle = OpenOrdersFixture;

// Messages carry the account key with colons, while the events and boxes show it with semicolons,
// as "A;B;C;1". The strings below are built from this one at start-up, so it has to stay defined
// above them.
const std::string kAcct = "1012=A:B:C:1;";
// The letter before the bar is the message type, and the rest are field=value pairs: 1000 the
// token, 1010 the order number, 1003 the symbol, 1001 the side, 1002 the quantity, 1004 the price
// and 1013 the route. The route stands last, without a semicolon, so a case can lengthen it:
// kOrder + "done" has the route "ARCAdone". A case that adds fields starts them with a semicolon.
const std::string kOrder = "O|" + kAcct + "1000=T1;1010=ORD1;1003=IBM;1001=10000;1002=100;1004=10.5;1007=10030;1013=ARCA";
const std::string kAck = "A|" + kAcct + "1000=T1;1010=ORD1;1003=IBM;1001=10000;1002=100;1004=10.5;1013=ARCA";
// An execution of `quantity` shares in this one report, not in total. It carries no token, so ORD1
// is found by its number. Fields in `more`, such as the cumulative 1014, the leaves 1043 or the
// execution id 1050, must begin with a semicolon.
std::string Fill(int quantity, const std::string& more = "") {
  return "E|" + kAcct + "1010=ORD1;1003=IBM;1001=10000;1002=" + std::to_string(quantity) + ";1004=10.5;1013=ARCA" +
         more;
}

// The replace placed for ORD1 under the new number ORD2, and its
// acknowledgement for the new quantity.
const std::string kReplacePlaced =
    "T|" + kAcct + "1000=T2;1010=ORD2;1038=ORD1;1003=IBM;1001=10000;1004=10.4;1007=10030;1013=ARCA";
// Field 1010 is the new number and 1038 the one replaced. The quantity is the replacement's whole
// size, fills taken over included: with 60 already filled, Replaced(100) leaves the order at
// 60/100.
std::string Replaced(int quantity) {
  return "W|" + kAcct + "1000=T2;1010=ORD2;1038=ORD1;1003=IBM;1001=10000;1002=" + std::to_string(quantity) +
         ";1004=10.4;1007=10030;1013=ARCA";
}

// One row of the table: the messages to process and what they must leave behind. The events are
// compared as a complete list, so an extra, missing or reordered one fails the case.
struct Case {
  const char* name;
  std::vector<std::string> messages;
  std::vector<std::string> events;  // the "On..." lines, in order
  bool listed;                      // ORD1 still open afterwards
  int filled, quantity;             // ORD1's, as the last event saw it
  const char* currentEvent;         // ORD1's, when listed
  int trades, cancels, shares;      // the account's day
};

// Runs each row against emptied collections and checks four things: the events fired, whether ORD1
// is still listed, its quantities, and how far the account's counters moved.
TEST_F(OpenOrderLifeCycle, InboundSequencesLeaveTheOrderAndFireTheEvents) {
  // A balance update comes just before the OnExecute of an execution report and just before the
  // OnRemove of a cancelled or replaced order. A fill learned only from an acknowledgement's 1014
  // brings none and moves no counter.
  const std::string bal = "OnBalanceUpdate A;B;C;1";
  // Trades count an order's first fill and shares count what each report executed: fills of 40 and
  // 60 make 1 trade and 100 shares. For the drop copy with a missed fill, the first report
  // executes 30 but gives 50 filled and 50 left, so the order starts at 50/100; the next 50
  // complete it. The order shows 100 filled, yet the day's shares are 30 + 50 = 80.
  const Case cases[] = {
      {"entered, acknowledged, filled in two", {kOrder, kAck, Fill(40), Fill(60)},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", bal, "OnExecute ORD1 40/100", bal,
        "OnExecute ORD1 100/100", "OnRemove ORD1 100/100"},
       false, 100, 100, "", 1, 0, 100},
      {"partly filled stays open", {kOrder, kAck, Fill(30)},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", bal, "OnExecute ORD1 30/100"}, true, 30, 100, "Executed",
       1, 0, 30},
      {"cancel placed, then cancelled",
       {kOrder, kAck, "C|" + kAcct + "1010=ORD1", "X|" + kAcct + "1010=ORD1;1003=IBM"},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", "OnCancelPlaced ORD1 0/100", bal, "OnRemove ORD1 0/100"},
       false, 0, 100, "", 0, 1, 0},
      {"cancel rejected leaves it working",
       {kOrder, "C|" + kAcct + "1010=ORD1", "J|" + kAcct + "1010=ORD1"},
       {"OnSubmit ORD1 0/100", "OnCancelPlaced ORD1 0/100", "OnCancelRejected ORD1 0/100"}, true, 0, 100,
       "Cancel Reject", 0, 0, 0},
      {"rejected by the token", {kOrder, "R|" + kAcct + "1000=T1"},
       {"OnSubmit ORD1 0/100", "OnRemove ORD1 0/100"}, false, 0, 100, "", 0, 0, 0},
      {"acknowledged already filled", {kOrder, kAck + ";1014=100"},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", "OnRemove ORD1 100/100"}, false, 100, 100, "", 0, 0, 0},
      {"acknowledged partly filled", {kOrder, kAck + ";1014=25"},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", "OnExecute ORD1 25/100"}, true, 25, 100, "Live", 0, 0, 0},
      {"an acknowledgement creates an order never entered", {kAck},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100"}, true, 0, 100, "Live", 0, 0, 0},
      {"filled before any acknowledgement", {kOrder, Fill(100)},
       {"OnSubmit ORD1 0/100", bal, "OnExecute ORD1 100/100", "OnRemove ORD1 100/100"}, false, 100, 100, "", 1, 0,
       100},
      {"a route that is done is no open order", {kOrder + "done"}, {}, false, 0, 0, "", 0, 0, 0},
      {"a drop copy filled at once", {Fill(100, ";1014=100;1043=0")},
       {"OnSubmit ORD1 0/100", bal, "OnExecute ORD1 100/100", "OnRemove ORD1 100/100"}, false, 100, 100, "", 1, 0,
       100},
      {"a drop copy's partial fill keeps the order working", {Fill(40, ";1014=40;1043=60")},
       {"OnSubmit ORD1 0/100", bal, "OnExecute ORD1 40/100"}, true, 40, 100, "Executed", 1, 0, 40},
      {"a drop copy's second fill after one the client missed", {Fill(30, ";1014=50;1043=50"), Fill(50, ";1014=100;1043=0")},
       {"OnSubmit ORD1 0/100", bal, "OnExecute ORD1 50/100", bal, "OnExecute ORD1 100/100", "OnRemove ORD1 100/100"},
       false, 100, 100, "", 1, 0, 80},
      {"a drop copy without its leaves stays listed", {Fill(40)},
       {"OnSubmit ORD1 0/0", bal, "OnExecute ORD1 40/0"}, true, 40, 0, "Executed", 1, 0, 40},
      {"activity sent again changes nothing",
       {kOrder + ";1050=1", kAck + ";1050=2", Fill(40, ";1050=3"), kOrder + ";1050=1", kAck + ";1050=2",
        Fill(40, ";1050=3")},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", bal, "OnExecute ORD1 40/100"}, true, 40, 100, "Executed",
       1, 0, 40},
      // Activity sent again (a reload after journaling ended) is dropped
      // before anything is made of it: no second replacement of a working
      // replacement, no repeated fill counted into the cached quantity that
      // the replacement takes over.
      {"a replace sent again leaves the replacement working",
       {kOrder + ";1050=1", kAck + ";1050=2", kReplacePlaced + ";1050=3", Replaced(200) + ";1050=4",
        kReplacePlaced + ";1050=3", Replaced(200) + ";1050=4"},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", "OnReplacePlaced ORD1 0/100", bal, "OnRemove ORD1 0/100",
        "OnSubmit ORD1 0/200", "OnAcknowledge ORD1 0/200"},
       true, 0, 200, "Live", 0, 1, 0},
      {"fills sent again are not carried into the replacement",
       {kOrder + ";1050=1", kAck + ";1050=2", Fill(60, ";1050=3"), Fill(60, ";1050=3"), kReplacePlaced + ";1050=4",
        Replaced(100) + ";1050=5"},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", bal, "OnExecute ORD1 60/100", "OnReplacePlaced ORD1 60/100",
        bal, "OnRemove ORD1 60/100", "OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", "OnExecute ORD1 60/100"},
       true, 60, 100, "Live", 1, 1, 60},
      // The replacement keeps the number the client knows the order by.
      {"replaced: the old order counts a cancel, the new one is acknowledged",
       {kOrder, kAck,
        "W|" + kAcct + "1000=T2;1010=ORD2;1038=ORD1;1003=IBM;1001=10000;1002=200;1004=10.4;1007=10030;1013=ARCA"},
       {"OnSubmit ORD1 0/100", "OnAcknowledge ORD1 0/100", bal, "OnRemove ORD1 0/100", "OnSubmit ORD1 0/200",
        "OnAcknowledge ORD1 0/200"},
       true, 0, 200, "Live", 0, 1, 0},
  };
  for (const Case& c : cases) {
    // Names the row in any failure below, which would otherwise show only the shared line.
    SCOPED_TRACE(c.name);
    // A fresh state of a fresh day each time: what an account was handed
    // lives as long as it does, and no journal replays the previous case.
    collection->EmptyMap();
    client->Trading().accounts->EmptyMap();
    client->EmptyOrderMaps();
    std::filesystem::remove(CZorAccountJournal::TodaysPath(client->GetUserName(), "A;B;C;1"));
    CComPtr<IZorAccount> account = AddAccount("A:B:C:1");
    // The counters are read before and after the messages and only the difference is checked, so a
    // row does not depend on where the account starts. Index -1 asks for the total over the
    // routes.
    LONG before[3] = {};
    account->get_TradesToday(-1, &before[0]);
    account->get_CancelsToday(-1, &before[1]);
    account->get_SharesToday(-1, &before[2]);
    CComPtr<IZorOpenOrder> last;
    // A removed order can no longer be found by number, so the hook keeps hold of the last object
    // an event showed as ORD1. A replacement goes on under that number, so `last` moves on to it.
    events.onOrder = [&](IZorOpenOrder* o) {
      CComBSTR number;
      o->get_OrderNumber(&number);
      if (Str(number) == "ORD1") last = o;
    };
    for (const std::string& m : c.messages) Process(m);
    // The hook refers to locals of this pass through the loop, so it is taken out before they end.
    events.onOrder = nullptr;

    std::vector<std::string> fired;
    // Only lines that start with "On" are events; other journal lines are left out of the
    // comparison.
    for (const std::string& line : journal.Take())
      if (line.rfind("On", 0) == 0) fired.push_back(line);
    EXPECT_EQ(fired, c.events);
    CComPtr<IZorOpenOrder> listed = ByNumber("ORD1");
    EXPECT_EQ(bool(listed), c.listed);
    // The listed order is preferred, then the one last seen in an event. With neither, as for the
    // route that is done, nothing is compared and the row's 0, 0 are only fillers. The pointer is
    // to the live object, so the values are those after the last message.
    if (CComPtr<IZorOpenOrder> seen = listed ? listed : last) {
      LONG filled = -1, quantity = -1;
      seen->get_SharesFilled(&filled);
      seen->get_Quantity(&quantity);
      EXPECT_EQ(filled, c.filled);
      EXPECT_EQ(quantity, c.quantity);
    }
    // Rows whose order is gone leave currentEvent empty, and it is not looked at.
    if (listed) {
      CComBSTR current;
      listed->get_CurrentEvent(&current);
      EXPECT_EQ(Str(current), c.currentEvent);
    }
    LONG after[3] = {};
    account->get_TradesToday(-1, &after[0]);
    account->get_CancelsToday(-1, &after[1]);
    account->get_SharesToday(-1, &after[2]);
    EXPECT_EQ(after[0] - before[0], c.trades);
    EXPECT_EQ(after[1] - before[1], c.cancels);
    EXPECT_EQ(after[2] - before[2], c.shares);
  }
}

// An execution for an order never entered is a drop copy. The history then gets an acknowledgement
// made up from it, followed by the execution, so the order has a beginning there as well.
TEST_F(OpenOrderLifeCycle, ADropCopyIsRecordedAsAnAcknowledgementFromTheDropCopyRoute) {
  AddAccount("A:B:C:1");
  // No route is given here, which is what brings in the name "DROPCOPY"; the second report names
  // ARCA and keeps it.
  Process("E|" + kAcct + "1010=ORD7;1003=IBM;1001=10000;1002=40;1004=10.5;1014=40;1043=60");
  // An unknown account's drop copy lists nothing but is still recorded.
  Process("E|1012=X:Y:Z:9;1010=ORD8;1003=IBM;1001=10000;1002=40;1004=10.5;1013=ARCA");
  // Asserted rather than expected, since the lines below index into the records.
  ASSERT_EQ(history.records.size(), 4u);  // each 'A' copy, then the execution itself
  EXPECT_EQ(history.records[0].GetMessageType(), 'A');
  EXPECT_EQ(orderfields::Text(history.records[0], 1013), "DROPCOPY");
  EXPECT_EQ(orderfields::Text(history.records[0], 9996), "Live");
  EXPECT_EQ(orderfields::Text(history.records[0], 1002), "100");  // filled 40 and 60 left
  EXPECT_EQ(history.records[1].GetMessageType(), 'E');
  // The second report's pair starts here, although its account is unknown.
  EXPECT_EQ(history.records[2].GetMessageType(), 'A');
  EXPECT_EQ(orderfields::Text(history.records[2], 1013), "ARCA");
  EXPECT_EQ(orderfields::Text(history.records[2], 1002), "40");  // no leaves: only what was filled is known
  EXPECT_TRUE(ByNumber("ORD7"));
  EXPECT_FALSE(ByNumber("ORD8"));
  // Only ORD7 counts; the order of the unknown account was recorded but not listed.
  EXPECT_EQ(Count(), 1);
}

TEST_F(OpenOrderLifeCycle, OrdersOfAnAccountNotLoadedChangeWithoutEvents) {
  // The last argument leaves the account not yet loaded. Its orders are still kept up to date, 40
  // of 100 filled here, but the sinks hear nothing of them.
  CComPtr<IZorAccount> account = AddAccount("A:B:C:1", "5004=10000;127=1", false);
  Process(kOrder);
  Process(Fill(40));
  for (const std::string& line : journal.Take()) EXPECT_NE(line.rfind("On", 0), 0u) << line;
  CComPtr<IZorOpenOrder> order = ByNumber("ORD1");
  ASSERT_TRUE(order);
  EXPECT_EQ(Describe(order), "ORD1 40/100");
}

TEST_F(OpenOrderLifeCycle, AcknowledgementAndPriceUpdateSetTheOrdersValues) {
  AddAccount("A:B:C:1");
  // Entered without a number: "0" until the acknowledgement names it.
  Process("O|" + kAcct + "1000=T5;1003=XYZ;1001=10001;1002=50;1004=20;1007=10037;1017=19.5;1027=0.25;1013=ARCA;" +
          "1047=20260102-15:04:05");
  // With no order number yet, the token is the way to find the order.
  CComPtr<IZorOpenOrder> entered = ByToken("T5");
  ASSERT_TRUE(entered);
  CComBSTR number;
  entered->get_OrderNumber(&number);
  EXPECT_EQ(Str(number), "0");
  // The acknowledgement differs from the entry on purpose, to show which side wins. Symbol XYZ,
  // quantity 50, side 10001 and route ARCA stay as entered, against ABC, 70, 10000 and NSDQ. The
  // price goes from 20 to 20.5, and the order number, remote id, group and contracts ahead are
  // taken from the acknowledgement.
  Process("A|" + kAcct + "1000=T5;1010=ORD5;1003=ABC;1002=70;1004=20.5;1035=R9;9957=3;1098=G1;1013=NSDQ;1001=10000");
  CComPtr<IZorOpenOrder> order = ByNumber("ORD5");
  ASSERT_TRUE(order);
  // The same object, not an equal one: whoever held the order from its entry sees the acknowledged
  // values.
  EXPECT_EQ(order, entered);
  CComBSTR symbol, route, remote, group, fallback;
  LONG quantity = 0, side = 0, ahead = 0;
  double price = 0, stop = 0, trail = 0;
  VARIANT_BOOL ack = VARIANT_TRUE;
  order->get_Symbol(&symbol);
  order->get_Route(&route);
  order->get_RemoteID(&remote);
  order->get_GroupEventID(&group);
  order->get_Quantity(&quantity);
  order->get_BuySell(&side);
  order->get_ContractsAhead(&ahead);
  order->get_Price(&price);
  order->get_StopLimit(&stop);
  order->get_TrailingOffset(&trail);
  order->get_Acknowledged(&ack);
  EXPECT_EQ(Str(symbol), "XYZ");  // kept
  EXPECT_EQ(Str(route), "ARCA");
  EXPECT_EQ(quantity, 50);
  EXPECT_EQ(side, 10001);
  EXPECT_EQ(Str(remote), "R9");  // replaced
  EXPECT_EQ(Str(group), "G1");
  EXPECT_EQ(ahead, 3);
  EXPECT_EQ(price, 20.5);
  EXPECT_EQ(stop, 19.5);
  EXPECT_EQ(trail, 0.25);
  EXPECT_EQ(ack, VARIANT_TRUE);
  DATE when = 0;
  order->get_UTCDateTime(&when);
  // The acknowledgement has no 1047, so the time given at entry still stands.
  CZorDateTime expected;
  ASSERT_TRUE(expected.ParseFIXUtcTimestamp("20260102-15:04:05"));
  EXPECT_DOUBLE_EQ(when, expected.GetDATE());

  // The old "0" key went with the number: nothing stale is left behind.
  EXPECT_FALSE(ByNumber("0"));
  // A price update moves the stop price.
  Process("I|" + kAcct + "1010=ORD5;1004=19.75");
  // The update's 1004 lands in the stop price, 19.5 before, although in an order message the same
  // field is the limit price.
  order->get_StopLimit(&stop);
  EXPECT_EQ(stop, 19.75);
  // Another acknowledgement without a group falls back to "Other Orders".
  Process("S|" + kAcct + "1000=T5;1010=ORD5");
  order->get_GroupEventID(&fallback);
  EXPECT_EQ(Str(fallback), "Other Orders");
  Process("X|" + kAcct + "1010=ORD5");
  // The cancel names only the number, yet the token must stop finding the order too: both look-ups
  // and the list drop it together.
  EXPECT_FALSE(ByToken("T5"));
  EXPECT_FALSE(ByNumber("ORD5"));
  EXPECT_EQ(Count(), 0);
}

// Three XYZ orders in account one, buy, sell and buy, and one in account two let the newest-order
// search be told apart by account and by side. The same orders then serve for the index, key and
// enumerator look-ups.
TEST_F(OpenOrderLifeCycle, LookUpsFindListedOrdersOnly) {
  CComPtr<IZorAccount> one = AddAccount("A:B:C:1");
  CComPtr<IZorAccount> two = AddAccount("A:B:C:2");
  Process("O|1012=A:B:C:1;1000=T1;1010=N1;1003=XYZ;1001=10000;1002=100;1004=1;1007=10030");
  Process("O|1012=A:B:C:1;1000=T2;1010=N2;1003=XYZ;1001=10001;1002=100;1004=1;1007=10030");
  Process("O|1012=A:B:C:1;1000=T3;1010=N3;1003=XYZ;1001=10000;1002=100;1004=1;1007=10030");
  Process("O|1012=A:B:C:2;1000=T4;1010=N4;1003=XYZ;1001=10000;1002=100;1004=1;1007=10030");
  // 40 of 100 leaves N3 working, so it can still be the newest.
  Process("E|1012=A:B:C:1;1010=N3;1003=XYZ;1001=10000;1002=40;1004=1");
  // Finding nothing is no error: the call returns S_OK and leaves the pointer null, shown here as
  // "(none)".
  auto newest = [&](IZorAccount* account, const char* symbol) {
    CComPtr<IZorOpenOrder> found;
    CComBSTR bstr(symbol);
    EXPECT_EQ(orders->FindMostRecentByAcctSymbol(account, bstr, &found), S_OK);
    CComBSTR number;
    if (found) found->get_OrderNumber(&number);
    return found ? Str(number) : std::string("(none)");
  };
  EXPECT_EQ(newest(one, "XYZ"), "N3");
  // The suffix picks a side: "(B)" finds the newest buy, N3, and "(S)" the only sell, N2. A suffix
  // cut off after the bracket is taken as the sell side too, not as the plain symbol, which would
  // give N3.
  EXPECT_EQ(newest(one, "XYZ (B)"), "N3");
  EXPECT_EQ(newest(one, "XYZ (S)"), "N2");
  EXPECT_EQ(newest(one, "XYZ ("), "N2");
  EXPECT_EQ(newest(two, "XYZ"), "N4");
  // The symbol must match whole; a leading part of it finds nothing.
  EXPECT_EQ(newest(one, "XY"), "(none)");
  // 40 and 60 make the full 100, so N3 leaves the list and N1 becomes the newest buy.
  Process("E|1012=A:B:C:1;1010=N3;1003=XYZ;1001=10000;1002=60;1004=1");
  EXPECT_EQ(newest(one, "XYZ (B)"), "N1");

  EXPECT_EQ(Count(), 3);
  CComPtr<IZorOpenOrder> item;
  // Three orders remain, N1, N2 and N4, so the valid indexes are 0 to 2; one past the end and a
  // negative one are both refused.
  EXPECT_EQ(orders->get_Item(3, &item), E_INVALIDARG);
  EXPECT_EQ(orders->get_Item(-1, &item), E_INVALIDARG);
  ASSERT_EQ(orders->get_Item(1, &item), S_OK);
  EXPECT_EQ(Describe(item), "N2 0/100");
  // An empty key matches no order.
  EXPECT_FALSE(ByToken(""));
  EXPECT_FALSE(ByNumber(""));
  EXPECT_EQ(ByToken("T4"), ByNumber("N4"));

  CComPtr<IUnknown> unknown;
  ASSERT_EQ(orders->get__NewEnum(&unknown), S_OK);
  CComPtr<IEnumVARIANT> all;
  ASSERT_EQ(unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&all)), S_OK);
  // Emptied after the enumerator was made and before it is read: it must walk the orders as they
  // stood then and keep them alive meanwhile.
  collection->EmptyMap();
  std::vector<std::string> seen;
  VARIANT v;
  VariantInit(&v);
  while (all->Next(1, &v, nullptr) == S_OK) {
    CComPtr<IZorOpenOrder> o;
    v.pdispVal->QueryInterface(IID_IZorOpenOrder, reinterpret_cast<void**>(&o));
    seen.push_back(Describe(o));
    // Releases the reference that Next put into the variant; without this each pass would leak one
    // order.
    VariantClear(&v);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"N1 0/100", "N2 0/100", "N4 0/100"}));
  // The number look-up is emptied along with the list, even while the enumerator has just handed
  // out the same orders.
  EXPECT_FALSE(ByNumber("N1"));
  EXPECT_EQ(Count(), 0);
}

// Whether an order may be replaced depends on its type, on what has happened to it since entry and
// on the route's settings, and each row varies one of these.
TEST_F(OpenOrderLifeCycle, ReplaceableFollowsTypeStateAndRoute) {
  CComObject<zortest::CFakePrefs>* prefs = nullptr;
  ASSERT_EQ(CComObject<zortest::CFakePrefs>::CreateInstance(&prefs), S_OK);
  // Holds the reference that keeps the fake preferences alive for the raw pointer used below.
  CComPtr<IUnknown> hold(prefs->GetUnknown());
  prefs->routeInfo["ARCA"] = "512";  // replace allowed
  prefs->routeInfo["SLOW"] = "0";
  ASSERT_EQ(client->SetPrefs(prefs->GetUnknown()), S_OK);
  CComPtr<IZorRoutes> routes;
  ASSERT_EQ(client->get_Routes(&routes), S_OK);
  // The cast down to the class is needed to reach Add, and holds only while get_Routes hands out a
  // CZorRoutes. NOSUCH is left unadded on purpose, as the route the client does not know.
  static_cast<CZorRoutes*>(routes.p)->Add("ARCA");
  static_cast<CZorRoutes*>(routes.p)->Add("SLOW");
  AddAccount("A:B:C:1");
  // `fields` completes the order message, and the flags say what follows it. On ARCA, type 10032
  // can be replaced until it is acknowledged and type 10037 until a price update arrives, so each
  // of these types appears twice, before and after.
  struct Row {
    const char* fields;
    bool ack, priceUpdate;
    VARIANT_BOOL expected;
  } rows[] = {
      {"1007=10030;1013=ARCA", false, false, VARIANT_TRUE},
      {"1007=10030;1013=SLOW", false, false, VARIANT_FALSE},
      {"1007=10030;1013=NOSUCH", false, false, VARIANT_FALSE},
      {"1007=10031;1013=ARCA", false, false, VARIANT_FALSE},  // market
      {"1007=10035;1013=ARCA", false, false, VARIANT_FALSE},  // conditional
      {"1007=10032;1017=9;1013=ARCA", false, false, VARIANT_TRUE},
      {"1007=10032;1017=9;1013=ARCA", true, false, VARIANT_FALSE},
      {"1007=10037;1017=9;1013=ARCA", false, false, VARIANT_TRUE},
      {"1007=10037;1017=9;1013=ARCA", false, true, VARIANT_FALSE},
  };
  int n = 0;
  for (const Row& row : rows) {
    // Each row gets its own number and token, R1 with TR1 and so on, because the earlier rows'
    // orders stay listed.
    const std::string number = "R" + std::to_string(++n);
    SCOPED_TRACE(number + " " + row.fields);
    Process("O|" + kAcct + "1000=T" + number + ";1010=" + number + ";1003=XYZ;1001=10000;1002=10;1004=10;" + row.fields);
    if (row.ack) Process("A|" + kAcct + "1010=" + number + ";1002=10;1004=10");
    if (row.priceUpdate) Process("I|" + kAcct + "1010=" + number + ";1004=9.5");
    CComPtr<IZorOpenOrder> order = ByNumber(number.c_str());
    ASSERT_TRUE(order);
    VARIANT_BOOL replaceable = VARIANT_TRUE;
    EXPECT_EQ(order->get_Replaceable(&replaceable), S_OK);
    EXPECT_EQ(replaceable, row.expected);
  }
}

}  // namespace
}  // namespace openorderstest
