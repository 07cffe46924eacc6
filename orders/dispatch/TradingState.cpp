// The default of each trading-state slot: nothing happens until the object
// that owns that state installs itself, except the loading window (the
// module's one), the local API's copy (the connection's) and the alerts (the
// session manager's), which exist already.
#include "TradingState.h"

#include "AdminDialogs.h"
#include "CLoadingAcctsDlg.h"
#include "CZorOrderClient.h"
#include "com/atlbase.h"
#include "com/bstr.h"
#include "idl/zorcom.h"

namespace {

class NoAccounts final : public ITradingAccounts {
 public:
  TradingAccountPtr FindBySemiDelimited(const std::string&) override { return {}; }
  TradingAccountPtr Find(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  TradingAccountPtr DefaultAccount() override { return {}; }
  void Add(const ZORMessage&) override {}
  void BalanceUpdate(const ZORMessage&) override {}
  void EndAllJournaling() override {}
  void ReloadAllLoaded(const char*) override {}
  void VerifySavedList() override {}
  int32_t GetCount() override { return 0; }
  void UpdateRoutingStatus(const std::string&, bool) override {}
  void EmptyMap() override {}
};

// Order messages that arrive while this default is in place are dropped, not queued for the object
// installed later.
class NoOpenOrders final : public ITradingOpenOrders {
 public:
  void SubmitOrder(const ZORMessage&) override {}
  void Acknowledge(const ZORMessage&) override {}
  void Exec(const ZORMessage&) override {}
  void OrderRemoval(const ZORMessage&) override {}
  void UpdatePrice(const ZORMessage&) override {}
  void UpdateCurrentStatus(const ZORMessage&, FireOpenOrderEvent) override {}
  void DeleteAllocLog() override {}
  void EmptyMap() override {}
};

class NoPositions final : public ITradingPositions {
 public:
  void Update(const ZORMessage&) override {}
  void EmptyMap() override {}
};

class NoHistories final : public ITradingHistories {
 public:
  void AddEvent(const ZORMessage&) override {}
  void EmptyMap() override {}
};

// Reports 0 for channel creation and ignores the heartbeat, so the connection can call these
// without first asking whether an admin channel exists.
class NoAdminChannel final : public IAdminChannel {
 public:
  int CreateAdminChannel() override { return 0; }
  void CheckAdminChannelNonAdmin() override {}
  void CloseAdminChannel() override {}
  void SendHeartbeat() override {}
};

// Holds no client itself but loads the global pointer on each call, so it follows whichever
// connection is current. The pointer is loaded once for both test and use; without a client the
// message is dropped.
class ConnectionApi final : public ILocalApi {
 public:
  void CacheAndSendApiMessage(ZORMessage& msg) override {
    if (CZorOrderClient* client = g_pOrderClient.load()) client->CacheAndSendApiMessage(msg);
  }
};

// The session manager is the process's single instance: creating it hands
// out the one that runs. A failure leaves the alert out.
class SessionManagerAlerts final : public ISessionAlerts {
 public:
  void AddAlert(const std::string& text, LONG event, LONG severity) override {
    CComPtr<IZorComMgr> manager;
    // Each step that fails ends the call quietly, since AddAlert has no result to report through.
    // The smart pointers release whatever was obtained up to then.
    if (FAILED(manager.CoCreateInstance(CLSID_ZorComMgr)) || !manager) return;
    CComPtr<IZorAlerts> alerts;
    if (FAILED(manager->get_Alerts(&alerts)) || !alerts) return;
    CComPtr<IZorAlertsPriv> priv;
    if (FAILED(alerts.QueryInterface(&priv)) || !priv) return;
    CComBSTR bstr(text.c_str());
    priv->AddAlert(bstr, event, severity, 0);
  }
};

// One shared instance per default. They carry no data, so several TradingState objects can point
// at the same ones, and having static lifetime they must never be deleted through a slot.
NoAccounts g_noAccounts;
NoOpenOrders g_noOpenOrders;
NoPositions g_noPositions;
NoHistories g_noHistories;
NoAdminChannel g_noAdmin;
ConnectionApi g_connectionApi;
SessionManagerAlerts g_sessionAlerts;

}  // namespace

// Filling the slots at construction means users such as UpdateRoutingStatus can call through them
// without a null check.
TradingState::TradingState() { Reset(); }

// Also serves to drop installed objects again: the slots are only repointed, and the previous
// objects are neither cleared nor destroyed, so their owners remain responsible for them. A slot
// added to TradingState needs its default here too, or it would start without one.
void TradingState::Reset() {
  accounts = &g_noAccounts;
  openOrders = &g_noOpenOrders;
  positions = &g_noPositions;
  histories = &g_noHistories;
  loading = &CLoadingAcctsDlg::Seam();
  admin = &g_noAdmin;
  adminDialogs = WindowAdminDialogs();
  api = &g_connectionApi;
  alerts = &g_sessionAlerts;
}
