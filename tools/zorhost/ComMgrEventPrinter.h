// ComMgrEventPrinter: the host's sink of the session manager's events
// (IZorComMgrEvents). Each event is printed as one line that starts with the
// event's name, followed by its arguments as name=value. Without the
// free-threaded marshaler, so events reach the host thread that advised it,
// while that thread pumps. The owner advises, unadvises and destroys it on
// that thread.
#pragma once
#include <string>

#include "CZorDispEventSimpleImpl.h"
#include "idl/zorcom.h"

class ComMgrEventPrinter
    : public CZorDispEventSimpleImpl<1, ComMgrEventPrinter, &DIID_IZorComMgrEvents> {
 public:
  // `stop` is set when the server shuts the session down for good.
  explicit ComMgrEventPrinter(HANDLE stop) : m_hStop(stop) {}

  bool CriticalShutdownSeen() const { return m_bCriticalShutdown; }

  void OnHealthUpdate(enumServerIndex server, enumConnectionState state);
  void OnAlertAdded(IZorAlert* alert);
  void OnLogonSucceed();
  void OnLogonDeny(BSTR reason);
  void OnCriticalShutdown();
  void OnMATGroupAccountRemoved(BSTR group, BSTR account);
  void OnMATGroupAccountAdded(BSTR group, BSTR account, double percent);
  void OnMATGroupsGroupAdded(BSTR group);
  void OnMATGroupsGroupRemoved(BSTR group);
  void OnMATGroupsGroupRenamed(BSTR oldName, BSTR newName);
  void OnMATAccountPercentSet(BSTR group, BSTR account, double percent);
  void OnHotKeysModified();
  void OnAlertsRefresh();

  BEGIN_SINK_MAP(ComMgrEventPrinter)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnHealthUpdate, OnHealthUpdate)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnAlertAdded, OnAlertAdded)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnLogonSucceed, OnLogonSucceed)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnLogonDeny, OnLogonDeny)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnCriticalShutdown, OnCriticalShutdown)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnMATGroupAccountRemoved, OnMATGroupAccountRemoved)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnMATGroupAccountAdded, OnMATGroupAccountAdded)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnMATGroupsGroupAdded, OnMATGroupsGroupAdded)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnMATGroupsGroupRemoved, OnMATGroupsGroupRemoved)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnMATGroupsGroupRenamed, OnMATGroupsGroupRenamed)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnMATAccountPercentSet, OnMATAccountPercentSet)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnHotKeysModified, OnHotKeysModified)
  SINK_ENTRY_DESC(1, kDispIZorComMgrEvents, DISPID_ComMgr_OnAlertsRefresh, OnAlertsRefresh)
  END_SINK_MAP()

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  HANDLE m_hStop;
  bool m_bCriticalShutdown = false;
};
