// The manager's private interface: the history server's address and port,
// the credentials and the quote server, each under the object's own lock.
#include "CZorHistMgr.h"

#include <cstdlib>

#include "TAutoLock.h"
#include "TextTrim.h"

namespace {
// Each call makes a new BSTR that the caller has to free with SysFreeString. A null out pointer is
// turned away before anything is allocated. The getters call this with the object's lock held, so
// the string cannot change while it is converted.
HRESULT Copy(const std::string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = ZorBstrFromUtf8(text.c_str());
  return S_OK;
}
}  // namespace

HRESULT CZorHistMgr::get_RemoteAddress(BSTR* address) {
  TAutoLock<CZorHistMgr> lock(this);
  return Copy(m_strRemoteAddress, address);
}

HRESULT CZorHistMgr::put_RemoteAddress(BSTR address) {
  TAutoLock<CZorHistMgr> lock(this);
  std::string text = ZorUtf8FromBstr(address);
  // "host:port" carries the port; a host alone leaves it as it is.
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    // The port has to be read before the resize below, which cuts its digits off the text.
    m_lRemotePort = static_cast<LONG>(std::strtol(text.c_str() + colon + 1, nullptr, 10));
    text.resize(colon);
  }
  m_strRemoteAddress = Trim(text);
  return S_OK;
}

HRESULT CZorHistMgr::get_RemotePort(LONG* port) {
  if (!port) return E_POINTER;
  TAutoLock<CZorHistMgr> lock(this);
  *port = m_lRemotePort;
  return S_OK;
}

HRESULT CZorHistMgr::put_RemotePort(LONG port) {
  TAutoLock<CZorHistMgr> lock(this);
  m_lRemotePort = port;
  return S_OK;
}

HRESULT CZorHistMgr::put_Password(BSTR password) {
  TAutoLock<CZorHistMgr> lock(this);
  m_strPassword = Trim(ZorUtf8FromBstr(password));
  return S_OK;
}

HRESULT CZorHistMgr::get_UserName(BSTR* user) {
  TAutoLock<CZorHistMgr> lock(this);
  return Copy(m_strUserName, user);
}

HRESULT CZorHistMgr::put_UserName(BSTR user) {
  TAutoLock<CZorHistMgr> lock(this);
  m_strUserName = Trim(ZorUtf8FromBstr(user));
  return S_OK;
}

HRESULT CZorHistMgr::SetQuotes(IZorQuotes* quotes) {
  TAutoLock<CZorHistMgr> lock(this);
  m_pQuotes = quotes;
  return S_OK;
}

// Copies all the settings under one lock for PerformRequest, which then runs the exchange without
// holding it. A setter called meanwhile takes effect from the next request.
HistServer CZorHistMgr::GetServer() {
  TAutoLock<CZorHistMgr> lock(this);
  HistServer server;
  server.address = m_strRemoteAddress;
  server.port = m_lRemotePort;
  server.userName = m_strUserName;
  server.password = m_strPassword;
  server.stopEvent = m_queue ? m_queue->StopEvent() : nullptr;
  return server;
}

bool CZorHistMgr::HasQuotes() {
  TAutoLock<CZorHistMgr> lock(this);
  return m_pQuotes != nullptr;
}

BOOL CZorHistMgr::AdviseTimeAndSales(BSTR symbol, IZorQuotesNotify* sink) {
  // The local pointer holds a reference of its own, so the quote server outlives a SetQuotes on
  // another thread, and the call out is made without the manager's lock. FALSE stands both for no
  // quote server and for a failed advise.
  CComPtr<IZorQuotes> quotes;
  {
    TAutoLock<CZorHistMgr> lock(this);
    quotes = m_pQuotes;
  }
  return quotes && SUCCEEDED(quotes->AdviseSymbol(sink, symbol, ZOR_QUOTES_TIMEANDSALES)) ? TRUE : FALSE;
}

void CZorHistMgr::UnadviseTimeAndSales(IZorQuotesNotify* sink) {
  CComPtr<IZorQuotes> quotes;
  {
    TAutoLock<CZorHistMgr> lock(this);
    quotes = m_pQuotes;
  }
  if (quotes) quotes->UnadviseAll(sink);
}
