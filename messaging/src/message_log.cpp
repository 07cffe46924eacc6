// Logging of messages and of raw wire text; password values never reach a
// log.
#include <charconv>
#include <string>

#include "ZORMessage.h"
#include "codec.h"
#include "number_text.h"
#include "zddll.h"

namespace {

// The native text for a log line: passwords redacted, no line end. A message
// that cannot be encoded whole is logged as far as it could be written.
std::string LogText(const ZORMessage& m) {
  std::string text;
  zormsg::EncodeNative(m, text, true);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void AppendBracketed(std::string& line, const char* label, std::string_view value) {
  line += label;
  line += "=[";
  line += value;
  line += ']';
}

// One "fid=[%d] CString=[%s] char=[%s] int=[%d] double=[%g]" line.
std::string FieldLine(int32_t fid, const ZORField& field) {
  std::string line;
  AppendBracketed(line, "fid", std::to_string(fid));
  if (zormsg::IsPasswordFid(fid)) {
    for (const char* label : {" CString", " char", " int", " double"}) AppendBracketed(line, label, zormsg::kRedacted);
    return line;
  }
  std::string text;
  field.GetValue(text);
  char buffer[48] = "";
  if (!field.GetValue(buffer, sizeof buffer)) buffer[0] = '\0';
  int32_t integer = 0;
  field.GetValue(integer);
  double real = 0;
  field.GetValue(real);
  char number[32];
  auto end = std::to_chars(number, number + sizeof number, real, std::chars_format::general, 6).ptr;
  AppendBracketed(line, " CString", text);
  AppendBracketed(line, " char", buffer);
  AppendBracketed(line, " int", std::to_string(integer));
  AppendBracketed(line, " double", std::string_view(number, static_cast<size_t>(end - number)));
  return line;
}

// Replaces the values of the given keys in items of text split by separator.
std::string RedactItems(std::string_view text, char separator, size_t from, bool (*secret)(int32_t key)) {
  std::string out(text.substr(0, from));
  size_t pos = from;
  while (pos < text.size()) {
    size_t start = pos;
    bool terminated;
    std::string_view item = zormsg::NextItem(text, pos, separator, &terminated);
    int32_t key;
    std::string_view value;
    if (zormsg::SplitItem(item, key, value) && secret(key)) {
      out.append(item.substr(0, item.size() - value.size()));
      // Keep the line end that may follow the last value.
      size_t line = zormsg::LineLength(value);
      out += zormsg::kRedacted;
      out.append(value.substr(line));
    } else {
      out.append(text.substr(start, item.size()));
    }
    if (terminated) out += separator;
  }
  return out;
}

}  // namespace

void ZORMessage::Log(const char* prefix, int severity) const {
  std::string text = LogText(*this);
  if (prefix)
    zd_sev_msg(severity, "%s %s", prefix, text.c_str());
  else
    zd_msg(severity, text.c_str());
}

void ZORMessage::DoValidationTest() {
  zd_msg(ZD_TRACE, ("ZORMessage::DoValidationTest" + std::string(35, '*')).c_str());
  zd_sev_msg(ZD_TRACE, "msg=[%s]", LogText(*this).c_str());
  std::string fix;
  zormsg::EncodeFix(*this, fix, true);
  zd_sev_msg(ZD_TRACE, "fix=[%s]", fix.c_str());
  POSITION pos = GetStartPosition();
  while (pos) {
    int32_t fid;
    ZORField* field;
    GetNextAssoc(pos, fid, field);
    zd_msg(ZD_TRACE, FieldLine(fid, *field).c_str());
  }
  zd_msg(ZD_TRACE, std::string(64, '*').c_str());
}

std::string ZORMessage::RedactForLog(std::string_view text) {
  if (text.size() > 5 && text[1] != '|')
    return RedactItems(text, zormsg::kSOH, 0, [](int32_t tag) { return tag == 554; });
  if (text.size() < 3) return std::string(text);
  return RedactItems(text, ';', 2, zormsg::IsPasswordFid);
}
