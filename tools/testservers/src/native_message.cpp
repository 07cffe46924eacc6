#include "testservers/native_message.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "parse_whole.h"

namespace testservers {

namespace {

NativeField* findIn(std::vector<NativeField>& fields, int32_t fid) {
  auto it = std::find_if(fields.begin(), fields.end(), [fid](const NativeField& f) { return f.fid == fid; });
  return it == fields.end() ? nullptr : &*it;
}

void putField(std::vector<NativeField>& fields, NativeField field) {
  if (NativeField* old = findIn(fields, field.fid))
    *old = std::move(field);
  else
    fields.push_back(std::move(field));
}

std::string decimal(int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

void checkValue(std::string_view value) {
  if (value.find_first_of(std::string_view(";\n\r\0", 4)) != std::string_view::npos)
    throw std::invalid_argument("native value holds a separator: " + std::string(value));
}

void writeFields(const std::vector<NativeField>& fields, const GroupDefinitions& groups, std::string& out,
                 bool& first);

void writeGroup(const NativeField& group, const GroupDefinitions& groups, std::string& out, bool& first) {
  if (group.instances.empty()) return;
  auto def = groups.find(group.fid);
  if (def == groups.end()) throw std::invalid_argument("no definition of group " + decimal(group.fid));
  const GroupDefinition& g = def->second;
  if (!first) out += ';';
  first = false;
  out += decimal(group.fid) + "=" + decimal(static_cast<int64_t>(group.instances.size()));
  for (const NativeInstance& inst : group.instances) {
    auto valueOf = [&inst](int32_t fid) {
      auto it = std::find_if(inst.begin(), inst.end(), [fid](const NativeField& f) { return f.fid == fid; });
      return it == inst.end() ? std::string() : it->value;
    };
    std::string head = valueOf(g.head);
    checkValue(head);
    out += ";" + decimal(g.head) + "=" + head;
    std::vector<NativeField> inner;
    for (const NativeField& f : inst)
      if (f.fid != g.head && f.fid != g.tail) inner.push_back(f);
    bool innerFirst = false;
    writeFields(inner, groups, out, innerFirst);
    std::string tail = valueOf(g.tail);
    checkValue(tail);
    out += ";" + decimal(g.tail) + "=" + tail;
  }
}

void writeFields(const std::vector<NativeField>& fields, const GroupDefinitions& groups, std::string& out,
                 bool& first) {
  for (const NativeField& f : fields) {
    if (f.isGroup) {
      writeGroup(f, groups, out, first);
      continue;
    }
    checkValue(f.value);
    if (!first) out += ';';
    first = false;
    out += decimal(f.fid) + "=" + f.value;
  }
}

// Leading decimal digits of an item, as the peer reads a fid; 0 when none.
int32_t fidOf(std::string_view item) {
  int32_t fid = 0;
  std::from_chars(item.data(), item.data() + item.size(), fid);
  return fid;
}

bool isWholeNumber(std::string_view v) {
  size_t start = (!v.empty() && v[0] == '-') ? 1 : 0;
  return v.size() > start && std::all_of(v.begin() + start, v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Reader {
  const std::vector<std::string_view>& items;
  const GroupDefinitions& groups;

  static std::string_view valueOf(std::string_view item) { return item.substr(item.find('=') + 1); }

  bool startsWithFid(std::string_view item, int32_t fid) const {
    std::string prefix = decimal(fid) + "=";
    return item.substr(0, prefix.size()) == prefix;
  }

  // Stores items[i] into fields; a group consumes the items it covers.
  // Returns the index of the next unread item.
  size_t readPair(size_t i, std::vector<NativeField>& fields) const {
    std::string_view item = items[i];
    if (item.find('=') == std::string_view::npos) return i + 1;
    NativeField f;
    f.fid = fidOf(item);
    std::string_view value = valueOf(item);
    auto def = groups.find(f.fid);
    if (def != groups.end() && isWholeNumber(value)) {
      int64_t count = 0;
      std::from_chars(value.data(), value.data() + value.size(), count);
      if (count < 1) return i + 1;
      f.isGroup = true;
      size_t next = readGroup(i + 1, count, def->second, f.instances);
      if (!f.instances.empty()) putField(fields, std::move(f));
      return next;
    }
    f.value = std::string(value);
    putField(fields, std::move(f));
    return i + 1;
  }

  size_t readGroup(size_t i, int64_t count, const GroupDefinition& g, std::vector<NativeInstance>& out) const {
    // A group that does not open with its head is dropped; the items that
    // follow are read as ordinary pairs.
    if (i >= items.size() || !startsWithFid(items[i], g.head)) return i;
    NativeInstance inst;
    i = readPair(i, inst);
    for (int64_t k = 1; k < count; ++k) {
      while (i < items.size() && !startsWithFid(items[i], g.head)) i = readPair(i, inst);
      out.push_back(std::move(inst));
      inst.clear();
      if (i >= items.size()) return i;  // fewer instances than announced
      i = readPair(i, inst);
    }
    while (i < items.size() && g.members.count(fidOf(items[i])) != 0) i = readPair(i, inst);
    out.push_back(std::move(inst));
    return i;
  }
};

}  // namespace

NativeMessage& NativeMessage::set(int32_t fid, std::string_view text) {
  NativeField f;
  f.fid = fid;
  f.value = std::string(text);
  putField(fields_, std::move(f));
  return *this;
}

NativeMessage& NativeMessage::set(int32_t fid, int32_t value) { return set(fid, decimal(value)); }

NativeMessage& NativeMessage::set(int32_t fid, double value) { return set(fid, formatNativeDouble(value)); }

NativeMessage& NativeMessage::setGroup(int32_t fid, std::vector<NativeInstance> instances) {
  NativeField f;
  f.fid = fid;
  f.isGroup = true;
  f.instances = std::move(instances);
  putField(fields_, std::move(f));
  return *this;
}

NativeMessage& NativeMessage::remove(int32_t fid) {
  std::erase_if(fields_, [fid](const NativeField& f) { return f.fid == fid; });
  return *this;
}

const NativeField* NativeMessage::find(int32_t fid) const {
  auto it = std::find_if(fields_.begin(), fields_.end(), [fid](const NativeField& f) { return f.fid == fid; });
  return it == fields_.end() ? nullptr : &*it;
}

std::optional<std::string> NativeMessage::text(int32_t fid) const {
  const NativeField* f = find(fid);
  if (f == nullptr || f->isGroup) return std::nullopt;
  return f->value;
}

std::optional<int32_t> NativeMessage::integer(int32_t fid) const {
  const NativeField* f = find(fid);
  if (f == nullptr || f->isGroup) return std::nullopt;
  return parseWhole<int32_t>(f->value);
}

std::optional<double> NativeMessage::real(int32_t fid) const {
  const NativeField* f = find(fid);
  if (f == nullptr || f->isGroup) return std::nullopt;
  return parseWhole<double>(f->value);
}

std::vector<int32_t> NativeMessage::fids() const {
  std::vector<int32_t> out;
  for (const NativeField& f : fields_) out.push_back(f.fid);
  return out;
}

std::string formatNativeDouble(double value) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 8);
  std::string s(buf, res.ptr);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s.size() > 1 && s[0] == '0') s.erase(0, 1);
  return s;
}

std::string encodeNative(const NativeMessage& message, const GroupDefinitions& groups) {
  if (message.type() == '\0' || message.type() == '\n' || message.type() == '\r')
    throw std::invalid_argument("native message without a type");
  std::string out(1, message.type());
  out += '|';
  bool first = true;
  writeFields(message.fields(), groups, out, first);
  out += '\n';
  return out;
}

DecodedNative decodeNative(std::string_view line, const GroupDefinitions& groups) {
  DecodedNative result;
  if (line.empty() || line[0] == '\0' || line[0] == '\n' || line[0] == '\r') return result;
  if (line.size() > 5 && line[1] != '|') return result;
  result.native = true;
  result.message.setType(line[0]);
  if (line.size() < 3) return result;
  std::string_view body = line.substr(2);
  body = body.substr(0, body.find_first_of(std::string_view("\n\r\0", 3)));
  std::vector<std::string_view> items;
  for (size_t start = 0; start <= body.size();) {
    size_t end = body.find(';', start);
    if (end == std::string_view::npos) end = body.size();
    items.push_back(body.substr(start, end - start));
    start = end + 1;
  }
  Reader reader{items, groups};
  std::vector<NativeField> fields;
  for (size_t i = 0; i < items.size();) i = reader.readPair(i, fields);
  for (NativeField& f : fields) result.message.append(std::move(f));
  return result;
}

std::string protectSemicolons(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ';')
      out += "%26%";
    else
      out += c;
  }
  return out;
}

std::string restoreSemicolons(std::string_view text) {
  std::string out(text);
  for (size_t pos = 0; (pos = out.find("%26%", pos)) != std::string::npos; ++pos) out.replace(pos, 4, ";");
  return out;
}

}  // namespace testservers
