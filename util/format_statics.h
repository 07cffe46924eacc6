// The locale table behind the formatting exports: separators and money
// patterns, filled once when the library loads (InitStatics) and read-only
// afterwards, so any thread may read it without a lock.
#pragma once
#include <string_view>

namespace zddll {

struct FormatStatics {
  // One character each, as UTF-8 (a locale's separator may need several bytes).
  char thousands[8] = ",";
  char decimal[8] = ".";
  int negativePattern = 0;  // 0-15, the Windows LOCALE_INEGCURR numbering
  int positivePattern = 0;  // 0-3, the Windows LOCALE_ICURRENCY numbering
  // The currency sign is fixed.
  static constexpr std::string_view currency = "$";
};

const FormatStatics& GetFormatStatics();

// Refills the table from the environment's numeric and monetary locale
// (LC_ALL, LC_NUMERIC, LC_MONETARY, LANG); items the locale leaves unset keep
// the values above. Runs at library load.
void InitStatics();

// Replaces the table. For tests only: never exported from the library.
void SetFormatStatics(const FormatStatics& statics);

// Monetary layout of a POSIX locale (lconv's cs_precedes, sep_by_space and
// sign_posn; CHAR_MAX or any value out of range = unspecified) in the Windows
// pattern numbering.
// Unspecified fields answer -1 (keep the current pattern).
int PositiveMoneyPattern(int csPrecedes, int sepBySpace);
int NegativeMoneyPattern(int csPrecedes, int sepBySpace, int signPosn);

}  // namespace zddll
