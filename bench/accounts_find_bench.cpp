// The account collection's look-up by key over 5,000 accounts, each beside
// its floor in the same program: a plain std::unordered_map find of the same
// keys in the same order. Ours takes the collection's lock and hands out a
// counted reference; the COM form also converts the BSTR key to UTF-8.
// Counters: "ns"/"floor_ns" per look-up, "x_floor" their ratio, "allocs/msg".
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "CZorAccounts.h"
#include "beside.h"
#include "com/atlbstr.h"
#include "com/objbase.h"

namespace {

constexpr int kAccounts = 5000;

struct Population {
  Population() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CComObject<CZorAccounts>::CreateInstance(&accounts);
    accounts->AddRef();
    for (int i = 0; i < kAccounts; ++i) {
      const std::string key = "1;22;" + std::to_string(330000 + i) + ";" + std::to_string(i % 10);
      ZORMessage add;
      add.SetMessageType('0');
      add.SetMessageField(1012, key.c_str());
      accounts->Add(add);
      floor.emplace(key, i);
      keys.push_back(key);
    }
    // A fixed scatter of the keys, so neither side walks them in insertion order.
    uint32_t x = 12345;
    for (size_t i = keys.size() - 1; i > 0; --i) {
      x = x * 1103515245u + 12345u;
      std::swap(keys[i], keys[x % (i + 1)]);
    }
    for (const std::string& k : keys) bstrKeys.emplace_back(k.c_str());
  }
  CComObject<CZorAccounts>* accounts = nullptr;
  std::unordered_map<std::string, int> floor;
  std::vector<std::string> keys;
  std::vector<CComBSTR> bstrKeys;
};

Population& Accounts() {
  static Population population;
  return population;
}

// The floor: the same key's find in a plain map, keys in the same order.
auto FloorFind(Population& p) {
  return [&p, a = size_t{0}, sink = 0]() mutable {
    auto found = p.floor.find(p.keys[a++ % kAccounts]);
    sink += found->second;
    benchmark::DoNotOptimize(sink);
  };
}

void BM_FindBySemiDelimited(benchmark::State& state) {
  Population& p = Accounts();
  size_t b = 0;
  Beside(
      state,
      FloorFind(p),
      [&] {
        TZorPtr<CZorAccount> found = p.accounts->FindBySemiDelimited(p.keys[b++ % kAccounts]);
        benchmark::DoNotOptimize(static_cast<CZorAccount*>(found));
      });
}
BENCHMARK(BM_FindBySemiDelimited)->UseManualTime();

void BM_FindBySemiDelimitedBstr(benchmark::State& state) {
  Population& p = Accounts();
  size_t b = 0;
  Beside(
      state,
      FloorFind(p),
      [&] {
        IZorAccount* found = nullptr;
        p.accounts->FindBySemiDelimited(p.bstrKeys[b++ % kAccounts], &found);
        benchmark::DoNotOptimize(found);
        if (found) found->Release();
      });
}
BENCHMARK(BM_FindBySemiDelimitedBstr)->UseManualTime();

}  // namespace
