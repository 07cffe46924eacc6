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

  static inline _ATL_FUNC_INFO s_none = {CC_STDCALL, VT_EMPTY, 0, {}};
  static inline _ATL_FUNC_INFO s_health = {CC_STDCALL, VT_EMPTY, 2, {VT_I4, VT_I4}};
  static inline _ATL_FUNC_INFO s_alert = {CC_STDCALL, VT_EMPTY, 1, {VT_DISPATCH}};
  static inline _ATL_FUNC_INFO s_text = {CC_STDCALL, VT_EMPTY, 1, {VT_BSTR}};
  static inline _ATL_FUNC_INFO s_texts = {CC_STDCALL, VT_EMPTY, 2, {VT_BSTR, VT_BSTR}};
  static inline _ATL_FUNC_INFO s_textsPercent = {CC_STDCALL, VT_EMPTY, 3, {VT_BSTR, VT_BSTR, VT_R8}};

  BEGIN_SINK_MAP(ComMgrEventPrinter)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnHealthUpdate, OnHealthUpdate, &s_health)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnAlertAdded, OnAlertAdded, &s_alert)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnLogonSucceed, OnLogonSucceed, &s_none)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnLogonDeny, OnLogonDeny, &s_text)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnCriticalShutdown, OnCriticalShutdown, &s_none)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnMATGroupAccountRemoved, OnMATGroupAccountRemoved,
                  &s_texts)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnMATGroupAccountAdded, OnMATGroupAccountAdded,
                  &s_textsPercent)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnMATGroupsGroupAdded, OnMATGroupsGroupAdded, &s_text)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnMATGroupsGroupRemoved, OnMATGroupsGroupRemoved,
                  &s_text)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnMATGroupsGroupRenamed, OnMATGroupsGroupRenamed,
                  &s_texts)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnMATAccountPercentSet, OnMATAccountPercentSet,
                  &s_textsPercent)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnHotKeysModified, OnHotKeysModified, &s_none)
  SINK_ENTRY_INFO(1, DIID_IZorComMgrEvents, DISPID_ComMgr_OnAlertsRefresh, OnAlertsRefresh, &s_none)
  END_SINK_MAP()

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  HANDLE m_hStop;
  bool m_bCriticalShutdown = false;
};
