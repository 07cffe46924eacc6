// An event delivered to a sink inside the scope that keeps the sink's module
// mapped (CZorModuleCall: the module found from the object's method table,
// the thread counted as running in it, then the count let go), beside its
// floor, the same virtual call on the same object without the scope. Run on
// one thread and on four at once, since every thread counts in one table.
// Counters: "ns" and "floor_ns" per call, "x_floor" their ratio, and
// "allocs/msg".
#include <benchmark/benchmark.h>

#include "beside.h"
#include "win/module_call.h"

namespace {

struct Sink {
  virtual ~Sink() = default;
  virtual int Invoke(int value) = 0;
};

struct CountingSink final : Sink {
  int total = 0;
  int Invoke(int value) override { return total += value; }
};

void BM_EventDelivery(benchmark::State& state) {
  CountingSink object;
  Sink* volatile sink = &object;  // not devirtualised, as across a module
  Beside(
      state, [&] { benchmark::DoNotOptimize(sink->Invoke(1)); },
      [&] {
        CZorModuleCall call(sink);
        benchmark::DoNotOptimize(sink->Invoke(1));
      });
}
BENCHMARK(BM_EventDelivery)->UseManualTime()->Threads(1)->Threads(4);

}  // namespace
