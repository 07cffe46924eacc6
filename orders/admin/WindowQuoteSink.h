// CWindowQuoteSink: the quote sink of a dialog, which hands the quote
// server's level-1 quotes to the dialog's own thread. The quote server may
// call OnQuoteData on any thread; the sink keeps a copy of each quote (the
// newest per symbol) and posts `message` to the window, one post at a time;
// the window's handler, on its thread, takes the copies with TakeQuotes in
// the order they came. Detach (before the window goes) stops the posts; the
// quote server may still hold the sink and call it afterwards, which then
// keeps nothing. Counted references; m_lock guards the window and the copies.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "QuoteRecords.h"
#include "idl/zorquotes.h"
#include "win/window.h"

class CWindowQuoteSink final : public IZorQuotesNotify {
 public:
  // One reference, the caller's.
  static CWindowQuoteSink* Create(HWND window, UINT message);

  // The window's thread: the quotes that came since the last call.
  std::vector<std::unique_ptr<CQuoteRecord>> TakeQuotes();
  // The window's thread: no more posts, nothing more kept.
  void Detach();

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // IZorQuotesNotify: any thread. Only level-1 quotes are taken.
  HRESULT OnQuoteData(QUOTERECORD* record) override;
  HRESULT OnLevel2Data(LEVEL2RECORD*) override { return E_NOTIMPL; }
  HRESULT OnTSData(TSRECORD*) override { return E_NOTIMPL; }
  HRESULT OnOptionsData(OPTIONSRECORD*) override { return E_NOTIMPL; }

 private:
  CWindowQuoteSink(HWND window, UINT message) : m_hWnd(window), m_message(message) {}
  ~CWindowQuoteSink() = default;

  std::atomic<ULONG> m_refs{1};
  std::mutex m_lock;
  HWND m_hWnd;  // null once detached
  const UINT m_message;
  bool m_bPosted = false;  // a post is on its way and not yet taken
  std::vector<std::unique_ptr<CQuoteRecord>> m_pending;
};
