// The order module's small result helpers: BSTR results from texts and
// string resources, "|"-joined reply texts, and display forms of Eastern FIX
// timestamps. Any thread; the caller owns what `out` receives.
#pragma once
#include <string>

#include "com/bstr.h"

// FALSE when out is null; otherwise *out holds text (an existing string is
// reallocated).
BOOL SetBSTR(const std::string& text, BSTR* out);
// The module's string resource `id` (empty when the table has none).
BOOL SetBSTR(UINT id, BSTR* out);
// FALSE when out is null; a null or empty *out becomes text; otherwise a
// non-empty text is appended after "|".
BOOL PipeAppendBSTR(const std::string& text, BSTR* out);
// "YYYYMMDD-HH:MM:SS" in Eastern time shown as "HH:MM:SS" and "MM/DD/YYYY";
// empty for a text that is no such stamp.
std::string GetDisplayTimeFromFixETDateTime(const std::string& timestamp);
std::string GetDisplayDateFromFixETDateTime(const std::string& timestamp);
