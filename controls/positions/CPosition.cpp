/*
 * Turns one position and the latest quotes of up to three symbols into profit and loss and market
 * value in the account's currency. The constructor reads symbol and account once and settles which
 * conversion pairs are needed; Update, which the owner must call next, rereads the position,
 * subscribes or unsubscribes and recalculates. From then on quotes enter through OnQuoteData,
 * which refreshes one cached quote, reruns Update when the change matters to the figures, and
 * tells the client.
 */
#include "CPosition.h"

#include <cstdlib>

#include "PositionSymbols.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/PnlCalc.h"

namespace {
std::string Text(BSTR text) { return text ? ZorUtf8FromBstr(text) : std::string(); }

// The quote server of the thread's shared session pointers; null while none.
IZorQuotes* RowQuotes() {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  return shared ? shared->m_spQuotes.p : nullptr;
}
}  // namespace

CPosition::CPosition(IZorPosition* position, CPositionClient* client)
    : m_pClient(client), m_pPosition(position), m_pNotify(new CQuotesNotifyRelay<CPosition>(this)) {
  if (m_pPosition) {
    CComPtr<IZorAccount> account;
    if (SUCCEEDED(m_pPosition->get_Account(&account)) && account) {
      account->get_MMRMultiplier(&m_dMarginMultiplier);
      CComBSTR currency;
      if (SUCCEEDED(account->get_BaseCurrency(&currency))) m_strAcctCurrency = Text(currency);
    }
    CComBSTR symbol;
    if (SUCCEEDED(m_pPosition->get_Symbol(&symbol))) m_strSymbol = Text(symbol);
  }
  // Must come before the forex test: "EUR/USD (D)" has 11 characters and would fail its length
  // check.
  SymbolRemoveDVPSuffix(m_strSymbol);
  if (IsForexSymbol(m_strSymbol)) {
    ClassifyForex();
  } else {
    m_dSpotMultiplier =
        CSymbolData::GetStaticInstance().GetSpotMultiplier(m_strSymbol.c_str(), m_strAcctCurrency.c_str());
    m_bFuture = IsFutureSymbol(m_strSymbol.c_str());
  }
}

// EUR/JPY in a USD account: the JPY profit needs USD/JPY, which begins with USD and so sets
// inverted, and the value needs EUR/USD. A pair that contains the account currency itself needs no
// second symbol.
void CPosition::ClassifyForex() {
  m_bForex = TRUE;
  const std::string base = m_strSymbol.substr(0, 3), quoted = m_strSymbol.substr(m_strSymbol.size() - 3);
  const std::string& account = m_strAcctCurrency;
  if (base == account) {
    m_bDirect = m_bInverted = m_bBaseIsAcctCurrency = TRUE;
    return;
  }
  if (quoted == account) {
    m_bDirect = TRUE;
    m_bInverted = FALSE;
    return;
  }
  m_bDirect = FALSE;
  const CSymbolData& data = CSymbolData::GetStaticInstance();
  std::string pair;
  if (data.GetProperForexSymbol(quoted.c_str(), account.c_str(), pair)) {
    m_strPnLConvSymbol = pair;
    m_bInverted = pair.compare(0, 3, account) == 0;
  } else {
    m_bInverted = FALSE;
    zd_sev_msg(ZD_CRITICAL, "Cannot find %s PnL conversions for %s", account.c_str(), m_strSymbol.c_str());
  }
  // A missing market-value pair leaves the P&L pair's direction as it is.
  pair.clear();
  if (data.GetProperForexSymbol(base.c_str(), account.c_str(), pair)) {
    // A pair that begins with the account currency is not kept: for CHF/JPY in USD the symbol
    // stays empty, and the row subscribes to two symbols instead of three.
    if (pair.compare(0, 3, account) != 0) m_strMVConvSymbol = pair;
  } else {
    zd_sev_msg(ZD_CRITICAL, "Cannot find %s MV conversions for %s", account.c_str(), m_strSymbol.c_str());
  }
}

CPosition::~CPosition() {
  if (IZorQuotes* quotes = RowQuotes()) quotes->UnadviseAll(m_pNotify);
  m_bAdvised = FALSE;
  // The quote server may still hold a reference to the callback, so it is cut off from the row
  // before the row gives up its own reference.
  m_pNotify->Detach();
  m_pNotify->Release();
}

IZorQuotesNotify* CPosition::GetNotify() const { return m_pNotify; }

void CPosition::Update() {
  LONG overnight = 0, intraday = 0;
  double overnightPrice = 0, intradayPrice = 0;
  m_lQuantity = 0;
  m_dCommission = 0;
  if (m_pPosition) {
    m_pPosition->get_AggregatePosition(&m_lQuantity);
    m_pPosition->get_OvernightPosition(&overnight);
    m_pPosition->get_OvernightPrice(&overnightPrice);
    m_pPosition->get_IntradayPosition(&intraday);
    m_pPosition->get_IntradayPrice(&intradayPrice);
    m_pPosition->get_Commission(&m_dCommission);
  }
  // Weighted by quantity: 100 at 10 and 50 at 13 give 1650 / 150 = 11. A flat position gets 0
  // instead of a division by zero.
  m_dAvgPrice = m_lQuantity ? (overnight * overnightPrice + intraday * intradayPrice) / m_lQuantity : 0.0;
  m_dPNL = m_dForexOut1 = m_dForexOut2 = 0;

  CheckQuoteAdvise(m_lQuantity != 0);

  if (m_bForex) {
    const CCachedQuote* pnlConversion = m_bDirect ? nullptr : &m_pnlConvQuote;
    // A direct pair needs no value conversion when its base is the account currency, as the
    // quantity is already in it; otherwise its own quote converts.
    const CCachedQuote* mvConversion = m_bDirect ? (m_bInverted ? nullptr : &m_quote) : &m_mvConvQuote;
    CalcForexPNL(m_lQuantity, m_dAvgPrice, m_dMarginMultiplier, m_bInverted, m_bBaseIsAcctCurrency, &m_quote,
                 pnlConversion, mvConversion, m_dPNL, m_dMarketValue, m_dForexOut1, m_dForexOut2);
    return;
  }
  CalcPNL(m_lQuantity, m_dAvgPrice, m_quote, m_quote.PnlBasis(), m_dPNL, m_dMarketValue);
  if (m_dSpotMultiplier != 1.0) {
    m_dMarketValue *= m_dSpotMultiplier;
    m_dPNL *= m_dSpotMultiplier;
  }
  // The requirement is per contract and positive for shorts too: 3 short at 4000 each need 12000.
  if (m_bFuture)
    m_dFutOvernightReq =
        CSymbolData::GetStaticInstance().GetOvernightMarginForFutureRoot(m_strSymbol.c_str()) * std::abs(m_lQuantity);
}

void CPosition::CheckQuoteAdvise(BOOL need) {
  IZorQuotes* quotes = RowQuotes();
  if (!need) {
    if (!m_bAdvised) return;
    m_bAdvised = FALSE;
    if (quotes) quotes->UnadviseAll(m_pNotify);
    return;
  }
  // Without a quote server the row stays unsubscribed and tries again at
  // its next update.
  if (m_bAdvised || !quotes) return;
  // Set before the calls: a quote delivered during AdviseSymbol would run Update, which must not
  // subscribe a second time.
  m_bAdvised = TRUE;
  for (const std::string* symbol : {&m_strSymbol, &m_strPnLConvSymbol, &m_strMVConvSymbol}) {
    if (symbol->empty()) continue;
    CComBSTR bstr(symbol->c_str());
    const HRESULT hr = quotes->AdviseSymbol(m_pNotify, bstr, ZOR_QUOTES_LEVEL1);
    if (FAILED(hr)) zd_sev_msg(ZD_WARNING, "CPosition: cannot subscribe to %s (0x%08X)", symbol->c_str(), hr);
  }
}

HRESULT CPosition::OnQuoteData(QUOTERECORD* record) {
  if (!record || !record->bstrSymbol) return S_OK;
  const std::string symbol = Text(record->bstrSymbol);
  // A record of none of the row's symbols changes none of its quotes.
  CCachedQuote* cache = nullptr;
  if (m_bForex && !m_bDirect && !m_strPnLConvSymbol.empty() && symbol == m_strPnLConvSymbol)
    cache = &m_pnlConvQuote;
  else if (m_bForex && !m_bDirect && !m_strMVConvSymbol.empty() && symbol == m_strMVConvSymbol)
    cache = &m_mvConvQuote;
  else if (symbol == m_strSymbol)
    cache = &m_quote;
  if (!cache) return S_OK;

  const LONG mask = cache->Update(record);
  if (!mask) return S_OK;
  // A change of cqOther alone, such as volume, skips the recalculation and is only passed on; for
  // the P&L pair it still recalculates.
  if (mask != CCachedQuote::cqOther || cache == &m_pnlConvQuote) Update();
  Notify();
  return S_OK;
}
