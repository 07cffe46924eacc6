/*
 * Turns an order message into the line of text its history record shows. FormatTextMessage wraps
 * the message in an Event, which reads the common fields once, and picks a builder or a fixed
 * sentence by message type. Order descriptions are built first and then extended in place, so the
 * order of the insertions decides the final wording. Replace and trade-break lines also ask the
 * caller's sources for the open order or the broken execution. The code keeps no state between
 * calls.
 */
#include "HistoryText.h"

#include <charconv>

#include "BstrHelpers.h"
#include "MessageFields.h"
#include "TextFormat.h"
#include "zddll.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/CSymbolData.h"

// Every template below is a literal: a server text can only ever be an
// argument.
#pragma GCC diagnostic error "-Wformat-nonliteral"
#pragma GCC diagnostic error "-Wformat-security"

using namespace orderfields;

namespace {

// These codes are compared with the message's side, time-in-force and order-type fields, and some
// also serve as keys of the caption map, so their values must stay as the server sends them.
constexpr LONG kBuy = 10000, kSell = 10001, kSellShort = 10002, kSellShortExempt = 10003;
constexpr LONG kGTC = 10008, kGTX = 10014;
enum : LONG {
  kLimit = 10030,
  kMarket = 10031,
  kStop = 10032,
  kStopLimit = 10033,
  kTrailingStop = 10034,
  kTTO = 10037,
  kMarketOnOpen = 10038,
  kMarketOnClose = 10039,
  kReserve = 10040,
  kDiscretionary = 10043,
  kDiscReserve = 10044,
  kTTOLimit = 10050,
  kTTOMarket = 10051,
  kTTOReserve = 10052,
  kTTOStop = 10053,
  kTrailLimit = 10054,
  kTrailMarket = 10055,
  kPegged = 10062,
  kVWAP = 10063,
  kLimitPlusStop = 10064,
  kTrailStop = 10065,
  kPeggedReserve = 10066,
  kTTOStopLimit = 10067,
  kTrailStopLimit = 10068,
};
// Used when the message names no symbol to look the decimals up by.
constexpr int kDefaultDecimals = 2;

const char* Cap(LONG code) { return CMapFidToCaption::GetStaticMap()[code]; }

// The buffer starts zeroed and the formatter is offered one byte less than its size, so the last
// byte stays a terminator.
std::string FormatPrice(double value, int decimals) {
  char text[64] = {};
  ZOR_FormatPriceEx(value, text, sizeof text - 1, decimals);
  return text;
}

// The message's values every text reads.
struct Event {
  // Members are initialised in the order of their declaration, not of this list: decimals reads
  // sym, so sym must stay declared before it.
  explicit Event(const ZORMessage& m)
      : msg(m),
        sym(Text(m, kSymbol)),
        route(Text(m, kRoute)),
        pm(Text(m, kPrefMMID)),
        decimals(Has(m, kSymbol) ? CSymbolData::GetStaticInstance().GetMinNumDecimalPlaces(sym.c_str())
                                 : kDefaultDecimals),
        side(Int(m, kSide)),
        qty(Int(m, kQuantity)),
        ot(Int(m, kOrderType)) {}

  // A price field's text, empty when absent.
  std::string Price(int32_t fid) const { return Has(msg, fid) ? FormatPrice(Double(msg, fid), decimals) : ""; }
  // A price field's text, 0 when absent.
  std::string PriceOrZero(int32_t fid) const { return FormatPrice(Double(msg, fid), decimals); }
  // These three leave a gap in the text when the field is absent, so that a missing price is not
  // shown as a real zero. Trail differs: it shows a formatted 0.
  std::string P() const { return Price(kPrice); }
  std::string ST() const { return Price(kStopPrice); }
  std::string DT() const { return Price(kDiscretionPrice); }
  std::string Trail() const { return PriceOrZero(kPegDifference); }
  // The trigger clause with the stop and limit prices in the side's order.
  std::string TTOClause() const {
    // The helper wants the upper trigger first and the lower second. On a buy the stop is the
    // upper one, on any other side the price is. A buy with stop 52 and price 48 and a sell with
    // stop 48 and price 52 both give "<= 48.00 or >= 52.00".
    return side == kBuy ? GetTTOWhenClause(msg, sym, side, decimals, ST(), P())
                        : GetTTOWhenClause(msg, sym, side, decimals, P(), ST());
  }

  // Held by reference, so the message must outlive the Event.
  const ZORMessage& msg;
  const std::string sym, route, pm;
  const int decimals;
  const LONG side, qty, ot;
};

bool IsOneOf(LONG value, std::initializer_list<LONG> codes) {
  for (LONG code : codes)
    if (value == code) return true;
  return false;
}

// Inserts `what` at the first occurrence of `at` (after it when `after`);
// nothing when `at` is empty or absent.
void InsertAt(std::string& text, const std::string& at, const std::string& what, bool after) {
  // Searching for an empty string succeeds at position 0, which would put `what` at the start of
  // the line.
  if (at.empty()) return;
  const size_t found = text.find(at);
  if (found != std::string::npos) text.insert(after ? found + at.size() : found, what);
}

// Builds the line in stages: a base sentence by order type, clauses inserted into or added to it,
// a prefix for adjustments, then the activation and expiry times at the very end.
std::string OrderDescription(const Event& e) {
  const char* side = Cap(e.side);
  const char* type = Cap(e.ot);
  std::string text;
  // These types have no price of their own to show, so the type's caption stands right after the
  // "@".
  if (IsOneOf(e.ot, {kMarket, kMarketOnOpen, kMarketOnClose, kTTOMarket, kTrailMarket})) {
    text = FormatText("%s %d %s @ %s on %s", side, e.qty, e.sym.c_str(), type, e.route.c_str());
    // Of this group only the plain market order names its pm; the open and close variants leave it
    // out.
    if (IsOneOf(e.ot, {kTTOMarket, kTrailMarket}))
      AddPlusSuffix(text, e.ot, e.sym, e.msg, e.decimals);
    else if (e.ot == kMarket && !e.pm.empty())
      text += " with " + e.pm;
  } else {
    switch (e.ot) {
      case kStop:
        text = FormatText("%s %d %s Stop %s Market on %s", side, e.qty, e.sym.c_str(), e.ST().c_str(), e.route.c_str());
        break;
      case kStopLimit:
        text = FormatText("%s %d %s Stop %s Limit %s on %s", side, e.qty, e.sym.c_str(), e.ST().c_str(), e.P().c_str(),
                          e.route.c_str());
        break;
      case kTrailingStop:
        text = FormatText("%s %d %s Trail %s on %s", side, e.qty, e.sym.c_str(), e.Trail().c_str(), e.route.c_str());
        break;
      case kTTO:
        text = FormatText("%s %d %s TTO [@ Market %s] on %s", side, e.qty, e.sym.c_str(), e.TTOClause().c_str(),
                          e.route.c_str());
        break;
      // Here the number after the "@" is the stop price, where the default case shows the order's
      // price.
      case kTTOStop:
      case kTrailStop:
        text = FormatText("%s %d %s @ %s %s on %s", side, e.qty, e.sym.c_str(), e.ST().c_str(), type, e.route.c_str());
        AddPlusSuffix(text, e.ot, e.sym, e.msg, e.decimals);
        break;
      case kTTOStopLimit:
      case kTrailStopLimit:
        text = FormatText("%s %d %s @ %s Stop %s Limit on %s", side, e.qty, e.sym.c_str(), e.ST().c_str(),
                          e.P().c_str(), e.route.c_str());
        AddPlusSuffix(text, e.ot, e.sym, e.msg, e.decimals);
        break;
      // The VWAP suffix already carries the effective and expiry times, which is why the time
      // clauses at the end skip this type.
      case kVWAP:
        text = FormatText("%s %d %s @ VWAP on %s [%s]", side, e.qty, e.sym.c_str(), e.route.c_str(),
                          FormatVWAPSuffix(e.msg).c_str());
        break;
      case kPegged:
      case kPeggedReserve:
        text = FormatText("%s %d %s @ %s on %s", side, e.qty, e.sym.c_str(), type, e.route.c_str());
        if (e.ot == kPeggedReserve) AddReserveSuffix(text, e.msg);
        break;
      // Serves limit orders, their reserve, discretion and trigger variants, and any code not
      // listed above.
      default:
        text = FormatText("%s %d %s @ %s %s on %s", side, e.qty, e.sym.c_str(), e.P().c_str(), type, e.route.c_str());
        if (!e.pm.empty()) text += " with " + e.pm;
        // The discretion price goes right behind the type's caption: with a caption C, "@ 10.00 C
        // on R" becomes "@ 10.00 C: 10.05 on R".
        if (IsOneOf(e.ot, {kDiscretionary, kDiscReserve})) InsertAt(text, type, ": " + e.DT(), true);
        // The shown quantity is appended after the route and any "with" part. The plus clause can
        // still be added afterwards, because it is inserted before " on" and not at the end.
        if (IsOneOf(e.ot, {kReserve, kDiscReserve, kTTOReserve})) {
          AddReserveSuffix(text, e.msg);
          if (e.ot == kTTOReserve) AddPlusSuffix(text, e.ot, e.sym, e.msg, e.decimals);
        }
        if (IsOneOf(e.ot, {kTTOLimit, kTrailLimit, kLimitPlusStop}))
          AddPlusSuffix(text, e.ot, e.sym, e.msg, e.decimals);
        // The mark goes before the caption, as in "@ 10.00 [PNP] C on R".
        if (e.ot == kLimit && e.msg.ContainsExecInstValue('6')) InsertAt(text, type, "[PNP] ", false);
        break;
    }
  }
  // Only these two exact route names mark a position adjustment. The prefix is added after the
  // insertions, so their searches never see it.
  if (e.route == "AWAY" || e.route == "DONEAWAY") text = "Position Adjustment:  " + text;
  if (e.ot != kVWAP) {
    if (HasText(e.msg, kEffectiveTime))
      text += FormatText(" [activating: %s]", GetDisplayTimeFromFixETDateTime(Text(e.msg, kEffectiveTime)).c_str());
    if (HasText(e.msg, kExpireTime)) {
      const std::string expiry = Text(e.msg, kExpireTime);
      // For these two time-in-force values the expiry is shown as a date, for all others as a time
      // of day.
      const LONG tif = Int(e.msg, kTimeInForce);
      const std::string shown = tif == kGTC || tif == kGTX ? GetDisplayDateFromFixETDateTime(expiry)
                                                           : GetDisplayTimeFromFixETDateTime(expiry);
      text += FormatText(" [expiring: %s]", shown.c_str());
    }
  }
  return text;
}

// A side outside the four codes leaves the label empty but keeps its blanks, so the line is still
// produced. A buy of 100 IBM at 10 gives "   Bought 100 IBM at 10.00".
std::string ExecutionLine(const Event& e) {
  const char* label = e.side == kBuy                                      ? "Bought"
                      : e.side == kSell                                   ? "Sold"
                      : e.side == kSellShort || e.side == kSellShortExempt ? "Sold Short"
                                                                          : "";
  // "   %s %d %s at %s[ with %s]" by appends into one buffer: a line for
  // every execution.
  const std::string price = e.P();
  // A 32-bit number takes at most 11 characters, sign included, so the conversion cannot run out
  // of room. to_chars writes no terminator, hence the view made from its end pointer.
  char quantity[16];
  const std::string_view shares(quantity, std::to_chars(quantity, quantity + sizeof quantity, e.qty).ptr - quantity);
  std::string line;
  // The fixed parts need at most 36 characters: 3 of indent, 10 of label, 11 of quantity and 12 of
  // blanks, " at " and " with ". One allocation therefore serves the whole line.
  line.reserve(40 + e.sym.size() + price.size() + e.pm.size());
  line += "   ";
  line += label;
  line += ' ';
  line += shares;
  line += ' ';
  // c_str() ends the copy at an embedded null just as %s would, which keeps the line equal to the
  // format given above.
  line += e.sym.c_str();
  line += " at ";
  line += price.c_str();
  if (!e.pm.empty()) {
    line += " with ";
    line += e.pm.c_str();
  }
  return line;
}

// Describes the order being replaced by its own type and values, not by the message's, as in
// "[from 100 @ 10.00]". The result is empty when the message refers to no order, when that order
// is not open, or when its type is not listed below. Prices use the decimals of the message's
// symbol.
std::string FromClause(const Event& e, IHistoryTextSources& sources) {
  if (!Has(e.msg, kRefOrderNumber)) return "";
  const std::optional<HistoryOpenOrderTerms> o = sources.FindOpenOrder(Text(e.msg, kRefOrderNumber));
  if (!o) return "";
  const std::string p0 = FormatPrice(o->price, e.decimals);
  switch (o->orderType) {
    case kLimit:
      return FormatText("[from %d @ %s]", o->quantity, p0.c_str());
    case kMarket:
      return FormatText("[from %d @ Market]", o->quantity);
    case kStop:
      return FormatText("[from %d Stop %s Market]", o->quantity, FormatPrice(o->stopPrice, e.decimals).c_str());
    case kStopLimit:
      return FormatText("[from %d Stop %s Limit %s]", o->quantity, FormatPrice(o->stopPrice, e.decimals).c_str(),
                        p0.c_str());
    case kTrailingStop:
      return FormatText("[from %d Trail %s]", o->quantity, FormatPrice(o->trailingOffset, e.decimals).c_str());
    case kReserve:
      return FormatText("[from %d @ %s Showing: %d]", o->quantity, p0.c_str(), o->displayQuantity);
    case kDiscretionary:
      return FormatText("[from %d @ %s %s: %s]", o->quantity, p0.c_str(), Cap(kDiscretionary),
                        FormatPrice(o->discPrice, e.decimals).c_str());
    case kDiscReserve:
      return FormatText("[from %d @ %s %s: %s Showing: %d]", o->quantity, p0.c_str(), Cap(kDiscReserve),
                        FormatPrice(o->discPrice, e.decimals).c_str(), o->displayQuantity);
    default:
      return "";
  }
}

// f points into `from`, which must stay alive until the text is formatted. When the clause is
// empty, the formats that take it end in a blank.
std::string ReplaceLine(const Event& e, IHistoryTextSources& sources) {
  const std::string from = FromClause(e, sources);
  const char* f = from.c_str();
  switch (e.ot) {
    case kMarket:
      return FormatText("   Trying to change to %d @ %s %s", e.qty, Cap(kMarket), f);
    case kStop:
      return FormatText("   Trying to change to %d Stop %s Market %s", e.qty, e.ST().c_str(), f);
    case kStopLimit:
      return FormatText("   Trying to change to %d Stop %s Limit %s %s", e.qty, e.ST().c_str(), e.P().c_str(), f);
    case kTrailingStop:
      return FormatText("   Trying to change to %d Trail %s %s", e.qty, e.Trail().c_str(), f);
    case kReserve:
      return FormatText("   Trying to change to %d @ %s Showing: %d %s", e.qty, e.P().c_str(), Int(e.msg, kDisplayQty),
                        f);
    case kDiscretionary:
    case kDiscReserve: {
      // The clause brings its own leading blank, so two blanks follow the discretion price whether
      // or not a shown quantity is there.
      const std::string showing = e.ot == kDiscReserve ? FormatText(" Showing: %d", Int(e.msg, kDisplayQty)) : "";
      return FormatText("   Trying to change to %d @ %s %s: %s %s %s", e.qty, e.P().c_str(), Cap(e.ot), e.DT().c_str(),
                        showing.c_str(), f);
    }
    // This line carries the trigger clause only; the replaced order's terms are not added.
    case kTTO:
      return FormatText("   Trying to change to %d %s", e.qty, e.TTOClause().c_str());
    default:
      return FormatText("   Trying to change to %d @ %s %s", e.qty, e.P().c_str(), f);
  }
}

// An unknown account gives an empty message. A known account without a record of the execution
// still gives a line, with nothing between "[Broken] " and the colon. With a record it reads "
// [Broken] Bought 100 IBM at 10.00: reason".
std::string TradeBreakLine(const Event& e, IHistoryTextSources& sources) {
  const std::optional<std::string> broken = sources.BrokenExecutionMessage(e.msg);
  if (!broken) return "";
  return FormatText("   [Broken] %s: %s", broken->c_str(), Text(e.msg, kText).c_str());
}

}  // namespace

std::string FormatTextMessage(const ZORMessage& msg, IHistoryTextSources& sources) {
  const Event e(msg);
  const std::string reason = Text(msg, kText);
  switch (msg.GetMessageType()) {
    // An order's own description starts at the left edge, while the lines on what later happens to
    // it begin with three blanks.
    case 'A':
    case 'O':
    case 'W': return OrderDescription(e);
    case 'R':
      return FormatText("   Order rejected for reason: %s", reason.c_str());
    case 'X':
      // The original token is tested first: a cancel that carries one is the end of a replace and
      // reads as a change, even when it also has a text.
      if (HasText(msg, kOrigToken)) return "   Order successfully changed";
      if (HasText(msg, kText)) return FormatText("   Order cancelled: %s", reason.c_str());
      return "   Order successfully cancelled";
    case 'Z':
      return "   Pending order accepted.";
    case 'S':
      return Has(msg, kText) ? FormatText("   Suspended for reason: %s", reason.c_str()) : "   Order suspended";
    case 'U':
      return Has(msg, kTimeInForce) ? FormatText("   %s session open", Cap(Int(msg, kTimeInForce))) : "   Session open";
    case 'E':
      return ExecutionLine(e);
    case 'C':
      return Has(msg, kText) ? FormatText("   %s", reason.c_str()) : "   Cancel submitted";
    case 'J':
      return FormatText("   Cancel rejected: %s", reason.c_str());
    case 'H':
      return TradeBreakLine(e, sources);
    case 'I':
      // The new stop is read from the price field, not from the stop price field.
      return FormatText("   Stop Price now:  %s", e.P().c_str());
    case 'T':
      return ReplaceLine(e, sources);
    case 'V':
      return Has(msg, kText) ? FormatText("   Replace rejected for reason: %s", reason.c_str())
                             : "   Replace rejected.";
    case '6':
      return "Unable to process last request.";
    case 'K':
      return TextIs(msg, kSymbol, "BALADJ") ? reason : "";  // the adjustment's own words, as they are
    // An unknown type still gets a visible text, so this function has an answer for every message.
    default: return "?????";
  }
}

// For the trigger types the two limits swap fields with the side: a buy has its lower one in
// kPegDifference and its upper one in kStrikePrice, any other side the reverse. A buy with 48 and
// 52 in those fields gives " [+TTO @ Market when IBM <= 48.00 or >= 52.00]". The prices are read
// even when absent, unlike Event's.
void AddPlusSuffix(std::string& text, LONG orderType, const std::string& symbol, const ZORMessage& msg, int decimals) {
  std::string suffix;
  if (IsOneOf(orderType, {kTTOLimit, kTTOMarket, kTTOReserve, kTTOStop, kTTOStopLimit})) {
    const bool buy = Int(msg, kSide) == kBuy;
    const double low = Double(msg, buy ? kPegDifference : kStrikePrice);
    const double high = Double(msg, buy ? kStrikePrice : kPegDifference);
    suffix = FormatText(" [+TTO @ Market when %s <= %s or >= %s]", symbol.c_str(), FormatPrice(low, decimals).c_str(),
                        FormatPrice(high, decimals).c_str());
  } else if (IsOneOf(orderType, {kTrailLimit, kTrailMarket, kTrailStop, kTrailStopLimit})) {
    suffix = FormatText(" [+Trail %s]", FormatPrice(Double(msg, kPegDifference), decimals).c_str());
  } else if (orderType == kLimitPlusStop) {
    suffix = FormatText(" [+Stop %s]", FormatPrice(Double(msg, kStopPrice), decimals).c_str());
  } else {
    // Any other type leaves the text untouched, plain kTTO included, whose clause is part of its
    // base sentence.
    return;
  }
  // The suffix begins with a blank and the route part keeps its own, so "@ 10.00 C on R" becomes
  // "@ 10.00 C [+Trail 0.50] on R" with single blanks throughout.
  const size_t on = text.find(" on");
  if (on == std::string::npos)
    text += suffix;
  else
    text.insert(on, suffix);
}

// `first` is the upper trigger and `second` the lower. Without a trailing offset both are listed,
// lower one first. With an offset of 1, triggers 52 and 48 on a buy give "when IBM >= 52.00 or @
// 1.00 Trailing Stop when <= 48.00"; any other side swaps the two conditions.
std::string GetTTOWhenClause(const ZORMessage& msg, const std::string& symbol, LONG side, int decimals,
                             const std::string& first, const std::string& second) {
  if (!Has(msg, kPegDifference))
    return FormatText("when %s <= %s or >= %s", symbol.c_str(), second.c_str(), first.c_str());
  const std::string trail = FormatPrice(Double(msg, kPegDifference), decimals);
  const bool buy = side == kBuy;
  const std::string a = buy ? FormatText(">= %s", first.c_str()) : FormatText("<= %s", second.c_str());
  const std::string b = buy ? FormatText("<= %s", second.c_str()) : FormatText(">= %s", first.c_str());
  return FormatText("when %s %s or @ %s Trailing Stop when %s", symbol.c_str(), a.c_str(), trail.c_str(), b.c_str());
}

void AddReserveSuffix(std::string& text, const ZORMessage& msg) {
  text += FormatText(" Showing: %d", Int(msg, kDisplayQty));
}

// With both times the suffix shows a range, "- effective A-B"; with the expiry alone it reads "-
// expire B". A time that converts to an empty text is treated like an absent one.
std::string FormatVWAPSuffix(const ZORMessage& msg) {
  std::string text = msg.ContainsExecInstValue('5') ? "Guaranteed" : "Best effort";
  const std::string effective =
      Has(msg, kEffectiveTime) ? GetDisplayTimeFromFixETDateTime(Text(msg, kEffectiveTime)) : std::string();
  if (!effective.empty()) text += " - effective " + effective;
  const std::string expiry = Has(msg, kExpireTime) ? GetDisplayTimeFromFixETDateTime(Text(msg, kExpireTime)) : "";
  if (!expiry.empty()) {
    if (effective.empty()) {
      text += " - expire " + expiry;
    } else {
      // The display times carry no zone name here; only the trailing blanks go.
      while (!text.empty() && text.back() == ' ') text.pop_back();
      text += "-" + expiry;
    }
  }
  return text;
}
