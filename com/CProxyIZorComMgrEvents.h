// CProxyIZorComMgrEvents<T>: fires the session manager's IZorComMgrEvents to
// every advised host sink, synchronously on the calling thread, through the
// multi-apartment connection point. Nothing is fired once T's final release
// has begun. Each event's arguments are those of its description in idl/: a
// firing that differs does not compile.
#pragma once
#include "CEventProxyMT.h"
#include "idl/zorcom.h"

template <class T>
class CProxyIZorComMgrEvents : public CEventProxyMT<T, &DIID_IZorComMgrEvents, &kDispIZorComMgrEvents> {
 public:
  void Fire_OnHealthUpdate(enumServerIndex index, enumConnectionState state) {
    this->template Fire<DISPID_ComMgr_OnHealthUpdate>(index, state);
  }
  void Fire_OnAlertAdded(IZorAlert* alert) { this->template Fire<DISPID_ComMgr_OnAlertAdded>(alert); }
  void Fire_OnLogonSucceed() { this->template Fire<DISPID_ComMgr_OnLogonSucceed>(); }
  void Fire_OnLogonDeny(const wchar_t* reason) { this->template Fire<DISPID_ComMgr_OnLogonDeny>(reason); }
  void Fire_OnCriticalShutdown() { this->template Fire<DISPID_ComMgr_OnCriticalShutdown>(); }
  void Fire_OnMATGroupAccountRemoved(const wchar_t* group, const wchar_t* account) {
    this->template Fire<DISPID_ComMgr_OnMATGroupAccountRemoved>(group, account);
  }
  void Fire_OnMATGroupAccountAdded(const wchar_t* group, const wchar_t* account, double percent) {
    this->template Fire<DISPID_ComMgr_OnMATGroupAccountAdded>(group, account, percent);
  }
  void Fire_OnMATGroupsGroupAdded(const wchar_t* group) { this->template Fire<DISPID_ComMgr_OnMATGroupsGroupAdded>(group); }
  void Fire_OnMATGroupsGroupRemoved(const wchar_t* group) { this->template Fire<DISPID_ComMgr_OnMATGroupsGroupRemoved>(group); }
  void Fire_OnMATGroupRenamed(const wchar_t* oldName, const wchar_t* newName) {
    this->template Fire<DISPID_ComMgr_OnMATGroupsGroupRenamed>(oldName, newName);
  }
  void Fire_OnMATAccountPercentSet(const wchar_t* group, const wchar_t* account, double percent) {
    this->template Fire<DISPID_ComMgr_OnMATAccountPercentSet>(group, account, percent);
  }
  void Fire_OnHotKeysModified() { this->template Fire<DISPID_ComMgr_OnHotKeysModified>(); }
  void Fire_OnAlertsRefresh() { this->template Fire<DISPID_ComMgr_OnAlertsRefresh>(); }

};
