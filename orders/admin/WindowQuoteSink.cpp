/*
 * Turns quote callbacks into window messages. OnQuoteData copies the record before locking, stores
 * the copy under m_lock and posts only if no earlier post is outstanding. TakeQuotes empties the
 * list and clears that mark, so the next quote posts again.
 */
#include "WindowQuoteSink.h"

#include "com/bstr.h"

namespace {

BSTR Copy(BSTR text) { return text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr; }

// Null matches only null, so a null symbol and an empty one count as different.
bool SameSymbol(BSTR a, BSTR b) {
  if (!a || !b) return a == b;
  const UINT length = SysStringLen(a);
  if (length != SysStringLen(b)) return false;
  for (UINT i = 0; i < length; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

CWindowQuoteSink* CWindowQuoteSink::Create(HWND window, UINT message) { return new CWindowQuoteSink(window, message); }

HRESULT CWindowQuoteSink::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IZorQuotesNotify) {
    *object = static_cast<IZorQuotesNotify*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CWindowQuoteSink::AddRef() { return ++m_refs; }

ULONG CWindowQuoteSink::Release() {
  // The count is kept in a local because m_refs is gone after the delete.
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT CWindowQuoteSink::OnQuoteData(QUOTERECORD* record) {
  if (!record) return S_OK;
  auto copy = std::make_unique<CQuoteRecord>();
  // This also copies the caller's string pointers, which the next lines must replace.
  static_cast<QUOTERECORD&>(*copy) = *record;  // the numbers; the texts are copied next
  copy->bstrSymbol = Copy(record->bstrSymbol);
  copy->bstrMarket = Copy(record->bstrMarket);
  copy->bstrExtra1 = Copy(record->bstrExtra1);
  copy->bstrExtra2 = Copy(record->bstrExtra2);
  HWND target = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_hWnd) return S_OK;
    bool replaced = false;
    for (std::unique_ptr<CQuoteRecord>& pending : m_pending) {
      if (SameSymbol(pending->bstrSymbol, copy->bstrSymbol)) {
        // The newer quote takes the old one's place: IBM, MSFT, IBM leaves the new IBM first, then
        // MSFT.
        pending = std::move(copy);
        replaced = true;
        break;
      }
    }
    if (!replaced) m_pending.push_back(std::move(copy));
    if (!m_bPosted) {
      m_bPosted = true;
      target = m_hWnd;
    }
  }
  // A window that has gone meanwhile drops the post; its owner detaches.
  if (target && !PostMessage(target, m_message, 0, 0)) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The copy stays pending, and the next quote tries to post again.
    m_bPosted = false;
  }
  return S_OK;
}

std::vector<std::unique_ptr<CQuoteRecord>> CWindowQuoteSink::TakeQuotes() {
  std::vector<std::unique_ptr<CQuoteRecord>> quotes;
  std::lock_guard<std::mutex> guard(m_lock);
  m_bPosted = false;
  quotes.swap(m_pending);
  return quotes;
}

void CWindowQuoteSink::Detach() {
  // Declared before the guard, so the records are destroyed after the lock is released.
  std::vector<std::unique_ptr<CQuoteRecord>> dropped;
  std::lock_guard<std::mutex> guard(m_lock);
  m_hWnd = nullptr;
  dropped.swap(m_pending);
}
