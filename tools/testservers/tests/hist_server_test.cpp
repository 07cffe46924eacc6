// The test history server's own checks of a request, and the history it
// makes up from the quote feed's walk.
#include <gtest/gtest.h>

#include <string>

#include "testservers/hist_server.h"
#include "zortest/plain_peer.h"

namespace testservers {
namespace {

// A sound request of user demo (password demo), made by hand.
const std::string kGood =
    "8=FIX.4.2;9=81;35=h;49=demo;50=2A97516C354B68848CDBD8F54A226A0A55B21ED138E207AD6C5CBB9C00AA5AEA;"
    "55=IBM;561=7;562=1;563=0;565=1199188800;566=1199210400;567=390;568=5;581=zorhost;10=186;";

// Swaps the first occurrence of from, which must be present: otherwise find() gives npos and
// replace() throws std::out_of_range, so a mistyped case stops the test.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  return s.replace(s.find(from), from.size(), to);
}

// Problems and login are judged apart: a request can be sound and still be refused, as in the
// digest case. The digest and constant cases raise one byte by one and the trailer from 186 to 187
// with it, so the checksum still holds and the intended fault stands alone.
TEST(HistServerTest, ChecksEveryRequestAndAnswersItsFaults) {
  struct Case {
    const char* what;
    std::string request;
    bool sound, login;
    const char* error;
  };
  const Case cases[] = {
      {"sound", kGood, true, true, "571=0;"},
      {"body length", Replace(kGood, "9=81;", "9=80;"), false, true, "571=12;"},
      {"checksum", Replace(kGood, "10=186;", "10=187;"), false, true, "571=12;"},
      {"digest", Replace(Replace(kGood, "50=2A", "50=3A"), "10=186;", "10=187;"), true, false, "571=18;"},
      {"constant", Replace(Replace(kGood, "568=5;", "568=6;"), "10=186;", "10=187;"), false, true, "571=12;"},
  };
  HistServerOptions o;
  o.data.nowSeconds = 1199210400;
  HistServer server(o);
  server.start();
  size_t n = 0;
  for (const Case& c : cases) {
    PlainSocket s = PlainConnect(server.port());
    ASSERT_TRUE(s.SendAll(c.request));
    auto got = server.waitForRequest(++n);
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(got->problems.empty(), c.sound) << c.what;
    EXPECT_EQ(got->loginAccepted, c.login) << c.what;
    EXPECT_EQ(got->query.symbol, "IBM");
    EXPECT_EQ(got->query.maxRecords, 390);
    std::string answer;
    // Reads until the trailer is complete: ";10=" must be there, and another ';' after it. The
    // search starts one past the ';' that opens the trailer, since that one would match at once.
    // With no trailer yet, npos + 1 wraps to 0 and could find an earlier ';', so the second test
    // is needed.
    while (answer.find(';', answer.find(";10=") + 1) == std::string::npos || answer.find(";10=") == std::string::npos) {
      const std::string more = s.Receive(1);
      if (more.empty()) break;
      answer += more;
    }
    EXPECT_NE(answer.find(c.error), std::string::npos) << c.what << ": " << answer;
  }
}

TEST(HistServerTest, HistoryEndsWhereTheLiveWalkBegins) {
  HistDataOptions o;
  o.nowSeconds = 1199210400;  // Tuesday 2008-01-01 18:00 UTC
  HistQuery q{"MSFT", 1, 0, 0, 0, 3};
  HistText t = historyText(q, o);
  EXPECT_EQ(t.count, 3u);
  EXPECT_EQ(t.lines.substr(0, t.lines.find('\n')).substr(0, 11), "1199210400|");
  EXPECT_NE(t.lines.substr(0, t.lines.find('\n')).find("|310.0000|"), std::string::npos) << t.lines;
  // Day bars skip the weekend: Monday, then the Friday before.
  q = {"IBM", 0, 0, 2008 * 65536 + 1 * 256 + 1, 2008 * 65536 + 1 * 256 + 7, 0};
  // Dates are packed as year * 65536 + month * 256 + day. January 1 to 7, 2008 holds five
  // weekdays: the 1st to the 4th, and the 7th.
  t = historyText(q, o);
  ASSERT_EQ(t.count, 5u);
  EXPECT_EQ(t.lines.substr(0, 9), "20080107|");
  EXPECT_NE(t.lines.find("\n20080104|"), std::string::npos);
  EXPECT_EQ(historyText({"NOPE", 1, 0, 0, 0, 0}, o).count, 0u);
}

TEST(HistServerTest, AMinuteBarsPeriodIsTheBarsLengthInSeconds) {
  HistDataOptions o;
  o.nowSeconds = 1199210400;  // 18:00:00 UTC
  const struct {
    int32_t period;
    int64_t length;
  } cases[] = {{0, 60}, {-1, 60}, {1, 1}, {59, 59}, {60, 60}, {61, 61}, {300, 300}, {3600, 3600}};
  for (const auto& c : cases) {
    const HistText t = historyText({"IBM", 1, c.period, 0, 0, 3}, o);
    ASSERT_EQ(t.count, 3u) << c.period;
    int64_t times[3];
    size_t at = 0;
    for (int64_t& time : times) {
      time = std::stoll(t.lines.substr(at, t.lines.find('|', at) - at));
      at = t.lines.find('\n', at) + 1;
    }
    // Bars start at multiples of their length since the epoch. For 61, 1199210400 / 61 * 61 is
    // 1199210346, so the newest bar starts 54 seconds before now.
    EXPECT_EQ(times[0], 1199210400 / c.length * c.length) << c.period;
    EXPECT_EQ(times[0] - times[1], c.length) << c.period;
    EXPECT_EQ(times[1] - times[2], c.length) << c.period;
  }
}

}  // namespace
}  // namespace testservers
