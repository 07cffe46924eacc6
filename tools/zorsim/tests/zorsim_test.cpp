// zorsim as a program: it comes up on the ports it prints, serves a login
// with the key pair of its key file, a quote subscription and an order-server
// logon, and stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>

#include <zortest/line_client.h>
#include "testservers/feed_line.h"
#include "testservers/native_message.h"
#include "testservers/order_server.h"
#include "testservers/quote_feed.h"
#include "testservers/test_key_pair.h"
#include <zortest/subprocess.h>

namespace testservers {
namespace {

// zorsim of the build tree, its standard output read as lines.
class Zorsim {
 public:
  // The arguments exclude the program itself, which WithProgram puts in front. Pass withStderr
  // when the test waits for an error message, since those tests read it through the same waitFor.
  explicit Zorsim(std::vector<std::string> args, bool withStderr = false)
      : process_(WithProgram(std::move(args)), Options(withStderr)) {
    // A constructor returns no value, so the fatal ASSERT macros cannot be used in it; GoogleTest
    // reports the exception as a failure of the test.
    if (!process_.Started()) throw std::runtime_error("cannot start zorsim");
  }

  // The first line that matches, reading at most until the time is up.
  std::optional<std::smatch> waitFor(const std::regex& re, std::string& line) {
    std::optional<std::string> found =
        process_.WaitForMatch([&](const std::string& l) { return std::regex_search(l, re); }, std::chrono::seconds(20));
    if (!found) return std::nullopt;
    // A std::smatch holds iterators into the string it searched, so the match is made again on the
    // caller's string. The result is good only while that string stays alive and unchanged: the
    // next waitFor with the same line spoils it, so copy the groups out first, as the tests do.
    line = *found;
    std::smatch m;
    std::regex_search(line, m, re);
    return m;
  }

  // Signals the program (0: waits for it to end by itself) and returns its
  // exit code.
  int stop(int signal) { return process_.Finish(signal, std::chrono::seconds(20)); }

 private:
  static zortest::SubprocessOptions Options(bool withStderr) {
    zortest::SubprocessOptions o;
    o.mergeStderr = withStderr;
    return o;
  }
  static std::vector<std::string> WithProgram(std::vector<std::string> args) {
    // The program's path must come first, as a program expects in its argument list; ZOR_BIN_DIR
    // is set by the build.
    args.insert(args.begin(), std::string(ZOR_BIN_DIR) + "/zorsim");
    return args;
  }

  zortest::Subprocess process_;
};

// A login request as the session manager builds it, its password enciphered
// with the server's key, no cached documents.
NativeMessage loginRequest(const std::string& user, const std::string& password, const TestKeyPair& key) {
  NativeMessage login('L');
  login.set(100, user).set(133, key.encrypt(password).value()).set(122, "1").set(123, 25).set(124, "1");
  // Field 141 is the checksum of the preferences the client has cached. Zero stands for none here,
  // and the preferences test overwrites it to play a client with a cached copy.
  login.set(140, 0).set(141, 0);
  return login;
}

// For waits that need only a yes or no; on success the matching line is left in line for the
// failure message.
bool sim_line(Zorsim& sim, const char* pattern, std::string& line) {
  return sim.waitFor(std::regex(pattern), line).has_value();
}

TEST(Zorsim, ServesALoginQuotesAndOrdersThenStopsOnSigterm) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("zorsim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string keyFile = (dir / "key").string();

  // Port 0 lets the system pick a free port, so tests can run side by side. The ports really in
  // use are known only from the Ready line.
  Zorsim sim({"--perms-port", "0", "--quote-port", "0", "--user", "alice", "--password", "secret", "--key-file",
              keyFile, "--seed", "3", "--orders-port", "0"});
  std::string line;
  auto ready = sim.waitFor(
      std::regex("^Ready perms=127\\.0\\.0\\.1:(\\d+) quotes=(127\\.0\\.0\\.1:(\\d+)) orders=(127\\.0\\.0\\.1:(\\d+))"),
      line);
  // Fatal, because an empty optional must not be dereferenced below.
  ASSERT_TRUE(ready);
  uint16_t permsPort = static_cast<uint16_t>(std::stoi((*ready)[1]));
  std::string quoteEndpoint = (*ready)[2];
  uint16_t quotePort = static_cast<uint16_t>(std::stoi((*ready)[3]));
  std::string orderEndpoint = (*ready)[4];
  uint16_t orderPort = static_cast<uint16_t>(std::stoi((*ready)[5]));
  // The test never writes this file: the program does, in the directory made above. It can
  // therefore be loaded only after the Ready line has been seen.
  TestKeyPair key = TestKeyPair::load(keyFile);

  test::LineClient perms("127.0.0.1", permsPort);
  perms.send(encodeNative(loginRequest("alice", "secret", key)));
  auto ack = perms.readLine();
  ASSERT_TRUE(ack);
  NativeMessage g = decodeNative(*ack).message;
  EXPECT_EQ(g.type(), 'G');
  // The login answer is where a client learns the other two addresses, so they must equal the ones
  // printed at start.
  EXPECT_EQ(g.text(105), quoteEndpoint);
  EXPECT_EQ(g.text(106), orderEndpoint);
  EXPECT_EQ(g.text(121), "<RouteInfo><ZorRoutes><DEMO>536871591,NAS,NASD,NYSE,AMEX,FX</DEMO></ZorRoutes></RouteInfo>");
  EXPECT_TRUE(sim.waitFor(std::regex("^LoginAccepted server=perms user=alice connection=1$"), line));

  test::LineClient quotes("127.0.0.1", quotePort);
  // Both lines go out in one send, so the feed has to split them itself and handle the login
  // before the subscription. The password travels as a digest.
  quotes.send("LOGIN user=alice pass=" + feedPasswordDigest("secret") + "\nSUB sym=IBM flags=1\n");
  EXPECT_EQ(quotes.readLine(), "LOGON");
  // A missing line becomes an empty string, so the test fails at the ASSERT below and not with an
  // exception.
  auto q = FeedLine::parse(quotes.readLine().value_or(""));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->verb(), "Q");
  EXPECT_EQ(q->text("sym"), "IBM");

  test::LineClient orders("127.0.0.1", orderPort);
  FixMessage logon("A");
  logon.add(fixtag::Password, orderPasswordDigest("secret"));
  // The 1 is the message sequence number; a FIX session starts at 1.
  orders.send(encodeFix(logon, FixHeader{"alice", kOrderTestTarget, 1, {}}));
  ParsedFix ackFix = parseFix(orders.readLine().value_or(""));
  EXPECT_EQ(ackFix.type(), "A");
  std::vector<std::string> keys;  // the default accounts, then the end of the list
  // Four reads: three accounts and the closing entry, which carries CLIENTLOADED in the account
  // tag. A missing message leaves an empty key and shows up in the comparison below.
  for (int i = 0; i < 4; ++i) keys.push_back(parseFix(orders.readLine().value_or("")).get(1).value_or(""));
  EXPECT_EQ(keys, (std::vector<std::string>{"DEMO:01:C100:A1001", "DEMO:01:C100:A1002", "DEMO:02:C200:F2001",
                                            "CLIENTLOADED"}));
  EXPECT_TRUE(sim.waitFor(std::regex("^LogonAccepted server=orders user=alice connection=1$"), line));

  EXPECT_EQ(sim.stop(SIGTERM), 0);
  // Removed only after the program has ended, because its key file lies in there.
  std::filesystem::remove_all(dir);
}

// The order server holds the accounts of the file, answers an activity
// request with the day's activity and the account's positions, and fills a
// market order at the quote feed's price.
TEST(Zorsim, ServesTheAccountsAndPositionsOfItsFile) {
  {
    // The inner block closes the stream, which flushes the file before the program starts and
    // reads it.
    std::ofstream file("accounts.txt");
    file << "account B;R;C;A1 type=1 cash=5000\nposition XYZ overnight=10 overnight-price=2.5\naccount B;R;C;A2\n";
  }
  Zorsim sim({"--perms-port", "0", "--quote-port", "0", "--orders-port", "0", "--accounts", "accounts.txt"});
  std::string line;
  // One position in all: it belongs to A1, and A2 has none.
  ASSERT_TRUE(sim.waitFor(std::regex("^Accounts accounts=2 positions=1 source=\"accounts.txt\"$"), line));
  auto ready = sim.waitFor(std::regex(" orders=127\\.0\\.0\\.1:(\\d+)"), line);
  ASSERT_TRUE(ready);
  test::LineClient orders("127.0.0.1", static_cast<uint16_t>(std::stoi((*ready)[1])));
  int32_t seq = 1;
  // The counter rises with each message sent: the logon is 1, the activity request 2 and the order
  // 3. Send through this lambda only, or the numbers get out of step.
  auto send = [&](const FixMessage& m) { orders.send(encodeFix(m, FixHeader{"demo", kOrderTestTarget, seq++, {}})); };
  // Each call consumes one message, so the order of the checks below is the order in which the
  // server must send.
  auto next = [&] { return parseFix(orders.readLine().value_or("")); };
  send(FixMessage("A").add(fixtag::Password, orderPasswordDigest("demo")));
  EXPECT_EQ(next().type(), "A");
  ParsedFix first = next();
  // The key of the file, B;R;C;A1, goes out with colons. Requests must name the account in this
  // form too.
  EXPECT_EQ(first.get(1), "B:R:C:A1");
  EXPECT_EQ(first.get(10005), "1");
  EXPECT_EQ(first.get(10009), "5000");
  EXPECT_EQ(next().get(1), "B:R:C:A2");
  EXPECT_EQ(next().get(1), "CLIENTLOADED");

  send(FixMessage("t").add(fixtag::ExecID, int64_t{1}).add(1, "B:R:C:A1").add(fixtag::SubscriptionID, "1-1"));
  // END follows BEGIN at once because nothing has been traded yet; the position comes after the
  // pair.
  EXPECT_EQ(next().get(fixtag::Text), "BEGIN");
  EXPECT_EQ(next().get(fixtag::Text), "END");
  ParsedFix position = next();
  EXPECT_EQ(position.type(), "p");
  EXPECT_EQ(position.get(55), "XYZ");
  // These are the overnight quantity and price of the file, 10 and 2.5.
  EXPECT_EQ(position.get(10013), "10");
  EXPECT_EQ(position.get(10014), "2.5");

  // By the FIX tags this buys (54=1) ten (38) of IBM at the market (40=1), so the price of 0.0 in
  // tag 44 sets no limit.
  send(FixMessage("D").add(11, "t-1").add(1, "B:R:C:A1").add(55, "IBM").add(54, "1").add(38, int64_t{10}).add(40, "1")
           .add(44, 0.0).add(59, "0").add(76, "DEMO").add(10016, "251"));
  // Tag 150 tells the state in FIX 4.2 codes: A is pending new, 0 is new and 2 is filled. The
  // three reports must come in that order.
  EXPECT_EQ(next().get(150), "A");
  EXPECT_EQ(next().get(150), "0");
  ParsedFix filled = next();  // once the walk has quoted IBM
  EXPECT_EQ(filled.get(150), "2");
  EXPECT_EQ(filled.get(fixtag::ExecID), "3");
  // The price comes from a moving quote, so the test can only demand that it is positive. A report
  // without a price falls back to "0" and fails.
  EXPECT_GT(std::stod(filled.get(31).value_or("0")), 0.0);
  EXPECT_EQ(sim.stop(SIGTERM), 0);
}

// Each logon is followed by the flood asked for, on the first account; a
// client that stops reading holds it back, and a stop does not wait for it.
TEST(Zorsim, FloodsEachLogonWhenAskedAndStopsWhileTheClientReadsNothing) {
  {
    std::ofstream file("accounts.txt");
    file << "account B;R;C;A1\naccount B;R;C;A2\n";
  }
  // The count is far more than the 500 reports read below, so that most of the flood is still
  // unsent or unread when the stop comes.
  Zorsim sim({"--perms-port", "0", "--quote-port", "0", "--orders-port", "0", "--accounts", "accounts.txt", "--flood",
              "1000000"});
  std::string line;
  auto ready = sim.waitFor(std::regex(" orders=127\\.0\\.0\\.1:(\\d+)"), line);
  ASSERT_TRUE(ready);
  test::LineClient orders("127.0.0.1", static_cast<uint16_t>(std::stoi((*ready)[1])));
  orders.send(encodeFix(FixMessage("A").add(fixtag::Password, orderPasswordDigest("demo")),
                        FixHeader{"demo", kOrderTestTarget, 1, {}}));
  auto next = [&] { return parseFix(orders.readLine().value_or("")); };
  EXPECT_EQ(next().type(), "A");
  EXPECT_EQ(next().get(1), "B:R:C:A1");
  EXPECT_EQ(next().get(1), "B:R:C:A2");
  EXPECT_EQ(next().get(1), "CLIENTLOADED");
  ASSERT_TRUE(sim_line(sim, "^FloodStarted server=orders connection=1 count=1000000$", line));
  // The numbers show that reports arrive in order and without gaps, from FLOOD1 to FLOOD500, and
  // all on A1 although the file has two accounts. ASSERT ends the loop at the first mismatch;
  // otherwise a stalled server would cost one wait per round.
  for (int n = 1; n <= 500; ++n) {
    ParsedFix report = next();
    ASSERT_EQ(report.get(37), "FLOOD" + std::to_string(n));
    ASSERT_EQ(report.get(1), "B:R:C:A1");
  }
  // Nothing reads the connection any more. A program stuck in sending would not end within the
  // time that stop allows.
  EXPECT_EQ(sim.stop(SIGTERM), 0);
}

// With a history port, the login answer points at the history server, which
// answers the walk's symbols for the one user.
TEST(Zorsim, ServesHistoryWhenGivenAHistoryPort) {
  Zorsim sim({"--perms-port", "0", "--quote-port", "0", "--orders-port", "0", "--history-port", "0", "--key-file",
              "key"});
  std::string line;
  // The pattern skips over the quote and order addresses. Group 2 is the history endpoint, and
  // group 3 its port.
  auto ready = sim.waitFor(std::regex("^Ready perms=127\\.0\\.0\\.1:(\\d+) .* history=(127\\.0\\.0\\.1:(\\d+)) "), line);
  ASSERT_TRUE(ready) << line;
  const std::string historyEndpoint = (*ready)[2];
  test::LineClient perms("127.0.0.1", static_cast<uint16_t>(std::stoi((*ready)[1])));
  // No --user or --password was given, so the login relies on the program's defaults, demo and
  // demo.
  perms.send(encodeNative(loginRequest("demo", "demo", TestKeyPair::load("key"))));
  auto ack = perms.readLine();
  ASSERT_TRUE(ack);
  EXPECT_EQ(decodeNative(*ack).message.text(144), historyEndpoint);

  // The hand-made request of user demo (password demo) for IBM's minute bars.
  test::LineClient history("127.0.0.1", static_cast<uint16_t>(std::stoi((*ready)[3])));
  // Written out by hand, so it does not depend on the encoder. Tag 9 is the body length and tag 10
  // the checksum: change any field and both may have to be worked out again.
  history.send(
      "8=FIX.4.2;9=81;35=h;49=demo;50=2A97516C354B68848CDBD8F54A226A0A55B21ED138E207AD6C5CBB9C00AA5AEA;"
      "55=IBM;561=7;562=1;563=0;565=1199188800;566=1199210400;567=390;568=5;581=zorhost;10=186;");
  // The id is the 7 of tag 561, and login=accepted shows that the credentials in the request were
  // checked and matched.
  EXPECT_TRUE(sim.waitFor(
      std::regex("^HistoryRequest server=history connection=1 symbol=\"IBM\" kind=1 id=7 login=accepted problems=0$"),
      line));
  // Tags 565 and 566 lie 21600 seconds apart, which is 360 minutes; with both ends counted that
  // makes 361 bars.
  EXPECT_TRUE(sim.waitFor(std::regex("^HistoryReply server=history connection=1 error=0 records=361 "), line)) << line;
  EXPECT_EQ(sim.stop(SIGTERM), 0);
}

// With a preferences file the login answer carries the user's document, and
// a save on that connection is what the next login gets.
TEST(Zorsim, HoldsThePreferencesOfItsFileAndKeepsASave) {
  {
    std::ofstream file("prefs.xml");
    file << "<CZorPrefs>\n  <StringData0>a;b</StringData0>\n</CZorPrefs>\n";
  }
  Zorsim sim({"--perms-port", "0", "--quote-port", "0", "--orders-port", "0", "--key-file", "key", "--prefs",
              "prefs.xml"});
  std::string line;
  // The size is that of the joined document: 11 + 13 + 3 + 14 + 12 = 53 bytes for the two opening
  // tags, "a;b" and the two closing tags. Line breaks and indentation are not counted.
  auto held = sim.waitFor(std::regex("^Prefs user=demo bytes=53 checksum=([0-9a-f]{8}) source=\"prefs.xml\"$"), line);
  ASSERT_TRUE(held) << line;
  // Copied now, because the next waitFor overwrites line, into which the match points.
  const std::string checksum = (*held)[1];
  auto ready = sim.waitFor(std::regex("^Ready perms=127\\.0\\.0\\.1:(\\d+) "), line);
  ASSERT_TRUE(ready);
  const NativeMessage login = loginRequest("demo", "demo", TestKeyPair::load("key"));
  const uint16_t port = static_cast<uint16_t>(std::stoi((*ready)[1]));
  // Each call opens a connection of its own, so the numbers in the log lines below count these
  // calls. The request is copied before field 141 is set, which leaves login itself at zero.
  auto prefsAtLogin = [&](int32_t cached) {
    test::LineClient perms("127.0.0.1", port);
    perms.send(encodeNative(NativeMessage(login).set(141, cached)));
    return decodeNative(perms.readLine().value_or("")).message.text(104);
  };
  // A semicolon separates the fields of a native message, so the one inside the document must be
  // escaped on the wire. The log line below still counts 53 bytes, the size before escaping.
  EXPECT_EQ(prefsAtLogin(0), "<CZorPrefs><StringData0>a%26%b</StringData0></CZorPrefs>");
  EXPECT_TRUE(sim.waitFor(std::regex("^PrefsSent server=perms user=demo connection=1 bytes=53 checksum=" + checksum + "$"),
                          line));
  // The log prints the checksum as unsigned hex, while the field is a signed 32-bit number:
  // ffffffff has to be sent as -1. With a matching checksum the answer leaves the document out.
  EXPECT_EQ(prefsAtLogin(static_cast<int32_t>(std::stoul(checksum, nullptr, 16))), std::nullopt);
  EXPECT_TRUE(sim.waitFor(std::regex("^PrefsUnchanged server=perms user=demo connection=2 checksum=" + checksum + "$"),
                          line));

  test::LineClient perms("127.0.0.1", port);
  perms.send(encodeNative(login));
  // The login answer is read before the save is sent, so the save arrives on a connection that is
  // already logged in.
  EXPECT_TRUE(perms.readLine());
  // The checksum is the client's own: 141=16 is decimal and is logged as hex 00000010. The
  // document is 12 bytes long.
  perms.send("Q|100=demo;104=<CZorPrefs/>;141=16\n");
  EXPECT_TRUE(sim.waitFor(std::regex("^PrefsSaved server=perms user=demo connection=3 bytes=12 checksum=00000010$"), line));
  // A zero checksum asks for the full document, which must now be the saved one and not that of
  // the file.
  EXPECT_EQ(prefsAtLogin(0), "<CZorPrefs/>");
  EXPECT_EQ(sim.stop(SIGTERM), 0);
}

TEST(Zorsim, RefusesAPreferencesFileItCannotReadOrThatIsNoDocumentNamingIt) {
  {
    std::ofstream file("prefs.xml");
    file << "<CZorPrefs>\n<A>x\ny</A></CZorPrefs>";
  }
  Zorsim bad({"--perms-port", "0", "--quote-port", "0", "--orders-port", "0", "--prefs", "prefs.xml"}, true);
  std::string line;
  EXPECT_TRUE(sim_line(bad, "^zorsim: prefs.xml: line 3: a line break inside a tag or a value", line)) << line;
  // Signal 0 sends nothing: the program has to end by itself because of the bad file.
  EXPECT_EQ(bad.stop(0), 2);
  Zorsim missing({"--perms-port", "0", "--quote-port", "0", "--orders-port", "0", "--prefs", "none.xml"}, true);
  EXPECT_TRUE(sim_line(missing, "^zorsim: cannot read the preferences file none.xml$", line));
  EXPECT_EQ(missing.stop(0), 2);
}

TEST(Zorsim, HelpShowsTheAccountsFormatAndTouchesNothing) {
  // Neither of the missing files may cause an error: --help has to win before any file is opened
  // or a key is written.
  Zorsim sim({"--help", "--key-file", "key", "--accounts", "missing.txt", "--prefs", "missing.xml"});
  std::string line;
  EXPECT_TRUE(sim.waitFor(std::regex("^  account BANK;BRANCH;CUSTOMER;ACCOUNT \\[NAME=VALUE \\.\\.\\.\\]$"), line));
  EXPECT_EQ(sim.stop(0), 0);
  EXPECT_FALSE(std::filesystem::exists("key"));
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
}

TEST(Zorsim, RefusesAnAccountsFileItCannotReadOrWithABadLineNamingIt) {
  {
    std::ofstream file("bad.txt");
    file << "account B;R;C;A1\n\nposition XYZ overnight=lots\n";
  }
  Zorsim bad({"--perms-port", "0", "--quote-port", "0", "--orders-port", "0", "--accounts", "bad.txt"}, true);
  std::string line;
  EXPECT_TRUE(sim_line(bad, "^zorsim: bad.txt: line 3: bad value 'lots' for overnight$", line));
  EXPECT_EQ(bad.stop(0), 2);
  Zorsim missing({"--perms-port", "0", "--quote-port", "0", "--orders-port", "0", "--accounts", "none.txt"}, true);
  EXPECT_TRUE(sim_line(missing, "^zorsim: cannot read the accounts file none.txt$", line));
  EXPECT_EQ(missing.stop(0), 2);
}

TEST(Zorsim, RefusesBadArgumentsAndNonLoopbackAddresses) {
  // Among the cases are a port above 65535, a negative number, an option without its value, an
  // empty value and an unknown option.
  const std::vector<std::vector<std::string>> cases{
      {"--perms-port", "70000"}, {"--orders-port", "x"}, {"--seconds", "-1"}, {"--frobnicate", "1"}, {"--user"}, {"--accounts", ""}, {"--password", ""}, {"--fill", "some"}, {"--history-port", "-1"}, {"--flood", "-1"}, {"--prefs", ""}};
  for (const auto& args : cases) {
    Zorsim sim(args);
    EXPECT_EQ(sim.stop(0), 2) << args[0];
  }
  // These arguments are well-formed, so the refusal gives 1 and not the 2 of a usage error.
  Zorsim outside({"--bind", "0.0.0.0", "--perms-port", "0", "--quote-port", "0", "--orders-port", "0"});
  EXPECT_EQ(outside.stop(0), 1);
}

}  // namespace
}  // namespace testservers
