// Texts that travel as field values of a native message: a ";", a line end
// or a NUL would end the value early and let the rest read as further
// fields, so such texts are refused before a message is built. Pure.
#pragma once
#include <string>
#include <string_view>

inline bool IsSafeFieldText(std::string_view text) {
  return text.find_first_of(std::string_view(";\r\n\0", 4)) == std::string_view::npos;
}

// XML documents travel with every ";" written as "%26%".
inline std::string RestoreSemicolons(std::string text) {
  for (size_t at = text.find("%26%"); at != std::string::npos; at = text.find("%26%", at + 1)) text.replace(at, 4, ";");
  return text;
}
inline std::string ProtectSemicolons(std::string text) {
  for (size_t at = text.find(';'); at != std::string::npos; at = text.find(';', at + 4)) text.replace(at, 1, "%26%");
  return text;
}
