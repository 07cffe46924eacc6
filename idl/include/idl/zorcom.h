// The session module's type library (ZORCOMLib, "ZorCom 2.0 Type Library"):
// the session manager's public and private interfaces, its events and the
// enumerations and record they use.
#pragma once
#include "com/oleauto.h"
#include "idl/zorcom_settings.h"
#include "idl/zorhist.h"
#include "idl/zororders.h"
#include "idl/zorquotes.h"

// Defines how hosts and the suite's own modules talk to the session manager: log in, ask for
// connection state and per-kind control counts, and fetch the objects for orders, quotes,
// preferences, alerts and history. Callers can use the vtable of IZorComMgr or, late-bound, its
// row table; IZorComMgrPriv has a vtable only. News flows back through a separate event
// dispinterface whose arguments are plain automation types, with enumerations such as the server
// index sent as VT_I4.
enum enumServerIndex : int32_t { siILG = -1, siQuotes = 0, siPerms = 1, siOrders = 2, siMAX = 3 };

// Control kinds whose instances the permission server limits per user.
enum enumCtrlIndex : int32_t {
  // ciFirst and ciLast are inclusive bounds that share their values with the first and last real
  // kinds, so kind - ciFirst yields a zero-based index: ciZorChart gives 6013 - 6000 = 13, in a
  // range of 14 kinds.
  ciFirst = 6000,
  ciZorWatch = 6000,
  ciZorPositionsCtrl = 6001,
  ciZorL2 = 6002,
  ciZorSmOE = 6003,
  ciZorAlertsCtrl = 6004,
  ciZorOpenOrdersCtrl = 6005,
  ciZorOrderBook = 6006,
  ciZorOptChain = 6007,
  ciZorBalances = 6008,
  ciZorQQ = 6009,
  ciZorBasket = 6010,
  ciZorForex = 6011,
  ciZorMatCtrl = 6012,
  ciZorChart = 6013,
  // Has to move when a kind is added at the end: a new 6014 would otherwise fall outside a
  // ciFirst..ciLast range check.
  ciLast = 6013,
};
ZOR_DEFINE_GUID(GUID_enumCtrlIndex, "4A86A893-31C7-4CAC-AE46-6645615A2A76");

// Separate bits, to be joined with |: vifName | vifPath is 1 | 8 = 9, and 15 selects all four.
enum enumVerInfoFlags : int32_t { vifName = 1, vifVersion = 2, vifDate = 4, vifPath = 8 };

// Help and web menu entries, as GetWebDataArray hands them out.
struct WebData2 {
  BSTR ParentCaption;
  BSTR Caption;
  BSTR URL;
};
// A record's GUID, together with its library's id, is what GetRecordInfoFromGuids needs to find
// the IRecordInfo that describes the fields, so the struct's field order has to match the type
// library.
ZOR_DEFINE_GUID(GUID_WebData2, "E873BCF4-FA47-4036-92FC-53D85CAB0628");

// Implemented by the host; the suite only stores and returns it.
struct IZorHostMgr : IUnknown {};
// Adds no methods to IUnknown, so a holder of this pointer can only count references and query for
// another interface.
ZOR_DEFINE_IID(IZorHostMgr, "C51DB463-BD6F-433D-979F-0437CBA2D479");

// In slot order; the dispatch ids are those of kDispIZorComMgrRows.
struct IZorComMgr : IDispatch {
  // Keeps the first slot and dispatch id 1 although DoLogin takes the same arguments: dropping it
  // would shift each later vtable slot and break callers already compiled against the interface.
  virtual HRESULT DeprecatedDoLogin(LONG lHostId, BSTR bstrUserName, BSTR bstrPassword, BSTR bstrHostVersion,
                                    VARIANT_BOOL* result) = 0;
  virtual HRESULT AboutBox() = 0;
  virtual HRESULT ReconnectPerms() = 0;
  virtual HRESULT get_IsConnected(VARIANT_BOOL* connected) = 0;
  virtual HRESULT get_UserName(BSTR* user) = 0;
  virtual HRESULT get_CustomerType(LONG* type) = 0;
  virtual HRESULT get_HostId(LONG* hostId) = 0;
  virtual HRESULT get_OrderClient(IZorOrderClient** client) = 0;
  virtual HRESULT get_Prefs(IZorPrefs** prefs) = 0;
  virtual HRESULT get_Alerts(IZorAlerts** alerts) = 0;
  virtual HRESULT get_Quotes(IZorQuotes** quotes) = 0;
  // IZorAutoComplete derives from IUnknown, not IDispatch, which is why its row says VT_UNKNOWN
  // where the other object properties say VT_DISPATCH; a late-bound caller gets a pointer it has
  // to query for the vtable interface.
  virtual HRESULT get_AutoComplete(enumAutoCompleteType type, IZorAutoComplete** result) = 0;
  virtual HRESULT get_CurrentHealth(enumServerIndex server, enumConnectionState* state) = 0;
  virtual HRESULT GetRemainingCtrlCount(enumCtrlIndex kind, LONG* count) = 0;
  virtual HRESULT GetMaxCtrlCount(enumCtrlIndex kind, LONG* count) = 0;
  virtual HRESULT GetCurrentCtrlCount(enumCtrlIndex kind, LONG* count) = 0;
  virtual HRESULT get_AltCurrencyTitle(BSTR* title) = 0;
  virtual HRESULT get_AltCurrencyRate(double* rate) = 0;
  virtual HRESULT get_CrvVersion(BSTR* version) = 0;
  virtual HRESULT get_InstalledComponents(LONG lFlags, BSTR* components) = 0;
  virtual HRESULT IsPreviousInstanceDetected(BSTR bstrUserName, VARIANT_BOOL* detected) = 0;
  virtual HRESULT EnableSplash(VARIANT_BOOL bEnable) = 0;
  // A DATE is a double whose whole part counts days from 30 December 1899 and whose fraction is
  // the time of day, so 0.25 is 06:00 with no date part.
  virtual HRESULT get_CurrentUTCTimeOnly(DATE* time) = 0;
  virtual HRESULT get_CurrentUTCDateOnly(DATE* date) = 0;
  virtual HRESULT get_CurrentUTCDateTime(DATE* dateTime) = 0;
  virtual HRESULT get_LocalTimeZone(BSTR* zone) = 0;
  virtual HRESULT get_EasternTimeZone(BSTR* zone) = 0;
  virtual HRESULT get_ETToUTCMinutes(LONG* minutes) = 0;
  virtual HRESULT get_LocalToUTCMinutes(LONG* minutes) = 0;
  // The login's answer comes in *result, apart from the HRESULT, so a caller has to look at both.
  virtual HRESULT DoLogin(LONG lHostId, BSTR bstrUserName, BSTR bstrPassword, BSTR bstrHostVersion,
                          VARIANT_BOOL* result) = 0;
  // The one property of this interface that can be written, hence the only put row in its table.
  // The host id is read here too, but is set through IZorComMgrPriv.
  virtual HRESULT get_SilentMode(VARIANT_BOOL* silent) = 0;
  virtual HRESULT put_SilentMode(VARIANT_BOOL silent) = 0;
  virtual HRESULT get_MATGroups(IZorMATGroups** groups) = 0;
  virtual HRESULT get_HistMgr(IZorHistMgr** histMgr) = 0;
  virtual HRESULT get_RemoteAddress(BSTR* address) = 0;
};
ZOR_DEFINE_IID(IZorComMgr, "1BA11D52-DC0B-431A-950B-072BD56CB10D");

// IZorComMgr as late-bound hosts call it.
inline constexpr ZorDispMember kDispIZorComMgrRows[] = {
    ZOR_DISP_METHOD(IZorComMgr, 1, DeprecatedDoLogin, VT_BOOL, VT_I4, VT_BSTR, VT_BSTR, VT_BSTR),
    ZOR_DISP_METHOD(IZorComMgr, 2, AboutBox, VT_EMPTY),
    ZOR_DISP_METHOD(IZorComMgr, 3, ReconnectPerms, VT_EMPTY),
    ZOR_DISP_GET(IZorComMgr, 5, IsConnected, VT_BOOL),
    ZOR_DISP_GET(IZorComMgr, 6, UserName, VT_BSTR),
    ZOR_DISP_GET(IZorComMgr, 7, CustomerType, VT_I4),
    ZOR_DISP_GET(IZorComMgr, 8, HostId, VT_I4),
    ZOR_DISP_GET(IZorComMgr, 9, OrderClient, VT_DISPATCH),
    ZOR_DISP_GET(IZorComMgr, 10, Prefs, VT_DISPATCH),
    ZOR_DISP_GET(IZorComMgr, 11, Alerts, VT_DISPATCH),
    ZOR_DISP_GET(IZorComMgr, 13, Quotes, VT_DISPATCH),
    ZOR_DISP_GET(IZorComMgr, 15, AutoComplete, VT_UNKNOWN, VT_I4),
    ZOR_DISP_GET(IZorComMgr, 16, CurrentHealth, VT_I4, VT_I4),
    ZOR_DISP_METHOD(IZorComMgr, 18, GetRemainingCtrlCount, VT_I4, VT_I4),
    ZOR_DISP_METHOD(IZorComMgr, 19, GetMaxCtrlCount, VT_I4, VT_I4),
    ZOR_DISP_METHOD(IZorComMgr, 20, GetCurrentCtrlCount, VT_I4, VT_I4),
    ZOR_DISP_GET(IZorComMgr, 21, AltCurrencyTitle, VT_BSTR),
    ZOR_DISP_GET(IZorComMgr, 22, AltCurrencyRate, VT_R8),
    ZOR_DISP_GET(IZorComMgr, 23, CrvVersion, VT_BSTR),
    ZOR_DISP_GET(IZorComMgr, 24, InstalledComponents, VT_BSTR, VT_I4),
    ZOR_DISP_METHOD(IZorComMgr, 25, IsPreviousInstanceDetected, VT_BOOL, VT_BSTR),
    ZOR_DISP_METHOD(IZorComMgr, 26, EnableSplash, VT_EMPTY, VT_BOOL),
    ZOR_DISP_GET(IZorComMgr, 27, CurrentUTCTimeOnly, VT_DATE),
    ZOR_DISP_GET(IZorComMgr, 28, CurrentUTCDateOnly, VT_DATE),
    ZOR_DISP_GET(IZorComMgr, 29, CurrentUTCDateTime, VT_DATE),
    ZOR_DISP_GET(IZorComMgr, 30, LocalTimeZone, VT_BSTR),
    ZOR_DISP_GET(IZorComMgr, 31, EasternTimeZone, VT_BSTR),
    ZOR_DISP_GET(IZorComMgr, 32, ETToUTCMinutes, VT_I4),
    ZOR_DISP_GET(IZorComMgr, 33, LocalToUTCMinutes, VT_I4),
    ZOR_DISP_METHOD(IZorComMgr, 34, DoLogin, VT_BOOL, VT_I4, VT_BSTR, VT_BSTR, VT_BSTR),
    ZOR_DISP_GET(IZorComMgr, 35, SilentMode, VT_BOOL),
    ZOR_DISP_PUT(IZorComMgr, 35, SilentMode, VT_BOOL),
    ZOR_DISP_GET(IZorComMgr, 36, MATGroups, VT_DISPATCH),
    ZOR_DISP_GET(IZorComMgr, 37, HistMgr, VT_DISPATCH),
    ZOR_DISP_GET(IZorComMgr, 38, RemoteAddress, VT_BSTR),
};
// The ids skip 4, 12, 14 and 17 and end at 38, so an id cannot be worked out from a slot's
// position. Late-bound clients may have stored these numbers, so existing ones must not be
// renumbered.
ZOR_DISP_INTERFACE(IZorComMgr, kDispIZorComMgrRows);

struct IZorComMgrPriv : IUnknown {
  // The answer is a LONG, not the VARIANT_BOOL of DoLogin, so a test against VARIANT_TRUE does not
  // carry over.
  virtual HRESULT DoLoginGetHost(VARIANT* hosts, LONG* result) = 0;
  // A new array of WebData2 records owned by the caller.
  virtual HRESULT GetWebDataArray(SAFEARRAY** result) = 0;
  virtual HRESULT AddControl(enumCtrlIndex kind) = 0;
  virtual HRESULT RemoveControl(enumCtrlIndex kind) = 0;
  virtual HRESULT get_Password(BSTR* password) = 0;
  virtual HRESULT get_TradePerms(ULONG* perms) = 0;
  virtual HRESULT put_HostId(LONG hostId) = 0;
  virtual HRESULT get_ClientOptions(ULONG* options) = 0;
  virtual HRESULT get_HotKeys(IZorHotKeys** hotKeys) = 0;
  virtual HRESULT get_TargetName(BSTR* target) = 0;
  // By COM's rules an interface pointer handed out this way carries a reference that the caller
  // releases.
  virtual HRESULT get_HostMgr(IZorHostMgr** hostMgr) = 0;
  virtual HRESULT put_HostMgr(IZorHostMgr* hostMgr) = 0;
};
// Differs from the IID of IZorAlertsPriv in the last digit alone (E8 here, E7 there), which is
// easily misread in a trace or a registry listing.
ZOR_DEFINE_IID(IZorComMgrPriv, "F78A2E73-96CD-4BF8-B1DD-4B3C403967E8");

// Source dispinterface of the session manager; its only connection point.
ZOR_DEFINE_GUID(DIID_IZorComMgrEvents, "C1BFDB98-EF46-4AEE-BB35-C36DEC8E6886");
constexpr DISPID DISPID_ComMgr_OnHealthUpdate = 1;             // (enumServerIndex, enumConnectionState)
constexpr DISPID DISPID_ComMgr_OnAlertAdded = 2;               // (IZorAlert*)
constexpr DISPID DISPID_ComMgr_OnLogonSucceed = 3;             // ()
constexpr DISPID DISPID_ComMgr_OnLogonDeny = 4;                // (BSTR reason)
constexpr DISPID DISPID_ComMgr_OnCriticalShutdown = 5;         // ()
constexpr DISPID DISPID_ComMgr_OnMATGroupAccountRemoved = 6;   // (BSTR group, BSTR account)
// Invoke delivers arguments last first: here rgvarg[0] holds the percent, rgvarg[1] the account
// and rgvarg[2] the group.
constexpr DISPID DISPID_ComMgr_OnMATGroupAccountAdded = 7;     // (BSTR group, BSTR account, double percent)
constexpr DISPID DISPID_ComMgr_OnMATGroupsGroupAdded = 8;      // (BSTR group)
constexpr DISPID DISPID_ComMgr_OnMATGroupsGroupRemoved = 9;    // (BSTR group)
// Carries both names, so a listener that keys its data by group name can move the entry instead of
// losing it.
constexpr DISPID DISPID_ComMgr_OnMATGroupsGroupRenamed = 10;   // (BSTR oldName, BSTR newName)
constexpr DISPID DISPID_ComMgr_OnMATAccountPercentSet = 11;    // (BSTR group, BSTR account, double percent)
constexpr DISPID DISPID_ComMgr_OnHotKeysModified = 12;         // ()
constexpr DISPID DISPID_ComMgr_OnAlertsRefresh = 13;           // ()
// An event row lists argument types only, while in a method row the first type is the result.
// OnHealthUpdate's two VT_I4 are therefore the server and its state, and an event without
// arguments ends at its name.
inline constexpr ZorDispMember kDispIZorComMgrEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_ComMgr_OnHealthUpdate, OnHealthUpdate, VT_I4, VT_I4),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnAlertAdded, OnAlertAdded, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnLogonSucceed, OnLogonSucceed),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnLogonDeny, OnLogonDeny, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnCriticalShutdown, OnCriticalShutdown),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnMATGroupAccountRemoved, OnMATGroupAccountRemoved, VT_BSTR, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnMATGroupAccountAdded, OnMATGroupAccountAdded, VT_BSTR, VT_BSTR, VT_R8),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnMATGroupsGroupAdded, OnMATGroupsGroupAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnMATGroupsGroupRemoved, OnMATGroupsGroupRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnMATGroupsGroupRenamed, OnMATGroupsGroupRenamed, VT_BSTR, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnMATAccountPercentSet, OnMATAccountPercentSet, VT_BSTR, VT_BSTR, VT_R8),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnHotKeysModified, OnHotKeysModified),
    ZOR_DISP_EVENT(DISPID_ComMgr_OnAlertsRefresh, OnAlertsRefresh),
};
inline constexpr ZorDispInterface kDispIZorComMgrEvents =
    ZorDispDescribe(DIID_IZorComMgrEvents, kDispIZorComMgrEventsRows);

ZOR_DEFINE_GUID(LIBID_ZORCOMLib, "571A08CB-C4AA-4C57-812F-D6CAF7140924");
ZOR_DEFINE_GUID(CLSID_ZorComMgr, "31C0BC9B-2250-4964-A582-BA03058BAC93");
