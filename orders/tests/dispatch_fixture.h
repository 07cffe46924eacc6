// A real order client whose trading state, events, sounds and quote server
// are recording doubles writing into one journal. The test thread stands in
// for the queue thread: the client's own queue thread is stopped, so every
// message the test hands to ProcessMessage is handled there and then, and
// the timers run on a manual clock that only the test moves.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CLock.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "com/atlbstr.h"
#include "dispatch_recorder.h"
#include "order_state_fixture.h"
#include "win/timer_clock.h"

namespace dispatchtest {

// Sounds into the journal ("sound 3").
class JournalSounds final : public zortest::UnknownFake<IZorSounds> {
 public:
  explicit JournalSounds(Journal& journal)
      : UnknownFake(zortest::FakeLife::kOwnedByTest, {IID_IZorSounds}), m_journal(journal) {}
  HRESULT Serialize(VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_Enabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_Enabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT Play(enumSound n, VARIANT_BOOL* played) override {
    m_journal.Add("sound " + std::to_string(static_cast<int>(n)));
    if (played) *played = VARIANT_TRUE;
    return S_OK;
  }

 private:
  Journal& m_journal;
};

// A quote server with its private interface: borrow values and the cached
// level-2 size go into or come from the journal's test.
class JournalQuotes final : public zortest::DispatchFake<IZorQuotes>, public IZorQuotesPriv {
 public:
  explicit JournalQuotes(Journal& journal)
      : DispatchFake(zortest::FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorQuotes}), m_journal(journal) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IZorQuotesPriv) {
      if (!privAnswered) {
        *ppv = nullptr;
        return E_NOINTERFACE;
      }
      *ppv = static_cast<IZorQuotesPriv*>(this);
      AddRef();
      return S_OK;
    }
    return DispatchFake::QueryInterface(riid, ppv);
  }
  ULONG AddRef() override { return DispatchFake::AddRef(); }
  ULONG Release() override { return DispatchFake::Release(); }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  HRESULT Connect(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT AdviseSymbol(IZorQuotesNotify*, BSTR, LONG) override { return E_NOTIMPL; }
  HRESULT UnadviseSymbol(IZorQuotesNotify*, BSTR, LONG) override { return E_NOTIMPL; }
  HRESULT UnadviseAll(IZorQuotesNotify*) override { return E_NOTIMPL; }
  HRESULT Disconnect() override { return E_NOTIMPL; }
  HRESULT GetQuoteSnapshot(BSTR, QUOTERECORD*) override { return E_NOTIMPL; }
  HRESULT GetConnectionState(enumConnectionState*) override { return E_NOTIMPL; }
  HRESULT GetOptionsSnapshot(BSTR, OPTIONSRECORD*) override { return E_NOTIMPL; }
  HRESULT GetCachedAggregateLevel2Size(BSTR symbol, double price, enumMarketSide side, LONG* size) override {
    m_journal.Add("quotes.Level2Size " + ZorUtf8FromBstr(symbol) + " " + std::to_string(price) + " " +
                  std::to_string(static_cast<int>(side)));
    *size = level2Size;
    return S_OK;
  }
  HRESULT WaitQuoteSnapshot(BSTR, LONG, QUOTERECORD*) override { return E_NOTIMPL; }
  HRESULT GetRemoteAddress(BSTR*) override { return E_NOTIMPL; }

  HRESULT SetIntradayBorrow(BSTR symbol, double value) override {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    m_journal.Add("quotes.SetIntradayBorrow " + ZorUtf8FromBstr(symbol) + " " + text);
    return S_OK;
  }
  HRESULT put_RemoteAddress(BSTR) override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT put_Password(BSTR) override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT put_UserName(BSTR) override { return E_NOTIMPL; }

  LONG level2Size = 0;
  bool privAnswered = true;

 private:
  Journal& m_journal;
};

}  // namespace dispatchtest

// What a test reads of the client's per-order cache.
class CZorOrderClientTestPeer {
 public:
  static const ZORMessage* CachedOrder(CZorOrderClient& client, const std::string& number) {
    auto found = client.m_mapOrders.find(number);
    return found == client.m_mapOrders.end() ? nullptr : found->second;
  }
  static size_t CachedOrders(CZorOrderClient& client) { return client.m_mapOrders.size(); }
  static size_t Aliases(CZorOrderClient& client) { return client.m_mapAliases.size(); }
  // Makes the client believe a connection thread runs (or no longer), so
  // that Connect starts none.
  static void SetConnectionThread(CZorOrderClient& client, HANDLE thread) {
    CLock lock(client.m_csCreate, TRUE);
    client.m_hCreateThread = thread;
    client.m_dwCreateThreadId = thread ? 1 : 0;
  }
  // What Connect reads from the preferences: local time to Eastern time.
  static void SetEasternOffset(CZorOrderClient& client, int32_t seconds) { client.m_lEasternOffset = seconds; }
  static std::pair<uint16_t, uint16_t> ServerVersion(CZorOrderClient& client) {
    return {client.m_wServerMajor.load(), client.m_wServerMinor.load()};
  }
};

namespace dispatchtest {

using Lines = std::vector<std::string>;

using orderstatetest::Msg;

class DispatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(orderstatetest::StartStoppedClient(clock, client));
    state.InstallInto(client->Trading());
    ASSERT_EQ(client->SetSounds(&sounds), S_OK);
    ASSERT_EQ(client->SetQuotes(static_cast<IZorQuotes*>(&quotes)), S_OK);
    ASSERT_EQ(events.sink.DispEventAdvise(client->GetUnknown()), S_OK);
  }
  void TearDown() override {
    events.sink.DispEventUnadvise(client->GetUnknown());
    client->Trading().Reset();
    client->KillPendingCreatClient();
    client->DestroyClient(FALSE);  // what the stopped queue thread's quit would do
    client->Release();
    ZorSetClock(nullptr);
    SetTimerClock(nullptr);
    CoUninitialize();
  }

  void Process(const std::string& native) {
    ZORMessage msg = Msg(native);
    client->ProcessMessage(msg);
  }
  // The account list's end: the logon is complete, so logs and sounds run.
  void CompleteLogon() {
    Process("B|1012=CLIENTLOADED");
    journal.Take();
  }
  // Whether the delayed reconnect is armed for `ms` from now (no wait: the
  // dispatcher arms it before it returns).
  bool ReconnectArmedFor(uint64_t ms) {
    const uint64_t due = clock->NowMs() + ms;
    return clock->WaitForArmed([due](uint64_t at) { return at == due; }, std::chrono::milliseconds(0)).has_value();
  }

  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
  Journal journal;
  RecordingState state{journal};
  RecordingEvents events{journal};
  JournalSounds sounds{journal};
  JournalQuotes quotes{journal};
  CComObject<CZorOrderClient>* client = nullptr;
};

}  // namespace dispatchtest
