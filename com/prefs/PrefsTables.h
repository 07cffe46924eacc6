// The preferences document's value tables: the per-security-type lists and
// the single values, each an element name and the member it holds. Constant
// data; any thread.
#pragma once
#include <span>

#include "PrefsData.h"

// One per-security-type list: the four values of the member, joined by ",".
struct PrefsTypeListRow {
  const char* element;
  PrefsData::TypeWords PrefsData::*words;  // whole numbers, or
  PrefsData::TypeDoubles PrefsData::*reals;  // doubles
};

// One single value: a whole number (flags among them), a double, or one
// of the FX spread limits.
struct PrefsValueRow {
  const char* element;
  PrefsData::Word PrefsData::*word = nullptr;
  double PrefsData::*real = nullptr;
  int spread = -1;  // index into fxSpreadLimit
  bool zeroWhenMissing = false;  // read through a temporary that starts at 0
  bool onlyWithWide = false;     // read only when "FXSMWide" is in the document
};

// In writing order.
std::span<const PrefsTypeListRow> PrefsTypeLists();
std::span<const PrefsValueRow> PrefsValues();
