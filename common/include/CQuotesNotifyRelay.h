// CQuotesNotifyRelay<Owner>: an owner's quote callback as a counted object of
// its own, so a reference the quote server still holds never reaches a
// deleted owner. The owner makes it, ends its subscriptions, then Detach()es
// and Release()s it as it goes. Called on the quote server's delivering
// thread; the owner's OnQuoteData sees level-1 records only, and kOtherData
// answers the levels the owner never asks for.
#pragma once
#include <atomic>
#include <type_traits>

#include "idl/zorquotes.h"

template <class Owner, HRESULT kOtherData = E_NOTIMPL>
class CQuotesNotifyRelay final : public IZorQuotesNotify {
 public:
  explicit CQuotesNotifyRelay(Owner* owner) : m_owner(owner) {}
  void Detach() { m_owner = nullptr; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid != IID_IUnknown && riid != IID_IZorQuotesNotify) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = static_cast<IZorQuotesNotify*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }
  HRESULT OnQuoteData(QUOTERECORD* record) override {
    if (!m_owner) return S_OK;
    if constexpr (std::is_void_v<decltype(m_owner->OnQuoteData(record))>) {
      // An owner without an answer of its own is never handed a null record.
      if (record) m_owner->OnQuoteData(record);
      return S_OK;
    } else {
      return m_owner->OnQuoteData(record);
    }
  }
  HRESULT OnLevel2Data(LEVEL2RECORD*) override { return kOtherData; }
  HRESULT OnTSData(TSRECORD*) override { return kOtherData; }
  HRESULT OnOptionsData(OPTIONSRECORD*) override { return kOtherData; }

 private:
  std::atomic<ULONG> m_refs{1};
  Owner* m_owner;
};
