// CZorComMgr: the session manager, one object per process (made by the
// singleton factory). It creates and wires the quote server, history manager,
// order client and settings objects, keeps the permission-server session,
// the health cache, the control counts and the web links, and fires
// IZorComMgrEvents to its host. Free-threaded: host calls come on any thread,
// permission messages on the transport's threads, heartbeat and reconnection
// on the module's queue thread. Each member says which lock guards it, or why
// it needs none.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CCtrlInfo.h"
#include "CInstanceLock.h"
#include "CComQrxSingletonFactory.h"
#include "COrdersSink2.h"
#include "CProxyIZorComMgrEvents.h"
#include "CQuoteSink2.h"
#include "CSection.h"
#include "ZORMessage.h"
#include "com/atlcom.h"
#include "idl/zorcom.h"

class MyPermClient;
class CZorComMgrTestPeer;
class CZorPrefs;
class CZorMATGroups;
class CZorAlerts;
class CZorHotKeys;
class CZorSounds;
class CKeyMap;
class CZorDateTime;
class CExtensibleMarkupLanguageDocument;
class CZorComMgr;

// The session manager, from the start of its final construction to the end
// of its final release.
extern std::atomic<CZorComMgr*> g_pComMgr;

struct WEBDATA {
  std::string ParentCaption;
  std::string Caption;
  std::string URL;
};

struct IMPORTUSERINFO {
  std::string user;
  std::string error;
  std::string prefsXml;
};

// The manager's receivers of the quote server's and the order client's events.
class CZorComMgrQuoteSink final : public CQuoteSink2<CZorComMgr> {
 public:
  using CQuoteSink2<CZorComMgr>::CQuoteSink2;
};
class CZorComMgrOrdersSink final : public COrdersSink2<CZorComMgr> {
 public:
  using COrdersSink2<CZorComMgr>::COrdersSink2;
};

class CZorComMgr : public IDispatchImpl<IZorComMgr>,
                   public CProxyIZorComMgrEvents<CZorComMgr>,
                   public IConnectionPointContainerImpl<CZorComMgr>,
                   public IZorComMgrPriv,
                   public OrderClientEvents,
                   public QuotesEvents,
                   public CComObjectRootEx<CComMultiThreadModel>,
                   public CComCoClass<CZorComMgr, &CLSID_ZorComMgr> {
 public:
  static constexpr int kCtrlKinds = ciLast - ciFirst + 1;
  // Customer types of the login acknowledgement.
  static constexpr LONG kCustomerDVP = 30020;  // delivery versus payment
  static constexpr LONG kCustomerStandard = 30021;  // also the type until a login
  static constexpr LONG kCustomerAdmin = 30023;
  static constexpr LONG kCustomerDVPAdmin = 30024;

  CZorComMgr();
  ~CZorComMgr();

  DECLARE_CLASSFACTORY_EX(CComQrxSingletonFactory<CZorComMgr>)
  DECLARE_NOT_AGGREGATABLE(CZorComMgr)
  DECLARE_PROTECT_FINAL_CONSTRUCT()
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorComMgr)
  COM_INTERFACE_ENTRY(IZorComMgr)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY(IZorComMgrPriv)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CZorComMgr)
  CONNECTION_POINT_ENTRY(DIID_IZorComMgrEvents)
  END_CONNECTION_POINT_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The factory's instance; cleared by the destructor.
  static CZorComMgr* staticInstance;

  // IZorComMgr
  HRESULT DeprecatedDoLogin(LONG lHostId, BSTR bstrUserName, BSTR bstrPassword, BSTR bstrHostVersion,
                            VARIANT_BOOL* result) override;
  HRESULT AboutBox() override;
  HRESULT ReconnectPerms() override;
  HRESULT get_IsConnected(VARIANT_BOOL* connected) override;
  HRESULT get_UserName(BSTR* user) override;
  HRESULT get_CustomerType(LONG* type) override;
  HRESULT get_HostId(LONG* hostId) override;
  HRESULT get_OrderClient(IZorOrderClient** client) override;
  HRESULT get_Prefs(IZorPrefs** prefs) override;
  HRESULT get_Alerts(IZorAlerts** alerts) override;
  HRESULT get_Quotes(IZorQuotes** quotes) override;
  HRESULT get_AutoComplete(enumAutoCompleteType type, IZorAutoComplete** result) override;
  HRESULT get_CurrentHealth(enumServerIndex server, enumConnectionState* state) override;
  HRESULT GetRemainingCtrlCount(enumCtrlIndex kind, LONG* count) override;
  HRESULT GetMaxCtrlCount(enumCtrlIndex kind, LONG* count) override;
  HRESULT GetCurrentCtrlCount(enumCtrlIndex kind, LONG* count) override;
  HRESULT get_AltCurrencyTitle(BSTR* title) override;
  HRESULT get_AltCurrencyRate(double* rate) override;
  HRESULT get_CrvVersion(BSTR* version) override;
  HRESULT get_InstalledComponents(LONG lFlags, BSTR* components) override;
  HRESULT IsPreviousInstanceDetected(BSTR bstrUserName, VARIANT_BOOL* detected) override;
  HRESULT EnableSplash(VARIANT_BOOL bEnable) override;
  HRESULT get_CurrentUTCTimeOnly(DATE* time) override;
  HRESULT get_CurrentUTCDateOnly(DATE* date) override;
  HRESULT get_CurrentUTCDateTime(DATE* dateTime) override;
  HRESULT get_LocalTimeZone(BSTR* zone) override;
  HRESULT get_EasternTimeZone(BSTR* zone) override;
  HRESULT get_ETToUTCMinutes(LONG* minutes) override;
  HRESULT get_LocalToUTCMinutes(LONG* minutes) override;
  HRESULT DoLogin(LONG lHostId, BSTR bstrUserName, BSTR bstrPassword, BSTR bstrHostVersion,
                  VARIANT_BOOL* result) override;
  HRESULT get_SilentMode(VARIANT_BOOL* silent) override;
  HRESULT put_SilentMode(VARIANT_BOOL silent) override;
  HRESULT get_MATGroups(IZorMATGroups** groups) override;
  HRESULT get_HistMgr(IZorHistMgr** histMgr) override;
  HRESULT get_RemoteAddress(BSTR* address) override;

  // IZorComMgrPriv
  HRESULT DoLoginGetHost(VARIANT* hosts, LONG* result) override;
  HRESULT GetWebDataArray(SAFEARRAY** result) override;
  HRESULT AddControl(enumCtrlIndex kind) override;
  HRESULT RemoveControl(enumCtrlIndex kind) override;
  HRESULT get_Password(BSTR* password) override;
  HRESULT get_TradePerms(ULONG* perms) override;
  HRESULT put_HostId(LONG hostId) override;
  HRESULT get_ClientOptions(ULONG* options) override;
  HRESULT get_HotKeys(IZorHotKeys** hotKeys) override;
  HRESULT get_TargetName(BSTR* target) override;
  HRESULT get_HostMgr(IZorHostMgr** hostMgr) override;
  HRESULT put_HostMgr(IZorHostMgr* hostMgr) override;

  // Quote server and order client events.
  void Quotes_OnConnect(LONG errorCode) override;
  void Quotes_OnClose(LONG errorCode) override;
  void Quotes_OnLogonSucceed() override;
  void OrderClient_OnConnect(LONG errorCode) override;
  void OrderClient_OnClose(LONG errorCode) override;
  void OrderClient_OnLogonSucceed() override;

  // Permission-server messages (on a transport thread).
  void GotLoginAck(ZORMessage& msg);
  void GotLoginDeny(ZORMessage& msg);
  void GotNewsMessage(int eventCode, int severity, const char* text, CZorDateTime* time, const ZORMessage& msg);
  void GotMaxCtrlCount(ZORMessage& msg);
  void GotRoutePerms(ZORMessage& msg);
  void GotSetConfig(ZORMessage& msg);

  // Login (the host's thread; StartPerms also the queue thread).
  // The common body of DoLogin and DoLoginGetHost: -1 on failure, else
  // hosts index * 65536 + (host id & 0xFFFF), the index -1 without a host list.
  LONG ContinueLogin(SAFEARRAY* hosts, const std::string& user, const std::string& password,
                     const std::string& hostVersion);
  bool StartPerms(bool showErrors);
  void EndPerms();
  static DWORD CreateClientRun(void* manager);
  unsigned CreateClient();
  bool InitClients();
  bool StartOrders();
  void EndOrders() {}
  // Server messages' senders (any thread).
  // Sends the preferences document, ";" written as "%26%" in xml too; with
  // the blocking flag set, then keeps the calling thread's messages moving
  // for the 3 s after the send and waits 0.5 s more.
  void SendPrefsXML(std::string& xml, unsigned checksum);
  // The blocking flag of a preferences save: set by each Serialize call.
  void SetBlockingPrefsSend(bool block) { m_bBlockPrefsSend = block; }
  void SendHotKeysXML();
  void ImportUserGroups(const char* otherUser, HWND window);
  // The registered message "RWM_ZOR_IMPORT_RESPONSE"; its lParam is an
  // IMPORTUSERINFO* that the receiving window owns.
  static UINT GetImportResponseMessage();
  // The hot-key document shared with the hot-key store.
  std::string GetHotKeyXML();
  void SetHotKeyXML(const std::string& xml);

  // Session, heartbeat and health.
  void SendHeartbeat();
  void PermConnectOpen();
  void PermConnectClosed(DWORD delayMs);
  void KillAllConnections();
  bool IsPermConnected() const { return m_bPermConnected.load(); }
  void CacheAndFireOnHealthUpdate(enumServerIndex index, enumConnectionState state);
  // The next usable permission-server address ("a.b.c.d", or "a.b.c.d:port"
  // for an entry that names its port); FALSE after 100 tries.
  BOOL GetNextPermsAddr(std::string& out);
  std::string GetRoutePermsXMLPath();

  // Queue thread requests of the group collection.
  void ShowMATGroupMgrDlg();
  void DestroyMATGroupMgrDlg();

  HRESULT ReportFinalConstructError(const char* what, HRESULT hr);
  IUnknown* GetFTM() { return m_pFTM; }
  // The session's preferences object, no reference added; null when it
  // could not be made and once the final release has let it go.
  CZorPrefs* GetPrefsPtr() { return m_pPrefs; }
  // The session's group collection, as the preferences object.
  CZorMATGroups* GetMATGroupsPtr() { return m_pMATGroups; }
  // The session's hot-key and sound objects, as the preferences object.
  CZorHotKeys* GetHotKeysPtr() { return m_pHotKeys; }
  CZorSounds* GetSoundsPtr() { return m_pSounds; }
  // The preference sheet's table, closed with OK: when it differs from the
  // held one it replaces it, every client hears OnHotKeysModified, and the
  // table is saved.
  void UpdateHotKeys(const CKeyMap& keys);
  std::string GetUserName();
  std::string GetHomeURL();
  bool IsSilentMode() const { return m_bSilentMode.load() != 0; }
  BOOL IsFinalReleased() const { return m_bFinalReleased.load(); }
  // Calls into the manager from the permission client's network threads.
  // Enter answers false once final release has begun; final release waits
  // until every call that entered has left, so none runs on a freed manager.
  bool EnterClientCall();
  void LeaveClientCall();
  bool IsDVPUser() const { return m_lCustomerType == kCustomerDVP || m_lCustomerType == kCustomerDVPAdmin; }
  bool IsAdminUser() const { return m_lCustomerType == kCustomerAdmin || m_lCustomerType == kCustomerDVPAdmin; }
  void LoadWebDataArray();
  void LoadDefaultFXAutoCompleteSymbols();
  std::vector<WEBDATA> GetWebData();
  // The user's instance guard ("ZorComMgrMutex:%s", the user in upper case):
  // taken for the logged-in user after a login acknowledgement; TRUE when
  // this object now holds it, FALSE when someone else does or it cannot be had.
  static std::string MakeSingleInstanceMutexName(const char* user);
  // heldElsewhere: set when another holder has it.
  BOOL CreateSingleInstanceMutex(bool* heldElsewhere = nullptr);
  void DestroySingleInstanceMutex();
  bool HoldsSingleInstanceMutex();

  // The module-wide time of the last permission connection attempt, in
  // seconds since 1970 (0 before the first).
  static std::atomic<int64_t> sm_timeLastConnect;

  // The document helpers of the settings objects: a file name without "/"
  // lies in the data folder. The checksum of what was written, or 1 when
  // none was asked for; 0 when the file cannot be made.
  static unsigned WriteXMLDocToFileAndCString(CExtensibleMarkupLanguageDocument& doc, const char* file,
                                              std::string* copy, BOOL checksum);
  static BOOL ReadXMLDocFromFile(const char* file, CExtensibleMarkupLanguageDocument& doc, unsigned* unused);
  static BOOL ReadXMLDocFromString(const char* text, CExtensibleMarkupLanguageDocument& doc);

 private:
  friend class CZorComMgrTestPeer;  // the tests' view of the address list

  std::string GetPermsAddr();  // the current entry; only tests ask
  std::string GetQuoteAddr();
  std::string GetOrderAddr();
  std::string GetHistAddr();
  HRESULT CreateServices();
  template <class T>
  HRESULT CreateOwn(const char* what, CComPtr<IUnknown>& unk, T*& object);
  HRESULT CreateService(REFCLSID clsid, const char* what, CComPtr<IUnknown>& out);
  void ReadPermsAddrList();
  void AddAlert(const char* text, LONG event, LONG severity, DATE when);
  // The permission client with a reference added, or null.
  MyPermClient* AddRefPermClient();
  // Sends a message on the permission connection: false without one, else
  // `sent` tells whether it went.
  bool SendToPerms(ZORMessage& msg, bool& sent);
  void DefaultRoutes();
  void InitMATGroups();
  void RolloverServers(const char* text, const ZORMessage& msg);
  template <class I>
  CComPtr<I> Service(IUnknown* unk, REFIID iid) {
    CComPtr<I> out;
    if (unk) unk->QueryInterface(iid, reinterpret_cast<void**>(&out));
    return out;
  }
  std::string ReadHostProgramVersion(bool& failed);
  void ApplyForcedAddress(const char* setting, std::string CZorComMgr::*member, const char* what);
  template <class I>
  void PutConnection(I* priv, const std::string& address);
  void LoadUserSettings();
  bool ApplyLoginAck(ZORMessage& msg, MyPermClient* client);
  void ReportQuotesState(const char* alert);
  HRESULT GetService(IUnknown* unk, REFIID iid, void** out);
  void StopEventSinks();
  bool CheckCtrlKind(enumCtrlIndex kind) const { return kind >= ciFirst && kind <= ciLast; }
  CCtrlInfo& Ctrl(enumCtrlIndex kind) { return m_ctrlInfo[kind - ciFirst]; }
  HRESULT AutoCompleteObject(CComPtr<IUnknown>& slot, enumAutoCompleteType type, const char* list);

  // Atomics need no lock; the rest of the members name their lock. The
  // service pointers and sinks are set in FinalConstruct and cleared in
  // FinalRelease, when no other thread reaches the object.
  std::atomic<int> m_bLoggedInOnce{0};
  std::atomic<int> m_bKilled{0};
  std::atomic<int> m_bSplashEnabled{1};
  std::mutex m_textLock;
  std::string m_strPassword;             // under m_textLock
  std::string m_strUserName;             // under m_textLock
  std::string m_strHostProgramVersion;   // under m_textLock
  std::string m_strHostVersion;          // under m_textLock
  std::string m_strPermsAddr;            // under m_csPerms
  std::vector<std::string> m_arrPermsAddr;  // filled in FinalConstruct, then only read
  int m_nPermsAddrIndex = 0;             // under m_csPerms
  std::atomic<LONG> m_lHostId{-1};
  std::atomic<bool> m_bLoginStarted{false};
  std::atomic<bool> m_bLoginAcknowledged{false};
  volatile LONG m_lLoginGuard = 0;  // interlocked only
  volatile LONG m_lStartGuard = 0;  // interlocked only
  std::atomic<bool> m_bClientsInitialised{false};
  std::atomic<int32_t> m_health[3] = {0, 0, 0};
  std::vector<WEBDATA> m_webData;  // under m_textLock
  IUnknown* m_pFTM = nullptr;      // FinalConstruct to FinalRelease
  CComPtr<IUnknown> m_unkQuotes;   // FinalConstruct to FinalRelease, as the other services
  CComPtr<IUnknown> m_unkHistMgr;
  CComPtr<IUnknown> m_unkOrderClient;
  CComPtr<IUnknown> m_unkAlerts;
  CZorAlerts* m_pAlerts = nullptr;  // m_unkAlerts's object
  CComPtr<IUnknown> m_unkHotKeys;
  CZorHotKeys* m_pHotKeys = nullptr;  // m_unkHotKeys's object
  CComPtr<IUnknown> m_unkPrefs;
  CZorPrefs* m_pPrefs = nullptr;  // m_unkPrefs's object
  CComPtr<IUnknown> m_unkSounds;
  CZorSounds* m_pSounds = nullptr;  // m_unkSounds's object
  CComPtr<IUnknown> m_unkMATGroups;
  CZorMATGroups* m_pMATGroups = nullptr;  // m_unkMATGroups's object
  CComPtr<IZorHostMgr> m_pHostMgr;  // under m_textLock
  std::mutex m_autoCompleteLock;
  CComPtr<IUnknown> m_pSymbolAutoComplete;  // under m_autoCompleteLock
  CComPtr<IUnknown> m_pFXAutoComplete;      // under m_autoCompleteLock
  CZorComMgrQuoteSink* m_pQuoteSink = nullptr;    // FinalConstruct to FinalRelease
  CZorComMgrOrdersSink* m_pOrdersSink = nullptr;  // FinalConstruct to FinalRelease
  MyPermClient* m_pPermClient = nullptr;  // under m_csPerms
  CSection m_csPerms;                     // the permission lock
  std::atomic<bool> m_bPermConnected{false};
  // Under m_textLock.
  std::string m_strQuoteAddr, m_strOrderAddr, m_strHistAddr, m_strOrderTarget, m_strHotKeyXML, m_strHomeURL;
  // Windows that wait for the reply of an import request of this object,
  // by the handle the request carried (under m_textLock).
  std::map<int32_t, HWND> m_pendingImports;
  std::atomic<LONG> m_lCustomerType{kCustomerStandard};
  std::atomic<ULONG> m_ulTradePerms{0};
  std::atomic<ULONG> m_ulClientOptions{0};
  std::mutex m_instanceMutexLock;
  std::unique_ptr<CInstanceLock> m_pInstanceMutex;  // under m_instanceMutexLock
  std::string m_strInstanceMutexName;               // under m_instanceMutexLock
  std::atomic<int> m_bSilentMode{0};
  std::atomic<bool> m_bBlockPrefsSend{false};
  int m_bUseCurrentAddrOnce = 1;  // under m_csPerms
  std::atomic<BOOL> m_bFinalReleased{FALSE};
  std::mutex m_clientCallLock;
  int m_clientCalls = 0;               // under m_clientCallLock
  bool m_bClientCallsClosed = false;   // under m_clientCallLock
  HANDLE m_hClientCallsDone = nullptr; // manual reset; set while no call is in flight
  CCtrlInfo m_ctrlInfo[kCtrlKinds];    // atomic counts of their own
  bool m_bIPCOpen = false;             // FinalConstruct to FinalRelease
};
