// An inbound execution report of the order server on its way to the open
// orders, each measured beside its floor in the same program:
// - per message: the FIX bytes parsed into a message (the receive path's
//   parse) and dispatched (account, journal, normalisation, the per-order
//   cache, the dispatch table) to the open orders' Exec, beside the parse
//   floor (one memchr pass over the bytes reading each key) and one virtual
//   call of the same handler;
// - per message through the real handlers: the same, with the client's own
//   accounts (the account loaded), open orders, positions, histories,
//   journal, order log and trades log of a session logged on, in a folder
//   and registry of its own, each report a new execution id (so none is
//   dropped as already applied), beside the same floor;
// - through the queue thread: messages per second from AddMsgToQueue to the
//   handler, beside a bare hand-over of heap copies of the same message
//   through a locked deque to a thread that calls the handler. The queue
//   thread pauses 30 ms after each batch of 201 messages, as the module does,
//   so its rate is bounded near 6700 messages a second.
// Counters: "ns"/"floor_ns" per message or "msgs/s"/"floor_msgs/s", and
// "x_floor", their ratio.
#include <benchmark/benchmark.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "CZorAccountJournal.h"
#include "CZorAccounts.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "TradingState.h"
#include "beside.h"
#include "drain_queue.h"
#include "com/atlbstr.h"
#include "com/atlcom.h"
#include "parse_floor.h"

namespace {

std::string Soh(std::string text) {
  for (char& c : text)
    if (c == '|') c = '\x01';
  return text;
}

const std::string kFixExecution = Soh(
    "8=FIX.4.1|9=193|35=8|150=1|11=5f3a-jsmith-12|37=ORD778812|17=EX99120|54=1|31=125.35|32=200|55=IBM|"
    "14=200|6=125.35|151=300|39=1|1=1:2:330045:7|100=ARCA|60=20240612-14:31:07.112|76=NSDQ|"
    "52=20240612-14:31:07.115|10=254|\n");

// The account the report names, keeping what the dispatcher asks of it cheap.
class CountingAccount final : public ITradingAccount {
 public:
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  IZorAccount* GetZorAccount() override { return nullptr; }
  std::string GetSemiDelimited() override { return "1;2;330045;7"; }
  bool IsStaleMessage(const ZORMessage&) override { return false; }
  bool FirstApplication(const std::string&) override { return true; }
  void JournalMessage(const ZORMessage&, const std::string&) override { ++journaled; }
  bool IsJournalLoading() override { return false; }
  bool IsLoading() override { return false; }
  void LoadJournal() override {}
  void RequestNewActivity() override {}
  void OnAccountUnavailable() override {}
  void OnBeginNewActivity(const ZORMessage&) override {}
  void OnEndNewActivity() override {}
  ULONG refs = 0;
  int64_t journaled = 0;
};

// Accounts, open orders and histories that count; the other seams keep
// their defaults.
class CountingState final : public ITradingAccounts, public ITradingOpenOrders, public ITradingHistories {
 public:
  TradingAccountPtr FindBySemiDelimited(const std::string& key) override {
    return key == "1;2;330045;7" ? &account : nullptr;
  }
  TradingAccountPtr Find(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return nullptr;
  }
  TradingAccountPtr DefaultAccount() override { return nullptr; }
  void Add(const ZORMessage&) override {}
  void BalanceUpdate(const ZORMessage&) override {}
  void EndAllJournaling() override {}
  void ReloadAllLoaded(const char*) override {}
  void VerifySavedList() override {}
  int32_t GetCount() override { return 1; }
  void UpdateRoutingStatus(const std::string&, bool) override {}
  void EmptyMap() override {}

  void SubmitOrder(const ZORMessage&) override {}
  void Acknowledge(const ZORMessage&) override {}
  void Exec(const ZORMessage&) override {
    if (executions.fetch_add(1, std::memory_order_relaxed) + 1 == waitFor) {
      std::lock_guard<std::mutex> guard(lock);
      done.notify_all();
    }
  }
  void OrderRemoval(const ZORMessage&) override {}
  void UpdatePrice(const ZORMessage&) override {}
  void UpdateCurrentStatus(const ZORMessage&, FireOpenOrderEvent) override {}
  void DeleteAllocLog() override {}

  void AddEvent(const ZORMessage&) override { ++histories; }

  // Waits (at most a minute) until Exec has run `count` times in all.
  bool WaitForExecutions(int64_t count) {
    std::unique_lock<std::mutex> guard(lock);
    waitFor = count;
    return done.wait_for(guard, std::chrono::minutes(1), [&] { return executions.load() >= count; });
  }

  CountingAccount account;
  std::atomic<int64_t> executions{0};
  std::atomic<int64_t> waitFor{-1};
  int64_t histories = 0;
  std::mutex lock;
  std::condition_variable done;
};

// A live order client whose trading state counts, its order known.
struct Client {
  Client() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CComObject<CZorOrderClient>::CreateInstance(&client);
    client->AddRef();
    TradingState& trading = client->Trading();
    trading.accounts = &state;
    trading.openOrders = &state;
    trading.histories = &state;
  }
  // The order the reports execute, as its entry reached the order server.
  static ZORMessage Order() { return ZORMessage("O|1010=ORD778812;1002=500;1003=IBM;1012=1:2:330045:7\n", -1); }
  ~Client() {
    theApp.EndProcessMessages();
    client->Trading().Reset();
    client->Release();
    CoUninitialize();
  }
  CountingState state;
  CComObject<CZorOrderClient>* client = nullptr;
};

// The report's bytes parsed into a message and handed to `apply`, beside the
// parse floor and one virtual call of `floorHandler`'s Exec.
template <class Apply>
void ParsedBeside(benchmark::State& state, ITradingOpenOrders& floorHandler, Apply apply) {
  ZORMessage floorMessage;
  ZORMessage msg;
  Beside(
      state,
      [&] {
        benchmark::DoNotOptimize(ScanItems(kFixExecution, '\x01'));
        floorHandler.Exec(floorMessage);
      },
      [&] {
        msg.Empty();
        msg.ParseMessage(kFixExecution.data(), static_cast<int32_t>(kFixExecution.size()));
        apply(msg);
      });
}

void BM_FixExecutionToHandler(benchmark::State& state) {
  Client live;
  theApp.EndProcessMessages();  // this thread is the queue thread now
  ZORMessage order = Client::Order();
  live.client->ProcessMessage(order);
  ParsedBeside(state, live.state, [&](ZORMessage& msg) { live.client->ProcessMessage(msg); });
  if (live.state.account.journaled == 0 || live.state.histories == 0) state.SkipWithError("not dispatched");
}

// A live order client with its own trading state, in a private folder
// (registry, logs, journal), the calling thread its queue thread, the
// report's account listed and loaded and the report's order known.
struct RealClient {
  static constexpr const char* kUser = "bench";
  static constexpr const char* kKey = "1;2;330045;7";
  RealClient() {
    char pattern[] = "/tmp/zor-dispatch-bench.XXXXXX";
    folder = ::mkdtemp(pattern);
    std::error_code ignored;
    previous = std::filesystem::current_path(ignored);
    if (const char* registry = std::getenv("ZOR_REGISTRY_DIR")) previousRegistry = registry;
    ::setenv("ZOR_REGISTRY_DIR", (folder + "/registry").c_str(), 1);
    std::filesystem::current_path(folder, ignored);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CComObject<CZorOrderClient>::CreateInstance(&client);
    client->AddRef();
    theApp.EndProcessMessages();
    CComBSTR user(kUser);
    client->put_UserName(user);
    // As Connect and the logon leave a live session: the order log and the
    // day's trades log open, the logon complete.
    client->OpenLog();
    client->ReopenOrderLogs();
    client->SetLogonComplete();
    ZORMessage add("B|1012=1:2:330045:7\n", -1);
    client->ProcessMessage(add);
    CComPtr<IZorAccounts> accounts;
    client->get_Accounts(&accounts);
    TZorPtr<CZorAccount> account = static_cast<CZorAccounts*>(accounts.p)->FindBySemiDelimited(kKey);
    if (account) account->Load();
    DrainQueue(*client);
    ZORMessage order = Client::Order();
    client->ProcessMessage(order);
    DrainQueue(*client);
  }
  ~RealClient() {
    client->DestroyClient(FALSE);
    client->Release();
    theApp.EmptyQueues();
    CoUninitialize();
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(folder, ignored);
    if (previousRegistry) ::setenv("ZOR_REGISTRY_DIR", previousRegistry->c_str(), 1);
    else ::unsetenv("ZOR_REGISTRY_DIR");
  }
  uintmax_t JournalSize() { return FileSize(CZorAccountJournal::TodaysPath(kUser, kKey)); }
  // The bytes of the day's trades logs (one file, unless the day turned).
  uintmax_t TradesSize() {
    uintmax_t size = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/logs", ec))
      if (entry.path().filename().string().find("ZorTrades") != std::string::npos) size += FileSize(entry.path());
    return size;
  }
  static uintmax_t FileSize(const std::filesystem::path& path) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
  }
  std::string folder;
  std::filesystem::path previous;
  std::optional<std::string> previousRegistry;
  CComObject<CZorOrderClient>* client = nullptr;
};

void BM_FixExecutionToRealHandlers(benchmark::State& state) {
  RealClient live;
  CountingState floorState;
  int32_t execution = 0;
  char execId[16];
  const uintmax_t journalBefore = live.JournalSize(), tradesBefore = live.TradesSize();
  ParsedBeside(state, floorState, [&](ZORMessage& msg) {
    *std::to_chars(execId, execId + sizeof execId - 1, ++execution).ptr = '\0';
    msg.SetMessageField(1050, execId);
    live.client->ProcessMessage(msg);
  });
  DrainQueue(*live.client);
  // Every report reached the journal: one line each at least.
  if (live.JournalSize() < journalBefore + static_cast<uintmax_t>(execution) * 16)
    state.SkipWithError("the reports were not journaled");
  // And each wrote its row to the trades log.
  if (live.TradesSize() < tradesBefore + static_cast<uintmax_t>(execution) * 16)
    state.SkipWithError("the trades were not logged");
}

// Heap copies through a locked deque to a consumer thread that calls the
// handler: the bare hand-over the queue thread does.
class HandOver {
 public:
  explicit HandOver(ITradingOpenOrders& handler)
      : m_handler(handler), m_thread([this] { Run(); }) {}
  ~HandOver() {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_quit = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  void Add(const ZORMessage& msg) {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_queue.push_back(new ZORMessage(msg));
    }
    m_wake.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
      m_wake.wait(guard, [&] { return m_quit || !m_queue.empty(); });
      if (m_queue.empty()) return;
      ZORMessage* msg = m_queue.front();
      m_queue.pop_front();
      guard.unlock();
      m_handler.Exec(*msg);
      delete msg;
      guard.lock();
    }
  }
  ITradingOpenOrders& m_handler;
  std::mutex m_lock;
  std::condition_variable m_wake;
  std::deque<ZORMessage*> m_queue;
  bool m_quit = false;
  std::thread m_thread;
};

void BM_FixExecutionsThroughTheQueueThread(benchmark::State& state) {
  constexpr int kMessages = 2000;
  using Clock = std::chrono::steady_clock;
  Client live;
  AddMsgToQueue(Client::Order());
  ZORMessage msg;
  msg.ParseMessage(kFixExecution.data(), static_cast<int32_t>(kFixExecution.size()));
  CountingState floorCounter;
  HandOver floor(floorCounter);
  double oursSeconds = 0, floorSeconds = 0;
  int64_t ours = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kMessages; ++i) floor.Add(msg);
    bare += kMessages;
    floorCounter.WaitForExecutions(bare);
    auto t1 = Clock::now();
    for (int i = 0; i < kMessages; ++i) AddMsgToQueue(msg);
    ours += kMessages;
    if (!live.state.WaitForExecutions(ours)) state.SkipWithError("the queue thread stalled");
    auto t2 = Clock::now();
    floorSeconds += std::chrono::duration<double>(t1 - t0).count();
    const double spent = std::chrono::duration<double>(t2 - t1).count();
    oursSeconds += spent;
    state.SetIterationTime(spent);
  }
  state.SetItemsProcessed(ours);
  state.counters["msgs/s"] = static_cast<double>(ours) / oursSeconds;
  state.counters["floor_msgs/s"] = static_cast<double>(bare) / floorSeconds;
  state.counters["x_floor"] = oursSeconds / floorSeconds;
}

BENCHMARK(BM_FixExecutionToHandler)->UseManualTime();
BENCHMARK(BM_FixExecutionToRealHandlers)->UseManualTime();
BENCHMARK(BM_FixExecutionsThroughTheQueueThread)->UseManualTime()->Iterations(3);

}  // namespace
