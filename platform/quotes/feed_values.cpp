/*
 * Copies the named fields of a parsed feed line into typed structs.
 */
#include "feed_values.h"

namespace zorquotes {

// Missing or malformed numbers become 0 and missing texts empty, so a caller cannot tell an absent
// bid from a bid of 0; the verb is not looked at.
QuoteValues QuoteValues::FromLine(const FeedLine& l) {
  QuoteValues q;
  q.symbol = l.Text("sym");
  q.market = l.Text("mkt");
  q.last = l.Number("last");
  q.bid = l.Number("bid");
  q.ask = l.Number("ask");
  q.close = l.Number("close");
  q.high = l.Number("high");
  q.low = l.Number("low");
  q.open = l.Number("open");
  q.strike = l.Number("strike");
  q.bidSize = l.Integer("bidsz");
  q.askSize = l.Integer("asksz");
  q.lastSize = l.Integer("lastsz");
  q.volume = l.Integer("vol");
  q.flags = l.Integer("flags");
  q.expMonth = l.Integer("expm");
  q.expYear = l.Integer("expy");
  q.time = l.Number("time");
  q.tick = l.Integer("tick");
  return q;
}

PrintValues PrintValues::FromLine(const FeedLine& l) {
  PrintValues p;
  p.symbol = l.Text("sym");
  p.market = l.Text("mkt");
  p.price = l.Number("price");
  p.size = l.Integer("size");
  p.type = l.Integer("type");
  p.condition = l.Integer("cond");
  p.conditionEx = l.Integer("xcond");
  p.status = l.Integer("status");
  // Read as a double, so fractions of a second are kept.
  p.time = l.Number("time");
  return p;
}

DepthValues DepthValues::FromLine(const FeedLine& l) {
  DepthValues d;
  d.symbol = l.Text("sym");
  d.side = l.Integer("side");
  d.price = l.Number("price");
  // A line without a usable size reads as 0, the value that removes the price.
  d.size = l.Integer("size");
  return d;
}

}  // namespace zorquotes
