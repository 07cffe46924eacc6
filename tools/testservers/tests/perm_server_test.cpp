#include "testservers/perm_server.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <zortest/line_client.h>

namespace testservers {
namespace {

using test::LineClient;
using namespace std::chrono_literals;

class PermServerTest : public ::testing::Test {
 protected:
  PermServerTest() : server_(options()) { server_.start(); }

  static PermServerOptions options() {
    PermServerOptions o;
    o.accounts["alice"] = "secret";
    return o;
  }

  // The login request as a client builds it.
  NativeMessage login(const std::string& user, const std::string& password) const {
    NativeMessage m('L');
    m.set(100, user)
        .set(133, server_.key().encrypt(password).value())
        .set(122, "3.1.0.7")
        .set(123, 25)
        .set(124, "host 2")
        .set(140, -5)
        .set(141, 7);
    return m;
  }

  std::unique_ptr<LineClient> connect() {
    return std::make_unique<LineClient>(server_.address(), server_.port());
  }

  static NativeMessage read(LineClient& c) {
    std::optional<std::string> line = c.readLine();
    if (!line) return NativeMessage();
    return decodeNative(*line).message;
  }

  PermServer server_;
};

TEST_F(PermServerTest, AcknowledgesAScriptedLoginAndChecksIt) {
  ConnectionScript script;
  script.beforeAnswer.push_back(permmsg::hotKeys("a;b"));
  script.acknowledgement = permmsg::acknowledgement("127.0.0.1:5035", "127.0.0.1:7000", "127.0.0.1:1776");
  script.acknowledgement.set(permfid::TradePermissions, 0x10000000);
  ConnectionScript noServerTime;
  noServerTime.stampServerTime = false;
  noServerTime.acknowledgement.remove(permfid::ServerTime);
  server_.setScripts({script, noServerTime});

  auto client = connect();
  client->send(encodeNative(login("alice", "secret")));
  EXPECT_EQ(client->readLine(), "K|126=a%26%b");
  NativeMessage ack = read(*client);
  EXPECT_EQ(ack.type(), 'G');
  EXPECT_EQ(ack.text(105), "127.0.0.1:5035");
  EXPECT_EQ(ack.text(106), "127.0.0.1:7000");
  EXPECT_EQ(ack.text(144), "127.0.0.1:1776");
  EXPECT_EQ(ack.text(132), "ORDS1");
  EXPECT_EQ(ack.integer(131), 0x10000000);
  EXPECT_TRUE(ack.integer(118));

  auto got = server_.waitForMessage('L');
  ASSERT_TRUE(got);
  ASSERT_TRUE(got->login);
  EXPECT_TRUE(got->login->accepted());
  EXPECT_EQ(got->login->user, "alice");
  EXPECT_EQ(got->connection, 1);
  EXPECT_EQ(got->message.integer(123), 25);
  EXPECT_EQ(got->message.integer(140), -5);

  auto second = connect();
  second->send(encodeNative(login("alice", "secret")));
  NativeMessage bare = read(*second);
  EXPECT_EQ(bare.type(), 'G');
  EXPECT_FALSE(bare.has(permfid::ServerTime));
}

TEST_F(PermServerTest, DeniesLoginsThatDoNotCheckOut) {
  struct Case {
    const char* what;
    NativeMessage request;
    bool knownUser, passwordMatches, wellFormed;
  };
  NativeMessage unordered = login("alice", "secret");
  unordered.remove(100).set(100, "alice");
  std::vector<Case> cases{
      {"wrong password", login("alice", "guess"), true, false, true},
      {"unknown user", login("bob", "secret"), false, false, true},
      {"missing host version", login("alice", "secret").remove(124), true, true, false},
      {"zero route checksum sent", login("alice", "secret").set(143, 0), true, true, false},
      {"fields out of order", unordered, true, true, false},
      {"checksum not a number", login("alice", "secret").set(141, "x"), true, true, false},
      {"password not enciphered", login("alice", "secret").set(133, "secret"), true, false, false},
      {"password empty", login("alice", "secret").set(133, ""), true, false, false},
  };
  size_t n = 0;
  for (const Case& c : cases) {
    auto client = connect();
    client->send(encodeNative(c.request));
    NativeMessage answer = read(*client);
    EXPECT_EQ(answer.type(), 'D') << c.what;
    EXPECT_EQ(answer.text(103), "Invalid user name or password.") << c.what;
    auto got = server_.waitForMessage('L', ++n);
    ASSERT_TRUE(got && got->login) << c.what;
    EXPECT_EQ(got->login->knownUser, c.knownUser) << c.what;
    EXPECT_EQ(got->login->passwordMatches, c.passwordMatches) << c.what;
    EXPECT_EQ(got->login->problems.empty(), c.wellFormed) << c.what;
  }
  // A non-zero route checksum is welcome.
  auto client = connect();
  client->send(encodeNative(login("alice", "secret").set(143, 99)));
  EXPECT_EQ(read(*client).type(), 'G');
}

TEST_F(PermServerTest, FollowsItsScriptConnectionByConnection) {
  ConnectionScript deny, silent, drop, refuse, ack;
  deny.login = LoginReply::Deny;
  deny.denial = permmsg::denial("https://example.invalid/deny?toolbar=yes&rect=0,0,800,600", kCriticalDeny);
  silent.login = LoginReply::Silent;
  drop.login = LoginReply::Drop;
  refuse.refuse = true;
  server_.setScripts({deny, silent, drop, refuse, ack});

  auto first = connect();
  first->send(encodeNative(login("alice", "secret")));
  NativeMessage denial = read(*first);
  EXPECT_EQ(denial.type(), 'D');
  EXPECT_EQ(denial.text(103), "https://example.invalid/deny?toolbar=yes&rect=0,0,800,600");
  EXPECT_EQ(denial.integer(115), kCriticalDeny);

  // Silence answers nothing to the login; the heartbeat after it is answered,
  // so the next line proves that no answer came before.
  auto second = connect();
  second->send(encodeNative(login("alice", "secret")));
  second->send("9|100=alice\n");
  EXPECT_EQ(second->readLine(), "9|");

  auto third = connect();
  third->send(encodeNative(login("alice", "secret")));
  EXPECT_TRUE(third->waitClosed());

  auto fourth = connect();
  EXPECT_TRUE(fourth->waitClosed());

  // The last script serves every later connection.
  for (int i = 0; i < 2; ++i) {
    auto later = connect();
    later->send(encodeNative(login("alice", "secret")));
    EXPECT_EQ(read(*later).type(), 'G');
  }
  EXPECT_TRUE(server_.waitForClosed(4));
  EXPECT_EQ(server_.count('L'), 5u);
}

TEST_F(PermServerTest, AnswersOrIgnoresHeartbeats) {
  ConnectionScript quiet;
  quiet.answerHeartbeats = false;
  server_.setScripts({quiet, ConnectionScript{}});

  auto first = connect();
  first->send(encodeNative(login("alice", "secret")));
  EXPECT_EQ(read(*first).type(), 'G');
  first->send("9|100=alice\n");
  ASSERT_TRUE(server_.waitForMessage('9'));
  // The heartbeat was handled before this news went out: the news comes next.
  ASSERT_TRUE(server_.sendMessage(permmsg::news("hello")));
  EXPECT_EQ(first->readLine(), "I|114=hello");

  auto second = connect();
  second->send("9|100=alice\n");
  EXPECT_EQ(second->readLine(), "9|");
  EXPECT_EQ(server_.waitForMessage('9', 2)->message.text(100), "alice");
}

TEST_F(PermServerTest, SendsServerMessagesOnCommand) {
  auto client = connect();
  client->send(encodeNative(login("alice", "secret")));
  EXPECT_EQ(read(*client).type(), 'G');
  const std::vector<std::pair<NativeMessage, std::string>> cases{
      {permmsg::news("Markets open", 5, 2, "20240102-14:30:00"), "I|114=Markets open;116=5;115=2;139=20240102-14:30:00"},
      {permmsg::news("roll", kServerControl, 30003).set(105, "127.0.0.2").set(132, "ORDS2"),
       "I|114=roll;116=30012;115=30003;105=127.0.0.2;132=ORDS2"},
      {permmsg::controlLimits({{6000, 2}, {6013, -1}}), "M|6000=2;6013=-1"},
      {permmsg::routePermissions("<Routes/>"), "R|142=<Routes/>"},
      {permmsg::hotKeys("<k>a;b</k>"), "K|126=<k>a%26%b</k>"},
      {permmsg::symbolData("<Symbols/>"), "S|130=<Symbols/>"},
      {permmsg::futuresConfig({"ES", "NQ", "YM"}), "0|130=ES^NQ^YM"},
      {permmsg::importReply("bob", "<p>x;y</p>", "", 4242), "Q|147=30075;107=bob;104=<p>x%26%y</p>;1071=4242"},
      {permmsg::importReply("bob", std::nullopt, "no such user", 4242), "Q|147=30075;107=bob;1011=no such user;1071=4242"},
      {permmsg::denial("Account closed", kCriticalDeny), "D|103=Account closed;115=30001"},
  };
  for (auto& [message, line] : cases) {
    ASSERT_TRUE(server_.sendMessage(message));
    EXPECT_EQ(client->readLine(), line);
  }
  ASSERT_TRUE(server_.sendLine("X|1=2"));
  EXPECT_EQ(client->readLine(), "X|1=2");
  server_.drop();
  EXPECT_TRUE(client->waitClosed());
  EXPECT_FALSE(server_.sendMessage(permmsg::news("nobody")));
}

TEST_F(PermServerTest, RecordsEveryMessageAndWaitsForTheNth) {
  auto client = connect();
  for (int i = 1; i <= 3; ++i) client->send("9|100=alice" + std::to_string(i) + "\n");
  client->send("Q|100=alice;104=<p/>;141=12\n");
  client->send("not native at all\n");
  client->send("Q|100=alice;107=bob;147=30075;1071=7\n");

  auto third = server_.waitForMessage('9', 3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->message.text(100), "alice3");
  EXPECT_EQ(third->connection, 1);
  auto second = server_.waitForMessage('Q', 2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->message.integer(147), 30075);
  EXPECT_FALSE(server_.waitForMessage('9', 4, 50ms));

  std::vector<ReceivedMessage> all = server_.received();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_FALSE(all[4].native);
  EXPECT_EQ(all[4].line, "not native at all");
  EXPECT_EQ(server_.count('Q'), 2u);
}

// Logs alice in on a new connection with the preferences checksum given and
// answers every line up to and including the acknowledgement.
class PermPrefsTest : public PermServerTest {
 protected:
  // Another server with the fixture's accounts and key, holding `prefs`.
  PermServerOptions withPrefs(std::map<std::string, std::string> prefs) const {
    PermServerOptions o = options();
    o.key = server_.key();
    o.prefs = std::move(prefs);
    return o;
  }
  std::vector<std::string> loginWith(int32_t checksum, std::unique_ptr<LineClient>* keep = nullptr) {
    auto client = connect();
    client->send(encodeNative(login("alice", "secret").set(141, checksum)));
    std::vector<std::string> lines;
    while (std::optional<std::string> line = client->readLine()) {
      lines.push_back(*line);
      if (line->rfind("G|", 0) == 0) break;
    }
    if (keep) *keep = std::move(client);
    return lines;
  }
  static std::optional<std::string> prefsOf(const std::vector<std::string>& lines) {
    return lines.empty() ? std::nullopt : decodeNative(lines.back()).message.text(104);
  }
};

TEST_F(PermPrefsTest, SendsTheHeldPreferencesUnlessTheLoginsChecksumIsTheirs) {
  PermServer held(withPrefs({{"alice", "<CZorPrefs><Checksum>8000abcd</Checksum><A>x;y</A></CZorPrefs>"}}));
  held.start();
  ASSERT_EQ(held.heldPrefs("alice")->checksum, 0x8000abcdu);
  EXPECT_FALSE(held.heldPrefs("bob"));
  // A scripted document gives way to the held one, whether sent or skipped.
  ConnectionScript script;
  script.acknowledgement.set(104, "<Other/>");
  held.setScripts({script});
  const std::string sent = "<CZorPrefs><Checksum>8000abcd</Checksum><A>x%26%y</A></CZorPrefs>";
  const struct {
    int32_t checksum;
    std::optional<std::string> prefs;
  } cases[]{
      {0, sent},                                             // no cache on the client
      {static_cast<int32_t>(0x8000abcdu), std::nullopt},     // the held document: skipped
      {static_cast<int32_t>(0x8000abccu), sent},             // one off
      {0x0000abcd, sent},                                    // the low half alone
  };
  for (const auto& c : cases) {
    LineClient client(held.address(), held.port());
    client.send(encodeNative(login("alice", "secret").set(141, c.checksum)));
    NativeMessage ack = read(client);
    EXPECT_EQ(ack.type(), 'G') << c.checksum;
    EXPECT_EQ(ack.text(104), c.prefs) << c.checksum;
  }
}

TEST_F(PermPrefsTest, StoresASaveOfTheLoggedInUserAndSendsItAtTheNextLogin) {
  std::unique_ptr<LineClient> client;
  EXPECT_EQ(prefsOf(loginWith(0, &client)), std::nullopt) << "nothing held yet";
  client->send("Q|100=alice;104=<CZorPrefs><A>a%26%b</A></CZorPrefs>;141=-5\n");
  client->send("Q|100=alice;126=<Keys>k%26%l</Keys>\n");
  std::optional<StoredSave> prefs = server_.waitForSave(1);
  std::optional<StoredSave> keys = server_.waitForSave(2);
  ASSERT_TRUE(prefs && keys);
  EXPECT_EQ(prefs->kind, StoredSave::Kind::Prefs);
  EXPECT_EQ(prefs->user, "alice");
  EXPECT_EQ(prefs->connection, 1);
  EXPECT_EQ(prefs->document, "<CZorPrefs><A>a;b</A></CZorPrefs>");
  EXPECT_EQ(prefs->checksum, 0xfffffffbu);
  EXPECT_EQ(keys->kind, StoredSave::Kind::HotKeys);
  EXPECT_EQ(keys->document, "<Keys>k;l</Keys>");
  EXPECT_EQ(server_.heldPrefs("alice")->checksum, 0xfffffffbu);
  EXPECT_EQ(server_.heldHotKeys("alice"), "<Keys>k;l</Keys>");

  // A login whose cache has the saved checksum gets the hot keys first and
  // no document; one without a cache gets the document.
  std::vector<std::string> same = loginWith(-5);
  ASSERT_EQ(same.size(), 2u);
  EXPECT_EQ(same[0], "K|126=<Keys>k%26%l</Keys>");
  EXPECT_EQ(prefsOf(same), std::nullopt);
  EXPECT_EQ(prefsOf(loginWith(0)), "<CZorPrefs><A>a%26%b</A></CZorPrefs>");
}

// An import of another user's groups: the server checks the requester's
// right itself, answers an administrator with the named user's whole
// document (the name in any letter case), and refuses anyone else.
TEST_F(PermPrefsTest, AnswersAnImportForAnAdministratorAndRefusesEveryoneElse) {
  PermServer held(withPrefs({{"bob", "<CZorPrefs><MatGroups>a;b</MatGroups></CZorPrefs>"}}));
  held.start();
  ConnectionScript admin, plain, quiet;
  admin.acknowledgement.set(permfid::CustomerType, kCustomerAdmin);
  quiet.acknowledgement.set(permfid::CustomerType, kCustomerDVPAdmin);
  quiet.answerImports = false;
  held.setScripts({admin, plain, quiet});
  const std::string ask = "Q|100=alice;107=BOB;147=30075;1071=77\n";
  const struct {
    const char* what;
    std::string expected;  // the answer; empty: none
  } cases[] = {
      {"administrator", "Q|147=30075;107=BOB;104=<CZorPrefs><MatGroups>a%26%b</MatGroups></CZorPrefs>;1071=77"},
      {"no administrator", "Q|147=30075;107=BOB;1011=Permission denied;1071=77"},
      {"script leaves it unanswered", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LineClient client(held.address(), held.port());
    client.send(encodeNative(login("alice", "secret")));
    ASSERT_EQ(read(client).type(), 'G');
    client.send(ask);
    if (c.expected.empty()) {
      // The heartbeat's answer comes first: no import answer came before it.
      client.send("9|100=alice\n");
      EXPECT_EQ(client.readLine(), "9|");
    } else {
      EXPECT_EQ(client.readLine(), c.expected);
    }
  }
  // A user the server has no document of.
  PermServer empty(withPrefs({}));
  empty.start();
  empty.setScripts({admin});
  LineClient client(empty.address(), empty.port());
  client.send(encodeNative(login("alice", "secret")));
  ASSERT_EQ(read(client).type(), 'G');
  client.send(ask);
  EXPECT_EQ(client.readLine(), "Q|147=30075;107=BOB;1011=No preferences for user BOB;1071=77");
}

TEST_F(PermPrefsTest, RefusesSavesOfAnyoneButTheUserLoggedInOnTheConnection) {
  PermServerOptions o = withPrefs({{"alice", "<CZorPrefs/>"}});
  o.accounts["bob"] = "hunter2";
  PermServer held(o);
  held.start();
  LineClient stranger(held.address(), held.port());
  stranger.send("Q|100=alice;104=<Mine/>;141=1\n");  // no login on this connection
  auto client = std::make_unique<LineClient>(held.address(), held.port());
  client->send(encodeNative(login("bob", "hunter2")));
  EXPECT_EQ(read(*client).type(), 'G');
  for (const char* line : {"Q|100=alice;104=<Mine/>;141=1", "Q|100=bob;104=;141=1", "Q|100=bob;104=<Mine/>;141=x",
                           "Q|100=bob;104=<Mine/>", "Q|100=bob;126="})
    client->send(std::string(line) + "\n");
  client->send("Q|100=bob;104=<Bobs/>;141=2\n");
  std::optional<StoredSave> only = held.waitForSave();
  ASSERT_TRUE(only);
  EXPECT_EQ(only->user, "bob");
  EXPECT_EQ(only->document, "<Bobs/>");
  // The stranger's line travels on a connection of its own, so it may be
  // recorded after bob's save.
  EXPECT_TRUE(held.waitForMessage('Q', 7)) << "each is recorded as received";
  EXPECT_EQ(held.count('Q'), 7u);
  EXPECT_EQ(held.saves().size(), 1u);
  EXPECT_EQ(held.heldPrefs("alice")->document, "<CZorPrefs/>");
  EXPECT_FALSE(held.heldHotKeys("bob"));

  // A login ends with its connection.
  client.reset();
  ASSERT_TRUE(held.waitForClosed(1));
  LineClient after(held.address(), held.port());
  after.send("9|100=bob\n");
  EXPECT_EQ(after.readLine(), "9|");
  after.send("Q|100=bob;104=<Late/>;141=3\n");
  after.send("9|100=bob\n");
  EXPECT_EQ(after.readLine(), "9|");
  EXPECT_EQ(held.saves().size(), 1u);
}

TEST(PermPrefs, TheChecksumIsTheStampedOneOrTheTextsCrc) {
  const struct {
    std::string_view document;
    std::optional<uint32_t> stamped;  // none: the CRC-32 of the text
  } cases[]{
      {"<C><Checksum>0badF00d</Checksum></C>", 0x0badf00du},
      {"<Checksum>ffffffff", 0xffffffffu},
      {"<Checksum>00000000</Checksum><Checksum>12345678</Checksum>", 0u},  // the first one counts
      {"<C>no checksum</C>", std::nullopt},
      {"<Checksum>1234567</Checksum>", std::nullopt},  // seven digits
      {"<Checksum>1234567", std::nullopt},
      {"<Checksum>+1234567</Checksum>", std::nullopt},
  };
  for (const auto& c : cases) {
    const uint32_t crc =
        static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(c.document.data()), c.document.size()));
    EXPECT_EQ(prefsDocumentChecksum(c.document), c.stamped.value_or(crc)) << c.document;
  }
  EXPECT_EQ(prefsDocumentChecksum("123456789"), 0xcbf43926u) << "the CRC-32 check value";
  EXPECT_EQ(checksumHex(0x0badf00du), "0badf00d");
  EXPECT_EQ(checksumHex(0), "00000000");
}

TEST(PermPrefs, RefusesHeldDocumentsItCouldNotSend) {
  PermServer server{PermServerOptions{}};
  server.holdPrefs("alice", "<CZorPrefs/>");
  for (const char* document : {"", "<CZorPrefs>\n</CZorPrefs>", "<CZorPrefs>\r</CZorPrefs>"}) {
    PermServerOptions o;
    o.prefs["alice"] = document;
    EXPECT_THROW(PermServer{o}, std::invalid_argument) << document;
    EXPECT_THROW(server.holdPrefs("alice", document), std::invalid_argument) << document;
  }
  EXPECT_EQ(server.heldPrefs("alice")->document, "<CZorPrefs/>");
}

TEST_F(PermServerTest, ComesBackOnTheSamePortAfterAStop) {
  uint16_t port = server_.port();
  auto before = connect();
  before->send("9|100=alice\n");
  EXPECT_EQ(before->readLine(), "9|");
  server_.stop();
  EXPECT_TRUE(before->waitClosed());
  EXPECT_THROW(connect(), std::runtime_error);  // nothing listens: refused
  server_.start();
  EXPECT_EQ(server_.port(), port);
  auto after = connect();
  after->send(encodeNative(login("alice", "secret")));
  EXPECT_EQ(read(*after).type(), 'G');
  EXPECT_EQ(server_.waitForMessage('L')->connection, 2);
  EXPECT_EQ(server_.count('9'), 1u);
}

TEST_F(PermServerTest, RefusesScriptsItCouldNotSend) {
  ConnectionScript bad;
  bad.acknowledgement.set(104, "<p>a;b</p>");
  EXPECT_THROW(server_.setScripts({bad}), std::invalid_argument);
}

TEST(PermServerListen, ServesEachLoopbackAddressApart) {
  PermServerOptions o;
  o.listen.address = "127.0.0.2";
  PermServer second(o);
  second.start();
  o.listen.address = "127.0.0.3";
  o.listen.port = second.port();
  PermServer third(o);
  third.start();
  EXPECT_EQ(third.port(), second.port());

  LineClient a("127.0.0.2", second.port());
  LineClient b("127.0.0.3", third.port());
  a.send("9|100=a\n");
  b.send("9|100=b\n");
  EXPECT_EQ(second.waitForMessage('9')->message.text(100), "a");
  EXPECT_EQ(third.waitForMessage('9')->message.text(100), "b");
  EXPECT_EQ(second.count('9'), 1u);

  for (const char* address : {"0.0.0.0", "10.1.2.3", "localhost", ""}) {
    PermServerOptions bad;
    bad.listen.address = address;
    bad.key = second.key();
    PermServer server(bad);
    EXPECT_THROW(server.start(), std::runtime_error) << address;
  }
}

}  // namespace
}  // namespace testservers
