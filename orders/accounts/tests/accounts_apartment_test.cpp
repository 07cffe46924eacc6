// Account events reach a sink in a single-threaded apartment whose thread,
// at the moment the queue thread fires, is waiting for the account
// collection's lock: the collection never holds its lock while an event
// runs, so that thread gets the lock, goes back to pumping and receives the
// event. A free-threaded observer advised first runs on the queue thread
// inside the firing: it lets the apartment thread reach for the lock and
// waits until it had it.
#include <gtest/gtest.h>

#include <zortest/event.h>
#include <zortest/signal.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "accounts_fixture.h"

namespace accountstest {
namespace {

using zortest::Event;

struct Handshake {
  Event go;       // the observer is inside the firing
  Event gotLock;  // the apartment thread had the collection's lock
  Event received; // the apartment's sink received the event
  Event observed; // the observer is done; lockFree tells what it saw
  std::atomic<bool> lockFree{false};
};

// Runs on the queue thread, before the apartment's sink.
class Observer : public OrderClientEvents {
 public:
  explicit Observer(Journal& journal) : m_journal(journal), sink(this, TRUE) {}
  void Arm(const char* name, Handshake* handshake) {
    m_handshake = handshake;
    m_armed = name;
  }
  void OrderClient_OnBalanceUpdate(IZorAccount* a) override { Seen("OnBalanceUpdate", a); }
  void OrderClient_OnDefaultAccountChanged(IZorAccount* a) override { Seen("OnDefaultAccountChanged", a); }
  void OrderClient_OnAccountLoading(IZorAccount* a) override { Seen("OnAccountLoading", a); }
  void OrderClient_OnAccountLoaded(IZorAccount* a) override { Seen("OnAccountLoaded", a); }

 private:
  void Seen(const char* name, IZorAccount* a) {
    m_journal.Add(std::string(name) + " " + KeyOf(a));
    const char* armed = m_armed.load();
    if (!armed || std::strcmp(armed, name) != 0) return;
    m_armed = nullptr;
    m_handshake->go.Set();
    m_handshake->lockFree = m_handshake->gotLock.Wait(Event::kBound);
    m_handshake->observed.Set();
  }
  Journal& m_journal;
  std::atomic<const char*> m_armed{nullptr};
  Handshake* m_handshake = nullptr;

 public:
  COrdersSink2<Observer> sink;
};

// Lives in the apartment thread.
class ApartmentSink : public OrderClientEvents {
 public:
  ApartmentSink(const char* name, Handshake& handshake) : m_name(name), m_handshake(handshake), sink(this, FALSE) {}
  void OrderClient_OnBalanceUpdate(IZorAccount*) override { Seen("OnBalanceUpdate"); }
  void OrderClient_OnDefaultAccountChanged(IZorAccount*) override { Seen("OnDefaultAccountChanged"); }
  void OrderClient_OnAccountLoaded(IZorAccount*) override { Seen("OnAccountLoaded"); }

 private:
  void Seen(const char* name) {
    if (std::strcmp(name, m_name) == 0) m_handshake.received.Set();
  }
  const char* m_name;
  Handshake& m_handshake;

 public:
  COrdersSink2<ApartmentSink> sink;
};

class AccountEventsAcrossApartments : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    ITradingAccounts* real = client->Trading().accounts;
    state.InstallInto(client->Trading());
    client->Trading().accounts = real;
    CComPtr<IZorAccounts> face;
    ASSERT_EQ(client->get_Accounts(&face), S_OK);
    accounts = static_cast<CZorAccounts*>(face.p);
    ASSERT_EQ(observer.sink.DispEventAdvise(client->GetUnknown()), S_OK);
  }
  void TearDown() override {
    observer.sink.DispEventUnadvise(client->GetUnknown());
    // The queue thread ends before the recording state goes: a batch it is
    // still running holds the client.
    theApp.EndProcessMessages();
    client->Release();
    theApp.EmptyQueues();
    CoUninitialize();
  }

  // Fires `name` by queuing `trigger` while an apartment thread reaches for
  // the collection's lock inside the firing; true when the apartment's sink
  // received it.
  bool FireAcrossApartment(const char* name, const ZORMessage& trigger) {
    Handshake handshake;
    Event advised;
    std::atomic<bool> hadItem{false};
    std::thread apartment([&] {
      EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
      {
        ApartmentSink sink(name, handshake);
        EXPECT_EQ(sink.sink.DispEventAdvise(client->GetUnknown()), S_OK);
        advised.Set();
        DWORD index = 0;
        CoWaitForMultipleHandles(0, Event::kBound, 1, &handshake.go.h, &index);
        CComPtr<IZorAccount> first;
        hadItem = accounts->get_Item(0, &first) == S_OK;  // takes the collection's lock
        handshake.gotLock.Set();
        CoWaitForMultipleHandles(0, Event::kBound, 1, &handshake.received.h, &index);
        sink.sink.DispEventUnadvise(client->GetUnknown());
      }
      CoUninitialize();
    });
    EXPECT_TRUE(advised.Wait());
    observer.Arm(name, &handshake);
    AddMsgToQueue(trigger);
    const bool received = handshake.received.Wait();
    apartment.join();
    EXPECT_TRUE(hadItem.load());
    EXPECT_TRUE(handshake.observed.Wait()) << name << " was not fired";
    EXPECT_TRUE(handshake.lockFree.load()) << "the collection's lock was held while " << name << " fired";
    return received;
  }

  Journal journal;
  RecordingState state{journal};
  Observer observer{journal};
  CComObject<CZorOrderClient>* client = nullptr;
  CZorAccounts* accounts = nullptr;
};

TEST_F(AccountEventsAcrossApartments, ASinkWaitingOnTheCollectionsLockStillReceivesEachEvent) {
  for (const char* key : {"S;S;S;1", "S;S;S;2"}) AddMsgToQueue(Message('B', key));
  ASSERT_TRUE(zortest::WaitUntil([&] { return client->Trading().accounts->GetCount() == 2; }));

  // The end of the account list makes the recent list's head the default.
  EXPECT_TRUE(FireAcrossApartment("OnDefaultAccountChanged", Message('B', "CLIENTLOADED")));

  TZorPtr<CZorAccount> second = accounts->FindBySemiDelimited("S;S;S;2");
  ASSERT_TRUE(second);
  second->Load();
  ASSERT_TRUE(journal.WaitFor("OnAccountLoading S;S;S;2"));
  ZORMessage end = Message('M', "S;S;S;2");
  end.SetMessageField(1011, "END");
  EXPECT_TRUE(FireAcrossApartment("OnAccountLoaded", end));

  EXPECT_TRUE(FireAcrossApartment("OnBalanceUpdate", Message('B', "S;S;S;2", {{5018, 10}})));
}

}  // namespace
}  // namespace accountstest
