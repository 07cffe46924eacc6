// zorsim as a program: it comes up on the ports it prints, serves a login
// with the key pair of its key file, a quote subscription and an order-server
// logon, and stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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
  explicit Zorsim(std::vector<std::string> args) : process_(WithProgram(std::move(args))) {
    if (!process_.Started()) throw std::runtime_error("cannot start zorsim");
  }

  // The first line that matches, reading at most until the time is up.
  std::optional<std::smatch> waitFor(const std::regex& re, std::string& line) {
    std::optional<std::string> found =
        process_.WaitForMatch([&](const std::string& l) { return std::regex_search(l, re); }, std::chrono::seconds(20));
    if (!found) return std::nullopt;
    line = *found;
    std::smatch m;
    std::regex_search(line, m, re);
    return m;
  }

  // Signals the program (0: waits for it to end by itself) and returns its
  // exit code.
  int stop(int signal) { return process_.Finish(signal, std::chrono::seconds(20)); }

 private:
  static std::vector<std::string> WithProgram(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(ZOR_BIN_DIR) + "/zorsim");
    return args;
  }

  zortest::Subprocess process_;
};

TEST(Zorsim, ServesALoginQuotesAndOrdersThenStopsOnSigterm) {
  auto dir = std::filesystem::temp_directory_path() / ("zorsim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string keyFile = (dir / "key").string();

  Zorsim sim({"--perms-port", "0", "--quote-port", "0", "--user", "alice", "--password", "secret", "--key-file",
              keyFile, "--seed", "3", "--orders-port", "0"});
  std::string line;
  auto ready = sim.waitFor(
      std::regex("^Ready perms=127\\.0\\.0\\.1:(\\d+) quotes=(127\\.0\\.0\\.1:(\\d+)) orders=(127\\.0\\.0\\.1:(\\d+))"),
      line);
  ASSERT_TRUE(ready);
  uint16_t permsPort = static_cast<uint16_t>(std::stoi((*ready)[1]));
  std::string quoteEndpoint = (*ready)[2];
  uint16_t quotePort = static_cast<uint16_t>(std::stoi((*ready)[3]));
  std::string orderEndpoint = (*ready)[4];
  uint16_t orderPort = static_cast<uint16_t>(std::stoi((*ready)[5]));
  TestKeyPair key = TestKeyPair::load(keyFile);

  test::LineClient perms("127.0.0.1", permsPort);
  NativeMessage login('L');
  login.set(100, "alice").set(133, key.encrypt("secret").value()).set(122, "1").set(123, 25).set(124, "1");
  login.set(140, 0).set(141, 0);
  perms.send(encodeNative(login));
  auto ack = perms.readLine();
  ASSERT_TRUE(ack);
  NativeMessage g = decodeNative(*ack).message;
  EXPECT_EQ(g.type(), 'G');
  EXPECT_EQ(g.text(105), quoteEndpoint);
  EXPECT_EQ(g.text(106), orderEndpoint);
  EXPECT_TRUE(sim.waitFor(std::regex("^LoginAccepted server=perms user=alice connection=1$"), line));

  test::LineClient quotes("127.0.0.1", quotePort);
  quotes.send("LOGIN user=alice pass=" + feedPasswordDigest("secret") + "\nSUB sym=IBM flags=1\n");
  EXPECT_EQ(quotes.readLine(), "LOGON");
  auto q = FeedLine::parse(quotes.readLine().value_or(""));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->verb(), "Q");
  EXPECT_EQ(q->text("sym"), "IBM");

  test::LineClient orders("127.0.0.1", orderPort);
  FixMessage logon("A");
  logon.add(fixtag::Password, orderPasswordDigest("secret"));
  orders.send(encodeFix(logon, FixHeader{"alice", kOrderTestTarget, 1, {}}));
  ParsedFix ackFix = parseFix(orders.readLine().value_or(""));
  EXPECT_EQ(ackFix.type(), "A");
  ParsedFix listEnd = parseFix(orders.readLine().value_or(""));
  EXPECT_EQ(listEnd.type(), "t");
  EXPECT_EQ(listEnd.get(1), "CLIENTLOADED");
  EXPECT_TRUE(sim.waitFor(std::regex("^LogonAccepted server=orders user=alice connection=1$"), line));

  EXPECT_EQ(sim.stop(SIGTERM), 0);
  std::filesystem::remove_all(dir);
}

TEST(Zorsim, RefusesBadArgumentsAndNonLoopbackAddresses) {
  const std::vector<std::vector<std::string>> cases{
      {"--perms-port", "70000"}, {"--orders-port", "x"}, {"--seconds", "-1"}, {"--frobnicate", "1"}, {"--user"}, {"--password", ""}};
  for (const auto& args : cases) {
    Zorsim sim(args);
    EXPECT_EQ(sim.stop(0), 2) << args[0];
  }
  Zorsim outside({"--bind", "0.0.0.0", "--perms-port", "0", "--quote-port", "0", "--orders-port", "0"});
  EXPECT_EQ(outside.stop(0), 1);
}

}  // namespace
}  // namespace testservers
