// The accounts the order test server holds for its user: each account's
// record, its stored day's activity and its positions, and how it answers
// the client's activity requests. Plain values a test or zorsim fills; the
// server copies them with its connection script. The builders below make the
// FIX messages of this part of the protocol; pure functions.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testservers/order_fix.h"

namespace testservers {

struct ReceivedFix;

// One position message (35=p). The tag is given first, the client's field
// in brackets; unset optional values are left out of the message.
struct OrderPosition {
  std::string symbol;                     // 55 (1003)
  int64_t overnight = 0;                  // 10013 (5006)
  double overnightPrice = 0;              // 10014 (5007)
  int64_t intraday = 0;                   // 10011 (5008)
  double intradayPrice = 0;               // 10012 (5009)
  double margin = 0;                      // 10015 (5010)
  int64_t pendingBuy = 0;                 // 10000 (5012)
  int64_t pendingSell = 0;                // 10001 (5013)
  double realizedPnl = 0;                 // 10004 (5016)
  std::optional<double> averagePrice2;    // 640 (1057)
  std::optional<double> commission;       // 10034 (5031)
  std::optional<double> currentExcess;    // 10032 (5027), the account's
  std::optional<double> overnightExcess;  // 10048 (5032), the account's
  // Appended as given: legs (555 ...), 10047 strategy, 311 underlier. The
  // order client reads no field from 611, 10051 or 10150.
  std::vector<FixField> extra;
};

enum class ActivityReply {
  Dump,         // 35=x BEGIN, the stored activity from the position asked for, 35=x END, the positions
  Unavailable,  // 35=x with 380=4 and 340=6
  Ignore,       // nothing
};

// Besides the answer, a whole dump that carries an older subscription id,
// as a server sends when it is still answering a superseded request.
enum class StaleReply { None, Before, After };

struct ActivityAnswer {
  ActivityReply reply = ActivityReply::Dump;
  StaleReply stale = StaleReply::None;
};

// One account record (35=t, or 35=BA), tag first and the client's field in
// brackets. A record with 10009 and 10005 is a full balance snapshot.
struct OrderAccount {
  std::string bank, branch, customer, account;  // the key's parts
  std::string recordType = "t";                 // "t" or "BA"
  std::optional<int32_t> acctType = 2;          // 10005 (127)
  // 10024 (5025): 1 equities, 2 options, 4 futures, 8 omnibus, 16 forex, 32 Canadian equities
  std::optional<int32_t> permissions = 1;
  std::optional<double> morningCash = 100000.0;  // 10009 (5004)
  std::optional<double> morningExcess;           // 10040 (5005)
  std::optional<double> currentExcess;           // 10032 (5027)
  std::optional<double> morningEquity;           // 10020 (5024)
  std::optional<double> credit;                  // 10018 (5018)
  std::optional<double> multiplier;              // 10031 (5029)
  std::optional<double> commissionPlan;          // 12 (1056)
  std::string currency;                          // 15 (5030); empty: left out
  std::string routingId;                         // 217 (1065); empty: left out
  // The stored activity (executions and the like), each with 17, its
  // position in the account's journal; a message without 17 goes out in
  // every dump.
  std::vector<FixMessage> activity;
  std::vector<OrderPosition> positions;  // sent after the END of each dump
  // The k-th activity request for this account on a connection gets the
  // k-th answer; the last one serves every later request.
  std::vector<ActivityAnswer> answers{ActivityAnswer{}};

  std::string key() const;      // "BANK;BRANCH;CUSTOMER;ACCOUNT", as the client looks it up
  std::string wireKey() const;  // "BANK:BRANCH:CUSTOMER:ACCOUNT", as 1 carries it
};

// The client's request for an account's activity (35=t): 1 the account,
// 17 the first journal position it lacks, 10056 the subscription id that
// the answer must carry.
struct ActivityRequest {
  int32_t connection = 0;
  std::string wireKey;
  int64_t from = 0;
  std::string subscription;
};

// The request a received message makes; nullopt unless it is a 35=t with
// 1, a journal position (1 or more) in 17 and a non-empty 10056.
std::optional<ActivityRequest> activityRequest(const ReceivedFix& r);

// ":" in place of every ";", so either form of a key names the same account.
std::string wireKeyOf(std::string_view key);

namespace ordermsg {
// 35=t with 1=CLIENTLOADED: the end of the account list, after which the
// client counts its logon complete.
FixMessage accountListEnd();
FixMessage accountRecord(const OrderAccount& a);
// 35=t with 1 and 10018 only: a balance change that is no snapshot.
FixMessage creditUpdate(std::string_view wireKey, double credit);
FixMessage position(std::string_view wireKey, const OrderPosition& p);
// 35=x 1 58=BEGIN 7=first 16=last 10056.
FixMessage activityBegin(std::string_view wireKey, std::string_view subscription, int64_t first, int64_t last);
// 35=x 1 58=END 10056.
FixMessage activityEnd(std::string_view wireKey, std::string_view subscription);
// 35=x 1 58=UNAVAILABLE 380=4 340=6 10056.
FixMessage accountUnavailable(std::string_view wireKey, std::string_view subscription);
// 35=B (news) as a routing status notice: 216 = 1 (available) or 9, 217
// the routing id, 61 = 1 (the urgency the client acts on), 148 the headline.
FixMessage routingStatus(std::string_view routingId, bool available, std::string_view headline);
// A full fill: 35=8 150=2 39=2 17 37 11 55 54 38 32 31 14 151=0 1; 150 comes
// before 31 and 32, which the client reads only in executions. side: "1"
// buy, "2" sell, "5" sell short.
FixMessage fill(std::string_view wireKey, int64_t execId, std::string_view orderId, std::string_view symbol,
                std::string_view side, int64_t quantity, double price);
}  // namespace ordermsg

// The messages of one answer to a request for the account's activity from
// journal position from. Dump: BEGIN (7 = from, 16 = the highest 17 sent,
// from - 1 when none), every stored message whose 17 is at least from, with
// 1 and 10056 added where it lacks them, END, then the positions.
std::vector<FixMessage> activityAnswer(const OrderAccount& a, int64_t from, std::string_view subscription,
                                       ActivityReply reply);

}  // namespace testservers
