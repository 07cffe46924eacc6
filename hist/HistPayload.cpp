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
// every field must be a whole number of its kind. The byte at the line's
// end must be readable and neither a digit, '.', '-' nor '|' (its '\n').
class Fields {
 public:
  Fields(const char* first, const char* last) : m_at(first), m_last(last) {}

  bool AtEnd() const { return m_done; }

  // Any text.
  bool Skip() {
    if (m_done) return false;
    const void* bar = std::memchr(m_at, '|', static_cast<size_t>(m_last - m_at));
    return Ended(bar ? static_cast<const char*>(bar) : m_last);
  }

  template <class T>
  [[gnu::always_inline]] inline bool Number(T& out) {
    if (m_done) return false;
    if constexpr (std::is_floating_point_v<T>) {
      return Decimal(out);
    } else {
      int64_t wide = 0;
      if (!Integer(wide) || wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
        return false;
      out = static_cast<T>(wide);
      return true;
    }
  }

 private:
  // The field ends at `p` (a '|' or the line's end).
  [[gnu::always_inline]] inline bool Ended(const char* p) {
    m_done = p == m_last;
    m_at = m_done ? p : p + 1;
    return true;
  }

  // An optional '-' and at most 18 digits. Digit runs stop at the line's
  // end by themselves: the byte there is its '\n'.
  [[gnu::always_inline]] inline bool Integer(int64_t& out) {
    const char* p = m_at;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    const char* digits = p;
    uint64_t v = 0;  // wraps only past 19 digits, which are refused
    for (unsigned d; (d = static_cast<unsigned>(*p - '0')) <= 9; ++p) v = v * 10 + d;
    if (p == digits || p - digits > 18 || (p != m_last && *p != '|')) return false;
    out = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    return Ended(p);
  }

  // A price as servers write it ("120.25": at most 15 digits and one '.')
  // is its digits as an integer divided once by an exact power of ten,
  // which rounds as a full conversion does; any other form takes that.
  bool Decimal(double& out) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = m_at;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    const char* whole = p;
    uint64_t digits = 0;  // wraps only past 19 digits, which take the full conversion
    for (unsigned d; (d = static_cast<unsigned>(*p - '0')) <= 9; ++p) digits = digits * 10 + d;
    ptrdiff_t count = p - whole, decimals = 0;
    if (*p == '.') {
      const char* fraction = ++p;
      for (unsigned d; (d = static_cast<unsigned>(*p - '0')) <= 9; ++p) digits = digits * 10 + d;
      decimals = p - fraction;
      count += decimals;
    }
    if ((p == m_last || *p == '|') && count > 0 && count <= 15) {
      const double v = static_cast<double>(digits) / kPow10[decimals];
      out = negative ? -v : v;
      return Ended(p);
    }
    const void* bar = std::memchr(m_at, '|', static_cast<size_t>(m_last - m_at));
    const char* end = bar ? static_cast<const char*>(bar) : m_last;
    const auto r = std::from_chars(m_at, end, out);
    return m_at != end && r.ec == std::errc() && r.ptr == end && Ended(end);
  }

  const char* m_at;
  const char* m_last;
  bool m_done = false;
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
  while (records.size() < count) {
    const char* begin = text.get();
    const char* nl = static_cast<const char*>(std::memchr(begin, '\n', held));
    if (nl == nullptr) {
      if (streamEnded || held > kMaxLine) {
        // The last line may end with the stream instead of a '\n'.
        if (streamEnded && held > 0) {
          Record r{};
          text[held] = '\n';
          if (ParseHistLine(begin, begin + held, r)) {
            try {
              records.push_back(r);
            } catch (const std::bad_alloc&) {
              return errClientSideMemoryAlloc;
            }
          } else {
            badLine = true;
          }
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
      continue;
    }
    // Parse every whole line in the window before inflating again.
    const char* at = begin;
    const char* last = begin + held;
    while (nl != nullptr && records.size() < count) {
      Record r{};
      if (!ParseHistLine(at, nl, r)) {
        badLine = true;
        break;
      }
      try {
        records.push_back(r);
      } catch (const std::bad_alloc&) {
        return errClientSideMemoryAlloc;
      }
      at = nl + 1;
      nl = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(last - at)));
    }
    if (badLine) break;
    held = static_cast<size_t>(last - at);
    std::memmove(text.get(), at, held);
  }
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
bool ParseHistLine(const char* first, const char* last, Kq_TICK& out) {
  Fields f(first, last);
  int32_t time, volume;
  double price;
  uint8_t exchange, condition, flags, direction;
  if (!(f.Skip() && f.Number(time) && f.Number(price) && f.Number(volume) && f.Number(exchange) &&
        f.Number(condition) && f.Number(flags) && f.Number(direction) && f.AtEnd()))
    return false;
  out = Kq_TICK{time, exchange, flags, direction, condition, price, volume, 0};
  return true;
}

bool ParseHistLine(const char* first, const char* last, Kq_MINBAR& out) {
  Fields f(first, last);
  int32_t time, total, up, down;
  double open, high, low, close;
  uint16_t ticks, upTicks, downTicks, bidAsk;
  if (!(f.Number(time) && f.Number(open) && f.Number(high) && f.Number(low) && f.Number(close) && f.Number(total) &&
        f.Number(up) && f.Number(down) && f.Number(ticks) && f.Number(upTicks) && f.Number(downTicks) &&
        f.Number(bidAsk) && f.AtEnd()))
    return false;
  out = Kq_MINBAR{time, open, high, low, close, total, up, down, ticks, upTicks, downTicks, bidAsk};
  return true;
}

bool ParseHistLine(const char* first, const char* last, Kq_DAYBAR& out) {
  // The date is eight digits, year, month and day, and then the first '|'.
  if (last - first < 9 || first[8] != '|') return false;
  uint32_t date = 0;
  const auto r = std::from_chars(first, first + 8, date);
  if (r.ec != std::errc() || r.ptr != first + 8) return false;
  Fields f(first + 9, last);
  double open, high, low, close;
  int32_t total, interest, up, down;
  uint32_t ticks, upTicks, downTicks;
  if (!(f.Number(open) && f.Number(high) && f.Number(low) && f.Number(close) && f.Number(total) &&
        f.Number(interest) && f.Number(up) && f.Number(down) && f.Number(ticks) && f.Number(upTicks) &&
        f.Number(downTicks) && f.AtEnd()))
    return false;
  out = Kq_DAYBAR{static_cast<uint8_t>(date % 100), static_cast<uint8_t>(date / 100 % 100),
                  static_cast<uint16_t>(date / 10000), open, high, low, close, total, up, down, interest, ticks,
                  upTicks, downTicks};
  return true;
}
