// ZORField: one typed value of a ZORMessage (unset, integer, string, double,
// or a repeating group it owns). A plain value: one thread uses it at a time;
// copies deep-copy the group. A string of up to kInline characters is held in
// the field itself, a longer one in a heap room the field keeps for reuse.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ZORRepGroup;
class ZORMessage;

namespace zormsg {

// Copies n (at most 32) characters without a call: two overlapping moves of
// the widest word that fits, both read before either is written, so the two
// ranges may overlap.
inline void CopyShort(char* dst, const char* src, size_t n) {
  struct Wide {
    char c[16];
  };
  auto two = [&](auto word) {
    decltype(word) a, b;
    std::memcpy(&a, src, sizeof a);
    std::memcpy(&b, src + n - sizeof b, sizeof b);
    std::memcpy(dst, &a, sizeof a);
    std::memcpy(dst + n - sizeof b, &b, sizeof b);
  };
  if (n >= 16) {
    two(Wide{});
  } else if (n >= 8) {
    two(uint64_t{});
  } else if (n >= 4) {
    two(uint32_t{});
  } else if (n > 0) {
    const char a = src[0], b = src[n / 2], c = src[n - 1];
    dst[0] = a;
    dst[n / 2] = b;
    dst[n - 1] = c;
  }
}

}  // namespace zormsg

class ZORField {
 public:
  enum Type : int32_t { ftUnset = 0, ftInteger = 1, ftString = 2, ftDouble = 3, ftGroup = 4 };

  ZORField() noexcept { m_inline[0] = '\0'; }
  // A group field holding a new empty group, whatever the argument.
  explicit ZORField(bool);
  ZORField(const ZORField& other);
  ZORField& operator=(const ZORField& other);
  ~ZORField();

  int32_t GetType() const { return m_type; }

  // Conversions between the stored and the requested form; false for unset
  // and group fields.
  bool GetValue(int32_t& out) const;
  bool GetValue(double& out) const;
  bool GetValue(std::string& out) const;
  // Copies into buffer, cut to size - 1 characters; false when a double's
  // text does not fit.
  bool GetValue(char* buffer, int32_t size) const;

  // Inline, as Reset: the parsers store every value through them.
  void SetValue(int32_t value) {
    DropGroup();
    m_type = ftInteger;
    m_int = value;
  }
  void SetValue(const double& value) {
    DropGroup();
    m_type = ftDouble;
    m_double = value;
  }
  void SetValue(const std::string& value) { SetValue(std::string_view(value)); }
  void SetValue(const char* value) { SetValue(std::string_view(value ? value : "")); }
  void SetValue(std::string_view value) {
    DropGroup();
    m_type = ftString;
    AssignText(value);
  }
  void SetValue(const ZORField& other) { *this = other; }
  // SetValue for a text that may be read kInline characters from its start
  // whatever its length (a parser's line copy): a short one is copied in one
  // fixed move, without a branch on its length.
  void SetCopiedValue(std::string_view value) {
    DropGroup();
    m_type = ftString;
    if (value.size() > kInline) {
      AssignLong(value);
      return;
    }
    std::memcpy(m_inline, value.data(), kInline);
    m_inline[value.size()] = '\0';
    m_size = static_cast<uint32_t>(value.size());
  }
  static constexpr uint32_t kInline = 24;

  // Value text (integer, string or double text); nothing for unset or group.
  void Write(std::string& out) const;
  void AppendTo(std::string& out) const;
  // The stored value as it stands, for the encoders; each is meaningful only
  // for its own type.
  int32_t IntValue() const { return m_int; }
  double DoubleValue() const { return m_double; }
  // A string value's text; NUL-terminated (c_str), as a std::string's is.
  class Text : public std::string_view {
   public:
    using std::string_view::string_view;
    const char* c_str() const { return data(); }
  };
  Text StringValue() const { return Text(m_size <= kInline ? m_inline : m_heap, m_size); }

  // Group access; each does nothing (0 / false) unless the field is a group.
  int32_t GetNumGroups() const;
  bool GetGroup(int32_t index, ZORMessage*& instance) const;
  void Start();
  bool GetNextGroup(ZORMessage*& instance);
  int32_t AddGroup(const ZORMessage& instance);
  ZORRepGroup* GetRepGroup() const { return m_type == ftGroup ? m_group : nullptr; }

  // Back to unset; keeps the string's room so a reused field does not
  // allocate again.
  void Reset() {
    DropGroup();
    m_size = 0;
    m_inline[0] = '\0';
  }

 private:
  // Back to unset, deleting the group of a group field.
  void DropGroup() {
    if (m_type == ftGroup) DeleteGroup();
    m_type = ftUnset;
  }
  void DeleteGroup();

  // The text becomes value (which may lie in this field); inline, as the
  // parsers store most strings through it, and short ones are copied without
  // a call.
  void AssignText(std::string_view value) {
    const size_t n = value.size();
    if (n > kInline) {
      AssignLong(value);
      return;
    }
    zormsg::CopyShort(m_inline, value.data(), n);
    m_inline[n] = '\0';
    m_size = static_cast<uint32_t>(n);
  }
  void AssignLong(std::string_view value);

  int32_t m_type = ftUnset;
  uint32_t m_size = 0;  // of the string
  union {
    int32_t m_int;
    double m_double;
    ZORRepGroup* m_group;
  };
  // A short string in m_inline, a longer one in m_heap (m_room characters),
  // each followed by a NUL.
  char* m_heap = nullptr;
  uint32_t m_room = 0;
  char m_inline[kInline + 1];  // only the first is set up front
};
