/*
 * Translates the environment's locale into the table that GetFormatStatics hands out by reference.
 * g_loadStatics runs InitStatics during static initialization; it builds a local copy, maps the
 * POSIX money fields through the two pattern functions and assigns g_statics last. A later
 * InitStatics or SetFormatStatics therefore changes what holders of the reference see.
 */
#include "format_statics.h"

#include <climits>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace zddll {
namespace {

FormatStatics g_statics;

// Copies the first UTF-8 character of src into dst; an empty src keeps dst.
void TakeFirstCharacter(char (&dst)[8], const char* src) {
  if (src == nullptr || *src == '\0') return;
  size_t n = 1;
  const auto lead = static_cast<unsigned char>(*src);
  // The lead byte gives the length: 0xE2 means 3 bytes. At most 4 bytes and the terminator go into
  // dst.
  if (lead >= 0xC0) n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  size_t i = 0;
  for (; i < n && src[i] != '\0'; ++i) dst[i] = src[i];
  dst[i] = '\0';
}

// A one-byte monetary number; glibc answers -1 where lconv says CHAR_MAX.
int LanginfoNumber(nl_item item, locale_t loc) {
  const char* s = nl_langinfo_l(item, loc);
  // The cast keeps the test for -1 working where plain char is unsigned.
  return s == nullptr || static_cast<signed char>(s[0]) < 0 ? CHAR_MAX : s[0];
}

struct LoadStatics {
  LoadStatics() { InitStatics(); }
} g_loadStatics;

}  // namespace

const FormatStatics& GetFormatStatics() { return g_statics; }

void SetFormatStatics(const FormatStatics& statics) { g_statics = statics; }

int PositiveMoneyPattern(int csPrecedes, int sepBySpace) {
  if (csPrecedes < 0 || csPrecedes > 1 || sepBySpace < 0 || sepBySpace > 2) return -1;
  const bool space = sepBySpace != 0;
  // Windows numbering: 0 is $1, 1 is 1$, 2 is $ 1 and 3 is 1 $.
  return csPrecedes ? (space ? 2 : 0) : (space ? 3 : 1);
}

int NegativeMoneyPattern(int csPrecedes, int sepBySpace, int signPosn) {
  if (csPrecedes < 0 || csPrecedes > 1 || sepBySpace < 0 || sepBySpace > 2 || signPosn < 0 || signPosn > 4)
    return -1;
  // Rows: sign position 0 (parentheses), 1 (before all), 2 (after all),
  // 3 (just before the currency sign), 4 (just after it).
  static constexpr int kPrecedes[2][5] = {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}};
  static constexpr int kFollows[2][5] = {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}};
  const int space = sepBySpace != 0 ? 1 : 0;
  // Sign before all, currency after the number and a space between: kFollows[1][1] is 8, "-1.1 $".
  return csPrecedes ? kPrecedes[space][signPosn] : kFollows[space][signPosn];
}

void InitStatics() {
  locale_t loc = newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return;  // unknown locale: keep the defaults
  // Starts from the built-in defaults, not from g_statics, so a refill carries nothing over from
  // the previous table.
  FormatStatics s;
  TakeFirstCharacter(s.thousands, nl_langinfo_l(THOUSEP, loc));
  TakeFirstCharacter(s.decimal, nl_langinfo_l(RADIXCHAR, loc));
  const int positive = PositiveMoneyPattern(LanginfoNumber(P_CS_PRECEDES, loc), LanginfoNumber(P_SEP_BY_SPACE, loc));
  const int negative = NegativeMoneyPattern(LanginfoNumber(N_CS_PRECEDES, loc), LanginfoNumber(N_SEP_BY_SPACE, loc),
                                            LanginfoNumber(N_SIGN_POSN, loc));
  if (positive >= 0) s.positivePattern = positive;
  if (negative >= 0) s.negativePattern = negative;
  // The strings from nl_langinfo_l belong to loc, so it is freed only after they have been copied.
  freelocale(loc);
  g_statics = s;
}

}  // namespace zddll
