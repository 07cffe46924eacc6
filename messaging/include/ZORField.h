// ZORField: one typed value of a ZORMessage (unset, integer, string, double,
// or a repeating group it owns). A plain value: one thread uses it at a time;
// copies deep-copy the group.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class ZORRepGroup;
class ZORMessage;

class ZORField {
 public:
  enum Type : int32_t { ftUnset = 0, ftInteger = 1, ftString = 2, ftDouble = 3, ftGroup = 4 };

  ZORField() noexcept {}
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
    m_string.assign(value);
  }
  void SetValue(const ZORField& other) { *this = other; }

  // Value text (integer, string or double text); nothing for unset or group.
  void Write(std::string& out) const;
  void AppendTo(std::string& out) const;
  // The stored value as it stands, for the encoders; each is meaningful only
  // for its own type.
  int32_t IntValue() const { return m_int; }
  double DoubleValue() const { return m_double; }
  const std::string& StringValue() const { return m_string; }

  // Group access; each does nothing (0 / false) unless the field is a group.
  int32_t GetNumGroups() const;
  bool GetGroup(int32_t index, ZORMessage*& instance) const;
  void Start();
  bool GetNextGroup(ZORMessage*& instance);
  int32_t AddGroup(const ZORMessage& instance);
  ZORRepGroup* GetRepGroup() const { return m_type == ftGroup ? m_group : nullptr; }

  // Back to unset; keeps the string's storage so a reused field does not
  // allocate again.
  void Reset() {
    DropGroup();
    m_string.clear();
  }

 private:
  // Back to unset, deleting the group of a group field.
  void DropGroup() {
    if (m_type == ftGroup) DeleteGroup();
    m_type = ftUnset;
  }
  void DeleteGroup();

  int32_t m_type = ftUnset;
  union {
    int32_t m_int;
    double m_double;
    ZORRepGroup* m_group;
  };
  std::string m_string;
};
