#include "testservers/quote_feed.h"

#include <algorithm>
#include <chrono>

#include "testservers/price_walk.h"
#include "testservers/sha256_hex.h"

namespace testservers {

namespace {

constexpr size_t kMaxFeedLine = 4096;

double nowSeconds() {
  auto t = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count()) / 1000.0;
}

bool sameDigest(std::string a, std::string b) {
  std::transform(a.begin(), a.end(), a.begin(), ::toupper);
  std::transform(b.begin(), b.end(), b.begin(), ::toupper);
  return a == b;
}

}  // namespace

std::string feedPasswordDigest(std::string_view password) { return sha256Hex(password); }

struct QuoteFeed::Walk {
  RandomWalkOptions options;
  std::mt19937 rng;
  std::vector<PriceWalk> prices;
  uint64_t steps = 0;

  explicit Walk(RandomWalkOptions o) : options(std::move(o)), rng(options.seed) {
    for (auto& [symbol, price] : options.symbols) prices.emplace_back(symbol, price);
  }
};

QuoteFeed::QuoteFeed(QuoteFeedOptions options)
    : LineServer("quotes", std::move(options.listen), kMaxFeedLine, std::move(options.events)),
      accounts_(std::move(options.accounts)) {}

QuoteFeed::~QuoteFeed() { stop(); }

void QuoteFeed::sendTo(int32_t flag, const std::string& symbol, const std::string& line) {
  for (auto& [id, session] : sessions_) {
    auto it = session.subscriptions.find(symbol);
    if (it != session.subscriptions.end() && (it->second & flag) != 0) LineServer::send(id, line);
  }
}

void QuoteFeed::setQuote(const QuoteRecord& quote) {
  std::lock_guard lock(mutex_);
  quotes_[quote.symbol] = quote;
  sendTo(kLevel1, quote.symbol, quote.toLine().encode());
}

void QuoteFeed::addPrint(const PrintRecord& print) {
  std::lock_guard lock(mutex_);
  sendTo(kTimeAndSales, print.symbol, print.toLine().encode());
}

void QuoteFeed::setDepth(const DepthRecord& depth) {
  std::lock_guard lock(mutex_);
  auto& book = books_[depth.symbol];
  if (depth.size == 0)
    book.erase({depth.side, depth.price});
  else
    book[{depth.side, depth.price}] = depth.size;
  sendTo(kLevel2, depth.symbol, depth.toLine().encode());
}

std::optional<QuoteRecord> QuoteFeed::quote(const std::string& symbol) const {
  std::lock_guard lock(mutex_);
  auto it = quotes_.find(symbol);
  if (it == quotes_.end()) return std::nullopt;
  return it->second;
}

void QuoteFeed::startRandomWalk(RandomWalkOptions options) {
  auto interval = options.interval;
  {
    std::lock_guard lock(mutex_);
    walk_ = std::make_unique<Walk>(std::move(options));
    // The starting prices are there for snapshots before the first step.
    const double now = nowSeconds();
    for (size_t i = 0; i < walk_->prices.size(); ++i) {
      const PriceWalk& walk = walk_->prices[i];
      QuoteRecord& q = quotes_[walk_->options.symbols[i].first];
      if (!q.symbol.empty()) continue;
      q.symbol = walk_->options.symbols[i].first;
      q.market = walk.forex() ? "FX" : "NASD";
      q.last = q.open = q.close = q.high = q.low = walk.price();
      q.bid = walk.price(-1);
      q.ask = walk.price(1);
      q.flags = 2;
      q.time = now;
    }
  }
  setTickInterval(interval);
}

void QuoteFeed::onTick() {
  std::lock_guard lock(mutex_);
  if (!walk_ || (walk_->options.maxSteps != 0 && walk_->steps >= walk_->options.maxSteps)) return;
  Walk& w = *walk_;
  ++w.steps;
  double now = nowSeconds();
  for (size_t i = 0; i < w.prices.size(); ++i) {
    const std::string& symbol = w.options.symbols[i].first;
    PriceWalk& walk = w.prices[i];
    walk.step(w.rng);
    int32_t size = walk.size(w.rng);

    QuoteRecord& q = quotes_[symbol];
    bool first = q.symbol.empty();
    q.symbol = symbol;
    q.market = walk.forex() ? "FX" : "NASD";
    q.tick = (!first && walk.price() < q.last) ? 1 : 0;
    q.last = walk.price();
    q.bid = walk.price(-1);
    q.ask = walk.price(1);
    if (first) q.open = q.close = q.high = q.low = q.last;
    q.high = std::max(q.high, q.last);
    q.low = std::min(q.low, q.last);
    q.bidSize = q.askSize = size;
    q.lastSize = size;
    q.volume += size;
    q.flags = 2;
    q.time = now;
    sendTo(kLevel1, symbol, q.toLine().encode());
    PrintRecord p{symbol, q.market, q.last, size, 0, 0, 0, 0, now};
    sendTo(kTimeAndSales, symbol, p.toLine().encode());
  }
}

std::optional<FeedRequest> QuoteFeed::waitForRequest(const std::string& verb, size_t n,
                                                     std::chrono::milliseconds timeout) const {
  return requests_.waitFor([&verb](const FeedRequest& r) { return r.parsed && r.parsed->verb() == verb; }, n,
                           timeout);
}

bool QuoteFeed::waitForSubscription(const std::string& symbol, int32_t flags,
                                    std::chrono::milliseconds timeout) const {
  auto subscribed = [&] {
    std::lock_guard lock(mutex_);
    for (auto& [id, session] : sessions_) {
      auto it = session.subscriptions.find(symbol);
      if (it != session.subscriptions.end() && (it->second & flags) == flags) return true;
    }
    return false;
  };
  // Every subscription change is recorded as a request, which wakes this wait.
  return requests_.waitFor([&](const FeedRequest&) { return subscribed(); }, 1, timeout).has_value();
}

void QuoteFeed::onAccepted(ConnId id, const std::string&) {
  std::lock_guard lock(mutex_);
  sessions_[id] = Session{};
}

void QuoteFeed::onClosed(ConnId id) {
  std::lock_guard lock(mutex_);
  sessions_.erase(id);
}

void QuoteFeed::onLine(ConnId id, std::string_view line) {
  FeedRequest r{id, std::string(line), FeedLine::parse(line)};
  if (!r.parsed) {
    LineServer::send(id, FeedLine("ERR").add("reason", "malformed line").encode());
  } else {
    handle(id, *r.parsed);
  }
  requests_.add(std::move(r));
}

bool QuoteFeed::checkLogin(const FeedLine& request) const {
  std::string user = request.text("user");
  if (user.empty()) return false;
  if (accounts_.empty()) return true;
  auto it = accounts_.find(user);
  return it != accounts_.end() && sameDigest(request.text("pass"), feedPasswordDigest(it->second));
}

void QuoteFeed::sendBook(ConnId id, const std::string& symbol) {
  auto it = books_.find(symbol);
  if (it == books_.end()) return;
  for (auto& [key, size] : it->second)
    LineServer::send(id, DepthRecord{symbol, key.first, key.second, size}.toLine().encode());
}

void QuoteFeed::handle(ConnId id, const FeedLine& request) {
  std::lock_guard lock(mutex_);
  Session& session = sessions_[id];
  const std::string& verb = request.verb();
  auto refuse = [&](const std::string& reason) {
    report("Refused", "connection=" + std::to_string(id) + " request=" + verb + " reason=" + Quoted(reason));
    LineServer::send(id, FeedLine("ERR").add("reason", reason).encode());
  };
  if (verb == "LOGIN") {
    if (checkLogin(request)) {
      session.loggedIn = true;
      report("LoginAccepted", "user=" + request.text("user") + " connection=" + std::to_string(id));
      LineServer::send(id, FeedLine("LOGON").encode());
    } else {
      report("LoginDenied", "user=" + request.text("user") + " connection=" + std::to_string(id));
      LineServer::send(id, FeedLine("DENY").add("reason", "Invalid user name or password.").encode());
      close(id, false);
    }
    return;
  }
  if (!session.loggedIn) return refuse("not logged in");
  std::string symbol = request.text("sym");
  if (symbol.empty() && (verb == "SUB" || verb == "UNSUB" || verb == "SNAP")) return refuse("no symbol");
  if (verb == "SUB") {
    std::optional<int32_t> flags = request.integer("flags");
    if (!flags || *flags <= 0 || (*flags & ~(kLevel1 | kLevel2 | kTimeAndSales)) != 0) return refuse("bad flags");
    session.subscriptions[symbol] |= *flags;
    report("Subscribed", "symbol=" + symbol + " flags=" + std::to_string(*flags));
    auto q = quotes_.find(symbol);
    if ((*flags & kLevel1) != 0 && q != quotes_.end()) LineServer::send(id, q->second.toLine().encode());
    if ((*flags & kLevel2) != 0) sendBook(id, symbol);
  } else if (verb == "UNSUB") {
    int32_t flags = request.has("flags") ? request.integer("flags").value_or(0) : -1;
    auto it = session.subscriptions.find(symbol);
    if (it != session.subscriptions.end() && (it->second &= ~flags) == 0) session.subscriptions.erase(it);
    report("Unsubscribed", "symbol=" + symbol);
  } else if (verb == "SNAP") {
    auto q = quotes_.find(symbol);
    if (q == quotes_.end())
      LineServer::send(id, FeedLine("N").add("sym", symbol).encode());
    else
      LineServer::send(id, q->second.toLine("S").encode());
    sendBook(id, symbol);
  } else {
    refuse("unknown verb");
  }
}

}  // namespace testservers
