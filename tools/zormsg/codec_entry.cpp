// One line through one build of the message library. The grammar is checked
// here, strictly, because the parser itself reads what it can and never
// complains.
#include "codec_entry.h"

#include <string>
#include <string_view>

#include "ZORMessage.h"

namespace {

bool IsNumber(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Every item "number=value"; an empty item only as the last one when
// allowTrailing.
bool ItemsWellFormed(std::string_view items, char separator, bool allowTrailing, std::string& error) {
  size_t pos = 0, index = 0;
  while (pos <= items.size()) {
    size_t end = items.find(separator, pos);
    if (end == std::string_view::npos) end = items.size();
    std::string_view item = items.substr(pos, end - pos);
    ++index;
    bool last = end == items.size();
    if (item.empty()) {
      if (last && allowTrailing && index > 1) break;
      error = "empty item " + std::to_string(index);
      return false;
    }
    size_t eq = item.find('=');
    if (eq == std::string_view::npos || !IsNumber(item.substr(0, eq))) {
      error = "item " + std::to_string(index) + " is not number=value: \"" + std::string(item.substr(0, 40)) + "\"";
      return false;
    }
    pos = end + 1;
  }
  return true;
}

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

ZOR_EXPORT int32_t ZORMSG_CONVERT(const char* text, int32_t length, int32_t direction, const char** out,
                                  int32_t* outLength, const char** error) {
  thread_local std::string result, reason;
  std::string_view line = TrimLineEnd(std::string_view(text, static_cast<size_t>(length)));
  auto fail = [&](std::string why) {
    reason = std::move(why);
    *error = reason.c_str();
    return 1;
  };
  if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
  ZORMessage m;
  if (direction == ZORMSG_TO_FIX) {
    if (line.size() < 2 || line[1] != '|') return fail("not a native message (type, \"|\", fid=value pairs)");
    std::string why;
    if (line.size() > 2 && !ItemsWellFormed(line.substr(2), ';', false, why)) return fail(why);
    m.ParseMessage(line.data(), static_cast<int32_t>(line.size()));
    if (!m.GetMessageZORFix(result))
      return fail(std::string("no FIX form for a message of type '") + m.GetMessageType() + "' with these fields");
  } else {
    // Captures written with "|" for SOH are read as if they carried SOH; a
    // line that has SOH keeps its "|" characters as they are.
    std::string fix(line);
    if (fix.find('\x01') == std::string::npos)
      for (char& c : fix)
        if (c == '|') c = '\x01';
    if (fix.compare(0, 6, "8=FIX.") != 0) return fail("not a FIX message (it must begin with 8=FIX.)");
    std::string why;
    if (!ItemsWellFormed(fix, '\x01', true, why)) return fail(why);
    if (fix.find("\x01" "35=") == std::string::npos) return fail("no MsgType (35)");
    m.ParseMessageZORFix(fix.data(), static_cast<int32_t>(fix.size()));
    if (!m.GetMessage(result)) return fail("the message cannot be written in the native form");
  }
  *out = result.data();
  *outLength = static_cast<int32_t>(result.size());
  return 0;
}
