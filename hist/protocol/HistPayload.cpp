#include "HistPayload.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

namespace {

// The longest text line read; a longer one is malformed.
constexpr size_t kMaxLine = 100000;
constexpr size_t kWindow = 1 << 20;
// Deflate makes at most about 1032 bytes of text of one byte of stream.
constexpr uint64_t kMaxInflateRatio = 1032;

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Reads the '|'-separated fields of one line in turn, each character once:
// every field must be a whole number of its kind, every field but the last
// end with '|' and the last with the line's '\n'. The line must end with a
// '\n' (text after it is never read). Its position is its only state, so
// the compiler holds it in a register across the fields of a line.
class Fields {
 public:
  explicit Fields(const char* first) : m_at(first) {}

  // Where the line ended (its '\n'), once its last field is read.
  const char* End() const { return m_at - 1; }

  // Any text up to a '|'.
  bool Skip() {
    const char* p = m_at;
    while (*p != '|')
      if (*p++ == '\n') return false;
    return Ended(p);
  }

  // A field that ends with '|'; Last: the one that ends the line.
  template <class T>
  [[gnu::always_inline]] inline bool Number(T& out) {
    return Read(out, '|');
  }
  template <class T>
  [[gnu::always_inline]] inline bool Last(T& out) {
    return Read(out, '\n');
  }

 private:
  template <class T>
  [[gnu::always_inline]] inline bool Read(T& out, char end) {
    if constexpr (std::is_floating_point_v<T>) {
      return Decimal(out, end);
    } else {
      int64_t wide = 0;
      if (!Integer(wide, end) || wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
        return false;
      out = static_cast<T>(wide);
      return true;
    }
  }

  // The field ends at `p`, its terminator.
  [[gnu::always_inline]] inline bool Ended(const char* p) {
    m_at = p + 1;
    return true;
  }

  // The digits from p on into v: how many, and in `stop` the byte that
  // stopped them less '0' (tested so, the byte need not be kept apart).
  // The line's '\n' stops them at the latest.
  [[gnu::always_inline]] static inline size_t Digits(const char* p, uint64_t& v, unsigned& stop) {
    size_t n = 0;
    unsigned d;
    while ((d = unsigned{static_cast<unsigned char>(p[n])} - unsigned{'0'}) <= 9) {
      v = v * 10 + d;
      ++n;
    }
    stop = d;  // the byte that stopped them, less '0'
    return n;
  }
  static constexpr unsigned Less0(char c) { return unsigned{static_cast<unsigned char>(c)} - unsigned{'0'}; }

  // An optional '-' and at most 18 digits.
  [[gnu::always_inline]] inline bool Integer(int64_t& out, char end) {
    const char* p = m_at;
    const bool negative = *p == '-';
    if (negative) [[unlikely]]
      ++p;
    uint64_t v = 0;  // wraps only past 19 digits, which are refused
    unsigned stop;
    const size_t n = Digits(p, v, stop);
    p += n;
    if (n - 1 >= 18 || stop != Less0(end)) return false;
    out = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    return Ended(p);
  }

  // A price as servers write it ("120.25": at most 15 digits and one '.')
  // is its digits as an integer divided once by an exact power of ten,
  // which rounds as a full conversion does; any other form takes that.
  [[gnu::always_inline]] inline bool Decimal(double& out, char end) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = m_at;
    const bool negative = *p == '-';
    if (negative) [[unlikely]]
      ++p;
    uint64_t digits = 0;  // wraps only past 19 digits, which take the full conversion
    unsigned stop;
    size_t count = Digits(p, digits, stop), decimals = 0;
    p += count;
    if (stop == Less0('.')) {
      decimals = Digits(++p, digits, stop);
      p += decimals;
      count += decimals;
    }
    if (stop == Less0(end) && count - 1 < 15) [[likely]] {
      const double v = static_cast<double>(digits) / kPow10[decimals];
      out = negative ? -v : v;
      return Ended(p);
    }
    return FullConversion(out, end);
  }

  bool FullConversion(double& out, char end) {
    const char* stop = m_at;
    while (*stop != '|' && *stop != '\n') ++stop;
    const auto r = std::from_chars(m_at, stop, out);
    return *stop == end && m_at != stop && r.ec == std::errc() && r.ptr == stop && Ended(stop);
  }

  const char* m_at;  // where the next field starts
};

// Text records of each kind take at least this many bytes with the line end.
template <class Record>
constexpr uint64_t kMinLine = 0;
template <>
constexpr uint64_t kMinLine<Kq_TICK> = 16;
template <>
constexpr uint64_t kMinLine<Kq_MINBAR> = 24;
template <>
constexpr uint64_t kMinLine<Kq_DAYBAR> = 31;

}  // namespace

template <class Record>
enumHistErrorType DecodeHistPayload(const uint8_t* payload, size_t size, std::vector<Record>& records) {
  records.clear();
  if (size < kHistPayloadHead) return errClientSideParsing;
  const uint32_t count = Le32(payload + 8);
  if (count > kHistMaxRecords) return errClientSideParsing;
  if (count == 0) return errNoError;
  const std::string_view stream(reinterpret_cast<const char*>(payload) + kHistPayloadHead, size - kHistPayloadHead);

  z_stream z{};
  if (inflateInit(&z) != Z_OK) return errClientSideDecompress;
  struct End {
    z_stream& z;
    ~End() { inflateEnd(&z); }
  } end{z};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());

  // A large window spares the decompressor most copies of its own history;
  // a small payload needs no more than a longest line's room.
  const size_t window = std::clamp<size_t>(stream.size() * 8, kMaxLine + 1, kWindow);
  std::unique_ptr<char[]> text;
  try {
    // No more room than the stream could fill.
    records.reserve(static_cast<size_t>(
        std::min<uint64_t>(count, (stream.size() * kMaxInflateRatio) / kMinLine<Record> + 1)));
    text = std::make_unique_for_overwrite<char[]>(window + 1);  // room for a last line's end
  } catch (const std::bad_alloc&) {
    return errClientSideMemoryAlloc;
  }

  bool streamEnded = false, brokenStream = false, badLine = false;
  size_t held = 0;  // text[0, held) not yet parsed
  // Parses the whole lines at the window's start, the last of them ending
  // at `lastEnd`, into records; where the text not parsed begins. A bad line
  // sets badLine, memory that fails sets failure.
  enumHistErrorType failure = errNoError;
  auto parseLines = [&](const char* lastEnd) {
    const char* at = text.get();
    while (at <= lastEnd && records.size() < count) {
      try {
        records.emplace_back();
      } catch (const std::bad_alloc&) {
        failure = errClientSideMemoryAlloc;
        return at;
      }
      const char* end = ParseHistLine(at, records.back());
      if (end == nullptr) {
        records.pop_back();
        badLine = true;
        return at;
      }
      at = end + 1;
    }
    return at;
  };
  while (records.size() < count) {
    if (const char* lastEnd = held ? static_cast<const char*>(memrchr(text.get(), '\n', held)) : nullptr) {
      // Parse every whole line in the window before inflating again.
      const char* at = parseLines(lastEnd);
      if (badLine || failure != errNoError) break;
      held = static_cast<size_t>(text.get() + held - at);
      std::memmove(text.get(), at, held);
      continue;
    }
    if (streamEnded || held > kMaxLine) {
      // The last line may end with the stream instead of a '\n'.
      if (streamEnded && held > 0) {
        text[held] = '\n';
        parseLines(text.get() + held);
      } else if (held > kMaxLine) {
        badLine = true;
      }
      break;
    }
    z.next_out = reinterpret_cast<Bytef*>(text.get() + held);
    z.avail_out = static_cast<uInt>(window - held);
    const int rc = inflate(&z, Z_SYNC_FLUSH);
    const size_t made = window - held - z.avail_out;
    held += made;
    if (rc == Z_STREAM_END) {
      streamEnded = true;
    } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && made > 0)) {
      // A break-off (no input left before the end) or a corrupt stream.
      brokenStream = true;
      streamEnded = true;
    }
  }
  if (failure != errNoError) return failure;
  // A whole stream without a line is an empty answer; a set of which not
  // one record could be read is a malformed payload.
  if (records.empty() && (badLine || brokenStream)) return badLine ? errClientSideParsing : errClientSideDecompress;
  // Lines come newest first; records are kept oldest first.
  std::reverse(records.begin(), records.end());
  return errNoError;
}

template enumHistErrorType DecodeHistPayload(const uint8_t*, size_t, std::vector<Kq_TICK>&);
template enumHistErrorType DecodeHistPayload(const uint8_t*, size_t, std::vector<Kq_MINBAR>&);
template enumHistErrorType DecodeHistPayload(const uint8_t*, size_t, std::vector<Kq_DAYBAR>&);

// The records are packed, so fields are read into locals and then stored.
const char* ParseHistLine(const char* first, Kq_TICK& out) {
  Fields f(first);
  int32_t time, volume;
  double price;
  uint8_t exchange, condition, flags, direction;
  if (!(f.Skip() && f.Number(time) && f.Number(price) && f.Number(volume) && f.Number(exchange) &&
        f.Number(condition) && f.Number(flags) && f.Last(direction)))
    return nullptr;
  out = Kq_TICK{time, exchange, flags, direction, condition, price, volume, 0};
  return f.End();
}

const char* ParseHistLine(const char* first, Kq_MINBAR& out) {
  Fields f(first);
  int32_t time, total, up, down;
  double open, high, low, close;
  uint16_t ticks, upTicks, downTicks, bidAsk;
  if (!(f.Number(time) && f.Number(open) && f.Number(high) && f.Number(low) && f.Number(close) && f.Number(total) &&
        f.Number(up) && f.Number(down) && f.Number(ticks) && f.Number(upTicks) && f.Number(downTicks) &&
        f.Last(bidAsk)))
    return nullptr;
  out = Kq_MINBAR{time, open, high, low, close, total, up, down, ticks, upTicks, downTicks, bidAsk};
  return f.End();
}

const char* ParseHistLine(const char* first, Kq_DAYBAR& out) {
  // The date is eight digits, year, month and day, and then the first '|'.
  uint32_t date = 0;
  const auto r = std::from_chars(first, first + 8, date);
  if (r.ec != std::errc() || r.ptr != first + 8 || first[8] != '|') return nullptr;
  Fields f(first + 9);
  double open, high, low, close;
  int32_t total, interest, up, down;
  uint32_t ticks, upTicks, downTicks;
  if (!(f.Number(open) && f.Number(high) && f.Number(low) && f.Number(close) && f.Number(total) &&
        f.Number(interest) && f.Number(up) && f.Number(down) && f.Number(ticks) && f.Number(upTicks) &&
        f.Last(downTicks)))
    return nullptr;
  out = Kq_DAYBAR{static_cast<uint8_t>(date % 100), static_cast<uint8_t>(date / 100 % 100),
                  static_cast<uint16_t>(date / 10000), open, high, low, close, total, up, down, interest, ticks,
                  upTicks, downTicks};
  return f.End();
}
