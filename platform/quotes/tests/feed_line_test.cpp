// The feed line codec, the cut of the stream into lines and the remote
// address form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feed_address.h"
#include "feed_line.h"
#include "feed_line_reader.h"

using zorquotes::FeedAddress;
using zorquotes::FeedLine;

TEST(QuoteFeedLine, EncodesValuesByteForByteExceptTheEscapedOnes) {
  FeedLine line("SUB");
  // The space, "=", "%" and newline in the value would otherwise be taken for the line's own
  // separators, so they travel as %20, %3D, %25 and %0A. The two bytes C3 A9 have no such role and
  // go out unchanged.
  line.Add("sym", "BRK A=1%\n\xC3\xA9").Add("flags", 5).Add("n", -7);
  EXPECT_EQ(line.Encode(), "SUB sym=BRK%20A%3D1%25%0A%C3%A9 flags=5 n=-7\n");
  // Encode ends the line with "\n" but Parse takes a line without it, so the last byte is cut off
  // first.
  auto back = FeedLine::Parse(line.Encode().substr(0, line.Encode().size() - 1));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Verb(), "SUB");
  EXPECT_EQ(back->Text("sym"), "BRK A=1%\n\xC3\xA9");
  EXPECT_EQ(back->Integer("flags"), 5);
  EXPECT_EQ(back->Integer("n"), -7);
}

TEST(QuoteFeedLine, ReadsNumbersWhateverTheirFormAndMissingKeysAsZero) {
  // The "\r" at the end belongs to no value: pct must come back as "%zz%4" without it.
  auto line = FeedLine::Parse("Q sym=IBM last=101.25 bid=1e2 vol=120000.9 big=99999999999 bad=1,5 pct=%zz%4\r");
  ASSERT_TRUE(line);
  EXPECT_DOUBLE_EQ(line->Number("last"), 101.25);
  EXPECT_DOUBLE_EQ(line->Number("bid"), 100.0);
  EXPECT_EQ(line->Integer("vol"), 120000) << "a whole number with a fraction is cut";
  // 99999999999 is above 2147483647, so the largest 32-bit value is answered instead of a wrapped
  // one.
  EXPECT_EQ(line->Integer("big"), INT32_MAX) << "and clamped to 32 bits";
  EXPECT_EQ(line->Number("bad"), 0.0) << "a comma is no decimal point";
  EXPECT_EQ(line->Text("pct"), "%zz%4") << "a stray % stands for itself";
  EXPECT_EQ(line->Number("ask"), 0.0);
  EXPECT_EQ(line->Text("mkt"), "");
  EXPECT_FALSE(line->Has("mkt"));
  EXPECT_FALSE(FeedLine::Parse(""));
  EXPECT_FALSE(FeedLine::Parse("   "));
  // The double space, the word without "=" and the "=x" without a key are passed over, and a=1
  // behind them is still found.
  auto loose = FeedLine::Parse("LOGON  junk =x a=1");
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->Verb(), "LOGON");
  EXPECT_EQ(loose->Integer("a"), 1);
}

TEST(QuoteFeedAddress, HostWithOptionalPort) {
  // Without a colon the port is 5035. Once there is a colon, what follows must be a whole number
  // from 1 to 65535: an empty, zero or partly numeric port refuses the address and does not fall
  // back to 5035.
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    uint16_t port;
  } cases[] = {
      {"quotes.example", true, "quotes.example", 5035}, {" 127.0.0.1:6001 ", true, "127.0.0.1", 6001},
      {"host : 7000", true, "host", 7000},                {"", false, "", 0},
      {":5035", false, "", 0},                            {"host:", false, "", 0},
      {"host:0", false, "", 0},                           {"host:65536", false, "", 0},
      {"host:12x", false, "", 0},
  };
  for (const Case& c : cases) {
    auto a = FeedAddress::Parse(c.text);
    ASSERT_EQ(a.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(a->host, c.host) << c.text;
    EXPECT_EQ(a->port, c.port) << c.text;
  }
}

// The cut of received bytes into lines: either side of the 4096-byte limit,
// the "\n" counted, whether the line comes whole or byte by byte.
TEST(QuoteFeedLineReader, CutsLinesUpToTheLimitHoweverTheBytesArrive) {
  using zorquotes::FeedLineReader;
  using Status = FeedLineReader::Status;
  const size_t max = FeedLineReader::kMaxLine;
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    Status last;
  };
  // 4095 letters and "\n" make 4096 bytes and pass. 4096 letters are too long even before a "\n"
  // is seen, because the line could no longer end within the limit; 4095 may still be completed by
  // the next byte.
  const Case cases[] = {
      {"LOGON\nQ sym=IBM\r\n\n", {"LOGON", "Q sym=IBM\r", ""}, Status::kNeedMore},
      {std::string(max - 1, 'a') + "\nN", {std::string(max - 1, 'a')}, Status::kNeedMore},
      {std::string(max, 'a') + "\n", {}, Status::kTooLong},
      {"T\n" + std::string(max - 1, 'b'), {"T"}, Status::kNeedMore},
      {"T\n" + std::string(max, 'b'), {"T"}, Status::kTooLong},
  };
  for (const Case& c : cases) {
    for (size_t read : {c.bytes.size(), size_t{1}}) {
      FeedLineReader reader;
      std::vector<std::string> lines;
      Status status = Status::kNeedMore;
      for (size_t at = 0; at < c.bytes.size() && status != Status::kTooLong; at += read) {
        reader.Append(c.bytes.data() + at, std::min(read, c.bytes.size() - at));
        // Next answers a view, so each line is copied into a string before the reader is used
        // again.
        std::string_view line;
        while ((status = reader.Next(line)) == Status::kLine) lines.emplace_back(line);
      }
      EXPECT_EQ(lines, c.lines) << c.bytes.size() << " bytes in reads of " << read;
      EXPECT_EQ(status, c.last) << c.bytes.size() << " bytes in reads of " << read;
    }
  }
}
