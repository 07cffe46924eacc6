// The collections' _NewEnum: an IEnumVARIANT over a snapshot of their
// objects as VT_DISPATCH items of interface I, holding its own reference on
// each. The caller keeps `items` stable while it runs (its lock, or
// references of its own).
#pragma once
#include <vector>

#include "TZorPtr.h"
#include "com/atlcom.h"
#include "com/atlenum.h"

template <class I, class T>
HRESULT NewSnapshotEnum(const std::vector<T*>& items, IUnknown** enumerator) {
  if (!enumerator) return E_POINTER;
  *enumerator = nullptr;
  CComObject<CComEnumVariant>* snapshot = nullptr;
  HRESULT hr = CComObject<CComEnumVariant>::CreateInstance(&snapshot);
  if (FAILED(hr)) return hr;
  snapshot->AddRef();
  std::vector<VARIANT> variants(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    VariantInit(&variants[i]);
    variants[i].vt = VT_DISPATCH;
    variants[i].pdispVal = static_cast<I*>(items[i]);
  }
  // The copy takes a reference on every object.
  hr = snapshot->Init(variants.data(), variants.data() + variants.size(), nullptr, AtlFlagCopy);
  if (FAILED(hr)) {
    snapshot->Release();
    return hr;
  }
  *enumerator = static_cast<IEnumVARIANT*>(snapshot);
  return S_OK;
}

// The same over counted pointers that the caller holds meanwhile.
template <class I, class T>
HRESULT NewSnapshotEnum(const std::vector<TZorPtr<T>>& items, IUnknown** enumerator) {
  const std::vector<T*> objects(items.begin(), items.end());
  return NewSnapshotEnum<I>(objects, enumerator);
}
