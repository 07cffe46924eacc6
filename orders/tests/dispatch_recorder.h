// Recording doubles of the order client's trading-state seams and of its
// events: every call lands as one line in a shared, locked journal, so a test
// reads what the dispatcher did, in order ("orders.Acknowledge 1010=ORD1").
// Accounts are made by the test (AddAccount) and found by their exact key.
#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "COrdersSink2.h"
#include "CZorOrderClient.h"
#include "TradingState.h"
#include <zortest/fake_event_objects.h>

namespace dispatchtest {

class Journal {
 public:
  void Add(std::string line) {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_lines.push_back(std::move(line));
    }
    m_added.notify_all();
  }
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> guard(m_lock);
    return std::exchange(m_lines, {});
  }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
  }
  bool Contains(const std::string& line, size_t times = 1) {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<size_t>(std::count(m_lines.begin(), m_lines.end(), line)) >= times;
  }
  // Waits (at most 10 s) until `line` has been recorded `times` times.
  bool WaitFor(const std::string& line, size_t times = 1) {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_added.wait_for(guard, std::chrono::seconds(10), [&] {
      size_t n = 0;
      for (const std::string& l : m_lines) n += l == line;
      return n >= times;
    });
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_added;
  std::vector<std::string> m_lines;
};

// "name" and the message's order number when it has one.
inline std::string Line(const char* name, const ZORMessage& msg) {
  std::string line = name;
  std::string number;
  if (msg.GetMessageField(1010, number)) line += " 1010=" + number;
  return line;
}

// The account's COM face, owned by its recording account.
class AccountFace final : public zortest::InterfaceStub<IZorAccount> {
 public:
  AccountFace() : InterfaceStub(zortest::FakeLife::kOwnedByTest, {IID_IDispatch}) {}
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

class RecordingAccount final : public ITradingAccount {
 public:
  RecordingAccount(Journal& journal, std::string key) : m_journal(journal), m_key(std::move(key)) {}
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  IZorAccount* GetZorAccount() override { return &face; }
  std::string GetSemiDelimited() override { return m_key; }
  bool IsStaleMessage(const ZORMessage& msg) override {
    std::string id;
    return msg.GetMessageField(1101, id) && !id.empty() && id != subscription;
  }
  bool FirstApplication(const std::string& execId) override { return applied.insert(execId).second; }
  void JournalMessage(const ZORMessage& msg, const std::string& execId) override {
    m_journal.Add(Line(("account.JournalMessage " + execId).c_str(), msg));
  }
  bool IsJournalLoading() override { return journalLoading; }
  bool IsLoading() override { return loading; }
  void LoadJournal() override { m_journal.Add("account.LoadJournal " + m_key); }
  void RequestNewActivity() override { m_journal.Add("account.RequestNewActivity " + m_key); }
  void OnAccountUnavailable() override { m_journal.Add("account.OnAccountUnavailable " + m_key); }
  void OnBeginNewActivity(const ZORMessage&) override { m_journal.Add("account.OnBeginNewActivity " + m_key); }
  void OnEndNewActivity() override { m_journal.Add("account.OnEndNewActivity " + m_key); }

  std::atomic<ULONG> refs{0};
  std::string subscription;  // the current activity request's id
  std::set<std::string> applied;  // the execution ids handed on so far
  bool journalLoading = false, loading = false;
  AccountFace face;

 private:
  Journal& m_journal;
  const std::string m_key;
};

// Every seam of TradingState in one object.
class RecordingState final : public ITradingAccounts,
                             public ITradingOpenOrders,
                             public ITradingPositions,
                             public ITradingHistories,
                             public ILoadingWindow,
                             public IAdminChannel,
                             public ILocalApi,
                             public ISessionAlerts {
 public:
  explicit RecordingState(Journal& journal) : m_journal(journal) {}
  void InstallInto(TradingState& state) {
    state.accounts = this;
    state.openOrders = this;
    state.positions = this;
    state.histories = this;
    state.loading = this;
    state.admin = this;
    state.api = this;
    state.alerts = this;
  }
  RecordingAccount& AddAccount(const std::string& key) {
    return *m_accounts.emplace(key, std::make_unique<RecordingAccount>(m_journal, key)).first->second;
  }

  // ITradingAccounts
  TradingAccountPtr FindBySemiDelimited(const std::string& key) override {
    auto found = m_accounts.find(key);
    return found == m_accounts.end() ? nullptr : found->second.get();
  }
  TradingAccountPtr Find(const std::string& bank, const std::string& branch, const std::string& customer,
                         const std::string& account) override {
    return FindBySemiDelimited(bank + ";" + branch + ";" + customer + ";" + account);
  }
  TradingAccountPtr DefaultAccount() override { return FindBySemiDelimited(defaultAccount); }
  void Add(const ZORMessage& msg) override { m_journal.Add("accounts.Add " + Text(msg, 1012)); }
  void BalanceUpdate(const ZORMessage& msg) override { m_journal.Add("accounts.BalanceUpdate " + Text(msg, 1012)); }
  void EndAllJournaling() override { m_journal.Add("accounts.EndAllJournaling"); }
  void ReloadAllLoaded(const char* route) override {
    m_journal.Add(std::string("accounts.ReloadAllLoaded ") + (route ? route : "(all)"));
  }
  void VerifySavedList() override { m_journal.Add("accounts.VerifySavedList"); }
  int32_t GetCount() override { return static_cast<int32_t>(m_accounts.size()); }
  void UpdateRoutingStatus(const std::string& routingId, bool available) override {
    m_journal.Add("accounts.UpdateRoutingStatus " + routingId + (available ? " 1" : " 0"));
  }
  void EmptyMap() override { m_journal.Add("EmptyMap"); }

  // ITradingOpenOrders
  void SubmitOrder(const ZORMessage& msg) override { m_journal.Add(Line("orders.SubmitOrder", msg)); }
  void Acknowledge(const ZORMessage& msg) override { m_journal.Add(Line("orders.Acknowledge", msg)); }
  void Exec(const ZORMessage& msg) override { m_journal.Add(Line("orders.Exec", msg)); }
  void OrderRemoval(const ZORMessage& msg) override { m_journal.Add(Line("orders.OrderRemoval", msg)); }
  void UpdatePrice(const ZORMessage& msg) override { m_journal.Add(Line("orders.UpdatePrice", msg)); }
  void UpdateCurrentStatus(const ZORMessage& msg, FireOpenOrderEvent fire) override {
    const char* name = fire == &CZorOrderClient::Fire_OnCancelPlaced     ? "OnCancelPlaced"
                       : fire == &CZorOrderClient::Fire_OnCancelRejected  ? "OnCancelRejected"
                       : fire == &CZorOrderClient::Fire_OnReplacePlaced   ? "OnReplacePlaced"
                       : fire == &CZorOrderClient::Fire_OnReplaceRejected ? "OnReplaceRejected"
                                                                          : "?";
    m_journal.Add(Line((std::string("orders.UpdateCurrentStatus ") + name).c_str(), msg));
  }
  void DeleteAllocLog() override { m_journal.Add("orders.DeleteAllocLog"); }

  // ITradingPositions
  void Update(const ZORMessage& msg) override { m_journal.Add("positions.Update " + Text(msg, 1003)); }

  // ITradingHistories
  void AddEvent(const ZORMessage& msg) override {
    m_journal.Add(Line(("history.AddEvent " + Text(msg, 9996)).c_str(), msg));
    lastHistory = msg;
  }

  // ILoadingWindow
  void Show(const char* text, int32_t timeoutMs) override {
    m_journal.Add(std::string("loading.Show ") + (text ? text : "(null)") + " " + std::to_string(timeoutMs));
  }
  void ShowWithProgress(const char* text, int32_t lower, int32_t upper, int32_t pos, int32_t timeoutMs) override {
    m_journal.Add(std::string("loading.ShowWithProgress ") + (text ? text : "(null)") + " " + std::to_string(lower) +
                  " " + std::to_string(upper) + " " + std::to_string(pos) + " " + std::to_string(timeoutMs));
  }
  void Hide() override { m_journal.Add("loading.Hide"); }
  void UpdateProgress(int32_t pos) override { m_journal.Add("loading.UpdateProgress " + std::to_string(pos)); }

  // IAdminChannel
  int CreateAdminChannel() override {
    m_journal.Add("admin.CreateAdminChannel");
    return adminChannelOpens;
  }
  void CheckAdminChannelNonAdmin() override { m_journal.Add("admin.CheckAdminChannelNonAdmin"); }
  void CloseAdminChannel() override { m_journal.Add("admin.CloseAdminChannel"); }
  void SendHeartbeat() override { m_journal.Add("admin.SendHeartbeat"); }

  // ILocalApi
  void CacheAndSendApiMessage(ZORMessage& msg) override {
    m_journal.Add(Line((std::string("api ") + msg.GetMessageType()).c_str(), msg));
  }

  // ISessionAlerts
  void AddAlert(const std::string& text, LONG event, LONG severity) override {
    m_journal.Add("alert " + text + " " + std::to_string(event) + " " + std::to_string(severity));
  }

  std::string defaultAccount;
  int adminChannelOpens = 1;
  ZORMessage lastHistory;

 private:
  static std::string Text(const ZORMessage& msg, int32_t fid) {
    std::string out;
    msg.GetMessageField(fid, out);
    return out;
  }
  Journal& m_journal;
  std::map<std::string, std::unique_ptr<RecordingAccount>> m_accounts;
};

// The order client's events, as journal lines ("event OnClose").
class RecordingEvents : public OrderClientEvents {
 public:
  explicit RecordingEvents(Journal& journal) : m_journal(journal), sink(this, TRUE) {}
  void OrderClient_OnConnect(LONG) override { m_journal.Add("event OnConnect"); }
  void OrderClient_OnClose(LONG) override {
    m_journal.Add("event OnClose");
    if (onClose) onClose();
  }
  void OrderClient_OnLogonSucceed() override { m_journal.Add("event OnLogonSucceed"); }
  void OrderClient_OnAccountLoading(IZorAccount*) override { m_journal.Add("event OnAccountLoading"); }

  std::function<void()> onClose;

 private:
  Journal& m_journal;

 public:
  COrdersSink2<RecordingEvents> sink;
};

}  // namespace dispatchtest
