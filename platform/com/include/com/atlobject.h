// The object base in ATL's shape. A class derives from CComObjectRootEx<Model>
// and its interfaces, lists them in BEGIN_COM_MAP ... END_COM_MAP, and is
// instantiated as CComObject<T> (plain) or CComAggObject<T> (aggregated).
// The object is deleted at its last Release, after FinalRelease (run while it
// is still whole, before any destructor); FinalConstruct
// runs once after construction and a failure discards the object.
#pragma once
#include <atomic>
#include <cstdint>
#include <new>

#include "com/atlthread.h"
#include "com/unknwn.h"

// The module's count of live objects and locks (DllCanUnloadNow reads it).
// Hidden like every inline symbol, so each module keeps its own.
struct _AtlModuleLock {
  static inline std::atomic<LONG> count{0};
  static LONG Lock() { return ++count; }
  static LONG Unlock() { return --count; }
};

// One row of an interface map: the id, how to reach the interface from the
// object, or a function answering the query itself (aggregated parts).
struct _ATL_INTMAP_ENTRY {
  const IID* piid;
  IUnknown* (*cast)(void* self);
  HRESULT (*func)(void* self, REFIID riid, void** ppv);
};

class CComObjectRootBase {
 public:
  HRESULT FinalConstruct() { return S_OK; }
  void FinalRelease() {}
  void SetVoid(void*) {}
  void InternalFinalConstructAddRef() {}
  void InternalFinalConstructRelease() {}
  static void ObjectMain(bool) {}

  static HRESULT InternalQueryInterface(void* self, const _ATL_INTMAP_ENTRY* entries, REFIID iid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (iid == IID_IUnknown) {
      IUnknown* unk = entries[0].cast(self);
      unk->AddRef();
      *ppv = unk;
      return S_OK;
    }
    for (const _ATL_INTMAP_ENTRY* e = entries; e->piid || e->func; ++e) {
      if (e->piid && *e->piid != iid) continue;
      if (e->cast) {
        IUnknown* unk = e->cast(self);
        unk->AddRef();
        *ppv = unk;
        return S_OK;
      }
      HRESULT hr = e->func(self, iid, ppv);
      if (hr == S_OK) return S_OK;
      if (e->piid) return hr;  // a specific entry answers for its id alone
    }
    return E_NOINTERFACE;
  }

  ULONG OuterAddRef() { return m_pOuterUnknown->AddRef(); }
  ULONG OuterRelease() { return m_pOuterUnknown->Release(); }
  HRESULT OuterQueryInterface(REFIID iid, void** ppv) { return m_pOuterUnknown->QueryInterface(iid, ppv); }

  std::atomic<LONG> m_dwRef{0};
  IUnknown* m_pOuterUnknown = nullptr;  // the controlling unknown while aggregated
};

template <class ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {
 public:
  using _ThreadModel = ThreadModel;
  using _CritSec = typename ThreadModel::AutoCriticalSection;
  using ObjectLock = CComCritSecLock<CComObjectRootEx>;

  ULONG InternalAddRef() { return static_cast<ULONG>(++m_dwRef); }
  ULONG InternalRelease() { return static_cast<ULONG>(--m_dwRef); }
  // The object's own lock: recursive under the multi-threaded model.
  void Lock() { m_critsec.Lock(); }
  void Unlock() { m_critsec.Unlock(); }

 private:
  _CritSec m_critsec;
};

// During FinalConstruct the count is held at 1 so that handing out and
// releasing this pointer cannot destroy the object half built.
#define DECLARE_PROTECT_FINAL_CONSTRUCT()             \
  void InternalFinalConstructAddRef() { ++this->m_dwRef; } \
  void InternalFinalConstructRelease() { --this->m_dwRef; }

#define DECLARE_GET_CONTROLLING_UNKNOWN()

#define BEGIN_COM_MAP(x)                                                                                   \
 public:                                                                                                   \
  using _ComMapClass = x;                                                                                  \
  IUnknown* _GetRawUnknown() { return _GetEntries()[0].cast(this); }                                       \
  IUnknown* GetUnknown() { return _GetRawUnknown(); }                                                      \
  /* The outer object while aggregated, else this object's own unknown. */                                \
  IUnknown* GetControllingUnknown() { return this->m_pOuterUnknown ? this->m_pOuterUnknown : GetUnknown(); } \
  HRESULT _InternalQueryInterface(REFIID iid, void** ppv) {                                                \
    return this->InternalQueryInterface(this, _GetEntries(), iid, ppv);                                    \
  }                                                                                                        \
  static const _ATL_INTMAP_ENTRY* _GetEntries() {                                                          \
    static const _ATL_INTMAP_ENTRY _entries[] = {

// The first entry of a map must be a plain interface: it is the object's identity.
#define COM_INTERFACE_ENTRY(I) COM_INTERFACE_ENTRY_IID(ZorIIDOf<I>(), I)
#define COM_INTERFACE_ENTRY_IID(iid, I) \
  {&(iid), [](void* self) -> IUnknown* { return static_cast<I*>(static_cast<_ComMapClass*>(self)); }, nullptr},
// Reaches I through the base I2 where several bases derive from I.
#define COM_INTERFACE_ENTRY2(I, I2)                                                             \
  {&ZorIIDOf<I>(),                                                                              \
   [](void* self) -> IUnknown* { return static_cast<I*>(static_cast<I2*>(static_cast<_ComMapClass*>(self))); }, \
   nullptr},
// Hands iid to an aggregated inner object (the free-threaded marshaler).
#define COM_INTERFACE_ENTRY_AGGREGATE(iid, punk)                                              \
  {&(iid), nullptr, [](void* self, REFIID riid, void** ppv) -> HRESULT {                      \
     IUnknown* inner = static_cast<_ComMapClass*>(self)->punk;                                \
     return inner ? inner->QueryInterface(riid, ppv) : E_NOINTERFACE;                         \
   }},

#define END_COM_MAP()                                     \
  { nullptr, nullptr, nullptr }                           \
  }                                                       \
  ;                                                       \
  return _entries;                                        \
  }                                                       \
  virtual ULONG AddRef() = 0;                             \
  virtual ULONG Release() = 0;                            \
  virtual HRESULT QueryInterface(REFIID, void**) = 0;

// Runs an object's FinalRelease once, while the object is still whole: the
// last Release calls it before destruction starts, so that another thread
// still inside one of its calls (an event being delivered) meets the whole
// object until FinalRelease has ended those calls. An object deleted without
// a last Release (a failed FinalConstruct) gets it from its destructor.
class _CComFinalReleaseOnce {
 protected:
  template <class Object>
  void _RunFinalRelease(Object& object, std::atomic<LONG>& refs) {
    if (m_bFinalReleaseRun) return;
    m_bFinalReleaseRun = true;
    // Keeps AddRef/Release pairs inside FinalRelease from deleting again.
    refs = -(INT32_MAX / 2);
    object.FinalRelease();
  }

 private:
  bool m_bFinalReleaseRun = false;
};

// Reference counting shared by the object wrappers: deletes Derived at the
// last Release, after FinalRelease; optionally holds the module's lock.
template <class Base, class Derived, bool LockModule>
class _CComCountedObject : public Base, protected _CComFinalReleaseOnce {
 public:
  _CComCountedObject() {
    if (LockModule) _AtlModuleLock::Lock();
  }
  ~_CComCountedObject() {
    this->_RunFinalRelease(static_cast<Base&>(*this), this->m_dwRef);
    if (LockModule) _AtlModuleLock::Unlock();
  }
  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override {
    ULONG n = this->InternalRelease();
    if (n == 0) DeleteWhole();
    return n;
  }

 protected:
  void DeleteWhole() {
    this->_RunFinalRelease(static_cast<Base&>(*this), this->m_dwRef);
    delete static_cast<Derived*>(this);
  }

 public:
  HRESULT QueryInterface(REFIID iid, void** ppv) override { return this->_InternalQueryInterface(iid, ppv); }
};

// A plain object: counts its references and the module's lock.
template <class Base>
class CComObject final : public _CComCountedObject<Base, CComObject<Base>, true> {
 public:
  using _BaseClass = Base;
  explicit CComObject(void* = nullptr) {}
  using _CComCountedObject<Base, CComObject<Base>, true>::QueryInterface;
  template <class Q>
  HRESULT QueryInterface(Q** pp) {
    return QueryInterface(ZorIIDOf<Q>(), reinterpret_cast<void**>(pp));
  }

  // Creates an object with a count of 0 after FinalConstruct; the caller
  // takes the first reference. *pp is null when FinalConstruct failed.
  static HRESULT CreateInstance(CComObject** pp) {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    auto* p = new (std::nothrow) CComObject();
    if (!p) return E_OUTOFMEMORY;
    p->SetVoid(nullptr);
    p->InternalFinalConstructAddRef();
    HRESULT hr = p->FinalConstruct();
    p->InternalFinalConstructRelease();
    if (hr != S_OK) {
      delete p;
      return FAILED(hr) ? hr : E_FAIL;
    }
    *pp = p;
    return S_OK;
  }
};

// An object that does not hold the module's lock.
template <class Base>
class CComObjectNoLock final : public _CComCountedObject<Base, CComObjectNoLock<Base>, false> {
 public:
  explicit CComObjectNoLock(void* = nullptr) {}
};

// A cached object (the module's class factories): it holds the module's lock
// only while someone besides the module holds it.
template <class Base>
class CComObjectCached final : public _CComCountedObject<Base, CComObjectCached<Base>, false> {
 public:
  explicit CComObjectCached(void* = nullptr) {}
  ULONG AddRef() override {
    ULONG n = this->InternalAddRef();
    if (n == 2) _AtlModuleLock::Lock();
    return n;
  }
  ULONG Release() override {
    ULONG n = this->InternalRelease();
    if (n == 0)
      this->DeleteWhole();
    else if (n == 1)
      _AtlModuleLock::Unlock();
    return n;
  }
};

// The part of an aggregated object that the outer object's clients see:
// its IUnknown calls go to the outer object.
template <class Base>
class CComContainedObject final : public Base {
 public:
  explicit CComContainedObject(void* outer) { this->m_pOuterUnknown = static_cast<IUnknown*>(outer); }
  ULONG AddRef() override { return this->OuterAddRef(); }
  ULONG Release() override { return this->OuterRelease(); }
  HRESULT QueryInterface(REFIID iid, void** ppv) override { return this->OuterQueryInterface(iid, ppv); }
};

// An aggregated object: its own (inner) unknown counts; the interfaces it
// hands out delegate to the outer object.
template <class Contained>
class CComAggObject final : public IUnknown,
                           public CComObjectRootEx<typename Contained::_ThreadModel::ThreadModelNoCS>,
                           protected _CComFinalReleaseOnce {
 public:
  explicit CComAggObject(void* outer) : m_contained(outer) { _AtlModuleLock::Lock(); }
  ~CComAggObject() {
    this->_RunFinalRelease(m_contained, this->m_dwRef);
    _AtlModuleLock::Unlock();
  }
  HRESULT FinalConstruct() { return m_contained.FinalConstruct(); }
  void FinalRelease() {}
  void SetVoid(void* pv) { m_contained.SetVoid(pv); }
  void InternalFinalConstructAddRef() { ++this->m_dwRef; }
  void InternalFinalConstructRelease() { --this->m_dwRef; }

  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override {
    ULONG n = this->InternalRelease();
    if (n == 0) {
      this->_RunFinalRelease(m_contained, this->m_dwRef);
      delete this;
    }
    return n;
  }
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (iid == IID_IUnknown) {
      *ppv = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    return m_contained._InternalQueryInterface(iid, ppv);
  }

  CComContainedObject<Contained> m_contained;
};

// Creators used by class factories: construct, FinalConstruct, query.
using _ATL_CREATORFUNC = HRESULT(void* pv, REFIID riid, void** ppv);

template <class T>
class CComCreator {
 public:
  static HRESULT CreateInstance(void* pv, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    T* p = new (std::nothrow) T(pv);
    if (!p) return E_OUTOFMEMORY;
    p->SetVoid(pv);
    p->InternalFinalConstructAddRef();
    HRESULT hr = p->FinalConstruct();
    p->InternalFinalConstructRelease();
    if (hr == S_OK) hr = p->QueryInterface(riid, ppv);
    if (hr != S_OK) {
      delete p;
      return FAILED(hr) ? hr : E_FAIL;
    }
    return S_OK;
  }
};

// First creator for plain creation, second when an outer unknown is given.
template <class T1, class T2>
class CComCreator2 {
 public:
  static HRESULT CreateInstance(void* pv, REFIID riid, void** ppv) {
    return pv ? T2::CreateInstance(pv, riid, ppv) : T1::CreateInstance(pv, riid, ppv);
  }
};

template <HRESULT hr>
class CComFailCreator {
 public:
  static HRESULT CreateInstance(void*, REFIID, void** ppv) {
    if (ppv) *ppv = nullptr;
    return hr;
  }
};
