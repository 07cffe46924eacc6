// A real order client with its real account collection, whose other trading
// state (loading window, local API, positions ...) records into a journal,
// as do the account events, each with the account's key. The test thread
// stands in for the queue thread: the client's own is stopped, and
// Drain() hands what was queued to ProcessMessage.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CZorAccounts.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "com/atlbstr.h"
#include "dispatch_recorder.h"
#include "zorcommon/CRegistry.h"

namespace accountstest {

using dispatchtest::Journal;
using dispatchtest::RecordingState;

inline std::string KeyOf(IZorAccount* account) {
  if (!account) return "(none)";
  CComBSTR key;
  account->get_SemiDelimited(&key);
  return ZorUtf8FromBstr(key);
}

// The account events as "OnAccountLoaded 1;2;3;4" (the receiving sink has
// no entry for OnAccountUnavailable).
class AccountEvents : public OrderClientEvents {
 public:
  AccountEvents(Journal& journal, BOOL freeThreaded = TRUE) : m_journal(journal), sink(this, freeThreaded) {}
  void OrderClient_OnBalanceUpdate(IZorAccount* a) override { Add("OnBalanceUpdate", a); }
  void OrderClient_OnDefaultAccountChanged(IZorAccount* a) override { Add("OnDefaultAccountChanged", a); }
  void OrderClient_OnAccountLoading(IZorAccount* a) override { Add("OnAccountLoading", a); }
  void OrderClient_OnAccountLoaded(IZorAccount* a) override { Add("OnAccountLoaded", a); }

 private:
  void Add(const char* name, IZorAccount* account) { m_journal.Add(std::string(name) + " " + KeyOf(account)); }
  Journal& m_journal;

 public:
  COrdersSink2<AccountEvents> sink;
};

using Field = std::pair<int32_t, double>;

// A message of that type for the key, with numeric fields.
inline ZORMessage Message(char type, const std::string& key, std::initializer_list<Field> fields = {}) {
  ZORMessage msg;
  msg.SetMessageType(type);
  msg.SetMessageField(1012, key.c_str());
  for (const Field& f : fields) {
    if (f.second == static_cast<int32_t>(f.second) && f.first != 5029)
      msg.SetMessageField(f.first, static_cast<int32_t>(f.second));
    else
      msg.SetMessageField(f.first, f.second);
  }
  return msg;
}

class AccountsFixture : public ::testing::Test {
 protected:
  // Registry values the client reads at its construction.
  virtual void BeforeClient() {}

  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    BeforeClient();
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    theApp.EndProcessMessages();
    ITradingAccounts* real = client->Trading().accounts;
    state.InstallInto(client->Trading());
    client->Trading().accounts = real;
    CComPtr<IZorAccounts> face;
    ASSERT_EQ(client->get_Accounts(&face), S_OK);
    ASSERT_TRUE(face);
    accounts = static_cast<CZorAccounts*>(face.p);
    ASSERT_EQ(events.sink.DispEventAdvise(client->GetUnknown()), S_OK);
  }
  void TearDown() override {
    events.sink.DispEventUnadvise(client->GetUnknown());
    client->KillPendingCreatClient();
    client->DestroyClient(FALSE);
    client->Trading().Reset();
    client->Release();
    theApp.EmptyQueues();
    CoUninitialize();
  }

  void Process(ZORMessage msg) { client->ProcessMessage(msg); }
  // A balance message of the account list (adds the account first).
  void AddAccount(const std::string& key, std::initializer_list<Field> fields = {}) {
    Process(Message('B', key, fields));
  }
  void EndAccountList() { Process(Message('B', "CLIENTLOADED")); }
  // Runs what was queued, as the queue thread would; the number run.
  int Drain() {
    int n = 0;
    while (ZORMessage* next = theApp.GetNextMessage()) {
      std::unique_ptr<ZORMessage> owned(next);
      client->ProcessMessage(*owned);
      ++n;
    }
    return n;
  }
  CZorAccount& Account(const std::string& key) {
    TZorPtr<CZorAccount> found = accounts->FindBySemiDelimited(key);
    EXPECT_TRUE(found) << key;
    return *found;  // the collection keeps it
  }
  // An 'M' activity marker for the account.
  void Marker(const std::string& key, const char* text, std::initializer_list<Field> fields = {}) {
    ZORMessage msg = Message('M', key, fields);
    if (text) msg.SetMessageField(1011, text);
    Process(msg);
  }
  // Brings the account through load and activity to loaded.
  void LoadFully(const std::string& key) {
    Account(key).Load();
    Drain();
    Marker(key, "BEGIN");
    Marker(key, "END");
  }

  Journal journal;
  RecordingState state{journal};
  AccountEvents events{journal};
  CComObject<CZorOrderClient>* client = nullptr;
  CZorAccounts* accounts = nullptr;  // the client holds it
};

}  // namespace accountstest

namespace accountstest {

// Journals that record what the accounts ask of them; each account's last
// execution id is `lastExecId`.
class RecordingJournals final : public IAccountJournals {
 public:
  explicit RecordingJournals(Journal& journal, int32_t lastExecId = 0) : m_journal(journal), m_last(lastExecId) {}
  std::unique_ptr<IAccountJournal> MakeJournal(CZorAccount& account) override {
    return std::make_unique<One>(m_journal, account, m_last);
  }
  void DeleteStaleJournalFiles() override { m_journal.Add("journals.DeleteStaleJournalFiles"); }

 private:
  class One final : public IAccountJournal {
   public:
    One(Journal& journal, CZorAccount& account, int32_t last) : m_journal(journal), m_account(account), m_last(last) {}
    void JournalMessage(const ZORMessage&, const std::string& execId) override {
      m_journal.Add("journal.Message " + m_account.Key() + " " + execId);
    }
    void LoadJournal() override { m_journal.Add("journal.Load " + m_account.Key()); }
    bool IsJournalLoading() override { return false; }
    void CloseJournal() override { m_journal.Add("journal.Close " + m_account.Key()); }
    int32_t LastExecId() override { return m_last; }

   private:
    Journal& m_journal;
    CZorAccount& m_account;
    const int32_t m_last;
  };
  Journal& m_journal;
  const int32_t m_last;
};

}  // namespace accountstest
