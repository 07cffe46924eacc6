// Parse and encode cost of a typical order and execution report in both
// encodings and of a 20-leg group, each measured beside its floor in the same
// loop, so a busy machine slows both alike:
// - parsing beside one memchr pass over the same text that splits it at the
//   separators and "=" and reads each key's digits;
// - native encoding beside writing the same, already formatted key=value
//   pairs into a buffer;
// - FIX encoding of the order beside a hand encoder of the same bytes: the
//   constant parts copied, the numbers and the time formatted with
//   std::to_chars, BodyLength and CheckSum computed (its bytes are checked
//   against the encoder's once at start).
// Counters: "ns" and "floor_ns" per message, "x_floor" their ratio, and
// "allocs/msg", the heap allocations each message costs (counted by this
// program's operator new); in the common case (a receive loop reusing its
// message, the encoders' thread buffers) that count is 0.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZORMessage.h"
#include "beside.h"
#include "win/clock.h"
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

// The pairs of a native text, already formatted.
std::vector<std::string> Pairs(const std::string& text) {
  std::vector<std::string> pairs;
  size_t pos = 2;
  const size_t end = text.size() - 1;
  while (pos < end) {
    size_t next = std::min(text.find(';', pos), end);
    pairs.push_back(text.substr(pos, next - pos));
    pos = next + 1;
  }
  return pairs;
}

// The native encode floor: the pairs into a buffer with their separators.
size_t WritePairs(const std::vector<std::string>& pairs, char type, char* out) {
  char* p = out;
  *p++ = type;
  *p++ = '|';
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) *p++ = ';';
    std::memcpy(p, pairs[i].data(), pairs[i].size());
    p += pairs[i].size();
  }
  *p++ = '\n';
  return static_cast<size_t>(p - out);
}

void NativeEncodeBeside(benchmark::State& state, ZORMessage m) {
  const std::vector<std::string> pairs = Pairs(m.GetMessageDirect());
  std::vector<char> buffer(64 * 1024);
  const char type = m.GetMessageType();
  Beside(
      state, [&] { benchmark::DoNotOptimize(WritePairs(pairs, type, buffer.data())); },
      [&] { benchmark::DoNotOptimize(m.GetMessageDirect().size()); });
}

// The order of Order() written by hand: what a FIX encoder that knows its
// message at compile time does. The text up to the seconds of the time is
// formatted once per second, as the encoder does.
struct HandOrder {
  std::string sender = "jsmith", target = "ORDS1", tag = "5f3a-jsmith-12", symbol = "IBM", account = "1:2:330045:7",
              route = "ARCA", branch = "7781";
  int32_t sequence = 4711, quantity = 500;
  double price = 125.37;
  int64_t second = -1;
  char secondText[24];
  size_t secondSize = 0;

  static char* Put(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
  }
  template <class Number>
  static char* Num(char* p, Number value) {
    return std::to_chars(p, p + 24, value).ptr;
  }
  static char* Two(char* p, unsigned value) {
    *p++ = static_cast<char>('0' + value / 10);
    *p++ = static_cast<char>('0' + value % 10);
    return p;
  }

  // The UTC time of ms as "YYYYMMDD-HH:MM:SS.mmm".
  char* Time(char* p, int64_t ms) {
    const int64_t at = ms / 1000;
    if (at != second) {
      const auto s = std::chrono::sys_seconds(std::chrono::seconds(at));
      const auto day = std::chrono::floor<std::chrono::days>(s);
      const std::chrono::year_month_day ymd{day};
      const std::chrono::hh_mm_ss<std::chrono::seconds> hms{s - day};
      char* q = Num(secondText, static_cast<int>(ymd.year()));
      q = Two(q, static_cast<unsigned>(ymd.month()));
      q = Two(q, static_cast<unsigned>(ymd.day()));
      *q++ = '-';
      q = Two(q, static_cast<unsigned>(hms.hours().count()));
      *q++ = ':';
      q = Two(q, static_cast<unsigned>(hms.minutes().count()));
      *q++ = ':';
      q = Two(q, static_cast<unsigned>(hms.seconds().count()));
      *q++ = '.';
      second = at;
      secondSize = static_cast<size_t>(q - secondText);
    }
    p = Put(p, std::string_view(secondText, secondSize));
    const unsigned milli = static_cast<unsigned>(ms % 1000);
    *p++ = static_cast<char>('0' + milli / 100);
    return Two(p, milli % 100);
  }

  // Writes the message into out (room for 32 bytes of header before the
  // body); returns it.
  std::string_view Encode(char* out) {
    constexpr size_t kHeaderRoom = 32;
    char* body = out + kHeaderRoom;
    char* p = Put(body, "35=D\x01" "56=");
    p = Put(p, target);
    p = Put(p, "\x01" "49=");
    p = Put(p, sender);
    p = Put(p, "\x01" "34=");
    p = Num(p, sequence);
    p = Put(p, "\x01" "11=");
    p = Put(p, tag);
    p = Put(p, "\x01" "54=1\x01" "38=");
    p = Num(p, quantity);
    p = Put(p, "\x01" "55=");
    p = Put(p, symbol);
    p = Put(p, "\x01" "44=");
    p = Num(p, price);
    p = Put(p, "\x01" "59=0\x01" "40=2\x01" "1=");
    p = Put(p, account);
    p = Put(p, "\x01" "100=");
    p = Put(p, route);
    p = Put(p, "\x01" "10016=");
    p = Put(p, branch);
    p = Put(p, "\x01" "52=");
    char* time = p;
    p = Time(p, ZorNowUnixMs());
    const size_t timeSize = static_cast<size_t>(p - time);
    p = Put(p, "\x01" "60=");
    p = Put(p, std::string_view(time, timeSize));
    *p++ = kSoh;
    char length[24];
    const size_t digits = static_cast<size_t>(Num(length, p - body) - length);
    char* start = body - (12 + digits + 1);
    std::memcpy(start, "8=FIX.4.1\x01" "9=", 12);
    std::memcpy(start + 12, length, digits);
    start[12 + digits] = kSoh;
    unsigned sum = 0;
    for (const char* c = start; c < p; ++c) sum += static_cast<unsigned char>(*c);
    sum %= 256;
    p = Put(p, "10=");
    *p++ = static_cast<char>('0' + sum / 100);
    p = Two(p, sum % 100);
    p = Put(p, "\x01\n");
    return std::string_view(start, static_cast<size_t>(p - start));
  }
};

void BM_NativeParseOrder(benchmark::State& state) { ParseBeside(state, Order().GetMessageDirect()); }
void BM_NativeEncodeOrder(benchmark::State& state) { NativeEncodeBeside(state, Order()); }
void BM_FixParseOrder(benchmark::State& state) {
  ZORMessage m = Order();
  ParseBeside(state, m.GetMessageZORFixDirect());
}
void BM_FixEncodeOrder(benchmark::State& state) {
  ZORMessage m = Order();
  HandOrder hand;
  std::vector<char> buffer(4096);
  // The same bytes, or the floor says nothing; a second or millisecond may
  // turn between the two, so a few tries.
  bool same = false;
  for (int i = 0; i < 5 && !same; ++i) same = hand.Encode(buffer.data()) == m.GetMessageZORFixDirect();
  if (!same) {
    std::fprintf(stderr, "messaging_bench: the hand encoder's order differs from the encoder's\n%s\n%s",
                 std::string(hand.Encode(buffer.data())).c_str(), m.GetMessageZORFixDirect().c_str());
    std::abort();
  }
  Beside(
      state, [&] { benchmark::DoNotOptimize(hand.Encode(buffer.data()).size()); },
      [&] { benchmark::DoNotOptimize(m.GetMessageZORFixDirect().size()); });
}
void BM_NativeParseExecution(benchmark::State& state) { ParseBeside(state, Execution().GetMessageDirect()); }
void BM_NativeEncodeExecution(benchmark::State& state) { NativeEncodeBeside(state, Execution()); }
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
