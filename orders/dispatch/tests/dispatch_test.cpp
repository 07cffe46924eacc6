// The inbound dispatch table: every message type of the order-server
// protocol and every internal request the module queues reaches its handler,
// in the order the table gives, and what the table does not know is dropped.
// Then the edge cases of the pipeline around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <fstream>

#include "OrderLogFiles.h"
#include "dispatch_fixture.h"
#include "com/atlbstr.h"

namespace dispatchtest {
namespace {

// One step of a table test: a single message in, and the full list of calls it must cause. The
// list is compared whole, so a missing call, an extra one or a change of order fails alike, and an
// empty list demands that the message leaves no trace.
struct Row {
  const char* in;  // native text as the connection hands it over
  Lines out;       // the journal the dispatcher leaves
};

// The table runs with everything switched on: host id, a known account and a completed logon.
// Tests that depend on one of these being absent belong in Dispatch, which leaves each of them to
// the test.
class DispatchTable : public DispatchFixture {
 protected:
  void SetUp() override {
    DispatchFixture::SetUp();
    ASSERT_EQ(client->put_HostId(10), S_OK);  // the local API is on: every handled message is forwarded
    // Keyed with semicolons although the rows write 1:2:3:4. Without this account the M rows would
    // find nothing to call, and their account lines would be missing from the journal.
    state.AddAccount("1;2;3;4");
    CompleteLogon();
  }
};

TEST_F(DispatchTable, EveryTypeReachesItsHandler) {
  // The rows share one client and run top to bottom, so a row can depend on what earlier ones left
  // behind. A message may also leave under another type or number than it came with: J with 1058=2
  // is forwarded as V, while J with 1058=1 stays J. W for ORD4 with 1038=ORD1 is handled first as
  // an X and then as a W, both under ORD1. Add a row where the state before it suits it.
  const Row rows[] = {
      // Internal requests of the module.
      {"0|9992=14;9921=1;1011=Loading account list...;1046=-1",
       {"loading.Show Loading account list... -1", "api 0"}},
      {"0|9992=14;9921=1;1011=Loading 1;1046=5000;2010=0;2009=100;5019=40",
       {"loading.ShowWithProgress Loading 1 0 100 40 5000", "api 0"}},
      {"0|9992=14;9921=0", {"loading.Hide", "api 0"}},
      {"0|9992=9962",
       {"loading.Show Reconnecting admin channel... -1", "admin.CreateAdminChannel", "loading.Hide", "api 0"}},
      {"0|9992=9963;1012=1:2:3:4", {"accounts.Add 1;2;3;4", "api 0"}},
      {"0|9992=9964;1012=1:2:3:4",
       {"event OnAccountLoading", "loading.Show Loading account 1;2;3;4 -1", "account.LoadJournal 1;2;3;4",
        "account.RequestNewActivity 1;2;3;4", "api 0"}},
      {"0|9992=12345", {"api 0"}},
      // Order-server messages.
      {"3|1003=IBM;1061=100;1063=500;1060=Z;1059=0.25", {"quotes.SetIntradayBorrow IBM 0.25", "api 3"}},
      {"6|1093=3;1011=bad", {"history.AddEvent Business Reject", "api 6"}},
      {"9", {}},
      {"A|1010=ORD1;1002=100;1001=10000;1003=IBM;1004=10.5;1007=10030",
       {"orders.Acknowledge 1010=ORD1", "history.AddEvent Live 1010=ORD1", "sound 0", "api A 1010=ORD1"}},
      {"B|1012=1:2:3:4;5004=100",
       {"accounts.Add 1;2;3;4", "api 0", "accounts.BalanceUpdate 1;2;3;4", "api B"}},
      {"C|1010=ORD1",
       {"orders.UpdateCurrentStatus OnCancelPlaced 1010=ORD1", "history.AddEvent Cancel 1010=ORD1", "api C 1010=ORD1"}},
      {"E|1010=ORD1;1002=40;1003=IBM",
       {"orders.Exec 1010=ORD1", "history.AddEvent Executed 1010=ORD1", "api E 1010=ORD1"}},
      {"F|1003=IBM;1012=1:2:3:4", {"positions.Update IBM", "api F"}},
      {"G|1049=ZORX-3.2",
       {"orders.DeleteAllocLog", "loading.Show Loading account list... -1", "event OnConnect", "api 0"}},
      {"B|1012=CLIENTLOADED",
       {"event OnLogonSucceed", "loading.Hide", "accounts.VerifySavedList", "admin.CheckAdminChannelNonAdmin",
        "accounts.ReloadAllLoaded (all)"}},
      {"H|1010=ORD1;1001=10000", {"history.AddEvent Trade Break 1010=ORD1", "api H 1010=ORD1"}},
      {"I|1010=ORD1;1004=10.75",
       {"orders.UpdatePrice 1010=ORD1", "history.AddEvent Price Update 1010=ORD1", "api I 1010=ORD1"}},
      {"J|1010=ORD1;1058=1",
       {"orders.UpdateCurrentStatus OnCancelRejected 1010=ORD1", "history.AddEvent Cancel Reject 1010=ORD1",
        "api J 1010=ORD1"}},
      {"K|1003=BALADJ;1013=ADJ;1002=5", {"history.AddEvent Admin", "api K"}},
      {"K|1003=IBM", {"api K"}},
      {"M|1012=1:2:3:4;1011=BEGIN", {"account.OnBeginNewActivity 1;2;3;4", "api M"}},
      {"M|1012=1:2:3:4;1011=END", {"account.OnEndNewActivity 1;2;3;4", "api M"}},
      {"M|1012=1:2:3:4;1011=X;1093=4;1095=6", {"account.OnAccountUnavailable 1;2;3;4", "api M"}},
      {"O|1010=ORD2;1001=10001;1003=IBM",
       {"orders.SubmitOrder 1010=ORD2", "history.AddEvent Enter 1010=ORD2", "api O 1010=ORD2"}},
      {"R|1010=ORD2",
       {"orders.OrderRemoval 1010=ORD2", "history.AddEvent Order Reject 1010=ORD2", "sound 4", "api R 1010=ORD2"}},
      {"S|1010=ORD1",
       {"orders.Acknowledge 1010=ORD1", "history.AddEvent Suspended 1010=ORD1", "api S 1010=ORD1"}},
      {"T|1010=ORD3;1038=ORD1",
       {"orders.UpdateCurrentStatus OnReplacePlaced 1010=ORD1", "history.AddEvent Replace 1010=ORD1",
        "api T 1010=ORD1"}},
      {"U|1010=ORD1",
       {"orders.Acknowledge 1010=ORD1", "history.AddEvent Session Open 1010=ORD1", "api U 1010=ORD1"}},
      // A replace's reject arrives as a cancel reject answering a replace.
      {"J|1010=ORD3;1028=TOK3;1038=ORD1;1058=2",
       {"orders.UpdateCurrentStatus OnReplaceRejected 1010=ORD1", "history.AddEvent Replace Reject 1010=ORD1",
        "api V 1010=ORD1"}},
      {"W|1010=ORD1;1007=10030",
       {"orders.Acknowledge 1010=ORD1", "history.AddEvent Live 1010=ORD1", "sound 7", "api W 1010=ORD1"}},
      // The replaced order leaves without a cancel sound.
      {"W|1010=ORD4;1038=ORD1;1007=10030",
       {"orders.OrderRemoval 1010=ORD1", "history.AddEvent Successfully Replaced 1010=ORD1", "api X 1010=ORD1",
        "orders.Acknowledge 1010=ORD1", "history.AddEvent Live 1010=ORD1", "sound 7", "api W 1010=ORD1"}},
      {"X|1010=ORD2",
       {"orders.OrderRemoval 1010=ORD2", "history.AddEvent Order Cancelled 1010=ORD2", "sound 3", "api X 1010=ORD2"}},
      {"Y|1064=9;1065=ARCA;1066=30055;1067=ARCA unavailable", {"accounts.UpdateRoutingStatus ARCA 0", "api Y"}},
      {"Y|1064=9;1065=ARCA;1066=30054;1067=ARCA unavailable", {"api Y"}},
      {"Z|1010=ORD1;1001=10002",
       {"orders.Acknowledge 1010=ORD1", "history.AddEvent Accepted 1010=ORD1", "sound 2", "api Z 1010=ORD1"}},
      {"5|1011=Connection lost;9979=25000", {"loading.Hide", "event OnClose", "api 5"}},
      // Types the table does not know are neither handled nor forwarded.
      {"Q|1010=ORD1", {}},
      {"D|1010=ORD1", {}},
  };
  for (const Row& row : rows) {
    Process(row.in);
    // Take empties the journal, so each row is compared with its own calls alone. The check does
    // not stop the loop: one wrong row is reported with its native text and the remaining rows
    // still run.
    EXPECT_EQ(journal.Take(), row.out) << row.in;
  }
}

// The two requests that end or rebuild the connection, whose own steps
// belong to the connection.
TEST_F(DispatchTable, DisconnectAndRecreateReachTheConnection) {
  CComBSTR address("127.0.0.1:1");  // nothing listens there: an attempt is refused at once
  ASSERT_EQ(client->put_RemoteAddress(address), S_OK);
  Process("0|9992=9970");
  Lines lines = journal.Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "event OnClose"), 1) << "Disconnect closes with OnClose";
  // The copy for the local API comes last, after the calls the request itself causes, even when
  // the request ends the connection.
  EXPECT_EQ(lines.back(), "api 0");
  // The new attempt goes to the address set above and is refused. The retry that follows is armed
  // for 20 s, unlike the 30 s that a disconnection notice without a delay gets, so the two origins
  // can be told apart.
  Process("0|9992=9969");
  EXPECT_TRUE(ReconnectArmedFor(20000)) << "the refused attempt is retried, so one was made";
  EXPECT_EQ(journal.Take().back(), "api 0");
}

// The bare starting point: no host id, no account and no completed logon. Journals here hold no
// api lines unless the test sets a host id, and a test that needs a logon or an account sets it up
// itself.
class Dispatch : public DispatchFixture {};

TEST_F(Dispatch, NothingIsForwardedWithoutTheLocalApi) {
  Process("C|1010=ORD1");
  EXPECT_EQ(journal.Take(), (Lines{"orders.UpdateCurrentStatus OnCancelPlaced 1010=ORD1",
                                   "history.AddEvent Cancel 1010=ORD1"}));
}

// A quantity of 0 in A or E turns on the price: with 1004 the message is handled as a price
// update, without it nothing is called at all. Neither case may reach Acknowledge or Exec, nor
// change the filled quantity in the order's entry.
TEST_F(Dispatch, AQuantityOfZeroIsAPriceUpdateAndNoAcknowledgement) {
  CompleteLogon();
  Process("O|1010=ORD1;1002=100;1014=0;1012=1:2:3:4");
  journal.Take();
  const Row rows[] = {
      {"A|1010=ORD1;1002=0;1004=10.25;1000=TOK;1047=20240612-14:31:07",
       {"orders.UpdatePrice 1010=ORD1", "history.AddEvent Price Update 1010=ORD1"}},
      {"A|1010=ORD1;1002=0", {}},
      {"E|1010=ORD1;1002=0;1004=10.5", {"orders.UpdatePrice 1010=ORD1", "history.AddEvent Price Update 1010=ORD1"}},
      {"E|1010=ORD1;1002=0", {}},
  };
  for (const Row& row : rows) {
    Process(row.in);
    EXPECT_EQ(journal.Take(), row.out) << row.in;
  }
  // CachedOrder gives null for an order that has no entry, so this must stop the test before the
  // next lines dereference it.
  ASSERT_TRUE(CZorOrderClientTestPeer::CachedOrder(*client, "ORD1"));
  // Starts at -1, a value the check below rejects, so a call that leaves the variable untouched
  // cannot pass for a quantity of 0.
  int32_t cumulative = -1;
  CZorOrderClientTestPeer::CachedOrder(*client, "ORD1")->GetMessageField(1014, cumulative);
  EXPECT_EQ(cumulative, 0) << "an order's entry loses the 1014 it came with, and executions of 0 add nothing";
  // The A reaches the history as a newly built message of type I. Token and time are carried
  // across, while 1013, set here for this purpose, must be left behind.
  Process("A|1010=ORD1;1002=0;1004=10.25;1000=TOK;1047=20240612-14:31:07;1003=IBM;1013=NSDQ");
  const ZORMessage& info = state.lastHistory;
  EXPECT_EQ(info.GetMessageType(), 'I');
  std::string token, when, route;
  EXPECT_TRUE(info.GetMessageField(1000, token) && token == "TOK");
  EXPECT_TRUE(info.GetMessageField(1047, when) && when == "20240612-14:31:07");
  EXPECT_FALSE(info.GetMessageField(1013, route)) << "only the listed fields go over";
}

// The entry's 1014 is a running total kept from the executions. The 77 that came with the order is
// dropped, then 30 and 20 make 50; had it been kept, the total would be 127. The execution for
// OTHER changes neither the total nor the number of entries.
TEST_F(Dispatch, ExecutionsAddUpInTheOrdersEntry) {
  Process("O|1010=ORD1;1002=100;1014=77");
  Process("E|1010=ORD1;1002=30");
  Process("E|1010=ORD1;1002=20");
  Process("E|1010=OTHER;1002=20");
  int32_t cumulative = 0;
  ASSERT_TRUE(CZorOrderClientTestPeer::CachedOrder(*client, "ORD1")->GetMessageField(1014, cumulative));
  EXPECT_EQ(cumulative, 50);
  EXPECT_EQ(CZorOrderClientTestPeer::CachedOrders(*client), 1u) << "an execution makes no entry";
}

// CLIENTLOADED stands where an account would and marks the end of the list. It must not be added
// as an account, and it is withheld from the local API although the host id has switched
// forwarding on.
TEST_F(Dispatch, TheAccountListsEndFiresOnLogonSucceedOnceAndGoesNowhereElse) {
  ASSERT_EQ(client->put_HostId(10), S_OK);
  Process("B|1012=CLIENTLOADED");
  const Lines lines = journal.Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "event OnLogonSucceed"), 1);
  // Searching backwards from position 0 can match at the very start alone, so this is a test for
  // lines that begin with api.
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("api", 0), std::string::npos) << line;
  for (const std::string& line : lines) EXPECT_NE(line, "accounts.Add CLIENTLOADED");
  VARIANT_BOOL initial = VARIANT_FALSE;
  EXPECT_EQ(client->GotInitialLogonSucceed(&initial), S_OK);
  EXPECT_EQ(initial, VARIANT_TRUE);
}

// The first notice raises an alert and sets a flag, but is not treated as a drop: no OnClose
// fires. The next disconnection closes as usual, arms no reconnect and uses the flag up, so the
// one after it is armed for 30 s again.
TEST_F(Dispatch, ALoginElsewhereAlertsOnceAndKeepsTheNextDropFromReconnecting) {
  Process("5|1011=User logged in elsewhere");
  EXPECT_EQ(journal.Take(), (Lines{"alert User logged in elsewhere 30012 30001"}));
  Process("5|1011=Logged out");
  EXPECT_EQ(journal.Take(), (Lines{"loading.Hide", "event OnClose"}));
  EXPECT_FALSE(ReconnectArmedFor(30000));
  Process("5");
  EXPECT_EQ(journal.Take(), (Lines{"loading.Hide", "event OnClose"}));
  EXPECT_TRUE(ReconnectArmedFor(30000)) << "the flag lasts until the next processed disconnection";
}

TEST_F(Dispatch, TheReconnectDelayComesFromTheNoticeOrIsThirtySeconds) {
  // A missing 9979 and a value of -1 both fall back to 30000 ms. Other delays are taken as they
  // come, here 25000 and 44000.
  const std::pair<const char*, uint64_t> cases[] = {
      {"5", 30000}, {"5|9979=-1", 30000}, {"5|9979=25000", 25000}, {"5|9979=44000", 44000}};
  for (const auto& [notice, delay] : cases) {
    Process(notice);
    EXPECT_TRUE(ReconnectArmedFor(delay)) << notice;
    // Disarms the timer before the next case. The first two cases expect the same 30000, so a
    // timer left over from the first could satisfy the second.
    theApp.StopDelayedReconnect();
  }
  VARIANT_BOOL connected = VARIANT_TRUE;
  EXPECT_EQ(client->IsConnected(&connected), S_OK);
  EXPECT_EQ(connected, VARIANT_FALSE);
}

// The notice carries a usable delay of 25000, so it is the administrator login alone that prevents
// the reconnect. The close itself is still announced.
TEST_F(Dispatch, AnAdministratorNeverReconnects) {
  CComBSTR target("ORDS1");
  ASSERT_EQ(client->Init(target, CZorOrderClient::kLoginAdmin, 0, 0), S_OK);
  Process("5|9979=25000");
  EXPECT_EQ(journal.Take(), (Lines{"loading.Hide", "event OnClose"}));
  EXPECT_FALSE(ReconnectArmedFor(25000));
}

// A host that connects again from its OnClose handler gets that one
// session: the delayed reconnect armed for the drop is cancelled by Connect.
// A connection thread counts as running, so Connect does nothing else and
// only the order of the two steps decides.
TEST_F(Dispatch, ConnectFromOnCloseLeavesNoDelayedReconnect) {
  // A manual-reset event that is never set stays unsignalled, as the handle of a running thread
  // does, so it can stand in for one without a thread being started.
  HANDLE running = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CZorOrderClientTestPeer::SetConnectionThread(*client, running);
  int connects = 0;
  events.onClose = [&] {
    ++connects;
    client->Connect();
  };
  // The reconnect has to be armed before OnClose fires. Armed afterwards, it would escape the
  // handler's Connect and still be pending at the last check.
  Process("5|9979=25000");
  // Taken out of the client before the handle is closed, so the client is not left holding a
  // closed handle.
  CZorOrderClientTestPeer::SetConnectionThread(*client, nullptr);
  CloseHandle(running);
  EXPECT_EQ(connects, 1);
  EXPECT_FALSE(ReconnectArmedFor(25000));
}

TEST_F(Dispatch, AnAccountWrittenWithColonsIsTheAccountWrittenWithSemicolons) {
  RecordingAccount& account = state.AddAccount("1;2;3;4");
  Process("E|1010=ORD1;1002=10;1050=77;1012=1:2:3:4");
  Process("M|1012=1:2:3:4;1011=BEGIN");
  // Built field by field because native text separates its fields with semicolons: an account
  // written 1;2;3;4 there would be cut at the first one.
  ZORMessage semicolons;
  semicolons.SetMessageType('M');
  semicolons.SetMessageField(1012, "1;2;3;4");
  semicolons.SetMessageField(1011, "END");
  client->ProcessMessage(semicolons);
  EXPECT_EQ(journal.Take(), (Lines{"account.JournalMessage 77 1010=ORD1", "orders.Exec 1010=ORD1",
                                   "history.AddEvent Executed 1010=ORD1", "account.OnBeginNewActivity 1;2;3;4",
                                   "account.OnEndNewActivity 1;2;3;4"}));
  EXPECT_EQ(account.refs.load(), 0u) << "every look-up's reference is given back";
}

// The account compares 1101 with its current subscription. Here a-1 is superseded by a-2, so the
// first execution is dropped before it is journaled or reaches the orders. The second matches and,
// since the account is loading, its 1050 is also shown as progress.
TEST_F(Dispatch, StaleAnswersAreDroppedAndOnlyAnAccountCanTellOne) {
  RecordingAccount& account = state.AddAccount("1;2;3;4");
  account.subscription = "a-2";
  account.loading = true;
  Process("E|1010=ORD1;1002=10;1050=5;1012=1:2:3:4;1101=a-1");
  EXPECT_EQ(journal.Take(), Lines{});
  Process("E|1010=ORD1;1002=10;1050=6;1012=1:2:3:4;1101=a-2");
  EXPECT_EQ(journal.Take(), (Lines{"account.JournalMessage 6 1010=ORD1", "loading.UpdateProgress 6",
                                   "orders.Exec 1010=ORD1", "history.AddEvent Executed 1010=ORD1"}));
  // No account resolved: the message is dispatched, as every message of an
  // unknown account is.
  Process("E|1010=ORD2;1002=10;1050=7;1012=9:9:9:9;1101=a-1");
  EXPECT_EQ(journal.Take(), (Lines{"orders.Exec 1010=ORD2", "history.AddEvent Executed 1010=ORD2"}));
}

TEST_F(Dispatch, TheLogonSequenceReadsTheServerVersionOnceAndStartsAFreshCache) {
  Process("O|1010=ORD1");
  // The A names ORD1 through 1038, so ORD9 becomes an alias of that order and not a second entry.
  // That leaves one entry and one alias for the logon to clear.
  Process("A|1010=ORD9;1038=ORD1;1002=5");
  ASSERT_EQ(CZorOrderClientTestPeer::CachedOrders(*client), 1u);
  ASSERT_EQ(CZorOrderClientTestPeer::Aliases(*client), 1u);
  Process("G|1049=ZORX-3.2");
  EXPECT_EQ(CZorOrderClientTestPeer::ServerVersion(*client), (std::pair<uint16_t, uint16_t>(3, 2)));
  EXPECT_EQ(CZorOrderClientTestPeer::CachedOrders(*client), 0u) << "a new session starts with no cached orders";
  EXPECT_EQ(CZorOrderClientTestPeer::Aliases(*client), 0u);
  // A second logon on the same client leaves the version at 3.2; the text 4.7 is not taken over.
  Process("G|1049=ZORX-4.7");
  EXPECT_EQ(CZorOrderClientTestPeer::ServerVersion(*client), (std::pair<uint16_t, uint16_t>(3, 2)));
  VARIANT_BOOL connected = VARIANT_FALSE;
  EXPECT_EQ(client->IsConnected(&connected), S_OK);
  EXPECT_EQ(connected, VARIANT_TRUE);
}

TEST_F(Dispatch, ServerVersionTexts) {
  // The major number is what follows the first dash and the minor what follows the dot; a part
  // that is missing or not a number gives 0. In A-B-7.1 the text after the first dash starts with
  // B, so the major is 0 while the minor is still 1.
  const std::tuple<const char*, uint16_t, uint16_t> cases[] = {
      {"ZORX-3.2", 3, 2}, {"ZORX-12", 12, 0}, {"ZORX", 0, 0}, {"A-B-7.1", 0, 1}, {"X-5.", 5, 0}};
  for (const auto& [text, major, minor] : cases) {
    // The version is read once per client, so each case needs a new one. Tearing down first and
    // setting up again leaves the fixture ready for the framework's own TearDown at the end.
    TearDown();
    SetUp();
    ZORMessage logon;
    logon.SetMessageType('G');
    logon.SetMessageField(1049, text);
    client->ProcessMessage(logon);
    EXPECT_EQ(CZorOrderClientTestPeer::ServerVersion(*client), std::make_pair(major, minor)) << text;
  }
}

// Gives a visible marker for an absent field, so that checks can tell absent from present but
// empty.
std::string Field(const ZORMessage& msg, int32_t fid) {
  std::string value;
  return msg.GetMessageField(fid, value) ? value : "(none)";
}

void ExpectFields(const ZORMessage& msg, std::initializer_list<std::pair<int32_t, const char*>> fields) {
  for (const auto& [fid, value] : fields) EXPECT_EQ(Field(msg, fid), value) << fid;
}

TEST_F(Dispatch, AnAcknowledgementIsCompletedFromItsOrdersEntry) {
  Process("O|1010=ORD1;1007=10030;1024=TR1;1016=ARCA;1017=9.5;1005=10011;1004=10;2035=5.5");
  // The A brings little more than quantity and price; the rest is filled in from the entry the O
  // made. Fields the message already has win: its 10.25 stays although the entry says 10.
  Process("A|1010=ORD1;1002=100;1004=10.25");
  // What the message has stays (1004).
  ExpectFields(state.lastHistory,
               {{1007, "10030"}, {1024, "TR1"}, {1016, "ARCA"}, {1017, "9.5"}, {1005, "10011"}, {2035, "5.5"},
                {1004, "10.25"}});
  // The server's new number names the same order through its reference.
  Process("A|1010=SRV2;1038=ORD1;1002=100");
  // SRV2 is replaced by the number the order was entered under, so the history keeps seeing one
  // order, and the entry's fields are found through it.
  EXPECT_EQ(Field(state.lastHistory, 1010), "ORD1");
  EXPECT_EQ(Field(state.lastHistory, 1024), "TR1");
  // An order the cache does not know goes on as it came, with an entry now.
  Process("A|1010=NEW;1002=100");
  EXPECT_EQ(Field(state.lastHistory, 1007), "(none)");
  EXPECT_NE(CZorOrderClientTestPeer::CachedOrder(*client, "NEW"), nullptr);
}

TEST_F(Dispatch, AReplaceAcknowledgementIsCompletedFromTheReplaceAndTheReplacedOrder) {
  Process("O|1010=ORD1;1007=10030;1035=SEC1");
  Process("E|1010=ORD1;1002=30");
  // The replace gets an entry of its own under ORD2, with a different 1007 from the order it
  // replaces. That difference shows below which of the two entries a value came from.
  Process("T|1010=ORD2;1038=ORD1;1007=10034;1027=1.5;1017=9;1024=TR;1005=10008");
  Process("W|1010=ORD2;1038=ORD1;1002=100");
  // A reference to the recorder's last history message, not a copy: checks through it must come
  // before the next Process call.
  const ZORMessage& replaced = state.lastHistory;
  EXPECT_EQ(replaced.GetMessageType(), 'W');
  // The missing order type comes from the cache, the secondary number and
  // the filled quantity from the replaced order.
  ExpectFields(replaced, {{1007, "10034"}, {1027, "1.5"}, {1017, "9"}, {1024, "TR"}, {1005, "10008"},
                          {1035, "SEC1"}, {1014, "30"}});
  // The secondary number is also written into the new order's entry, not just into the message
  // passing through.
  EXPECT_EQ(Field(*CZorOrderClientTestPeer::CachedOrder(*client, "ORD2"), 1035), "SEC1");
  Process("W|1010=ORD7;1002=100");
  EXPECT_EQ(Field(state.lastHistory, 1007), "(none)") << "an order the cache does not know goes on unmerged";
}

// The order log gets "<type>,<order number>" for live messages once the
// logon is complete and an account has loaded its activity, never for a
// replayed journal or activity, before the account list or before any
// account was loaded.
TEST_F(Dispatch, TheOrderLogHasALineForEachLiveOrderMessage) {
  CComBSTR user("trader1");
  ASSERT_EQ(client->put_UserName(user), S_OK);
  client->OpenLog();
  state.AddAccount("1;2;3;4");
  // Each message that must stay out of the log has a number that says why, so a wrong line in the
  // result points at the rule that failed. ORD1 and the X meet all the conditions.
  Process("O|1010=BEFORE");
  CompleteLogon();
  Process("A|1010=NOACCOUNTYET;1002=100");
  Process("M|1012=1:2:3:4;1011=BEGIN");
  Process("E|1010=REPLAYED;1002=5");
  Process("M|1012=1:2:3:4;1011=END");
  Process("A|1010=ORD1;1002=100");
  // Marks what follows as replayed from a journal. It has to be switched back before the X, which
  // is expected in the log.
  client->SetProcessingNewMsgs(false);
  Process("E|1010=JOURNALED;1002=5");
  client->SetProcessingNewMsgs(true);
  // A number of 40 characters is logged with its first 31, and the line is still written.
  Process("X|1010=" + std::string(40, 'Q'));
  client->FlushLog();
  std::ifstream in(GetLogFilePath("ZorOrders", 1, "dat", "Data"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(10));  // after "HH:MM:SS: "
  EXPECT_EQ(lines, (Lines{"A,ORD1", "X," + std::string(31, 'Q')}));
}

TEST_F(Dispatch, TheEndOfTheJournalingDayReachesEveryAccount) {
  client->EndAllJournaling();
  EXPECT_EQ(journal.Take(), Lines{"accounts.EndAllJournaling"});
}

TEST_F(Dispatch, RollOverEmptiesTheCache) {
  Process("O|1010=ORD1");
  // Adds an alias to the entry made above, so that both maps hold something before the roll-over.
  // An alias that outlived its entry would lead to an order no longer cached.
  Process("A|1010=ORD9;1038=ORD1;1002=5");
  client->DoRollover();
  EXPECT_EQ(CZorOrderClientTestPeer::CachedOrders(*client), 0u);
  EXPECT_EQ(CZorOrderClientTestPeer::Aliases(*client), 0u);
}

TEST_F(Dispatch, IntradayBorrowValues) {
  // The rate in 1059 is passed on when 1063 is above zero, 1060 is Z and the rate is not zero.
  // With a positive 1063 but another 1060 or a zero rate the value is -1. A 1063 of zero, or none
  // at all, gives 0 whatever the rate says.
  const std::pair<const char*, const char*> cases[] = {
      {"3|1003=IBM;1061=100;1063=500;1060=Z;1059=0.25", "IBM 0.25"},
      {"3|1003=IBM;1061=100;1063=500;1060=Z;1059=0", "IBM -1"},
      {"3|1003=IBM;1061=100;1063=500;1060=Y;1059=0.25", "IBM -1"},
      {"3|1003=IBM;1061=100;1063=0;1060=Z;1059=0.25", "IBM 0"},
      {"3|1003=IBM;1061=100", "IBM 0"},
  };
  for (const auto& [in, out] : cases) {
    Process(in);
    EXPECT_EQ(journal.Take(), Lines{std::string("quotes.SetIntradayBorrow ") + out}) << in;
  }
  Process("3|1003=IBM;1061=101;1063=500");
  Process("3|1061=100;1063=500");
  EXPECT_EQ(journal.Take(), Lines{}) << "only a borrow status of a symbol counts";
  quotes.privAnswered = false;
  Process("3|1003=IBM;1061=100;1063=500");
  EXPECT_EQ(journal.Take(), Lines{}) << "a quote server without its private interface changes nothing";
}

TEST_F(Dispatch, ContractsAheadAreAskedOnlyForLiveFuturesLimitOrders) {
  quotes.level2Size = 12;
  state.AddAccount("1;2;3;4");
  Process("A|1010=F1;1002=1;1003=/ESZ4;1007=10030;1004=4500.25;1001=10000");
  EXPECT_EQ(journal.Take(), (Lines{"orders.Acknowledge 1010=F1", "history.AddEvent Live 1010=F1"}))
      << "not while the logon is incomplete";
  CompleteLogon();
  // The same order as F2 below except for its number, so the END in between is what makes the
  // difference.
  Process("A|1010=F5;1002=1;1003=/ESZ4;1007=10030;1004=4500.25;1001=10001");
  EXPECT_EQ(journal.Take(), (Lines{"orders.Acknowledge 1010=F5", "history.AddEvent Live 1010=F5"}))
      << "nor before an account has loaded";
  Process("M|1012=1:2:3:4;1011=END");
  journal.Take();
  Process("A|1010=F2;1002=1;1003=/ESZ4;1007=10030;1004=4500.25;1001=10001");
  int32_t ahead = 0;
  EXPECT_TRUE(state.lastHistory.GetMessageField(9957, ahead));
  EXPECT_EQ(ahead, 12);
  // The quote server is asked before any handler runs, which is why the history message already
  // carries the 12 in 9957.
  EXPECT_EQ(journal.Take().front(), "quotes.Level2Size /ESZ4 4500.250000 2");
  // Each of these misses one condition: IBM is no futures symbol, and F4 has a 1007 other than
  // 10030. Neither may cause a request, even with the logon complete and an account loaded.
  Process("W|1010=F3;1003=IBM;1007=10030;1004=10");
  Process("W|1010=F4;1003=/ESZ4;1007=10031;1004=10");
  for (const std::string& line : journal.Take()) EXPECT_EQ(line.rfind("quotes.", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace dispatchtest
