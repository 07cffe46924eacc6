// CProxyIZorComMgrEvents<T>: fires the session manager's IZorComMgrEvents to
// every advised host sink, synchronously on the calling thread, through the
// multi-apartment connection point. Nothing is fired once T's final release
// has begun.
#pragma once
#include <vector>

#include "IConnectionPointImplMT.h"
#include "idl/zorcom.h"

template <class T>
class CProxyIZorComMgrEvents : public IConnectionPointImplMT<T, &DIID_IZorComMgrEvents> {
 public:
  void Fire_OnHealthUpdate(enumServerIndex index, enumConnectionState state) {
    Fire(DISPID_ComMgr_OnHealthUpdate, {Long(index), Long(state)});
  }
  void Fire_OnAlertAdded(IZorAlert* alert) { Fire(DISPID_ComMgr_OnAlertAdded, {Dispatch(alert)}); }
  void Fire_OnLogonSucceed() { Fire(DISPID_ComMgr_OnLogonSucceed, {}); }
  void Fire_OnLogonDeny(const wchar_t* reason) { Fire(DISPID_ComMgr_OnLogonDeny, {Text(reason)}); }
  void Fire_OnCriticalShutdown() { Fire(DISPID_ComMgr_OnCriticalShutdown, {}); }
  void Fire_OnMATGroupAccountRemoved(const wchar_t* group, const wchar_t* account) {
    Fire(DISPID_ComMgr_OnMATGroupAccountRemoved, {Text(group), Text(account)});
  }
  void Fire_OnMATGroupAccountAdded(const wchar_t* group, const wchar_t* account, double percent) {
    Fire(DISPID_ComMgr_OnMATGroupAccountAdded, {Text(group), Text(account), Double(percent)});
  }
  void Fire_OnMATGroupsGroupAdded(const wchar_t* group) { Fire(DISPID_ComMgr_OnMATGroupsGroupAdded, {Text(group)}); }
  void Fire_OnMATGroupsGroupRemoved(const wchar_t* group) {
    Fire(DISPID_ComMgr_OnMATGroupsGroupRemoved, {Text(group)});
  }
  void Fire_OnMATGroupRenamed(const wchar_t* oldName, const wchar_t* newName) {
    Fire(DISPID_ComMgr_OnMATGroupsGroupRenamed, {Text(oldName), Text(newName)});
  }
  void Fire_OnMATAccountPercentSet(const wchar_t* group, const wchar_t* account, double percent) {
    Fire(DISPID_ComMgr_OnMATAccountPercentSet, {Text(group), Text(account), Double(percent)});
  }
  void Fire_OnHotKeysModified() { Fire(DISPID_ComMgr_OnHotKeysModified, {}); }
  void Fire_OnAlertsRefresh() { Fire(DISPID_ComMgr_OnAlertsRefresh, {}); }

 private:
  static VARIANT Long(LONG v) {
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = v;
    return var;
  }
  static VARIANT Double(double v) {
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_R8;
    var.dblVal = v;
    return var;
  }
  static VARIANT Text(const wchar_t* v) {
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_BSTR;
    var.bstrVal = SysAllocString(v ? v : L"");
    return var;
  }
  static VARIANT Dispatch(IDispatch* v) {
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_DISPATCH;
    var.pdispVal = v;
    if (v) v->AddRef();
    return var;
  }

  // args in the event's order; they are handed over last first and freed
  // after the last sink.
  void Fire(DISPID dispid, std::vector<VARIANT> args) {
    if (static_cast<T*>(this)->IsFinalReleased()) {
      for (VARIANT& v : args) VariantClear(&v);
      return;
    }
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    this->FireEvent(dispid, params);
    for (VARIANT& v : reversed) VariantClear(&v);
  }
};
