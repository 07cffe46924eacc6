// The free-threaded marshaler: an aggregated object whose only job is to
// answer IID_IMarshal for its outer object.
#include <atomic>
#include <new>

#include "com/marshal.h"

namespace {
class FreeThreadedMarshaler final : public IMarshal {
 public:
  explicit FreeThreadedMarshaler(IUnknown* outer) : m_inner(this), m_outer(outer) {}

  // IMarshal delegates its identity to the outer object.
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_outer->QueryInterface(riid, ppv); }
  ULONG AddRef() override { return m_outer->AddRef(); }
  ULONG Release() override { return m_outer->Release(); }
  HRESULT GetUnmarshalClass(REFIID, void*, DWORD, void*, DWORD, CLSID* pCid) override {
    if (!pCid) return E_POINTER;
    *pCid = CLSID_InProcFreeMarshaler;
    return S_OK;
  }

  // The inner (non-delegating) unknown the outer object holds.
  struct Inner final : IUnknown {
    explicit Inner(FreeThreadedMarshaler* owner) : owner(owner) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
      if (!ppv) return E_POINTER;
      if (riid == IID_IUnknown) {
        *ppv = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
      }
      if (riid == IID_IMarshal) {
        *ppv = static_cast<IMarshal*>(Owner());
        Owner()->AddRef();  // the outer object's count, as aggregation requires
        return S_OK;
      }
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override {
      ULONG n = --refs;
      if (n == 0) delete Owner();
      return n;
    }
    FreeThreadedMarshaler* Owner() { return owner; }
    FreeThreadedMarshaler* owner;
    std::atomic<ULONG> refs{1};
  } m_inner;

 private:
  IUnknown* m_outer;
};

}  // namespace

HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** ppunkMarshal) {
  if (!ppunkMarshal) return E_INVALIDARG;
  *ppunkMarshal = nullptr;
  // A marshaler with no outer object would answer for nobody.
  if (!outer) return E_INVALIDARG;
  auto* ftm = new (std::nothrow) FreeThreadedMarshaler(outer);
  if (!ftm) return E_OUTOFMEMORY;
  *ppunkMarshal = &ftm->m_inner;
  return S_OK;
}

bool ZorIsFreeThreaded(IUnknown* punk) {
  if (!punk) return false;
  IMarshal* marshal = nullptr;
  if (FAILED(punk->QueryInterface(IID_IMarshal, reinterpret_cast<void**>(&marshal))) || !marshal) return false;
  CLSID cls{};
  bool free = SUCCEEDED(marshal->GetUnmarshalClass(IID_IUnknown, punk, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL, &cls)) &&
              cls == CLSID_InProcFreeMarshaler;
  marshal->Release();
  return free;
}
