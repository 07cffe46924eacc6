#include "zorcommon/CCachedQuote.h"

#include "com/bstr.h"
#include "idl/zorquotes.h"

namespace {
template <class V>
bool Take(V& kept, const V& given) {
  if (kept == given) return false;
  kept = given;
  return true;
}
}  // namespace

LONG CCachedQuote::Update(const QUOTERECORD* record) {
  if (!record || !record->bstrSymbol) return 0;
  std::string symbol = ZorUtf8FromBstr(record->bstrSymbol);
  if (symbol.empty()) return 0;
  if (symbol != m_symbol) *this = CCachedQuote();
  LONG mask = 0;
  if (Take(m_last, record->dLast)) mask |= cqLast;
  if (Take(m_bid, record->dBid)) mask |= cqBid;
  if (Take(m_ask, record->dAsk)) mask |= cqAsk;
  if (Take(m_close, record->dClose)) mask |= cqClose;
  bool other = Take(m_symbol, symbol);
  other |= Take(m_market, record->bstrMarket ? ZorUtf8FromBstr(record->bstrMarket) : std::string());
  other |= Take(m_high, record->dHigh);
  other |= Take(m_low, record->dLow);
  other |= Take(m_open, record->dOpen);
  other |= Take(m_bidSize, record->lBidSize);
  other |= Take(m_askSize, record->lAskSize);
  other |= Take(m_lastSize, record->lLastTradeSize);
  other |= Take(m_volume, record->lTotalVolume);
  other |= Take(m_flags, record->lFlags);
  other |= Take(m_pnlBasis, record->lPnlBasis);
  other |= Take(m_time, record->dtTradeTime);
  other |= Take(m_tick, record->lTick);
  if (other) mask |= cqOther;
  return mask;
}
