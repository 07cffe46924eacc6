// Payloads made here with zlib: records of each kind, a large one, and
// payloads that break off or go wrong part of the way.
#include <gtest/gtest.h>
#include <zlib.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "HistPayload.h"

namespace {

void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> Payload(const std::string& text, uint32_t count) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<uint8_t> out(12 + size);
  EXPECT_EQ(compress(out.data() + 12, &size, reinterpret_cast<const Bytef*>(text.data()),
                     static_cast<uLong>(text.size())),
            Z_OK);
  out.resize(12 + size);
  PutLe32(out, 0, static_cast<uint32_t>(out.size()));
  PutLe32(out, 4, 0);
  PutLe32(out, 8, count);
  return out;
}

template <class Record>
enumHistErrorType Decode(const std::vector<uint8_t>& payload, std::vector<Record>& records) {
  return DecodeHistPayload(payload.data(), payload.size(), records);
}

TEST(HistPayloadTest, DayBarsComeOldestFirst) {
  std::vector<Kq_DAYBAR> bars;
  ASSERT_EQ(Decode(Payload("20080102|10.5|11|10|10.75|5000|77|3000|2000|40|25|15\n"
                                      "20080101|9.5|10.25|9.25|10|4000|76|1000|3000|30|10|20\n",
                                      2),
                              bars),
            errNoError);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(+bars[0].year, 2008);
  EXPECT_EQ(+bars[0].month, 1);
  EXPECT_EQ(+bars[0].day, 1);
  EXPECT_EQ(+bars[1].day, 2);
  const Kq_DAYBAR& b = bars[1];
  EXPECT_EQ(+b.open, 10.5);
  EXPECT_EQ(+b.high, 11);
  EXPECT_EQ(+b.low, 10);
  EXPECT_EQ(+b.close, 10.75);
  EXPECT_EQ(+b.totalVolume, 5000);
  EXPECT_EQ(+b.openInterest, 77);
  EXPECT_EQ(+b.upVolume, 3000);
  EXPECT_EQ(+b.downVolume, 2000);
  EXPECT_EQ(+b.totalTicks, 40u);
  EXPECT_EQ(+b.upTicks, 25u);
  EXPECT_EQ(+b.downTicks, 15u);
}

TEST(HistPayloadTest, MinuteBarsAndTicksReadEveryField) {
  std::vector<Kq_MINBAR> bars;
  ASSERT_EQ(Decode(Payload("1199284260|120.5|121|120|120.25|900|500|400|9|5|4|2\n"
                                      "1199284200|120|120.75|119.5|120.5|800|300|500|8|3|5|1\n",
                                      2),
                              bars),
            errNoError);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(+bars[0].time, 1199284200);
  const Kq_MINBAR& m = bars[1];
  EXPECT_EQ(+m.time, 1199284260);
  EXPECT_EQ(+m.open, 120.5);
  EXPECT_EQ(+m.high, 121);
  EXPECT_EQ(+m.low, 120);
  EXPECT_EQ(+m.close, 120.25);
  EXPECT_EQ(+m.totalVolume, 900);
  EXPECT_EQ(+m.upVolume, 500);
  EXPECT_EQ(+m.downVolume, 400);
  EXPECT_EQ(+m.totalTicks, 9);
  EXPECT_EQ(+m.upTicks, 5);
  EXPECT_EQ(+m.downTicks, 4);
  EXPECT_EQ(+m.bidAskTicks, 2);

  std::vector<Kq_TICK> ticks;
  ASSERT_EQ(Decode(Payload("T|1199284201|1.1235|100000|248|3|208|32\n"
                                    "T|1199284200|120.5|300|18|0|0|16\n",
                                    2),
                            ticks),
            errNoError);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(+ticks[0].time, 1199284200);
  EXPECT_EQ(+ticks[0].price, 120.5);
  EXPECT_EQ(+ticks[0].exchange, 18);
  EXPECT_EQ(+ticks[0].direction, 0x10);
  const Kq_TICK& t = ticks[1];
  EXPECT_EQ(+t.time, 1199284201);
  EXPECT_EQ(+t.price, 1.1235);
  EXPECT_EQ(+t.volume, 100000);
  EXPECT_EQ(+t.exchange, 248);
  EXPECT_EQ(+t.condition, 3);
  EXPECT_EQ(+t.flags, 0xd0);
  EXPECT_EQ(+t.direction, 0x20);
  EXPECT_EQ(+t.reserved, 0);
}

TEST(HistPayloadTest, PricesReadAsAFullConversionReadsThem) {
  for (const char* price : {"120.25", "0.1", "-0.5", ".5", "7.", "1e2", "1.5E-3", "123456789012345", "0.1234567890123456789",
                            "98765.4321", "1234567890123456789012"}) {
    std::vector<Kq_TICK> ticks;
    ASSERT_EQ(Decode(Payload(std::string("T|1|") + price + "|1|0|0|0|0\n", 1), ticks), errNoError) << price;
    double want = 0;
    const std::string text(price);
    std::from_chars(text.data(), text.data() + text.size(), want);
    EXPECT_EQ(+ticks.at(0).price, want) << price;
  }
  for (const char* bad : {"", "-", ".", "1.2.3", "1,5", "12a", "--1"}) {
    std::vector<Kq_TICK> ticks;
    EXPECT_EQ(Decode(Payload(std::string("T|1|") + bad + "|1|0|0|0|0\n", 1), ticks), errClientSideParsing) << bad;
  }
}

TEST(HistPayloadTest, WholeNumbersReadWithinTheirFieldsRange) {
  const struct {
    const char* volume;
    bool good;
    int32_t want;
  } cases[] = {
      {"2147483647", true, 2147483647},   {"2147483648", false, 0},
      {"-2147483648", true, INT32_MIN},   {"-2147483649", false, 0},
      {"000000000000000007", true, 7},    {"0000000000000000007", false, 0},  // 18 and 19 digits
      {"0", true, 0},                     {"-0", true, 0},
      {"", false, 0},                     {"-", false, 0},
      {"+5", false, 0},                   {"5-", false, 0},
      {"1.0", false, 0},                  {" 5", false, 0},
  };
  for (const auto& c : cases) {
    std::vector<Kq_TICK> ticks;
    const enumHistErrorType e = Decode(Payload(std::string("T|1|1|") + c.volume + "|0|0|0|0\n", 1), ticks);
    EXPECT_EQ(e, c.good ? errNoError : errClientSideParsing) << c.volume;
    if (c.good && e == errNoError) {
      EXPECT_EQ(+ticks.at(0).volume, c.want) << c.volume;
    }
  }
}

TEST(HistPayloadTest, ALargePayloadInflatesAcrossManyWindows) {
  // About 5 MB of text: far more than one inflate window.
  std::string text;
  const uint32_t n = 100000;
  for (uint32_t i = 0; i < n; ++i) {
    const int32_t t = 1199284200 + static_cast<int32_t>(60 * (n - 1 - i));
    text += std::to_string(t) + "|120.25|121.5|119.75|120.5|" + std::to_string(i) + "|1|2|3|4|5|6\n";
  }
  ASSERT_GT(text.size(), 100000u * 40);
  std::vector<Kq_MINBAR> bars;
  ASSERT_EQ(Decode(Payload(text, n), bars), errNoError);
  ASSERT_EQ(bars.size(), n);
  for (uint32_t i = 0; i < n; ++i) {
    ASSERT_EQ(+bars[i].time, 1199284200 + static_cast<int32_t>(60 * i)) << i;
    ASSERT_EQ(+bars[i].totalVolume, static_cast<int32_t>(n - 1 - i)) << i;
  }
}

TEST(HistPayloadTest, ARecordSetThatStopsPartWayKeepsItsNewestRecordsInPlace) {
  struct Case {
    const char* what;
    std::string text;
    uint32_t count;
  };
  const std::string good = "T|300|3|1|0|0|0|0\nT|200|2|1|0|0|0|0\n";
  const Case cases[] = {
      {"a malformed field", good + "T|100|x|1|0|0|0|0\nT|50|1|1|0|0|0|0\n", 4},
      {"a missing field", good + "T|100|1|1|0|0|0\n", 3},
      {"an extra field", good + "T|100|1|1|0|0|0|0|9\n", 3},
      {"a byte out of range", good + "T|100|1|1|256|0|0|0\n", 3},
      {"fewer lines than announced", good, 5},
  };
  for (const Case& c : cases) {
    std::vector<Kq_TICK> ticks;
    ASSERT_EQ(Decode(Payload(c.text, c.count), ticks), errNoError) << c.what;
    ASSERT_EQ(ticks.size(), 2u) << c.what;
    EXPECT_EQ(+ticks[0].time, 200) << c.what;
    EXPECT_EQ(+ticks[1].time, 300) << c.what;
  }
  // More lines than announced: the announced count, newest first.
  std::vector<Kq_TICK> ticks;
  ASSERT_EQ(Decode(Payload(good + "T|100|1|1|0|0|0|0\n", 1), ticks), errNoError);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(+ticks[0].time, 300);
  // The last line may end with the stream.
  ASSERT_EQ(Decode(Payload("T|300|3|1|0|0|0|0\nT|200|2|1|0|0|0|0", 2), ticks), errNoError);
  EXPECT_EQ(ticks.size(), 2u);
}

TEST(HistPayloadTest, AStreamThatBreaksOffKeepsWhatCameBefore) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += std::to_string(100000 - i) + "|1|1|1|1|1|1|1|1|1|1|1\n";
  std::vector<uint8_t> p = Payload(text, 2000);
  p.resize(12 + (p.size() - 12) / 2);
  std::vector<Kq_MINBAR> bars;
  ASSERT_EQ(Decode(p, bars), errNoError);
  ASSERT_GT(bars.size(), 0u);
  ASSERT_LT(bars.size(), 2000u);
  // The newest came first: they are the set's newest, oldest of them first.
  EXPECT_EQ(+bars.back().time, 100000);
  EXPECT_EQ(+bars.front().time, 100000 - static_cast<int32_t>(bars.size()) + 1);
}

TEST(HistPayloadTest, PayloadsThatCannotBeReadHaveTheirOwnErrors) {
  std::vector<Kq_DAYBAR> bars;
  std::vector<uint8_t> shortHead{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(Decode(shortHead, bars), errClientSideParsing);
  std::vector<uint8_t> tooMany = Payload("20080101|1|1|1|1|1|1|1|1|1|1|1\n", kHistMaxRecords + 1);
  EXPECT_EQ(Decode(tooMany, bars), errClientSideParsing);
  std::vector<uint8_t> notZlib(40, 0x55);
  PutLe32(notZlib, 8, 3);
  EXPECT_EQ(Decode(notZlib, bars), errClientSideDecompress);
  EXPECT_EQ(Decode(Payload("2008010|1|1|1|1|1|1|1|1|1|1|1\n", 1), bars), errClientSideParsing);
  EXPECT_EQ(Decode(Payload("20080101,1|1|1|1|1|1|1|1|1|1|1\n", 1), bars), errClientSideParsing);
  EXPECT_EQ(Decode(Payload(std::string(200000, '1'), 1), bars), errClientSideParsing);
  EXPECT_TRUE(bars.empty());
  std::vector<uint8_t> headOnly = Payload("", 3);
  headOnly.resize(12);
  EXPECT_EQ(Decode(headOnly, bars), errClientSideDecompress);
  EXPECT_EQ(Decode(Payload("\n", 1), bars), errClientSideParsing);
  EXPECT_TRUE(bars.empty());
}

TEST(HistPayloadTest, APayloadWithoutRecordsIsAnEmptyAnswer) {
  // No records announced, or records announced and a whole stream without a line.
  for (uint32_t count : {0u, 1u, 3u, kHistMaxRecords}) {
    std::vector<Kq_DAYBAR> bars{Kq_DAYBAR{}};
    EXPECT_EQ(Decode(Payload("", count), bars), errNoError) << count;
    EXPECT_TRUE(bars.empty()) << count;
  }
}

TEST(HistPayloadTest, AHugeAnnouncedCountReservesOnlyWhatTheStreamCanHold) {
  std::vector<Kq_TICK> ticks;
  ASSERT_EQ(Decode(Payload("T|1|1|1|0|0|0|0\n", kHistMaxRecords), ticks), errNoError);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_LT(ticks.capacity(), 100000u);
}

}  // namespace
