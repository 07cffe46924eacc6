// The test servers' own reader and writer of the native message text
// ("T|fid=value;fid=value\n"), kept apart from the client's message library so
// that the two cannot share a fault. Plain values; no thread affinity.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testservers {

struct NativeField;
using NativeInstance = std::vector<NativeField>;

// One pair of a message: a value kept as its text, or a repeating group.
struct NativeField {
  int32_t fid = 0;
  std::string value;
  bool isGroup = false;
  std::vector<NativeInstance> instances;  // group only

  static NativeField of(int32_t fid, std::string value) { return {fid, std::move(value), false, {}}; }

  bool operator==(const NativeField&) const = default;
};

// Layout of one repeating group: its head opens each instance, its tail
// closes it; members are every fid that may stand inside an instance.
struct GroupDefinition {
  int32_t head = 0;
  int32_t tail = 0;
  std::set<int32_t> members;  // head and tail included
};
using GroupDefinitions = std::map<int32_t, GroupDefinition>;

class NativeMessage {
 public:
  NativeMessage() = default;
  explicit NativeMessage(char type) : type_(type) {}

  char type() const { return type_; }
  void setType(char type) { type_ = type; }
  const std::vector<NativeField>& fields() const { return fields_; }

  // Setters replace a field of the same fid in place, else append.
  NativeMessage& set(int32_t fid, std::string_view text);
  NativeMessage& set(int32_t fid, const char* text) { return set(fid, std::string_view(text)); }
  NativeMessage& set(int32_t fid, int32_t value);
  NativeMessage& set(int32_t fid, double value);
  NativeMessage& setGroup(int32_t fid, std::vector<NativeInstance> instances);
  NativeMessage& remove(int32_t fid);
  void append(NativeField field) { fields_.push_back(std::move(field)); }

  bool has(int32_t fid) const { return find(fid) != nullptr; }
  const NativeField* find(int32_t fid) const;
  std::optional<std::string> text(int32_t fid) const;
  // The value as a whole 32-bit number; nullopt when absent or not one.
  std::optional<int32_t> integer(int32_t fid) const;
  std::optional<double> real(int32_t fid) const;
  std::vector<int32_t> fids() const;

  bool operator==(const NativeMessage&) const = default;

 private:
  char type_ = 0;
  std::vector<NativeField> fields_;
};

// The native text of a message, ending in "\n". A group is written head
// first and tail last, as its definition says. Throws std::invalid_argument
// for a value holding ";", a line end or NUL, or a group without definition.
std::string encodeNative(const NativeMessage& message, const GroupDefinitions& groups = {});

// The double text of the native form: eight decimals at most, trailing zeros,
// a trailing point and a leading "0" removed (".5", "100", "-0.25").
std::string formatNativeDouble(double value);

struct DecodedNative {
  NativeMessage message;
  bool native = false;  // false: empty, or a text in another encoding
};

// Reads one line as a peer of the native form must: the first character is
// the type, pairs follow the "|" up to the first "\n", "\r" or NUL; items
// without "=" are skipped; groups are read by their definitions.
DecodedNative decodeNative(std::string_view line, const GroupDefinitions& groups = {});

// XML documents travel with every ";" as "%26%".
std::string protectSemicolons(std::string_view text);
std::string restoreSemicolons(std::string_view text);

}  // namespace testservers
