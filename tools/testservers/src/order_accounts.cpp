#include "testservers/order_accounts.h"

#include <algorithm>

#include "parse_whole.h"
#include "testservers/order_server.h"

namespace testservers {

namespace {

// Tags of the account, balance and position values.
namespace tag {
constexpr int32_t CommissionPlan = 12;
constexpr int32_t Currency = 15;
constexpr int32_t RoutingId = 217;
constexpr int32_t AveragePrice2 = 640;
constexpr int32_t PendingBuy = 10000;
constexpr int32_t PendingSell = 10001;
constexpr int32_t RealizedPnl = 10004;
constexpr int32_t AcctType = 10005;
constexpr int32_t MorningCash = 10009;
constexpr int32_t Intraday = 10011;
constexpr int32_t IntradayPrice = 10012;
constexpr int32_t Overnight = 10013;
constexpr int32_t OvernightPrice = 10014;
constexpr int32_t Margin = 10015;
constexpr int32_t Credit = 10018;
constexpr int32_t MorningEquity = 10020;
constexpr int32_t Permissions = 10024;
constexpr int32_t Multiplier = 10031;
constexpr int32_t CurrentExcess = 10032;
constexpr int32_t Commission = 10034;
constexpr int32_t MorningExcess = 10040;
constexpr int32_t OvernightExcess = 10048;
}  // namespace tag

template <class T>
void addSet(FixMessage& m, int32_t t, const std::optional<T>& v) {
  if (v) m.add(t, *v);
}

}  // namespace

std::string OrderAccount::key() const { return bank + ";" + branch + ";" + customer + ";" + account; }

std::string OrderAccount::wireKey() const { return wireKeyOf(key()); }

std::string wireKeyOf(std::string_view key) {
  std::string out(key);
  std::replace(out.begin(), out.end(), ';', ':');
  return out;
}

std::optional<ActivityRequest> activityRequest(const ReceivedFix& r) {
  if (r.type != "t") return std::nullopt;
  std::optional<std::string> account = r.get(fixtag::Account);
  std::optional<std::string> from = r.get(fixtag::ExecID);
  std::optional<std::string> subscription = r.get(fixtag::SubscriptionID);
  std::optional<int64_t> first = from ? parseWhole<int64_t>(*from) : std::nullopt;
  if (!account || !first || *first < 1 || !subscription || subscription->empty()) return std::nullopt;
  return ActivityRequest{r.connection, *account, *first, *subscription};
}

FixMessage ordermsg::accountListEnd() { return FixMessage("t").add(fixtag::Account, "CLIENTLOADED"); }

FixMessage ordermsg::accountRecord(const OrderAccount& a) {
  FixMessage m(a.recordType);
  m.add(fixtag::Account, a.wireKey());
  addSet(m, tag::AcctType, a.acctType);
  addSet(m, tag::Permissions, a.permissions);
  addSet(m, tag::MorningCash, a.morningCash);
  addSet(m, tag::MorningExcess, a.morningExcess);
  addSet(m, tag::CurrentExcess, a.currentExcess);
  addSet(m, tag::MorningEquity, a.morningEquity);
  addSet(m, tag::Credit, a.credit);
  addSet(m, tag::Multiplier, a.multiplier);
  addSet(m, tag::CommissionPlan, a.commissionPlan);
  if (!a.currency.empty()) m.add(tag::Currency, a.currency);
  if (!a.routingId.empty()) m.add(tag::RoutingId, a.routingId);
  return m;
}

FixMessage ordermsg::creditUpdate(std::string_view wireKey, double credit) {
  return FixMessage("t").add(fixtag::Account, wireKey).add(tag::Credit, credit);
}

FixMessage ordermsg::position(std::string_view wireKey, const OrderPosition& p) {
  FixMessage m("p");
  m.add(fixtag::Account, wireKey).add(55, p.symbol);
  m.add(tag::Overnight, p.overnight).add(tag::OvernightPrice, p.overnightPrice);
  m.add(tag::Intraday, p.intraday).add(tag::IntradayPrice, p.intradayPrice);
  m.add(tag::Margin, p.margin).add(tag::PendingBuy, p.pendingBuy).add(tag::PendingSell, p.pendingSell);
  m.add(tag::RealizedPnl, p.realizedPnl);
  addSet(m, tag::AveragePrice2, p.averagePrice2);
  addSet(m, tag::Commission, p.commission);
  addSet(m, tag::CurrentExcess, p.currentExcess);
  addSet(m, tag::OvernightExcess, p.overnightExcess);
  for (const auto& [t, v] : p.extra) m.add(t, v);
  return m;
}

FixMessage ordermsg::activityBegin(std::string_view wireKey, std::string_view subscription, int64_t first,
                                   int64_t last) {
  return FixMessage("x")
      .add(fixtag::Account, wireKey)
      .add(fixtag::Text, "BEGIN")
      .add(fixtag::BeginSeqNo, first)
      .add(fixtag::EndSeqNo, last)
      .add(fixtag::SubscriptionID, subscription);
}

FixMessage ordermsg::activityEnd(std::string_view wireKey, std::string_view subscription) {
  return FixMessage("x").add(fixtag::Account, wireKey).add(fixtag::Text, "END").add(fixtag::SubscriptionID, subscription);
}

FixMessage ordermsg::accountUnavailable(std::string_view wireKey, std::string_view subscription) {
  return FixMessage("x")
      .add(fixtag::Account, wireKey)
      .add(fixtag::Text, "UNAVAILABLE")
      .add(fixtag::BusinessRejectReason, int64_t{4})
      .add(fixtag::TradSesStatus, int64_t{6})
      .add(fixtag::SubscriptionID, subscription);
}

FixMessage ordermsg::routingStatus(std::string_view routingId, bool available, std::string_view headline) {
  return FixMessage("B")
      .add(216, available ? "1" : "9")
      .add(tag::RoutingId, routingId)
      .add(61, "1")
      .add(148, headline);
}

FixMessage ordermsg::fill(std::string_view wireKey, int64_t execId, std::string_view orderId, std::string_view symbol,
                          std::string_view side, int64_t quantity, double price) {
  return FixMessage("8")
      .add(150, "2")
      .add(39, "2")
      .add(fixtag::ExecID, execId)
      .add(37, orderId)
      .add(11, orderId)
      .add(55, symbol)
      .add(54, side)
      .add(38, quantity)
      .add(32, quantity)
      .add(31, price)
      .add(14, quantity)
      .add(151, int64_t{0})
      .add(fixtag::Account, wireKey);
}

std::vector<FixMessage> activityAnswer(const OrderAccount& a, int64_t from, std::string_view subscription,
                                       ActivityReply reply) {
  const std::string wire = a.wireKey();
  switch (reply) {
    case ActivityReply::Ignore:
      return {};
    case ActivityReply::Unavailable:
      return {ordermsg::accountUnavailable(wire, subscription)};
    case ActivityReply::Dump:
      break;
  }
  std::vector<FixMessage> body;
  int64_t last = from - 1;
  for (const FixMessage& stored : a.activity) {
    std::optional<std::string> idText = stored.get(fixtag::ExecID);
    std::optional<int64_t> id = idText ? parseWhole<int64_t>(*idText) : std::nullopt;
    if (idText && (!id || *id < from)) continue;
    if (id) last = std::max(last, *id);
    FixMessage m = stored;
    if (!m.get(fixtag::Account)) m.add(fixtag::Account, wire);
    if (!m.get(fixtag::SubscriptionID)) m.add(fixtag::SubscriptionID, subscription);
    body.push_back(std::move(m));
  }
  std::vector<FixMessage> out{ordermsg::activityBegin(wire, subscription, from, last)};
  out.insert(out.end(), body.begin(), body.end());
  out.push_back(ordermsg::activityEnd(wire, subscription));
  for (const OrderPosition& p : a.positions) out.push_back(ordermsg::position(wire, p));
  return out;
}

}  // namespace testservers
