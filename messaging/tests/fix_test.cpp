// The FIX 4.1 encoding: golden texts with a fixed clock (length and checksum
// recomputed here), the tag and value tables in both directions, order-type
// folding, Eastern time across both daylight-saving changes, and refusals.
#include <gtest/gtest.h>

#include <charconv>
#include <map>

#include <utility>
#include <vector>

#include "message_testing.h"
#include "variant.h"
#include "win/clock.h"
#include <zortest/comma_locale.h>
#include <zortest/fixed_wall.h>

namespace {

using zortest::UtcMs;

// The platform's wall clock, fixed for these tests; the encoder and the
// Eastern offset read it.
class ZSUITE(Fix) : public ::testing::Test {
 protected:
  // Shows as 20080630-13:45:07.250 in tags 52 and 60 of the golden texts. The fixture is built
  // anew for each test, so a wall.Set in one test does not reach the next.
  zortest::InstalledWall wall{UtcMs(2008, 6, 30, 13, 45, 7, 250)};
};

// "|" stands for SOH in the texts of these tests.
std::string Soh(std::string text) {
  // Works on the by-value copy. Every bar becomes SOH, so a text given to this helper cannot hold
  // a '|' as part of a value.
  for (char& c : text)
    if (c == '|') c = '\x01';
  return text;
}
// The way back from Soh, so that comparisons and failure messages show readable text.
std::string Bars(std::string text) {
  for (char& c : text)
    if (c == '\x01') c = '|';
  return text;
}

// The whole message for a body, with the length and checksum worked out here.
std::string Framed(const std::string& bodyWithBars) {
  // The length counts the body alone, while the checksum adds up every byte of head and body
  // modulo 256. For the body "35=D|" the head is "8=FIX.4.1|9=5|", the bytes add up to 948, and
  // 948 % 256 gives "10=180".
  std::string body = Soh(bodyWithBars);
  std::string head = Soh("8=FIX.4.1|9=" + std::to_string(body.size()) + "|");
  unsigned sum = 0;
  for (unsigned char c : head + body) sum += c;
  char trailer[16];
  // Three digits with leading zeros, so a sum of 7 is "007"; the line feed behind the last SOH is
  // part of the expected text but in neither the length nor the checksum.
  std::snprintf(trailer, sizeof trailer, "10=%03u\x01\n", sum % 256);
  return head + body + trailer;
}

// Many callers pass just the items from 35 on, without length or checksum, so these tests also
// rely on the reader accepting a text that has no frame.
ZORMessage ParseFix(const std::string& bars) { return ParseExact(Soh(bars)); }

// The bars on both sides make the match a whole item: "40=2" is not found in "140=2" or "40=20".
// The bar put in front lets the first item match as well.
bool HasItem(const std::string& fix, const std::string& item) {
  return ("|" + Bars(fix)).find("|" + item + "|") != std::string::npos;
}

TEST_F(ZSUITE(Fix), GoldenOrder) {
  ZORMessage m;
  m.SetMessageType('O');
  m.SetMessageField(1001, 10000);
  m.SetMessageField(1002, 100);
  m.SetMessageField(1003, "IBM");
  m.SetMessageField(1007, 10030);
  m.SetMessageField(1004, 25.5);
  // Set after the order's fields, yet 56 is expected directly behind 35: the target does not keep
  // its place among the others.
  m.SetMessageField(132, "ORDS1");
  m.SetMessageField(9921, "client only");  // no tag: left out
  EXPECT_EQ(Bars(m.GetMessageZORFixDirect()),
            Bars(Framed("35=D|56=ORDS1|54=1|38=100|55=IBM|40=2|44=25.5|"
                        "52=20080630-13:45:07.250|60=20080630-13:45:07.250|")));
}

TEST_F(ZSUITE(Fix), NumbersIgnoreTheProcessLocale) {
  // Has to live through both the write and the read below, since either direction could pick up
  // the decimal comma.
  zortest::CommaLocale comma;
  // Stops the test when the locale is not there; the checks below would otherwise pass without
  // having tried a comma.
  ASSERT_TRUE(comma.Active()) << "localedef could not build " << zortest::CommaLocale::kName;
  ZORMessage m;
  m.SetMessageType('O');
  m.SetMessageField(1003, "IBM");
  m.SetMessageField(1004, 25.5);
  EXPECT_TRUE(HasItem(m.GetMessageZORFixDirect(), "44=25.5"));
  EXPECT_EQ(Stored(ParseFix(Framed("35=D|55=IBM|44=25.5|")), 1004), "d:25.5");
}

TEST_F(ZSUITE(Fix), GoldenCancelWithLegsAndPassword) {
  // One-digit parts throughout, so the expected "20240102-03:04:05.006" also checks the zero
  // padding, down to the three digits of the milliseconds.
  wall.Set(UtcMs(2024, 1, 2, 3, 4, 5, 6));
  ZORMessage m;
  m.SetMessageType('C');
  m.SetMessageField(1000, "tok-1");
  m.SetMessageField(133, "Pdeadbeef");
  m.SetZORRepGroup(1089);
  ZORMessage leg;
  // Set first but expected last: a leg opens with 600 (fid 1500) and closes with 654 (fid 1507),
  // whatever the order in which its fields were set.
  leg.SetMessageField(1507, "L1");
  leg.SetMessageField(1505, 10001);
  leg.SetMessageField(1500, "+IBM");
  leg.SetMessageField(1506, 10070);
  m.AddGroup(1089, leg);
  ZORMessage leg2;
  // This leg has no 1507, and the golden text still closes it with an empty "654=".
  leg2.SetMessageField(1500, "+MSFT");
  m.AddGroup(1089, leg2);
  m.SetMessageField(1019, 7);
  std::string expectedBody =
      "35=F|11=tok-1|554=Pdeadbeef|555=2|600=+IBM|624=2|564=O|654=L1|600=+MSFT|654=|34=7|"
      "52=20240102-03:04:05.006|60=20240102-03:04:05.006|";
  std::string fix;
  ASSERT_TRUE(m.GetMessageZORFix(fix));
  EXPECT_EQ(Bars(fix), Bars(Framed(expectedBody)));
  // Equal positions mean that the text before the password is unchanged and the mask stands
  // exactly where the password stood. The golden comparison above fails if the password is not in
  // the text, so two failed searches cannot pass unnoticed.
  EXPECT_EQ(Bars(ZORMessage::RedactForLog(fix)).find("554=***|"), Bars(fix).find("554=Pdeadbeef|"));
}

TEST_F(ZSUITE(Fix), RefusesWhatItCannotWriteWhole) {
  ZORMessage typeless;
  typeless.SetMessageType('Q');  // no FIX form
  typeless.SetMessageField(1003, "IBM");
  // A type with a FIX form is not enough: with no field set at all the message is refused. Compare
  // EveryTextIsFramed, where fields that write nothing still give a text.
  ZORMessage fieldless;
  fieldless.SetMessageType('O');
  ZORMessage soh;
  soh.SetMessageType('O');
  soh.SetMessageField(1003, "I\x01M");
  ZORMessage newline;
  newline.SetMessageType('O');
  newline.SetMessageField(1011, "two\nlines");
  ZORMessage target;
  target.SetMessageType('O');
  // The target is written apart from the other fields, so its characters need a case of their own.
  target.SetMessageField(132, "T\x01");
  ZORMessage group;
  group.SetMessageType('O');
  group.SetMessageField(1089, ZORField(true));
  // Native text, as its second character is '|'; -1 means that the length is found from the
  // terminating zero.
  group.AddGroup(1089, ZORMessage("x|1500=A", -1));
  ZORMessage* leg = Instance(group, 1089, 0);
  // The refused character sits in a group's member, so the refusal has to come up from the
  // instance to the whole message.
  leg->SetMessageField(1505, std::string("1\x01", 2));
  for (ZORMessage* m : {&typeless, &fieldless, &soh, &newline, &target, &group}) {
    // Old content shows that a refusal empties the caller's string instead of leaving the earlier
    // text in it.
    std::string out = "stale";
    EXPECT_FALSE(m->GetMessageZORFix(out));
    EXPECT_TRUE(out.empty());
  }
}

// A character FIX cannot carry is refused wherever it stands in a value of
// any length; ";" and the characters close to the refused ones are carried.
TEST_F(ZSUITE(Fix), EveryCharacterOfAValueIsChecked) {
  // Lengths 1 to 20 with the character at each place make 210 positions, tried with nine
  // characters each. A check that takes several characters at a time is thus tried in its full
  // steps and in its remainder.
  for (size_t length = 1; length <= 20; ++length)
    for (size_t at = 0; at < length; ++at)
      for (char c : {'\x01', '\n', '\r', '\0', ';', '\t', '\x02', '\x0e', '\x81'}) {
        std::string value(length, 'x');
        value[at] = c;
        ZORMessage m;
        m.SetMessageType('O');
        // Passed as a std::string because a '\0' inside would end a C string early and the check
        // would not see it.
        m.SetMessageField(1003, value);
        // The carried ones are near misses: '\t' stands just before '\n', '\x02' just after SOH,
        // '\x0e' just after '\r', and '\x81' is SOH with the top bit set.
        const bool carried = c != '\x01' && c != '\n' && c != '\r' && c != '\0';
        EXPECT_EQ(!m.GetMessageZORFixDirect().empty(), carried) << length << " " << at << " " << int{c};
      }
}

TEST_F(ZSUITE(Fix), EveryTextIsFramed) {
  // An empty target and fields without tags still give a whole message.
  ZORMessage m;
  m.SetMessageType('B');
  // An empty target leaves tag 56 out altogether instead of writing "56=".
  m.SetMessageField(132, "");
  m.SetMessageField(9990, 1);
  EXPECT_EQ(Bars(m.GetMessageZORFixDirect()),
            Bars(Framed("35=t|52=20080630-13:45:07.250|60=20080630-13:45:07.250|")));
}

TEST_F(ZSUITE(Fix), MessageTypesBothWays) {
  const struct {
    char type;
    const char* written;
  } writes[] = {{'B', "t"}, {'C', "F"}, {'H', "BB"}, {'L', "A"}, {'O', "D"}, {'T', "G"}};
  for (const auto& w : writes) {
    ZORMessage m;
    m.SetMessageType(w.type);
    m.SetMessageField(1003, "X");
    EXPECT_TRUE(HasItem(m.GetMessageZORFixDirect(), std::string("35=") + w.written)) << w.type;
  }
  const struct {
    const char* text;
    char type;
  } reads[] = {{"35=0", '9'}, {"35=5", '5'},   {"35=9", 'J'},  {"35=A", 'G'},  {"35=B", 'Y'},   {"35=BA", 'B'},
               {"35=BX", 'q'}, {"35=D", 'O'},  {"35=F", 'C'},  {"35=G", 'T'},  {"35=f", '3'},   {"35=j", '6'},
               {"35=p", 'F'},  {"35=t", 'B'},  {"35=x", 'M'},  {"35=8", 'q'},  {"150=0", 'A'},  {"150=1", 'E'},
               {"150=2", 'E'}, {"150=3", 'X'}, {"150=4", 'X'}, {"150=7", 'X'}, {"150=C", 'X'},  {"150=5", 'W'},
               {"150=6", 'C'}, {"150=8", 'R'}, {"150=9", 'S'}, {"150=A", 'O'}, {"150=D", 'Z'},  {"150=E", 'T'},
               {"150=H", 'H'}, {"150=K", 'K'}, {"150=R", 'U'}, {"150=Q", 'q'}};
  for (const auto& r : reads) {
    ZORMessage m;
    // 'q' marks a type the reader left alone. The rows expecting it are the unknown "35=BX" and
    // "150=Q", and "35=8", which sets no type by itself: an execution gets its type from tag 150.
    m.SetMessageType('q');
    // Calls the FIX reader directly: "35=0|" has only five characters, and ParseMessage would take
    // so short a text for the native form.
    m.ParseMessageZORFix(Soh(std::string(r.text) + "|").c_str(), -1);
    EXPECT_EQ(m.GetMessageType(), r.type) << r.text;
  }
}

TEST_F(ZSUITE(Fix), ReadValueTable) {
  // In the stored column "i:", "d:" and "s:" give the field's type and "-" means that it is not
  // set. Fid -1 is where a tag without a fid ends up. An unknown code mostly leaves the field
  // unset, as with "54=9", but "39=Z" stores 0 and "59=Z" reads like "59=0". Tag 200 fills two
  // fids: "200809" is split into "2008" and "09".
  const struct {
    const char* text;  // items after 35=D
    int32_t fid;
    const char* stored;
  } cases[] = {
      {"54=1", 1001, "i:10000"},     {"54=2", 1001, "i:10001"},    {"54=5", 1001, "i:10002"},
      {"54=B", 1001, "i:10005"},     {"54=9", 1001, "-"},          {"38=500", 1002, "i:500"},
      {"44=11.25", 1004, "d:11.25"}, {"99=3", 1017, "d:3"},        {"10012=1.5", 5009, "d:1.5"},
      {"10000=12x", 5012, "i:12"},   {"59=0", 1005, "i:10011"},    {"59=1", 1005, "i:10009"},
      {"59=2", 1005, "i:10070"},     {"59=3", 1005, "i:10010"},    {"59=6", 1005, "i:10016"},
      {"59=G", 1005, "i:10008"},     {"59=H", 1005, "i:10014"},    {"59=M", 1005, "i:10017"},
      {"59=T", 1005, "i:10015"},     {"59=Z", 1005, "i:10011"},    {"40=1", 1007, "i:10031"},
      {"40=2", 1007, "i:10030"},     {"40=3", 1007, "i:10032"},    {"40=4", 1007, "i:10033"},
      {"40=5", 1007, "i:10039"},     {"40=B", 1007, "i:10057"},    {"40=P", 1007, "i:10034"},
      {"40=V", 1007, "i:10063"},     {"40=0", 1007, "-"},          {"40=9", 1007, "-"},
      {"203=0", 1039, "i:10061"},    {"203=1", 1039, "i:10060"},   {"77=O", 1040, "i:10070"},
      {"77=C", 1040, "i:10071"},     {"564=Open", 1506, "i:10070"}, {"61=0", 1066, "i:30054"},
      {"61=2", 1066, "i:30056"},     {"61=3", 1066, "-"},          {"61=x", 1066, "-"},
      {"372=D", 1096, "i:79"},       {"372=Q", 1096, "i:79"},      {"39=0", 1099, "i:30060"},
      {"39=9", 1099, "i:30069"},     {"39=A", 1099, "i:30070"},    {"39=E", 1099, "i:30074"},
      {"39=Z", 1099, "i:0"},         {"624=2", 1505, "i:10001"},   {"624=7", 1505, "-"},
      {"200=200809", 2040, "s:2008"}, {"200=200809", 2036, "s:09"}, {"200=20", 2036, "-"},
      {"1=1;2;3:4", 1012, "s:1;2;3:4"}, {"52=20080630-13:45:07", 30057, "s:20080630-13:45:07"},
      {"12345=x", -1, "s:x"},        {"31=10.5", 1004, "-"},       {"49=me", 100, "-"},
  };
  for (const auto& c : cases) {
    // The leading 35=D puts the message outside executions, which is why 44 is read as the price
    // here and 31 is not.
    ZORMessage m = ParseFix(std::string("35=D|") + c.text + "|");
    EXPECT_EQ(Stored(m, c.fid), c.stored) << c.text;
  }
}

// A price read from the wire is the double nearest its text, whatever path
// reads it: plain decimals of up to 15 digits and the rest (more digits,
// exponents, signs, space, a trailing text).
TEST_F(ZSUITE(Fix), PricesReadAsTheNearestDouble) {
  // Starts from -1, which no row expects, so a result of 0 for "0" or "x" was really stored and is
  // not a leftover.
  auto read = [](const std::string& text) {
    double value = -1;
    EXPECT_TRUE(ParseFix("35=D|44=" + text + "|").GetMessageField(1004, value)) << text;
    return value;
  };
  // LeadingDouble reads up to 15 digits in at most 16 characters with one division and leaves the
  // rest to from_chars. The rows lie on both sides of that limit: fifteen nines take the division,
  // sixteen nines do not, and "0.000000000000001" is too long at 17 characters.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0", 0},        {"0.1", 0.1},       {"125.37", 125.37},          {"999999999999999", 999999999999999.0},
      {"1.", 1},       {"00012.50", 12.5}, {"9999999999999999", 9999999999999999.0},
      {"0.000000000000001", 1e-15},        {"1234567.890123456", 1234567.890123456},
      {"12.5x", 12.5}, {"-3.25", -3.25},   {" 4.5", 4.5},               {"1e3", 1000},
      {"1.5e-3", 0.0015}, {"1.2.3", 1.2},  {"x", 0},
  };
  // Compared for equality, not nearness: a result one step beside the nearest double has to fail.
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.value) << c.text;
  // Pseudo-random decimals of 1 to 17 digits, the point anywhere.
  uint64_t seed = 7;
  // The seed is fixed, so every run tries the same 2000 texts and a failure can be repeated.
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // The top five bits give 0 to 31, and % 17 plus 1 makes that 1 to 17 digits, enough to pass
    // the 15-digit limit often.
    const int digits = 1 + static_cast<int>(seed >> 59) % 17;
    // From 0 to digits. At either end the loop below writes no point, so whole numbers come up as
    // well.
    const int point = static_cast<int>(seed >> 40) % (digits + 1);
    std::string text;
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) text += '.';
      text += static_cast<char>('0' + (seed >> (d * 3 % 40)) % 10);
    }
    double expected = 0;
    // from_chars rounds correctly, which makes its result the reference for whatever path the
    // reader takes.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    EXPECT_EQ(read(text), expected) << text;
  }
}

TEST_F(ZSUITE(Fix), ExecutionsReadLastPriceAndShares) {
  ZORMessage m = ParseFix("8=FIX.4.1|9=40|35=8|150=2|31=10.5|32=100|38=500|44=11|");
  // 35=8 alone leaves the type open and 150=2 makes it 'E'. In the text 150 stands before 31 and
  // 32 because these two count as price and shares only while the type is 'E'.
  EXPECT_EQ(m.GetMessageType(), 'E');
  EXPECT_EQ(Stored(m, 1004), "d:10.5");
  EXPECT_EQ(Stored(m, 1002), "i:100");
  EXPECT_EQ(Stored(m, -1), "s:11");  // 8, 9, 38 and 44 have no fid here; the last one wins
}

TEST_F(ZSUITE(Fix), WriteValueTable) {
  // Most rows are codes that also come back from the wire, but some go one way: 10038 is written
  // as "40=1", which reads as 10031, and 10056 as "40=2", which reads as 10030. A code without a
  // FIX form, 10099, goes out as its number. A code held as a string, "10002", is converted like
  // an integer.
  const struct {
    int32_t fid;
    ZORField value;
    const char* item;
  } cases[] = {
      {1001, [] { ZORField f; f.SetValue(10000); return f; }(), "54=1"},
      {1001, [] { ZORField f; f.SetValue(10005); return f; }(), "54=B"},
      {1001, [] { ZORField f; f.SetValue("10002"); return f; }(), "54=5"},
      {1005, [] { ZORField f; f.SetValue(10070); return f; }(), "59=2"},
      {1005, [] { ZORField f; f.SetValue(10015); return f; }(), "59=T"},
      {1007, [] { ZORField f; f.SetValue(10038); return f; }(), "40=1"},
      {1007, [] { ZORField f; f.SetValue(10056); return f; }(), "40=2"},
      {1007, [] { ZORField f; f.SetValue(10063); return f; }(), "40=V"},
      {1007, [] { ZORField f; f.SetValue(10057); return f; }(), "40=B"},
      {1007, [] { ZORField f; f.SetValue(10099); return f; }(), "40=10099"},
      {1039, [] { ZORField f; f.SetValue(10061); return f; }(), "203=0"},
      {1040, [] { ZORField f; f.SetValue(10071); return f; }(), "77=C"},
      {2038, [] { ZORField f; f.SetValue("P"); return f; }(), "201=0"},
      {2038, [] { ZORField f; f.SetValue("C"); return f; }(), "201=1"},
      {1004, [] { ZORField f; f.SetValue(0.05); return f; }(), "44=.05"},
      {1012, [] { ZORField f; f.SetValue("1:2:3:4"); return f; }(), "1=1:2:3:4"},
      {100, [] { ZORField f; f.SetValue("joe"); return f; }(), "49=joe"},
  };
  for (const auto& c : cases) {
    ZORMessage m;
    m.SetMessageType('O');
    m.SetMessageField(c.fid, c.value);
    EXPECT_TRUE(HasItem(m.GetMessageZORFixDirect(), c.item)) << c.item << " in " << Bars(m.GetMessageZORFixDirect());
  }
  ZORMessage empty;
  empty.SetMessageType('O');
  empty.SetMessageField(1003, "");  // empty values are left out
  // Gives the message a field with text, so that the missing 55 is not due to a message with
  // nothing to write.
  empty.SetMessageField(1016, "ARCA");
  EXPECT_EQ(Bars(empty.GetMessageZORFixDirect()).find("55="), std::string::npos);
}

TEST_F(ZSUITE(Fix), MaturityMonthYear) {
  ZORMessage m;
  m.SetMessageType('O');
  m.SetMessageField(2040, "2008");
  // An integer month has to be padded, 9 to "09", or the text would be "20089". Read back, the
  // month is the string "09", and the second write below shows that this form gives the same item.
  m.SetMessageField(2036, 9);
  EXPECT_TRUE(HasItem(m.GetMessageZORFixDirect(), "200=200809"));
  ZORMessage back = ParseExact(m.GetMessageZORFixDirect());
  EXPECT_EQ(Stored(back, 2040), "s:2008");
  EXPECT_EQ(Stored(back, 2036), "s:09");
  EXPECT_TRUE(HasItem(back.GetMessageZORFixDirect(), "200=200809"));
  m.UnSetField(2036);  // no month: the year goes alone
  EXPECT_TRUE(HasItem(m.GetMessageZORFixDirect(), "200=2008"));
}

TEST_F(ZSUITE(Fix), TimeInForceRoundTrips) {
  // The trip starts from the codes and not from the tag's values, because "59=0" and "59=Z" both
  // read as 10011 and only one of them could come back.
  for (int32_t code : {10011, 10009, 10070, 10010, 10016, 10008, 10014, 10017, 10015}) {
    ZORMessage m;
    m.SetMessageType('O');
    m.SetMessageField(1005, code);
    ZORMessage back = ParseExact(m.GetMessageZORFixDirect());
    EXPECT_EQ(Stored(back, 1005), "i:" + std::to_string(code));
  }
}

TEST_F(ZSUITE(Fix), FoldingFromTheWire) {
  // 44 comes last, so the fold cannot be finished when 389 is met. Once the price is known, 1026
  // is 10 + 0.05 = 10.05, and the limit type with both a display size and an offset becomes 10044.
  ZORMessage m = ParseFix("35=D|40=2|111=200|389=0.05|44=10|");
  EXPECT_EQ(Stored(m, 1007), "i:10044");
  EXPECT_EQ(Stored(m, 1026), "d:10.05");
  EXPECT_EQ(Stored(m, 1009), "s:200");
  EXPECT_EQ(Stored(m, 1036), "s:0.05");
  const std::string& fix = m.GetMessageZORFixDirect();
  EXPECT_TRUE(HasItem(fix, "40=2"));
  EXPECT_TRUE(HasItem(fix, "111=200"));
  // Fid 1036 keeps the text "0.05" as it was read, while the written item has the encoder's own
  // number form without the leading zero.
  EXPECT_TRUE(HasItem(fix, "389=.05"));
}

TEST_F(ZSUITE(Fix), FoldingRoundTrips) {
  // Each row is an order type with the fields that go with it. execInst is what fid 1037 must hold
  // after writing, or null when it must stay unset.
  const struct {
    int32_t orderType;
    int32_t display;   // 0: none
    double discretion; // fid 1026, 0: none
    bool allOrNone;    // fid 1008 = 10047
    const char* execInst;
  } cases[] = {
      {10030, 0, 0, false, nullptr}, {10040, 300, 0, false, nullptr}, {10043, 0, 20.5, false, nullptr},
      {10044, 300, 20.5, false, nullptr}, {10034, 0, 0, false, nullptr}, {10062, 0, 0, false, "R"},
      {10066, 300, 0, false, "R"}, {10031, 0, 0, true, "G"}, {10030, 0, 0, true, "G"},
  };
  for (const auto& c : cases) {
    ZORMessage m;
    m.SetMessageType('O');
    m.SetMessageField(1007, c.orderType);
    m.SetMessageField(1004, 20.25);
    // A 0 in the table means that the field is not set at all, which differs from setting it to 0.
    if (c.display) m.SetMessageField(1009, c.display);
    if (c.discretion) m.SetMessageField(1026, c.discretion);
    if (c.allOrNone) m.SetMessageField(1008, 10047);
    std::string fix;
    ASSERT_TRUE(m.GetMessageZORFix(fix));
    std::string inst;
    // Asks m itself, not the message read back: encoding stores the instruction in fid 1037 of the
    // message it writes, so a caller finds its message changed afterwards.
    EXPECT_EQ(m.GetMessageField(1037, inst), c.execInst != nullptr);
    if (c.execInst) {
      EXPECT_EQ(inst, c.execInst);
    }
    ZORMessage back = ParseExact(fix);
    EXPECT_EQ(Stored(back, 1007), "i:" + std::to_string(c.orderType)) << Bars(fix);
    // Fid 1008 has no tag of its own. It travels as the "G" of tag 18 and must be set again on
    // reading, and must stay unset for the other rows.
    EXPECT_EQ(Stored(back, 1008), c.allOrNone ? "i:10047" : "-") << Bars(fix);
    double discretion = 0;
    if (c.discretion) {
      ASSERT_TRUE(back.GetMessageField(1026, discretion)) << Bars(fix);
      // The text carries the distance from the price, here 20.5 - 20.25 = .25, and the reader adds
      // it to the price again, so the sum is compared with a tolerance.
      EXPECT_NEAR(discretion, c.discretion, 1e-9);
    }
  }
}

TEST_F(ZSUITE(Fix), EasternTimeAcrossDaylightSavingChanges) {
  // The offset belongs to the time in the message, not to the wall clock, which stands in June
  // 2008 throughout. So 13:45:07 in June loses four hours and the January row five, which takes it
  // back into the previous day and year. In November 01:00 to 01:59 comes twice, and only the UTC
  // text tells the two apart.
  const struct {
    const char* utc;
    const char* date;
    const char* time;
  } cases[] = {
      {"20080630-13:45:07", "06/30/2008", "09:45:07"},
      {"20080630-13:45:07.250", "06/30/2008", "09:45:07.250"},
      {"20240310-06:59:59", "03/10/2024", "01:59:59"},  // last second of standard time
      {"20240310-07:00:00", "03/10/2024", "03:00:00"},  // first of daylight time
      {"20241103-05:59:59", "11/03/2024", "01:59:59"},  // last second of daylight time
      {"20241103-06:00:00", "11/03/2024", "01:00:00"},  // first of standard time again
      {"20240101-03:00:00.007", "12/31/2023", "22:00:00.007"},
  };
  for (const auto& c : cases) {
    ZORMessage m = ParseFix(std::string("35=8|60=") + c.utc + "|");
    EXPECT_EQ(Stored(m, 1047), std::string("s:") + c.utc);
    EXPECT_EQ(Stored(m, 1022), std::string("s:") + c.date) << c.utc;
    EXPECT_EQ(Stored(m, 1021), std::string("s:") + c.time) << c.utc;
  }
  // A time that cannot be read in full, with month 13, a missing part or a letter in the fraction,
  // still leaves its raw text in 1047, but no Eastern time is made from it.
  for (const char* bad : {"2024-01-01", "20241301-00:00:00", "20240101-00:00:00.5x", "20240101"}) {
    ZORMessage m = ParseFix(std::string("35=8|60=") + bad + "|");
    EXPECT_EQ(Stored(m, 1047), std::string("s:") + bad);
    EXPECT_EQ(Stored(m, 1021), "-") << bad;
  }
}

TEST_F(ZSUITE(Fix), OffsetFollowsTheClock) {
  // Hours to take from UTC, checked one millisecond before each change and exactly on it. The last
  // two rows try other years.
  const struct {
    int64_t now;
    int32_t hours;
  } cases[] = {
      {UtcMs(2024, 3, 10, 6, 59, 59, 999), 5}, {UtcMs(2024, 3, 10, 7, 0, 0), 4},
      {UtcMs(2024, 11, 3, 5, 59, 59, 999), 4}, {UtcMs(2024, 11, 3, 6, 0, 0), 5},
      {UtcMs(2008, 6, 30, 12, 0, 0), 4},       {UtcMs(2031, 1, 15, 12, 0, 0), 5},
  };
  for (const auto& c : cases) {
    wall.Set(c.now);
    EXPECT_EQ(ZORMessage::GetETOffset(), c.hours);
  }
}

// The tag <-> fid mapping as the protocol defines it, by tag, written out
// here on its own so that a slip in the library's table cannot hide. Tags 35
// and 150 set the message type and have no fid.
enum TagUse {
  kBoth,                   // written and read
  kRead,                   // read only
  kWrite,                  // written only
  kBothOutsideExecutions,  // written; read only while the type is not 'E'
  kReadInExecutions,       // read only while the type is 'E'
  kReadSessionBuild,       // read by the session module's build only
};
struct TagFidUse {
  int32_t tag;
  int32_t fid;
  TagUse use;
};
// A fid may stand under two tags: 1004 under 31 and 44, 1002 under 32 and 38. Only 44 and 38 are
// written, so the way from fid to tag stays unambiguous. A new mapping needs its row here and a
// change of the counts in the two tests below.
constexpr TagFidUse kProtocolTags[] = {
    {1, 1012, kBoth}, {6, 1015, kRead}, {7, 1051, kBoth}, {11, 1000, kBoth}, {12, 1056, kRead}, {14, 1014, kRead},
    {15, 5030, kBoth}, {16, 1052, kBoth}, {17, 1050, kBoth}, {18, 1037, kBoth}, {19, 1054, kBoth},
    {21, 2081, kBoth}, {30, 2042, kBoth}, {31, 1004, kReadInExecutions}, {32, 1002, kReadInExecutions},
    {34, 1019, kWrite}, {37, 1010, kBoth}, {38, 1002, kBothOutsideExecutions}, {39, 1099, kRead}, {40, 1007, kBoth},
    {41, 1028, kRead}, {43, 1070, kBoth}, {44, 1004, kBothOutsideExecutions}, {49, 100, kWrite}, {50, 1071, kBoth},
    {52, 30057, kRead}, {54, 1001, kBoth}, {55, 1003, kBoth}, {56, 132, kBoth}, {57, 138, kBoth}, {58, 1011, kBoth},
    {59, 1005, kBoth}, {60, 1021, kRead}, {61, 1066, kRead}, {76, 1013, kBoth}, {77, 1040, kBoth},
    {83, 1069, kBoth}, {99, 1017, kBoth}, {100, 1016, kBoth}, {109, 1024, kRead}, {111, 1009, kBoth},
    {114, 114, kRead}, {115, 1073, kBoth}, {116, 1088, kRead}, {117, 1077, kBoth}, {126, 1046, kBoth},
    {129, 1508, kBoth}, {137, 1059, kRead}, {139, 1060, kRead}, {148, 1067, kRead}, {151, 1043, kRead},
    {168, 1032, kBoth}, {198, 1035, kRead}, {200, 2040, kBoth}, {201, 2038, kBoth}, {202, 2035, kBoth},
    {203, 1039, kBoth}, {211, 1027, kBoth}, {216, 1064, kRead}, {217, 1065, kRead}, {263, 1074, kWrite},
    {311, 2034, kBoth}, {326, 1061, kRead}, {330, 1062, kRead}, {331, 1063, kRead}, {340, 1095, kRead},
    {372, 1096, kRead}, {375, 1025, kRead}, {376, 1034, kRead}, {379, 1097, kRead}, {380, 1093, kRead},
    {389, 1036, kBoth}, {434, 1058, kBoth}, {526, 1072, kBoth}, {554, 133, kWrite}, {555, 1089, kBoth},
    {564, 1506, kBoth}, {600, 1500, kBoth}, {607, 1509, kBoth}, {608, 1501, kBoth}, {610, 1502, kBoth},
    {611, 1512, kReadSessionBuild}, {612, 1503, kBoth}, {623, 1504, kBoth}, {624, 1505, kBoth}, {640, 1057, kBoth},
    {654, 1507, kBoth}, {851, 1068, kBoth}, {9397, 1045, kBoth}, {9723, 1102, kWrite}, {9730, 1042, kBoth},
    {10000, 5012, kRead}, {10001, 5013, kRead}, {10002, 5020, kRead}, {10003, 5011, kRead}, {10004, 5016, kRead},
    {10005, 127, kRead}, {10006, 5021, kRead}, {10007, 5022, kRead}, {10008, 5023, kRead}, {10009, 5004, kRead},
    {10011, 5008, kRead}, {10012, 5009, kRead}, {10013, 5006, kRead}, {10014, 5007, kRead}, {10015, 5010, kRead},
    {10016, 1018, kBoth}, {10017, 1038, kBoth}, {10018, 5018, kRead}, {10020, 5024, kRead}, {10021, 1030, kBoth},
    {10022, 1041, kBoth}, {10023, 109, kWrite}, {10024, 5025, kRead}, {10025, 5026, kBoth}, {10026, 1048, kBoth},
    {10027, 1049, kBoth}, {10029, 8024, kBoth}, {10030, 1053, kBoth}, {10031, 5029, kBoth}, {10032, 5027, kRead},
    {10033, 1055, kBoth}, {10034, 5031, kRead}, {10035, 1075, kBoth}, {10036, 1076, kBoth}, {10040, 5005, kRead},
    {10042, 1078, kBoth}, {10043, 1079, kRead}, {10047, 5033, kRead}, {10048, 5032, kRead},
    {10051, 1510, kReadSessionBuild}, {10055, 1098, kBoth}, {10056, 1101, kBoth}, {10057, 1103, kRead},
    {10150, 1511, kReadSessionBuild}, {10200, 1092, kBoth}, {10300, 1094, kRead}, {10900, 1090, kBoth},
    {10901, 1091, kBoth}, {10902, 1100, kRead}, {10903, 1104, kBoth},
};

// Ids from below the tables' range to past it, so a stray entry anywhere
// shows as well as a wrong or missing one.
constexpr int32_t kFirstId = -2, kLastId = 14001;

TEST_F(ZSUITE(Fix), WritesEveryFidUnderItsTag) {
  std::map<int32_t, int32_t> tagOf;
  for (const TagFidUse& t : kProtocolTags)
    if (t.use == kBoth || t.use == kWrite || t.use == kBothOutsideExecutions) tagOf.emplace(t.fid, t.tag);
  // emplace keeps the first entry and drops a second one silently, so two written tags for one fid
  // would show up here as a smaller count.
  ASSERT_EQ(tagOf.size(), 82u);
  for (int32_t fid = kFirstId; fid <= kLastId; ++fid) {
    auto it = tagOf.find(fid);
    // An id that is not in the map must give -1; this catches entries the library has beyond the
    // table.
    EXPECT_EQ(ZORMessage::ConvertToZORFix(fid), it == tagOf.end() ? -1 : it->second) << "fid " << fid;
  }
}

TEST_F(ZSUITE(Fix), ReadsEveryTagAsItsFid) {
  std::map<int32_t, int32_t> outside, inside;  // tag -> fid, outside and inside executions
  for (const TagFidUse& t : kProtocolTags) {
    // The rows for 611, 10051 and 10150 count only outside the order build, which is the
    // difference between 130 and 133 below.
    bool read = t.use == kBoth || t.use == kRead || (t.use == kReadSessionBuild && !kOrderBuild);
    if (read || t.use == kBothOutsideExecutions) outside.emplace(t.tag, t.fid);
    if (read || t.use == kReadInExecutions) inside.emplace(t.tag, t.fid);
  }
  ASSERT_EQ(outside.size(), kOrderBuild ? 130u : 133u);
  for (int32_t tag = kFirstId; tag <= kLastId; ++tag) {
    auto out = outside.find(tag), in = inside.find(tag);
    // The first argument chooses the direction's variant, 0 outside and 1 inside an execution;
    // only 31, 32, 38 and 44 give different answers.
    EXPECT_EQ(ZORMessage::ConvertFromZORFix(0, tag), out == outside.end() ? -1 : out->second) << "tag " << tag;
    EXPECT_EQ(ZORMessage::ConvertFromZORFix(1, tag), in == inside.end() ? -1 : in->second) << "tag " << tag
                                                                                           << " in an execution";
  }
}

TEST_F(ZSUITE(Fix), LegGroupsDifferBetweenBuilds) {
  // 611 stands once between two legs and once behind the last one, because a tag that is no member
  // is treated differently there: before the next 600 it stays in its instance under fid -1,
  // behind the last it ends the group.
  ZORMessage m = ParseFix("35=D|555=2|600=A|624=1|611=20081219|600=B|624=2|611=20090116|55=IBM|");
  ASSERT_EQ(m.GetNumGroups(1089), 2);
  EXPECT_EQ(Stored(*Instance(m, 1089, 0), 1505), "i:10000");  // member values get the read conversions
  EXPECT_EQ(Stored(*Instance(m, 1089, 1), 1505), "i:10001");
  if (kOrderBuild) {
    // 611 is no member: it ends the last instance and is read at the top level.
    EXPECT_EQ(Stored(*Instance(m, 1089, 0), -1), "s:20081219");
    EXPECT_EQ(Stored(*Instance(m, 1089, 1), -1), "-");
    EXPECT_EQ(Stored(m, -1), "s:20090116");
  } else {
    EXPECT_EQ(Stored(*Instance(m, 1089, 1), 1512), "s:20090116");
    EXPECT_EQ(Stored(m, -1), "-");
  }
  EXPECT_EQ(Stored(m, 1003), "s:IBM");

  // So with 10051 and 10150, the session module's members 1510 and 1511.
  ZORMessage legs = ParseFix("35=D|555=1|600=A|10051=7|10150=8|55=IBM|");
  ASSERT_EQ(legs.GetNumGroups(1089), 1);
  ZORMessage* leg = Instance(legs, 1089, 0);
  EXPECT_EQ(Stored(*leg, 1510), kOrderBuild ? "-" : "s:7");
  EXPECT_EQ(Stored(*leg, 1511), kOrderBuild ? "-" : "s:8");
  // In the order build 10051 ends the only leg, so 10150 is read at the top level too. Both land
  // on fid -1, where the later value, 8, replaces the 7.
  EXPECT_EQ(Stored(legs, -1), kOrderBuild ? "s:8" : "-");
  EXPECT_EQ(Stored(legs, 1003), "s:IBM");
}

TEST_F(ZSUITE(Fix), GroupMembersAreWrittenEvenWhenEmpty) {
  // Each leg: its fields in map order; members without a tag stay out.
  struct Case {
    std::vector<std::vector<std::pair<int32_t, std::string>>> legs;
    const char* group;
  };
  // At the top level an empty value is left out, but in a leg it is written, as "608=" in the
  // first row. The second row has nothing but empty values and still counts as an instance.
  const Case cases[] = {
      {{{{1500, "A"}, {1501, ""}, {1507, "X"}}}, "555=1|600=A|608=|654=X|"},
      {{{{1500, ""}, {1504, ""}, {1507, ""}}}, "555=1|600=|623=|654=|"},
      {{{{1500, "A"}, {1510, "no tag"}, {1509, ""}, {1507, "X"}}, {{1500, "B"}, {1502, ""}, {1507, "Y"}}},
       "555=2|600=A|607=|654=X|600=B|610=|654=Y|"},
  };
  for (const Case& c : cases) {
    ZORMessage m;
    m.SetMessageType('O');
    m.SetZORRepGroup(1089);
    for (const auto& fields : c.legs) {
      ZORMessage leg;
      for (const auto& [fid, value] : fields) leg.SetMessageField(fid, value.c_str());
      m.AddGroup(1089, leg);
    }
    m.SetMessageField(1003, "IBM");
    const std::string fix = m.GetMessageZORFixDirect();
    EXPECT_EQ(Bars(fix), Bars(Framed(std::string("35=D|") + c.group + "55=IBM|52=20080630-13:45:07.250|"
                                                                      "60=20080630-13:45:07.250|")));
    // Read back, every instance has its members again, the empty ones included.
    ZORMessage back = ParseExact(fix);
    ASSERT_EQ(back.GetNumGroups(1089), static_cast<int32_t>(c.legs.size())) << Bars(fix);
    for (size_t i = 0; i < c.legs.size(); ++i) {
      for (const auto& [fid, value] : c.legs[i]) {
        // 1510 is never written, so it cannot come back; -1 from the conversion leaves it out of
        // the check.
        if (ZORMessage::ConvertToZORFix(fid) > 0) {
          EXPECT_EQ(Stored(*Instance(back, 1089, static_cast<int32_t>(i)), fid), "s:" + value) << Bars(fix);
        }
      }
    }
    EXPECT_EQ(Stored(back, 1003), "s:IBM") << Bars(fix);
  }
}

TEST_F(ZSUITE(Fix), MalformedTextsStopCleanly) {
  // A count far above the legs present, a group that does not open with 600, items without a key
  // or a '=', and a leg cut off behind "600=".
  for (const char* text : {"8=FIX.4.1|9=5|35=D|555=40|600=A|", "8=FIX.4.1|9=5|35=D|555=2|624=1|55=X",
                           "8=FIX.4.1|35=D|=|==|5", "8=FIX.4.1|35=D|555=1|600=", "8=FIX.4.1|35=D|55=A\0B|"}) {
    // Type 'O' shows that the reader came back and kept what it had read before the bad part.
    ZORMessage m = ParseFix(text);
    EXPECT_EQ(m.GetMessageType(), 'O') << text;
  }
}

TEST_F(ZSUITE(Fix), ParsedByTheCommonEntryPoint) {
  ZORMessage m;
  m.SetMessageType('O');
  m.SetMessageField(1003, "IBM");
  m.SetMessageField(1002, 100);
  // The text's second character is '=', not '|', which is how ParseMessage tells it from the
  // native form.
  ZORMessage back(m.GetMessageZORFixDirect().c_str(), -1);
  EXPECT_EQ(back.GetMessageType(), 'O');
  EXPECT_EQ(Stored(back, 1003), "s:IBM");
  EXPECT_EQ(Stored(back, 1002), "i:100");
  // Never set on m: the encoder wrote tag 52 from the fixed clock, and reading stores its text as
  // it stands.
  EXPECT_EQ(Stored(back, 30057), "s:20080630-13:45:07.250");
}

}  // namespace
