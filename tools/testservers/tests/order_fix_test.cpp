// The order server's FIX reader and writer against hand-written bytes, so that
// a fault shared with the client's codec cannot hide.
#include "testservers/order_fix.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testservers {
namespace {

// Hand-written messages use "|" for SOH.
std::string soh(std::string text) {
  std::replace(text.begin(), text.end(), '|', kSoh);
  return text;
}

TEST(OrderFix, WritesTheHeaderBodyAndTrailerByHand) {
  FixMessage ack("A");
  ack.add(fixtag::ServerVersion, "ZORX-3.2");
  std::string bytes = encodeFix(ack, FixHeader{"ORDS1", "demo", 1, "20260101-12:00:00.000"});
  // 67 body bytes from "35=" through the SOH before "10="; the sum of the
  // bytes before "10=" is 031 modulo 256.
  EXPECT_EQ(bytes, soh("8=FIX.4.1|9=67|35=A|49=ORDS1|56=demo|34=1|52=20260101-12:00:00.000|10027=ZORX-3.2|10=031|\n"));

  ParsedFix back = parseFix(std::string_view(bytes).substr(0, bytes.size() - 1));
  EXPECT_TRUE(back.problems.empty()) << back.problems.front();
  EXPECT_EQ(back.type(), "A");
  EXPECT_EQ(back.get(fixtag::ServerVersion), "ZORX-3.2");
  EXPECT_EQ(back.fields.size(), 9u);
}

TEST(OrderFix, WritesNumbersWithoutTheLocale) {
  FixMessage m("8");
  m.add(38, int64_t{-1500}).add(44, 25.5).add(31, 0.05);
  EXPECT_EQ(m.get(38), "-1500");
  EXPECT_EQ(m.get(44), "25.5");
  EXPECT_EQ(m.get(31), "0.05");
  EXPECT_THROW(encodeFix(FixMessage("8").add(58, "two\nlines"), FixHeader{}), std::invalid_argument);
  EXPECT_THROW(encodeFix(FixMessage("8").add(58, soh("a|b")), FixHeader{}), std::invalid_argument);
}

TEST(OrderFix, ReadsTheClientsTestRequest) {
  ParsedFix m = parseFix(soh("8=FIX.4.1|9=27|35=1|56=ORDS1|49=demo|34=7|10=019|"));
  EXPECT_TRUE(m.problems.empty()) << m.problems.front();
  EXPECT_EQ(m.type(), "1");
  EXPECT_EQ(m.get(34), "7");
  EXPECT_EQ(m.get(49), "demo");
  EXPECT_EQ(m.get(56), "ORDS1");
  EXPECT_EQ(m.get(112), std::nullopt);
}

TEST(OrderFix, FindsEachFaultOfTheFrame) {
  struct Case {
    const char* bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"8=FIX.4.2|9=27|35=1|56=ORDS1|49=demo|34=7|10=020|", "the message does not begin with 8=FIX.4.1"},
      {"9=27|8=FIX.4.1|35=1|56=ORDS1|49=demo|34=7|10=019|", "the message does not begin with 8=FIX.4.1"},
      {"8=FIX.4.1|9=26|35=1|56=ORDS1|49=demo|34=7|10=018|", "9 is 26, the body has 27 bytes"},
      {"8=FIX.4.1|9=x|35=1|56=ORDS1|49=demo|34=7|10=019|", "9 is 'x', not a length"},
      {"8=FIX.4.1|9=27|35=1|56=ORDS1|49=demo|34=7|10=020|", "10 is 020, the checksum is 019"},
      {"8=FIX.4.1|9=27|35=1|56=ORDS1|49=demo|34=7|10=19|", "10 is '19', not three digits"},
      {"8=FIX.4.1|9=27|35=1|56=ORDS1|49=demo|34=7|10=019", "the message does not end with SOH"},
      {"8=FIX.4.1|9=27|35=1|56=ORDS1|49=demo|34=7|", "10 is not the last field"},
      {"8=FIX.4.1|9=28||56=ORDS1|49=demo|34=7|58=x|10=097|", "empty field at byte 15"},
      {"8=FIX.4.1|9=28||56=ORDS1|49=demo|34=7|58=x|10=097|", "35 is not the first field of the body"},
      {"8=FIX.4.1|9=27|35=1|56=ORDS1|49demo|34=7|10=019|", "'49demo' at byte 29 is not tag=value"},
      {"8=FIX.4.1|9=22|35=1|56=|49=demo|34=7|10=165|", "tag 56 has an empty value"},
      {"8=FIX.4.1|9=32|35=1|56=ORDS1|49=demo|34=7|35=1|10=230|", "35 appears more than once"},
  };
  for (const Case& c : cases) {
    ParsedFix m = parseFix(soh(c.bytes));
    EXPECT_NE(std::find(m.problems.begin(), m.problems.end(), c.problem), m.problems.end())
        << c.bytes << "\nfound: " << (m.problems.empty() ? "nothing" : m.problems.front());
  }
}

TEST(OrderFix, ReadsUtcTimestamps) {
  using namespace std::chrono;
  auto t = parseFixUtcTime("20080630-13:45:07.250");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, sys_days(2008y / June / 30) + 13h + 45min + 7s + 250ms);
  EXPECT_EQ(fixUtcTime(*t), "20080630-13:45:07.250");
  EXPECT_EQ(parseFixUtcTime("20080630-13:45:07"), sys_days(2008y / June / 30) + 13h + 45min + 7s);
  for (const char* bad : {"20080631-13:45:07", "20080630-24:00:00", "2008063-13:45:07", "20080630 13:45:07",
                          "20080630-13:45:07.25", "20080630-13:45:07,250", "06/30/2008", ""})
    EXPECT_FALSE(parseFixUtcTime(bad)) << bad;
}

}  // namespace
}  // namespace testservers
