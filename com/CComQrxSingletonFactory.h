// CComQrxSingletonFactory<T>: the class factory of the session manager. It
// hands out the one object of the process (T::staticInstance) and refuses
// aggregation. Creations are serialised: two threads creating at once get
// the same object. A creation that meets an object in the middle of its
// final release waits until it is gone and then makes a new one. Any thread.
#pragma once
#include <condition_variable>
#include <mutex>

#include "com/atlcom.h"

// The lock of the session manager's instance pointer, shared by the factory
// and the object's destructor.
struct CZorComInstanceLock {
  static std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
  }
  static std::condition_variable_any& Gone() {
    static std::condition_variable_any c;
    return c;
  }
};

template <class T>
class CComQrxSingletonFactory : public CComClassFactory {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    std::unique_lock<std::recursive_mutex> lock(CZorComInstanceLock::Mutex());
    for (;;) {
      T* current = T::staticInstance;
      if (!current) break;
      if (TryAddRef(current)) {
        HRESULT hr = current->QueryInterface(riid, ppv);
        current->Release();
        return hr;
      }
      // Its last reference is gone: wait for its destructor to clear the pointer.
      CZorComInstanceLock::Gone().wait(lock);
    }
    auto* object = new (std::nothrow) CComObject<T>();
    if (!object) return E_OUTOFMEMORY;
    T::staticInstance = object;
    object->InternalFinalConstructAddRef();
    HRESULT hr = object->FinalConstruct();
    object->InternalFinalConstructRelease();
    if (FAILED(hr)) {
      delete object;  // clears staticInstance
      return hr;
    }
    object->AddRef();
    hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
  }

 private:
  // A reference, unless the count has already reached 0.
  static bool TryAddRef(T* object) {
    LONG n = object->m_dwRef.load();
    while (n > 0)
      if (object->m_dwRef.compare_exchange_weak(n, n + 1)) return true;
    return false;
  }
};
