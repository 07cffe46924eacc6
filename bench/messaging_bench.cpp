// Parse and encode cost of a typical order and execution report in both
// encodings and of a 20-leg group, each measured beside its floor in the same
// loop, so a busy machine slows both alike:
// - parsing beside one memchr pass over the same text that splits it at the
//   separators and "=" and reads each key's digits;
// - encoding beside writing the same, already formatted key=value pairs into
//   a buffer (for FIX also computing BodyLength and CheckSum).
// Counters: "ns" and "floor_ns" per message, "x_floor" their ratio, and
// "allocs/msg", the heap allocations each message costs (counted by this
// program's operator new); in the common case (a receive loop reusing its
// message, the encoders' thread buffers) that count is 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "ZORMessage.h"
#include "beside.h"
#include "parse_floor.h"

namespace {

constexpr char kSoh = '\x01';

std::string Soh(std::string text) {
  for (char& c : text)
    if (c == '|') c = kSoh;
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
    "8=FIX.4.1|9=193|35=8|150=1|11=5f3a-jsmith-12|37=ORD778812|17=EX99120|54=1|31=125.35|32=200|55=IBM|"
    "14=200|6=125.35|151=300|39=1|1=1:2:330045:7|100=ARCA|60=20240612-14:31:07.112|76=NSDQ|"
    "52=20240612-14:31:07.115|10=254|\n");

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

void ParseBeside(benchmark::State& state, const std::string& text) {
  const char separator = text.size() > 1 && text[1] == '|' ? ';' : kSoh;
  ZORMessage m;
  Beside(
      state, [&] { benchmark::DoNotOptimize(ScanItems(text, separator)); },
      [&] {
        m.Empty();
        m.ParseMessage(text.data(), static_cast<int32_t>(text.size()));
        benchmark::DoNotOptimize(m.GetCount());
      });
}

// The pairs of an encoded text, already formatted: FIX body items (35 to 60),
// or the native text's pairs.
std::vector<std::string> Pairs(const std::string& text, bool fix) {
  std::vector<std::string> pairs;
  const char separator = fix ? kSoh : ';';
  size_t pos = fix ? text.find(kSoh, text.find(kSoh) + 1) + 1 : 2;
  const size_t end = fix ? text.rfind("10=") : text.size() - 1;
  while (pos < end) {
    size_t next = std::min(text.find(separator, pos), end);
    pairs.push_back(text.substr(pos, next - pos));
    pos = next + 1;
  }
  return pairs;
}

// The encode floor: the pairs into a buffer with their separators; for FIX
// the body goes after room for the header, then BeginString and BodyLength
// are written in front of it and the CheckSum of the whole is appended.
size_t WritePairs(const std::vector<std::string>& pairs, bool fix, char type, char* out) {
  constexpr size_t kHeaderRoom = 32;
  char* p = out + (fix ? kHeaderRoom : 0);
  char* body = p;
  if (!fix) {
    *p++ = type;
    *p++ = '|';
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (!fix && i > 0) *p++ = ';';
    std::memcpy(p, pairs[i].data(), pairs[i].size());
    p += pairs[i].size();
    if (fix) *p++ = kSoh;
  }
  if (!fix) {
    *p++ = '\n';
    return static_cast<size_t>(p - out);
  }
  char length[16];
  const size_t digits = static_cast<size_t>(std::snprintf(length, sizeof length, "%zu", static_cast<size_t>(p - body)));
  char* start = body - (12 + digits + 1);
  std::memcpy(start, "8=FIX.4.1\x01" "9=", 12);
  std::memcpy(start + 12, length, digits);
  start[12 + digits] = kSoh;
  unsigned sum = 0;
  for (const char* c = start; c < p; ++c) sum += static_cast<unsigned char>(*c);
  sum %= 256;
  const char trailer[] = {'1', '0', '=', static_cast<char>('0' + sum / 100), static_cast<char>('0' + sum / 10 % 10),
                          static_cast<char>('0' + sum % 10), kSoh, '\n'};
  std::memcpy(p, trailer, sizeof trailer);
  return static_cast<size_t>(p + sizeof trailer - start);
}

void EncodeBeside(benchmark::State& state, ZORMessage m, bool fix) {
  const std::vector<std::string> pairs = Pairs(fix ? m.GetMessageZORFixDirect() : m.GetMessageDirect(), fix);
  std::vector<char> buffer(64 * 1024);
  const char type = m.GetMessageType();
  Beside(
      state, [&] { benchmark::DoNotOptimize(WritePairs(pairs, fix, type, buffer.data())); },
      [&] { benchmark::DoNotOptimize((fix ? m.GetMessageZORFixDirect() : m.GetMessageDirect()).size()); });
}

void BM_NativeParseOrder(benchmark::State& state) { ParseBeside(state, Order().GetMessageDirect()); }
void BM_NativeEncodeOrder(benchmark::State& state) { EncodeBeside(state, Order(), false); }
void BM_FixParseOrder(benchmark::State& state) {
  ZORMessage m = Order();
  ParseBeside(state, m.GetMessageZORFixDirect());
}
void BM_FixEncodeOrder(benchmark::State& state) { EncodeBeside(state, Order(), true); }
void BM_NativeParseExecution(benchmark::State& state) { ParseBeside(state, Execution().GetMessageDirect()); }
void BM_NativeEncodeExecution(benchmark::State& state) { EncodeBeside(state, Execution(), false); }
// Executions only arrive in FIX (the client never sends one), so FIX is
// parsed here and not encoded.
void BM_FixParseExecution(benchmark::State& state) { ParseBeside(state, kFixExecution); }
void BM_NativeParse20Legs(benchmark::State& state) { ParseBeside(state, Legs(20).GetMessageDirect()); }
void BM_FixParse20Legs(benchmark::State& state) {
  ZORMessage m = Legs(20);
  ParseBeside(state, m.GetMessageZORFixDirect());
}
// A new message per text, as a queue of heap copies would take it: the cost
// of the message's own storage, for comparison with the reusing loop.
void BM_NativeParseOrderFreshMessage(benchmark::State& state) {
  const std::string text = Order().GetMessageDirect();
  Beside(
      state, [&] { benchmark::DoNotOptimize(ScanItems(text, ';')); },
      [&] {
        ZORMessage m(text.data(), static_cast<int32_t>(text.size()));
        benchmark::DoNotOptimize(m.GetCount());
      });
}

BENCHMARK(BM_NativeParseOrder)->UseManualTime();
BENCHMARK(BM_NativeEncodeOrder)->UseManualTime();
BENCHMARK(BM_FixParseOrder)->UseManualTime();
BENCHMARK(BM_FixEncodeOrder)->UseManualTime();
BENCHMARK(BM_NativeParseExecution)->UseManualTime();
BENCHMARK(BM_NativeEncodeExecution)->UseManualTime();
BENCHMARK(BM_FixParseExecution)->UseManualTime();
BENCHMARK(BM_NativeParse20Legs)->UseManualTime();
BENCHMARK(BM_FixParse20Legs)->UseManualTime();
BENCHMARK(BM_NativeParseOrderFreshMessage)->UseManualTime();

}  // namespace
