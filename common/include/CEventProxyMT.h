// CEventProxyMT<T, piid, events>: the typed firing of one event interface
// through the multi-apartment connection point: each Fire<dispid>(args...)
// packs its arguments as the interface's description (`events`) types them,
// checked when it compiles, and calls every advised sink synchronously on the
// calling thread. Nothing is fired once T's final release has begun.
#pragma once
#include <type_traits>
#include <vector>

#include "IConnectionPointImplMT.h"
#include "com/dispdesc.h"

template <class T, const IID* piid, const ZorDispInterface* events>
class CEventProxyMT : public IConnectionPointImplMT<T, piid> {
 protected:
  // The automation type a C argument is sent as.
  template <class A>
  static constexpr VARTYPE kSentAs = std::is_same_v<A, const wchar_t*> ? VT_BSTR
                                     : std::is_pointer_v<A>            ? VT_DISPATCH
                                     : std::is_floating_point_v<A>     ? VT_R8
                                                                       : VT_I4;
  template <class A>
  static VARIANT ToVariant(A value) {
    VARIANT var;
    VariantInit(&var);
    var.vt = kSentAs<A>;
    if constexpr (kSentAs<A> == VT_BSTR) {
      var.bstrVal = SysAllocString(value ? value : L"");
    } else if constexpr (kSentAs<A> == VT_DISPATCH) {
      var.pdispVal = value;
      if (value) value->AddRef();
    } else if constexpr (kSentAs<A> == VT_R8) {
      var.dblVal = value;
    } else {
      var.lVal = static_cast<LONG>(value);
    }
    return var;
  }
  template <DISPID dispid, class... A>
  static consteval bool MatchesEvent() {
    constexpr int at = ZorDispIndex(*events, dispid);
    if constexpr (at < 0) {
      return false;
    } else {
      const ZorDispMember& m = events->members[at];
      int i = 0;
      return m.paramCount == static_cast<int>(sizeof...(A)) && ((m.params[i++] == kSentAs<A>) && ...);
    }
  }

  // The event's arguments as its description types them; they are handed
  // over last first and freed after the last sink.
  template <DISPID dispid, class... A>
  void Fire(A... args) {
    static_assert(MatchesEvent<dispid, A...>(), "arguments differ from the event's description");
    if (static_cast<T*>(this)->IsFinalReleased()) return;
    std::vector<VARIANT> in{ToVariant(args)...};
    std::vector<VARIANT> reversed(in.rbegin(), in.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    this->FireEvent(dispid, params);
    for (VARIANT& v : reversed) VariantClear(&v);
  }
};
