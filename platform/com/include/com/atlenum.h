// CComEnum: a snapshot enumerator (IEnumVARIANT and the like) that owns its
// items: Init copies them (or takes them over); pUnk, when given, is held as
// the collection the snapshot came from. One caller uses an enumerator at a time.
#pragma once
#include <cstring>
#include <vector>

#include "com/atlobject.h"
#include "com/dispatch.h"

// Default item policy, for values that plain assignment duplicates and that own nothing to
// release.
template <class T>
class _Copy {
 public:
  static HRESULT copy(T* dest, const T* src) {
    *dest = *src;
    return S_OK;
  }
  static void init(T*) {}
  static void destroy(T*) {}
};

template <>
class _Copy<VARIANT> {
 public:
  static HRESULT copy(VARIANT* dest, const VARIANT* src) {
    // VariantCopy clears its destination first, and Next passes caller memory that may be
    // uninitialised.
    VariantInit(dest);
    return VariantCopy(dest, src);
  }
  static void init(VARIANT* p) { VariantInit(p); }
  static void destroy(VARIANT* p) { VariantClear(p); }
};

// Init tests only for AtlFlagTakeOwnership; with either other value it copies each item through
// Copy.
enum CComEnumFlags { AtlFlagNoCopy = 0, AtlFlagTakeOwnership = 2, AtlFlagCopy = 3 };

// Holds the items and a cursor, m_pos, that stays between 0 and m_items.size(). Copy decides how
// an item is duplicated and released, both for the snapshot and for what Next hands out.
template <class Base, const IID* piid, class T, class Copy>
class CComEnumImpl : public Base {
 public:
  ~CComEnumImpl() {
    for (T& item : m_items) Copy::destroy(&item);
    if (m_pUnk) m_pUnk->Release();
  }

  // Copies [begin, end); with AtlFlagTakeOwnership the items are moved in
  // and the caller's array is left to be freed without its elements.
  HRESULT Init(T* begin, T* end, IUnknown* pUnk, CComEnumFlags flags = AtlFlagNoCopy) {
    if (begin > end) return E_INVALIDARG;
    m_items.resize(static_cast<size_t>(end - begin));
    for (size_t i = 0; i < m_items.size(); ++i) {
      if (flags == AtlFlagTakeOwnership) {
        std::memcpy(static_cast<void*>(&m_items[i]), static_cast<const void*>(begin + i), sizeof(T));
        continue;
      }
      HRESULT hr = Copy::copy(&m_items[i], begin + i);
      if (FAILED(hr)) {
        // Only items before i were copied. Clearing the vector afterwards keeps the destructor
        // from destroying them a second time.
        for (size_t k = 0; k < i; ++k) Copy::destroy(&m_items[k]);
        m_items.clear();
        return hr;
      }
    }
    // This reference is released in the destructor. Init expects a fresh object, since it does not
    // release an earlier m_pUnk.
    if (pUnk) pUnk->AddRef();
    m_pUnk = pUnk;
    m_pos = 0;
    return S_OK;
  }

  HRESULT Next(ULONG celt, T* rgelt, ULONG* pceltFetched) override {
    if (pceltFetched) *pceltFetched = 0;
    // Without a count, S_FALSE tells the caller enough only when a single item was requested.
    if (!rgelt || (celt > 1 && !pceltFetched)) return E_POINTER;
    ULONG fetched = 0;
    while (fetched < celt && m_pos < m_items.size()) {
      HRESULT hr = Copy::copy(rgelt + fetched, &m_items[m_pos]);
      if (FAILED(hr)) {
        // On failure the caller receives no items to release, and the count stays 0.
        for (ULONG k = 0; k < fetched; ++k) Copy::destroy(rgelt + k);
        return hr;
      }
      ++fetched;
      ++m_pos;
    }
    if (pceltFetched) *pceltFetched = fetched;
    // With three items, Next(2) returns S_OK; a second Next(2) delivers one item, reports 1 and
    // returns S_FALSE.
    return fetched == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    size_t left = m_items.size() - m_pos;
    // Comparing with what is left avoids overflow in m_pos + celt. With three items and m_pos at
    // 1, Skip(5) finds 2 left, moves to 3 and returns S_FALSE.
    if (celt > left) {
      m_pos = m_items.size();
      return S_FALSE;
    }
    m_pos += celt;
    return S_OK;
  }
  HRESULT Reset() override {
    m_pos = 0;
    return S_OK;
  }
  // Defined after CComEnum, because it creates an object of that class.
  HRESULT Clone(Base** ppEnum) override;

 protected:
  std::vector<T> m_items;
  size_t m_pos = 0;
  IUnknown* m_pUnk = nullptr;
};

template <class Base, const IID* piid, class T, class Copy, class ThreadModel = CComMultiThreadModel>
class CComEnum : public CComEnumImpl<Base, piid, T, Copy>, public CComObjectRootEx<ThreadModel> {
 public:
  using _CComEnum = CComEnum;
  BEGIN_COM_MAP(CComEnum)
  COM_INTERFACE_ENTRY_IID(*piid, Base)
  END_COM_MAP()
};

template <class Base, const IID* piid, class T, class Copy>
HRESULT CComEnumImpl<Base, piid, T, Copy>::Clone(Base** ppEnum) {
  if (!ppEnum) return E_POINTER;
  *ppEnum = nullptr;
  CComObject<CComEnum<Base, piid, T, Copy>>* clone = nullptr;
  HRESULT hr = CComObject<CComEnum<Base, piid, T, Copy>>::CreateInstance(&clone);
  if (FAILED(hr)) return hr;
  // The new object starts without a reference. This one passes to the caller on success; on
  // failure the Release below destroys the clone.
  clone->AddRef();
  hr = clone->Init(m_items.data(), m_items.data() + m_items.size(), m_pUnk, AtlFlagCopy);
  if (SUCCEEDED(hr)) {
    // Init left the clone at the start; copying the cursor makes it continue from the same item.
    clone->m_pos = m_pos;
    *ppEnum = clone;
    return S_OK;
  }
  clone->Release();
  return hr;
}

// The usual variant enumerator of a collection's _NewEnum.
using CComEnumVariant = CComEnum<IEnumVARIANT, &IID_IEnumVARIANT, VARIANT, _Copy<VARIANT>>;
