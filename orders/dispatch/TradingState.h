// The seams between the order client's dispatcher and the objects that hold
// the trading state: accounts, open orders, positions, order histories, the
// loading window, the administrative channel, the local API and the session
// manager's alerts. Each is a module-private interface with exactly the calls
// the dispatcher (and the connection and queue threads) make; the order
// client starts with do-nothing implementations (TradingState's defaults) and
// the objects that own each piece of state install themselves in its slot.
//
// Threads: slots are installed before messages flow (final construction, or a
// test before it queues anything) and read afterwards; every call below comes
// on the order module's queue thread unless its comment says otherwise. The
// implementations own their locks. The defaults are stateless and live for
// the module's life.
#pragma once
#include <cstdint>
#include <string>

#include "TZorPtr.h"
#include "ZORMessage.h"
#include "idl/zororders.h"
#include "win/wintypes.h"

class CZorOrderClient;
class IAdminDialogs;
template <class T>
class CProxy_IZorOrderClientEvents;

// One of the order client's open-order events (Fire_OnCancelPlaced, ...),
// which the open-order collection fires for the order a message concerns.
using FireOpenOrderEvent = void (CProxy_IZorOrderClientEvents<CZorOrderClient>::*)(IZorOpenOrder*);

// One account: stale test, journal, loading and activity dumps.
class ITradingAccount {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // The account's COM face (no reference added), for events and callers.
  virtual IZorAccount* GetZorAccount() = 0;
  // Its key: bank, branch, customer and account joined by ';'.
  virtual std::string GetSemiDelimited() = 0;
  // True when 1101 names a superseded activity request.
  virtual bool IsStaleMessage(const ZORMessage& msg) = 0;
  // True the first time the account is handed this execution id (1050), and
  // remembers it; false for activity it was handed before.
  virtual bool FirstApplication(const std::string& execId) = 0;
  virtual void JournalMessage(const ZORMessage& msg, const std::string& execId) = 0;
  virtual bool IsJournalLoading() = 0;
  virtual bool IsLoading() = 0;
  virtual void LoadJournal() = 0;
  virtual void RequestNewActivity() = 0;
  virtual void OnAccountUnavailable() = 0;
  virtual void OnBeginNewActivity(const ZORMessage& msg) = 0;
  virtual void OnEndNewActivity() = 0;

 protected:
  ~ITradingAccount() = default;
};
using TradingAccountPtr = TZorPtr<ITradingAccount>;

// The account collection (and its most-recently-used list).
class ITradingAccounts {
 public:
  // Null when no account has exactly that key.
  virtual TradingAccountPtr FindBySemiDelimited(const std::string& key) = 0;
  // By the four parts (absent ones empty); any thread (the local API's).
  virtual TradingAccountPtr Find(const std::string& bank, const std::string& branch, const std::string& customer,
                                 const std::string& account) = 0;
  virtual TradingAccountPtr DefaultAccount() = 0;
  // An account record of the account list: creates the account if new.
  virtual void Add(const ZORMessage& msg) = 0;
  virtual void BalanceUpdate(const ZORMessage& msg) = 0;
  // 23:50 Eastern time: every account closes its day's journal.
  virtual void EndAllJournaling() = 0;
  // Reloads every loaded account; route null: all routes.
  virtual void ReloadAllLoaded(const char* route) = 0;
  // The MRU interface's check of the saved account list.
  virtual void VerifySavedList() = 0;
  virtual int32_t GetCount() = 0;
  virtual void UpdateRoutingStatus(const std::string& routingId, bool available) = 0;
  // The connection is being destroyed (any thread DestroyClient runs on).
  virtual void EmptyMap() = 0;

 protected:
  ~ITradingAccounts() = default;
};

// The open-order collection.
class ITradingOpenOrders {
 public:
  virtual void SubmitOrder(const ZORMessage& msg) = 0;
  virtual void Acknowledge(const ZORMessage& msg) = 0;
  virtual void Exec(const ZORMessage& msg) = 0;
  virtual void OrderRemoval(const ZORMessage& msg) = 0;
  virtual void UpdatePrice(const ZORMessage& msg) = 0;
  // Records the message's status on its order and fires `fire` for it.
  virtual void UpdateCurrentStatus(const ZORMessage& msg, FireOpenOrderEvent fire) = 0;
  virtual void DeleteAllocLog() = 0;
  virtual void EmptyMap() = 0;

 protected:
  ~ITradingOpenOrders() = default;
};

class ITradingPositions {
 public:
  virtual void Update(const ZORMessage& msg) = 0;
  virtual void EmptyMap() = 0;

 protected:
  ~ITradingPositions() = default;
};

class ITradingHistories {
 public:
  virtual void AddEvent(const ZORMessage& msg) = 0;
  virtual void EmptyMap() = 0;

 protected:
  ~ITradingHistories() = default;
};

// The loading window. Any thread; off the queue thread a request is queued
// and shown by the dispatcher. timeoutMs -1: no time-out.
class ILoadingWindow {
 public:
  virtual void Show(const char* text, int32_t timeoutMs) = 0;
  virtual void ShowWithProgress(const char* text, int32_t lower, int32_t upper, int32_t pos, int32_t timeoutMs) = 0;
  virtual void Hide() = 0;
  // Queue thread only.
  virtual void UpdateProgress(int32_t pos) = 0;

 protected:
  ~ILoadingWindow() = default;
};

// The administrative channel. CreateAdminChannel runs on the connection
// thread or the queue thread, CloseAdminChannel wherever the connection is
// destroyed.
class IAdminChannel {
 public:
  // 1 when the channel's login line was sent, 0 otherwise.
  virtual int CreateAdminChannel() = 0;
  virtual void CheckAdminChannelNonAdmin() = 0;
  virtual void CloseAdminChannel() = 0;
  // The queue thread's heartbeat tick (the caller holds the admin lock).
  virtual void SendHeartbeat() = 0;

 protected:
  ~IAdminChannel() = default;
};

// The local API client's copy of every processed message.
class ILocalApi {
 public:
  virtual void CacheAndSendApiMessage(ZORMessage& msg) = 0;

 protected:
  ~ILocalApi() = default;
};

// The session manager's alert collection.
class ISessionAlerts {
 public:
  virtual void AddAlert(const std::string& text, LONG event, LONG severity) = 0;

 protected:
  ~ISessionAlerts() = default;
};

// The slots, each non-null: a default until its owner installs itself.
struct TradingState {
  TradingState();
  // Puts every slot back to its default.
  void Reset();

  ITradingAccounts* accounts;
  ITradingOpenOrders* openOrders;
  ITradingPositions* positions;
  ITradingHistories* histories;
  // Default: the module's loading window (CLoadingAcctsDlg).
  ILoadingWindow* loading;
  IAdminChannel* admin;
  // Default: the dialog windows (AdminDialogs.h).
  IAdminDialogs* adminDialogs;
  // Default: the order client's own CacheAndSendApiMessage (the connection's).
  ILocalApi* api;
  // Default: the alerts of the process's session manager.
  ISessionAlerts* alerts;
};
