// CZorOrderClient: the order client, one object per process (coclass
// ZorOrderClient), created by the session manager, which configures it
// through IZorOrderClientPriv and hands it to hosts as IZorOrderClient.
// Free-threaded: COM callers come on any thread; the queue thread
// (CZorOrdersApp) processes every server and internal message; the
// connection thread builds the order-server connection. Locks:
// m_csConnection guards the connection object, the credentials, the address
// and port and every send; m_csAdmin the administrative channel; m_csLog the
// order log; m_csCreate the connection-thread handle; m_csRouting the
// routing-status map; the object's own lock (TAutoLock) the session flags
// that the queue thread changes and COM callers read. The order and alias
// maps change only on the queue thread, under m_csOrderMaps, which cancels
// and replaces on other threads read them under. No box waits for the user
// while m_csConnection is held.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "CProxyIZorOrderClientEvents.h"
#include "CSection.h"
#include "CancelThrottle.h"
#include "IOrderCanceller.h"
#include "IOrderQueueClient.h"
#include "SilentCall.h"
#include "TradingState.h"
#include "TAutoLock.h"
#include "ZORMessage.h"
#include "com/atlcom.h"
#include "idl/zorcom_settings.h"
#include "idl/zororders.h"
#include "idl/zorquotes.h"
#include "win/handle.h"
#include "zorcommon/CZorDateTime.h"

class CClientImpl;
class AdminClient;
class CZorAdminChannel;
class CZorAccounts;
class CZorOpenOrders;
class CZorOrderHistories;
class CZorPositions;
class CZorRoutes;
class CZorOrderClient;

// The process's order client, from its construction to its destruction.
extern std::atomic<CZorOrderClient*> g_pOrderClient;

class CZorOrderClient : public CComObjectRootEx<CComMultiThreadModel>,
                        public CComCoClass<CZorOrderClient, &CLSID_ZorOrderClient>,
                        public IDispatchImpl<IZorOrderClient>,
                        public ISupportErrorInfo,
                        public IConnectionPointContainerImpl<CZorOrderClient>,
                        public CProxy_IZorOrderClientEvents<CZorOrderClient>,
                        public IZorOrderClientPriv,
                        public IOrderQueueClient,
                        public IOrderCanceller {
 public:
  // Login types of an administrator.
  static constexpr LONG kLoginAdmin = 30023;
  static constexpr LONG kLoginDVPAdmin = 30024;
  static constexpr LONG kLoginDVP = 30020;
  // The trade permission that allows the administrative channel.
  static constexpr ULONG kPermAdminChannel = 0x08000000;
  static constexpr LONG kDefaultPort = 7000;
  static constexpr int kOrderMapBuckets = 1229;
  static constexpr int kCancelMapBuckets = 5009;
  static constexpr int kDefaultAcctHashSize = 13;

  CZorOrderClient();
  ~CZorOrderClient();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorOrderClient)
  COM_INTERFACE_ENTRY(IZorOrderClient)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY(IZorOrderClientPriv)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CZorOrderClient)
  CONNECTION_POINT_ENTRY(DIID__IZorOrderClientEvents)
  END_CONNECTION_POINT_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // IZorOrderClient
  HRESULT Connect() override;
  HRESULT Disconnect() override;
  HRESULT Submit(LONG lBuySell, LONG lVolume, BSTR bstrSymbol, double dPrice, double dStopPrice, LONG lTif,
                 LONG lCapacity, LONG lOrdType, LONG lVolType, LONG lDisplayQty, IZorAccount* pAcct, BSTR bstrMarket,
                 BSTR bstrPrefMMID, double dPriceOther, double dPriceOther2, DATE timeActivate, DATE timeExpire,
                 LONG lExpMonth, LONG lExpYear, double dStrikePrice, LONG lCondType, LONG lPriceVsSpeed,
                 BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) override;
  HRESULT Cancel(BSTR bstrOrdNum, BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) override;
  HRESULT Replace(BSTR bstrOrdNum, LONG lQuantity, LONG lDisplayQty, LONG lOrdType, LONG lTif, double dPrice,
                  double dStopLimit, double dPriceOther, double dPriceOther2, BSTR* pbstrRetMsg,
                  VARIANT_BOOL* pRet) override;
  HRESULT IsConnected(VARIANT_BOOL* connected) override;
  HRESULT get_Accounts(IZorAccounts** accounts) override;
  HRESULT get_Routes(IZorRoutes** routes) override;
  HRESULT get_OpenOrders(IZorOpenOrders** orders) override;
  HRESULT get_OrderHistories(IZorOrderHistories** histories) override;
  HRESULT get_Positions(IZorPositions** positions) override;
  HRESULT GotInitialLogonSucceed(VARIANT_BOOL* succeeded) override;
  HRESULT get_SilentMode(VARIANT_BOOL* silent) override;
  HRESULT put_SilentMode(VARIANT_BOOL silent) override;
  HRESULT get_OnDemandMode(VARIANT_BOOL* onDemand) override;
  HRESULT put_OnDemandMode(VARIANT_BOOL onDemand) override;
  HRESULT get_RemoteAddress(BSTR* address) override;

  // IZorOrderClientPriv
  HRESULT SetPrefs(IUnknown* prefs) override;
  HRESULT SetQuotes(IUnknown* quotes) override;
  HRESULT SetSounds(IUnknown* sounds) override;
  HRESULT Init(BSTR target, LONG loginType, ULONG clientOptions, ULONG tradePerms) override;
  HRESULT FillOrder(IZorOpenOrder* order) override;
  HRESULT GiveOut(IZorOpenOrder* order) override;
  HRESULT CreateOut(IZorOpenOrder* order) override;
  HRESULT GivePosition(IZorAccount* account) override;
  HRESULT GiveBalanceCredit(IZorAccount* account) override;
  HRESULT WriteToLog(BSTR text) override;
  HRESULT ShowAcctShortDlg(IZorAccount** account, VARIANT_BOOL* result) override;
  HRESULT put_HostId(LONG hostId) override;
  HRESULT Submit2(SAFEARRAY** orders, BSTR* pbstrRetMsg, VARIANT_BOOL* pRet) override;
  HRESULT put_CheckPendingMsg(VARIANT_BOOL check) override;
  HRESULT GiveOrderPosition(IZorAccount* account, LONG side, LONG quantity, BSTR symbol, double price, BSTR route,
                            BSTR refOrdId, BSTR contra) override;
  HRESULT DoAllocation(IZorAccount* from, LONG fromSide, IZorAccount* to, LONG toSide, BSTR symbol, double price,
                       LONG quantity) override;
  HRESULT TradeBreak(IZorOrderHistory* history) override;
  HRESULT get_UserName(BSTR* user) override;
  HRESULT put_UserName(BSTR user) override;
  HRESULT put_Password(BSTR password) override;
  HRESULT get_RemotePort(LONG* port) override;
  HRESULT put_RemotePort(LONG port) override;
  HRESULT put_RemoteAddress(BSTR address) override;
  HRESULT Suspend(BSTR orderNumber) override;
  HRESULT Spin(BSTR orderNumber) override;

  // IOrderQueueClient (the queue thread; ProcessMessage below)
  IUnknown* QueueUnknown() override;
  void OnReconnectTimer() override;
  void OnQueueQuit() override;
  // Ends the day's journaling of every account (at 23:50 Eastern time).
  void EndAllJournaling() override;

  // Reads of the configuration and state, any thread.
  bool IsSilentMode() const override { return m_bSilentMode.load() || CSilentCall::IsActive(); }
  LONG GetHostId() const { return m_lHostId.load(); }
  bool IsOnDemandMode() const { return m_bOnDemandMode.load(); }
  bool IsAdmin() const { return m_lLoginType == kLoginAdmin || m_lLoginType == kLoginDVPAdmin; }
  // Customers who settle delivery versus payment close no positions here.
  bool IsDVPCustomer() const { return m_lLoginType == kLoginDVP || m_lLoginType == kLoginDVPAdmin; }
  bool IsPermedForAdminChannel() const { return IsAdmin() || (m_ulTradePerms & kPermAdminChannel) != 0; }
  bool IsFinalReleased() const { return m_bFinalReleased.load(); }
  bool IsAPIEnabled() const { return m_bAPIEnabled.load(); }
  bool IsFXDayTIFAllowed() const { return m_bAllowFXDayTIF; }
  bool IsCheckPendingMsg() const { return m_bCheckPendingMsg.load(); }
  int GetAcctHashMapSize() const { return m_nAcctHashSize; }
  int32_t GetEasternOffset() const { return m_lEasternOffset.load(); }
  IUnknown* GetFTM() const { return m_pFTM; }
  std::string GetUserName();
  std::string GetTarget();
  bool IsLogonComplete() const { return m_bLogonComplete.load(); }
  bool IsProcessingNewMsgs() const { return m_bProcessingNewMsgs.load(); }
  void SetProcessingNewMsgs(bool on) { m_bProcessingNewMsgs = on; }
  IZorPrefs* GetPrefs() { return m_spPrefs; }
  IZorQuotes* GetQuotes() { return m_spQuotes; }

  // Tokens: "%x-%s-%x" (seed, user, counter) and "%x-%x" (low 16 bits of the
  // seed, counter); the counters rise atomically.
  std::string GetNextUserToken();
  std::string GetNextAcctSubscribeID();
  // Replaces 1010 by its alias when the alias map holds it (any thread).
  void UpdateOrderId(ZORMessage& msg);
  // A copy of the order's latest server message; false when none (any
  // thread).
  bool CopyOrderMessage(const std::string& number, ZORMessage& out);
  // That of the request's current number (after UpdateOrderId), else that
  // of the number the caller gave.
  bool CopyLatestMessage(const ZORMessage& request, const std::string& number, ZORMessage& out);
  // Ends the session at the day's roll-over (queue thread).
  void DoRollover() override;
  // The largest table size for a previous session's account count.
  static int CalcOptimalHashSize(int32_t count);
  // Plays sound n while the logon is complete and live messages flow.
  void PlaySound(enumSound n);
  void PlayBuySellSound(ZORMessage& msg);
  // The cancel throttle (its own lock; any thread).
  CancelThrottle& Throttle() { return m_throttle; }
  // IOrderCanceller: the open-order collection's cancel of many orders,
  // confirmed there once.
  void CancelOrder(const std::string& orderNumber, bool confirm) override;
  // Cancel with the confirmation asked for or not.
  HRESULT CancelOrderNumber(const std::string& number, bool confirm, BSTR* pbstrRetMsg, VARIANT_BOOL* pRet);

  // Order checks (the placing or replacing caller's thread, no lock): a
  // failure throws CExceptionMsg, or with throwOnFail 0 shows a box (unless
  // silent) and returns 0.
  int ValidatePrice(const char* name, const double& value, double floor, int throwOnFail);
  int ValidateQuantity(enumSecurityType type, const char* name, LONG quantity, LONG floor, int throwOnFail);
  void ValidateAcctSecurityType(IZorAccount* account, enumSecurityType type);
  void ValidateTriggerTimes(LONG orderType, IZorRoute* route, CZorDateTime& activate, CZorDateTime& expire);
  // DAY becomes DAY+ on three routes from 16:00 Eastern time.
  void UpdateOrderTimeInForce(ZORMessage& msg);
  // 1018 (host id and price grade), 2003/2004, the market reference price
  // and the limit-price warning.
  void SetOrderTagAndCheckPrice(ZORMessage& msg);
  static int GetMinDecPlaces(const char* symbol);

  // Confirmation texts (any thread; pure but for the threshold-triggered
  // builders' price checks, which throw CExceptionMsg).
  std::string FormatStandardConfirm(LONG side, LONG quantity, const char* symbol, LONG tif, const char* desc,
                                    const char* route, const char* suffix);
  std::string FormatMatConfirm(int first, const char* account, LONG side, LONG quantity, const char* symbol,
                               LONG tif, const char* desc, LONG orderType, const char* autoClose, const char* route,
                               const char* suffix);
  std::string FormatTTOConfirmAndValidatePrices(const char* title, LONG side, LONG quantity, LONG tif,
                                                const char* symbol, const char* route, const double& a,
                                                const double& b, const double& c, int decimals);
  std::string FormatMatTTOConfirmAndValidatePrices(LONG side, LONG tif, const char* symbol, const char* route,
                                                   const double& a, const double& b, const double& c,
                                                   int decimals);
  std::string FormatMatPlusTTOConfirmAndValidatePrices(LONG side, LONG tif, const char* desc, const char* symbol,
                                                       const char* route, const double& price, const double& a,
                                                       const double& b, int decimals);
  static std::string FormatVWAPSuffix(ZORMessage& msg);
  // The suffix of a record's standard or MAT text: VWAP, preferenced text,
  // or the activation and expiry times of 1032/1046.
  static std::string FormatConfirmSuffix(LONG orderType, ZORMessage& msg, const std::string& prefText);

  // Order log (the data folder; one file per user and day).
  void OpenLog();
  void CloseLog();
  void WriteToLog(const char* text);
  void FlushLog();
  // Connect's step: the trades log reopened, the allocation log closed.
  void ReopenOrderLogs();

  // Connection side: the connection thread, the connection object's life,
  // the heartbeat, and sending through the connection.
  static DWORD CreateClientRun(void* orderClient);
  void CreateClient();
  void DestroyClient(BOOL fireClose);
  void SendHeartbeat() override;
  bool SendMessage(ZORMessage& msg);
  // A cancel's or change's send: throws CExceptionMsg ("Not ready." without a
  // connection, else the connection's text or "Reason unknown.") when it does not go out.
  void SendOrRefuse(ZORMessage& msg);
  void CacheAndSendApiMessage(ZORMessage& msg);
  void ProcessAPIMessage(ZORMessage& msg) override;
  // Waits for a running connection thread unless called on it.
  void KillPendingCreatClient();
  // The address and port the connection thread connects to, read together.
  void GetRemoteEndpoint(std::string& address, LONG& port);

  // Inbound dispatch (queue thread).
  void ProcessMessage(ZORMessage& msg) override;
  void ProcessMessage2(ZORMessage& msg);
  void ProcessReplaceAck(ZORMessage& msg);
  void LogMessage(char type, ZORMessage& msg);
  void EmptyOrderMaps();
  // The seams to the trading state: each slot a default until its owner
  // installs itself (before messages flow).
  TradingState& Trading() { return m_trading; }

  // Normalisation (queue thread).
  void UpdateOriginalMap(ZORMessage& msg);
  void UpdateOrderWithInfo(ZORMessage& msg);
  void TranslateMessage(ZORMessage& msg);
  void RemapOrderType(ZORMessage& msg);
  void SetEventString(ZORMessage& msg);
  void CheckContractSize(ZORMessage& msg);
  HRESULT GetAccountFromMessage(ZORMessage& msg, IZorAccount** result);
  static int HasFlag(const std::string* flags, const char* name, int defaultValue);
  void AddValidRoute(const char* name);
  void GetAllRoutesFromPrefs(std::vector<std::string>& out);
  void UpdateRoutingStatus(const std::string& routingId, const std::string& headline, BOOL available);

  // The session flags the dispatcher keeps (under the object's own lock).
  void SetConnected(bool on) { m_bConnected = on; }
  void SetInitialLogonSucceed(bool on) { m_bInitialLogonSucceed = on; }
  void SetLogonComplete() { m_bLogonComplete = true; }

 private:
  friend class CZorOrderClientTestPeer;
  // One submission call reads the connection, the collections and the
  // login type, and keeps the message-pending flag.
  friend class OrderSubmission;
  friend class CZorAdminChannel;

  // The dispatcher's steps (queue thread).
  void ProcessInternal(ZORMessage& msg);
  void OnLogonAcknowledged(ZORMessage& msg);
  void OnLogonComplete(ZORMessage& msg);
  void OnDisconnection(ZORMessage& msg);
  void SetIntradayBorrow(ZORMessage& msg);
  void OnActivityMarker(ZORMessage& msg);
  void OnRoutingNotice(ZORMessage& msg);
  void LoadAccount(ZORMessage& msg);
  HRESULT SuspendOrSpin(BSTR orderNumber, bool suspend);

  // Connect's step: the connection thread, unless one runs.
  void StartConnectionThread();
  // The connection thread's work, and its end (under m_csCreate).
  void ConnectToServer();
  void EndConnectionThread();
  // Under m_csCreate, on the connection thread: whether a Connect came in
  // after this thread's attempt was called off, which it then serves.
  bool TakeConnectAgain();
  // Whether a tear-down on another thread called this thread's attempt off.
  bool IsAttemptCalledOff();
  // Takes the connection object out (under m_csConnection): the caller then
  // deletes it, unless it is still being started (null: its starter does).
  CClientImpl* DetachClient();
  // The collections of final construction, in order; the route collection.
  HRESULT CreateCollections();
  HRESULT CreateAccounts();
  void ReleaseAccounts();
  HRESULT CreateRoutes();
  HRESULT CreateOrderHistories();
  void ReleaseOrderHistories();
  HRESULT CreatePositions();
  HRESULT CreateOpenOrders();
  void ReleaseOpenOrders();
  void ReleasePositions();
  void ReadRegistrySettings();

  // Locks (see the header's note).
  CSection m_csConnection;
  CSection m_csAdmin;
  CSection m_csLog;
  CSection m_csRouting;
  CSection m_csCreate;

  // Under m_csConnection.
  CClientImpl* m_pClient = nullptr;
  std::string m_strUserName;
  std::string m_strPassword;  // 64 upper-case hexadecimal characters
  std::string m_strRemoteAddress;
  // Under m_csTarget, a lock of its own: the trading state reads the target
  // while it holds its own locks, which the connection's tear-down takes
  // under the connection lock.
  CSection m_csTarget;
  std::string m_strTarget;
  LONG m_lRemotePort = kDefaultPort;

  // Under m_csLog.
  FILE* m_pOrderLog = nullptr;
  bool m_bLogUnflushed = false;

  // Under m_csAdmin.
  AdminClient* m_pAdminClient = nullptr;
  std::unique_ptr<CZorAdminChannel> m_pAdminChannel;  // the trading state's admin slot

  // Under m_csRouting: route name -> available.
  std::map<std::string, BOOL> m_mapRoutingStatus;

  // Under m_csCreate: the running connection thread, the last one whose
  // attempt a tear-down on another thread called off (thread ids are never
  // reused), and a Connect that came in after that, for the running thread.
  HANDLE m_hCreateThread = nullptr;
  DWORD m_dwCreateThreadId = 0;
  DWORD m_dwCalledOffThreadId = 0;
  bool m_bConnectAgain = false;

  std::atomic<LONG> m_lHostId{-1};
  std::atomic<bool> m_bConnected{false};
  std::atomic<bool> m_bInitialLogonSucceed{false};
  std::atomic<bool> m_bConnectCalled{false};
  std::atomic<bool> m_bCheckPendingMsg{false};
  // An order went out and the server has not answered one since.
  std::atomic<bool> m_bMessagePending{false};
  std::atomic<bool> m_bLogonComplete{false};
  // Off until the first account has loaded its journal or activity: what
  // arrives before is nobody's live trading (no log line, sound or check).
  std::atomic<bool> m_bProcessingNewMsgs{false};
  std::atomic<bool> m_bLoggedInElsewhere{false};
  std::atomic<bool> m_bRoutingNotice{false};
  std::atomic<uint16_t> m_wServerMajor{0};
  std::atomic<uint16_t> m_wServerMinor{0};
  std::atomic<bool> m_bSilentMode{false};
  std::atomic<bool> m_bOnDemandMode{true};
  std::atomic<bool> m_bAPIEnabled{false};
  bool m_bAllowFXDayTIF = false;
  std::atomic<LONG> m_lLoginType{-1};
  std::atomic<ULONG> m_ulClientOptions{0};
  std::atomic<ULONG> m_ulTradePerms{0};
  std::atomic<int32_t> m_lEasternOffset{0};  // seconds, read at each Connect
  int m_nAcctHashSize = kDefaultAcctHashSize;

  IUnknown* m_pFTM = nullptr;
  CComPtr<IZorPrefs> m_spPrefs;
  CComPtr<IZorQuotes> m_spQuotes;
  CComPtr<IZorSounds> m_spSounds;

  // The collections, each held by one reference from final construction to
  // final release; those not built yet stay null.
  CZorAccounts* m_pAccounts = nullptr;
  CZorRoutes* m_pRoutes = nullptr;
  CZorPositions* m_pPositions = nullptr;
  CZorOpenOrders* m_pOpenOrders = nullptr;
  CZorOrderHistories* m_pOrderHistories = nullptr;
  CComPtr<IUnknown> m_unkAccounts, m_unkOpenOrders, m_unkRoutes, m_unkOrderHistories, m_unkPositions;

  CancelThrottle m_throttle{kCancelMapBuckets};

  // Written on the queue thread only, under m_csOrderMaps; read there
  // without it, elsewhere under it.
  CSection m_csOrderMaps;
  std::unordered_map<std::string, ZORMessage*> m_mapOrders;
  std::unordered_map<std::string, std::string> m_mapAliases;
  TradingState m_trading;

  DWORD m_dwTokenSeed = 0;
  std::atomic<uint32_t> m_ulUserTokenCounter{0};
  std::atomic<uint32_t> m_ulSubscribeCounter{0};

  std::atomic<bool> m_bFinalReleased{false};
};
