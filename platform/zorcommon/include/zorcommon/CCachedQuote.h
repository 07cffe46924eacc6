// CCachedQuote: the last level-1 quote of one symbol as its subscriber keeps
// it, and what each new record changed. Plain value; its owner's thread.
#pragma once
#include <string>

#include "com/comtypes.h"
#include "win/wintypes.h"

struct QUOTERECORD;

class ZOR_PLATFORM_API CCachedQuote {
 public:
  // Bits of the change mask. The four prices decide profit and loss; a
  // change of anything else alone (sizes, volume, high, low, open, time,
  // tick, market) is cqOther: worth showing, not worth recomputing.
  enum : LONG { cqLast = 1, cqBid = 2, cqAsk = 4, cqClose = 8, cqOther = 16 };

  // Copies the record and answers the bits of what differs from the cached
  // quote (a first quote differs in every field it carries). A null record
  // or one without a symbol changes nothing and answers 0; a record of
  // another symbol replaces the cached one.
  LONG Update(const QUOTERECORD* record);

  bool HasQuote() const { return !m_symbol.empty(); }
  const std::string& Symbol() const { return m_symbol; }
  const std::string& Market() const { return m_market; }
  double Last() const { return m_last; }
  double Bid() const { return m_bid; }
  double Ask() const { return m_ask; }
  double Close() const { return m_close; }
  double High() const { return m_high; }
  double Low() const { return m_low; }
  double Open() const { return m_open; }
  LONG BidSize() const { return m_bidSize; }
  LONG AskSize() const { return m_askSize; }
  LONG LastTradeSize() const { return m_lastSize; }
  LONG TotalVolume() const { return m_volume; }
  LONG PnlBasis() const { return m_pnlBasis; }
  DATE TradeTime() const { return m_time; }
  LONG Tick() const { return m_tick; }

 private:
  std::string m_symbol, m_market;
  double m_last = 0, m_bid = 0, m_ask = 0, m_close = 0, m_high = 0, m_low = 0, m_open = 0;
  LONG m_bidSize = 0, m_askSize = 0, m_lastSize = 0, m_volume = 0, m_flags = 0, m_pnlBasis = 0, m_tick = 0;
  DATE m_time = 0;
};
