#include "HistRequest.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

using namespace std::chrono;

constexpr sys_days kDateZero = sys_days(year(1899) / December / 30);

// A DATE's whole days count from 1899-12-30 towards zero; the time of day is
// the fraction's magnitude, also for days before that date.
struct DateParts {
  sys_days day;
  int64_t seconds;  // 0 .. 86400
};

DateParts Split(DATE date) {
  const double whole = std::trunc(date);
  const double clampedDays = std::clamp(whole, -1.0e6, 3.0e6);
  return {kDateZero + days(static_cast<int64_t>(clampedDays)),
          static_cast<int64_t>(std::llround(std::fabs(date - whole) * 86400.0))};
}

int32_t PackedDate(DATE date) {
  const year_month_day ymd(Split(date).day);
  return static_cast<int32_t>(static_cast<int>(ymd.year()) * 65536 + static_cast<unsigned>(ymd.month()) * 256 +
                              static_cast<unsigned>(ymd.day()));
}

int32_t EpochSeconds(DATE date) {
  if (date == 0) return 0;
  const DateParts p = Split(date);
  const int64_t s = duration_cast<seconds>(p.day.time_since_epoch()).count() + p.seconds;
  return static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

template <class T>
void Append(std::string& out, T value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void Field(std::string& out, std::string_view tag, std::string_view value) {
  out += tag;
  out += '=';
  out += value;
  out += ';';
}

template <class T>
void Field(std::string& out, std::string_view tag, T value) {
  out += tag;
  out += '=';
  Append(out, value);
  out += ';';
}

}  // namespace

int32_t HistRequestKind(int32_t baseKind, std::string_view symbol) {
  return !symbol.empty() && symbol.front() == '+' ? baseKind + hkPlusOffset : baseKind;
}

void EncodeHistRange(int32_t kind, DATE start, DATE stop, int32_t& startOut, int32_t& stopOut) {
  if (kind == hkDay) {
    startOut = start == 0 ? 0 : PackedDate(start);
    stopOut = start == 0 ? 0 : PackedDate(stop);
  } else {
    startOut = EpochSeconds(start);
    stopOut = EpochSeconds(stop);
  }
}

int32_t HistChecksum(std::string_view bytes) {
  uint32_t sum = 0;
  for (char c : bytes) sum += static_cast<uint8_t>(c);
  return static_cast<int32_t>(sum % 256);
}

std::string HistUserField(std::string_view user) { return std::string(user.substr(0, kHistMaxUser)); }
std::string HistPasswordField(std::string_view password) {
  return std::string(password.substr(0, kHistMaxPassword));
}

std::optional<std::string> MakeFixSendString(const HistRequestParams& p, std::string_view user,
                                             std::string_view passwordDigest, std::string_view program) {
  // A ';' would end the field early and let the rest read as fields of its own.
  if (p.symbol.empty() || p.symbol.size() > kHistMaxSymbol || p.symbol.find(';') != std::string::npos ||
      user.find(';') != std::string_view::npos)
    return std::nullopt;
  program = program.substr(0, std::min(program.find(';'), size_t{255}));
  std::string body;
  body.reserve(256);
  Field(body, "55", std::string_view(p.symbol));
  Field(body, "561", p.requestId);
  Field(body, "562", p.kind);
  Field(body, "563", p.periodOrFilter);
  Field(body, "565", p.start);
  Field(body, "566", p.stop);
  Field(body, "567", static_cast<uint32_t>(p.maxRecords));
  Field(body, "568", 5u);
  Field(body, "581", program);

  std::string out;
  out.reserve(body.size() + 160);
  out += "8=FIX.4.2;";
  Field(out, "9", body.size());
  out += "35=h;";
  Field(out, "49", std::string_view(HistUserField(user)));
  Field(out, "50", passwordDigest);
  out += body;
  char sum[4];
  const int32_t checksum = HistChecksum(out);
  sum[0] = static_cast<char>('0' + checksum / 100);
  sum[1] = static_cast<char>('0' + checksum / 10 % 10);
  sum[2] = static_cast<char>('0' + checksum % 10);
  sum[3] = ';';
  out += "10=";
  out.append(sum, 4);
  return out;
}
