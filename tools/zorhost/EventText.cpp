#include "EventText.h"

#include <charconv>

std::string Quoted(BSTR text) {
  std::string out = "\"";
  for (char c : ZorUtf8FromBstr(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c == '\n' || c == '\r' ? ' ' : c;
  }
  return out + "\"";
}

std::string Number(double value) {
  // Room for the widest plain decimal of a double (about 310 digits).
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
