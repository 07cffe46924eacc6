// Closing positions against the order test server: the closing order of a
// whole, partial, short, option, forex, multi-leg and omnibus position; the
// texts of a close that cannot be placed; several positions with one
// confirmation; closes on several threads at once.
#include <gtest/gtest.h>

#include <zortest/event.h>

#include <atomic>
#include <functional>
#include <thread>

#include "CClosePartDlg.h"
#include "closing_fixture.h"

namespace closingtest {
namespace {

using zortest::Event;

class Closing : public ClosingSession {};

// Closing orders are DAY orders, so those on ARCA leave as DAY+ from 16:00
// Eastern; the option's route and the forex order's GTC stay as they are.
TEST_F(Closing, ClosingOrdersAreMarketOrdersForTheCloseableQuantityOnTheClosingRoute) {
  struct Case {
    const char* account;
    const char* symbol;
    // A quantity above the closeable one is cut down to it: 200 of QQQ still sends 70, while 50 is
    // sent as it is.
    LONG partial;  // 0: Close
    const char* quantity;
    const char* side;
    const char* route;
    const char* tif;          // until 15:59:59 Eastern
    const char* tifFromFour;  // from 16:00
  };
  // QQQ is 100 long with 30 already in a pending sale, hence 70 to close. The routes follow from
  // each quote's market through the fixture's closingRoutes: NASDAQ to ARCA, OPRA to INET, FX to
  // REDI.
  const Case cases[] = {
      {"B;R;C;1", "QQQ", 0, "70", "2", "ARCA", "0", "1"},      // 100 long, 30 pending sale
      {"B;R;C;1", "QQQ", 200, "70", "2", "ARCA", "0", "1"},
      {"B;R;C;1", "QQQ", 50, "50", "2", "ARCA", "0", "1"},
      {"B;R;C;1", "MSFT", 0, "50", "1", "ARCA", "0", "1"},     // short: a buy
      {"B;R;C;1", "+IBMAX", 0, "5", "2", "INET", "0", "0"},   // strike and expiry from the quote
      {"B;R;C;1", "EUR/USD", 0, "20000", "2", "REDI", "G", "G"},
      {"B;R;C;1", "IBMCC", 0, "10", "2", "ARCA", "0", "1"},   // multi-leg: by its symbol
  };
  // Counts orders across both instants: the seven cases run twice, so the last order checked is
  // number 14.
  size_t n = 0;
  for (const placementtest::Instant& instant : placementtest::kEitherSideOfFour) {
    SetWall(instant.wallUnixMs);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(instant.at) + " " + c.symbol + " " + std::to_string(c.partial));
      CComPtr<IZorPosition> position = Position(c.account, c.symbol);
      ASSERT_TRUE(position);
      VARIANT_BOOL ok = VARIANT_FALSE;
      // Both calls must return S_OK; whether an order was placed is told by ok alone.
      ASSERT_EQ(c.partial ? position->ClosePartial(c.partial, &ok) : position->Close(&ok), S_OK);
      EXPECT_NE(ok, VARIANT_FALSE);
      auto sent = NewOrder(++n);
      ASSERT_TRUE(sent) << server.summary();
      // The numbers are message tags: 55 symbol, 38 quantity, 54 side ("1" buys, "2" sells), 40
      // order type, 76 route and 59 time in force.
      EXPECT_EQ(sent->message.get(55), c.symbol);
      EXPECT_EQ(sent->message.get(38), c.quantity);
      EXPECT_EQ(sent->message.get(54), c.side);
      EXPECT_EQ(sent->message.get(40), "1");
      EXPECT_EQ(sent->message.get(76), c.route);
      EXPECT_EQ(sent->message.get(59), instant.fromFour ? c.tifFromFour : c.tif);
      if (std::string(c.symbol) == "+IBMAX") {
        EXPECT_EQ(sent->message.get(202), "105");
        // Year and month are joined with the month padded to two digits: 2027 and 1 give 202701.
        EXPECT_EQ(sent->message.get(200), "202701");
      }
    }
  }
  // The place confirmation is not switched on in this test, so a close that succeeds shows no box
  // at all.
  EXPECT_TRUE(boxes.Texts().empty());
  // Just the first wait is checked: the first case closes QQQ and allows its quote 2000 ms.
  EXPECT_EQ(closingQuotes.Waits().front(), "QQQ 2000");
}

TEST_F(Closing, TheConfirmationTextIsTheCallsOwnAndNothingIsSent) {
  const Outcome out = ConfirmText(Position("B;R;C;1", "QQQ"));
  EXPECT_EQ(out.hr, S_OK);
  EXPECT_TRUE(out.ok);
  // 70 is the closeable quantity, not the 100 held, so the text names what an order would really
  // carry.
  EXPECT_NE(out.text.find("70"), std::string::npos) << out.text;
  EXPECT_NE(out.text.find("QQQ"), std::string::npos) << out.text;
  // The next order still being the first shows that building the text sent nothing.
  EXPECT_TRUE(NextOrderIs(1));
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(Closing, AFlatPositionClosesNothingQuietly) {
  CComPtr<IZorPosition> flat = Position("B;R;C;1", "DELL");
  ASSERT_TRUE(flat);
  // Starts as true, so the false expected below must have been written by the call.
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(flat->ClosePartial(10, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  // The reason for the quiet refusal can still be had by asking for the confirmation text.
  const Outcome out = ConfirmText(flat);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.text, "Insufficient net position in DELL");
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(NextOrderIs(1));
}

// Each case takes the same refusal along two ways: GetClosingConfirmMsg returns the text and shows
// no box, then Close shows exactly that text in one box. Both return the reason as text, not as a
// failing HRESULT.
TEST_F(Closing, ACloseThatCannotBePlacedSaysWhyInABoxOrInItsText) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* text;
  };
  const Case cases[] = {
      {"no market",
       [this] {
         Quote q;
         q.market.clear();
         closingQuotes.Set("QQQ", q);
       },
       "Unable to close position in QQQ: Market unknown."},
      {"no closing route",
       [this] {
         Quote q;
         q.market = "AMEX";
         closingQuotes.Set("QQQ", q);
       },
       "Unable to close position in QQQ. \nPlease check your closing route for [AMEX] in Order Entry preferences."},
      {"unknown closing route", [this] { prefs->closingRoutes["NASDAQ"] = "NOPE"; },
       "Unable to close position in QQQ: Closing route NOPE unavailable.\nPlease check your closing route in Order "
       "Entry preferences."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list of boxes is compared as a whole below, so what the previous case left must go
    // first.
    boxes.Clear();
    c.arrange();
    CComPtr<IZorPosition> position = Position("B;R;C;1", "QQQ");
    const Outcome asked = ConfirmText(position);
    EXPECT_FALSE(asked.ok);
    EXPECT_EQ(asked.text, c.text);
    EXPECT_TRUE(boxes.Texts().empty());
    VARIANT_BOOL ok = VARIANT_TRUE;
    // A close that cannot be placed is still S_OK; ok turns false and the box gives the reason.
    EXPECT_EQ(position->Close(&ok), S_OK);
    EXPECT_EQ(ok, VARIANT_FALSE);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
    // Puts back both things a case may have changed, the quote and the route, so that the next
    // case fails for its own reason only.
    closingQuotes.Set("QQQ", Quote{});
    prefs->closingRoutes["NASDAQ"] = "ARCA";
  }
  EXPECT_TRUE(NextOrderIs(1));
}

class ClosingWithoutQuote : public ClosingSession {};

TEST_F(ClosingWithoutQuote, AMissingOrRefusedQuoteIsABoxUnlessSilentOrAskedForTheText) {
  CComPtr<IZorPosition> position = Position("B;R;C;1", "IBM");
  // Lists no symbols, so each wait returns S_OK with the record left unfilled. That is the missing
  // quote; the refused one comes further down with the other quote server.
  ClosingQuotes none;
  ASSERT_EQ(client->SetQuotes(&none), S_OK);
  const std::string text = "Unable to close position in IBM: Quote unavailable.";
  const Outcome asked = ConfirmText(position);
  EXPECT_FALSE(asked.ok);
  EXPECT_EQ(asked.text, text);
  EXPECT_TRUE(boxes.Texts().empty());
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(position->Close(&ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{text});
  ASSERT_EQ(client->put_SilentMode(VARIANT_TRUE), S_OK);
  EXPECT_EQ(position->Close(&ok), S_OK);
  // Still the one box from the Close before: in silent mode the refusal adds none.
  EXPECT_EQ(boxes.Texts().size(), 1u);
  // One wait each for the text, the Close with a box and the silent Close. A missing quote is
  // asked for anew each time, not remembered.
  EXPECT_EQ(none.Waits(), (std::vector<std::string>{"IBM 2000", "IBM 2000", "IBM 2000"}));
  ASSERT_EQ(client->put_SilentMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->SetQuotes(&quotes), S_OK);  // refuses every wait
  EXPECT_EQ(ConfirmText(position).text, text);
  // The local quote server ends with this test, so the client is given the fixture's own again.
  ASSERT_EQ(client->SetQuotes(&closingQuotes), S_OK);
}

TEST_F(Closing, AnAccountsPositionsCloseWithOneConfirmationInSymbolOrder) {
  prefs->confirmPlace = 1;
  // Switched on to show that the pending check adds no box of its own: one box is expected for the
  // two orders.
  ASSERT_EQ(client->put_CheckPendingMsg(VARIANT_TRUE), S_OK);
  EXPECT_EQ(CloseAll("B;R;C;2"), S_OK);
  const std::vector<std::string> texts = boxes.Texts();
  ASSERT_EQ(texts.size(), 1u);
  // A find from position 0 that returns 0 means that the text starts with this.
  EXPECT_EQ(texts[0].rfind("<b>Place the following closing orders?</b>\n\n<lb>", 0), 0u) << texts[0];
  const size_t aaa = texts[0].find("AAA"), zzz = texts[0].find("ZZZ");
  // The account lists ZZZ before AAA, so this order can only come from the sorting. A missing AAA
  // would fail here too, since npos is not less than anything.
  EXPECT_LT(aaa, zzz) << texts[0];
  // The line break after the account shows that a second entry follows on a line of its own.
  EXPECT_NE(texts[0].find(" in account B;R;C;2\n"), std::string::npos) << texts[0];
  auto first = NewOrder(1), second = NewOrder(2);
  ASSERT_TRUE(first && second) << server.summary();
  EXPECT_EQ(first->message.get(55), "AAA");
  // AAA is 10 long and is sold; ZZZ is 20 short and is bought back, hence side "1" below.
  EXPECT_EQ(first->message.get(54), "2");
  EXPECT_EQ(second->message.get(55), "ZZZ");
  EXPECT_EQ(second->message.get(54), "1");
  // The single orders go out unasked because of the close mode passed along, not because the
  // user's preference is switched off for a while.
  EXPECT_EQ(prefs->confirmPlace, 1);
}

TEST_F(Closing, FailingPositionsAreListedFirstAndTheRestConfirmedAfter) {
  prefs->confirmPlace = 1;
  // Has a quote for AAA alone, so of the account's two positions ZZZ is the one that fails.
  ClosingQuotes partial;
  partial.Set("AAA", Quote{});
  ASSERT_EQ(client->SetQuotes(&partial), S_OK);
  EXPECT_EQ(CloseAll("B;R;C;2"), S_OK);
  const std::vector<std::string> texts = boxes.Texts();
  ASSERT_EQ(texts.size(), 2u);
  // One failure gives the singular "order". The question at the end is there because AAA can still
  // be placed.
  EXPECT_EQ(texts[0],
            "<b>Unable to place the following closing order:</b>\n\n<lb>Account B;R;C;2 - Unable to close position in "
            "ZZZ: Quote unavailable.</lb>\n\nDo you wish to continue?");
  // The second box speaks of one order as well: ZZZ has dropped out and is not offered again.
  EXPECT_EQ(texts[1].rfind("<b>Place the following closing order?</b>", 0), 0u) << texts[1];
  auto sent = NewOrder(1);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->message.get(55), "AAA");
  // Number 2 is still free, so AAA was the only order sent.
  EXPECT_TRUE(NextOrderIs(2));
  ASSERT_EQ(client->SetQuotes(&closingQuotes), S_OK);
}

TEST_F(Closing, OnlyFailuresOrNothingToCloseShowOneBoxAndPlaceNothing) {
  ClosingQuotes none;
  ASSERT_EQ(client->SetQuotes(&none), S_OK);
  EXPECT_EQ(CloseAll("B;R;C;2"), S_OK);
  EXPECT_EQ(CloseAll("B;R;C;4"), S_OK);  // the omnibus account holds nothing yet
  const std::vector<std::string> texts = boxes.Texts();
  ASSERT_EQ(texts.size(), 2u);
  // Two failures give the plural and one line each, in symbol order. The question whether to
  // continue is missing, as nothing is left to continue with.
  EXPECT_EQ(texts[0],
            "<b>Unable to place the following closing orders:</b>\n\n<lb>Account B;R;C;2 - Unable to close position "
            "in AAA: Quote unavailable.\nAccount B;R;C;2 - Unable to close position in ZZZ: Quote unavailable.</lb>");
  EXPECT_EQ(texts[1], "Nothing to close.");
  // The box offers OK alone, since no answer could change the outcome.
  EXPECT_EQ(boxes.Styles()[0] & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  ASSERT_EQ(client->SetQuotes(&closingQuotes), S_OK);
  EXPECT_TRUE(NextOrderIs(1));
}

TEST_F(Closing, ElementsThatAreNeitherAccountNorPositionPlaceNothing) {
  CComPtr<IZorPositions> positions;
  client->get_Positions(&positions);
  // The null account travels as an empty array element and is refused there.
  EXPECT_EQ(positions->CloseAll(nullptr), E_INVALIDARG);
  CComPtr<IZorPositionsPriv> priv;
  ASSERT_EQ(positions->QueryInterface(IID_IZorPositionsPriv, reinterpret_cast<void**>(&priv)), S_OK);
  // A valid position comes first and a routes object second, to show that the valid one is not
  // closed before the bad one is found.
  SAFEARRAY* items = SafeArrayCreateVector(VT_DISPATCH, 0, 2);
  LONG i = 0;
  CComPtr<IZorPosition> qqq = Position("B;R;C;1", "QQQ");
  SafeArrayPutElement(items, &i, static_cast<IDispatch*>(qqq.p));
  i = 1;
  CComPtr<IZorRoutes> routes;
  client->get_Routes(&routes);
  SafeArrayPutElement(items, &i, static_cast<IDispatch*>(routes.p));
  // Refused while the positions are being gathered, which is before any box or order.
  EXPECT_EQ(priv->Close(items), E_INVALIDARG);
  SafeArrayDestroy(items);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(NextOrderIs(1));
}

TEST_F(Closing, AnOmnibusSidePositionClosesItsSymbol) {
  testservers::DropCopy copy;
  // The server's messages write accounts with colons, the client's side with semicolons: B:R:C:4
  // here is B;R;C;4 below.
  copy.account = "B:R:C:4";
  copy.symbol = "XYZ";
  copy.quantity = 40;
  copy.price = 20;
  server.desk().dropCopy(copy);
  // The position exists only once the copy has been processed; looking it up sooner would give a
  // null pointer to call Close on.
  ASSERT_TRUE(RunUntil("OnPositionAdded B;R;C;4 XYZ (B) 40")) << ::testing::PrintToString(journal.Lines());
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The listed name carries the side, "XYZ (B)", but the order must go out under the bare symbol
  // XYZ.
  ASSERT_EQ(Position("B;R;C;4", "XYZ (B)")->Close(&ok), S_OK);
  EXPECT_NE(ok, VARIANT_FALSE);
  auto sent = NewOrder(1);
  ASSERT_TRUE(sent) << server.summary();
  EXPECT_EQ(sent->message.get(55), "XYZ");
  EXPECT_EQ(sent->message.get(38), "40");
  EXPECT_EQ(sent->message.get(54), "2");
}

// A box that waits until the test answers it.
class HeldBoxes : public IZorMessageBoxDriver {
 public:
  // The driver is one for the whole process, so this object must outlive each box it is to answer;
  // the destructor takes it out again.
  HeldBoxes() { ZorSetMessageBoxDriver(this); }
  ~HeldBoxes() override { ZorSetMessageBoxDriver(nullptr); }
  int Answer(const ZorMessageBoxRequest&) override {
    // Signals before it waits, so the test knows that the box is up and the close is under way
    // before it goes on.
    shown.Set();
    answer.Wait();
    return IDYES;
  }
  bool DoNotShowAgain(const ZorMessageBoxRequest&) override { return false; }
  Event shown, answer;
};

TEST_F(Closing, WhileAConfirmationWaitsPositionsUpdateAndASecondCloseIsRefused) {
  prefs->confirmPlace = 1;
  // Starts as a failure, so S_OK at the end can only come from the closing thread.
  std::atomic<HRESULT> first{E_FAIL};
  HeldBoxes held;
  std::thread closer([&] {
    // COM is initialised per thread, so the new thread does it for itself before it touches an
    // interface.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    first = CloseAll("B;R;C;2");
    CoUninitialize();
  });
  ASSERT_TRUE(held.shown.Wait());
  // Another account is refused too: the close in progress is a state of the whole collection, not
  // of one account.
  EXPECT_EQ(CloseAll("B;R;C;1"), E_UNEXPECTED);
  testservers::OrderPosition update;
  update.symbol = "AAA";
  update.overnight = 15;
  server.send(testservers::ordermsg::position("B:R:C:2", update));
  // The update gets through while the box is still unanswered. If the closing held the
  // collection's lock during the box, this would never arrive.
  EXPECT_TRUE(RunUntil("OnPositionUpdated B;R;C;2 AAA 15"));
  held.answer.Set();
  closer.join();
  EXPECT_EQ(first.load(), S_OK);
  auto sent = NewOrder(1);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->message.get(55), "AAA");
  EXPECT_EQ(sent->message.get(38), "15");  // Close takes the quantity anew
}

TEST_F(Closing, AnotherThreadsSubmitSendsAndConfirmsWhileAClosingTextIsBuilt) {
  prefs->confirmPlace = 1;
  closingQuotes.Hold("QQQ");
  // Written by the other thread and read only after the join, which is why it needs no lock.
  Outcome asked;
  std::thread asker([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    asked = ConfirmText(Position("B;R;C;1", "QQQ"));
    CoUninitialize();
  });
  // From here the asking thread is known to be in the middle of building its text, stopped in its
  // quote wait.
  ASSERT_TRUE(closingQuotes.WaitForHeld());
  // Runs on the test's own thread with the other one still stopped: the submission must neither
  // wait for it nor be taken for a mere text request.
  const Outcome placed = Submit(Order{});
  EXPECT_TRUE(placed.ok) << placed.text;
  EXPECT_EQ(boxes.Texts().size(), 1u);  // its own confirmation
  auto sent = NewOrder(1);
  ASSERT_TRUE(sent);
  // A successful submission returns the order's ID as its text, the same one that tag 11 carries.
  EXPECT_EQ(sent->message.get(11), placed.text);
  closingQuotes.LetGo();
  asker.join();
  EXPECT_TRUE(asked.ok);
  EXPECT_NE(asked.text.find("QQQ"), std::string::npos) << asked.text;
  // The order submitted meanwhile was for IBM; its symbol here would mean that the two threads
  // shared one text.
  EXPECT_EQ(asked.text.find("IBM"), std::string::npos) << asked.text;
}

TEST_F(Closing, TwoThreadsClosingAtOnceEachGetTheirOwnText) {
  const std::pair<const char*, const char*> symbols[] = {{"QQQ", "70"}, {"MSFT", "50"}};
  std::vector<Outcome> outcomes(2);
  std::vector<std::thread> threads;
  // The thread number is captured by value, since the loop goes on changing t while the threads
  // run.
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&, t] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      for (int round = 0; round < 20; ++round) {
        const Outcome out = ConfirmText(Position("B;R;C;1", symbols[t].first));
        // A round is wrong if its own symbol is missing or the other thread's turns up; symbols[1
        // - t] is the other one, MSFT for thread 0 and QQQ for thread 1.
        if (!out.ok || out.text.find(symbols[t].first) == std::string::npos ||
            out.text.find(symbols[1 - t].first) != std::string::npos)
          outcomes[t] = out;
      }
      VARIANT_BOOL ok = VARIANT_FALSE;
      Position("B;R;C;1", symbols[t].first)->Close(&ok);
      if (!ok) outcomes[t].text = "not closed";
      CoUninitialize();
    });
  for (std::thread& thread : threads) thread.join();
  // An outcome is stored only when something went wrong, so the text is still empty after twenty
  // good rounds and a close.
  EXPECT_EQ(outcomes[0].text, "");
  EXPECT_EQ(outcomes[1].text, "");
  auto a = NewOrder(1), b = NewOrder(2);
  ASSERT_TRUE(a && b);
  // Which thread's order arrives first is open, so the test asks only that the two symbols differ.
  EXPECT_NE(a->message.get(55), b->message.get(55));
}

class ClosingForDVP : public ClosingSession {
  LONG LoginType() override { return 30020; }
};

TEST_F(ClosingForDVP, ADVPCustomerClosesNothing) {
  CComPtr<IZorPosition> position = Position("B;R;C;1", "QQQ");
  ASSERT_TRUE(position);
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(position->Close(&ok), E_UNEXPECTED);
  EXPECT_EQ(position->ClosePartial(10, &ok), E_UNEXPECTED);
  // Still the value set above: the refusal comes before ok is written, unlike a close that fails
  // for want of a quote or a route.
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_EQ(CloseAll("B;R;C;1"), E_UNEXPECTED);
  const Outcome asked = ConfirmText(position);
  // Asking for the text is not an error for this customer as closing is; it succeeds with an empty
  // text.
  EXPECT_EQ(asked.hr, S_OK);
  EXPECT_EQ(asked.text, "");
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(NextOrderIs(1));
}

}  // namespace
}  // namespace closingtest

namespace closingtest {
namespace {

// Runs the steps on each close-part dialog, installed for its life.
class DialogSteps : public IClosePartDlgDriver {
 public:
  // Installs itself for all close-part dialogs, so the object must be alive when ShowClosePartDlg
  // is called.
  explicit DialogSteps(std::function<void(CClosePartDlg&)> steps) : m_steps(std::move(steps)) {
    SetClosePartDlgDriver(this);
  }
  ~DialogSteps() override { SetClosePartDlgDriver(nullptr); }
  // Stands in for the user. Steps that return without OnOK count as a cancelled dialog and send
  // nothing.
  void Run(CClosePartDlg& dialog) override { m_steps(dialog); }

 private:
  std::function<void(CClosePartDlg&)> m_steps;
};

class ClosePartDialog : public ClosingSession {};

TEST_F(ClosePartDialog, ClosesTheQuantityEnteredUpToTheCloseable) {
  // 500 is more than can be closed and is sent as 70. MSFT is a short position, so its action
  // reads Cover instead of Sell.
  const struct {
    const char* symbol;
    LONG entered;
    const char* action;
    const char* sent;
  } cases[] = {{"QQQ", 30, "Sell", "30"}, {"QQQ", 500, "Sell", "70"}, {"MSFT", 20, "Cover", "20"}};
  size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    CClosePartDlg::Controls shown;
    DialogSteps steps([&](CClosePartDlg& dialog) {
      // Copied before anything is entered, so the checks below see the dialog as it opened.
      shown = dialog.GetControls();
      dialog.EnterQuantity(c.entered);
      dialog.OnOK();
    });
    EXPECT_EQ(Position("B;R;C;1", c.symbol)->ShowClosePartDlg(), S_OK);
    EXPECT_EQ(shown.caption, "Close part of... (B;R;C;1)");
    EXPECT_EQ(shown.action, c.action);
    EXPECT_EQ(shown.unit, std::string("shares of ") + c.symbol);
    // The dialog opens with the whole closeable quantity filled in.
    EXPECT_EQ(shown.quantity, shown.maximum);
    EXPECT_EQ(shown.format, CClosePartDlg::kFormatWhole);
    EXPECT_EQ(shown.spinStep, 100);
    EXPECT_TRUE(shown.quantityShown && shown.okEnabled && !shown.closedShown);
    auto sent = NewOrder(++n);
    ASSERT_TRUE(sent) << server.summary();
    EXPECT_EQ(sent->message.get(55), c.symbol);
    EXPECT_EQ(sent->message.get(38), c.sent);
  }
}

TEST_F(ClosePartDialog, AForexPositionCountsInLotsWhenTheUserSaysSo) {
  prefs->forexUseLots = 1;
  CClosePartDlg::Controls shown;
  DialogSteps steps([&](CClosePartDlg& dialog) { shown = dialog.GetControls(); });
  EXPECT_EQ(Position("B;R;C;1", "EUR/USD")->ShowClosePartDlg(), S_OK);
  EXPECT_EQ(shown.unit, "lots of EUR/USD");
  EXPECT_EQ(shown.format, CClosePartDlg::kFormatLots);
  // Up and down move by 10000 here, against 100 for shares.
  EXPECT_EQ(shown.spinStep, 10000);
  EXPECT_TRUE(NextOrderIs(1));  // cancelled: nothing sent
}

TEST_F(ClosePartDialog, APositionThatGoesFlatWhileShownHidesTheQuantity) {
  CClosePartDlg::Controls before, after;
  DialogSteps steps([&](CClosePartDlg& dialog) {
    before = dialog.GetControls();
    // The quantity is left unset, which the update reports as QQQ 0.
    testservers::OrderPosition flat;
    flat.symbol = "QQQ";
    server.send(testservers::ordermsg::position("B:R:C:1", flat));
    // The update is processed while the dialog is open, so the controls read next must already
    // follow it. A failed ASSERT leaves only this lambda, not the test.
    ASSERT_TRUE(RunUntil("OnPositionUpdated B;R;C;1 QQQ 0"));
    after = dialog.GetControls();
    dialog.OnCancel();
  });
  EXPECT_EQ(Position("B;R;C;1", "QQQ")->ShowClosePartDlg(), S_OK);
  // The 100 held less the 30 in the pending sale.
  EXPECT_EQ(before.quantity, 70);
  EXPECT_TRUE(before.quantityShown);
  EXPECT_FALSE(after.quantityShown);
  EXPECT_TRUE(after.closedShown);
  EXPECT_FALSE(after.okEnabled);
  EXPECT_EQ(after.quantity, 0);
  EXPECT_TRUE(NextOrderIs(1));
}

}  // namespace
}  // namespace closingtest
