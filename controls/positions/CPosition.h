// CPosition: the live copy of one position of the order client in a window.
// It subscribes to the level-1 quotes of its symbol (and of the pairs that
// turn a forex cross's profit and loss and market value into the account's
// currency) while the position is open, keeps the last quote of each, and
// recomputes average price, profit and loss, market value, commission and
// the futures overnight requirement as the position or a quote changes;
// after each quote that matters it tells its client. The owner creates and
// deletes it; user-interface thread only (the quote server of the thread's
// shared session pointers calls back on the thread that subscribed).
#pragma once
#include <string>

#include "CPositionClient.h"
#include "CQuotesNotifyRelay.h"
#include "com/atlptr.h"
#include "idl/zororders.h"
#include "idl/zorquotes.h"
#include "zorcommon/CCachedQuote.h"

class CPosition {
 public:
  // Keeps its own reference on the position; the client is not owned. The
  // owner calls Update next.
  CPosition(IZorPosition* position, CPositionClient* client);
  // Drops every subscription of the row, detaches its quote callback from
  // the row (a call the quote server still makes meets nothing) and
  // releases its pointers.
  virtual ~CPosition();
  CPosition(const CPosition&) = delete;
  CPosition& operator=(const CPosition&) = delete;

  // Recomputes from the position and the cached quotes, subscribing while
  // the position is open and dropping the subscriptions when it is flat.
  void Update();
  void CheckQuoteAdvise(BOOL need);
  // A level-1 quote of one of the row's symbols; others are ignored.
  virtual HRESULT OnQuoteData(QUOTERECORD* record);

  double GetPNL() const { return m_dPNL; }
  double GetMarketValue() const { return m_dMarketValue; }
  double GetCommission() const { return m_dCommission; }
  double GetFuturesOvernightReq() const { return m_dFutOvernightReq; }
  double GetAveragePrice() const { return m_dAvgPrice; }
  // The two further outputs of the forex formula: margin requirement and
  // the rate of the pair's second currency in the account's.
  double GetForexMarginReq() const { return m_dForexOut1; }
  double GetForexConversionRate() const { return m_dForexOut2; }
  LONG GetQuantity() const { return m_lQuantity; }
  IZorPosition* GetPosition() const { return m_pPosition; }
  // The symbol without its delivery-versus-payment suffix.
  const std::string& GetSymbol() const { return m_strSymbol; }
  const std::string& GetAccountCurrency() const { return m_strAcctCurrency; }
  BOOL IsForex() const { return m_bForex; }
  BOOL IsFuture() const { return m_bFuture; }
  BOOL IsDirect() const { return m_bDirect; }
  BOOL IsInverted() const { return m_bInverted; }
  BOOL IsBaseAccountCurrency() const { return m_bBaseIsAcctCurrency; }
  BOOL IsAdvised() const { return m_bAdvised; }
  const std::string& GetPnLConversionSymbol() const { return m_strPnLConvSymbol; }
  const std::string& GetMVConversionSymbol() const { return m_strMVConvSymbol; }
  double GetSpotMultiplier() const { return m_dSpotMultiplier; }
  // The row's own callback, as the quote server knows it.
  IZorQuotesNotify* GetNotify() const;

 private:
  void ClassifyForex();
  void Notify() {
    if (m_pClient) m_pClient->OnPositionChanged(this);
  }

  CPositionClient* m_pClient;
  BOOL m_bAdvised = FALSE;
  double m_dAvgPrice = 0, m_dPNL = 0, m_dMarketValue = 0, m_dForexOut1 = 0, m_dForexOut2 = 0, m_dCommission = 0;
  double m_dMarginMultiplier = 0, m_dSpotMultiplier = 0, m_dFutOvernightReq = 0;
  LONG m_lQuantity = 0;
  std::string m_strSymbol, m_strAcctCurrency;
  CComPtr<IZorPosition> m_pPosition;
  BOOL m_bForex = FALSE, m_bFuture = FALSE, m_bDirect = TRUE, m_bInverted = FALSE, m_bBaseIsAcctCurrency = FALSE;
  std::string m_strPnLConvSymbol, m_strMVConvSymbol;
  CCachedQuote m_quote, m_pnlConvQuote, m_mvConvQuote;
  CQuotesNotifyRelay<CPosition>* m_pNotify;
};
