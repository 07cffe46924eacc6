// Runs a benchmark's own work beside its floor in alternating batches of
// 64 messages and reports both per message: "ns", "floor_ns", "x_floor" and
// "allocs/msg" (counted by alloc_counter). The manual time (the main column)
// is that of one batch of ours.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "alloc_counter.h"

// The same for work of `perCall` messages a call, run `batch` calls at a time.
template <class Floor, class Ours>
void Beside(benchmark::State& state, int batch, int64_t perCall, Floor floor, Ours ours) {
  using Clock = std::chrono::steady_clock;
  floor();
  ours();  // thread buffers and reusable storage are set up once, outside the count
  double floorNs = 0, oursNs = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) floor();
    auto t1 = Clock::now();
    const uint64_t before = AllocationCount();
    for (int i = 0; i < batch; ++i) ours();
    allocations += AllocationCount() - before;
    auto t2 = Clock::now();
    floorNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    const double spent = std::chrono::duration<double, std::nano>(t2 - t1).count();
    oursNs += spent;
    state.SetIterationTime(spent / 1e9);
  }
  const double messages = static_cast<double>(state.iterations()) * batch * static_cast<double>(perCall);
  state.SetItemsProcessed(static_cast<int64_t>(messages));
  state.counters["ns"] = oursNs / messages;
  state.counters["floor_ns"] = floorNs / messages;
  state.counters["x_floor"] = oursNs / floorNs;
  state.counters["allocs/msg"] = static_cast<double>(allocations) / messages;
}

template <class Floor, class Ours>
void Beside(benchmark::State& state, Floor floor, Ours ours) {
  Beside(state, 64, 1, floor, ours);
}
