// Submit2's texts against the order test server: what the option flags
// send and return, the confirmation assembled from the builders' texts, and
// concurrent callers each with their own confirmation.
#include <gtest/gtest.h>

#include <thread>

#include "BstrHelpers.h"
#include "placement_fixture.h"
#include "zorcommon/CHookedMsgBox.h"

namespace placementtest {
namespace {

using namespace testservers;

class Submit2Texts : public PlacementSession {
 protected:
  // The standard text of the fixture's limit order as the builder makes it.
  std::string LimitText(LONG quantity = 100, const char* symbol = "IBM") {
    return client->FormatStandardConfirm(10000, quantity, symbol, 10011, "25.10 Limit", "ARCA", "");
  }
};

// ---- flags -----------------------------------------------------------------

struct FlagsCase {
  const char* flags;  // null: no message string at all
  size_t records;
  size_t sent;        // orders that reach the server, the first ones
  bool confirmBox;    // one confirmation box
  bool textIsConfirmation;
};

TEST_F(Submit2Texts, TheFlagsDecideWhatIsSentAndWhatComesBack) {
  prefs->confirmPlace = 1;
  const FlagsCase cases[] = {
      {nullptr, 1, 1, true, false},       {"", 1, 1, true, false},
      {"MSGONLY=1", 1, 0, false, true},   {"MSGONLY=0", 1, 1, true, false},
      {"BSKT=1", 1, 1, true, false},      {"", 3, 1, true, false},
      {"MULTI=1", 3, 3, true, false},     {"MSGONLY=1;MULTI=1", 3, 0, false, true},
  };
  size_t received = 0;
  for (const FlagsCase& c : cases) {
    SCOPED_TRACE(std::string(c.flags ? c.flags : "(null)") + " records=" + std::to_string(c.records));
    std::vector<Order> orders(c.records);
    for (size_t i = 0; i < c.records; ++i) orders[i].quantity = static_cast<LONG>(100 + i);
    boxes.Clear();
    const Outcome out = Submit(orders, c.flags);
    ASSERT_EQ(out.hr, S_OK);
    EXPECT_TRUE(out.ok) << out.text;
    EXPECT_EQ(boxes.Texts().size(), c.confirmBox ? 1u : 0u);
    std::string tokens;
    for (size_t i = 0; i < c.sent; ++i) {
      auto sent = NewOrder(++received);
      ASSERT_TRUE(sent) << server.summary();
      EXPECT_EQ(sent->message.get(38), std::to_string(100 + i)) << "in array order";
      tokens += (i ? "|" : "") + *sent->message.get(11);
    }
    if (c.textIsConfirmation) {
      std::string expected = LimitText(100);
      for (size_t i = 1; i < c.records; ++i) expected += "\n" + LimitText(static_cast<LONG>(100 + i));
      EXPECT_EQ(out.text, expected);
    } else if (c.flags) {
      EXPECT_EQ(out.text, tokens);
    }
    boxes.Clear();
    ASSERT_TRUE(NextOrderIs(++received)) << "nothing else was sent";
  }
}

// ---- concurrency -----------------------------------------------------------

TEST_F(Submit2Texts, ConcurrentCallersEachConfirmAndGetTheirOwnText) {
  prefs->confirmPlace = 1;
  constexpr int kThreads = 6, kRounds = 5;
  std::vector<std::vector<Outcome>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      for (int r = 0; r < kRounds; ++r) {
        Order order;
        order.quantity = 100 + t;
        order.symbol = "SYM" + std::to_string(t);
        results[t].push_back(Submit(order, t % 2 ? "MSGONLY=1" : ""));
      }
      CoUninitialize();
    });
  for (std::thread& thread : threads) thread.join();

  std::vector<std::string> shown = boxes.Texts();
  for (int t = 0; t < kThreads; ++t) {
    const std::string own = LimitText(100 + t, ("SYM" + std::to_string(t)).c_str());
    for (const Outcome& out : results[t]) {
      ASSERT_TRUE(out.ok) << out.text;
      if (t % 2) EXPECT_EQ(out.text, own);
      else EXPECT_EQ(out.text.find('|'), std::string::npos) << out.text;
    }
    if (t % 2 == 0) {
      EXPECT_EQ(std::count(shown.begin(), shown.end(), own + "\nin account B;R;C;1?"), kRounds) << own;
    }
  }
  EXPECT_EQ(shown.size(), static_cast<size_t>(kThreads / 2 * kRounds));
  for (size_t n = 1; n <= kThreads / 2 * kRounds; ++n) ASSERT_TRUE(NewOrder(n)) << server.summary();
}

// ---- confirmations ---------------------------------------------------------

struct ConfirmCase {
  std::vector<Order> orders;
  const char* flags;
  std::string text;
};

Order Changed(std::function<void(Order&)> change) {
  Order order;
  change(order);
  return order;
}

TEST_F(Submit2Texts, TheConfirmationIsAssembledFromTheRecordsTexts) {
  prefs->confirmPlace = 1;
  Order second = Changed([](Order& o) { o.account = "B;R;C;2", o.quantity = 200; });
  Order third = Changed([](Order& o) { o.quantity = 300; });
  const ConfirmCase cases[] = {
      {{Order{}}, "", "Buy 100 IBM DAY at 25.10 Limit on ARCA\nin account B;R;C;1?"},
      {{Changed([](Order& o) { o.pref = "NSDQ"; })}, "",
       "Buy 100 IBM DAY at 25.10 Limit on ARCA with NSDQ\nin account B;R;C;1?"},
      {{Order{}, third}, "MULTI=1",
       "Buy 100 IBM DAY at 25.10 Limit on ARCA\nBuy 300 IBM DAY at 25.10 Limit on ARCA\nin account B;R;C;1?"},
      {{Order{}, second, third}, "MAT=1;MULTI=1",
       "<b>Place the following MAT order?</b>\n\nBuy IBM DAY at 25.10 Limit on ARCA.\n\n<lb>100 in account "
       "B;R;C;1\n200 in account B;R;C;2\n300 in account B;R;C;1</lb>"},
      {{Changed([](Order& o) { o.type = 10054, o.other = 1.5; })}, "",
       "Place the following order?\n\nBuy 100 IBM DAY at 25.10 Limit on ARCA\nwith Auto-closing Trailing Stop (1.50 "
       "trailing offset)\nin account B;R;C;1."},
      {{Changed([](Order& o) { o.type = 10064, o.stop = 24; })}, "",
       "Place the following order?\n\nBuy 100 IBM DAY at 25.10 Limit on ARCA\nwith Auto-closing Stop Market (24.00 "
       "stop)\nin account B;R;C;1."},
      {{Changed([](Order& o) { o.type = 10054, o.other = 1.5; }), second}, "MAT=1;MULTI=1",
       "<b>Place the following MAT order?</b>\n\nBuy IBM DAY at 25.10 Limit on ARCA\nwith Auto-closing Trailing "
       "Stop (1.50 trailing offset).\n\n<lb>100 in account B;R;C;1\n200 in account B;R;C;2</lb>"},
      {{Changed([](Order& o) { o.type = 10062; })}, "", "Buy 100 IBM DAY Pegged on ARCA\nin account B;R;C;1?"},
      {{Changed([](Order& o) { o.type = 10066, o.display = 10; })}, "",
       "Buy 100 IBM DAY Pegged Reserve (showing 10) on ARCA\nin account B;R;C;1?"},
      {{Changed([](Order& o) { o.type = 10037, o.price = 24, o.other = 26; })}, "",
       "Place the following order?\n\nBuy 100 IBM DAY (not held) at Market on ARCA\nwhen IBM trades at or below "
       "24.00 or at or above 26.00\nin account B;R;C;1."},
      {{Changed([](Order& o) { o.type = 10037, o.price = 24, o.other = 26; }),
        Changed([](Order& o) { o.type = 10037, o.price = 24, o.other = 26, o.account = "B;R;C;2"; })},
       "MAT=1;MULTI=1",
       "<b>Place the following MAT Threshold Triggered Order:</b>\n\nBuy IBM DAY (not held) at Market on ARCA\nwhen "
       "IBM trades at or below 24.00 or at or above 26.00.\n\n<lb>100 in account B;R;C;1\n100 in account "
       "B;R;C;2</lb>"},
      {{Changed([](Order& o) { o.type = 10050, o.other = 24, o.other2 = 26; })}, "",
       "Place the following order?\n\nBuy 100 IBM DAY at 25.10 Limit\nwith Auto-closing Threshold Triggered "
       "Order:\nSell 100 IBM DAY (not held) at Market on ARCA\nwhen IBM trades at or below 24.00 or at or above "
       "26.00\nin account B;R;C;1."},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.text);
    boxes.Clear();
    const Outcome out = Submit(c.orders, c.flags);
    ASSERT_TRUE(out.ok) << out.text;
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(boxes.Styles().front() & (MB_TYPEMASK | MB_DEFMASK), MB_YESNO | MB_DEFBUTTON1);
  }
}

TEST_F(Submit2Texts, TimesAndMessageOnlyTextsAsTheyStand) {
  prefs->confirmPlace = 1;
  Order timed;
  timed.activate = 0.75;
  ASSERT_TRUE(Submit(timed).ok);
  auto sent = NewOrder(1);
  ASSERT_TRUE(sent) << server.summary();
  const std::string at = GetDisplayTimeFromFixETDateTime(*sent->message.get(168));
  ASSERT_FALSE(at.empty());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Buy 100 IBM DAY at 25.10 Limit on ARCA (activating at " + at +
                                                    ")\nin account B;R;C;1?"});
  boxes.Clear();
  const Outcome only = Submit(Order{}, "MSGONLY=1");
  EXPECT_TRUE(only.ok);
  EXPECT_EQ(only.text, "Buy 100 IBM DAY at 25.10 Limit on ARCA") << "no question and no account";
  EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace
}  // namespace placementtest
