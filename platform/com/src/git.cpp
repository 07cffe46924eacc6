// The global interface table and the dispatch proxies it hands out for
// objects of single-threaded apartments.
#include "com/git.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "apartment.h"
#include "builtin_classes.h"
#include "com/static_factory.h"
#include "com/dispatch.h"
#include "win/module_call.h"

namespace zorole {
namespace {
// One registration. Holds the table's reference on the object; the last
// holder (the table, a fetch in progress or a proxy) releases it in the
// object's own apartment.
struct Stub {
  IUnknown* object = nullptr;
  IID iid{};
  std::shared_ptr<Apartment> home;  // null: called directly from every thread
  IDispatch* dispatch = nullptr;    // the object's IDispatch when it has one (apartment objects)

  ~Stub() {
    IUnknown* obj = object;
    IDispatch* disp = dispatch;
    // The table's reference may be an event sink's last delivery hold: its
    // module stays mapped until the Release has returned here.
    auto release = [obj, disp]() -> HRESULT {
      CZorModuleCall call(obj);
      if (disp) disp->Release();
      obj->Release();
      return S_OK;
    };
    if (home)
      home->CallAsync(release);
    else
      release();
  }
};

// Carries IDispatch calls to the object's owner thread and waits for them.
class DispatchProxy final : public IDispatch {
 public:
  explicit DispatchProxy(std::shared_ptr<Stub> stub) : m_stub(std::move(stub)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == m_stub->iid) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    return m_stub->home->CallSync([&] { return m_stub->dispatch->GetTypeInfoCount(pctinfo); });
  }
  // Type information does not cross threads here.
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT cNames, LCID lcid, DISPID* dispids) override {
    return m_stub->home->CallSync(
        [&] { return m_stub->dispatch->GetIDsOfNames(riid, names, cNames, lcid, dispids); });
  }
  // The caller waits, so the arguments stay valid while the owner thread reads them.
  HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excepInfo, UINT* argErr) override {
    return m_stub->home->CallSync([&] {
      return m_stub->dispatch->Invoke(dispid, riid, lcid, flags, params, result, excepInfo, argErr);
    });
  }

 private:
  std::shared_ptr<Stub> m_stub;
  std::atomic<ULONG> m_refs{1};
};

class GlobalInterfaceTable final : public IGlobalInterfaceTable {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IGlobalInterfaceTable) {
      *ppv = static_cast<IGlobalInterfaceTable*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // One table for the life of the process.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  HRESULT RegisterInterfaceInGlobal(IUnknown* pUnk, REFIID riid, DWORD* pdwCookie) override {
    if (!pdwCookie) return E_INVALIDARG;
    *pdwCookie = 0;
    if (!pUnk) return E_INVALIDARG;
    auto stub = std::make_shared<Stub>();
    pUnk->AddRef();
    stub->object = pUnk;
    stub->iid = riid;
    std::shared_ptr<Apartment> sta = CurrentSta();
    if (sta && !ZorIsFreeThreaded(pUnk)) {
      stub->home = std::move(sta);
      void* disp = nullptr;
      if (SUCCEEDED(pUnk->QueryInterface(IID_IDispatch, &disp))) stub->dispatch = static_cast<IDispatch*>(disp);
    }
    std::lock_guard<std::mutex> guard(m_lock);
    DWORD cookie;
    do {
      cookie = ++m_lastCookie;
    } while (cookie == 0 || m_entries.count(cookie));
    m_entries.emplace(cookie, std::move(stub));
    *pdwCookie = cookie;
    return S_OK;
  }

  HRESULT RevokeInterfaceFromGlobal(DWORD dwCookie) override {
    std::shared_ptr<Stub> gone;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      auto it = m_entries.find(dwCookie);
      if (it == m_entries.end()) return E_INVALIDARG;
      gone = std::move(it->second);
      m_entries.erase(it);
    }
    return S_OK;  // the object is released as `gone` goes, outside the lock
  }

  HRESULT GetInterfaceFromGlobal(DWORD dwCookie, REFIID riid, void** ppv) override {
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    std::shared_ptr<Stub> stub;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      auto it = m_entries.find(dwCookie);
      if (it == m_entries.end()) return E_INVALIDARG;
      stub = it->second;  // keeps the object alive while it is queried below
    }
    if (!stub->home || stub->home->IsOwnerThread()) return stub->object->QueryInterface(riid, ppv);
    bool proxyable = stub->dispatch && (riid == IID_IUnknown || riid == IID_IDispatch || riid == stub->iid);
    if (!proxyable) return E_NOINTERFACE;
    auto* proxy = new (std::nothrow) DispatchProxy(std::move(stub));
    if (!proxy) return E_OUTOFMEMORY;
    *ppv = static_cast<IDispatch*>(proxy);
    return S_OK;
  }

 private:
  std::mutex m_lock;
  DWORD m_lastCookie = 0;
  std::map<DWORD, std::shared_ptr<Stub>> m_entries;
};

class TableFactory final : public ZorStaticClassFactory {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return Table().QueryInterface(riid, ppv);
  }

  static GlobalInterfaceTable& Table() {
    static GlobalInterfaceTable* table = new GlobalInterfaceTable;  // never destroyed: modules may revoke late
    return *table;
  }
};
}  // namespace

HRESULT GetBuiltinClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  static TableFactory factory;
  if (clsid == CLSID_StdGlobalInterfaceTable) return factory.QueryInterface(riid, ppv);
  return GetPlatformClassObject(clsid, riid, ppv);
}

}  // namespace zorole
