#include "testservers/quote_feed.h"

#include <gtest/gtest.h>

#include <zortest/line_client.h>

namespace testservers {
namespace {

using test::LineClient;

QuoteRecord ibm() {
  QuoteRecord q;
  q.symbol = "IBM";
  q.market = "NEW YORK";
  q.last = 101.25;
  q.bid = 101.2;
  q.ask = 101.3;
  q.close = 100;
  q.bidSize = 300;
  q.askSize = 500;
  q.volume = 120000;
  q.flags = 2;
  q.time = 1700000000.5;
  return q;
}

class QuoteFeedTest : public ::testing::Test {
 protected:
  QuoteFeedTest() : feed_(options()) { feed_.start(); }

  static QuoteFeedOptions options() {
    QuoteFeedOptions o;
    o.accounts["alice"] = "secret";
    return o;
  }

  std::unique_ptr<LineClient> loggedIn() {
    auto c = std::make_unique<LineClient>(feed_.address(), feed_.port());
    c->send("LOGIN user=alice pass=" + feedPasswordDigest("secret") + "\n");
    EXPECT_EQ(c->readLine(), "LOGON");
    return c;
  }

  static FeedLine read(LineClient& c) {
    auto line = c.readLine();
    return line ? FeedLine::parse(*line).value_or(FeedLine("?")) : FeedLine("?");
  }

  QuoteFeed feed_;
};

TEST_F(QuoteFeedTest, ServesASubscription) {
  auto client = loggedIn();
  client->send("SUB sym=IBM flags=5\n");
  ASSERT_TRUE(feed_.waitForSubscription("IBM", kLevel1 | kTimeAndSales));

  QuoteRecord other = ibm();
  other.symbol = "MSFT";
  feed_.setQuote(other);  // not subscribed: never sent
  feed_.setQuote(ibm());
  FeedLine q = read(*client);
  EXPECT_EQ(q.verb(), "Q");
  EXPECT_EQ(q.text("mkt"), "NEW YORK");
  EXPECT_EQ(QuoteRecord::fromLine(q), ibm());

  PrintRecord print{"IBM", "NYSE", 101.25, 100, 0, 53, 0, 0, 1700000001.25};
  feed_.addPrint(print);
  FeedLine t = read(*client);
  EXPECT_EQ(t.verb(), "T");
  EXPECT_EQ(PrintRecord::fromLine(t), print);

  // A second subscriber gets the current quote at once.
  auto late = loggedIn();
  late->send("SUB sym=IBM flags=1\n");
  EXPECT_EQ(QuoteRecord::fromLine(read(*late)), ibm());

  client->send("UNSUB sym=IBM\n");
  ASSERT_TRUE(feed_.waitForRequest("UNSUB"));
  feed_.setQuote(ibm());
  client->send("SNAP sym=IBM\n");
  EXPECT_EQ(read(*client).verb(), "S");  // no Q came before the answer
}

TEST_F(QuoteFeedTest, AnswersSnapshotsWithTheBook) {
  auto client = loggedIn();
  client->send("SNAP sym=IBM\n");
  EXPECT_EQ(client->readLine(), "N sym=IBM");

  feed_.setQuote(ibm());
  feed_.setDepth({"IBM", 1, 101.2, 300});
  feed_.setDepth({"IBM", 2, 101.3, 500});
  client->send("SNAP sym=IBM\n");
  FeedLine s = read(*client);
  EXPECT_EQ(s.verb(), "S");
  EXPECT_EQ(QuoteRecord::fromLine(s), ibm());
  EXPECT_EQ(client->readLine(), "D sym=IBM side=1 price=101.2 size=300");
  EXPECT_EQ(client->readLine(), "D sym=IBM side=2 price=101.3 size=500");

  client->send("SUB sym=IBM flags=2\n");
  EXPECT_EQ(client->readLine(), "D sym=IBM side=1 price=101.2 size=300");
  EXPECT_EQ(client->readLine(), "D sym=IBM side=2 price=101.3 size=500");
  ASSERT_TRUE(feed_.waitForSubscription("IBM", kLevel2));
  feed_.setDepth({"IBM", 1, 101.2, 0});
  EXPECT_EQ(client->readLine(), "D sym=IBM side=1 price=101.2 size=0");
}

TEST_F(QuoteFeedTest, RefusesWhatItDoesNotAllow) {
  LineClient anonymous(feed_.address(), feed_.port());
  anonymous.send("SUB sym=IBM flags=1\n");
  EXPECT_EQ(anonymous.readLine(), "ERR reason=not%20logged%20in");
  anonymous.send("LOGIN user=alice pass=" + feedPasswordDigest("guess") + "\n");
  EXPECT_EQ(anonymous.readLine(), "DENY reason=Invalid%20user%20name%20or%20password.");
  EXPECT_TRUE(anonymous.waitClosed());

  auto client = loggedIn();
  const std::vector<std::string> bad{"SUB sym=IBM flags=8", "SUB sym=IBM", "SUB flags=1", "SUB sym", "HELLO"};
  for (const std::string& line : bad) {
    client->send(line + "\n");
    auto answer = client->readLine();
    ASSERT_TRUE(answer) << line;
    EXPECT_EQ(answer->substr(0, 4), "ERR ") << line;
  }
  ASSERT_TRUE(feed_.waitForRequest("HELLO"));
  EXPECT_EQ(feed_.received().size(), 2 + 1 + bad.size());
}

TEST(QuoteFeedWalk, TheSameSeedGivesTheSamePrices) {
  auto run = [](uint32_t seed) {
    QuoteFeed feed({});
    feed.start();
    LineClient c(feed.address(), feed.port());
    c.send("LOGIN user=demo pass=x\nSUB sym=IBM flags=5\n");
    EXPECT_EQ(c.readLine(), "LOGON");
    EXPECT_TRUE(feed.waitForSubscription("IBM", kLevel1 | kTimeAndSales));
    RandomWalkOptions walk;
    walk.seed = seed;
    walk.interval = std::chrono::milliseconds(5);
    walk.maxSteps = 20;
    feed.startRandomWalk(walk);
    std::vector<double> prices;
    while (prices.size() < 20) {
      auto line = FeedLine::parse(c.readLine().value_or("?"));
      if (!line || line->verb() == "?") break;
      if (line->verb() != "Q") continue;
      QuoteRecord q = QuoteRecord::fromLine(*line);
      EXPECT_GE(q.last, 96.0);
      EXPECT_LE(q.last, 144.0);
      EXPECT_LT(q.bid, q.ask);
      prices.push_back(q.last);
    }
    return prices;
  };
  std::vector<double> first = run(7);
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(run(7), first);
}

TEST(FeedLine, EncodesValuesAndNumbersLocaleFree) {
  FeedLine l("Q");
  l.add("mkt", "NEW YORK%=").add("last", 100000000.0).add("bid", 0.1).add("vol", -3);
  EXPECT_EQ(l.encode(), "Q mkt=NEW%20YORK%25%3D last=100000000 bid=0.1 vol=-3\n");
  auto back = FeedLine::parse("Q mkt=NEW%20YORK%25%3D last=100000000 bid=0.1 vol=-3 odd=%zz\r\n");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->text("mkt"), "NEW YORK%=");
  EXPECT_EQ(back->number("last"), 1e8);
  EXPECT_EQ(back->integer("vol"), -3);
  EXPECT_EQ(back->text("odd"), "%zz");
  EXPECT_FALSE(FeedLine::parse(""));
  EXPECT_FALSE(FeedLine::parse("Q novalue"));
}

}  // namespace
}  // namespace testservers
