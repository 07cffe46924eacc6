// Submit2 of a limit order with no boxes, from the call to the bytes handed
// to the socket, on an order client logged on to the order test server over
// loopback (orders recorded, not answered, so no traffic comes back). Beside
// it, in the same loop, its floor: the same order line formatted by hand
// (snprintf and std::to_chars, with its BodyLength and CheckSum) and written
// with one send() to a loopback TCP socket that a thread of this program
// drains. Each call is timed on its own; the counters give the median and
// the 99th percentile of both ("p50_ns", "p99_ns", "floor_p50_ns",
// "floor_p99_ns") and their ratios "x_floor_p50" and "x_floor_p99". The
// basket is one Submit2 of 100 records beside 100 such lines sent.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CDataClient.h"
#include "COrderParamsSafeArray.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "com/atlbstr.h"
#include "win/clock.h"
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

  // What the server received of one real Submit2, for the floor.
  std::optional<ReceivedFix> SentOrder() {
    COrderParamsSafeArray array;
    Fill(array, 1);
    Submit(array, "");
    return m_server.waitForMessage("D", 1);
  }

  CComObject<CZorOrderClient>* client = nullptr;

 private:
  OrderServer m_server;
  CComObject<zortest::CFakePrefs>* m_prefs = nullptr;
  CComPtr<IZorAccount> m_account;
};

// The floor: the order line Submit2 sent, formatted by hand and written
// with send() to a connected loopback socket whose other end a thread reads
// and drops.
class SendFloor {
 public:
  // From the fields of the line the server received of a real Submit2.
  explicit SendFloor(const ReceivedFix& sent) {
    const std::string tag = sent.message.get(11).value_or("");
    m_tagPrefix = tag.substr(0, tag.rfind('-') + 1);
    m_account = sent.message.get(1).value_or("");
    m_branch = sent.message.get(10016).value_or("");
    m_sender = sent.message.get(49).value_or("");
    m_target = sent.message.get(56).value_or("");
    Connect();
  }
  ~SendFloor() {
    if (m_writer >= 0) {
      ::shutdown(m_writer, SHUT_WR);
      ::close(m_writer);
    }
    if (m_reader.joinable()) m_reader.join();
  }
  bool Ready() const { return m_writer >= 0; }
  size_t LastSize() const { return m_lastSize; }

  // Formats the next order and sends it; false when the send failed.
  bool Send() {
    ++m_orders;
    char price[24];
    *std::to_chars(price, price + sizeof price - 1, 25.10).ptr = '\0';
    const int64_t ms = ZorNowUnixMs();
    const auto at = std::chrono::sys_seconds(std::chrono::seconds(ms / 1000));
    const auto day = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> t{at - day};
    char time[32];
    std::snprintf(time, sizeof time, "%04d%02u%02u-%02d:%02d:%02d.%03d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(t.hours().count()), static_cast<int>(t.minutes().count()),
                  static_cast<int>(t.seconds().count()), static_cast<int>(ms % 1000));
    constexpr int kHeaderRoom = 32;
    char* body = m_line + kHeaderRoom;
    const int size = std::snprintf(body, sizeof m_line - kHeaderRoom - 16,
                                   "35=D\x01" "56=%s\x01" "11=%s%d\x01" "1=%s\x01" "55=IBM\x01" "54=1\x01"
                                   "38=%d\x01" "40=2\x01" "44=%s\x01" "59=1\x01" "76=%s\x01" "10016=%s\x01"
                                   "49=%s\x01" "34=%d\x01" "52=%s\x01" "60=%s\x01",
                                   m_target.c_str(), m_tagPrefix.c_str(), m_orders, m_account.c_str(), 100, price,
                                   kRoute, m_branch.c_str(), m_sender.c_str(), m_orders, time, time);
    char head[32];
    const int headSize = std::snprintf(head, sizeof head, "8=FIX.4.1\x01" "9=%d\x01", size);
    char* start = body - headSize;
    std::memcpy(start, head, static_cast<size_t>(headSize));
    char* end = body + size;
    unsigned sum = 0;
    for (const char* c = start; c < end; ++c) sum += static_cast<unsigned char>(*c);
    end += std::snprintf(end, 16, "10=%03u\x01\n", sum % 256);
    const size_t length = static_cast<size_t>(end - start);
    m_lastSize = length - 1;  // as the server records lines, without the "\n"
    return ::send(m_writer, start, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length);
  }

 private:
  void Connect() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      if (listener >= 0) ::close(listener);
      return;
    }
    const int writer = ::socket(AF_INET, SOCK_STREAM, 0);
    if (writer >= 0 && ::connect(writer, reinterpret_cast<sockaddr*>(&address), size) == 0) {
      const int reader = ::accept(listener, nullptr, nullptr);
      if (reader >= 0) {
        const int one = 1;
        ::setsockopt(writer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_writer = writer;
        m_reader = std::thread([reader] {
          char buffer[64 * 1024];
          while (::read(reader, buffer, sizeof buffer) > 0) {
          }
          ::close(reader);
        });
      }
    }
    if (m_writer < 0 && writer >= 0) ::close(writer);
    ::close(listener);
  }

  std::string m_tagPrefix, m_account, m_branch, m_sender, m_target;
  int32_t m_orders = 0;
  int m_writer = -1;
  size_t m_lastSize = 0;
  std::thread m_reader;
  char m_line[1024];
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
  state.counters["x_floor_p50"] = state.counters["p50_ns"] / state.counters["floor_p50_ns"];
  state.counters["x_floor_p99"] = state.counters["p99_ns"] / state.counters["floor_p99_ns"];
}

// One order a call; `records` orders of one Submit2 beside as many sends.
void RunSubmit(benchmark::State& state, LONG records) {
  Session session;
  if (!session.Loaded()) {
    state.SkipWithError("the account did not load");
    return;
  }
  const std::optional<ReceivedFix> sent = session.SentOrder();
  if (!sent) {
    state.SkipWithError("the server received no order");
    return;
  }
  SendFloor sender(*sent);
  if (!sender.Ready()) {
    state.SkipWithError("no loopback connection for the floor");
    return;
  }
  const char* flags = records > 1 ? "MULTI=1" : "";
  std::vector<double> ours, floor;
  bool refused = false, unsent = false;
  for (auto _ : state) {
    // The records are made before the clock starts: the caller owns them.
    COrderParamsSafeArray array;
    session.Fill(array, records);
    const double spent = Timed([&] { refused |= !session.Submit(array, flags); });
    ours.push_back(spent);
    floor.push_back(Timed([&] {
      for (LONG i = 0; i < records; ++i) unsent |= !sender.Send();
    }));
    state.SetIterationTime(spent / 1e9);
  }
  if (refused) state.SkipWithError("Submit2 refused an order");
  if (unsent) state.SkipWithError("the floor's send failed");
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["bytes"] = static_cast<double>(sent->line.size());
  state.counters["floor_bytes"] = static_cast<double>(sender.LastSize());
  Report(state, ours, floor);
}

void BM_Submit2LimitOrder(benchmark::State& state) { RunSubmit(state, 1); }
void BM_Submit2Basket100(benchmark::State& state) { RunSubmit(state, 100); }

}  // namespace

BENCHMARK(BM_Submit2LimitOrder)->UseManualTime()->Iterations(20000);
BENCHMARK(BM_Submit2Basket100)->UseManualTime()->Iterations(500);
