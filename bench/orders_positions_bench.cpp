// The order server's reports on their way to positions and accounts, per
// message, each beside its floor in the same program:
// - a position report (35=p) parsed and dispatched (account, normalisation,
//   the dispatch table) to the position collection, which updates the
//   position and hands the differences of margin, realized P&L and
//   commission to its account (a loaded one, so the events are fired too,
//   to no sink), beside the parse floor (one memchr pass over the bytes
//   reading each key) and the same fields stored into plain numbers;
// - an execution report (35=8) of an omnibus account dispatched the same
//   way and passed on, as the open orders pass it, to that side's position,
//   whose quantity and average price it moves, beside the parse floor and
//   the same average-price arithmetic on plain numbers.
// Counters: "ns" and "floor_ns" per message, "x_floor" their ratio, and
// "allocs/msg".
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "TradingState.h"
#include "beside.h"
#include "com/atlcom.h"
#include "parse_floor.h"

namespace {

std::string Soh(std::string text) {
  for (char& c : text)
    if (c == '|') c = '\x01';
  return text;
}

const std::string kFixPosition = Soh(
    "8=FIX.4.1|9=160|35=p|1=1:2:330045:7|55=IBM|10013=100|10014=120.5|10011=-30|10012=125.35|10015=2500|"
    "10000=0|10001=20|10004=12.5|10034=1.5|10032=90000|52=20240612-14:31:07.115|10=054|\n");

const std::string kFixOmnibusExecution = Soh(
    "8=FIX.4.1|9=193|35=8|150=1|11=5f3a-jsmith-12|37=ORD778812|17=EX99120|54=1|31=125.35|32=200|55=IBM|"
    "14=200|6=125.35|151=300|39=1|1=1:2:330046:8|100=ARCA|60=20240612-14:31:07.112|76=NSDQ|"
    "52=20240612-14:31:07.115|10=254|\n");

// What the open-order collection does with an execution of an omnibus
// account: the copy goes to the position of its side.
class OmnibusForwarder final : public ITradingOpenOrders {
 public:
  explicit OmnibusForwarder(CZorOrderClient& client) : m_client(client) {}
  void SubmitOrder(const ZORMessage&) override {}
  void Acknowledge(const ZORMessage&) override {}
  void Exec(const ZORMessage& msg) override {
    m_copy = msg;
    std::string symbol;
    int32_t side = 0;
    msg.GetMessageField(1003, symbol);
    msg.GetMessageField(1001, side);
    m_copy.SetMessageField(1003, symbol + (side == 10000 ? " (B)" : " (S)"));
    m_client.Trading().positions->Update(m_copy);
  }
  void OrderRemoval(const ZORMessage&) override {}
  void UpdatePrice(const ZORMessage&) override {}
  void UpdateCurrentStatus(const ZORMessage&, FireOpenOrderEvent) override {}
  void DeleteAllocLog() override {}
  void EmptyMap() override {}

 private:
  CZorOrderClient& m_client;
  ZORMessage m_copy;
};

// A live order client with two loaded accounts, one of them omnibus; this
// thread stands in for its queue thread.
struct Client {
  Client() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CComObject<CZorOrderClient>::CreateInstance(&client);
    client->AddRef();
    theApp.EndProcessMessages();
    forwarder = new OmnibusForwarder(*client);
    client->Trading().openOrders = forwarder;
    for (const char* account : {"1:2:330045:7;5025=1", "1:2:330046:8;5025=8"}) {
      const std::string key = std::string(account).substr(0, std::string(account).find(';'));
      Process("B|1012=" + std::string(account) + ";5004=100000;127=2;5024=100000");
      Process("0|9992=9964;1012=" + key);
      Process("M|1012=" + key + ";1011=END");
    }
    Process("O|1010=ORD778812;1002=500;1003=IBM;1012=1:2:330046:8");
  }
  ~Client() {
    client->DestroyClient(FALSE);
    client->Trading().openOrders = TradingState().openOrders;
    delete forwarder;
    client->Release();
    CoUninitialize();
  }
  void Process(const std::string& native) {
    ZORMessage msg((native + "\n").c_str(), -1);
    client->ProcessMessage(msg);
  }
  CComObject<CZorOrderClient>* client = nullptr;
  OmnibusForwarder* forwarder = nullptr;
};

// Plain numbers a floor stores into, out of the optimiser's reach.
struct Plain {
  double prices[4] = {}, realized = 0, commission = 0, excess = 0, open = 0;
  int32_t quantities[4] = {};
};

void BM_FixPositionReportToPositionAndAccount(benchmark::State& state) {
  Client live;
  Plain plain;
  ZORMessage msg;
  int64_t round = 0;
  Beside(
      state,
      [&] {
        benchmark::DoNotOptimize(ScanItems(kFixPosition, '\x01'));
        plain.quantities[0] = 100;
        plain.quantities[1] = static_cast<int32_t>(-30 + (round & 1));
        plain.prices[0] = 120.5;
        plain.prices[1] = 125.35;
        plain.prices[2] = 2500;
        plain.realized = 12.5 + static_cast<double>(round & 1);
        plain.commission = 1.5;
        plain.excess = 90000;
        benchmark::DoNotOptimize(plain);
        ++round;
      },
      [&] {
        msg.Empty();
        msg.ParseMessage(kFixPosition.data(), static_cast<int32_t>(kFixPosition.size()));
        live.client->ProcessMessage(msg);
      });
  CComPtr<IZorPositions> positions;
  LONG count = 0;
  if (FAILED(live.client->get_Positions(&positions)) || FAILED(positions->get_Count(&count)) || count != 1)
    state.SkipWithError("no position");
}

void BM_FixExecutionToOmnibusPosition(benchmark::State& state) {
  Client live;
  Plain plain;
  ZORMessage msg;
  Beside(
      state,
      [&] {
        benchmark::DoNotOptimize(ScanItems(kFixOmnibusExecution, '\x01'));
        // The side position's average: open quantity before and after the
        // fill, its cost and the fill's.
        const double cost = std::abs(plain.open) * plain.prices[0] + 200 * 125.35;
        plain.open += 200;
        plain.prices[0] = cost / std::abs(plain.open);
        benchmark::DoNotOptimize(plain);
      },
      [&] {
        msg.Empty();
        msg.ParseMessage(kFixOmnibusExecution.data(), static_cast<int32_t>(kFixOmnibusExecution.size()));
        live.client->ProcessMessage(msg);
      });
  CComPtr<IZorPositions> positions;
  LONG count = 0;
  if (FAILED(live.client->get_Positions(&positions)) || FAILED(positions->get_Count(&count)) || count != 1)
    state.SkipWithError("no side position");
}

BENCHMARK(BM_FixPositionReportToPositionAndAccount)->UseManualTime();
BENCHMARK(BM_FixExecutionToOmnibusPosition)->UseManualTime();

}  // namespace
