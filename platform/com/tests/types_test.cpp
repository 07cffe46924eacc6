// Automation value conversions: GUID text, BSTR, VARIANT, SAFEARRAY, DATE.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "com/oleauto.h"
#include <zortest/comma_locale.h>

namespace {
VARIANT MakeI4(LONG v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_I4;
  x.lVal = v;
  return x;
}
VARIANT MakeR8(double v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_R8;
  x.dblVal = v;
  return x;
}
VARIANT MakeBool(bool v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_BOOL;
  // VARIANT_TRUE is -1, all bits set, not 1; the tables below rely on it when a true value becomes
  // the number -1 or the text "-1".
  x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return x;
}
// The returned VARIANT owns a newly allocated BSTR, so whoever receives it must clear it or
// convert it in place.
VARIANT MakeText(const char* utf8) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_BSTR;
  x.bstrVal = ZorBstrFromUtf8(utf8);
  return x;
}
// Reads bstrVal without looking at vt, so it may be called only on a VARIANT that holds VT_BSTR.
std::string Text(const VARIANT& v) { return ZorUtf8FromBstr(v.bstrVal); }
}  // namespace

TEST(Guid, TextRoundTripAndValueCompare) {
  // Being constexpr, the parse of the text happens at compile time; a malformed literal here would
  // stop the build.
  constexpr GUID g = ZorGuid("{1BA11D52-DC0B-431A-950B-072BD56CB10D}");
  EXPECT_EQ(g.Data1, 0x1BA11D52u);
  // The fourth and fifth text groups, 950B and 072BD56CB10D, fill Data4 byte by byte in written
  // order, so it runs 95 0B 07 2B D5 6C B1 0D.
  EXPECT_EQ(g.Data4[0], 0x95);
  EXPECT_EQ(g.Data4[7], 0x0D);
  EXPECT_EQ(ZorStringFromGUID(g), "{1BA11D52-DC0B-431A-950B-072BD56CB10D}");
  GUID parsed{};
  ASSERT_TRUE(ZorGUIDFromString("{1ba11d52-dc0b-431a-950b-072bd56cb10d}", &parsed));
  EXPECT_EQ(parsed, g);
  // One digit short in the last group here, one character too many before the brace in the next
  // check; both must be refused.
  EXPECT_FALSE(ZorGUIDFromString("{1BA11D52-DC0B-431A-950B-072BD56CB10}", &parsed));
  EXPECT_FALSE(ZorGUIDFromString("{1BA11D52-DC0B-431A-950B-072BD56CB10DX}", &parsed));
  // 36 characters of digits and hyphens, two braces and the terminating NUL make 39, and the
  // returned count includes the NUL.
  wchar_t wide[39];
  ASSERT_EQ(StringFromGUID2(g, wide, 39), 39);
  CLSID back{};
  EXPECT_EQ(CLSIDFromString(wide, &back), S_OK);
  EXPECT_EQ(back, g);
  EXPECT_EQ(CLSIDFromString(L"1BA11D52-DC0B-431A-950B-072BD56CB10D", &back), CO_E_CLASSSTRING);
  // With 38 places the NUL no longer fits, and the answer is 0 rather than a cut text.
  EXPECT_EQ(StringFromGUID2(g, wide, 38), 0);
}

TEST(Bstr, LengthPrefixAndUtf8Boundary) {
  // The literal is split before "e" because a hex escape takes every hex digit that follows it:
  // \x9F directly followed by e would be read as one longer escape.
  BSTR b = ZorBstrFromUtf8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80");
  ASSERT_NE(b, nullptr);
  // Nine code points: G, r, ü, ß, e, space, the euro sign, space and an emoji. The emoji takes one
  // unit, not a surrogate pair, so it sits whole at index 8.
  EXPECT_EQ(SysStringLen(b), 9u);
  EXPECT_EQ(SysStringByteLen(b), 9u * sizeof(OLECHAR));
  EXPECT_EQ(b[2], L'\u00FC');
  EXPECT_EQ(b[8], static_cast<wchar_t>(0x1F600));
  EXPECT_EQ(ZorUtf8FromBstr(b), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80");
  SysFreeString(b);

  // Embedded NULs count; the text is NUL-terminated past its length.
  BSTR n = SysAllocStringLen(L"a\0b", 3);
  EXPECT_EQ(SysStringLen(n), 3u);
  EXPECT_EQ(n[3], L'\0');
  // The call replaces the string behind n, so the old pointer must not be used or freed
  // afterwards; only the new one is freed below.
  EXPECT_TRUE(SysReAllocString(&n, L"longer text"));
  EXPECT_EQ(SysStringLen(n), 11u);
  SysFreeString(n);

  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(ZorUtf8FromBstr(nullptr), "");
  EXPECT_EQ(ZorBstrFromUtf8(static_cast<const char*>(nullptr)), nullptr);
  // Broken UTF-8 becomes replacement characters, never a crash or a lost tail.
  BSTR bad = ZorBstrFromUtf8("a\xC3" "b\xFF");
  // The lead byte C3 is not followed by a continuation byte, so it alone is replaced and the "b"
  // after it survives; FF can never occur in UTF-8 and is replaced too.
  EXPECT_EQ(std::wstring(bad, SysStringLen(bad)), L"a\uFFFDb\uFFFD");
  SysFreeString(bad);
  // The length is kept in bytes, so 3 stays 3 although it is no whole number of characters.
  BSTR odd = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(odd), 3u);
  SysFreeString(odd);
}

TEST(Bstr, Compare) {
  BSTR a = SysAllocString(L"Alpha"), b = SysAllocString(L"alpha"), c = SysAllocString(L"Alphabet");
  // By code point "A" (0x41) comes before "a" (0x61); with case ignored the two texts are equal.
  // "Alphabet" sorts after "Alpha" because it continues where the other ends.
  EXPECT_EQ(VarBstrCmp(a, b, 0, 0), VARCMP_LT);
  EXPECT_EQ(VarBstrCmp(a, b, 0, NORM_IGNORECASE), VARCMP_EQ);
  EXPECT_EQ(VarBstrCmp(c, a, 0, 0), VARCMP_GT);
  BSTR empty = SysAllocString(L"");
  EXPECT_EQ(VarBstrCmp(nullptr, empty, 0, 0), VARCMP_EQ);  // null reads as ""
  // The user's locale orders as its collation does (the tests' is the C
  // locale's, by code point) and tells texts apart past a NUL.
  const LCID user = GetUserDefaultLCID();
  EXPECT_EQ(VarBstrCmp(a, b, user, 0), VARCMP_LT);
  EXPECT_EQ(VarBstrCmp(a, b, user, NORM_IGNORECASE), VARCMP_EQ);
  EXPECT_EQ(VarBstrCmp(c, a, user, NORM_IGNORECASE), VARCMP_GT);
  EXPECT_EQ(VarBstrCmp(nullptr, empty, user, 0), VARCMP_EQ);
  // The two texts differ only after the embedded NUL, so a comparison that stopped at the NUL
  // would call them equal.
  BSTR nul1 = SysAllocStringLen(L"ab\0c", 4), nul2 = SysAllocStringLen(L"ab\0d", 4);
  EXPECT_EQ(VarBstrCmp(nul1, nul2, user, 0), VARCMP_LT);
  SysFreeString(nul1);
  SysFreeString(nul2);
  SysFreeString(empty);
  SysFreeString(a);
  SysFreeString(b);
  SysFreeString(c);
}

// One row of the conversion table. The source is given as a function, not a value, so that each
// run builds its own VARIANT and can clear it without touching the row. For VT_BOOL targets number
// holds VARIANT_TRUE or VARIANT_FALSE.
struct ChangeCase {
  const char* name;
  VARIANT (*make)();
  VARTYPE to;
  uint16_t flags;
  HRESULT hr;
  const char* text;  // expected text form (VT_BSTR targets) or null
  double number;     // expected value for numeric targets
};

class ChangeType : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeType, Converts) {
  const ChangeCase& c = GetParam();
  VARIANT src = c.make();
  VARIANT dst;
  // The target must start out as a valid empty VARIANT: the failure branch expects to find
  // VT_EMPTY still there, and the final VariantClear runs on it in either case.
  VariantInit(&dst);
  EXPECT_EQ(VariantChangeType(&dst, &src, c.flags, c.to), c.hr) << c.name;
  if (SUCCEEDED(c.hr)) {
    EXPECT_EQ(dst.vt, c.to);
    // Reads the union member that belongs to the target type. Integers are compared exactly as
    // doubles, which hold all values of these types; a new target type needs its own case, or its
    // value goes unchecked.
    switch (c.to) {
      case VT_BSTR: EXPECT_EQ(Text(dst), c.text); break;
      case VT_I2: EXPECT_EQ(dst.iVal, c.number); break;
      case VT_I4: EXPECT_EQ(dst.lVal, c.number); break;
      case VT_UI1: EXPECT_EQ(dst.bVal, c.number); break;
      case VT_R8: case VT_DATE: EXPECT_DOUBLE_EQ(dst.dblVal, c.number); break;
      case VT_BOOL: EXPECT_EQ(dst.boolVal, c.number); break;
      default: break;
    }
  } else {
    EXPECT_EQ(dst.vt, VT_EMPTY) << "a failed conversion leaves the target alone";
  }
  // The conversion does not use up its source, so a text source still owns its BSTR and both sides
  // are cleared.
  VariantClear(&src);
  VariantClear(&dst);
}

// Some rows sit on a boundary. 0.1 + 0.2 is 0.30000000000000004 as a double and becomes "0.3" at
// fifteen digits; 2.5 goes to 2 and 3.5 to 4, the even neighbour each time; 40000 is past the
// VT_I2 limit of 32767 and 3e9 past the VT_I4 limit of 2147483647. Rows with a failing result
// leave text and number unused.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeType,
    ::testing::Values(
        ChangeCase{"i4 to text", [] { return MakeI4(-42); }, VT_BSTR, 0, S_OK, "-42", 0},
        ChangeCase{"r8 to text", [] { return MakeR8(1234.5); }, VT_BSTR, 0, S_OK, "1234.5", 0},
        ChangeCase{"r8 fifteen digits", [] { return MakeR8(0.1 + 0.2); }, VT_BSTR, 0, S_OK, "0.3", 0},
        ChangeCase{"large r8 to text", [] { return MakeR8(1e20); }, VT_BSTR, 0, S_OK, "1E+20", 0},
        ChangeCase{"bool to text", [] { return MakeBool(true); }, VT_BSTR, 0, S_OK, "-1", 0},
        ChangeCase{"bool to alpha text", [] { return MakeBool(false); }, VT_BSTR, VARIANT_ALPHABOOL, S_OK, "False",
                   0},
        ChangeCase{"text to i4", [] { return MakeText(" 123 "); }, VT_I4, 0, S_OK, nullptr, 123},
        ChangeCase{"text to r8", [] { return MakeText("-2.5e3"); }, VT_R8, 0, S_OK, nullptr, -2500},
        ChangeCase{"text not a number", [] { return MakeText("12abc"); }, VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr,
                   0},
        ChangeCase{"empty text", [] { return MakeText(""); }, VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr, 0},
        ChangeCase{"text to bool", [] { return MakeText("true"); }, VT_BOOL, 0, S_OK, nullptr, VARIANT_TRUE},
        ChangeCase{"numeric text to bool", [] { return MakeText("0"); }, VT_BOOL, 0, S_OK, nullptr, VARIANT_FALSE},
        ChangeCase{"r8 rounds half to even", [] { return MakeR8(2.5); }, VT_I4, 0, S_OK, nullptr, 2},
        ChangeCase{"r8 rounds half to even up", [] { return MakeR8(3.5); }, VT_I4, 0, S_OK, nullptr, 4},
        ChangeCase{"negative r8 rounds", [] { return MakeR8(-1.6); }, VT_I2, 0, S_OK, nullptr, -2},
        ChangeCase{"i4 overflows i2", [] { return MakeI4(40000); }, VT_I2, 0, DISP_E_OVERFLOW, nullptr, 0},
        ChangeCase{"negative to ui1", [] { return MakeI4(-1); }, VT_UI1, 0, DISP_E_OVERFLOW, nullptr, 0},
        ChangeCase{"r8 overflows i4", [] { return MakeR8(3e9); }, VT_I4, 0, DISP_E_OVERFLOW, nullptr, 0},
        ChangeCase{"bool to i4", [] { return MakeBool(true); }, VT_I4, 0, S_OK, nullptr, -1},
        ChangeCase{"i4 to bool", [] { return MakeI4(7); }, VT_BOOL, 0, S_OK, nullptr, VARIANT_TRUE},
        ChangeCase{"empty to i4", [] { VARIANT v; VariantInit(&v); return v; }, VT_I4, 0, S_OK, nullptr, 0},
        ChangeCase{"empty to text", [] { VARIANT v; VariantInit(&v); return v; }, VT_BSTR, 0, S_OK, "", 0},
        ChangeCase{"r8 to date", [] { return MakeR8(36526.5); }, VT_DATE, 0, S_OK, nullptr, 36526.5},
        ChangeCase{"date out of range", [] { return MakeR8(3e6); }, VT_DATE, 0, DISP_E_OVERFLOW, nullptr, 0},
        ChangeCase{"text to date refused", [] { return MakeText("1/1/2000"); }, VT_DATE, 0, DISP_E_TYPEMISMATCH,
                   nullptr, 0},
        ChangeCase{"i4 to unknown", [] { return MakeI4(1); }, VT_UNKNOWN, 0, DISP_E_TYPEMISMATCH, nullptr, 0}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
      // googletest wants names of letters, digits and underscores, unique within the suite, so "r8
      // to text" becomes "r8_to_text". Two rows whose names differ only in punctuation would
      // collide.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Variant, NumberTextIgnoresProcessLocale) {
  zortest::CommaLocale comma;
  // Without the locale the check below would pass and prove nothing, so the test stops here
  // instead.
  ASSERT_TRUE(comma.Active()) << "localedef could not build " << zortest::CommaLocale::kName;
  VARIANT v = MakeR8(1.5), out;
  VariantInit(&out);
  ASSERT_EQ(VariantChangeType(&out, &v, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Text(out), "1.5");
  VariantClear(&out);
}

TEST(Variant, ByrefIsReadThroughAndConvertsInPlace) {
  LONG value = 17;
  VARIANT ref;
  VariantInit(&ref);
  // The VARIANT only points at value, which must outlive it; VariantCopyInd follows the pointer
  // and yields a plain VT_I4 holding 17.
  ref.vt = VT_I4 | VT_BYREF;
  ref.plVal = &value;
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopyInd(&copy, &ref), S_OK);
  EXPECT_EQ(copy.vt, VT_I4);
  EXPECT_EQ(copy.lVal, 17);
  // Converting in place: dest == src.
  VARIANT t = MakeText("99");
  // Source and target are one object, so the text has to be read before the target's BSTR is
  // released. Afterwards t holds a plain number and needs no clearing.
  ASSERT_EQ(VariantChangeType(&t, &t, 0, VT_I4), S_OK);
  EXPECT_EQ(t.vt, VT_I4);
  EXPECT_EQ(t.lVal, 99);
  // Clearing a byref variant leaves the referenced value alone.
  EXPECT_EQ(VariantClear(&ref), S_OK);
  EXPECT_EQ(value, 17);
}

TEST(Variant, CopyDuplicatesOwnedValues) {
  VARIANT a = MakeText("shared?");
  VARIANT b;
  VariantInit(&b);
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  EXPECT_NE(a.bstrVal, b.bstrVal);
  // The original is cleared before the copy is read, so a BSTR shared between them would show up
  // as a read of freed memory.
  VariantClear(&a);
  EXPECT_EQ(Text(b), "shared?");
  VariantClear(&b);
}

TEST(SafeArray, VectorOfTextOwnsItsElements) {
  // Lower bound 1 and three elements give the valid indices 1 to 3.
  SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 1, 3);
  ASSERT_NE(sa, nullptr);
  LONG lb, ub;
  EXPECT_EQ(SafeArrayGetLBound(sa, 1, &lb), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(sa, 1, &ub), S_OK);
  EXPECT_EQ(lb, 1);
  EXPECT_EQ(ub, 3);
  for (LONG i = 1; i <= 3; ++i) {
    BSTR t = ZorBstrFromUtf8(std::to_string(i * 10));
    EXPECT_EQ(SafeArrayPutElement(sa, &i, t), S_OK);
    SysFreeString(t);  // the array keeps its own copy
  }
  LONG bad = 4;
  BSTR out = nullptr;
  EXPECT_EQ(SafeArrayGetElement(sa, &bad, &out), DISP_E_BADINDEX);
  LONG two = 2;
  // What comes back is a copy that the caller frees; index 2 was filled with 2 * 10, hence "20".
  ASSERT_EQ(SafeArrayGetElement(sa, &two, &out), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(out), "20");
  SysFreeString(out);

  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(sa, &copy), S_OK);
  VARTYPE vt;
  EXPECT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
  EXPECT_EQ(vt, VT_BSTR);
  // A bound is the element count followed by the lower bound: five elements from 1, so indices 4
  // and 5 are new.
  SAFEARRAYBOUND grow{5, 1};
  EXPECT_EQ(SafeArrayRedim(copy, &grow), S_OK);
  LONG five = 5;
  ASSERT_EQ(SafeArrayGetElement(copy, &five, &out), S_OK);
  // out still held the pointer freed above, so null here shows that the call stored the new
  // element's empty value.
  EXPECT_EQ(out, nullptr);
  SAFEARRAYBOUND shrink{1, 1};
  EXPECT_EQ(SafeArrayRedim(copy, &shrink), S_OK);

  void* data;
  // Access to the data locks the array. Destroying it is refused until the matching
  // SafeArrayUnaccessData, and the refused call leaves it usable.
  ASSERT_EQ(SafeArrayAccessData(sa, &data), S_OK);
  EXPECT_EQ(SafeArrayDestroy(sa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(sa), S_OK);
  EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
  EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
}

TEST(SafeArray, TwoDimensionsAndVariantElementsInAVariant) {
  // Two rows and three columns, both counted from 0.
  SAFEARRAYBOUND b[2] = {{2, 0}, {3, 0}};
  SAFEARRAY* sa = SafeArrayCreate(VT_VARIANT, 2, b);
  ASSERT_NE(sa, nullptr);
  EXPECT_EQ(SafeArrayGetDim(sa), 2u);
  for (LONG r = 0; r < 2; ++r)
    for (LONG c = 0; c < 3; ++c) {
      LONG idx[2] = {c, r};  // rightmost dimension first
      VARIANT v = MakeI4(r * 10 + c);
      EXPECT_EQ(SafeArrayPutElement(sa, idx, &v), S_OK);
    }
  // Column 2 of row 1, which the loop filled with 1 * 10 + 2 = 12. Column 3, tried next, is one
  // past the end.
  LONG idx[2] = {2, 1};
  VARIANT got;
  ASSERT_EQ(SafeArrayGetElement(sa, idx, &got), S_OK);
  EXPECT_EQ(got.lVal, 12);
  LONG outside[2] = {3, 0};
  EXPECT_EQ(SafeArrayGetElement(sa, outside, &got), DISP_E_BADINDEX);

  VARIANT holder;
  VariantInit(&holder);
  // From here holder owns sa, which is why the test never calls SafeArrayDestroy on it.
  holder.vt = VT_ARRAY | VT_VARIANT;
  holder.parray = sa;
  VARIANT dup;
  VariantInit(&dup);
  ASSERT_EQ(VariantCopy(&dup, &holder), S_OK);
  EXPECT_NE(dup.parray, sa);
  EXPECT_EQ(VariantClear(&holder), S_OK);  // frees the array and its elements
  // The first array is gone by now, so this read succeeds only if VariantCopy duplicated the
  // elements as well.
  ASSERT_EQ(SafeArrayGetElement(dup.parray, idx, &got), S_OK);
  EXPECT_EQ(got.lVal, 12);
  VariantClear(&dup);
  EXPECT_EQ(SafeArrayCreateVector(VT_VOID, 0, 1), nullptr);  // no element type of that kind
}

// A DATE with the calendar parts it stands for; dow counts from 0 for Sunday to 6 for Saturday.
struct DateCase {
  DATE date;
  WORD y, mo, d, h, mi, s, ms, dow;
};

class DateTable : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTable, BothWays) {
  const DateCase& c = GetParam();
  SYSTEMTIME st{};
  ASSERT_TRUE(VariantTimeToSystemTime(c.date, &st));
  EXPECT_EQ(st.wYear, c.y);
  EXPECT_EQ(st.wMonth, c.mo);
  EXPECT_EQ(st.wDay, c.d);
  EXPECT_EQ(st.wHour, c.h);
  EXPECT_EQ(st.wMinute, c.mi);
  EXPECT_EQ(st.wSecond, c.s);
  EXPECT_EQ(st.wMilliseconds, c.ms);
  EXPECT_EQ(st.wDayOfWeek, c.dow);
  DATE back = 0;
  ASSERT_TRUE(SystemTimeToVariantTime(&st, &back));
  // 1e-9 of a day is about 0.09 ms, while a slip of one millisecond would be about 1.2e-8, so the
  // tolerance absorbs floating-point noise and nothing larger.
  EXPECT_NEAR(back, c.date, 1e-9);
}

// In -1.25 the whole part goes back one day to 29 December and the fraction counts forward from
// midnight, giving 06:00. 36585.75 is 59 days after 1 January 2000, the leap day, at 18:00.
// 34200.5 seconds are 9 hours 30 minutes and 500 ms. The last two rows are the ends of the range.
INSTANTIATE_TEST_SUITE_P(Table, DateTable,
                         ::testing::Values(DateCase{0.0, 1899, 12, 30, 0, 0, 0, 0, 6},
                                           DateCase{2.5, 1900, 1, 1, 12, 0, 0, 0, 1},
                                           DateCase{-1.25, 1899, 12, 29, 6, 0, 0, 0, 5},
                                           DateCase{36526.0, 2000, 1, 1, 0, 0, 0, 0, 6},
                                           DateCase{36585.75, 2000, 2, 29, 18, 0, 0, 0, 2},
                                           DateCase{45292.0 + 34200.5 / 86400.0, 2024, 1, 1, 9, 30, 0, 500, 1},
                                           DateCase{2958465.0, 9999, 12, 31, 0, 0, 0, 0, 5},
                                           DateCase{-657434.0, 100, 1, 1, 0, 0, 0, 0, 5}),
                         [](const ::testing::TestParamInfo<DateCase>& info) {
                           const DateCase& c = info.param;
                           // The hour is part of the name, yet two rows with the same day and hour
                           // would still clash.
                           return std::to_string(c.y) + "_" + std::to_string(c.mo) + "_" + std::to_string(c.d) + "_" +
                                  std::to_string(c.h) + "h";
                         });

TEST(Date, RejectsInvalidFieldsAndRange) {
  // The third field is the day of the week, so the 29 is the day of the month.
  SYSTEMTIME st{2023, 2, 0, 29, 0, 0, 0, 0};  // not a leap year
  DATE d;
  EXPECT_FALSE(SystemTimeToVariantTime(&st, &d));
  st = {2024, 13, 0, 1, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToVariantTime(&st, &d));
  st = {2024, 1, 0, 1, 24, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToVariantTime(&st, &d));
  // 3e6 lies beyond 2958465, the last day of the year 9999. NaN needs its own check because every
  // ordered comparison with it is false.
  EXPECT_FALSE(VariantTimeToSystemTime(3e6, &st));
  EXPECT_FALSE(VariantTimeToSystemTime(std::nan(""), &st));
  // Rounding to the millisecond can carry into the next day.
  ASSERT_TRUE(VariantTimeToSystemTime(36526.0 - 1e-10, &st));
  // 1e-10 of a day is 8.64 microseconds, so the time is just short of midnight on 31 December 1999
  // and rounds up into the new year.
  EXPECT_EQ(st.wYear, 2000);
  EXPECT_EQ(st.wDay, 1);
  EXPECT_EQ(st.wHour, 0);
}

TEST(ErrorInfo, ThreadObjectIsHandedOverOnce) {
  ZorSetErrorInfo("ZorTest", "It went w\xC3\xA4rong", IID_IDispatch, E_FAIL);
  IErrorInfo* info = nullptr;
  // Fetching the object takes it off the thread and gives the caller a reference to release.
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  BSTR desc = nullptr;
  ASSERT_EQ(info->GetDescription(&desc), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(desc), "It went w\xC3\xA4rong");
  GUID g;
  info->GetGUID(&g);
  EXPECT_EQ(g, IID_IDispatch);
  SysFreeString(desc);
  info->Release();
  // info still holds the released pointer before this call, so the null checked next shows that
  // the call overwrites it even when there is nothing to return.
  EXPECT_EQ(GetErrorInfo(0, &info), S_FALSE);
  EXPECT_EQ(info, nullptr);
}
