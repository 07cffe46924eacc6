// CZorDispEventSimpleImpl<nID, T, piid>: the suite's event sink. On top of
// the simple dispatch sink it lets each sink object choose a subset of T's
// sink map (AddEvent), optionally aggregates a free-threaded marshaler so that
// events are delivered directly on the firing thread (without it they come
// through the sink's apartment, while that thread pumps), and hands typed
// interface arguments to the handlers (T's _GetQIDispatchMap).
// The owner creates, advises, unadvises and destroys the sink. Once
// DispEventUnadvise has returned, no handler runs on another thread and none
// will start, so the owner may destroy the sink at once, on any thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "com/atlsink.h"
#include "com/marshal.h"
#include "com/objbase.h"
#include "win/handle.h"
#include "win/sync.h"

// One row of a sink's interface-parameter table: arguments declared with the
// code (type & 0xF00) are handed to the handler as this interface. A zero
// row ends the table.
struct _ZOR_QIDISPATCH_ENTRY {
  DWORD code;
  const IID* piid;
};

#define BEGIN_QIDISPATCH_MAP()                                   \
  static const _ZOR_QIDISPATCH_ENTRY* _GetQIDispatchMap() {      \
    static const _ZOR_QIDISPATCH_ENTRY map[] = {
#define QIDISPATCH_ENTRY(code, iid) {code, &(iid)},
#define END_QIDISPATCH_MAP() \
  { 0, nullptr }             \
  }                          \
  ;                          \
  return map;                \
  }

namespace zor::sink {
// The sinks whose handlers run on this thread right now: one frame on the
// stack per running handler, each linked to the one it interrupted. The
// thread's own record is a plain pointer, so a thread that delivered an
// event leaves nothing for the module to destroy at its exit, and the module
// can unload while that thread lives on.
class ActiveHandler {
 public:
  explicit ActiveHandler(const void* sink) : m_sink(sink), m_outer(Innermost()) { Innermost() = this; }
  ~ActiveHandler() { Innermost() = m_outer; }
  ActiveHandler(const ActiveHandler&) = delete;
  ActiveHandler& operator=(const ActiveHandler&) = delete;

  // How many handlers of sink run on this thread.
  static int64_t CountOf(const void* sink) {
    int64_t n = 0;
    for (const ActiveHandler* h = Innermost(); h; h = h->m_outer) n += h->m_sink == sink;
    return n;
  }

 private:
  static const ActiveHandler*& Innermost() {
    thread_local const ActiveHandler* innermost = nullptr;
    return innermost;
  }
  const void* m_sink;
  const ActiveHandler* m_outer;
};
}  // namespace zor::sink

template <UINT nID, class T, const IID* piid>
class CZorDispEventSimpleImpl : public IDispEventSimpleImpl<nID, T, piid> {
  using Base = IDispEventSimpleImpl<nID, T, piid>;

 public:
  explicit CZorDispEventSimpleImpl(BOOL useFreeThreadedMarshaler = FALSE)
      : m_bUseFTM(useFreeThreadedMarshaler), m_state(std::make_shared<DeliveryState>()) {}
  ~CZorDispEventSimpleImpl() {
    // A delivery that fetched this sink before it was unadvised still holds it.
    WaitForDeliveries();
    if (m_pFTM) m_pFTM->Release();
  }
  CZorDispEventSimpleImpl(const CZorDispEventSimpleImpl&) = delete;
  CZorDispEventSimpleImpl& operator=(const CZorDispEventSimpleImpl&) = delete;

  HRESULT _LocDEQueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (m_pFTM && riid == IID_IMarshal) return m_pFTM->QueryInterface(riid, ppv);
    return Base::_LocDEQueryInterface(riid, ppv);
  }
  // The count answers 1 (the owner keeps the sink); it is kept so that
  // unadvising can wait for deliveries that still hold the sink.
  ULONG AddRef() override {
    ++m_state->refs;
    return 1;
  }
  ULONG Release() override {
    // The last release may let the owner destroy this sink at once: from the
    // decrement on, only the shared state is touched.
    std::shared_ptr<DeliveryState> state = m_state;
    --state->refs;
    if (state->waiters.load() && state->released) SetEvent(state->released);
    return 1;
  }

  HRESULT Invoke(DISPID dispid, REFIID, LCID lcid, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    // A delivery that arrives after unadvising is dropped.
    if (!m_bAdvised.load()) return S_OK;
    const _ATL_EVENT_ENTRY<T>* entry =
        Base::FindEntry(m_subscribed.empty() ? T::_GetSinkMap() : m_subscribed.data(), dispid);
    if (!entry) return S_OK;
    _ATL_FUNC_INFO info;
    _ATL_FUNC_INFO* pInfo = entry->pInfo;
    if (!pInfo) {
      if (FAILED(this->GetFuncInfoFromId(*piid, dispid, lcid, info))) return S_OK;
      pInfo = &info;
    }
    zor::sink::ActiveHandler running(this);
    if (T::_GetQIDispatchMap()[0].piid)
      InvokeFromFuncInfo(entry, *pInfo, params, result);
    else
      Base::InvokeFromFuncInfo(entry, *pInfo, params, result);
    return S_OK;
  }

  // As the simple sink's, but an argument declared with an interface code of
  // T's table is queried for that interface first and handed over as it;
  // an argument that does not answer passes unchanged.
  HRESULT InvokeFromFuncInfo(const _ATL_EVENT_ENTRY<T>* entry, _ATL_FUNC_INFO& info, DISPPARAMS* params,
                             VARIANT* result) {
    UINT count = params ? params->cArgs : 0;
    if (count > _ATL_MAX_VARTYPES || static_cast<SHORT>(count) != info.nParams) return DISP_E_BADPARAMCOUNT;
    VARIANTARG* args[_ATL_MAX_VARTYPES] = {};
    VARIANTARG rewritten[_ATL_MAX_VARTYPES];
    IUnknown* obtained[_ATL_MAX_VARTYPES] = {};
    IUnknown* holders[_ATL_MAX_VARTYPES] = {};
    for (UINT i = 0; i < count; ++i) {
      args[i] = &params->rgvarg[count - 1 - i];
      VARTYPE declared = info.pVarTypes[i];
      if (!(declared & 0x8009)) continue;
      const IID* wanted = LookUpInterface(declared & 0xF00);
      if (!wanted) continue;
      VARIANTARG* arg = args[i];
      bool byref = (arg->vt & VT_BYREF) != 0;
      IUnknown* disp = byref ? (arg->ppunkVal ? *arg->ppunkVal : nullptr) : arg->punkVal;
      if ((arg->vt & VT_TYPEMASK) != VT_DISPATCH || !disp) continue;
      void* p = nullptr;
      if (FAILED(disp->QueryInterface(*wanted, &p)) || !p) continue;
      obtained[i] = static_cast<IUnknown*>(p);
      // The handler sees a copy; the caller's argument stays as it was.
      rewritten[i] = *arg;
      if (byref) {
        holders[i] = obtained[i];
        rewritten[i].vt = VT_BYREF | VT_DISPATCH;
        rewritten[i].ppunkVal = &holders[i];
      } else {
        rewritten[i].vt = VT_DISPATCH;
        rewritten[i].punkVal = obtained[i];
      }
      args[i] = &rewritten[i];
    }
    VARIANT local;
    VariantInit(&local);
    HRESULT hr = entry->pfn(static_cast<T*>(this), args, static_cast<int>(count), result ? result : &local);
    VariantClear(&local);
    for (UINT i = 0; i < count; ++i)
      if (obtained[i]) obtained[i]->Release();
    return hr;
  }

  HRESULT DispEventAdvise(IUnknown* source, const IID* iid) {
    if (m_bUseFTM && !m_pFTM) {
      HRESULT hr = CoCreateFreeThreadedMarshaler(static_cast<IDispatch*>(this), &m_pFTM);
      if (FAILED(hr)) return hr;
    }
    // Open before advising: the source may fire at once.
    m_bAdvised = true;
    HRESULT hr = Base::DispEventAdvise(source, iid);
    if (FAILED(hr)) m_bAdvised = false;
    return hr;
  }
  HRESULT DispEventAdvise(IUnknown* source) { return DispEventAdvise(source, piid); }

  HRESULT DispEventUnadvise(IUnknown* source, const IID* iid) {
    bool was = m_bAdvised.exchange(false);
    HRESULT hr = Base::DispEventUnadvise(source, iid);
    if (FAILED(hr)) {
      m_bAdvised = was;
      return hr;
    }
    WaitForDeliveries();
    if (m_pFTM) {
      m_pFTM->Release();
      m_pFTM = nullptr;
    }
    return hr;
  }
  HRESULT DispEventUnadvise(IUnknown* source) { return DispEventUnadvise(source, piid); }

  // Restricts the sink to the events added (all of T's map while none is).
  void AddEvent(LONG dispid) {
    for (const _ATL_EVENT_ENTRY<T>& e : m_subscribed)
      if (e.piid && e.dispid == dispid) return;
    const _ATL_EVENT_ENTRY<T>* entry = nullptr;
    for (const _ATL_EVENT_ENTRY<T>* e = T::_GetSinkMap(); e->piid; ++e)
      if (e->dispid == dispid) {
        entry = e;
        break;
      }
    if (!entry) return;
    if (m_subscribed.empty())
      m_subscribed.push_back(*entry);
    else
      m_subscribed.back() = *entry;  // in place of the closing row
    m_subscribed.push_back(_ATL_EVENT_ENTRY<T>{0, nullptr, 0, 0, nullptr, nullptr});
  }
  void AddEvents(const LONG* dispids, int count) {
    for (int i = 0; i < count; ++i) AddEvent(dispids[i]);
  }

  // The subset as it stands (empty, or ending with the row of zeros).
  const std::vector<_ATL_EVENT_ENTRY<T>>& SubscribedEvents() const { return m_subscribed; }

 protected:
  const IID* LookUpInterface(DWORD code) const {
    for (const _ZOR_QIDISPATCH_ENTRY* e = T::_GetQIDispatchMap(); e->code || e->piid; ++e)
      if (e->code == code) return e->piid;
    return nullptr;
  }

 private:
  // Waits, pumping this thread's messages when it is in an apartment, until
  // every reference a delivery holds is back - except those of handlers of
  // this sink running on this thread (a handler may unadvise its own sink).
  void WaitForDeliveries() {
    const int64_t own = zor::sink::ActiveHandler::CountOf(this);
    DeliveryState& state = *m_state;
    ++state.waiters;
    while (state.refs.load() > own && state.released) {
      DWORD index;
      CoWaitForMultipleHandles(0, INFINITE, 1, &state.released, &index);
    }
    --state.waiters;
  }

  // The references deliveries hold; it outlives the sink while a release runs.
  struct DeliveryState {
    DeliveryState() : released(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}
    ~DeliveryState() {
      if (released) CloseHandle(released);
    }
    std::atomic<int32_t> refs{0};
    std::atomic<int32_t> waiters{0};
    HANDLE released;
  };

  BOOL m_bUseFTM;
  IUnknown* m_pFTM = nullptr;
  std::vector<_ATL_EVENT_ENTRY<T>> m_subscribed;
  std::shared_ptr<DeliveryState> m_state;
  std::atomic<bool> m_bAdvised{false};
};
