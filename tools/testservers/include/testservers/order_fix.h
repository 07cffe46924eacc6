// The order test server's own reader and writer of FIX 4.1 text, kept apart
// from the client's message library so that the two cannot share a fault.
// Each message is tag=value fields ended by SOH, the whole ended by "\n".
// Plain values and pure functions; no thread affinity.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testservers {

inline constexpr char kSoh = '\x01';

using FixField = std::pair<int32_t, std::string>;  // tag, value

namespace fixtag {
inline constexpr int32_t Account = 1;
inline constexpr int32_t BeginSeqNo = 7;
inline constexpr int32_t BeginString = 8;
inline constexpr int32_t BodyLength = 9;
inline constexpr int32_t CheckSum = 10;
inline constexpr int32_t EndSeqNo = 16;
inline constexpr int32_t ExecID = 17;
inline constexpr int32_t MsgSeqNum = 34;
inline constexpr int32_t MsgType = 35;
inline constexpr int32_t SenderCompID = 49;
inline constexpr int32_t SendingTime = 52;
inline constexpr int32_t TargetCompID = 56;
inline constexpr int32_t Text = 58;
inline constexpr int32_t TransactTime = 60;
inline constexpr int32_t TestReqID = 112;
inline constexpr int32_t TradSesStatus = 340;
inline constexpr int32_t BusinessRejectReason = 380;
inline constexpr int32_t Password = 554;
inline constexpr int32_t ServerVersion = 10027;
inline constexpr int32_t SubscriptionID = 10056;
}  // namespace fixtag

// A message the server sends: its type (the 35 value) and body fields in
// order; the writer puts the session header and the trailer around them.
class FixMessage {
 public:
  explicit FixMessage(std::string type) : type_(std::move(type)) {}

  FixMessage& add(int32_t tag, std::string_view value);
  FixMessage& add(int32_t tag, const char* value) { return add(tag, std::string_view(value)); }
  FixMessage& add(int32_t tag, int64_t value);
  FixMessage& add(int32_t tag, int32_t value) { return add(tag, static_cast<int64_t>(value)); }
  FixMessage& add(int32_t tag, double value);  // shortest plain decimal, never an exponent

  const std::string& type() const { return type_; }
  const std::vector<FixField>& fields() const { return fields_; }
  std::optional<std::string> get(int32_t tag) const;

 private:
  std::string type_;
  std::vector<FixField> fields_;
};

// The session header the writer adds: 49 sender, 56 target, 34 sequence and
// 52 sending time (empty: the UTC time of encoding).
struct FixHeader {
  std::string sender;
  std::string target;
  int32_t seq = 1;
  std::string sendingTime;
};

// "8=FIX.4.1" 9 35 49 56 34 52, the body fields, "10=" checksum, SOH, "\n".
// Throws std::invalid_argument for a type or value holding SOH or a line end.
std::string encodeFix(const FixMessage& message, const FixHeader& header);
// Sum of the bytes (unsigned) modulo 256, as three digits.
std::string fixChecksum(std::string_view bytes);
// A FIX UTC timestamp, "YYYYMMDD-HH:MM:SS.mmm".
std::string fixUtcTime(std::chrono::system_clock::time_point t);
std::string fixUtcNow();
// The instant of a FIX UTC timestamp ("YYYYMMDD-HH:MM:SS" with optional
// ".mmm"), or nullopt when the text is not one or names no real time.
std::optional<std::chrono::system_clock::time_point> parseFixUtcTime(std::string_view text);

// One received message split into its fields, with every fault of its frame:
// 8 first holding "FIX.4.1", 9 second holding the body length, 35 first in
// the body, 10 last holding the checksum, each item tag=value ended by SOH.
struct ParsedFix {
  std::vector<FixField> fields;  // wire order, header and trailer included
  std::vector<std::string> problems;

  std::optional<std::string> get(int32_t tag) const;  // first occurrence
  size_t countOf(int32_t tag) const;
  std::string type() const { return get(fixtag::MsgType).value_or(""); }
};

// line: one message without its "\n".
ParsedFix parseFix(std::string_view line);

}  // namespace testservers
