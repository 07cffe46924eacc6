// The settings objects of the session module's type library (ZORCOMLib):
// preferences, alerts, hot keys, sounds, multi-account groups and symbol
// auto-completion - the members the session and order modules call. The
// settings objects complete these declarations in place.
#pragma once
#include "com/oleauto.h"

enum enumSecurityType : int32_t { stEquity = 0, stFuture = 1, stOption = 2, stForex = 3 };
enum enumStopMethod : int32_t { smILG = -1, smFirstTouch = 0, smTradeThrough = 1, smMAX = 2 };
enum enumAutoCompleteType : int32_t { acILG = -1, acSymbols = 0, acFXSymbols = 1, acMAX = 2 };
// The order-event sounds, in the sound object's list order.
enum enumSound : int32_t {
  sndBuyPlaced = 0,
  sndSellPlaced = 1,
  sndSellShortPlaced = 2,
  sndOrderCanceled = 3,
  sndOrderRejected = 4,
  sndOrderFilled = 5,
  sndOrderPartiallyFilled = 6,
  sndOrderReplaced = 7,
};

struct IZorPrefs : IDispatch {
  virtual HRESULT get_ReserveShowQty(LONG* quantity) = 0;                       // slot 18, dispid 0x10
  virtual HRESULT get_SpinPrice(enumSecurityType type, double* step) = 0;       // slot 19, dispid 0x11
  virtual HRESULT get_ClosingRoute(BSTR market, BSTR* route) = 0;               // slot 31, dispid 0x1d
  virtual HRESULT get_ConfirmOrderCancel(VARIANT_BOOL* confirm) = 0;            // slot 33
  virtual HRESULT put_ConfirmOrderCancel(VARIANT_BOOL confirm) = 0;             // slot 34
  virtual HRESULT get_ConfirmOrderChange(VARIANT_BOOL* confirm) = 0;            // slot 35
  virtual HRESULT get_ConfirmOrderPlace(VARIANT_BOOL* confirm) = 0;             // slot 36
  virtual HRESULT put_ConfirmOrderPlace(VARIANT_BOOL confirm) = 0;              // slot 37
  virtual HRESULT get_LocalToEstSeconds(LONG* seconds) = 0;                     // slot 43, dispid 0x27
  virtual HRESULT get_ZORXPriceVsSpeed(LONG* level) = 0;                        // slot 75
  virtual HRESULT get_QuantityWarning(enumSecurityType type, LONG* quantity) = 0;  // slot 83
  virtual HRESULT get_PriceWarningPercent(double* percent) = 0;                 // slot 84, dispid 0x52
  virtual HRESULT get_ForexStopMethod(enumStopMethod* method) = 0;              // slot 107
  virtual HRESULT get_DefaultQty(enumSecurityType type, LONG* quantity) = 0;
  virtual HRESULT get_ForexUseLots(VARIANT_BOOL* lots) = 0;
  virtual HRESULT get_SpinQty(enumSecurityType type, LONG* step) = 0;
};
ZOR_DEFINE_IID(IZorPrefs, "94EDCCFF-7C93-4C7A-B1A1-C01E5872663F");

struct IZorPrefsPriv : IUnknown {
  // The route's permission word and exchange codes, "," separated; "" when unknown.
  virtual HRESULT GetRouteInfo(BSTR routeName, BSTR* info) = 0;  // slot 3
  // A new array of BSTR route names owned by the caller; null without route information.
  virtual HRESULT GetAllRoutes(SAFEARRAY** result) = 0;
  virtual HRESULT put_PriceWarningPercent(double percent) = 0;  // slot 21
};
ZOR_DEFINE_IID(IZorPrefsPriv, "8F09F499-495B-4649-AA48-E018E0959CC9");

// Source dispinterface of the preferences object; every argument is a BSTR.
ZOR_DEFINE_GUID(DIID_IZorPrefsEvents, "228F441E-6FCD-4716-AD82-4ADB06CD8A12");
constexpr DISPID DISPID_Prefs_OnPrefsChanged = 1;      // ()
constexpr DISPID DISPID_Prefs_OnWatchlistRemoved = 2;  // (name)
constexpr DISPID DISPID_Prefs_OnWatchlistAdded = 3;    // (name)
constexpr DISPID DISPID_Prefs_OnWatchlistRenamed = 4;  // (old, new)
constexpr DISPID DISPID_Prefs_OnBasketRemoved = 5;     // (name)
constexpr DISPID DISPID_Prefs_OnBasketAdded = 6;       // (name)
constexpr DISPID DISPID_Prefs_OnBasketRenamed = 7;     // (old, new)
constexpr DISPID DISPID_Prefs_OnFXBoardRemoved = 8;    // (name)
constexpr DISPID DISPID_Prefs_OnFXBoardAdded = 9;      // (name)
constexpr DISPID DISPID_Prefs_OnFXBoardRenamed = 10;   // (old, new)
constexpr DISPID DISPID_Prefs_OnChartRemoved = 11;     // (name)
constexpr DISPID DISPID_Prefs_OnChartAdded = 12;       // (name)
constexpr DISPID DISPID_Prefs_OnChartRenamed = 13;     // (old, new)
inline constexpr ZorDispMember kDispIZorPrefsEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_Prefs_OnPrefsChanged, OnPrefsChanged),
    ZOR_DISP_EVENT(DISPID_Prefs_OnWatchlistRemoved, OnWatchlistRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnWatchlistAdded, OnWatchlistAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnWatchlistRenamed, OnWatchlistRenamed, VT_BSTR, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnBasketRemoved, OnBasketRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnBasketAdded, OnBasketAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnBasketRenamed, OnBasketRenamed, VT_BSTR, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnFXBoardRemoved, OnFXBoardRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnFXBoardAdded, OnFXBoardAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnFXBoardRenamed, OnFXBoardRenamed, VT_BSTR, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnChartRemoved, OnChartRemoved, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnChartAdded, OnChartAdded, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_Prefs_OnChartRenamed, OnChartRenamed, VT_BSTR, VT_BSTR),
};
inline constexpr ZorDispInterface kDispIZorPrefsEvents =
    ZorDispDescribe(DIID_IZorPrefsEvents, kDispIZorPrefsEventsRows);

struct IZorAlert : IDispatch {};
ZOR_DEFINE_IID(IZorAlert, "8241063A-F493-47AE-8F9C-DB2432D72741");
struct IZorAlerts : IDispatch {};
ZOR_DEFINE_IID(IZorAlerts, "31E2C5CF-D7AB-4F96-8A0D-78DEACFE033D");
struct IZorAlertsPriv : IUnknown {
  // time 0 = now; notifies the session manager's listeners.
  virtual HRESULT AddAlert(BSTR text, LONG event, LONG severity, DATE time) = 0;
};
ZOR_DEFINE_IID(IZorAlertsPriv, "F78A2E73-96CD-4BF8-B1DD-4B3C403967E7");

struct IZorMATGroup : IDispatch {};
ZOR_DEFINE_IID(IZorMATGroup, "4CA01089-6671-40E9-8E34-ADA16C4F3280");
struct IZorMATGroups : IDispatch {
  // Null when there is no group of that name.
  virtual HRESULT FindByGroupName(BSTR name, IZorMATGroup** group) = 0;
};
ZOR_DEFINE_IID(IZorMATGroups, "4CA01089-6671-40E9-8E34-ADA16C4F3281");
// The session module's own calls on the group collection, made on its queue
// thread: show (create or bring forward) and destroy the group manager window.
struct IZorMATGroupsPriv : IUnknown {
  virtual HRESULT ThreadShowDlg() = 0;
  virtual HRESULT ThreadDestroyDlg() = 0;
};
ZOR_DEFINE_IID(IZorMATGroupsPriv, "4EED2938-6E02-4B1F-BB05-54770C02734C");
struct IZorMATAccount : IDispatch {};
ZOR_DEFINE_IID(IZorMATAccount, "5A7CA045-194C-4826-ABB3-388EFD220B17");

struct IZorHotKeys : IDispatch {};
ZOR_DEFINE_IID(IZorHotKeys, "BF6E456D-C56F-4551-93D0-C25F46D6F2A5");

struct IZorSounds : IUnknown {
  // Plays sound n when sounds are enabled and 0 <= n < 8; *played tells whether it did.
  virtual HRESULT Play(enumSound n, VARIANT_BOOL* played) = 0;
};
ZOR_DEFINE_IID(IZorSounds, "CC5CC879-F467-483E-BEF4-42B850C52C07");

struct IZorAutoComplete : IDispatch {};
ZOR_DEFINE_IID(IZorAutoComplete, "AFE78189-0B08-4D99-8225-032C48F06BBD");
// Attaches a new auto-completion object to its per-user list
// ("Software\Ravelin\ZOR Corvintal\SettingsGlobal\<listName>", HKCU).
struct IZorAutoCompletePriv : IUnknown {
  virtual HRESULT Init(enumAutoCompleteType type, BSTR listName, LONG maxItems) = 0;
};
ZOR_DEFINE_IID(IZorAutoCompletePriv, "42D99D9E-43E6-4465-AA15-649FD56DAC33");

ZOR_DEFINE_GUID(CLSID_ZorPrefs, "D511D37B-6A4D-41BB-8F8E-BED0D2141BEC");
ZOR_DEFINE_GUID(CLSID_ZorAlert, "CD987625-121D-4FD4-9436-09180F4F5001");
ZOR_DEFINE_GUID(CLSID_ZorAlerts, "39BDB371-6F95-4557-A6F4-C9103290EAEE");
ZOR_DEFINE_GUID(CLSID_ZorHotKeys, "D0A3F762-B12E-4223-A3F5-5FF454867C1F");
ZOR_DEFINE_GUID(CLSID_ZorSounds, "0EFAD5B0-7206-4EEA-BA97-34EF44DBF6D7");
ZOR_DEFINE_GUID(CLSID_ZorAutoComplete, "34B69A63-3B1D-4B93-A446-EBCC1E8A549A");
ZOR_DEFINE_GUID(CLSID_ZorMATGroups, "4CA01089-6671-40E9-8E34-ADA16C4F3283");
ZOR_DEFINE_GUID(CLSID_ZorMATGroup, "4CA01089-6671-40E9-8E34-ADA16C4F3282");
ZOR_DEFINE_GUID(CLSID_ZorMATAccount, "B1E0B98F-8744-40FA-8EA5-06EB44C7A54A");
