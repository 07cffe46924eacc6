// The text of an event's arguments on a line: texts in double quotes with
// their own quotes and backslashes escaped and line breaks as blanks, so
// every value stays on its line; numbers in plain decimals, whatever the
// locale. Any thread.
#pragma once
#include <string>

#include "com/bstr.h"

std::string Quoted(BSTR text);
// The shortest plain decimal that reads back as the same value: 100000,
// 41.08, -0.5 (never 1e+05).
std::string Number(double value);
