/*
 * Copies feed values into the quote server's records and frees the strings of such records again.
 * The Fill functions overwrite the string pointers without freeing what was there, so a record
 * must own no strings when it is passed in. Each FreeRecord leaves its record zeroed.
 */
#include "quote_records.h"

#include "com/oledate.h"

namespace zorquotes {

// Zero seconds gives date 0.0 and not the Unix epoch, so a missing time stays recognisable.
// Otherwise 129600 seconds gives the epoch's date plus 1.5 days.
DATE OleDateFromUnixSeconds(double seconds) {
  return seconds == 0 ? 0.0 : kUnixEpochAsDate + seconds / 86400.0;
}

void FillQuoteRecord(const QuoteValues& q, double borrow, QUOTERECORD* r) {
  r->bstrSymbol = ZorBstrFromUtf8(std::string_view(q.symbol));
  r->bstrMarket = ZorBstrFromUtf8(std::string_view(q.market));
  r->bstrExtra1 = nullptr;
  r->bstrExtra2 = nullptr;
  r->dLast = q.last;
  r->dBid = q.bid;
  r->dAsk = q.ask;
  r->dClose = q.close;
  r->dHigh = q.high;
  r->dLow = q.low;
  r->dOpen = q.open;
  r->dReserved = borrow;
  r->dStrikePrice = q.strike;
  r->lBidSize = q.bidSize;
  r->lAskSize = q.askSize;
  r->lLastTradeSize = q.lastSize;
  r->lTotalVolume = q.volume;
  r->lFlags = q.flags;
  r->lPnlBasis = 0;
  r->lExpMonth = q.expMonth;
  r->lExpYear = q.expYear;
  r->dtTradeTime = OleDateFromUnixSeconds(q.time);
  r->lTick = q.tick;
}

void FillOptionsRecord(const QuoteValues& q, OPTIONSRECORD* r) {
  r->bstrSymbol = ZorBstrFromUtf8(std::string_view(q.symbol));
  r->bstrUnderlying = nullptr;  // the feed does not say
  r->dLast = q.last;
  r->dBid = q.bid;
  r->dAsk = q.ask;
  r->dClose = q.close;
  r->dStrikePrice = q.strike;
  r->lExpMonth = q.expMonth;
  r->lExpYear = q.expYear;
}

void FillPrintRecord(const PrintValues& p, TSRECORD* r) {
  r->bstrSymbol = ZorBstrFromUtf8(std::string_view(p.symbol));
  r->bstrMarket = ZorBstrFromUtf8(std::string_view(p.market));
  r->dPrice = p.price;
  r->lSize = p.size;
  r->lCondition = p.condition;
  r->dtTime = OleDateFromUnixSeconds(p.time);
  r->lType = p.type;
  r->lStatus = p.status;
  r->lConditionEx = p.conditionEx;
}

void FillLevel2Record(const DepthValues& d, double received, LEVEL2RECORD* r) {
  r->bstrSymbol = ZorBstrFromUtf8(std::string_view(d.symbol));
  r->bstrMarketMaker = nullptr;  // sizes are aggregated over all of them
  r->dPrice = d.price;
  r->lSize = d.size;
  // Any side but kFeedBid becomes msAsk, so the caller must have ruled out other values, as OnLine
  // does.
  r->side = d.side == kFeedBid ? msBid : msAsk;
  // Stamped with the arrival time passed in, while quotes and prints carry the time in their own
  // values.
  r->dtTime = OleDateFromUnixSeconds(received);
}

void FreeRecord(QUOTERECORD& r) {
  SysFreeString(r.bstrSymbol);
  SysFreeString(r.bstrMarket);
  SysFreeString(r.bstrExtra1);
  SysFreeString(r.bstrExtra2);
  // With the pointers null again, a second FreeRecord does nothing, since SysFreeString accepts
  // null.
  r = QUOTERECORD{};
}

void FreeRecord(TSRECORD& r) {
  SysFreeString(r.bstrSymbol);
  SysFreeString(r.bstrMarket);
  r = TSRECORD{};
}

void FreeRecord(LEVEL2RECORD& r) {
  SysFreeString(r.bstrSymbol);
  SysFreeString(r.bstrMarketMaker);
  r = LEVEL2RECORD{};
}

}  // namespace zorquotes
