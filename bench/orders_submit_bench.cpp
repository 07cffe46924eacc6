// Submit2 of a limit order with no boxes, from the call to the bytes handed
// to the socket, on an order client logged on to the order test server over
// loopback (orders recorded, not answered, so no traffic comes back). Beside
// it, in the same loop, its floor: the same order message encoded and
// written to the same connected socket through the client's send. Each call
// is timed on its own; the counters give the median and the 99th percentile
// of both ("p50_ns", "p99_ns", "floor_p50_ns", "floor_p99_ns") and
// "x_floor_p99", their ratio at the 99th percentile. The basket is one
// Submit2 of 100 records beside 100 such sends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CDataClient.h"
#include "COrderParamsSafeArray.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "com/atlbstr.h"
#include "testservers/order_server.h"
#include "zorcommon/CBrandedResources.h"
#include <zortest/fake_settings.h>

namespace {

using namespace testservers;
using Clock = std::chrono::steady_clock;

constexpr const char* kKey = "B;R;C;1";
constexpr const char* kRoute = "ARCA";
constexpr ULONG kTradePerms = 0x4000 | 0x8000 | 0x10000 | 0x80000 | 0x200000;

// The registry and the working folder (where the order and trades logs go)
// of this run, removed at its end.
class TempHome {
 public:
  TempHome() {
    char pattern[] = "/tmp/orders_submit_bench.XXXXXX";
    std::error_code ignored;
    m_previous = std::filesystem::current_path(ignored);
    if (const char* made = ::mkdtemp(pattern)) {
      m_path = made;
      ::setenv("ZOR_REGISTRY_DIR", (m_path + "/registry").c_str(), 1);
      std::filesystem::current_path(m_path, ignored);
    }
  }
  ~TempHome() {
    std::error_code ignored;
    if (m_path.empty()) return;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
  }

 private:
  std::filesystem::path m_previous;
  std::string m_path;
};

// One for the whole program: the registry keeps the working folder it
// first saw.
TempHome g_home;

// An order client logged on to the order test server with one loaded
// account, confirmations off and silent, so no box ever waits.
class Session {
 public:
  Session() : m_server() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    OrderAccount account;
    account.bank = "B", account.branch = "R", account.customer = "C", account.account = "1";
    OrderScript script;
    script.accounts = std::vector<OrderAccount>{account};
    m_server.setScripts({script});
    m_server.start();
    CComObject<CZorOrderClient>::CreateInstance(&client);
    client->AddRef();
    CComObject<zortest::CFakePrefs>::CreateInstance(&m_prefs);
    m_prefs->AddRef();
    m_prefs->routeInfo[kRoute] = "2147483647,NAS,NYS";
    m_prefs->routeInfo[CBrandedResources::GetZORXName()] = "2147483647,NAS,NYS";
    m_prefs->confirmPlace = 0;
    client->SetPrefs(m_prefs->GetUnknown());
    client->put_SilentMode(VARIANT_TRUE);
    CComBSTR address(("127.0.0.1:" + std::to_string(m_server.port())).c_str()), user(kOrderTestUser),
        password(kOrderTestPassword), target(kOrderTestTarget);
    client->put_RemoteAddress(address);
    client->put_UserName(user);
    client->put_Password(password);
    client->Init(target, 0, 0, kTradePerms);
    client->put_OnDemandMode(VARIANT_FALSE);
    client->Connect();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!Loaded() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Session() {
    m_account.Release();
    client->Release();
    m_prefs->Release();
    m_server.stop();
    CoUninitialize();
  }

  bool Loaded() {
    if (!m_account) {
      CComPtr<IZorAccounts> accounts;
      client->get_Accounts(&accounts);
      CComBSTR key(kKey);
      if (accounts) accounts->FindBySemiDelimited(key, &m_account);
    }
    enumAcctState state = asUnloaded;
    return m_account && SUCCEEDED(m_account->get_State(&state)) && state == asLoaded;
  }

  // An array of `count` buy limit orders of 100 IBM at 25.10, DAY, on ARCA.
  void Fill(COrderParamsSafeArray& array, LONG count) {
    array.Create(static_cast<ULONG>(count), TRUE, TRUE);
    for (LONG i = 0; i < count; ++i) {
      OrderParams& p = array[i];
      p.lBuySell = 10000, p.lVolume = 100, p.dPrice = 25.10, p.lTif = 10011, p.lOrdType = 10030;
      p.lVolType = 10046, p.lPriceVsSpeed = -1;
      p.bstrSymbol = ZorBstrFromUtf8("IBM");
      p.bstrMarket = ZorBstrFromUtf8(kRoute);
      p.bstrPrefMMID = ZorBstrFromUtf8("");
      p.pAcct = m_account;
      p.pAcct->AddRef();
    }
    array.UnaccessData();
  }

  // Submit2 of the array; false when it was refused.
  bool Submit(COrderParamsSafeArray& array, const char* flags) {
    SAFEARRAY* raw = array.GetArray();
    CComBSTR text(flags);
    VARIANT_BOOL ok = VARIANT_FALSE;
    client->Submit2(&raw, &text, &ok);
    return ok != VARIANT_FALSE;
  }

  // The order as Submit2 hands it to the connection, for the floor: built
  // from the fields of what the server received of a real Submit2.
  ZORMessage SentOrder() {
    COrderParamsSafeArray array;
    Fill(array, 1);
    Submit(array, "");
    std::optional<ReceivedFix> sent = m_server.waitForMessage("D", 1);
    ZORMessage m;
    m.SetMessageType('O');
    if (!sent) return m;
    // In the order Submit2 sets them, so the wire text is the same.
    m.SetMessageField(1000, sent->message.get(11).value_or(""));
    m.SetMessageField(1012, kKey);
    m.SetMessageField(1003, "IBM");
    m.SetMessageField(1001, 10000);
    m.SetMessageField(1002, 100);
    m.SetMessageField(1007, 10030);
    m.SetMessageField(1004, 25.10);
    m.SetMessageField(1005, 10011);
    m.SetMessageField(1013, kRoute);
    m.SetMessageField(1018, sent->message.get(10016).value_or(""));
    sentBytes = sent->line.size();
    sentSequence = static_cast<int32_t>(std::atoi(sent->message.get(34).value_or("1").c_str()));
    return m;
  }

  CComObject<CZorOrderClient>* client = nullptr;
  size_t sentBytes = 0;
  int32_t sentSequence = 1;

 private:
  OrderServer m_server;
  CComObject<zortest::CFakePrefs>* m_prefs = nullptr;
  CComPtr<IZorAccount> m_account;
};

double Percentile(std::vector<double>& ns, double p) {
  if (ns.empty()) return 0;
  const size_t at = std::min(ns.size() - 1, static_cast<size_t>(p * static_cast<double>(ns.size())));
  std::nth_element(ns.begin(), ns.begin() + static_cast<std::ptrdiff_t>(at), ns.end());
  return ns[at];
}

template <class F>
double Timed(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
}

void Report(benchmark::State& state, std::vector<double>& ours, std::vector<double>& floor) {
  state.counters["p50_ns"] = Percentile(ours, 0.50);
  state.counters["p99_ns"] = Percentile(ours, 0.99);
  state.counters["floor_p50_ns"] = Percentile(floor, 0.50);
  state.counters["floor_p99_ns"] = Percentile(floor, 0.99);
  state.counters["x_floor_p99"] = state.counters["p99_ns"] / state.counters["floor_p99_ns"];
}

// One order a call; `records` orders of one Submit2 beside as many sends.
void RunSubmit(benchmark::State& state, LONG records) {
  Session session;
  if (!session.Loaded()) {
    state.SkipWithError("the account did not load");
    return;
  }
  ZORMessage order = session.SentOrder();
  const char* flags = records > 1 ? "MULTI=1" : "";
  std::vector<double> ours, floor;
  bool refused = false;
  for (auto _ : state) {
    // The records are made before the clock starts: the caller owns them.
    COrderParamsSafeArray array;
    session.Fill(array, records);
    const double spent = Timed([&] { refused |= !session.Submit(array, flags); });
    ours.push_back(spent);
    floor.push_back(Timed([&] {
      for (LONG i = 0; i < records; ++i) {
        // What the send changed on the way out comes back to the caller's form.
        order.SetMessageField(1007, 10030);
        order.SetMessageField(1012, kKey);
        benchmark::DoNotOptimize(session.client->SendMessage(order));
      }
    }));
    state.SetIterationTime(spent / 1e9);
  }
  if (refused) state.SkipWithError("Submit2 refused an order");
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["bytes"] = static_cast<double>(session.sentBytes);
  ZORMessage copy = order;
  copy.SetMessageField(1007, 10030);
  copy.SetMessageField(1012, kKey);
  std::string floorLine = EncodeForServer(copy, kOrderTestUser, kOrderTestTarget, session.sentSequence);
  if (!floorLine.empty() && floorLine.back() == '\n') floorLine.pop_back();  // as the server records lines
  state.counters["floor_bytes"] = static_cast<double>(floorLine.size());
  Report(state, ours, floor);
}

void BM_Submit2LimitOrder(benchmark::State& state) { RunSubmit(state, 1); }
void BM_Submit2Basket100(benchmark::State& state) { RunSubmit(state, 100); }

}  // namespace

BENCHMARK(BM_Submit2LimitOrder)->UseManualTime()->Iterations(20000);
BENCHMARK(BM_Submit2Basket100)->UseManualTime()->Iterations(500);
