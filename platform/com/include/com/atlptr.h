// CComPtr / CComQIPtr: smart interface pointers holding one reference each.
// Like the pointers they replace, one pointer object belongs to one thread.
#pragma once
#include <memory>
#include <utility>

#include "com/unknwn.h"

template <class T>
class CComPtr {
 public:
  CComPtr() noexcept = default;
  CComPtr(T* lp) noexcept : p(lp) {  // NOLINT: implicit, as callers assign raw pointers
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
  ~CComPtr() {
    if (p) p->Release();
  }
  CComPtr& operator=(T* lp) {
    if (lp) lp->AddRef();
    T* old = std::exchange(p, lp);
    if (old) old->Release();
    return *this;
  }
  CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
  CComPtr& operator=(CComPtr&& other) noexcept {
    if (this != std::addressof(other)) {
      T* old = std::exchange(p, std::exchange(other.p, nullptr));
      if (old) old->Release();
    }
    return *this;
  }

  operator T*() const noexcept { return p; }
  T& operator*() const { return *p; }
  T* operator->() const noexcept { return p; }
  // Address for an out-parameter; the pointer must be empty.
  T** operator&() noexcept { return &p; }
  bool operator!() const noexcept { return p == nullptr; }

  void Release() {
    T* old = std::exchange(p, nullptr);
    if (old) old->Release();
  }
  void Attach(T* lp) {
    T* old = std::exchange(p, lp);
    if (old) old->Release();
  }
  T* Detach() noexcept { return std::exchange(p, nullptr); }
  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = p;
    if (p) p->AddRef();
    return S_OK;
  }
  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    if (!out) return E_POINTER;
    if (!p) {
      *out = nullptr;
      return E_POINTER;
    }
    return p->QueryInterface(ZorIIDOf<Q>(), reinterpret_cast<void**>(out));
  }
  bool IsEqualObject(IUnknown* other) const {
    if (!p && !other) return true;
    if (!p || !other) return false;
    CComPtr<IUnknown> a, b;
    p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a.p));
    other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b.p));
    return a.p == b.p;
  }
  HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = 0x17);

  T* p = nullptr;
};

// Queries what it is given for piid; null when that interface is missing.
template <class T, const IID* piid = &ZorIIDOf<T>()>
class CComQIPtr : public CComPtr<T> {
 public:
  CComQIPtr() noexcept = default;
  CComQIPtr(const CComQIPtr& other) noexcept : CComPtr<T>(other.p) {}
  template <class U>
  CComQIPtr(U* lp) {  // NOLINT: implicit, as callers assign raw pointers
    if (lp) lp->QueryInterface(*piid, reinterpret_cast<void**>(&this->p));
  }
  CComQIPtr& operator=(const CComQIPtr& other) {
    CComPtr<T>::operator=(other.p);
    return *this;
  }
  template <class U>
  CComQIPtr& operator=(U* lp) {
    T* fresh = nullptr;
    if (lp) lp->QueryInterface(*piid, reinterpret_cast<void**>(&fresh));
    this->Attach(fresh);
    return *this;
  }
};
