/*
 * Holds one message value that is unset, an integer, a double, a text or a repeating group, and
 * converts it to the type a reader asks for. The type tag decides which member is live, and each
 * method branches on it first. Reads of an unset or group field fail and leave the output alone,
 * while the group methods do nothing on a field that is not a group.
 */
#include "ZORField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <cstring>

#include "ZORMessage.h"
#include "ZORRepGroup.h"
#include "number_text.h"

// The argument is ignored and only selects this constructor: false makes a group field too.
ZORField::ZORField(bool) : m_type(ftGroup), m_group(new ZORRepGroup) { m_inline[0] = '\0'; }

ZORField::ZORField(const ZORField& other) {
  m_inline[0] = '\0';
  *this = other;
}

ZORField& ZORField::operator=(const ZORField& other) {
  if (this == &other) return *this;
  DropGroup();
  switch (other.m_type) {
    case ftInteger: m_int = other.m_int; break;
    case ftDouble: m_double = other.m_double; break;
    case ftString: AssignText(other.StringValue()); break;
    // Each field owns its group, so a copy gets a group of its own.
    case ftGroup: m_group = new ZORRepGroup(*other.m_group); break;
    default: break;
  }
  // Set after the value is in place, so an allocation that throws does not label this field with a
  // type whose value it never got.
  m_type = other.m_type;
  return *this;
}

ZORField::~ZORField() {
  DropGroup();
  delete[] m_heap;
}

void ZORField::AssignLong(std::string_view value) {
  // The bound keeps n + 1, the length with its terminator, within 32 bits.
  if (value.size() >= UINT32_MAX) throw std::length_error("ZORField: a string of 4 GiB or more");
  const uint32_t n = static_cast<uint32_t>(value.size());
  // The room includes the terminator, so n equal to it is already too long. With a room of 64, a
  // text of 64 gets 128 and one of 200 gets 201.
  if (n >= m_room) {
    // The value may be this field's own text: copied before the old room goes.
    const uint32_t room = std::max(n + 1, std::min<uint32_t>(2 * m_room, UINT32_MAX / 2));
    char* heap = new char[room];
    std::memcpy(heap, value.data(), n);
    delete[] m_heap;
    m_heap = heap;
    m_room = room;
  } else {
    // The value may overlap this buffer, which memcpy does not allow.
    std::memmove(m_heap, value.data(), n);
  }
  m_heap[n] = '\0';
  m_size = n;
}

void ZORField::DeleteGroup() { delete m_group; }

bool ZORField::GetValue(int32_t& out) const {
  switch (m_type) {
    case ftInteger: out = m_int; return true;
    case ftDouble: {
      // Truncation toward zero, kept defined outside the 32-bit range.
      double t = std::trunc(m_double);
      // NaN is tested first because it fails both range comparisons and would reach the cast. For
      // example, -2.9 gives -2 and 3e9 gives INT32_MAX.
      if (std::isnan(t)) out = 0;
      else if (t >= 2147483647.0) out = INT32_MAX;
      else if (t <= -2147483648.0) out = INT32_MIN;
      else out = static_cast<int32_t>(t);
      return true;
    }
    // Succeeds for whatever the text holds, so true does not prove that it held a number.
    case ftString: out = zormsg::LeadingInt(StringValue()); return true;
    default: return false;
  }
}

bool ZORField::GetValue(double& out) const {
  switch (m_type) {
    case ftInteger: out = m_int; return true;
    case ftDouble: out = m_double; return true;
    case ftString: out = zormsg::LeadingDouble(StringValue()); return true;
    default: return false;
  }
}

bool ZORField::GetValue(std::string& out) const {
  if (m_type == ftUnset || m_type == ftGroup) return false;
  if (m_type == ftString) {
    out.assign(StringValue());
    return true;
  }
  out.clear();
  AppendTo(out);
  return true;
}

bool ZORField::GetValue(char* buffer, int32_t size) const {
  if (!buffer || size < 1) return false;
  // Declared outside the switch because value may point into it until the copy below.
  char text[zormsg::kDoubleTextMax];
  std::string_view value;
  switch (m_type) {
    case ftInteger: value = std::string_view(text, zormsg::FormatInt(text, m_int)); break;
    case ftDouble:
      value = std::string_view(text, zormsg::FormatDouble(text, m_double));
      // A number cut short would read as a different one, so a double that does not fit fails with
      // the buffer untouched.
      if (value.size() > static_cast<size_t>(size - 1)) return false;
      break;
    case ftString: value = StringValue(); break;
    default: return false;
  }
  size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return true;
}

void ZORField::Write(std::string& out) const {
  if (m_type == ftUnset || m_type == ftGroup) return;
  out.clear();
  AppendTo(out);
}

void ZORField::AppendTo(std::string& out) const {
  switch (m_type) {
    case ftInteger: zormsg::AppendInt(out, m_int); break;
    case ftDouble: zormsg::AppendDouble(out, m_double); break;
    case ftString: out.append(StringValue()); break;
    default: break;
  }
}

int32_t ZORField::GetNumGroups() const { return m_type == ftGroup ? m_group->GetNumGroups() : 0; }

bool ZORField::GetGroup(int32_t index, ZORMessage*& instance) const {
  return m_type == ftGroup && m_group->GetGroup(index, instance);
}

void ZORField::Start() {
  if (m_type == ftGroup) m_group->Start();
}

bool ZORField::GetNextGroup(ZORMessage*& instance) {
  return m_type == ftGroup && m_group->GetNext(instance);
}

int32_t ZORField::AddGroup(const ZORMessage& instance) {
  return m_type == ftGroup ? m_group->AddGroup(instance) : 0;
}
