// The administrative operations against the test administrative server:
// each command's line as the server received it, and the hostile, refused,
// declined and unconnected cases that must send nothing at all.
#include <functional>

#include "CZorAdminChannel.h"
#include "admin_fixture.h"

namespace admintest {
namespace {

// Every order message in SetUp starts with this field, so the orders land in the account B:R:C:1
// that the expected lines name.
constexpr const char* kAcct = "1012=B:R:C:1;";

// SysAllocStringLen takes the length, 4, so the zero in the middle belongs to the string; a
// zero-terminated copy would end after "IB". The caller owns the result.
BSTR WithNul() {
  static const OLECHAR text[] = {'I', 'B', 0, 'M'};
  return SysAllocStringLen(text, 4);
}

// Starts each test as a connected administrator with two accounts and one open order that has two
// numbers. Check runs a table of calls and uses LinesSinceLastLook to compare what each one sent.
class AdminOperations : public AdminSession {
 protected:
  void SetUp() override {
    // A fatal failure in a called function returns from that function only; the wrapper makes
    // SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(AdminSession::SetUp());
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(Connect());
    account = AddAccount("B:R:C:1");
    other = AddAccount("B:R:C:2");
    ASSERT_TRUE(account && other);
    Process(std::string("O|") + kAcct + "1000=T1;1010=ORD1;1003=IBM;1001=10001;1002=100;1004=10;1007=10030");
    // A second order refers to the first: the server now knows ORD1 as ORD2.
    Process(std::string("O|") + kAcct + "1000=T2;1010=ORD2;1038=ORD1;1003=IBM;1001=10001;1002=100;1004=10;1007=10030");
    // The order is still found under its own number after the second message. The tests need both
    // numbers: a give-out must name ORD2, a create-out ORD1.
    order = ByNumber("ORD1");
    ASSERT_TRUE(order);
  }

  // What reached the server since the previous look: the lines before a
  // marker sent now, whose arrival shows that nothing else is on its way.
  std::vector<std::string> LinesSinceLastLook() {
    // A new number for each look, so that the wait below cannot be satisfied by an earlier marker.
    const std::string mark = "MARK" + std::to_string(++m_marks);
    CComBSTR symbol(mark.c_str());
    // The marker is itself a position command, sent through the same channel as the calls under
    // test, so it arrives behind whatever they sent. Side 10000 becomes "B" and the three null
    // texts become the empty fields at the line's end.
    EXPECT_EQ(client->GiveOrderPosition(account, 10000, 1, symbol, 1, nullptr, nullptr, nullptr), S_OK);
    EXPECT_TRUE(admin.waitForText("GIVEPOSITION|B:R:C:1|" + mark + "|B|1|1|||"));
    std::vector<std::string> lines;
    for (const AdminLine& line : admin.received()) {
      // Opening a channel logs in, also when a row opens it again; that line is not the
      // operation's.
      if (line.command() == "LOGIN") continue;
      // The symbol is the third field. The size test is needed because a line such as
      // "SUSPEND|ORD1" has only two.
      if (line.fields.size() > 2 && line.fields[2].rfind("MARK", 0) == 0) {
        // received() holds the whole history, so an older marker discards what was gathered before
        // it. With GIVEOUT, MARK1, CREATEOUT, MARK2 and MARK2 as the current mark, only CREATEOUT
        // is returned.
        if (line.fields[2] == mark) break;
        lines.clear();
        continue;
      }
      EXPECT_TRUE(line.crlf) << line.text;
      lines.push_back(line.text);
    }
    return lines;
  }

  // One call and what it must answer, send and log. The call is a function so that it runs when
  // Check reaches its row, not while the table is being built.
  struct Row {
    const char* name;
    std::function<HRESULT()> call;
    HRESULT expected;
    std::string line;     // empty: nothing may be sent
    std::string logged = {};  // a line the operation must log, if any
  };
  // Rows run in order on the same fixture, so a change one row makes to the dialogs, the boxes or
  // the connection holds for the rows after it.
  void Check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      // Rows may share a log text, so the count is taken before the call. The third row expecting
      // "SendGivePosition failure." must take it from 2 to 3.
      const size_t before = row.logged.empty() ? 0 : zortest::CountLogged(row.logged);
      EXPECT_EQ(row.call(), row.expected);
      // Taken for every row, also where nothing is expected: it proves that nothing was sent and
      // sets the marker from which the next row starts.
      const std::vector<std::string> sent = LinesSinceLastLook();
      EXPECT_EQ(sent, row.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.line});
      if (!row.logged.empty()) {
        EXPECT_EQ(zortest::CountLogged(row.logged), before + 1) << row.logged;
      }
    }
  }

  // `other` is the second account of the allocations. These references are held beyond TearDown,
  // until the fixture is destroyed.
  CComPtr<IZorAccount> account, other;
  CComPtr<IZorOpenOrder> order;

 private:
  int m_marks = 0;
};

// The row order matters: the suspend and spin rows come once before and once after the routing
// notice, which changes the form of their lines.
TEST_F(AdminOperations, EachCommandGoesOutAsItsLine) {
  // The values all differ, so two swapped fields would show. The line orders them differently from
  // the entry: symbol, side, price, quantity, ARCA, R1 and last GS.
  dialogs.position = GivePositionEntry{10002, 200, 25.25, "MSFT", "GS", "ARCA", "R1"};
  ExecutionRecord record(account);
  CComBSTR ibm("IBM"), empty(""), contra("X"), ord1("ORD1");
  Check({
      {"give out: the number the server knows", [&] { return client->GiveOut(order); }, S_OK,
       "GIVEOUT|B:R:C:1|ORD2|S|IBM"},
      {"create out: the order's own number, the side after the symbol", [&] { return client->CreateOut(order); }, S_OK,
       "CREATEOUT|B:R:C:1|ORD1|IBM|S"},
      {"fill", [&] { return client->FillOrder(order); }, S_OK, "GIVEFILL|B:R:C:1|ORD2|S|IBM|12.5|300"},
      {"credit", [&] { return client->GiveBalanceCredit(account); }, S_OK, "CHANGECREDITS|B:R:C:1|1500.000000"},
      {"negative credit",
       [&] {
         // Set inside the call, because the whole table is built before its first row runs; set
         // outside, it would change the credit of the row above too.
         dialogs.credit = -250.5;
         return client->GiveBalanceCredit(account);
       },
       S_OK, "CHANGECREDITS|B:R:C:1|-250.500000"},
      {"position", [&] { return client->GivePosition(account); }, S_OK,
       "GIVEPOSITION|B:R:C:1|MSFT|SS|25.25|200|ARCA|R1|GS"},
      {"order position: empty texts stay empty fields",
       [&] { return client->GiveOrderPosition(account, 10003, 100, ibm, 100, empty, nullptr, contra); }, S_OK,
       "GIVEPOSITION|B:R:C:1|IBM|SE|100|100|||X"},
      {"allocation sent: S_FALSE", [&] { return client->DoAllocation(account, 0, other, 10001, ibm, 10.25, 50); },
       S_FALSE, "ALLOCATION|B:R:C:1|B|B:R:C:2|S|IBM|10.25|50"},
      {"trade break: quantity before price", [&] { return client->TradeBreak(&record); }, S_OK,
       "TRADEBREAK|B:R:C:1|IBM|B|100|10.5|7|late print"},
      {"suspend before a routing notice: the number alone", [&] { return client->Suspend(ord1); }, S_OK,
       "SUSPEND|ORD1"},
      {"spin", [&] { return client->Spin(ord1); }, S_OK, "SPIN|ORD1"},
      {"suspend after one: with the account, the number as given",
       [&] {
         // After this notice the same calls with the same ORD1 gain the account field. The number
         // stays the one given and is not replaced by ORD2.
         Process("Y|1064=9;1065=ARCA;1066=30055;1067=ARCA unavailable");
         return client->Suspend(ord1);
       },
       S_OK, "SUSPEND|B:R:C:1|ORD1"},
      {"spin after one", [&] { return client->Spin(ord1); }, S_OK, "SPIN|B:R:C:1|ORD1"},
  });
  // The whole list is compared, so a question from any other operation would fail here. Questions
  // show the account with semicolons and the price with two decimals, 12.50, where the line has
  // 12.5.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "Fill Order #ORD1 in account B;R;C;1:\n300 at 12.50?",
                               "Give balance credit of $1500.00 in account B;R;C;1?",
                               "Give balance credit of $-250.50 in account B;R;C;1?",
                               "Give position in account B;R;C;1\nShort 200 MSFT at 25.25 on ARCA with GS?",
                           }));
  // The trade break shows its dialog but asks no question afterwards, so it is in this list and
  // not in the one above.
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"FillOrder", "BalanceCredit B;R;C;1", "BalanceCredit B;R;C;1",
                                                     "GivePosition B;R;C;1", "TradeBreak"}));
  EXPECT_TRUE(zortest::WaitForLogged("Sending admin channel request: GIVEOUT|B:R:C:1|ORD2|S|IBM\r\n"));
}

// Bars separate the fields and a line end closes the command, so a text holding either would reach
// the server as other fields or as a second command. The whole call is refused; the text is not
// shortened or altered.
TEST_F(AdminOperations, AFieldThatWouldChangeTheLineIsRefusedAndNothingIsSent) {
  // `lineEnd` carries a complete GIVEOUT after its line end, which would arrive as a line of its
  // own. `feed` shows that a line feed without a carriage return is refused too.
  CComBSTR ibm("IBM"), barred("GS|GIVEOUT"), lineEnd("ARCA\r\nGIVEOUT|B:R:C:1|ORD1|B|IBM"), feed("IBM\n");
  CComBSTR nul;
  // Attach takes over the string as it is, so its length of 4 and the zero inside it are kept.
  nul.Attach(WithNul());
  ExecutionRecord record(account);
  Check({
      {"a bar in the contra",
       [&] { return client->GiveOrderPosition(account, 10000, 100, ibm, 1, nullptr, nullptr, barred); }, E_INVALIDARG,
       "", "SendGivePosition failure."},
      {"a line end in the route",
       [&] { return client->GiveOrderPosition(account, 10000, 100, ibm, 1, lineEnd, nullptr, nullptr); },
       E_INVALIDARG, "", "SendGivePosition failure."},
      {"a NUL in the symbol",
       [&] { return client->GiveOrderPosition(account, 10000, 100, nul, 1, nullptr, nullptr, nullptr); }, E_INVALIDARG,
       "", "SendGivePosition failure."},
      {"a line feed in an allocation's symbol", [&] { return client->DoAllocation(account, 0, other, 0, feed, 1, 1); },
       E_INVALIDARG, ""},
      {"a bar in the break reason",
       [&] {
         dialogs.reason = "late|print";
         return client->TradeBreak(&record);
       },
       E_INVALIDARG, "", "AdminSendTradeBreak failure."},
      {"a reason one character too long for the line",
       [&] {
         // "TRADEBREAK|B:R:C:1|IBM|B|100|10.5|7|" is 36 characters, "\r\n" 2.
         dialogs.reason = std::string(1023 - 36 - 2 + 1, 'r');
         return client->TradeBreak(&record);
       },
       E_INVALIDARG, "", "AdminSendTradeBreak failure."},
      {"the longest reason that fits",
       [&] {
         // 985 characters: 36 + 985 + 2 makes 1023, so the limit includes the line end. The row
         // above has 986, which makes 1024, and is refused.
         dialogs.reason = std::string(1023 - 36 - 2, 'r');
         return client->TradeBreak(&record);
       },
       S_OK, "TRADEBREAK|B:R:C:1|IBM|B|100|10.5|7|" + std::string(1023 - 38, 'r')},
  });
  EXPECT_TRUE(zortest::WaitForLogged("Admin channel request not sent: a field holds \"|\", a line end or NUL"));
}

// The rows without an order-server connection come last because nothing in the table restores it.
TEST_F(AdminOperations, WhatSendsNothingAnswersAFailure) {
  CComBSTR ibm("IBM"), nope("NOPE");
  ExecutionRecord record(account);
  // Its get_Account succeeds and hands out null, so the pointer has to be tested and not only the
  // result code.
  ExecutionRecord orphan(nullptr);
  Check({
      {"a declined question",
       [&] {
         boxes.AnswerWith(IDNO);
         return client->FillOrder(order);
       },
       E_ABORT, ""},
      {"a cancelled dialog",
       [&] {
         // Back to yes, so that the E_ABORT of this row can only come from the cancelled dialog.
         boxes.AnswerWith(IDYES);
         dialogs.ok = false;
         return client->GivePosition(account);
       },
       E_ABORT, ""},
      {"silent mode: the dialog, then no question and nothing sent",
       [&] {
         dialogs.ok = true;
         client->put_SilentMode(VARIANT_TRUE);
         const size_t shown = dialogs.shown.size();
         // The result is kept until silent mode is off again, so that the mode does not reach the
         // later rows. The dialog still appears in this mode, hence one more entry in `shown`.
         const HRESULT hr = client->FillOrder(order);
         client->put_SilentMode(VARIANT_FALSE);
         EXPECT_EQ(dialogs.shown.size(), shown + 1);
         return hr;
       },
       E_ABORT, ""},
      {"no order", [&] { return client->GiveOut(nullptr); }, E_POINTER, ""},
      {"no account", [&] { return client->DoAllocation(account, 0, nullptr, 0, ibm, 1, 1); }, E_POINTER, ""},
      {"a record without account", [&] { return client->TradeBreak(&orphan); }, E_INVALIDARG, ""},
      {"an order number no open order has", [&] { return client->Suspend(nope); }, E_INVALIDARG, "",
       "Suspend failure -- unable to find orderid NOPE."},
      {"no order-server connection",
       [&] {
         client->DestroyClient(FALSE);
         // The rows from here on need an open channel: the marker and the create-out must still
         // reach the server. It also shows that the give-out fails for want of the order server,
         // not of the channel.
         channel->CreateAdminChannel();
         return client->GiveOut(order);
       },
       E_FAIL, "", "AdminSendGiveOut failed."},
      {"a trade break without one too", [&] { return client->TradeBreak(&record); }, E_FAIL, "",
       "AdminSendTradeBreak failure."},
      {"but a create-out needs none", [&] { return client->CreateOut(order); }, S_OK, "CREATEOUT|B:R:C:1|ORD1|IBM|S"},
  });
  EXPECT_EQ(boxes.Texts().size(), 1u) << "only the declined question was shown";
}

// LinesSinceLastLook cannot serve here, as its marker needs a channel; that nothing was sent is
// read from the log instead.
TEST_F(AdminOperations, WithoutAChannelNothingIsSentAndTheCallerIsTold) {
  CComBSTR ibm("IBM");
  channel->CloseAdminChannel();
  EXPECT_EQ(client->DoAllocation(account, 0, other, 0, ibm, 1, 1), E_FAIL);
  EXPECT_EQ(client->GiveOrderPosition(account, 0, 1, ibm, 1, nullptr, nullptr, nullptr), E_FAIL);
  // Both calls failed, but only the order position logs this text, hence one.
  EXPECT_EQ(zortest::CountLogged("SendGivePosition failure."), 1u);
  EXPECT_EQ(zortest::CountLogged("Sending admin channel request"), 0u);
  // The end of the account list opens a channel when none exists.
  channel->CheckAdminChannelNonAdmin();
  // The first login came from SetUp, so the second proves that a new channel was opened.
  ASSERT_TRUE(admin.waitForLine("LOGIN", 2));
  EXPECT_EQ(client->DoAllocation(account, 0, other, 0, ibm, 1, 1), S_FALSE);
  EXPECT_TRUE(admin.waitForLine("ALLOCATION"));
}

// Values outside the four known sides, such as 0 and 10004, give "B".
TEST_F(AdminOperations, TheSideFlags) {
  const std::vector<std::pair<LONG, const char*>> flags{{10000, "B"}, {10001, "S"},  {10002, "SS"},
                                                        {10003, "SE"}, {0, "B"},     {10004, "B"}};
  for (const auto& [side, flag] : flags) EXPECT_STREQ(CZorAdminChannel::GetAdminChannelBuySellFlag(side), flag) << side;
}

// Does not log in during SetUp, because each test chooses its own login type and permissions.
class AdminPermissions : public AdminSession {};

// The balance credit needs an administrator login, whereas the allocation asks only for the
// channel permission. The empty dialog list at the end shows that the refusal comes before the
// user is asked for a value.
TEST_F(AdminPermissions, AUserWithTheChannelPermissionButNoAdministratorLogin) {
  ASSERT_NO_FATAL_FAILURE(LogIn(0, CZorOrderClient::kPermAdminChannel));
  ASSERT_NO_FATAL_FAILURE(Connect());
  CComPtr<IZorAccount> account = AddAccount("B:R:C:1");
  CComBSTR ibm("IBM");
  EXPECT_EQ(client->GiveBalanceCredit(account), E_ACCESSDENIED);
  EXPECT_EQ(client->DoAllocation(account, 0, account, 10001, ibm, 1, 1), S_FALSE) << "the channel test alone";
  EXPECT_TRUE(admin.waitForLine("ALLOCATION"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AdminPermissions, AUserWithoutThePermissionOpensNoChannelAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(LogIn(0, 0));
  // Connect is not used here: it would wait for an administrative login that this user never
  // makes.
  client->CreateClient();
  ASSERT_TRUE(orderServer.waitForMessage("A"));
  CComPtr<IZorAccount> account = AddAccount("B:R:C:1");
  CComBSTR ibm("IBM");
  EXPECT_EQ(channel->CreateAdminChannel(), 0);
  EXPECT_EQ(client->GiveOrderPosition(account, 0, 1, ibm, 1, nullptr, nullptr, nullptr), E_ACCESSDENIED);
  EXPECT_EQ(zortest::CountLogged("SendGivePosition failure."), 1u);
  EXPECT_EQ(client->DoAllocation(account, 0, account, 0, ibm, 1, 1), E_ACCESSDENIED);
  // Looks without waiting, and last, after each call that could have opened a connection.
  EXPECT_FALSE(admin.waitForConnections(1, std::chrono::milliseconds(0)));
}

}  // namespace
}  // namespace admintest
