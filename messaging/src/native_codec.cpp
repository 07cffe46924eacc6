// The native text form: type, "|", fid=value pairs joined by ";", "\n".
#include <cstring>

#include "ZORMessage.h"
#include "codec.h"
#include "number_text.h"
#include "text_writer.h"

namespace zormsg {
namespace {

// Writes a ZORMessage as one line of native text and reads such a line back. Writing walks the
// field map once into the scratch buffer and reports by a flag whether the text is whole. Reading
// cuts the body at each ';', lets InferFlags choose a type from the characters, and SetFidValPair
// stores the value as that type. A group's count makes it read the members from the text behind
// the item, and the loop then steps over what the group used.
constexpr uint32_t kInteger = 1;
// A double has both bits set (1 | 2 = 3), so this bit has to be tested before a value is taken for
// an integer.
constexpr uint32_t kDouble = 2;
constexpr uint32_t kString = 0;

// The type a value's characters suggest: digits with an optional leading '-'
// are an integer; a single '.' or an 'e' with a sign makes a double; anything
// else a string. A further '=' does not count.
uint32_t InferFlags(std::string_view item) {
  const size_t eq = EqualsAt(item);
  if (eq == std::string_view::npos) return kString;
  std::string_view value = item.substr(eq + 1);
  if (value.empty()) return kString;
  uint32_t flags = kInteger;
  bool point = false;
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '-') {
      if (i == 0) continue;
      return kString;
    }
    if (c == '.') {
      if (point) return kString;
      point = true;
      flags |= kDouble;
      continue;
    }
    if (c == 'e') {
      // "1e+5" is a double but "1e5" a string. The sign is stepped over here because a '-' past
      // the first character would make the value a string.
      if (i + 1 < value.size() && (value[i + 1] == '+' || value[i + 1] == '-')) {
        flags |= kDouble;
        ++i;
        continue;
      }
      return kString;
    }
    if (c == '=') continue;
    return kString;
  }
  return flags;
}

// Whether the number the flags make of an item's value is written as that
// same text again; a group's count is always a number.
bool WritesBackAs(std::string_view item, uint32_t flags) {
  int32_t fid;
  std::string_view value;
  // True leaves the flags alone: a group's count must stay an integer to reach the group branch of
  // SetFidValPair.
  if (!SplitItem(item, fid, value) || ZORMessage::IsGroupId(fid)) return true;
  char text[kDoubleTextMax];
  const size_t n = (flags & kDouble) ? FormatDouble(text, LeadingDouble(value)) : FormatInt(text, LeadingIntFast(value));
  return std::string_view(text, n) == value;
}

}  // namespace

namespace {

bool WriteNative(const ZORMessage& m, TextWriter& out, bool redact) {
  char type = m.GetMessageType();
  if (type == '\0' || type == '\n' || type == '\r') return false;
  out.Put(type);
  out.Put('|');
  bool first = true;
  ZORFieldMap::POSITION pos = m.GetStartPosition();
  while (pos) {
    int32_t fid;
    ZORField* field;
    m.GetNextAssoc(pos, fid, field);
    if (field->GetType() == ZORField::ftGroup) {
      // Asked before the empty check, so a group without a member list is refused even when it has
      // no instances.
      if (!ZORMessage::GetGroupMembers(fid)) return false;
      if (field->GetNumGroups() == 0) continue;  // an empty group has no text
      if (!first) out.Put(';');
      first = false;
      if (!WriteGroup(kNative, *field->GetRepGroup(), fid, out, redact)) return false;
      continue;
    }
    if (!first) out.Put(';');
    first = false;
    out.PutKey(fid);
    bool empty;
    if (!PutValue(kNative, m, fid, *field, out, redact, empty)) return false;
  }
  out.Put('\n');
  return true;
}

}  // namespace

bool EncodeNative(const ZORMessage& m, std::string& text, bool redact) {
  TextWriter out(ZORMessage::TLSBuffer::Get().scratch);
  const bool whole = WriteNative(m, out, redact);
  // Copied on a refusal too, so the text may then be a part; GetMessageDirect clears it.
  text.assign(out.Text());
  return whole;
}

}  // namespace zormsg

const std::string& ZORMessage::GetMessageDirect() const {
  std::string& out = TLSBuffer::Get().output;
  if (!zormsg::EncodeNative(*this, out, false)) out.clear();
  return out;
}

bool ZORMessage::GetMessage(std::string& out) const {
  out = GetMessageDirect();
  return !out.empty();
}

void ZORMessage::ParseMessage(const char* text, int32_t length) { ParseNative(text, length, false); }

void ZORMessage::ParseMessageKeepingText(const char* text, int32_t length) { ParseNative(text, length, true); }

void ZORMessage::ParseNative(const char* text, int32_t length, bool keepText) {
  if (!text) return;
  size_t size = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  if (size < 1) return;
  // The second character tells the forms apart: "O|1003=IBM" is native, "8=FIX..." is not. Texts
  // of five characters or fewer are always read as native.
  if (size > 5 && text[1] != '|') {
    ParseMessageZORFix(text, static_cast<int32_t>(size));
    return;
  }
  m_type = text[0];
  if (size < 3) return;
  zormsg::LineCopy copy(text, size, 2);
  std::string_view body = copy.Line();
  size_t pos = 0;
  while (pos < body.size()) {
    bool terminated;
    std::string_view item = zormsg::NextCopiedItem(body, pos, ';', &terminated);
    if (!terminated && (item.empty() || item[0] == '=')) break;
    size_t skip = 0;
    uint32_t flags = zormsg::InferFlags(item);
    // With keepText, "007" would come back as "7" and "0.5" as ".5", so both are stored as
    // strings.
    if (keepText && flags != zormsg::kString && !zormsg::WritesBackAs(item, flags)) flags = zormsg::kString;
    SetFidValPair(item, flags, body.substr(pos), skip);
    pos += skip;
  }
}

void ZORMessage::SetFidValPair(std::string_view item, uint32_t flags, std::string_view rest, size_t& skip) {
  skip = 0;
  int32_t fid;
  std::string_view value;
  if (!zormsg::SplitItem(item, fid, value)) return;
  if (flags == zormsg::kString) {
    SetAt(fid, value);
  } else if (flags & zormsg::kDouble) {
    SetAt(fid, zormsg::LeadingDouble(value));
  } else if (IsGroupId(fid)) {
    int32_t count = zormsg::LeadingInt(value);
    // skip stays 0, so items behind a count of 0 are read as ordinary top-level fields.
    if (count < 1) return;
    ZORField& field = Slot(fid);
    // A fresh group replaces what the fid held, so a repeated group does not add to the earlier
    // one.
    field = ZORField(true);
    skip = zormsg::ReadGroup(zormsg::kNative, *field.GetRepGroup(), fid, count, rest);
  } else {
    SetAt(fid, zormsg::LeadingIntFast(value));
  }
}
