// Price, whole-number and money formatting against the locale table.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "format_statics.h"
#include "number_format.h"
#include "zddll.h"

namespace {

using zddll::FormatStatics;

FormatStatics Table(const char* thousands, const char* decimal, int negative, int positive) {
  FormatStatics s;
  std::snprintf(s.thousands, sizeof s.thousands, "%s", thousands);
  std::snprintf(s.decimal, sizeof s.decimal, "%s", decimal);
  s.negativePattern = negative;
  s.positivePattern = positive;
  return s;
}

class FormatTest : public ::testing::Test {
 protected:
  void SetUp() override { zddll::SetFormatStatics(Table(",", ".", 0, 0)); }
};

template <typename F>
std::string Run(F format) {
  char out[1024];
  std::memset(out, 'Z', sizeof out);
  format(out, static_cast<int>(sizeof out));
  return out;
}

std::string Price(double v) {
  return Run([&](char* o, int n) { ZOR_FormatPrice(v, o, n); });
}
std::string PriceEx(double v, int d) {
  return Run([&](char* o, int n) { ZOR_FormatPriceEx(v, o, n, d); });
}
std::string Long(int32_t v) {
  return Run([&](char* o, int n) { ZOR_FormatLong(v, o, n); });
}
std::string Money(double v) {
  return Run([&](char* o, int n) { ZOR_FormatMoney(v, o, n); });
}

// printf's own text, as the test program runs in the C locale.
std::string Printf(const char* format, double v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

TEST_F(FormatTest, PricesKeepAtLeastTheAskedDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1.5, 2, "1.50"},          {1.23456789, 2, "1.23456789"}, {-2, 2, "-2.00"},
      {5.0, 0, "5"},             {5.0, 4, "5.0000"},            {5.0, -1, "5.00000000"},
      {5.0, 12, "5.00000000"},   {0.123456789, 2, "0.12345679"}, {1234567.5, 2, "1234567.50"},
      {100.0, 0, "100"},         {-0.0, 2, "-0.00"},            {0.000000004, 0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(PriceEx(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
  EXPECT_EQ(Price(1.5), "1.50");
}

TEST_F(FormatTest, PricesUseTheTableDecimalSeparator) {
  zddll::SetFormatStatics(Table(".", ",", 0, 0));
  EXPECT_EQ(Price(1234.5), "1234,50");
  zddll::SetFormatStatics(Table(" ", "\xc2\xb7", 0, 0));  // a two-byte separator
  EXPECT_EQ(Price(2.25), "2\xc2\xb7" "25");
}

TEST_F(FormatTest, HugePricesKeepEveryDigit) {
  // Beyond the 63 characters a fixed buffer of the original layout holds.
  for (double v : {1e60, -1e100, DBL_MAX}) {
    std::string expected = Printf("%.2f", v);
    EXPECT_EQ(Price(v), expected);
  }
}

TEST_F(FormatTest, WholeNumbersAreGroupedByThrees) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {{-1234567, "-1,234,567"}, {999, "999"},     {0, "0"},          {1000, "1,000"},
               {-100, "-100"},           {123456, "123,456"}, {INT32_MIN, "-2,147,483,648"},
               {INT32_MAX, "2,147,483,647"}};
  for (const Case& c : cases) EXPECT_EQ(Long(c.value), c.text) << c.value;

  zddll::SetFormatStatics(Table(".", ",", 0, 0));
  EXPECT_EQ(Long(-1234567), "-1.234.567");
}

TEST_F(FormatTest, FormatCommaDropsTheSignUnlessAsked) {
  char out[32];
  zddll::FormatComma(-1234, out, sizeof out, false);
  EXPECT_STREQ(out, "1,234");
  zddll::FormatComma(-1234, out, sizeof out, true);
  EXPECT_STREQ(out, "-1,234");
}

TEST_F(FormatTest, NegativeMoneyFollowsEachPattern) {
  const char* expected[16] = {"($1,234.56)", "-$1,234.56",  "$-1,234.56",  "$1,234.56-",
                              "(1,234.56$)", "-1,234.56$",  "1,234.56-$",  "1,234.56$-",
                              "-1,234.56 $", "-$ 1,234.56", "1,234.56 $-", "$ 1,234.56-",
                              "$ -1,234.56", "1,234.56- $", "($ 1,234.56)", "(1,234.56 $)"};
  for (int code = 0; code < 16; ++code) {
    zddll::SetFormatStatics(Table(",", ".", code, 3));
    EXPECT_EQ(Money(-1234.56), expected[code]) << "pattern " << code;
  }
}

TEST_F(FormatTest, PositiveMoneyFollowsEachPattern) {
  const char* expected[4] = {"$1,234.56", "1,234.56$", "$ 1,234.56", "1,234.56 $"};
  for (int code = 0; code < 4; ++code) {
    zddll::SetFormatStatics(Table(",", ".", 5, code));
    EXPECT_EQ(Money(1234.56), expected[code]) << "pattern " << code;
    EXPECT_EQ(Money(0.0), std::string(expected[code]).replace(std::string(expected[code]).find("1,234.56"), 8, "0.00"));
  }
}

TEST_F(FormatTest, MoneyRoundsAsPrintfAndSignsByValue) {
  EXPECT_EQ(Money(-0.001), "($0.00)");  // prints as zero, still negative
  EXPECT_EQ(Money(1234.565), "$1,234." + Printf("%.2f", 1234.565).substr(5));
  EXPECT_EQ(Money(999.999), "$1,000.00");
  zddll::SetFormatStatics(Table(".", ",", 0, 3));
  EXPECT_EQ(Money(1234.5), "1.234,50 $");
}

// The digits are printf's ("%.08lf", "%.02lf") for any value, ties included.
TEST_F(FormatTest, DigitsMatchPrintfRounding) {
  zddll::SetFormatStatics(Table("", ".", 1, 0));  // no grouping: money is then "-$" or "$" and printf's text
  std::vector<double> values = {0.125, 0.375, 2.675, 1.005, 0.000000005, 0.000000015, 1e-9, 123456.785, -0.125};
  uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 2000; ++i) {  // xorshift: magnitudes from 1e-10 to 1e12
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    const double unit = static_cast<double>(x % 1000000) / 1000.0;
    values.push_back((i % 2 ? -1 : 1) * unit * std::pow(10.0, static_cast<int>(x % 23) - 11));
  }
  for (double v : values) {
    ASSERT_EQ(PriceEx(v, -1), Printf("%.08lf", v)) << v;
    std::string money = Printf("%.02lf", v);
    if (v < 0) money = "-$" + money.substr(1);
    else money = "$" + money;
    ASSERT_EQ(Money(v), money) << v;
  }
}

TEST_F(FormatTest, MoneyBeyondThirtyTwoBitsKeepsEveryDigit) {
  EXPECT_EQ(Money(3e9), "$3,000,000,000.00");
  EXPECT_EQ(Money(-1e15), "($1,000,000,000,000,000.00)");
  const std::string max = Money(DBL_MAX);
  EXPECT_EQ(max.rfind("$179,769,313,486,231,570,", 0), 0u) << max;
  EXPECT_EQ(max.substr(max.size() - 3), ".00");
}

TEST_F(FormatTest, NonFiniteMoneyIsItsPlainText) {
  EXPECT_EQ(Money(HUGE_VAL), "inf");
  EXPECT_EQ(Money(-HUGE_VAL), "-inf");
}

// Every export writes at most `size` bytes; a text that fills them exactly
// stays unterminated.
TEST_F(FormatTest, OutputIsBoundedBySize) {
  using Format = void (*)(char*, int);
  struct Case {
    const char* name;
    Format format;
    std::string full;
  } cases[] = {
      {"price", [](char* o, int n) { ZOR_FormatPrice(1234.5, o, n); }, "1234.50"},
      {"long", [](char* o, int n) { ZOR_FormatLong(-1234567, o, n); }, "-1,234,567"},
      {"money", [](char* o, int n) { ZOR_FormatMoney(-1234567.25, o, n); }, "($1,234,567.25)"},
      {"huge money", [](char* o, int n) { ZOR_FormatMoney(DBL_MAX, o, n); }, Money(DBL_MAX)},
      {"huge price", [](char* o, int n) { ZOR_FormatPrice(-DBL_MAX, o, n); }, Price(-DBL_MAX)},
  };
  for (const Case& c : cases) {
    const int len = static_cast<int>(c.full.size());
    for (int size : {0, 1, 4, len - 1, len, len + 1}) {
      if (size < 0) continue;
      std::string buf(static_cast<size_t>(len) + 8, 'Z');
      c.format(buf.data(), size);
      const size_t kept = static_cast<size_t>(std::min(size, len));
      EXPECT_EQ(buf.substr(0, kept), c.full.substr(0, kept)) << c.name << " size " << size;
      if (size > len) {
        EXPECT_EQ(buf[kept], '\0') << c.name << " size " << size;
        EXPECT_EQ(buf[kept + 1], 'Z') << c.name << " size " << size;
      } else {
        EXPECT_EQ(buf[kept], 'Z') << c.name << " size " << size;  // untouched
      }
    }
  }
  ZOR_FormatMoney(1.0, nullptr, 10);  // no buffer: nothing written, no crash
}

TEST(FormatStaticsTest, MonetaryLayoutMapsToPatternNumbers) {
  struct Case {
    int precedes, space, posn, negative;
  } cases[] = {
      {1, 0, 0, 0},  {1, 0, 1, 1},  {1, 0, 4, 2},  {1, 0, 2, 3},  {0, 0, 0, 4},  {0, 0, 1, 5},
      {0, 0, 3, 6},  {0, 0, 2, 7},  {0, 1, 1, 8},  {1, 1, 1, 9},  {0, 1, 2, 10}, {1, 1, 2, 11},
      {1, 1, 4, 12}, {0, 1, 3, 13}, {1, 1, 0, 14}, {0, 1, 0, 15}, {1, 0, 3, 1},  {0, 2, 4, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zddll::NegativeMoneyPattern(c.precedes, c.space, c.posn), c.negative)
        << c.precedes << c.space << c.posn;
  EXPECT_EQ(zddll::PositiveMoneyPattern(1, 0), 0);
  EXPECT_EQ(zddll::PositiveMoneyPattern(0, 0), 1);
  EXPECT_EQ(zddll::PositiveMoneyPattern(1, 1), 2);
  EXPECT_EQ(zddll::PositiveMoneyPattern(0, 1), 3);
  EXPECT_EQ(zddll::PositiveMoneyPattern(CHAR_MAX, CHAR_MAX), -1);
  EXPECT_EQ(zddll::NegativeMoneyPattern(CHAR_MAX, CHAR_MAX, CHAR_MAX), -1);
}

TEST(FormatStaticsTest, CLocaleAndUnknownLocalesKeepTheDefaults) {
  for (const char* locale : {"C", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    zddll::SetFormatStatics(FormatStatics{});
    setenv("LC_ALL", locale, 1);
    zddll::InitStatics();
    const FormatStatics& s = zddll::GetFormatStatics();
    EXPECT_STREQ(s.thousands, ",") << locale;
    EXPECT_STREQ(s.decimal, ".") << locale;
    EXPECT_EQ(s.negativePattern, 0) << locale;
    EXPECT_EQ(s.positivePattern, 0) << locale;
  }
}

}  // namespace
