// Submit2 against the order test server: the multi-account flag, every
// refusal with its text and box, the position rules of sells and buys, the
// order types and option expiries as they leave on the wire, and a send
// that fails half way.
#include <gtest/gtest.h>

#include <cmath>

#include "placement_fixture.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CZorDateTime.h"
#include <zortest/log_capture.h>

namespace placementtest {
namespace {

using namespace testservers;

class Submit2Test : public PlacementSession {};

TEST_F(Submit2Test, AMultiAccountCallGivesEveryOrderOneGroupId) {
  Order first, second;
  second.account = "B;R;C;2";
  const Outcome out = Submit({first, second}, "MAT=1;MULTI=1");
  ASSERT_TRUE(out.ok) << out.text;
  auto a = NewOrder(1), b = NewOrder(2);
  ASSERT_TRUE(a && b) << server.summary();
  const std::string group = a->message.get(10055).value_or("");
  EXPECT_EQ(group.rfind("MAT-", 0), 0u) << group;
  EXPECT_GT(group.size(), 4u);
  EXPECT_EQ(b->message.get(10055), group);
  EXPECT_NE(group.substr(4), *a->message.get(11)) << "a token of its own";
  EXPECT_EQ(b->message.get(1), "B:R:C:2");
}

TEST_F(Submit2Test, ARefusalInALaterRecordSendsNothing) {
  prefs->confirmPlace = 1;
  Order refused;
  refused.route = "NOPE";
  TakeLoggedLines();
  const Outcome out = Submit({Order{}, refused, Order{}}, "MULTI=1");
  bool logged = false;
  for (const LoggedLine& line : TakeLoggedLines())
    logged |= line.severity == 3 && line.text == "Failed to submit order: Invalid route.";
  EXPECT_TRUE(logged);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.text, "Invalid route.");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to submit order: Invalid route."})
      << "no confirmation, the refusal's box";
  EXPECT_TRUE(NextOrderIs(1));
}

TEST_F(Submit2Test, ArraysItCannotTakeAreErrorsNotRefusals) {
  VARIANT_BOOL ok = VARIANT_TRUE;
  CComBSTR text;
  EXPECT_EQ(client->Submit2(nullptr, &text, &ok), E_POINTER);
  SAFEARRAY* none = nullptr;
  EXPECT_EQ(client->Submit2(&none, &text, &ok), E_POINTER);
  SAFEARRAY* strings = SafeArrayCreateVector(VT_BSTR, 0, 1);
  EXPECT_EQ(client->Submit2(&strings, &text, nullptr), E_POINTER);
  EXPECT_EQ(client->Submit2(&strings, &text, &ok), E_FAIL);
  EXPECT_EQ(ok, VARIANT_FALSE);
  SafeArrayDestroy(strings);

  EXPECT_EQ(Submit(std::vector<Order>{}).hr, DISP_E_BADINDEX);
  Order leg;
  leg.type = 10058;
  const Outcome lone = Submit(leg);
  EXPECT_EQ(lone.hr, DISP_E_BADINDEX);
  EXPECT_FALSE(lone.ok);
  EXPECT_EQ(Submit({leg, leg, leg}, "MULTI=1").hr, DISP_E_BADINDEX);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(NextOrderIs(1));
}

// ---- refusals --------------------------------------------------------------

struct RefusalCase {
  std::function<void(Order&)> change;
  std::string text;
  bool box;
  const char* flags = "";
};

TEST_F(Submit2Test, EveryRefusalHasItsTextAndItsBox) {
  const RefusalCase cases[] = {
      {[](Order& o) { o.account.clear(); }, "Invalid account.", true},
      {[](Order& o) { o.route = "NOPE"; }, "Invalid route.", true},
      {[](Order& o) { o.account = "B;R;C;3"; }, "Account not loaded.", true},
      {[](Order& o) { o.symbol = " "; }, "Invalid symbol.", true},
      {[](Order& o) { o.symbol = "+AB"; }, "Invalid symbol.", true},
      {[](Order& o) { o.side = 5; }, "Invalid buysell 5.", true},
      {[](Order& o) { o.side = 5; }, "Invalid buysell 5.", false, "MSGONLY=1"},
      {[](Order& o) { o.side = 10001; }, "You may not cross from long to short.", true},
      {[](Order& o) { o.symbol = "MSFT"; }, "You may not cross from short to long.", true},
      {[](Order& o) { o.symbol = "EUR/USD"; }, "Invalid time in force [DAY].", true},
      {[](Order& o) { o.tif = 10012; }, "Invalid time in force [10012].", true},
      {[](Order& o) { o.type = 10035; }, "Invalid ordertype 10035.", true},
      {[](Order& o) { o.type = 10035; }, "Invalid ordertype 10035.", false, "MSGONLY=1"},
      {[](Order& o) { o.symbol = "+IBMJX", o.expMonth = 13, o.expYear = 2009; }, "Invalid expiration 13/2009.",
       true},
      {[](Order& o) { o.symbol = "+IBMJX", o.pref = "1309"; }, "Invalid expiration 1309.", true},
      {[](Order& o) { o.pref = "PNP"; }, "PNP unavailable.", true},
      {[](Order& o) { o.quantity = 25001; }, "Qty warning dismissed (IBM=25001)", false},
      {[](Order& o) { o.quantity = 0; }, "Invalid  quantity.", true},
      {[](Order& o) { o.price = 0; }, "Invalid limit price.", true},
      {[](Order& o) { o.account = "B;R;C;2", o.symbol = "+IBMJX"; }, "Account not permissioned for options.", true},
      {[](Order& o) { o.type = 10032; }, "Invalid stop price.", true},
      {[](Order& o) { o.type = 10034; }, "Invalid trailing offset price.", true},
      {[](Order& o) { o.type = 10040; }, "Invalid reserve quantity.", true},
      {[](Order& o) { o.type = 10040, o.display = 100; }, "Invalid reserve quantity.", true},
      {[](Order& o) { o.type = 10066, o.display = 100; }, "Invalid reserve quantity.", true},
      {[](Order& o) { o.type = 10043, o.other = 25; }, "Invalid discretionary price.", true},
      {[](Order& o) { o.type = 10037, o.price = 26, o.other = 24; }, "Invalid trigger price.", true},
      {[](Order& o) { o.type = 10050, o.other = 26, o.other2 = 24; }, "Invalid trigger price.", true},
      {[](Order& o) { o.expire = 0.75; }, "Expire time not currently supported.", true},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.text + " " + c.flags);
    Order order;
    c.change(order);
    boxes.Clear();
    const Outcome out = Submit(order, c.flags);
    ASSERT_EQ(out.hr, S_OK);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.text, c.text);
    std::vector<std::string> shown = boxes.Texts();
    if (c.text.rfind("Qty", 0) == 0) shown.erase(shown.begin());  // the warning itself
    EXPECT_EQ(shown, c.box ? std::vector<std::string>{"Failed to submit order: " + c.text}
                           : std::vector<std::string>{});
  }
  EXPECT_TRUE(NextOrderIs(1)) << "no refused order went out";
}

TEST_F(Submit2Test, TheQuantityWarningAsksOnlyAboveItsThreshold) {
  Order order;
  order.quantity = 25000;
  ASSERT_TRUE(Submit(order).ok);
  EXPECT_TRUE(boxes.Texts().empty()) << "at the threshold no question";
  order.quantity = 25001;
  boxes.AnswerWith(IDYES);
  ASSERT_TRUE(Submit(order).ok);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Your quantity <b>[25001]</b> exceeds the currently configured quantity "
                                     "warning threshold of <b>[25000]</b>\nWould you still like to continue "
                                     "submitting this order?"});
  EXPECT_EQ(boxes.Styles().front() & (MB_TYPEMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON2);
  boxes.Clear();
  ASSERT_TRUE(Submit({order, order}, "MULTI=1").ok);
  EXPECT_TRUE(boxes.Texts().empty()) << "several orders never ask";
  auto last = NewOrder(4);
  ASSERT_TRUE(last) << server.summary();
  EXPECT_EQ(last->message.get(38), "25001");
}

TEST_F(Submit2Test, ADismissedConfirmationSendsNothingAndShowsNoFurtherBox) {
  prefs->confirmPlace = 1;
  boxes.AnswerWith(IDNO);
  const Outcome out = Submit(Order{});
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.text, "Confirmation dismissed.");
  ASSERT_EQ(boxes.Texts().size(), 1u) << "only the confirmation";
  EXPECT_EQ(boxes.Styles().front() & (MB_TYPEMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON1);
  boxes.AnswerWith(0);
  EXPECT_TRUE(NextOrderIs(1));
}

TEST_F(Submit2Test, SilentModeShowsNoBoxAndAsksNothing) {
  prefs->confirmPlace = 1;
  ASSERT_EQ(client->put_SilentMode(VARIANT_TRUE), S_OK);
  Order big;
  big.quantity = 30000;
  EXPECT_TRUE(Submit(big).ok);
  Order refused;
  refused.route = "NOPE";
  EXPECT_EQ(Submit(refused).text, "Invalid route.");
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Submit2Test, WhileAnOrderAwaitsItsAnswerTheNextIsRefusedWhenAskedTo) {
  OrderPolicy quiet;
  quiet.newOrders = NewOrderReply::Ignore;
  server.desk().setPolicy(quiet);
  ASSERT_EQ(client->put_CheckPendingMsg(VARIANT_TRUE), S_OK);
  ASSERT_TRUE(Submit(Order{}).ok);
  ASSERT_TRUE(server.desk().waitForOrder(1)) << server.summary();
  const Outcome out = Submit(Order{});
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.text, "Message pending from server.");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to submit order: Message pending from server."});

  server.desk().setPolicy(OrderPolicy{});
  ASSERT_TRUE(server.desk().accept(1));
  ASSERT_TRUE(RunUntil("OnAcknowledge 1 0/100")) << server.summary();
  EXPECT_TRUE(Submit(Order{}).ok) << "the answer cleared it";
}

TEST_F(Submit2Test, WithoutAConnectionNothingIsReady) {
  ASSERT_EQ(client->Disconnect(), S_OK);
  ASSERT_TRUE(RunUntil("OnClose"));
  const Outcome out = Submit(Order{});
  EXPECT_EQ(out.hr, S_OK);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.text, "Not ready.");
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Submit2Test, ASendThatFailsHalfWayKeepsWhatWasSent) {
  // The second order is far longer than the server takes: it closes the
  // connection abortively while the order is still being written.
  Order huge;
  huge.pref = std::string(16 * 1024 * 1024, 'A');
  const Outcome out = Submit({Order{}, huge}, "MULTI=1");
  EXPECT_FALSE(out.ok);
  auto first = NewOrder(1);
  ASSERT_TRUE(first) << server.summary();
  EXPECT_EQ(out.text, *first->message.get(11) + "|Not Connected");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to submit order: Not Connected"});
  EXPECT_EQ(server.count("D"), 1u);
}

// ---- positions -------------------------------------------------------------

struct PositionCase {
  LONG side;
  LONG quantity;
  const char* symbol;
  const char* wireSide;  // null: refused with `refusal`
  const char* refusal;
  const char* account = "B;R;C;1";  // B;R;C;4: omnibus, never checked
};

TEST_F(Submit2Test, SellsAndBuysNeverCrossThePosition) {
  const PositionCase cases[] = {
      {10001, 60, "IBM", "2", nullptr},
      {10001, 61, "IBM", nullptr, "You may not cross from long to short."},
      {10002, 61, "IBM", nullptr, "You may not cross from long to short."},
      {10001, 70, "QQQ", "2", nullptr},
      {10001, 71, "QQQ", nullptr, "You may not cross from long to short."},
      {10001, 100, "XYZ", "5", nullptr},
      {10000, 50, "MSFT", "1", nullptr},
      {10000, 51, "MSFT", nullptr, "You may not cross from short to long."},
      {10001, 10, "MSFT", "5", nullptr},
      {10001, 1, "/ESZ9", "5", nullptr},
      {10001, 100, "IBM", "2", nullptr, "B;R;C;4"},
  };
  size_t received = 0;
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " " + std::to_string(c.quantity) + " " + c.symbol);
    Order order;
    order.side = c.side, order.quantity = c.quantity, order.symbol = c.symbol, order.account = c.account;
    const Outcome out = Submit(order);
    if (!c.wireSide) {
      EXPECT_FALSE(out.ok);
      EXPECT_EQ(out.text, c.refusal);
      continue;
    }
    ASSERT_TRUE(out.ok) << out.text;
    auto sent = NewOrder(++received);
    ASSERT_TRUE(sent) << server.summary();
    EXPECT_EQ(sent->message.get(54), c.wireSide);
  }
  EXPECT_TRUE(NextOrderIs(++received));
}

class Submit2OtherLogin : public Submit2Test {
 protected:
  LONG LoginType() override { return 0; }
};

TEST_F(Submit2OtherLogin, OtherLoginsSellWhatTheyAsk) {
  Order order;
  order.side = 10001;
  ASSERT_TRUE(Submit(order).ok);
  auto sent = NewOrder(1);
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_EQ(sent->message.get(54), "2");
  EXPECT_EQ(sent->message.get(38), "100");
}

// ---- order types -----------------------------------------------------------

struct TypeCase {
  LONG type;
  std::function<void(Order&)> change;
  std::vector<std::pair<int32_t, std::string>> wire;
};

TEST_F(Submit2Test, EveryOrderTypeLeavesWithItsFields) {
  const auto stop = [](Order& o) { o.stop = 24.5; };
  const auto trail = [](Order& o) { o.other = 1.5; };
  const auto reserve = [](Order& o) { o.display = 10; };
  const auto tto = [](Order& o) { o.other = 24, o.other2 = 26; };
  const auto none = [](Order&) {};
  const TypeCase cases[] = {
      {10030, none, {{40, "2"}, {44, "25.1"}}},
      {10031, none, {{40, "1"}}},
      {10032, stop, {{40, "3"}, {99, "24.5"}}},
      {10033, stop, {{40, "4"}, {99, "24.5"}, {44, "25.1"}}},
      {10034, trail, {{40, "P"}, {211, "1.5"}}},
      {10037, [](Order& o) { o.price = 24, o.other = 26; }, {{40, "4"}, {100, "OCO"}, {99, "26"}}},
      {10038, none, {{40, "1"}, {100, "OPN"}}},
      {10039, none, {{40, "5"}}},
      {10040, reserve, {{40, "2"}, {111, "10"}}},
      {10043, [](Order& o) { o.other = 25.2; }, {{40, "2"}, {44, "25.1"}, {389, ".1"}}},
      {10044, [](Order& o) { o.display = 10, o.other = 25.2; }, {{40, "2"}, {111, "10"}, {389, ".1"}}},
      {10050, tto, {{40, "2"}, {58, "TTOLMT"}, {211, "24"}, {202, "26"}}},
      {10051, tto, {{40, "1"}, {58, "TTOMKT"}, {211, "24"}, {202, "26"}}},
      {10052, [](Order& o) { o.display = 10, o.other = 24, o.other2 = 26; },
       {{40, "2"}, {58, "TTORSV"}, {111, "10"}, {211, "24"}}},
      {10053, [](Order& o) { o.stop = 24.5, o.other = 24, o.other2 = 26; },
       {{40, "3"}, {58, "TTOSTP"}, {99, "24.5"}, {211, "24"}}},
      {10054, trail, {{40, "2"}, {58, "TRLLMT"}, {211, "1.5"}}},
      {10055, trail, {{40, "1"}, {58, "TRLMKT"}, {211, "1.5"}}},
      {10056, none, {{40, "2"}, {100, "OPN"}, {44, "25.1"}}},
      {10057, none, {{40, "B"}, {44, "25.1"}}},
      {10062, none, {{40, "P"}}},
      {10063, [](Order& o) { o.pref = "G"; }, {{40, "V"}, {18, "5"}}},
      {10063, none, {{40, "V"}, {18, "1"}}},
      {10064, [](Order& o) { o.stop = 24; }, {{40, "2"}, {58, "STPLMT"}, {99, "24"}}},
      {10065, [](Order& o) { o.stop = 24.5, o.other = 1.5; }, {{40, "3"}, {58, "TRLSTP"}, {99, "24.5"}, {211, "1.5"}}},
      {10066, reserve, {{40, "P"}, {111, "10"}}},
      {10067, [](Order& o) { o.stop = 24.5, o.other = 24, o.other2 = 26; },
       {{40, "4"}, {58, "TTOSLT"}, {99, "24.5"}, {211, "24"}, {202, "26"}}},
      {10068, [](Order& o) { o.stop = 24.5, o.other = 1.5; },
       {{40, "4"}, {58, "TRLSLT"}, {99, "24.5"}, {211, "1.5"}, {44, "25.1"}}},
  };
  size_t received = 0;
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.type);
    Order order;
    order.type = c.type;
    c.change(order);
    const Outcome out = Submit(order);
    ASSERT_TRUE(out.ok) << out.text;
    auto sent = NewOrder(++received);
    ASSERT_TRUE(sent) << server.summary();
    for (const auto& [tag, value] : c.wire) EXPECT_EQ(sent->message.get(tag), value) << "tag " << tag;
    EXPECT_EQ(sent->message.get(76), "ARCA");
  }
  for (const std::string& problem : server.problems()) ADD_FAILURE() << problem;
}

TEST_F(Submit2Test, ATwoLegOrderSendsBothLegsAsMarketOrders) {
  prefs->confirmPlace = 1;
  Order buy, sell;
  buy.type = sell.type = 10058;
  buy.account = sell.account = "B;R;C;2";
  sell.side = 10001, sell.symbol = "MSFT", sell.quantity = 200;
  const Outcome out = Submit({buy, sell});
  ASSERT_TRUE(out.ok) << out.text;
  auto a = NewOrder(1), b = NewOrder(2);
  ASSERT_TRUE(a && b) << server.summary();
  EXPECT_EQ(a->message.get(40), "1");
  EXPECT_EQ(b->message.get(40), "1");
  EXPECT_EQ(b->message.get(55), "MSFT");
  EXPECT_EQ(out.text, *a->message.get(11) + "|" + *b->message.get(11));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Buy  100 IBM plus 200 MSFT\nin account B;R;C;2?"});

  buy.account = sell.account = "B;R;C;1";
  sell.symbol = "XYZ";
  const Outcome refused = Submit({buy, sell});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.text, "Invalid buysell 10002.") << "a selling leg needs account type 6";
}

// ---- options ---------------------------------------------------------------

struct ExpiryCase {
  std::function<void(Order&)> change;
  std::optional<std::string> maturity;  // 200
  const char* putOrCall;                // 201
};

TEST_F(Submit2Test, OptionExpiriesComeFromTheRecordOrFromTheFourDigits) {
  const ExpiryCase cases[] = {
      {[](Order& o) { o.expMonth = 9, o.expYear = 2009; }, "200909", "1"},
      {[](Order& o) { o.pref = "0909"; }, "200909", "1"},
      {[](Order& o) { o.expMonth = 11, o.expYear = 2010, o.pref = "0909"; }, "201011", "1"},
      {[](Order& o) { o.expMonth = 9; }, std::nullopt, "1"},
      {[](Order& o) { o.symbol = "+IBMVX", o.pref = "1210"; }, "201012", "0"},
      // The month letter, next to last: A to L are calls, M on are puts.
      {[](Order& o) { o.symbol = "+IBMAX", o.pref = "0909"; }, "200909", "1"},
      {[](Order& o) { o.symbol = "+IBMLX", o.pref = "0909"; }, "200909", "1"},
      {[](Order& o) { o.symbol = "+IBMMX", o.pref = "0909"; }, "200909", "0"},
      {[](Order& o) { o.symbol = "+IBMXX", o.pref = "0909"; }, "200909", "0"},
  };
  size_t received = 0;
  for (const ExpiryCase& c : cases) {
    Order order;
    order.symbol = "+IBMJX";
    order.strike = 95;
    order.quantity = 10;
    c.change(order);
    SCOPED_TRACE(order.symbol + " " + order.pref + " " + std::to_string(order.expMonth));
    const Outcome out = Submit(order);
    ASSERT_TRUE(out.ok) << out.text;
    auto sent = NewOrder(++received);
    ASSERT_TRUE(sent) << server.summary();
    EXPECT_EQ(sent->message.get(200), c.maturity);
    EXPECT_EQ(sent->message.get(201), c.putOrCall);
    EXPECT_EQ(sent->message.get(202), "95");
    EXPECT_FALSE(sent->message.get(100)) << "the digits are no preferenced text";
  }
}

// ---- routes and instructions ----------------------------------------------

struct InstructionCase {
  std::function<void(Order&)> change;
  std::vector<std::pair<int32_t, std::optional<std::string>>> wire;  // nullopt: absent
};

TEST_F(Submit2Test, RoutesAndInstructionsTakeTheirFields) {
  const std::string zorx = CBrandedResources::GetZORXName();
  prefs->priceVsSpeed = 4;
  const InstructionCase cases[] = {
      {[](Order& o) { o.pref = " NSDQ "; }, {{100, "NSDQ"}}},
      {[](Order& o) { o.pref = "NS;D|Q", o.symbol = " i;b|m "; }, {{100, "NSDQ"}, {55, "IBM"}}},
      {[](Order& o) { o.pref = "NSDQ", o.type = 10031; }, {{100, std::nullopt}}},
      {[](Order& o) { o.route = " arca "; }, {{76, "ARCA"}}},
      {[&](Order& o) { o.route = zorx, o.priceVsSpeed = 7; }, {{10022, "7"}}},
      {[&](Order& o) { o.route = zorx; }, {{10022, "4"}}},
      {[](Order& o) { o.priceVsSpeed = 7; }, {{10022, std::nullopt}}},
      {[](Order& o) { o.pref = "LIQ:Risk"; }, {{58, std::nullopt}, {100, std::nullopt}}},
      {[](Order& o) { o.symbol = "EUR/USD", o.quantity = 10000, o.tif = 10008, o.pref = "PNP", o.price = 1.08; },
       {{18, "6"}, {100, std::nullopt}}},
  };
  size_t received = 0;
  for (const InstructionCase& c : cases) {
    Order order;
    c.change(order);
    SCOPED_TRACE(order.route + " " + order.pref);
    const Outcome out = Submit(order);
    ASSERT_TRUE(out.ok) << out.text;
    auto sent = NewOrder(++received);
    ASSERT_TRUE(sent) << server.summary();
    for (const auto& [tag, value] : c.wire) EXPECT_EQ(sent->message.get(tag), value) << "tag " << tag;
  }
  prefs->priceVsSpeed = 15;
  Order outside;
  outside.route = zorx, outside.priceVsSpeed = 11;
  ASSERT_TRUE(Submit(outside).ok);
  auto sent = NewOrder(++received);
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_FALSE(sent->message.get(10022)) << "no level within 0-10";
}

TEST_F(Submit2Test, ForexStopsTradeThroughWhenThePreferenceSaysSo) {
  Order order;
  order.symbol = "EUR/USD", order.quantity = 10000, order.tif = 10008, order.price = 1.08;
  ASSERT_TRUE(Submit(order).ok);
  prefs->forexStopMethod = static_cast<enumStopMethod>(1);
  ASSERT_TRUE(Submit(order).ok);
  auto first = NewOrder(1), second = NewOrder(2);
  ASSERT_TRUE(first && second) << server.summary();
  EXPECT_FALSE(first->message.get(18));
  EXPECT_EQ(second->message.get(18), "w");
}

TEST_F(Submit2Test, TriggerTimesLeaveAsEasternTimestamps) {
  const DATE today = std::floor(CZorDateTime::GetTickCount());
  Order order;
  order.activate = 0.75;  // a time of day: today's
  ASSERT_TRUE(Submit(order).ok);
  Order vwap;
  vwap.type = 10063;
  vwap.activate = today + 1.5;
  vwap.expire = today + 1.75;
  ASSERT_TRUE(Submit(vwap).ok);
  auto first = NewOrder(1), second = NewOrder(2);
  ASSERT_TRUE(first && second) << server.summary();
  EXPECT_EQ(first->message.get(168), CZorDateTime::FormatFIXEasternTimestamp(today + 0.75));
  EXPECT_FALSE(first->message.get(126));
  EXPECT_EQ(second->message.get(168), CZorDateTime::FormatFIXEasternTimestamp(today + 1.5));
  EXPECT_EQ(second->message.get(126), CZorDateTime::FormatFIXEasternTimestamp(today + 1.75));
  const std::vector<std::string> log = SubmissionLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find(",1032=" + *second->message.get(168) + "^1046=" + *second->message.get(126) + ","),
            std::string::npos)
      << log[1];
}

TEST_F(Submit2Test, EachSentOrderIsLoggedWithItsTagAndQuote) {
  quotes.quotes["IBM"] = {25.0, 24.9, 25.2};
  Order market;
  market.type = 10031, market.price = 0, market.condType = 3;
  ASSERT_TRUE(Submit({Order{}, market}, "MULTI=1").ok);
  Order refused;
  refused.route = "NOPE";
  EXPECT_FALSE(Submit(refused).ok);
  EXPECT_TRUE(Submit(Order{}, "MSGONLY=1").ok);
  auto limit = NewOrder(1);
  ASSERT_TRUE(limit) << server.summary();
  const std::string tag = *limit->message.get(10016);
  EXPECT_EQ(SubmissionLog(),
            (std::vector<std::string>{
                "S,10000,100,IBM,25.1,0,10011,0,10030,10046,0,B;R;C;1,ARCA,,0,0,,0,0,0," + tag + ",24.9,25.2",
                "S,10000,100,IBM,25.2,0,10011,0,10031,10046,0,B;R;C;1,ARCA,,0,0,,0,0,3,-11,24.9,25.2"}))
      << "a market order logs its reference price; refused and message-only orders are not logged";
}

TEST_F(Submit2Test, ASellWithoutAPositionIsSoldShortAndSaysSo) {
  TakeLoggedLines();
  Order order;
  order.side = 10001, order.symbol = "XYZ";
  ASSERT_TRUE(Submit(order).ok);
  bool said = false;
  for (const LoggedLine& line : TakeLoggedLines())
    said |= line.severity == 3 && line.text == "No position in XYZ: auto-converting Sell to Sell Short";
  EXPECT_TRUE(said);
}

TEST_F(Submit2Test, SubmitTakesOneOrderAsArguments) {
  CComBSTR symbol(L"IBM"), route(L"arca"), pref(L"NSDQ"), text(L"MSGONLY=0");
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(client->Submit(10000, 300, symbol, 25.1, 0, 10011, 0, 10030, 10046, 0, Account("B;R;C;1"), route, pref,
                           0, 0, 0, 0, 0, 0, 0, 0, -1, &text, &ok),
            S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE) << Utf8(text);
  auto sent = NewOrder(1);
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_EQ(sent->message.get(11), Utf8(text));
  EXPECT_EQ(sent->message.get(38), "300");
  EXPECT_EQ(sent->message.get(100), "NSDQ");
  EXPECT_EQ(sent->message.get(76), "ARCA");

  CComBSTR flags(L"MSGONLY=1");
  ASSERT_EQ(client->Submit(10000, 300, symbol, 25.1, 0, 10011, 0, 10030, 10046, 0, Account("B;R;C;1"), route, pref,
                           0, 0, 0, 0, 0, 0, 0, 0, -1, &flags, &ok),
            S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_EQ(Utf8(flags),
            client->FormatStandardConfirm(10000, 300, "IBM", 10011, "25.10 Limit", "ARCA", " with NSDQ"));
  EXPECT_TRUE(NextOrderIs(2));
}

class Submit2ForexDay : public Submit2Test {
 protected:
  void BeforeClient() override {
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    ASSERT_TRUE(reg.SetDWORD("AllowFXDayTIF", 1));
  }
};

// DAY+ stays refused for forex, and a forex DAY order leaves as DAY on
// either side of 16:00 Eastern on a route that does not turn DAY into DAY+.
TEST_F(Submit2ForexDay, ForexTakesDayWhenTheSettingAllowsIt) {
  const struct Row {
    Instant instant;
    const char* route;
  } rows[] = {{kJustBeforeFour, "ARCA"}, {kJustBeforeFour, "INET"}, {kFour, "INET"}};
  size_t n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.instant.at) + " " + row.route);
    SetWall(row.instant.wallUnixMs);
    Order order;
    order.symbol = "EUR/USD", order.quantity = 10000, order.price = 1.08, order.route = row.route;
    const Outcome day = Submit(order);
    EXPECT_TRUE(day.ok) << day.text;
    order.tif = 10009;
    const Outcome dayPlus = Submit(order);
    EXPECT_EQ(dayPlus.text, "Invalid time in force [DAY+].");
    auto sent = NewOrder(++n);
    ASSERT_TRUE(sent) << server.summary();
    EXPECT_EQ(sent->message.get(11), day.text);
    EXPECT_EQ(sent->message.get(59), "0");
    EXPECT_EQ(sent->message.get(76), row.route);
  }
}

class Submit2Admin : public Submit2Test {
 protected:
  LONG LoginType() override { return 30023; }
};

TEST_F(Submit2Admin, AnAdministratorsRiskLiquidationIsMarked) {
  Order order;
  order.pref = "LIQ:Risk";
  ASSERT_TRUE(Submit(order).ok);
  auto sent = NewOrder(1);
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_EQ(sent->message.get(58), "LIQ:Risk");
  EXPECT_FALSE(sent->message.get(100));
}

}  // namespace
}  // namespace placementtest
