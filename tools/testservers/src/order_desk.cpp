#include "testservers/order_desk.h"

#include <algorithm>

#include "parse_whole.h"
#include "testservers/order_server.h"
#include "testservers/quote_feed.h"

namespace testservers {

namespace {

// Tags of the order messages.
namespace tag {
constexpr int32_t AvgPx = 6;
constexpr int32_t ClOrdID = 11;
constexpr int32_t CumQty = 14;
constexpr int32_t ExecRefID = 19;
constexpr int32_t LastPx = 31;
constexpr int32_t LastShares = 32;
constexpr int32_t OrderID = 37;
constexpr int32_t OrderQty = 38;
constexpr int32_t OrdStatus = 39;
constexpr int32_t OrdType = 40;
constexpr int32_t Price = 44;
constexpr int32_t Side = 54;
constexpr int32_t Symbol = 55;
constexpr int32_t TimeInForce = 59;
constexpr int32_t ExecBroker = 76;
constexpr int32_t StopPx = 99;
constexpr int32_t ExecType = 150;
constexpr int32_t LeavesQty = 151;
constexpr int32_t CxlRejResponseTo = 434;
constexpr int32_t RootOrderID = 10017;
}  // namespace tag

const char* const kBalanceSymbol = "BALADJ";

// The 39 an order's state reports when the execution type does not say it.
std::string statusCode(const DeskOrder& o) {
  switch (o.status) {
    case OrderStatus::PendingNew: return "A";
    case OrderStatus::Working: return o.filled > 0 ? "1" : "0";
    case OrderStatus::Filled: return "2";
    case OrderStatus::Cancelled: return "4";
    case OrderStatus::Replaced: return "5";
    case OrderStatus::Rejected: return "8";
  }
  return "0";
}

void addSet(FixMessage& m, int32_t t, const std::string& v) {
  if (!v.empty()) m.add(t, v);
}

// 37, 10017 once a replace moved 37, 11, 1, 55, 54: who the message is about.
void addOrderIds(FixMessage& m, const DeskOrder& o) {
  m.add(tag::OrderID, o.number);
  if (o.root != o.number) m.add(tag::RootOrderID, o.root);
  addSet(m, tag::ClOrdID, o.token);
  addSet(m, fixtag::Account, o.account);
  addSet(m, tag::Symbol, o.symbol);
  addSet(m, tag::Side, o.side);
}

std::optional<int64_t> wholeField(const ReceivedFix& r, int32_t t) {
  std::optional<std::string> text = r.get(t);
  return text ? parseWhole<int64_t>(*text) : std::nullopt;
}

std::optional<double> priceField(const ReceivedFix& r, int32_t t) {
  std::optional<std::string> text = r.get(t);
  return text ? parseWhole<double>(*text) : std::nullopt;
}

bool isBuy(const DeskOrder& o) { return o.side == "1"; }

// "Invalid order: no 54" from "order: no 54".
std::optional<std::string> invalidText(const std::vector<std::string>& wrong) {
  if (wrong.empty()) return std::nullopt;
  const std::string& first = wrong.front();
  const size_t colon = first.find(": ");
  return "Invalid " + first.substr(0, colon) + ": " + first.substr(colon + 2);
}

}  // namespace

int64_t DeskOrder::leaves() const { return open() ? std::max<int64_t>(quantity - filled, 0) : 0; }

bool DeskOrder::open() const { return status == OrderStatus::PendingNew || status == OrderStatus::Working; }

PriceSource quoteFeedPrices(const QuoteFeed& feed) {
  return [&feed](const std::string& symbol) -> std::optional<OrderQuote> {
    std::optional<QuoteRecord> q = feed.quote(symbol);
    if (!q) return std::nullopt;
    return OrderQuote{q->bid, q->ask, q->last};
  };
}

FixMessage ordermsg::execution(const DeskOrder& o, std::string_view execType, int64_t execId,
                               std::string_view transactTime, int64_t lastQuantity, double lastPrice,
                               std::string_view text) {
  static const std::string kOwnStatus[] = {"A", "0", "1", "2", "6", "4", "8", "E", "3", "7", "C", "9"};
  const bool ownStatus = std::find(std::begin(kOwnStatus), std::end(kOwnStatus), execType) != std::end(kOwnStatus);
  FixMessage m("8");
  m.add(tag::ExecType, execType).add(tag::OrdStatus, ownStatus ? std::string(execType) : statusCode(o));
  m.add(fixtag::ExecID, execId);
  addOrderIds(m, o);
  m.add(tag::OrderQty, o.quantity);
  addSet(m, tag::OrdType, o.type);
  if (o.price > 0) m.add(tag::Price, o.price);
  if (o.stopPrice > 0) m.add(tag::StopPx, o.stopPrice);
  addSet(m, tag::TimeInForce, o.timeInForce);
  addSet(m, tag::ExecBroker, o.route);
  for (const auto& [t, value] : o.terms) m.add(t, value);
  if (lastQuantity > 0) m.add(tag::LastShares, lastQuantity).add(tag::LastPx, lastPrice);
  m.add(tag::CumQty, o.filled).add(tag::LeavesQty, o.leaves()).add(tag::AvgPx, o.averagePrice);
  m.add(fixtag::TransactTime, transactTime);
  if (!text.empty()) m.add(fixtag::Text, text);
  return m;
}

FixMessage ordermsg::cancelReject(const DeskOrder& o, std::string_view requestToken, bool replace, int64_t execId,
                                  std::string_view transactTime, std::string_view text) {
  DeskOrder about = o;
  about.token = std::string(requestToken);
  FixMessage m("9");
  m.add(tag::OrdStatus, statusCode(o));
  if (execId > 0) m.add(fixtag::ExecID, execId);
  addOrderIds(m, about);
  m.add(tag::CxlRejResponseTo, replace ? "2" : "1");
  m.add(fixtag::TransactTime, transactTime);
  if (!text.empty()) m.add(fixtag::Text, text);
  return m;
}

FixMessage ordermsg::tradeBreak(const DeskOrder& o, int64_t brokenExecId, int64_t quantity, double price,
                                int64_t execId, std::string_view transactTime, std::string_view text) {
  FixMessage m("8");
  m.add(tag::ExecType, "H").add(tag::OrdStatus, statusCode(o)).add(fixtag::ExecID, execId);
  addOrderIds(m, o);
  m.add(tag::OrderQty, quantity).add(tag::Price, price).add(tag::ExecRefID, brokenExecId);
  m.add(fixtag::TransactTime, transactTime);
  if (!text.empty()) m.add(fixtag::Text, text);
  return m;
}

FixMessage ordermsg::balanceAdjustment(std::string_view wireKey, double amount, int64_t execId,
                                       std::string_view transactTime, std::string_view text) {
  FixMessage m("8");
  m.add(tag::ExecType, "K").add(tag::OrdStatus, "0").add(fixtag::ExecID, execId);
  m.add(fixtag::Account, wireKey).add(tag::Symbol, kBalanceSymbol).add(tag::Price, amount);
  m.add(fixtag::TransactTime, transactTime);
  if (!text.empty()) m.add(fixtag::Text, text);
  return m;
}

OrderDesk::OrderDesk(Sink sink, Log log) : sink_(std::move(sink)), log_(std::move(log)) {}

void OrderDesk::setPolicy(const OrderPolicy& policy) {
  std::lock_guard lock(mutex_);
  policy_ = policy;
}

OrderPolicy OrderDesk::policy() const {
  std::lock_guard lock(mutex_);
  return policy_.value_or(OrderPolicy{});
}

bool OrderDesk::active() const {
  std::lock_guard lock(mutex_);
  return policy_.has_value();
}

void OrderDesk::rejectNextOrder(std::string text) {
  std::lock_guard lock(mutex_);
  pending_.order = std::move(text);
}

void OrderDesk::rejectNextCancel(std::string text) {
  std::lock_guard lock(mutex_);
  pending_.cancel = std::move(text);
}

void OrderDesk::rejectNextReplace(std::string text) {
  std::lock_guard lock(mutex_);
  pending_.replace = std::move(text);
}

void OrderDesk::setPriceSource(PriceSource source) {
  std::lock_guard lock(mutex_);
  prices_ = std::move(source);
}

DeskOrder* OrderDesk::find(int64_t number) {
  auto n = numbers_.find(number);
  if (n == numbers_.end()) return nullptr;
  auto it = orders_.find(n->second);
  return it == orders_.end() ? nullptr : &it->second;
}

// The order a cancel or replace names by 37 (current or root number), else by 10017.
DeskOrder* OrderDesk::findRequested(const ReceivedFix& r) {
  for (int32_t t : {tag::OrderID, tag::RootOrderID})
    if (std::optional<int64_t> n = wholeField(r, t))
      if (DeskOrder* o = find(*n)) return o;
  return nullptr;
}

int64_t OrderDesk::nextExecId(const std::string& account) { return ++lastExecId_[account]; }

void OrderDesk::emit(int64_t order, const std::string& account, FixMessage m, int64_t execId) {
  if (!account.empty()) activity_[account].push_back(m);
  const bool sent = sink_ && sink_(m);
  if (log_)
    log_("Report", "type=" + m.type() + (m.get(tag::ExecType) ? " exec=" + *m.get(tag::ExecType) : "") +
                       " order=" + std::to_string(order) + " execid=" + std::to_string(execId) +
                       " sent=" + (sent ? "yes" : "no"));
  reports_.add(DeskReport{order, execId, std::move(m), sent});
}

void OrderDesk::send(const DeskOrder& o, std::string_view execType, int64_t lastQuantity, double lastPrice,
                     std::string_view text) {
  const int64_t id = o.account.empty() ? 0 : nextExecId(o.account);
  emit(o.root, o.account, ordermsg::execution(o, execType, id, fixUtcNow(), lastQuantity, lastPrice, text), id);
}

void OrderDesk::sendCancelReject(const DeskOrder& o, const std::string& token, bool replace, std::string_view text) {
  const int64_t id = o.account.empty() ? 0 : nextExecId(o.account);
  emit(o.root, o.account, ordermsg::cancelReject(o, token, replace, id, fixUtcNow(), text), id);
}

void OrderDesk::fillLocked(DeskOrder& o, int64_t quantity, double price) {
  const int64_t before = o.filled;
  o.filled += quantity;
  o.averagePrice = (o.averagePrice * static_cast<double>(before) + price * static_cast<double>(quantity)) /
                   static_cast<double>(o.filled);
  o.status = o.filled >= o.quantity ? OrderStatus::Filled : OrderStatus::Working;
  send(o, o.status == OrderStatus::Filled ? "2" : "1", quantity, price);
  if (policy_ && policy_->reportPositions && !o.account.empty()) movePosition(o, quantity, price);
}

// The fill moves the intraday quantity and its average price; the average
// of the whole position follows when the script gave one.
void OrderDesk::movePosition(const DeskOrder& o, int64_t quantity, double price) {
  OrderPosition& p = positions_[o.account][o.symbol];
  p.symbol = o.symbol;
  const int64_t delta = isBuy(o) ? quantity : -quantity;
  const auto weighted = [](int64_t a, double pa, int64_t b, double pb) {
    return (static_cast<double>(a) * pa + static_cast<double>(b) * pb) / static_cast<double>(a + b);
  };
  const int64_t intraday = p.intraday + delta;
  if (intraday == 0) p.intradayPrice = 0;
  else if (p.intraday == 0 || (p.intraday > 0) != (intraday > 0)) p.intradayPrice = price;
  else if ((p.intraday > 0) == (delta > 0)) p.intradayPrice = weighted(p.intraday, p.intradayPrice, delta, price);
  p.intraday = intraday;
  const int64_t total = p.overnight + p.intraday;
  p.averagePrice2 = total == 0 ? 0 : p.overnight == 0 ? p.intradayPrice
                                   : weighted(p.overnight, p.overnightPrice, p.intraday, p.intradayPrice);
  FixMessage m = ordermsg::position(o.account, p);
  const bool sent = sink_ && sink_(m);
  if (log_)
    log_("Report", "type=p order=" + std::to_string(o.root) + " account=" + o.account + " symbol=" + Quoted(o.symbol) +
                       " intraday=" + std::to_string(p.intraday) + " sent=" + (sent ? "yes" : "no"));
}

// Buy at the ask, sell at the bid, else at the last price; with
// onlyWhenMarketable, a market order at that price and a limit order only
// when its limit reaches the other side.
std::optional<double> OrderDesk::quotePrice(const DeskOrder& o, bool onlyWhenMarketable) const {
  if (!prices_) return std::nullopt;
  std::optional<OrderQuote> q = prices_(o.symbol);
  if (!q) return std::nullopt;
  const double side = isBuy(o) ? q->ask : q->bid;
  if (onlyWhenMarketable && o.type == "2") {
    if (side <= 0) return std::nullopt;
    if (isBuy(o) ? o.price >= side : o.price <= side) return side;
    return std::nullopt;
  }
  if (onlyWhenMarketable && o.type != "1") return std::nullopt;
  if (side > 0) return side;
  if (q->last > 0) return q->last;
  return std::nullopt;
}

size_t OrderDesk::matchOne(DeskOrder& o) {
  const AutoFill mode = policy_ ? policy_->fill : AutoFill::Off;
  if (mode == AutoFill::Off || o.status != OrderStatus::Working) return 0;
  std::optional<double> price = quotePrice(o, true);
  if (!price) return 0;
  size_t fills = 0;
  if (mode == AutoFill::InTwo && o.filled == 0 && o.quantity > 1) {
    fillLocked(o, std::max<int64_t>(o.quantity / 2, 1), *price);
    ++fills;
  }
  fillLocked(o, o.leaves(), *price);
  return fills + 1;
}

size_t OrderDesk::matchNow() {
  std::lock_guard lock(mutex_);
  size_t fills = 0;
  for (auto& [root, o] : orders_) fills += matchOne(o);
  return fills;
}

std::vector<std::string> OrderDesk::bookFaults(const ReceivedFix& r) const {
  std::vector<std::string> out;
  if (r.type != "D" && r.type != "F" && r.type != "G") return out;
  const std::string name = r.type == "D" ? "order" : r.type == "F" ? "cancel" : "replace";
  std::lock_guard lock(mutex_);
  if (std::optional<std::string> token = r.get(tag::ClOrdID); token && tokens_.count(*token))
    out.push_back(name + ": 11 '" + *token + "' was used before");
  if (r.type == "D") {
    if (std::optional<std::string> account = r.get(fixtag::Account); account && !accounts_.empty() && !accounts_.count(*account))
      out.push_back(name + ": 1 is '" + *account + "', an account the server does not hold");
    return out;
  }
  const DeskOrder* o = const_cast<OrderDesk*>(this)->findRequested(r);
  if (!o) return out;
  const struct {
    int32_t tag;
    const std::string& value;
  } same[] = {{fixtag::Account, o->account}, {tag::Symbol, o->symbol}, {tag::Side, o->side}, {tag::ExecBroker, o->route}};
  for (const auto& s : same) {
    std::optional<std::string> got = r.get(s.tag);
    // A drop copy came without a route: the client names one itself.
    if (s.tag == tag::ExecBroker && s.value.empty()) continue;
    if (got ? *got != s.value : !s.value.empty())
      out.push_back(name + ": " + std::to_string(s.tag) + " is '" + got.value_or("") + "', the order's is '" + s.value + "'");
  }
  return out;
}

std::vector<std::string> OrderDesk::allFaults(const ReceivedFix& r) const {
  std::vector<std::string> out = faults(r);
  for (std::string& f : bookFaults(r)) out.push_back(std::move(f));
  return out;
}

void OrderDesk::onRequest(const ReceivedFix& r) {
  std::lock_guard lock(mutex_);
  if (!policy_) return;
  const std::vector<std::string> wrong = allFaults(r);
  if (std::optional<std::string> token = r.get(tag::ClOrdID)) tokens_.insert(*token);
  if (r.type == "D") newOrder(r, wrong);
  if (r.type == "F") cancelRequest(r, wrong);
  if (r.type == "G") replaceRequest(r, wrong);
}


// The terms of the request that the desk echoes, when its policy says so.
void OrderDesk::takeTerms(DeskOrder& o, const ReceivedFix& r) const {
  if (!policy_ || !policy_->echoTerms) return;
  static constexpr int32_t kEchoed[] = {100, 111, 211, 389};
  o.terms.clear();
  for (int32_t t : kEchoed)
    if (std::optional<std::string> value = r.get(t)) o.terms.emplace_back(t, *value);
}

void OrderDesk::newOrder(const ReceivedFix& r, const std::vector<std::string>& wrong) {
  DeskOrder o;
  o.number = o.root = nextNumber_++;
  o.connection = r.connection;
  o.token = r.get(tag::ClOrdID).value_or("");
  o.account = r.get(fixtag::Account).value_or("");
  o.symbol = r.get(tag::Symbol).value_or("");
  o.side = r.get(tag::Side).value_or("");
  o.type = r.get(tag::OrdType).value_or("");
  o.timeInForce = r.get(tag::TimeInForce).value_or("");
  o.route = r.get(tag::ExecBroker).value_or("");
  o.quantity = wholeField(r, tag::OrderQty).value_or(0);
  o.price = priceField(r, tag::Price).value_or(0);
  o.stopPrice = priceField(r, tag::StopPx).value_or(0);
  takeTerms(o, r);

  if (log_)
    log_("OrderTaken", "connection=" + std::to_string(r.connection) + " order=" + std::to_string(o.number) +
                           " account=" + o.account + " symbol=" + Quoted(o.symbol) + " side=" + o.side +
                           " quantity=" + std::to_string(o.quantity) + " type=" + o.type);

  DeskOrder& placed = orders_.emplace(o.root, o).first->second;
  numbers_[placed.number] = placed.root;
  const OrderPolicy& p = *policy_;
  std::optional<std::string> rejectText;
  if (!wrong.empty()) rejectText = invalidText(wrong);
  else if (pending_.order) rejectText = pending_.order->empty() ? p.rejectText : *pending_.order;
  else if (p.newOrders == NewOrderReply::Reject) rejectText = p.rejectText;
  if (wrong.empty()) pending_.order.reset();

  if (rejectText) {
    placed.status = OrderStatus::Rejected;
    send(placed, "8", 0, 0, *rejectText);
  } else if (p.newOrders == NewOrderReply::PendingThenAccept || p.newOrders == NewOrderReply::Pending) {
    send(placed, "A");
  }
  if (!rejectText && (p.newOrders == NewOrderReply::PendingThenAccept || p.newOrders == NewOrderReply::Accept)) {
    placed.status = OrderStatus::Working;
    send(placed, "0");
    matchOne(placed);
  }
  takenRecord_.add(placed.root);
}

// The open order a cancel or replace may change; otherwise the request is
// answered by a 35=9 here and the result is null. A quantity that is not
// above the filled one refuses a replace.
DeskOrder* OrderDesk::changeable(const ReceivedFix& r, bool replace, const std::vector<std::string>& wrong) {
  const std::string token = r.get(tag::ClOrdID).value_or("");
  DeskOrder* o = findRequested(r);
  if (o && !wrong.empty()) {
    sendCancelReject(*o, token, replace, *invalidText(wrong));
    return nullptr;
  }
  if (!o) {
    DeskOrder unknown;
    unknown.number = unknown.root = wholeField(r, tag::OrderID).value_or(0);
    unknown.account = r.get(fixtag::Account).value_or("");
    unknown.symbol = r.get(tag::Symbol).value_or("");
    unknown.side = r.get(tag::Side).value_or("");
    unknown.status = OrderStatus::Rejected;
    sendCancelReject(unknown, token, replace, wrong.empty() ? "Unknown order" : *invalidText(wrong));
    return nullptr;
  }
  std::optional<std::string>& once = replace ? pending_.replace : pending_.cancel;
  const std::string& policyText = replace ? policy_->replaceRejectText : policy_->cancelRejectText;
  std::optional<std::string> rejectText;
  if (!o->open()) rejectText = "Order not open";
  else if (replace && wholeField(r, tag::OrderQty).value_or(o->quantity) <= o->filled) rejectText = "Invalid quantity";
  else if (once) rejectText = once->empty() ? policyText : *once;
  else if ((replace ? policy_->replaces : policy_->cancels) == ChangeReply::Reject) rejectText = policyText;
  if (o->open()) once.reset();
  if (rejectText) sendCancelReject(*o, token, replace, *rejectText);
  if (rejectText || (replace ? policy_->replaces : policy_->cancels) == ChangeReply::Ignore) return nullptr;
  return o;
}

void OrderDesk::cancelRequest(const ReceivedFix& r, const std::vector<std::string>& wrong) {
  DeskOrder* o = changeable(r, false, wrong);
  if (!o) return;
  DeskOrder shown = *o;
  shown.token = r.get(tag::ClOrdID).value_or("");
  send(shown, "6");
  o->status = shown.status = OrderStatus::Cancelled;
  send(shown, "4");
}

void OrderDesk::replaceRequest(const ReceivedFix& r, const std::vector<std::string>& wrong) {
  DeskOrder* o = changeable(r, true, wrong);
  if (!o) return;
  o->number = nextNumber_++;
  numbers_[o->number] = o->root;
  o->token = r.get(tag::ClOrdID).value_or("");
  o->quantity = wholeField(r, tag::OrderQty).value_or(o->quantity);
  if (std::optional<double> p = priceField(r, tag::Price)) o->price = *p;
  if (std::optional<double> p = priceField(r, tag::StopPx)) o->stopPrice = *p;
  if (std::optional<std::string> t = r.get(tag::OrdType)) o->type = *t;
  if (std::optional<std::string> t = r.get(tag::TimeInForce)) o->timeInForce = *t;
  takeTerms(*o, r);
  send(*o, "E");
  send(*o, "5");
  matchOne(*o);
}

bool OrderDesk::fill(int64_t order, int64_t quantity, std::optional<double> price) {
  std::lock_guard lock(mutex_);
  DeskOrder* o = find(order);
  if (!o || !o->open() || quantity <= 0 || quantity > o->leaves()) return false;
  if (!price) price = quotePrice(*o, false);
  if (!price && o->price > 0) price = o->price;
  if (!price) return false;
  fillLocked(*o, quantity, *price);
  return true;
}

bool OrderDesk::accept(int64_t order) {
  std::lock_guard lock(mutex_);
  DeskOrder* o = find(order);
  if (!o || o->status != OrderStatus::PendingNew) return false;
  o->status = OrderStatus::Working;
  send(*o, "0");
  matchOne(*o);
  return true;
}

bool OrderDesk::reject(int64_t order, std::string text) {
  std::lock_guard lock(mutex_);
  DeskOrder* o = find(order);
  if (!o || o->status != OrderStatus::PendingNew) return false;
  o->status = OrderStatus::Rejected;
  send(*o, "8", 0, 0, text.empty() ? policy().rejectText : text);
  return true;
}

bool OrderDesk::cancel(int64_t order, std::string text) {
  std::lock_guard lock(mutex_);
  DeskOrder* o = find(order);
  if (!o || !o->open()) return false;
  o->status = OrderStatus::Cancelled;
  send(*o, "4", 0, 0, text);
  return true;
}

bool OrderDesk::notify(int64_t order, std::string_view execType, std::string text) {
  static const std::string kEnding[] = {"3", "7", "C"}, kLeaving[] = {"9", "R", "D"};
  const bool ends = std::find(std::begin(kEnding), std::end(kEnding), execType) != std::end(kEnding);
  if (!ends && std::find(std::begin(kLeaving), std::end(kLeaving), execType) == std::end(kLeaving)) return false;
  std::lock_guard lock(mutex_);
  DeskOrder* o = find(order);
  if (!o || !o->open()) return false;
  if (ends) o->status = OrderStatus::Cancelled;
  send(*o, execType, 0, 0, text);
  return true;
}

bool OrderDesk::breakTrade(std::string_view account, int64_t execId, std::string text) {
  std::lock_guard lock(mutex_);
  const std::string key = wireKeyOf(account);
  auto stored = activity_.find(key);
  if (stored == activity_.end()) return false;
  const std::string id = std::to_string(execId);
  auto fillIt = std::find_if(stored->second.begin(), stored->second.end(), [&](const FixMessage& m) {
    std::optional<std::string> exec = m.get(tag::ExecType);
    return m.get(fixtag::ExecID) == id && exec && (*exec == "1" || *exec == "2");
  });
  if (fillIt == stored->second.end()) return false;
  const FixMessage broken = *fillIt;  // the activity grows below
  std::optional<int64_t> number = parseWhole<int64_t>(broken.get(tag::OrderID).value_or(""));
  DeskOrder* o = number ? find(*number) : nullptr;
  if (!o) return false;
  const int64_t quantity = parseWhole<int64_t>(broken.get(tag::LastShares).value_or("")).value_or(0);
  const double price = parseWhole<double>(broken.get(tag::LastPx).value_or("")).value_or(0);
  const int64_t left = std::max<int64_t>(o->filled - quantity, 0);
  o->averagePrice = left > 0 ? (o->averagePrice * static_cast<double>(o->filled) - price * static_cast<double>(quantity)) /
                                   static_cast<double>(left)
                             : 0;
  o->filled = left;
  if (o->status == OrderStatus::Filled) o->status = OrderStatus::Working;
  const int64_t next = nextExecId(key);
  emit(o->root, key, ordermsg::tradeBreak(*o, execId, quantity, price, next, fixUtcNow(), text), next);
  return true;
}

int64_t OrderDesk::adjustBalance(std::string_view account, double amount, std::string text) {
  std::lock_guard lock(mutex_);
  const std::string key = wireKeyOf(account);
  const int64_t id = nextExecId(key);
  emit(0, key, ordermsg::balanceAdjustment(key, amount, id, fixUtcNow(), text), id);
  return id;
}

int64_t OrderDesk::dropCopy(const DropCopy& copy) {
  std::lock_guard lock(mutex_);
  DeskOrder o;
  o.number = o.root = nextNumber_++;
  o.account = wireKeyOf(copy.account);
  o.symbol = copy.symbol;
  o.side = copy.side;
  o.type = copy.type;
  o.route = copy.route;
  o.quantity = copy.quantity;
  o.price = copy.type == "2" ? copy.price : 0;
  o.status = OrderStatus::Working;
  o.dropCopy = true;
  DeskOrder& placed = orders_.emplace(o.root, o).first->second;
  numbers_[placed.number] = placed.root;
  const int64_t quantity = copy.fillQuantity > 0 ? std::min(copy.fillQuantity, copy.quantity) : copy.quantity;
  fillLocked(placed, quantity, copy.price);
  takenRecord_.add(placed.root);
  return placed.number;
}

std::optional<DeskOrder> OrderDesk::order(int64_t number) const {
  std::lock_guard lock(mutex_);
  DeskOrder* o = const_cast<OrderDesk*>(this)->find(number);
  if (!o) return std::nullopt;
  return *o;
}

std::vector<DeskOrder> OrderDesk::orders() const {
  std::lock_guard lock(mutex_);
  std::vector<DeskOrder> out;
  for (const auto& [root, o] : orders_) out.push_back(o);
  return out;
}

std::optional<DeskOrder> OrderDesk::waitForOrder(size_t n, std::chrono::milliseconds timeout) const {
  std::optional<int64_t> root = takenRecord_.waitFor([](int64_t) { return true; }, n, timeout);
  if (!root) return std::nullopt;
  return order(*root);
}

std::optional<DeskReport> OrderDesk::waitForReport(std::string_view type, size_t n,
                                                   std::chrono::milliseconds timeout) const {
  const std::string wanted(type);
  return reports_.waitFor(
      [&wanted](const DeskReport& r) {
        return wanted == "9" ? r.message.type() == "9" : r.message.get(tag::ExecType) == wanted;
      },
      n, timeout);
}

std::vector<FixMessage> OrderDesk::activity(std::string_view account) const {
  std::lock_guard lock(mutex_);
  auto it = activity_.find(wireKeyOf(account));
  return it == activity_.end() ? std::vector<FixMessage>{} : it->second;
}

void OrderDesk::withActivity(std::string_view account,
                             const std::function<void(const std::vector<FixMessage>&)>& f) const {
  std::lock_guard lock(mutex_);
  auto it = activity_.find(wireKeyOf(account));
  static const std::vector<FixMessage> kNone;
  f(it == activity_.end() ? kNone : it->second);
}

void OrderDesk::notePositions(std::string_view account, const std::vector<OrderPosition>& positions) {
  std::lock_guard lock(mutex_);
  accounts_.insert(wireKeyOf(account));
  std::map<std::string, OrderPosition>& held = positions_[wireKeyOf(account)];
  held.clear();
  for (const OrderPosition& p : positions) held[p.symbol] = p;
}

std::optional<OrderPosition> OrderDesk::position(std::string_view account, const std::string& symbol) const {
  std::lock_guard lock(mutex_);
  auto a = positions_.find(wireKeyOf(account));
  if (a == positions_.end()) return std::nullopt;
  auto p = a->second.find(symbol);
  if (p == a->second.end()) return std::nullopt;
  return p->second;
}

void OrderDesk::noteStoredActivity(std::string_view account, int64_t lastExecId) {
  std::lock_guard lock(mutex_);
  int64_t& last = lastExecId_[wireKeyOf(account)];
  last = std::max(last, lastExecId);
}

}  // namespace testservers
