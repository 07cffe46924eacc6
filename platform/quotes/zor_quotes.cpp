/*
 * Turns the COM calls of the quote server into calls on one QuoteService, which holds the
 * connection settings, the subscriptions and the cache. BSTRs become UTF-8 on the way in, and
 * quotes found are written into the caller's records on the way out. The service is made in
 * FinalConstruct and given up in FinalRelease, so the methods between them use it without a check.
 */
#include "zor_quotes.h"

#include "password_digest.h"
#include "quote_records.h"
#include "text_trim.h"

namespace {

// The trimmed view points into the temporary converted text, so it is copied to a string before
// that temporary dies at the end of the expression.
std::string Trimmed(BSTR text) { return std::string(zorquotes::TrimBlanks(ZorUtf8FromBstr(text))); }

}  // namespace

HRESULT CZorQuotes::FinalConstruct() {
  HRESULT hr = CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
  if (FAILED(hr)) return hr;
  m_service = std::make_shared<zorquotes::QuoteService>(&m_events);
  return S_OK;
}

void CZorQuotes::FinalRelease() {
  // The service is shut down before the sinks are dropped and the marshaler released, because it
  // holds a pointer to m_events.
  if (m_service) m_service->Shutdown();
  m_service.reset();
  m_events.UnadviseAll();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

HRESULT CZorQuotes::Connect(VARIANT_BOOL* result) {
  m_service->Connect();
  // True says only that connecting was begun; the outcome reaches the host as a connection event.
  if (result) *result = VARIANT_TRUE;
  return S_OK;
}

HRESULT CZorQuotes::AdviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) {
  return m_service->Advise(sink, ZorUtf8FromBstr(symbol), flags);
}

HRESULT CZorQuotes::UnadviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) {
  return m_service->Unadvise(sink, ZorUtf8FromBstr(symbol), flags);
}

HRESULT CZorQuotes::UnadviseAll(IZorQuotesNotify* sink) { return m_service->UnadviseAll(sink); }

HRESULT CZorQuotes::Disconnect() {
  m_service->Disconnect();
  return S_OK;
}

void CZorQuotes::FillQuote(const std::string& symbol, const std::optional<zorquotes::QuoteValues>& quote,
                           QUOTERECORD* record) {
  // No quote leaves the caller's zeroed record, symbol null, as it is.
  if (quote) zorquotes::FillQuoteRecord(*quote, m_service->Cache().IntradayBorrow(symbol), record);
}

HRESULT CZorQuotes::GetQuoteSnapshot(BSTR symbol, QUOTERECORD* record) {
  if (!record) return E_POINTER;
  std::string s = ZorUtf8FromBstr(symbol);
  // An unknown symbol still answers S_OK, so the caller must pass a zeroed record and look at its
  // symbol to learn whether a quote was found.
  FillQuote(s, m_service->Snapshot(s), record);
  return S_OK;
}

HRESULT CZorQuotes::WaitQuoteSnapshot(BSTR symbol, LONG milliseconds, QUOTERECORD* record) {
  if (!record) return E_POINTER;
  std::string s = ZorUtf8FromBstr(symbol);
  // An empty symbol is answered at once as no quote, without spending the wait.
  FillQuote(s, s.empty() ? std::nullopt : m_service->WaitSnapshot(s, milliseconds), record);
  return S_OK;
}

HRESULT CZorQuotes::GetOptionsSnapshot(BSTR symbol, OPTIONSRECORD* record) {
  if (!record) return E_POINTER;
  if (auto quote = m_service->Snapshot(ZorUtf8FromBstr(symbol))) zorquotes::FillOptionsRecord(*quote, record);
  return S_OK;
}

HRESULT CZorQuotes::GetConnectionState(enumConnectionState* state) {
  if (!state) return E_POINTER;
  *state = m_service->State();
  return S_OK;
}

HRESULT CZorQuotes::GetCachedAggregateLevel2Size(BSTR symbol, double price, enumMarketSide side, LONG* size) {
  if (!size) return E_POINTER;
  // The interface's side is mapped to the feed's own code; 0 marks a value that is neither bid nor
  // ask, which gets size 0 and E_INVALIDARG.
  int32_t feedSide = side == msBid ? zorquotes::kFeedBid : side == msAsk ? zorquotes::kFeedAsk : 0;
  if (feedSide == 0) {
    *size = 0;
    return E_INVALIDARG;
  }
  *size = m_service->Cache().DepthSize(ZorUtf8FromBstr(symbol), price, feedSide);
  return S_OK;
}

HRESULT CZorQuotes::GetRemoteAddress(BSTR* address) {
  if (!address) return E_POINTER;
  *address = ZorBstrFromUtf8(std::string_view(m_service->RemoteAddress()));
  return *address ? S_OK : E_OUTOFMEMORY;
}

HRESULT CZorQuotes::SetIntradayBorrow(BSTR symbol, double value) {
  std::string s = ZorUtf8FromBstr(symbol);
  if (s.empty()) return E_INVALIDARG;
  m_service->Cache().SetIntradayBorrow(s, value);
  return S_OK;
}

HRESULT CZorQuotes::put_RemoteAddress(BSTR address) {
  m_service->SetRemoteAddress(Trimmed(address));
  return S_OK;
}

HRESULT CZorQuotes::put_Password(BSTR password) {
  // Unlike the address and user name, the password is not trimmed, so blanks in it count. The
  // service is given the digest, not the text.
  m_service->SetPasswordDigest(zorquotes::PasswordDigest(ZorUtf8FromBstr(password)));
  return S_OK;
}

HRESULT CZorQuotes::put_UserName(BSTR user) {
  m_service->SetUserName(Trimmed(user));
  return S_OK;
}
