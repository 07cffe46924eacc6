// CProxyIZorComMgrEvents<T>: fires the session manager's IZorComMgrEvents to
// every advised host sink, synchronously on the calling thread, through the
// multi-apartment connection point. Nothing is fired once T's final release
// has begun. Each event's arguments are those of its description in idl/: a
// firing that differs does not compile.
#pragma once
#include <type_traits>
#include <vector>

#include "IConnectionPointImplMT.h"
#include "idl/zorcom.h"

template <class T>
class CProxyIZorComMgrEvents : public IConnectionPointImplMT<T, &DIID_IZorComMgrEvents> {
 public:
  void Fire_OnHealthUpdate(enumServerIndex index, enumConnectionState state) {
    Fire<DISPID_ComMgr_OnHealthUpdate>(index, state);
  }
  void Fire_OnAlertAdded(IZorAlert* alert) { Fire<DISPID_ComMgr_OnAlertAdded>(alert); }
  void Fire_OnLogonSucceed() { Fire<DISPID_ComMgr_OnLogonSucceed>(); }
  void Fire_OnLogonDeny(const wchar_t* reason) { Fire<DISPID_ComMgr_OnLogonDeny>(reason); }
  void Fire_OnCriticalShutdown() { Fire<DISPID_ComMgr_OnCriticalShutdown>(); }
  void Fire_OnMATGroupAccountRemoved(const wchar_t* group, const wchar_t* account) {
    Fire<DISPID_ComMgr_OnMATGroupAccountRemoved>(group, account);
  }
  void Fire_OnMATGroupAccountAdded(const wchar_t* group, const wchar_t* account, double percent) {
    Fire<DISPID_ComMgr_OnMATGroupAccountAdded>(group, account, percent);
  }
  void Fire_OnMATGroupsGroupAdded(const wchar_t* group) { Fire<DISPID_ComMgr_OnMATGroupsGroupAdded>(group); }
  void Fire_OnMATGroupsGroupRemoved(const wchar_t* group) { Fire<DISPID_ComMgr_OnMATGroupsGroupRemoved>(group); }
  void Fire_OnMATGroupRenamed(const wchar_t* oldName, const wchar_t* newName) {
    Fire<DISPID_ComMgr_OnMATGroupsGroupRenamed>(oldName, newName);
  }
  void Fire_OnMATAccountPercentSet(const wchar_t* group, const wchar_t* account, double percent) {
    Fire<DISPID_ComMgr_OnMATAccountPercentSet>(group, account, percent);
  }
  void Fire_OnHotKeysModified() { Fire<DISPID_ComMgr_OnHotKeysModified>(); }
  void Fire_OnAlertsRefresh() { Fire<DISPID_ComMgr_OnAlertsRefresh>(); }

 private:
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
    constexpr int at = ZorDispIndex(kDispIZorComMgrEvents, dispid);
    if constexpr (at < 0) {
      return false;
    } else {
      const ZorDispMember& m = kDispIZorComMgrEvents.members[at];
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
