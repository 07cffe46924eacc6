// The open-order collection's look-up by order number (what cancel, replace
// and every status message do) among 50,000 listed orders, beside its floor:
// a plain std::unordered_map find of the same keys. Ours also takes the
// collection's lock and a reference on the order found.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "CZorOpenOrders.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "beside.h"

namespace {

constexpr int kOrders = 50000;

std::string Number(int i) { return "ORD" + std::to_string(7000000 + i * 7); }

void BM_FindByOrderNumber(benchmark::State& state) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  CComObject<CZorOrderClient>* client = nullptr;
  CComObject<CZorOrderClient>::CreateInstance(&client);
  client->AddRef();
  theApp.EndProcessMessages();  // this thread is the queue thread now
  {
    ZORMessage account("B|1012=1:2:330045:7;5004=10000\n", -1);
    client->ProcessMessage(account);
  }
  CComPtr<IZorOpenOrders> face;
  client->get_OpenOrders(&face);
  auto* orders = static_cast<CZorOpenOrders*>(face.p);

  std::vector<std::string> numbers;
  std::unordered_map<std::string, void*> floorMap;
  for (int i = 0; i < kOrders; ++i) {
    numbers.push_back(Number(i));
    ZORMessage order;
    order.SetMessageType('O');
    order.SetMessageField(1000, "tok-" + std::to_string(i));
    order.SetMessageField(1010, numbers.back());
    order.SetMessageField(1003, "IBM");
    order.SetMessageField(1001, 10000);
    order.SetMessageField(1002, 100);
    order.SetMessageField(1004, 125.5);
    order.SetMessageField(5000, "1");
    order.SetMessageField(5001, "2");
    order.SetMessageField(5002, "330045");
    order.SetMessageField(5003, "7");
    orders->SubmitOrder(order);
    floorMap.emplace(numbers.back(), &numbers.back());
  }
  if (orders->FindByOrderNumString(numbers[kOrders / 2]) == nullptr) state.SkipWithError("orders not listed");

  size_t next = 0, floorNext = 0;
  int64_t found = 0;
  Beside(
      state,
      [&] {
        auto it = floorMap.find(numbers[floorNext]);
        floorNext = (floorNext + 7919) % kOrders;
        benchmark::DoNotOptimize(it);
      },
      [&] {
        CZorOpenOrders::OrderPtr order = orders->FindByOrderNumString(numbers[next]);
        next = (next + 7919) % kOrders;
        found += order != nullptr;
      });
  benchmark::DoNotOptimize(found);

  face.Release();
  client->DestroyClient(FALSE);
  client->Release();
  CoUninitialize();
}
BENCHMARK(BM_FindByOrderNumber)->UseManualTime();

}  // namespace
