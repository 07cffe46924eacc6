// The reply header: what it must hold, what rejects it, and that only the
// header itself is searched, however many bytes have come.
#include <gtest/gtest.h>

#include <string>

#include "HistReplyHeader.h"

namespace {

const std::string kGood = "8=FIX.4.2;9=40;35=H;49=HIST;50=demo;55=IBM;561=7;562=1;571=0;95=20;10=123;";

HistHeaderScan Scan(const std::string& bytes, HistReplyHeader* out = nullptr) {
  HistReplyHeader h;
  const HistHeaderScan s = ScanHistReplyHeader(bytes, h);
  if (out) *out = h;
  return s;
}

TEST(HistReplyHeaderTest, ReadsTheFieldsAndWhereThePayloadStarts) {
  HistReplyHeader h;
  ASSERT_EQ(Scan(kGood + "PAYLOAD", &h), HistHeaderScan::Complete);
  EXPECT_EQ(h.length, kGood.size());
  EXPECT_EQ(h.symbol, "IBM");
  EXPECT_EQ(h.requestId, 7);
  EXPECT_EQ(h.kind, 1);
  EXPECT_EQ(h.serverError, 0);
  EXPECT_EQ(h.payloadLength, 20u);
}

TEST(HistReplyHeaderTest, RejectionTable) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"other begin", "8=FIX.4.4;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=0;10=1;"},
      {"no 50", "8=FIX.4.2;9=40;35=H;49=H;55=IBM;562=1;571=0;95=0;10=1;"},
      {"no 35", "8=FIX.4.2;9=40;49=H;50=d;55=IBM;562=1;571=0;95=0;10=1;"},
      {"35 not H", "8=FIX.4.2;9=40;35=h;49=H;50=d;55=IBM;562=1;571=0;95=0;10=1;"},
      {"35 empty", "8=FIX.4.2;9=40;35=;49=H;50=d;55=IBM;562=1;571=0;95=0;10=1;"},
      {"no 55", "8=FIX.4.2;9=40;35=H;49=H;50=d;562=1;571=0;95=0;10=1;"},
      {"no 562", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;571=0;95=0;10=1;"},
      {"no 571", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;95=0;10=1;"},
      {"no 95", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;10=1;"},
      {"95 not a number", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=12x;10=1;"},
      {"95 negative", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=-1;10=1;"},
      {"95 empty", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=;10=1;"},
      {"95 beyond the bound", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=67108865;10=1;"},
      {"95 beyond 32 bits", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=4294967297;10=1;"},
      {"no 10 within the header's bound", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=0;" +
                                              std::string(1000, 'x')},
      {"10 ends beyond the bound", "8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=0;" +
                                       std::string(930, 'x') + ";10=" + std::string(20, '1') + ";"},
      {"garbage", std::string("\x78\x9c\x01\x02garbage", 11)},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.bytes), HistHeaderScan::Rejected) << c.what;
}

TEST(HistReplyHeaderTest, TagsInThePayloadAreNotSeen) {
  // The header lacks 571 and 95; the payload that follows has both.
  EXPECT_EQ(Scan("8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;10=1;;571=0;95=4;;"), HistHeaderScan::Rejected);
  // A 561 in the payload does not replace the missing one.
  HistReplyHeader h;
  ASSERT_EQ(Scan("8=FIX.4.2;9=40;35=H;49=H;50=d;55=IBM;562=1;571=0;95=9;10=1;;561=42;", &h), HistHeaderScan::Complete);
  EXPECT_EQ(h.requestId, 0);
  EXPECT_EQ(h.payloadLength, 9u);
}

TEST(HistReplyHeaderTest, EveryPrefixOfAHeaderIsIncomplete) {
  for (size_t n = 0; n < kGood.size(); ++n)
    EXPECT_EQ(Scan(kGood.substr(0, n)), HistHeaderScan::Incomplete) << kGood.substr(0, n);
  EXPECT_EQ(Scan(kGood), HistHeaderScan::Complete);
  EXPECT_EQ(Scan("9=FIX"), HistHeaderScan::Rejected);
}

TEST(HistReplyHeaderTest, OptionalFieldsAndLongSymbols) {
  HistReplyHeader h;
  ASSERT_EQ(Scan("8=FIX.4.2;9=1;35=Hx;49=H;50=;55=" + std::string(30, 'S') +
                     ";562=3;564=1;565=2;566=3;567=4;568=5;571=18;95=0;10=000;",
                 &h),
            HistHeaderScan::Complete);
  EXPECT_EQ(h.symbol, std::string(23, 'S'));
  EXPECT_EQ(h.requestId, 0);
  EXPECT_EQ(h.kind, 3);
  EXPECT_EQ(h.serverError, 18);
  EXPECT_EQ(h.payloadLength, 0u);
}

}  // namespace
