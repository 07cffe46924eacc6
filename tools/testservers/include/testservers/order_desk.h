// The order test server's order desk: the orders the client places (35=D)
// and the drop copies a test adds, their life cycles (pending new, accepted,
// fills, cancels, replaces, rejects, trade breaks, balance adjustments) and
// the day's activity of each account, in which every report's 17 is its
// position. The server hands it each order request on its I/O thread; tests
// call it from their own thread. One lock guards all of it and is held while
// a report is numbered, stored and sent, so the 17 of an account go out in
// order; the price source runs under it and must not call into the server.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "testservers/order_accounts.h"
#include "testservers/order_fix.h"
#include "testservers/recorder.h"

namespace testservers {

class QuoteFeed;
struct ReceivedFix;

// What the desk prices market orders with and judges limit orders by; 0:
// no price of that kind.
struct OrderQuote {
  double bid = 0, ask = 0, last = 0;
};
using PriceSource = std::function<std::optional<OrderQuote>(const std::string& symbol)>;
// The quote feed's current quotes (the same prices its clients see).
PriceSource quoteFeedPrices(const QuoteFeed& feed);

enum class NewOrderReply {
  PendingThenAccept,  // 150=A (pending new), then 150=0 (accepted)
  Accept,             // 150=0 only
  Pending,            // 150=A only; accept(n) or reject(n) finishes it
  Reject,             // 150=8 with the policy's reject text
  Ignore,             // nothing
};
enum class ChangeReply {
  Accept,  // cancel: 150=6 then 150=4; replace: 150=E then 150=5 under a new order number
  Reject,  // 35=9 (434=1 cancel, 434=2 replace) with the policy's text
  Ignore,  // nothing
};
enum class AutoFill {
  Off,    // only fill() fills
  Full,   // a marketable order fills whole at once
  InTwo,  // a marketable order fills half (rounded down, at least 1), then the rest
};

struct OrderPolicy {
  NewOrderReply newOrders = NewOrderReply::PendingThenAccept;
  AutoFill fill = AutoFill::Off;
  ChangeReply cancels = ChangeReply::Accept;
  ChangeReply replaces = ChangeReply::Accept;
  std::string rejectText = "Order rejected";
  std::string cancelRejectText = "Too late to cancel";
  std::string replaceRejectText = "Unable to replace";
  // Reports carry the order's own terms as its latest request gave them
  // (111 display, 211 peg difference, 389 discretion offset, 100
  // destination), as a desk that echoes the order does.
  bool echoTerms = false;
  // After each fill, the account's position in the symbol as it now stands
  // (35=p, intraday quantity and price moved by the fill), so the client's
  // position and balance follow the fills.
  bool reportPositions = false;
};

enum class OrderStatus { PendingNew, Working, Filled, Cancelled, Replaced, Rejected };

// One order as the desk holds it; FIX texts as they came (54, 40, 59).
struct DeskOrder {
  int64_t number = 0;  // 37: the server's current order number
  int64_t root = 0;    // the number the client tracks; sent in 10017 once a replace changed 37
  std::string token;   // 11 of the latest request (new order or replace)
  std::string account; // 1, the wire key ("B:BR:C:A")
  std::string symbol;  // 55
  std::string side;    // 54: "1" buy, "2" sell, "5" sell short
  std::string type;    // 40: "1" market, "2" limit, "3" stop, "4" stop limit, ...
  std::string timeInForce;  // 59, "" when the order had none
  std::string route;        // 76, "" when the order had none
  int64_t quantity = 0;     // 38
  int64_t filled = 0;       // 14
  double price = 0;         // 44 (0: none)
  double stopPrice = 0;     // 99 (0: none)
  double averagePrice = 0;  // 6
  OrderStatus status = OrderStatus::PendingNew;
  std::vector<std::pair<int32_t, std::string>> terms;  // echoed terms (OrderPolicy::echoTerms), tag order
  bool dropCopy = false;    // made by dropCopy(), never sent by the client
  int32_t connection = 0;   // the connection that placed it, 0 for a drop copy

  int64_t leaves() const;
  bool open() const;  // pending new or working
};

// An order the client never sent, reported by its first execution.
struct DropCopy {
  std::string account;  // wire key or ';' key
  std::string symbol;
  std::string side = "1";
  int64_t quantity = 100;
  int64_t fillQuantity = 0;  // 0: the whole quantity
  double price = 0;
  std::string type = "2";
  std::string route;  // "": none, the client names it itself
};

// One report the desk made, in the order made.
struct DeskReport {
  int64_t order = 0;   // the order's root number, 0 for a balance adjustment
  int64_t execId = 0;  // its 17
  FixMessage message;
  bool sent = false;   // false: stored only, no client was logged on
};

namespace ordermsg {
// An execution report about the order: 150 execType, 39 the status it
// leaves, 17, 37, 10017 (only when root differs), 11, 1, 55, 54, 38, 40,
// 44/99/59/76 and the echoed terms when set, 32 and 31 for a fill (lastQuantity > 0), 14, 151,
// 6, 60 transactTime, 58 when text is not empty. 150 precedes 31 and 32,
// which the client reads only in executions.
FixMessage execution(const DeskOrder& o, std::string_view execType, int64_t execId, std::string_view transactTime,
                     int64_t lastQuantity = 0, double lastPrice = 0, std::string_view text = {});
// 35=9: 39 the order's status, 17, 37, 10017 (when root differs), 11 the
// request's token, 1, 55, 54, 434 (1 cancel, 2 replace), 60, 58.
FixMessage cancelReject(const DeskOrder& o, std::string_view requestToken, bool replace, int64_t execId,
                        std::string_view transactTime, std::string_view text);
// 35=8 150=H 39 17 37 (10017) 11 1 55 54 38 = the broken quantity, 44 = its
// price, 19 = the broken execution's 17, 60, 58.
FixMessage tradeBreak(const DeskOrder& o, int64_t brokenExecId, int64_t quantity, double price, int64_t execId,
                      std::string_view transactTime, std::string_view text);
// 35=8 150=K 39=0 17 1 55=BALADJ 44 = the amount, 60, 58.
FixMessage balanceAdjustment(std::string_view wireKey, double amount, int64_t execId, std::string_view transactTime,
                             std::string_view text);
}  // namespace ordermsg

class OrderDesk {
 public:
  // Sends one report to the client (false: not sent); called under the desk's lock.
  using Sink = std::function<bool(const FixMessage&)>;
  // One event line: its name and details ("Report", "type=8 exec=2 ...").
  using Log = std::function<void(const std::string& event, const std::string& details)>;
  OrderDesk(Sink sink, Log log);

  // The desk answers order requests once it has a policy.
  void setPolicy(const OrderPolicy& policy);
  OrderPolicy policy() const;
  bool active() const;
  // One-shot overrides of the policy for the next request of the kind;
  // empty text: the policy's.
  void rejectNextOrder(std::string text = {});
  void rejectNextCancel(std::string text = {});
  void rejectNextReplace(std::string text = {});
  void setPriceSource(PriceSource source);

  // The faults of the fields of a 35=D, 35=F or 35=G, one text each
  // ("order: no 54", "cancel: 38 is '100.5', not a whole number above 0").
  static std::vector<std::string> faults(const ReceivedFix& r);
  // Its faults against what the desk holds: a token (11) used before, a new
  // order for an account the scripts do not hold (when they hold any), a
  // cancel or replace whose 1, 55, 54 or 76 differ from the order's.
  std::vector<std::string> bookFaults(const ReceivedFix& r) const;
  // Both; a faulty request is refused (150=8, or 35=9 for a cancel or
  // replace) with "Invalid order: " (cancel, replace) and the first fault.
  std::vector<std::string> allFaults(const ReceivedFix& r) const;
  // Answers a 35=D, 35=F or 35=G from the client (I/O thread), once it is
  // recorded; a faulty new order is rejected.
  void onRequest(const ReceivedFix& r);

  // Test actions, now; false when the order (current or root number) is not
  // open or the quantity does not fit. price nullopt: the price source's
  // (ask for a buy, bid for a sell, else last), else the order's limit price.
  bool fill(int64_t order, int64_t quantity, std::optional<double> price = std::nullopt);
  bool accept(int64_t order);                        // a pending order: 150=0
  bool reject(int64_t order, std::string text = {});  // a pending order: 150=8
  bool cancel(int64_t order, std::string text = {});  // unsolicited: 150=4
  // Another report about an open order: 150=3 (done for day), 7 (stopped)
  // and C (expired) end it; 9 (suspended), R (resumed) and D (restated)
  // leave it working. false for any other type.
  bool notify(int64_t order, std::string_view execType, std::string text = {});
  // 150=H for the execution with that 17 in the account's activity.
  bool breakTrade(std::string_view account, int64_t execId, std::string text = "Trade broken");
  // 150=K BALADJ; returns its 17.
  int64_t adjustBalance(std::string_view account, double amount, std::string text = "Balance adjustment");
  // Reports the first execution of an order the client never sent; returns its number.
  int64_t dropCopy(const DropCopy& copy);
  // Fills the marketable open orders by the auto-fill policy; the number of
  // fills made. The server also runs it on its tick while auto-fill is on.
  size_t matchNow();

  std::optional<DeskOrder> order(int64_t number) const;  // current or root number
  std::vector<DeskOrder> orders() const;
  // The n-th order the desk took (from a 35=D or a drop copy) as it stands
  // now, waiting at most timeout.
  std::optional<DeskOrder> waitForOrder(size_t n = 1, std::chrono::milliseconds timeout = kDefaultWait) const;
  std::vector<DeskReport> reports() const { return reports_.all(); }
  // The n-th report whose 35 (for "9") or 150 is type, waiting at most timeout.
  std::optional<DeskReport> waitForReport(std::string_view type, size_t n = 1,
                                          std::chrono::milliseconds timeout = kDefaultWait) const;

  // The day's activity of the account (';' or ':' key) the desk stored, and
  // that the server serves from with the script's stored activity before it.
  std::vector<FixMessage> activity(std::string_view account) const;
  // Runs f with the desk's stored activity of the account under the desk's
  // lock, so no report goes out while an activity answer is sent.
  void withActivity(std::string_view account, const std::function<void(const std::vector<FixMessage>&)>& f) const;
  // The highest 17 the script stores for the account: the desk numbers on from it.
  void noteStoredActivity(std::string_view account, int64_t lastExecId);
  // The account's positions as the script holds them: fills move them on.
  void notePositions(std::string_view account, const std::vector<OrderPosition>& positions);
  // The account's position in the symbol as the desk holds it, if any.
  std::optional<OrderPosition> position(std::string_view account, const std::string& symbol) const;

 private:
  struct Pending {
    std::optional<std::string> order, cancel, replace;  // one-shot reject texts
  };
  DeskOrder* find(int64_t number);
  DeskOrder* findRequested(const ReceivedFix& r);
  DeskOrder* changeable(const ReceivedFix& r, bool replace, const std::vector<std::string>& wrong);
  int64_t nextExecId(const std::string& account);
  void emit(int64_t order, const std::string& account, FixMessage m, int64_t execId);
  // One execution report about the order as it now stands.
  void send(const DeskOrder& o, std::string_view execType, int64_t lastQuantity = 0, double lastPrice = 0,
            std::string_view text = {});
  void sendCancelReject(const DeskOrder& o, const std::string& token, bool replace, std::string_view text);
  void fillLocked(DeskOrder& o, int64_t quantity, double price);
  void movePosition(const DeskOrder& o, int64_t quantity, double price);
  size_t matchOne(DeskOrder& o);
  std::optional<double> quotePrice(const DeskOrder& o, bool onlyWhenMarketable) const;
  void takeTerms(DeskOrder& o, const ReceivedFix& r) const;
  void newOrder(const ReceivedFix& r, const std::vector<std::string>& wrong);
  void cancelRequest(const ReceivedFix& r, const std::vector<std::string>& wrong);
  void replaceRequest(const ReceivedFix& r, const std::vector<std::string>& wrong);

  const Sink sink_;
  const Log log_;
  mutable std::recursive_mutex mutex_;  // everything below; held across a sink call
  std::optional<OrderPolicy> policy_;
  Pending pending_;
  PriceSource prices_;
  int64_t nextNumber_ = 1;
  std::map<int64_t, DeskOrder> orders_;       // root number -> order
  std::map<int64_t, int64_t> numbers_;        // current number -> root number
  std::map<std::string, std::vector<FixMessage>> activity_;  // wire key -> the desk's reports
  std::map<std::string, int64_t> lastExecId_;                // wire key -> highest 17 so far
  std::set<std::string> tokens_;                             // every 11 of a request so far
  std::set<std::string> accounts_;                           // the scripts' accounts (wire keys)
  std::map<std::string, std::map<std::string, OrderPosition>> positions_;  // wire key -> symbol -> position
  std::vector<int64_t> taken_;                               // roots in the order taken
  Recorder<int64_t> takenRecord_;
  Recorder<DeskReport> reports_;
};

}  // namespace testservers
