// The request string byte for byte, its checksum, and how start and stop
// are encoded for each kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "HistRequest.h"

namespace {

const std::string kDemoDigest = "2A97516C354B68848CDBD8F54A226A0A55B21ED138E207AD6C5CBB9C00AA5AEA";

TEST(HistRequestTest, MinuteBarRequestIsByteForByte) {
  HistRequestParams p;
  p.symbol = "IBM";
  p.requestId = 7;
  p.kind = hkMinute;
  p.start = 1199188800;
  p.stop = 1199210400;
  p.maxRecords = 390;
  EXPECT_EQ(MakeFixSendString(p, "demo", kDemoDigest, "zorhost").value_or("refused"),
            "8=FIX.4.2;9=81;35=h;49=demo;50=" + kDemoDigest +
                ";55=IBM;561=7;562=1;563=0;565=1199188800;566=1199210400;567=390;568=5;581=zorhost;10=186;");
}

TEST(HistRequestTest, LongUserIsCutAndNegativeMaximumIsSentUnsigned) {
  HistRequestParams p;
  p.symbol = "+GOLD";
  p.requestId = -3;
  p.kind = HistRequestKind(hkDay, p.symbol);
  p.maxRecords = -1;
  EXPECT_EQ(MakeFixSendString(p, "averyveryverylongname", kDemoDigest, "").value_or("refused"),
            "8=FIX.4.2;9=66;35=h;49=averyveryverylo;50=" + kDemoDigest +
                ";55=+GOLD;561=-3;562=3;563=0;565=0;566=0;567=4294967295;568=5;581=;10=006;");
}

TEST(HistRequestTest, SymbolsThatDoNotFitOrWouldAddFieldsAreRefused) {
  HistRequestParams p;
  for (const std::string& symbol : {std::string(), std::string(32, 'S'), std::string("IBM;562=2")}) {
    p.symbol = symbol;
    EXPECT_FALSE(MakeFixSendString(p, "demo", kDemoDigest, "x")) << symbol;
  }
  p.symbol = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";  // 31 characters fit, and go whole
  const auto whole = MakeFixSendString(p, "demo", kDemoDigest, "x");
  ASSERT_TRUE(whole);
  EXPECT_NE(whole->find(";55=ABCDEFGHIJKLMNOPQRSTUVWXYZ01234;561="), std::string::npos) << *whole;
  EXPECT_FALSE(MakeFixSendString(p, "de;mo", kDemoDigest, "x"));
  // A program name cannot add fields either.
  const std::string s = MakeFixSendString(p, "demo", kDemoDigest, "host;562=9").value();
  EXPECT_NE(s.find(";581=host;10="), std::string::npos) << s;
}

TEST(HistRequestTest, ChecksumIsTheByteSumModulo256AndNeverNegative) {
  EXPECT_EQ(HistChecksum(std::string(1031 / 'g', 'g') + std::string(1, static_cast<char>(1031 % 'g'))), 7);
  EXPECT_EQ(HistChecksum(""), 0);
  // Bytes above 127 count as their unsigned value.
  EXPECT_EQ(HistChecksum("\xff"), 255);
  EXPECT_EQ(HistChecksum("\xff\xff\x80"), (255 + 255 + 128) % 256);
  HistRequestParams p;
  p.symbol = "\xe9\xe9\xe9";
  const std::string s = MakeFixSendString(p, "\xff\xff", kDemoDigest, "\xfe").value();
  const std::string field = s.substr(s.rfind("10="));
  EXPECT_EQ(field.size(), 7u) << field;
  EXPECT_EQ(std::stoi(field.substr(3, 3)), HistChecksum(s.substr(0, s.rfind("10="))));
}

TEST(HistRequestTest, BodyLengthCountsTheBodyOnly) {
  HistRequestParams p;
  p.symbol = std::string(31, 'S');
  p.requestId = 123456;
  p.start = 1000000000;
  p.stop = 1000000001;
  const std::string s = MakeFixSendString(p, "demo", kDemoDigest, "prog").value();
  const size_t body = s.find(";55=") + 1;
  const size_t end = s.rfind("10=");
  EXPECT_EQ(s.substr(10, s.find(';', 10) - 10), "9=" + std::to_string(end - body));
}

TEST(HistRequestTest, KindsForPlusSymbols) {
  EXPECT_EQ(HistRequestKind(hkDay, "IBM"), 0);
  EXPECT_EQ(HistRequestKind(hkTick, "IBM"), 2);
  EXPECT_EQ(HistRequestKind(hkDay, "+GC"), 3);
  EXPECT_EQ(HistRequestKind(hkMinute, "+GC"), 4);
  EXPECT_EQ(HistRequestKind(hkTick, "+GC"), 5);
}

struct RangeCase {
  int32_t kind;
  DATE start, stop;
  int32_t wantStart, wantStop;
};

TEST(HistRequestTest, RangeEncodingTable) {
  // Summer and winter instants read as UTC, whatever the local zone.
  ::setenv("TZ", "America/New_York", 1);
  ::tzset();
  const RangeCase cases[] = {
      // Day bars: packed dates; the stop only with a start.
      {0, 39449.75, 39630.5625, 2008 * 65536 + 1 * 256 + 2, 2008 * 65536 + 7 * 256 + 1},
      {0, 0, 39630.5625, 0, 0},
      {0, 39449.0, 0, 2008 * 65536 + 1 * 256 + 2, 1899 * 65536 + 12 * 256 + 30},
      // Other kinds: seconds since 1970 of the UTC wall-clock time.
      {1, 39630.5625, 39449.6041666666667, 1214919000, 1199284200},
      {2, 25569.0, 0, 0, 0},
      {2, 25569.5, 25570.0, 43200, 86400},
      {3, 39449.0, 39450.0, 1199232000, 1199318400},  // '+' day bars go as seconds too
      {1, 0, 39449.0, 0, 1199232000},
      // Beyond what 32 bits hold: the largest value, not a wrapped one.
      {1, 2958465.0, 0, 2147483647, 0},
  };
  for (const RangeCase& c : cases) {
    int32_t start = -1, stop = -1;
    EncodeHistRange(c.kind, c.start, c.stop, start, stop);
    EXPECT_EQ(start, c.wantStart) << c.kind << " " << c.start;
    EXPECT_EQ(stop, c.wantStop) << c.kind << " " << c.stop;
  }
}

}  // namespace
