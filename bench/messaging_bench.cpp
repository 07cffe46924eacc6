// Messages per second for parsing and encoding a typical order and execution
// report in both encodings and a 20-leg group, with the heap allocations each
// message costs ("allocs/msg", counted by this program's operator new). In
// the common case (a receive loop reusing its message, the encoders' thread
// buffers) that count is 0.
#include <benchmark/benchmark.h>

#include <string>

#include "ZORMessage.h"
#include "alloc_counter.h"

namespace {

std::string Soh(std::string text) {
  for (char& c : text)
    if (c == '|') c = '\x01';
  return text;
}

ZORMessage Order() {
  ZORMessage m;
  m.SetMessageType('O');
  m.SetMessageField(100, "jsmith");
  m.SetMessageField(132, "ORDS1");
  m.SetMessageField(1019, 4711);
  m.SetMessageField(1000, "5f3a-jsmith-12");
  m.SetMessageField(1001, 10000);
  m.SetMessageField(1002, 500);
  m.SetMessageField(1003, "IBM");
  m.SetMessageField(1004, 125.37);
  m.SetMessageField(1005, 10011);
  m.SetMessageField(1007, 10030);
  m.SetMessageField(1012, "1:2:330045:7");
  m.SetMessageField(1016, "ARCA");
  m.SetMessageField(1018, "7781");
  return m;
}

ZORMessage Execution() {
  ZORMessage m("E|1000=5f3a-jsmith-12;1010=ORD778812;1050=EX99120;1001=10000;1002=200;1003=IBM;1004=125.35;"
               "1014=200;1015=125.35;1043=300;1099=30061;1012=1:2:330045:7;1016=ARCA;1047=20240612-14:31:07.112;"
               "1022=06/12/2024;1021=10:31:07.112;1013=NSDQ\n",
               -1);
  return m;
}

const std::string kFixExecution = Soh(
    "8=FIX.4.1|9=250|35=8|150=1|11=5f3a-jsmith-12|37=ORD778812|17=EX99120|54=1|31=125.35|32=200|55=IBM|"
    "14=200|6=125.35|151=300|39=1|1=1:2:330045:7|100=ARCA|60=20240612-14:31:07.112|76=NSDQ|"
    "52=20240612-14:31:07.115|10=201|\n");

ZORMessage Legs(int count) {
  ZORMessage m;
  m.SetMessageType('O');
  m.SetMessageField(1003, "SPREAD");
  m.SetZORRepGroup(1089);
  for (int i = 0; i < count; ++i) {
    ZORMessage leg;
    std::string symbol = "+IBM";
    symbol += std::to_string(i);
    leg.SetMessageField(1500, symbol);
    leg.SetMessageField(1505, 10000 + i % 2);
    leg.SetMessageField(1504, 1);
    leg.SetMessageField(1503, "125");
    leg.SetMessageField(1502, "202406");
    leg.SetMessageField(1507, std::to_string(i));
    m.AddGroup(1089, leg);
  }
  return m;
}

// Runs one step per iteration and reports messages per second and heap
// allocations per message.
template <class Step>
void Measure(benchmark::State& state, Step step) {
  step();  // thread buffers and reusable storage are set up once, outside the count
  uint64_t before = AllocationCount();
  for (auto _ : state) step();
  uint64_t allocations = AllocationCount() - before;
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/msg"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}

void ParseInto(benchmark::State& state, const std::string& text) {
  ZORMessage m;
  Measure(state, [&] {
    m.Empty();
    m.ParseMessage(text.data(), static_cast<int32_t>(text.size()));
    benchmark::DoNotOptimize(m.GetCount());
  });
}

void BM_NativeParseOrder(benchmark::State& state) { ParseInto(state, Order().GetMessageDirect()); }
void BM_NativeEncodeOrder(benchmark::State& state) {
  ZORMessage m = Order();
  Measure(state, [&] { benchmark::DoNotOptimize(m.GetMessageDirect().size()); });
}
void BM_FixParseOrder(benchmark::State& state) {
  ZORMessage m = Order();
  ParseInto(state, m.GetMessageZORFixDirect());
}
void BM_FixEncodeOrder(benchmark::State& state) {
  ZORMessage m = Order();
  Measure(state, [&] { benchmark::DoNotOptimize(m.GetMessageZORFixDirect().size()); });
}
void BM_NativeParseExecution(benchmark::State& state) { ParseInto(state, Execution().GetMessageDirect()); }
void BM_NativeEncodeExecution(benchmark::State& state) {
  ZORMessage m = Execution();
  Measure(state, [&] { benchmark::DoNotOptimize(m.GetMessageDirect().size()); });
}
// Executions only arrive in FIX (the client never sends one), so FIX is
// parsed here and not encoded.
void BM_FixParseExecution(benchmark::State& state) { ParseInto(state, kFixExecution); }
void BM_NativeParse20Legs(benchmark::State& state) { ParseInto(state, Legs(20).GetMessageDirect()); }
void BM_FixParse20Legs(benchmark::State& state) {
  ZORMessage m = Legs(20);
  ParseInto(state, m.GetMessageZORFixDirect());
}
// A new message per text, as a queue of heap copies would take it: the cost
// of the message's own storage, for comparison with the reusing loop.
void BM_NativeParseOrderFreshMessage(benchmark::State& state) {
  std::string text = Order().GetMessageDirect();
  Measure(state, [&] {
    ZORMessage m(text.data(), static_cast<int32_t>(text.size()));
    benchmark::DoNotOptimize(m.GetCount());
  });
}

BENCHMARK(BM_NativeParseOrder);
BENCHMARK(BM_NativeEncodeOrder);
BENCHMARK(BM_FixParseOrder);
BENCHMARK(BM_FixEncodeOrder);
BENCHMARK(BM_NativeParseExecution);
BENCHMARK(BM_NativeEncodeExecution);
BENCHMARK(BM_FixParseExecution);
BENCHMARK(BM_NativeParse20Legs);
BENCHMARK(BM_FixParse20Legs);
BENCHMARK(BM_NativeParseOrderFreshMessage);

}  // namespace
