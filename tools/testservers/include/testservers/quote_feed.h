// The test quote feed: serves quotes, time-and-sales prints and level-2
// sizes that a test pushes (or a random walk makes) to subscribed clients of
// the feed line protocol, answers snapshots, and records every request.
// Tests call it from their own thread; the feed works on its I/O thread.
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "testservers/feed_line.h"
#include "testservers/line_server.h"
#include "testservers/quote_records.h"
#include "testservers/recorder.h"

namespace testservers {

inline constexpr int32_t kLevel1 = 1, kLevel2 = 2, kTimeAndSales = 4;

// The login digest: SHA-256 of the password, 64 upper-case hex digits.
std::string feedPasswordDigest(std::string_view password);

struct QuoteFeedOptions {
  ListenOptions listen;
  // User name to password; empty: any non-empty user name logs in.
  std::map<std::string, std::string> accounts;
  EventSink events;
};

struct RandomWalkOptions {
  std::vector<std::pair<std::string, double>> symbols{{"IBM", 120.0}, {"MSFT", 310.0}, {"EUR/USD", 1.1}};
  uint32_t seed = 1;
  std::chrono::milliseconds interval{500};
  uint64_t maxSteps = 0;  // 0: until the feed stops
};

struct FeedRequest {
  int32_t connection = 0;
  std::string line;  // without the line end
  std::optional<FeedLine> parsed;
};

class QuoteFeed : public LineServer {
 public:
  static constexpr uint16_t kDefaultPort = 5035;

  explicit QuoteFeed(QuoteFeedOptions options);
  ~QuoteFeed() override;

  // Keeps the quote for snapshots and sends it to level-1 subscribers.
  void setQuote(const QuoteRecord& quote);
  // Sends the print to time-and-sales subscribers.
  void addPrint(const PrintRecord& print);
  // Keeps the size for the symbol's book and sends it to level-2 subscribers.
  void setDepth(const DepthRecord& depth);
  std::optional<QuoteRecord> quote(const std::string& symbol) const;

  // Keeps each symbol's starting quote for snapshots (one a test set stays)
  // and moves the symbols' prices a few ticks per step within 20% of their start,
  // sending a quote and a print per symbol and step; the same seed gives the
  // same prices.
  void startRandomWalk(RandomWalkOptions options);

  std::vector<FeedRequest> received() const { return requests_.all(); }
  // The n-th request of the verb, recorded once the feed has acted on it.
  std::optional<FeedRequest> waitForRequest(const std::string& verb, size_t n = 1,
                                            std::chrono::milliseconds timeout = kDefaultWait) const;
  // Waits until some connection has subscribed to all of flags on symbol.
  bool waitForSubscription(const std::string& symbol, int32_t flags,
                           std::chrono::milliseconds timeout = kDefaultWait) const;

 protected:
  void onAccepted(ConnId id, const std::string& peer) override;
  void onLine(ConnId id, std::string_view line) override;
  void onClosed(ConnId id) override;
  void onTick() override;

 private:
  struct Session {
    bool loggedIn = false;
    std::map<std::string, int32_t> subscriptions;  // symbol to flags
  };
  struct Walk;

  void handle(ConnId id, const FeedLine& request);
  bool checkLogin(const FeedLine& request) const;
  void sendTo(int32_t flag, const std::string& symbol, const std::string& line);
  void sendBook(ConnId id, const std::string& symbol);

  const std::map<std::string, std::string> accounts_;
  mutable std::mutex mutex_;  // everything below
  std::map<ConnId, Session> sessions_;
  std::map<std::string, QuoteRecord> quotes_;
  std::map<std::string, std::map<std::pair<int32_t, double>, int32_t>> books_;  // (side, price) to size
  std::unique_ptr<Walk> walk_;
  Recorder<FeedRequest> requests_;
};

}  // namespace testservers
