// Connection point containers in ATL's shape, the cookie array connection
// points keep, and AtlAdvise/AtlUnadvise. A class lists its points in
// BEGIN_CONNECTION_POINT_MAP ... END_CONNECTION_POINT_MAP; each point is a
// base class identified by _ICPLocator<&iid>.
#pragma once
#include <vector>

#include "com/atlenum.h"
#include "com/atlptr.h"
#include "com/ocidl.h"

// The base by which a container finds its connection point for *piid. The
// point itself is an IConnectionPoint the base hands out, so that its
// IUnknown methods stay apart from those of the object it belongs to.
template <const IID* piid>
class _ICPLocator {
 public:
  virtual IConnectionPoint* _LocConnectionPoint() = 0;

 protected:
  ~_ICPLocator() = default;
};

// A growable array of non-zero values (cookies) whose emptied slots are reused.
class CComDynamicUnkArray {
 public:
  // The slot index used, or -1 when the value cannot be stored.
  int Add(uintptr_t value) {
    if (value == 0) return -1;
    for (size_t i = 0; i < m_slots.size(); ++i)
      if (m_slots[i] == 0) {
        m_slots[i] = value;
        return static_cast<int>(i);
      }
    if (m_slots.size() >= static_cast<size_t>(INT32_MAX)) return -1;
    m_slots.push_back(value);
    return static_cast<int>(m_slots.size() - 1);
  }
  // False when no slot holds value (0 is never held).
  bool Remove(uintptr_t value) {
    if (value == 0) return false;
    for (uintptr_t& slot : m_slots)
      if (slot == value) {
        slot = 0;
        return true;
      }
    return false;
  }
  int GetSize() const { return static_cast<int>(m_slots.size()); }
  // 0 for an empty slot or an index outside the array.
  uintptr_t GetAt(int index) const {
    return index >= 0 && index < GetSize() ? m_slots[static_cast<size_t>(index)] : 0;
  }

 private:
  std::vector<uintptr_t> m_slots;
};

struct _ATL_CONNMAP_ENTRY {
  const IID* piid;
  IConnectionPoint* (*cast)(void* self);
};

#define BEGIN_CONNECTION_POINT_MAP(x)                   \
  using _atl_conn_classtype = x;                        \
  static const _ATL_CONNMAP_ENTRY* GetConnMap() {       \
    static const _ATL_CONNMAP_ENTRY _entries[] = {
#define CONNECTION_POINT_ENTRY(iid)                                                                   \
  {&(iid), [](void* self) -> IConnectionPoint* {                                                      \
     return static_cast<_ICPLocator<&(iid)>*>(static_cast<_atl_conn_classtype*>(self))->_LocConnectionPoint(); \
   }},
#define END_CONNECTION_POINT_MAP() \
  { nullptr, nullptr }             \
  }                                \
  ;                                \
  return _entries;                 \
  }

template <>
class _Copy<IConnectionPoint*> {
 public:
  static HRESULT copy(IConnectionPoint** dest, IConnectionPoint* const* src) {
    *dest = *src;
    if (*dest) (*dest)->AddRef();
    return S_OK;
  }
  static void init(IConnectionPoint** p) { *p = nullptr; }
  static void destroy(IConnectionPoint** p) {
    if (*p) (*p)->Release();
  }
};

template <>
class _Copy<CONNECTDATA> {
 public:
  static HRESULT copy(CONNECTDATA* dest, const CONNECTDATA* src) {
    *dest = *src;
    if (dest->pUnk) dest->pUnk->AddRef();
    return S_OK;
  }
  static void init(CONNECTDATA* p) { *p = CONNECTDATA{nullptr, 0}; }
  static void destroy(CONNECTDATA* p) {
    if (p->pUnk) p->pUnk->Release();
  }
};

using CComEnumConnections = CComEnum<IEnumConnections, &IID_IEnumConnections, CONNECTDATA, _Copy<CONNECTDATA>>;
using CComEnumConnectionPoints =
    CComEnum<IEnumConnectionPoints, &IID_IEnumConnectionPoints, IConnectionPoint*, _Copy<IConnectionPoint*>>;

template <class T>
class IConnectionPointContainerImpl : public IConnectionPointContainer {
 public:
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    if (!ppCP) return E_POINTER;
    *ppCP = nullptr;
    for (const _ATL_CONNMAP_ENTRY* e = T::GetConnMap(); e->piid; ++e)
      if (*e->piid == riid) {
        IConnectionPoint* cp = e->cast(static_cast<T*>(this));
        cp->AddRef();
        *ppCP = cp;
        return S_OK;
      }
    return CONNECT_E_NOCONNECTION;
  }
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override {
    if (!ppEnum) return E_POINTER;
    *ppEnum = nullptr;
    std::vector<IConnectionPoint*> points;
    for (const _ATL_CONNMAP_ENTRY* e = T::GetConnMap(); e->piid; ++e) points.push_back(e->cast(static_cast<T*>(this)));
    CComObject<CComEnumConnectionPoints>* en = nullptr;
    HRESULT hr = CComObject<CComEnumConnectionPoints>::CreateInstance(&en);
    if (FAILED(hr)) return hr;
    en->AddRef();
    hr = en->Init(points.data(), points.data() + points.size(), static_cast<T*>(this)->GetUnknown(), AtlFlagCopy);
    if (SUCCEEDED(hr)) hr = en->QueryInterface(IID_IEnumConnectionPoints, reinterpret_cast<void**>(ppEnum));
    en->Release();
    return hr;
  }
};

// Advises pUnk on the connection point of pUnkCP for iid.
inline HRESULT AtlAdvise(IUnknown* pUnkCP, IUnknown* pUnk, REFIID iid, DWORD* pdw) {
  if (!pUnkCP || !pdw) return E_INVALIDARG;
  CComPtr<IConnectionPointContainer> cpc;
  HRESULT hr = pUnkCP->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc.p));
  if (FAILED(hr)) return hr;
  CComPtr<IConnectionPoint> cp;
  hr = cpc->FindConnectionPoint(iid, &cp.p);
  if (FAILED(hr)) return hr;
  return cp->Advise(pUnk, pdw);
}

inline HRESULT AtlUnadvise(IUnknown* pUnkCP, REFIID iid, DWORD dw) {
  if (!pUnkCP) return E_INVALIDARG;
  CComPtr<IConnectionPointContainer> cpc;
  HRESULT hr = pUnkCP->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc.p));
  if (FAILED(hr)) return hr;
  CComPtr<IConnectionPoint> cp;
  hr = cpc->FindConnectionPoint(iid, &cp.p);
  if (FAILED(hr)) return hr;
  return cp->Unadvise(dw);
}
