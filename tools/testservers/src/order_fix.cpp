#include "testservers/order_fix.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "parse_whole.h"

namespace testservers {

namespace {

constexpr std::string_view kBeginString = "FIX.4.1";

// A SOH inside a value would end its field early and turn the rest into another field, and
// encodeFix closes a message with a line end. The second argument only names the culprit in the
// exception.
void checkText(std::string_view text, const char* what) {
  if (text.find_first_of(std::string_view("\x01\r\n", 3)) != std::string_view::npos)
    throw std::invalid_argument(std::string("FIX ") + what + " holds SOH or a line end");
}

// When a tag repeats, the earliest field wins. A field present with an empty value gives an empty
// string, so nullopt means the tag is absent.
std::optional<std::string> firstOf(const std::vector<FixField>& fields, int32_t tag) {
  for (const FixField& f : fields)
    if (f.first == tag) return f.second;
  return std::nullopt;
}

void appendField(std::string& out, int32_t tag, std::string_view value) {
  out += std::to_string(tag);
  out += '=';
  out += value;
  out += kSoh;
}

template <class T>
std::string numberText(T value) {
  // 64 characters hold any 64-bit integer and the shortest form of a double, so the result's error
  // code is not looked at. to_chars writes no terminating zero, hence the string is cut at
  // res.ptr.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

// Empty text is refused, and so is a sign or a blank: "+5" and "-1" both give false before any
// number is parsed.
bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Fields keep their order and a repeated tag is stored again, not replaced. The value is not
// checked here; encodeFix throws for one it cannot carry.
FixMessage& FixMessage::add(int32_t tag, std::string_view value) {
  fields_.emplace_back(tag, std::string(value));
  return *this;
}

FixMessage& FixMessage::add(int32_t tag, int64_t value) { return add(tag, numberText(value)); }

// Plain decimals, as a server writes prices and balances: the shortest text
// that reads back the same, never an exponent (1000000, not 1e+06).
FixMessage& FixMessage::add(int32_t tag, double value) {
  // Fixed notation writes out the zeros an exponent would hide: 1e300 alone takes 301 characters.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc()) throw std::invalid_argument("FIX value " + numberText(value) + " has no plain decimal form");
  return add(tag, std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

std::optional<std::string> FixMessage::get(int32_t tag) const { return firstOf(fields_, tag); }

std::string fixChecksum(std::string_view bytes) {
  unsigned sum = 0;
  // Without the cast, bytes above 127 would be added as negative numbers where char is signed.
  for (char c : bytes) sum += static_cast<unsigned char>(c);
  std::string digits = std::to_string(sum % 256);
  // The remainder is at most 255, so there are one to three digits and the padding count cannot go
  // below zero. A sum of 263 leaves 7 and gives "007".
  return std::string(3 - digits.size(), '0') + digits;
}

std::string fixUtcTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  // floor rounds toward the past, so the time of day stays between 0 and 24 hours even for a time
  // before 1970.
  auto ms = floor<milliseconds>(t);
  auto day = floor<days>(ms);
  year_month_day ymd{day};
  hh_mm_ss hms{ms - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02u%02u-%02d:%02d:%02d.%03d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
  return buf;
}

std::string fixUtcNow() { return fixUtcTime(std::chrono::system_clock::now()); }

std::optional<std::chrono::system_clock::time_point> parseFixUtcTime(std::string_view text) {
  using namespace std::chrono;
  // YYYYMMDD-HH:MM:SS, then optionally .mmm
  if (text.size() != 17 && text.size() != 21) return std::nullopt;
  if (text[8] != '-' || text[11] != ':' || text[14] != ':') return std::nullopt;
  if (text.size() == 21 && text[17] != '.') return std::nullopt;
  // Reads n digits at a fixed offset. The size test above guarantees that the offsets exist, and
  // the digit test keeps a text such as "-1" from passing as an hour.
  auto part = [&](size_t at, size_t n) -> std::optional<int> {
    std::string_view s = text.substr(at, n);
    if (!allDigits(s)) return std::nullopt;
    return parseWhole<int>(s);
  };
  auto y = part(0, 4), mo = part(4, 2), d = part(6, 2), h = part(9, 2), mi = part(12, 2), s = part(15, 2);
  std::optional<int> ms = text.size() == 21 ? part(18, 3) : std::optional<int>(0);
  if (!y || !mo || !d || !h || !mi || !s || !ms) return std::nullopt;
  year_month_day ymd{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
  // ok() refuses dates the calendar lacks, such as 30 February. A leap second written as 60 is
  // refused too.
  if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  return sys_days(ymd) + hours(*h) + minutes(*mi) + seconds(*s) + milliseconds(*ms);
}

std::string encodeFix(const FixMessage& message, const FixHeader& header) {
  checkText(message.type(), "type");
  checkText(header.sender, "sender");
  checkText(header.target, "target");
  // The body is built apart because 9 stands before it and must state its size in bytes, counted
  // from "35=" through the SOH of the last body field.
  std::string body;
  appendField(body, fixtag::MsgType, message.type());
  appendField(body, fixtag::SenderCompID, header.sender);
  appendField(body, fixtag::TargetCompID, header.target);
  appendField(body, fixtag::MsgSeqNum, std::to_string(header.seq));
  std::string time = header.sendingTime.empty() ? fixUtcNow() : header.sendingTime;
  checkText(time, "sending time");
  appendField(body, fixtag::SendingTime, time);
  for (const auto& [tag, value] : message.fields()) {
    checkText(value, "value");
    appendField(body, tag, value);
  }
  std::string out;
  appendField(out, fixtag::BeginString, kBeginString);
  appendField(out, fixtag::BodyLength, std::to_string(body.size()));
  out += body;
  // The argument is evaluated before appendField touches out, so the sum covers everything through
  // the SOH before "10=".
  appendField(out, fixtag::CheckSum, fixChecksum(out));
  // The line end is counted neither in 9 nor in 10. parseFix expects the text without it and would
  // report it as a trailing piece.
  out += '\n';
  return out;
}

std::optional<std::string> ParsedFix::get(int32_t tag) const { return firstOf(fields, tag); }

size_t ParsedFix::countOf(int32_t tag) const {
  return static_cast<size_t>(
      std::count_if(fields.begin(), fields.end(), [tag](const FixField& f) { return f.first == tag; }));
}

ParsedFix parseFix(std::string_view line) {
  ParsedFix out;
  auto problem = [&out](std::string text) { out.problems.push_back(std::move(text)); };
  // Byte offsets where each field starts, for the length and checksum checks.
  std::vector<size_t> starts;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t end = line.find(kSoh, pos);
    if (end == std::string_view::npos) {
      problem("the message does not end with SOH");
      // The unfinished last field is still read; pos then passes the end and the loop stops.
      end = line.size();
    }
    std::string_view item = line.substr(pos, end - pos);
    size_t eq = item.find('=');
    std::optional<int32_t> tag =
        eq == std::string_view::npos || !allDigits(item.substr(0, eq)) ? std::nullopt : parseWhole<int32_t>(item.substr(0, eq));
    if (item.empty()) {
      problem("empty field at byte " + std::to_string(pos));
    } else if (!tag || *tag <= 0) {
      problem("'" + std::string(item.substr(0, 20)) + "' at byte " + std::to_string(pos) + " is not tag=value");
    } else {
      if (eq + 1 == item.size()) problem("tag " + std::to_string(*tag) + " has an empty value");
      // starts and out.fields grow together, so an index means the same field in both. Pieces that
      // are not tag=value enter neither.
      starts.push_back(pos);
      out.fields.emplace_back(*tag, std::string(item.substr(eq + 1)));
    }
    pos = end + 1;
  }
  const std::vector<FixField>& f = out.fields;
  // Returning here keeps f[0] and f.back() below valid.
  if (f.empty()) {
    problem("no fields");
    return out;
  }
  if (f[0].first != fixtag::BeginString || f[0].second != kBeginString)
    problem("the message does not begin with 8=FIX.4.1");
  if (f.size() < 2 || f[1].first != fixtag::BodyLength) {
    problem("9 is not the second field");
  } else if (f.back().first == fixtag::CheckSum) {
    // From the byte after 9's SOH up to "10=".
    size_t bodyStart = std::min(line.find(kSoh, starts[1]) + 1, starts.back());
    // In 8=FIX.4.1, 9=5, 35=0, 10=..., each closed by SOH, the body starts at byte 14 and "10=" at
    // byte 19, which gives 5.
    size_t bodyLength = starts.back() - bodyStart;
    std::optional<size_t> given = allDigits(f[1].second) ? parseWhole<size_t>(f[1].second) : std::nullopt;
    if (!given)
      problem("9 is '" + f[1].second + "', not a length");
    else if (*given != bodyLength)
      problem("9 is " + f[1].second + ", the body has " + std::to_string(bodyLength) + " bytes");
  }
  if (f.size() < 3 || f[2].first != fixtag::MsgType) problem("35 is not the first field of the body");
  if (out.countOf(fixtag::MsgType) > 1) problem("35 appears more than once");
  if (f.back().first != fixtag::CheckSum) {
    problem("10 is not the last field");
  } else {
    // Summed over the raw line, not the parsed fields, so pieces that could not be parsed count as
    // well.
    std::string expected = fixChecksum(line.substr(0, starts.back()));
    if (f.back().second.size() != 3 || !allDigits(f.back().second))
      problem("10 is '" + f.back().second + "', not three digits");
    else if (f.back().second != expected)
      problem("10 is " + f.back().second + ", the checksum is " + expected);
  }
  for (int32_t tag : {fixtag::BeginString, fixtag::BodyLength, fixtag::CheckSum})
    if (out.countOf(tag) > 1) problem(std::to_string(tag) + " appears more than once");
  return out;
}

}  // namespace testservers
