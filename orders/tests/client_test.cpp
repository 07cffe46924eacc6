// The order client object: its configuration (password digest, address and
// port, user name, host id 10), the account table size from the previous
// session, on-demand mode frozen by the first Connect, tokens, silent mode,
// the order log, the day's roll-over, and events that stop at final release.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <vector>

#include "COrdersSink2.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "OrderLogFiles.h"
#include "com/atlerror.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CRegistry.h"
#include <zortest/box_recorder.h>
#include <zortest/event.h>
#include <zortest/fixed_wall.h>
#include <zortest/following_wall.h>
#include <zortest/log_capture.h>

// The tests drive the client in process through its C++ class, with this peer reaching the private
// password, order maps and final-release flag. The fixture opens a multithreaded apartment, but
// each test calls Create() itself, because construction reads the registry and one test must write
// values there first. The fixture holds one reference and gives it up before COM closes. Tests
// that call Connect aim at a loopback port without a listener, so no server is needed.
class CZorOrderClientTestPeer {
 public:
  static std::string Password(CZorOrderClient& c) { return c.m_strPassword; }
  static void SetFinalReleased(CZorOrderClient& c, bool on) { c.m_bFinalReleased = on; }
  // Puts one entry in each map, so Orders() reads 2 for a fresh client afterwards.
  static void AddOrder(CZorOrderClient& c, const std::string& order, const std::string& alias) {
    c.m_mapOrders[order] = new ZORMessage;
    c.m_mapAliases[alias] = order;
  }
  // Adds both sizes, so zero means that neither map kept anything.
  static size_t Orders(CZorOrderClient& c) { return c.m_mapOrders.size() + c.m_mapAliases.size(); }
};

namespace {
using Peer = CZorOrderClientTestPeer;

class OrderClient : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
  void TearDown() override {
    // Null when Create() was not called or failed; otherwise the client must go while COM is still
    // open.
    if (client) client->Release();
    CoUninitialize();
  }
  // A new order client (its final construction reads the registry).
  void Create() {
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    // CreateInstance hands back an object with a reference count of zero; without this reference
    // the first AddRef and Release pair would destroy it.
    client->AddRef();
  }
  static CComBSTR B(const char* text) { return CComBSTR(text); }
  std::string Address() {
    CComBSTR address;
    EXPECT_EQ(client->get_RemoteAddress(&address), S_OK);
    return ZorUtf8FromBstr(address);
  }
  LONG Port() {
    LONG port = 0;
    EXPECT_EQ(client->get_RemotePort(&port), S_OK);
    return port;
  }
  bool OnDemand() {
    VARIANT_BOOL on = VARIANT_FALSE;
    EXPECT_EQ(client->get_OnDemandMode(&on), S_OK);
    // VARIANT_TRUE is -1, so the test is against VARIANT_FALSE rather than for 1.
    return on != VARIANT_FALSE;
  }

  CComObject<CZorOrderClient>* client = nullptr;
};

TEST_F(OrderClient, APasswordShorterThan64CharactersIsKeptAsItsSha256Digest) {
  Create();
  // Exactly at the limit: 64 characters are kept as given. A SHA-256 digest in hex is also 64
  // long, so setting a stored digest again does not hash it twice.
  const std::string sixtyFour(64, 'q');
  ASSERT_EQ(client->put_Password(B(sixtyFour.c_str())), S_OK);
  EXPECT_EQ(Peer::Password(*client), sixtyFour);
  ASSERT_EQ(client->put_Password(B("abcdefghij")), S_OK);
  EXPECT_EQ(Peer::Password(*client), "723F833441E4733A604F64E8DA35F23549E5F1FE391FE17A85A2F9C056075EAB");
}

TEST_F(OrderClient, TheRemoteAddressCarriesItsPortAfterAColonAndIsTrimmed) {
  Create();
  const struct {
    const char* given;
    const char* address;
    LONG port;
  } cases[] = {
      {"orders.example:7001", "orders.example", 7001},
      {"  10.1.2.3  ", "10.1.2.3", 7001},  // the port stays as it was
      {" host :7002", "host", 7002},
  };
  // The port of a fresh client, before an address has named one. The cases below share this client
  // and depend on their order: the second expects the 7001 left by the first.
  EXPECT_EQ(Port(), 7000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_EQ(client->put_RemoteAddress(B(c.given)), S_OK);
    EXPECT_EQ(Address(), c.address);
    EXPECT_EQ(Port(), c.port);
  }
  std::string address;
  LONG port = 0;
  client->GetRemoteEndpoint(address, port);
  EXPECT_EQ(address, "host");
  EXPECT_EQ(port, 7002);
}

TEST_F(OrderClient, AUserNameThatWouldLeaveTheDataFolderIsRefused) {
  Create();
  ASSERT_EQ(client->put_UserName(B("  trader1 ")), S_OK);
  // Separators of both kinds and the bare parent folder are covered. A refused name must leave the
  // earlier one in place, which the read after the loop checks.
  for (const char* bad : {"../trader", "a/b", "a\\b", ".."}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(client->put_UserName(B(bad)), E_INVALIDARG);
  }
  CComBSTR user;
  ASSERT_EQ(client->get_UserName(&user), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(user), "trader1");
}

TEST_F(OrderClient, HostId10SwitchesTheLocalApiOnAndOnDemandModeOffOnce) {
  Create();
  // Discards what construction logged, so the count below covers only the calls of this test.
  TakeLoggedLines();
  ASSERT_EQ(client->put_HostId(10), S_OK);
  // Turned back on by hand: if the repeated id switched the mode off again, both OnDemand() and
  // the count of logged changes would show it.
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_TRUE), S_OK);
  ASSERT_EQ(client->put_HostId(10), S_OK);  // the same id again changes nothing
  EXPECT_TRUE(client->IsAPIEnabled());
  EXPECT_TRUE(OnDemand());
  EXPECT_EQ(client->GetHostId(), 10);
  int modeChanges = 0;
  for (const LoggedLine& line : TakeLoggedLines())
    modeChanges += line.text.find("CZorOrderClient::put_OnDemandMode(0)") != std::string::npos;
  EXPECT_EQ(modeChanges, 1);
}

TEST_F(OrderClient, AnAdministratorsHostId10KeepsOnDemandMode) {
  Create();
  ASSERT_EQ(client->Init(B("TARGET"), CZorOrderClient::kLoginAdmin, 0, 0), S_OK);
  ASSERT_EQ(client->put_OnDemandMode(VARIANT_FALSE), S_OK);
  ASSERT_EQ(client->put_HostId(10), S_OK);
  // The mode reads on although it was set off just before host id 10 arrived.
  EXPECT_TRUE(OnDemand());
  EXPECT_TRUE(client->IsAdmin());
  EXPECT_EQ(client->GetTarget(), "TARGET");
}

// The size is not simply the first one above the count: 45 gives 251 although 101 would hold it.
// The table ends at 2347, which 5000 accounts also get.
TEST(OrderClientHashSize, ThePreviousAccountCountChoosesTheNextSizeUp) {
  const struct {
    int32_t accounts, size;
  } cases[] = {{0, 13}, {10, 13}, {11, 101}, {45, 251}, {400, 811}, {1000, 1777}, {1956, 2347}, {5000, 2347}};
  for (const auto& c : cases) EXPECT_EQ(CZorOrderClient::CalcOptimalHashSize(c.accounts), c.size) << c.accounts;
}

TEST_F(OrderClient, FinalConstructionSizesTheAccountTablesFromThePreviousSession) {
  ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  {
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    ASSERT_TRUE(reg.SetDWORD("PrevAccountCount", 1000));  // the older name, read once
    // With both names present the older one wins, so the first client gets 1777 for 1000. That
    // read removes it, and the second client falls back to 45, which gives 251.
    ASSERT_TRUE(reg.SetDWORD("PrevAcctCount", 45));
    ASSERT_TRUE(reg.SetDWORD("EnableAPI", 1));
  }
  Create();
  EXPECT_EQ(client->GetAcctHashMapSize(), 1777);
  EXPECT_TRUE(client->IsAPIEnabled());
  EXPECT_FALSE(OnDemand()) << "the API loads every account";
  // The first client must be let go here, since Create() overwrites the pointer and TearDown
  // releases only the last one.
  client->Release();
  client = nullptr;
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  EXPECT_FALSE(reg.HasValue("PrevAccountCount"));
  Create();
  EXPECT_EQ(client->GetAcctHashMapSize(), 251);
}

TEST_F(OrderClient, OnDemandModeMayBeChangedAnyNumberOfTimesBeforeTheFirstConnectAndNeverAfter) {
  Create();
  for (VARIANT_BOOL v : {VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE}) ASSERT_EQ(client->put_OnDemandMode(v), S_OK);
  EXPECT_FALSE(OnDemand());
  // Nothing listens on the discard port of loopback: the attempt fails at once.
  ASSERT_EQ(client->put_RemoteAddress(B("127.0.0.1:9")), S_OK);
  // Connect reports S_OK even though nothing answers, so it is the call itself that freezes the
  // mode, not an established connection.
  ASSERT_EQ(client->Connect(), S_OK);
  EXPECT_EQ(client->put_OnDemandMode(VARIANT_TRUE), E_FAIL);
  EXPECT_FALSE(OnDemand());
  CComPtr<IErrorInfo> info;
  // GetErrorInfo takes the calling thread's error object and clears it, so the text can be fetched
  // only once.
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  CComBSTR text;
  info->GetDescription(&text);
  EXPECT_EQ(ZorUtf8FromBstr(text), "IZorOrderClient: OnDemandMode may only be set prior to first Connect.");
}

TEST_F(OrderClient, TokensInARowDifferOnlyInTheirCounter) {
  Create();
  ASSERT_EQ(client->put_UserName(B("trader1")), S_OK);
  const std::string a = client->GetNextUserToken(), b = client->GetNextUserToken();
  // The counter is the hex text after the last dash. Cutting from the right keeps dashes in the
  // earlier parts harmless; a token ending in -1F is followed by one ending in -20.
  const size_t cut = a.rfind('-');
  ASSERT_NE(cut, std::string::npos);
  EXPECT_EQ(a.substr(0, cut), b.substr(0, cut));
  EXPECT_NE(a.find("-trader1-"), std::string::npos);
  EXPECT_EQ(std::stoul(b.substr(cut + 1), nullptr, 16), std::stoul(a.substr(cut + 1), nullptr, 16) + 1);
  const std::string s1 = client->GetNextAcctSubscribeID(), s2 = client->GetNextAcctSubscribeID();
  // Here the shared part comes first: a hex number of at most 16 bits before the first dash, the
  // same for both ids.
  EXPECT_EQ(s1.substr(0, s1.find('-')), s2.substr(0, s2.find('-')));
  EXPECT_LE(std::stoul(s1.substr(0, s1.find('-')), nullptr, 16), 0xFFFFu);
  EXPECT_NE(s1, s2);
}

TEST_F(OrderClient, InSilentModeNoBoxIsShownAndEachCountsAsOk) {
  Create();
  zortest::BoxRecorder boxes;
  // The recorder answers Cancel, so the OK seen in silent mode cannot have come from a box.
  boxes.AnswerWith(IDCANCEL);
  EXPECT_EQ(ZorOrdersMessageBox("shown", MB_OKCANCEL), IDCANCEL);
  // MB_TOPMOST is not in the caller's style; ZorOrdersMessageBox adds it.
  EXPECT_EQ(boxes.Styles(), (std::vector<UINT>{MB_OKCANCEL | MB_TOPMOST}));
  ASSERT_EQ(client->put_SilentMode(VARIANT_TRUE), S_OK);
  EXPECT_EQ(ZorOrdersMessageBox("not shown", MB_OKCANCEL), IDOK);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"shown"}));
}

TEST_F(OrderClient, TheOrderLogIsTheUsersFileOfTheDayInTheDataFolder) {
  // The file of the day is named at Connect and looked for below: the wall
  // clock stands still so that no midnight falls between the two.
  zortest::InstalledWall wall(zortest::kWorkdayMorningEastern);
  Create();
  ASSERT_EQ(client->put_UserName(B("trader1")), S_OK);
  ASSERT_EQ(client->put_RemoteAddress(B("127.0.0.1:9")), S_OK);
  ASSERT_EQ(client->Connect(), S_OK);
  CComBSTR line("A,1234");
  ASSERT_EQ(client->WriteToLog(line), S_OK);
  // The line may still be buffered, so it is flushed before the file is read.
  client->FlushLog();
  // The user name is not an argument, yet the path must contain the one set on the client.
  const std::string path = GetLogFilePath("ZorOrders", 1, "dat", "Data");
  EXPECT_NE(path.find("/Data/trader1-ZorOrders"), std::string::npos);
  EXPECT_EQ(path.substr(path.size() - 4), ".dat");
  std::ifstream in(path);
  std::string text;
  ASSERT_TRUE(std::getline(in, text)) << path;
  // "HH:MM:SS: A,1234"
  ASSERT_EQ(text.size(), 16u);
  EXPECT_EQ(text.substr(2, 1), ":");
  // The time fills positions 0 to 7; with the two-character separator and the six of the text that
  // makes 16.
  EXPECT_EQ(text.substr(8), ": A,1234");
}

// Records the events a client fires, by name.
class EventLog : public OrderClientEvents {
 public:
  void OrderClient_OnConnect(LONG) override { Add("OnConnect"); }
  void OrderClient_OnClose(LONG) override { Add("OnClose"); }
  void OrderClient_OnLogonSucceed() override { Add("OnLogonSucceed"); }
  std::vector<std::string> Names() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_names;
  }

 private:
  void Add(const char* name) {
    // The sink is advised as free-threaded, so events may arrive on a thread other than the one
    // reading the names.
    std::lock_guard<std::mutex> guard(m_lock);
    m_names.push_back(name);
  }
  std::mutex m_lock;
  std::vector<std::string> m_names;
};

TEST_F(OrderClient, EventsReachAdvisedSinksUntilTheFinalReleaseBegins) {
  Create();
  EventLog log;
  // Declared after the log it points to, so it is destroyed first.
  COrdersSink2<EventLog> sink(&log, TRUE);
  ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);
  client->Fire_OnConnect(0);
  client->Fire_OnLogonSucceed();
  // The flag is set by hand because a real final release would destroy the client before OnClose
  // could be tried.
  Peer::SetFinalReleased(*client, true);
  client->Fire_OnClose(0);
  // Cleared again so that unadvising and the release in TearDown meet a client in its normal
  // state.
  Peer::SetFinalReleased(*client, false);
  sink.DispEventUnadvise(client->GetUnknown());
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"OnConnect", "OnLogonSucceed"}));
}

TEST_F(OrderClient, TheRolloverEndsTheSessionAndEmptiesWhatGrowsForTheProcessLife) {
  Create();
  EventLog log;
  COrdersSink2<EventLog> sink(&log, TRUE);
  ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);
  Peer::AddOrder(*client, "1001", "2002");
  // Gives the throttle an entry; without it the size of zero after the rollover would prove
  // nothing.
  ASSERT_TRUE(client->Throttle().TryRecord("1001"));
  client->DoRollover();
  EXPECT_EQ(Peer::Orders(*client), 0u);
  EXPECT_EQ(client->Throttle().Size(), 0u);
  // OnClose is fired even though this client never connected, and it is the only one of the
  // recorded events to arrive.
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"OnClose"}));
  // Starts as true so that an IsConnected that writes nothing is caught.
  VARIANT_BOOL connected = VARIANT_TRUE;
  ASSERT_EQ(client->IsConnected(&connected), S_OK);
  EXPECT_EQ(connected, VARIANT_FALSE);
  sink.DispEventUnadvise(client->GetUnknown());
}

}  // namespace
