// What every encoder result must be, whatever was parsed: a native text is
// one line ending in "\n" that reads back and writes again; a FIX text is
// framed (8, 9, 35 first; 10 last; correct BodyLength and CheckSum). A
// failed check aborts, which libFuzzer reports as a crash.
#pragma once
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZORMessage.h"

inline void Require(bool ok, const char* what, const std::string& text) {
  if (ok) return;
  std::fprintf(stderr, "encode check failed: %s (%zu bytes)\n", what, text.size());
  std::abort();
}

inline uint32_t NumberAt(const std::string& text, size_t pos) {
  uint32_t value = UINT32_MAX;
  std::from_chars(text.data() + pos, text.data() + text.size(), value);
  return value;
}

inline void CheckNative(const ZORMessage& m) {
  std::string text;
  if (!m.GetMessage(text)) return;
  Require(text.size() >= 3 && text[1] == '|' && text.back() == '\n', "native framing", text);
  Require(text.find('\n') == text.size() - 1 && text.find('\r') == std::string::npos &&
              text.find('\0') == std::string::npos,
          "native line ends", text);
  ZORMessage again(text.data(), static_cast<int32_t>(text.size()));
  std::string second;
  Require(again.GetMessage(second), "native text reads back and writes again", text);
}

inline void CheckFix(ZORMessage& m) {
  std::string text;
  if (!m.GetMessageZORFix(text)) return;
  const std::string head = "8=FIX.4.1\x01" "9=";
  Require(text.compare(0, head.size(), head) == 0, "FIX header", text);
  size_t lengthEnd = text.find('\x01', head.size());
  Require(lengthEnd != std::string::npos, "FIX BodyLength", text);
  size_t bodyStart = lengthEnd + 1;
  Require(text.compare(bodyStart, 3, "35=") == 0, "FIX MsgType first in the body", text);
  size_t trailer = text.size() - 8;  // "10=nnn" SOH "\n"
  Require(text.size() > bodyStart + 8 && text.compare(trailer, 3, "10=") == 0 && text[trailer - 1] == '\x01' &&
              text.compare(text.size() - 2, 2, "\x01\n") == 0,
          "FIX trailer last", text);
  Require(NumberAt(text, head.size()) == trailer - bodyStart, "FIX BodyLength value", text);
  unsigned sum = 0;
  for (size_t i = 0; i < trailer; ++i) sum += static_cast<unsigned char>(text[i]);
  Require(NumberAt(text, trailer + 3) == sum % 256, "FIX CheckSum value", text);
  Require(text.find('\n') == text.size() - 1 && text.find('\0') == std::string::npos, "FIX line ends", text);
}

inline void CheckBoth(ZORMessage& m, const char* data, size_t size) {
  CheckNative(m);
  CheckFix(m);
  ZORMessage::RedactForLog(std::string_view(data, size));
}
