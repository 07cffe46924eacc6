// Small text helpers of the preferences document. Pure functions.
#pragma once
#include <string>

#include "zorcommon/NumberText.h"

// "Color12", "Font3": an element name of a numbered series.
inline std::string PrefsNumbered(const char* prefix, int index) { return prefix + ZorLongText(index); }

inline void PrefsReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
