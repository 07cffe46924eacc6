// The simple dispatch event sink in ATL's shape: a class lists the events it
// handles in BEGIN_SINK_MAP ... END_SINK_MAP (sink id, event interface,
// dispatch id, handler, call description) and Invoke calls the handler with
// the arguments of the event. Handlers are called on whatever thread
// delivers the event. The sink's lifetime belongs to its owner: AddRef and
// Release answer 1.
#pragma once
#include <type_traits>
#include <vector>

#include "com/atlconnect.h"
#include "com/dispdesc.h"

enum CALLCONV { CC_CDECL = 1, CC_STDCALL = 4 };
constexpr int _ATL_MAX_VARTYPES = 8;

// How a handler is called: its parameter types as automation types.
struct _ATL_FUNC_INFO {
  CALLCONV cc;
  VARTYPE vtReturn;
  SHORT nParams;
  VARTYPE pVarTypes[_ATL_MAX_VARTYPES];
};

namespace zor::sink {
// An argument read as the handler's parameter type. Interface pointers come
// as they are (after any substitution by the sink); VT_BYREF is followed.
template <class P>
P ArgAs(VARIANTARG* v) {
  bool byref = (v->vt & VT_BYREF) != 0;
  if constexpr (std::is_same_v<P, VARIANT*> || std::is_same_v<P, VARIANTARG*>) {
    return byref && (v->vt & VT_TYPEMASK) == VT_VARIANT ? v->pvarVal : v;
  } else if constexpr (std::is_pointer_v<P>) {
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P>>, OLECHAR>) {
      return byref ? *v->pbstrVal : v->bstrVal;
    } else {
      return reinterpret_cast<P>(byref ? *v->ppunkVal : v->punkVal);
    }
  } else if constexpr (std::is_enum_v<P>) {
    return static_cast<P>(ArgAs<std::underlying_type_t<P>>(v));
  } else if constexpr (std::is_floating_point_v<P>) {
    return static_cast<P>(byref ? *v->pdblVal : v->dblVal);
  } else if constexpr (std::is_integral_v<P> && sizeof(P) == 2) {
    return static_cast<P>(byref ? *v->piVal : v->iVal);
  } else if constexpr (std::is_integral_v<P> && sizeof(P) == 1) {
    return static_cast<P>(byref ? *v->pbVal : v->bVal);
  } else if constexpr (std::is_integral_v<P> && sizeof(P) == 8) {
    return static_cast<P>(byref ? *v->pllVal : v->llVal);
  } else {
    static_assert(std::is_integral_v<P> && sizeof(P) == 4, "handler parameter of no automation type");
    return static_cast<P>(byref ? *v->plVal : v->lVal);
  }
}

// The call of one handler, bound to its class: stands in for the system's
// dispatch-call service. args[i] is the i-th parameter (first first).
template <auto F>
struct Call;
template <class C, class R, class... A, R (C::*F)(A...)>
struct Call<F> {
  template <class T>
  static HRESULT Invoke(T* self, VARIANTARG** args, int count, VARIANT* result) {
    if (count != static_cast<int>(sizeof...(A))) return DISP_E_BADPARAMCOUNT;
    return Apply<T>(self, args, result, std::index_sequence_for<A...>{});
  }
  template <class T, size_t... I>
  static HRESULT Apply(T* self, VARIANTARG** args, VARIANT* result, std::index_sequence<I...>) {
    C* target = static_cast<C*>(self);
    if constexpr (std::is_void_v<R>) {
      (target->*F)(ArgAs<A>(args[I])...);
      (void)result;
      return S_OK;
    } else {
      R r = (target->*F)(ArgAs<A>(args[I])...);
      if (result) {
        VariantInit(result);
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(r);
      }
      return S_OK;
    }
  }
};
}  // namespace zor::sink

namespace zor::sink {
// The call description of event dispid of the event interface D. With a
// typed code (0x100, 0x200, ...) an IDispatch argument is declared as
// 0x8000 | code | VT_DISPATCH, for the sink to query it (see the sinks).
consteval _ATL_FUNC_INFO FuncInfoOf(const ZorDispInterface& d, DISPID dispid, VARTYPE typedCode) {
  int at = ZorDispIndex(d, dispid);
  if (at < 0 || d.members[at].paramCount > _ATL_MAX_VARTYPES) throw "no such event";
  const ZorDispMember* m = &d.members[at];
  _ATL_FUNC_INFO info{CC_STDCALL, VT_EMPTY, static_cast<SHORT>(m->paramCount), {}};
  for (int i = 0; i < m->paramCount; ++i)
    info.pVarTypes[i] =
        typedCode && m->params[i] == VT_DISPATCH ? static_cast<VARTYPE>(0x8000 | typedCode | VT_DISPATCH) : m->params[i];
  return info;
}
// Through a function of the template's own: clang 14 evaluates an immediate
// call with the template's arguments in the variable's initializer before
// they are known.
template <const ZorDispInterface* D, DISPID dispid, VARTYPE typedCode>
consteval _ATL_FUNC_INFO FuncInfoFor() {
  return FuncInfoOf(*D, dispid, typedCode);
}
template <const ZorDispInterface* D, DISPID dispid, VARTYPE typedCode>
inline _ATL_FUNC_INFO kFuncInfo = FuncInfoFor<D, dispid, typedCode>();

// Whether handler F takes the arguments of event dispid of D.
template <auto F>
struct Handler;
template <class C, class R, class... A, R (C::*F)(A...)>
struct Handler<F> {
  static consteval bool Takes(const ZorDispInterface& d, DISPID dispid) {
    int at = ZorDispIndex(d, dispid);
    if (at < 0) return false;
    const ZorDispMember* m = &d.members[at];
    if (m->paramCount != static_cast<int>(sizeof...(A))) return false;
    int i = 0;
    return ((zor::disp::Fits<A>(m->params[i++])) && ...);
  }
};
template <auto F, const ZorDispInterface* D, DISPID dispid>
struct CheckedCall : Call<F> {
  static_assert(Handler<F>::Takes(*D, dispid), "handler does not take the event's arguments");
};
}  // namespace zor::sink

// One row of a sink map; the row of zeros ends the map.
template <class T>
struct _ATL_EVENT_ENTRY {
  UINT nControlID;
  const IID* piid;
  int nOffset;
  DISPID dispid;
  HRESULT (*pfn)(T* self, VARIANTARG** args, int count, VARIANT* result);  // the handler, bound to T
  _ATL_FUNC_INFO* pInfo;
};

#define BEGIN_SINK_MAP(_class)                                  \
  using _atl_event_classtype = _class;                          \
  static const _ATL_EVENT_ENTRY<_class>* _GetSinkMap() {        \
    static const _ATL_EVENT_ENTRY<_class> map[] = {
#define SINK_ENTRY_INFO(id, iid, dispid, fn, info) \
  {id, &(iid), 0, dispid, &zor::sink::Call<&_atl_event_classtype::fn>::template Invoke<_atl_event_classtype>, info},
// A row whose interface, dispatch id and call description come from the
// event interface's description desc; a handler whose parameters do not
// fit the event does not compile.
#define SINK_ENTRY_DESC_TYPED(id, desc, dispid, fn, typedCode)                                          \
  {id, (desc).iid, 0, dispid,                                                                         \
   &zor::sink::CheckedCall<&_atl_event_classtype::fn, &(desc), dispid>::template Invoke<_atl_event_classtype>, \
   &zor::sink::kFuncInfo<&(desc), dispid, typedCode>},
#define SINK_ENTRY_DESC(id, desc, dispid, fn) SINK_ENTRY_DESC_TYPED(id, desc, dispid, fn, 0)
#define END_SINK_MAP()                      \
  { 0, nullptr, 0, 0, nullptr, nullptr }    \
  }                                         \
  ;                                         \
  return map;                               \
  }

// The sink's IDispatch face; its QueryInterface is _LocDEQueryInterface.
template <UINT nID, const IID* pdiid>
class _IDispEventLocator : public IDispatch {
 public:
  virtual HRESULT _LocDEQueryInterface(REFIID riid, void** ppv) = 0;
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return _LocDEQueryInterface(riid, ppv); }
};

template <UINT nID, class T, const IID* pdiid>
class IDispEventSimpleImpl : public _IDispEventLocator<nID, pdiid> {
 public:
  HRESULT _LocDEQueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == *pdiid || riid == IID_IUnknown || riid == IID_IDispatch) {
      *ppv = static_cast<IDispatch*>(this);
      this->AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo) *pctinfo = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

  HRESULT Invoke(DISPID dispid, REFIID, LCID lcid, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    const _ATL_EVENT_ENTRY<T>* entry = FindEntry(T::_GetSinkMap(), dispid);
    if (!entry) return S_OK;
    _ATL_FUNC_INFO info;
    _ATL_FUNC_INFO* pInfo = entry->pInfo;
    if (!pInfo) {
      if (FAILED(GetFuncInfoFromId(*pdiid, dispid, lcid, info))) return S_OK;
      pInfo = &info;
    }
    InvokeFromFuncInfo(entry, *pInfo, params, result);
    return S_OK;
  }

  // The call description of an event without one in the map.
  virtual HRESULT GetFuncInfoFromId(REFIID, DISPID, LCID, _ATL_FUNC_INFO&) { return E_NOTIMPL; }

  // Calls the entry's handler with the parameter block's arguments (which
  // hold them last first).
  HRESULT InvokeFromFuncInfo(const _ATL_EVENT_ENTRY<T>* entry, _ATL_FUNC_INFO& info, DISPPARAMS* params,
                             VARIANT* result) {
    UINT count = params ? params->cArgs : 0;
    if (count > _ATL_MAX_VARTYPES || static_cast<SHORT>(count) != info.nParams) return DISP_E_BADPARAMCOUNT;
    VARIANTARG* args[_ATL_MAX_VARTYPES] = {};
    for (UINT i = 0; i < count; ++i) args[i] = &params->rgvarg[count - 1 - i];
    VARIANT local;
    VariantInit(&local);
    HRESULT hr = entry->pfn(static_cast<T*>(this), args, static_cast<int>(count), result ? result : &local);
    VariantClear(&local);
    return hr;
  }

  HRESULT DispEventAdvise(IUnknown* pUnk, const IID* piid) {
    return AtlAdvise(pUnk, static_cast<IDispatch*>(this), *piid, &m_dwEventCookie);
  }
  HRESULT DispEventAdvise(IUnknown* pUnk) { return DispEventAdvise(pUnk, pdiid); }
  HRESULT DispEventUnadvise(IUnknown* pUnk, const IID* piid) {
    HRESULT hr = AtlUnadvise(pUnk, *piid, m_dwEventCookie);
    if (SUCCEEDED(hr)) m_dwEventCookie = 0xFEFEFEFE;
    return hr;
  }
  HRESULT DispEventUnadvise(IUnknown* pUnk) { return DispEventUnadvise(pUnk, pdiid); }

  DWORD m_dwEventCookie = 0xFEFEFEFE;

 protected:
  // The entry of this sink id, event interface and dispatch id, or null.
  static const _ATL_EVENT_ENTRY<T>* FindEntry(const _ATL_EVENT_ENTRY<T>* map, DISPID dispid) {
    for (const _ATL_EVENT_ENTRY<T>* e = map; e->piid; ++e)
      if (e->nControlID == nID && e->dispid == dispid && *e->piid == *pdiid) return e;
    return nullptr;
  }
};
