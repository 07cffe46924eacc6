// The one-line message of an order-history record, built from the event
// message after the dispatcher's normalisation, and the suffixes of the
// special order types. Prices show the symbol's decimals. Every text from
// the server is an argument of a fixed template, never a template itself.
// Pure apart from what `sources` answers; the caller's thread.
#pragma once
#include <optional>
#include <string>

#include "ZORMessage.h"
#include "win/wintypes.h"

// An open order's current values, for the replace text's from-clause.
struct HistoryOpenOrderTerms {
  LONG orderType = 0;
  LONG quantity = 0;
  LONG displayQuantity = 0;
  double price = 0.0;
  double stopPrice = 0.0;
  double trailingOffset = 0.0;
  double discPrice = 0.0;
};

// What a text needs beyond its message.
class IHistoryTextSources {
 public:
  // The open order of that number; nullopt when none is open.
  virtual std::optional<HistoryOpenOrderTerms> FindOpenOrder(const std::string& orderNumber) = 0;
  // For a trade break: nullopt when the message's account is unknown;
  // otherwise the message, leading blanks removed, of the account's record of
  // the broken execution (1054), empty when there is none.
  virtual std::optional<std::string> BrokenExecutionMessage(const ZORMessage& msg) = 0;

 protected:
  ~IHistoryTextSources() = default;
};

// The record's message for the event message (never fails).
std::string FormatTextMessage(const ZORMessage& msg, IHistoryTextSources& sources);

// Inserts the bracketed "+" clause of orderType right before the first " on"
// of text, or appends it when there is none.
void AddPlusSuffix(std::string& text, LONG orderType, const std::string& symbol, const ZORMessage& msg, int decimals);
// The trigger clause of a threshold-triggered order.
std::string GetTTOWhenClause(const ZORMessage& msg, const std::string& symbol, LONG side, int decimals,
                             const std::string& first, const std::string& second);
// Appends the shown quantity (1009, 0 when absent).
void AddReserveSuffix(std::string& text, const ZORMessage& msg);
// The VWAP order's terms: guaranteed or best effort, effective and expiry times.
std::string FormatVWAPSuffix(const ZORMessage& msg);
