// The native encoding: type inference, groups and their boundaries,
// malformed input, refusals, and round trips of generated messages.
#include <gtest/gtest.h>

#include <random>

#include "message_testing.h"
#include "variant.h"
#include <zortest/comma_locale.h>

namespace {

TEST(ZSUITE(NativeParse), TypeInferenceTable) {
  const struct {
    const char* text;
    int32_t fid;
    const char* stored;
  } cases[] = {
      {"G|100=abc;101=-5;102=1.50;103=1e+3;104=1e3;105=;106=--1\n", 100, "s:abc"},
      {"G|100=abc;101=-5;102=1.50;103=1e+3;104=1e3;105=;106=--1\n", 101, "i:-5"},
      {"G|100=abc;101=-5;102=1.50;103=1e+3;104=1e3;105=;106=--1\n", 102, "d:1.5"},
      {"G|100=abc;101=-5;102=1.50;103=1e+3;104=1e3;105=;106=--1\n", 103, "d:1000"},
      {"G|100=abc;101=-5;102=1.50;103=1e+3;104=1e3;105=;106=--1\n", 104, "s:1e3"},
      {"G|100=abc;101=-5;102=1.50;103=1e+3;104=1e3;105=;106=--1\n", 105, "s:"},
      {"G|100=abc;101=-5;102=1.50;103=1e+3;104=1e3;105=;106=--1\n", 106, "s:--1"},
      {"X|1.2.3=4\n", 1, "i:4"},
      {"X|7=1.2.3\n", 7, "s:1.2.3"},
      {"X|7=1=2\n", 7, "i:1"},         // a further "=" does not make a string
      {"X|7=2.5e-1\n", 7, "d:.25"},
      {"X|7=12E3\n", 7, "s:12E3"},
      {"X|abc=5;8=1\n", 0, "i:5"},    // a fid that is not a number reads as 0
      {"X|7=5;=9;8=1\n", 0, "i:9"},   // an item inside the line may begin with "="
      {"X|7=5;=9\n", 0, "-"},         // the last one may not
      {"X|7=5;novalue;8=1\n", 8, "i:1"},
      {"X|7=5\r8=1\n", 8, "-"},       // "\r" ends the line
      {"X|7=5;8=1", 8, "i:1"},        // no "\n" needed
      {"X|7=5;8=1;", 8, "i:1"},
  };
  for (const auto& c : cases) {
    ZORMessage m = ParseExact(c.text);
    EXPECT_EQ(Stored(m, c.fid), c.stored) << c.text;
  }
}

// Read back keeping its texts, a value is a number only where the number is
// written as that same text: what was a string when written stays it.
TEST(ZSUITE(NativeParse), KeepingTextsReadsBackWhatWasWritten) {
  const struct {
    const char* value;
    const char* stored;
  } cases[] = {
      {"0012345", "s:0012345"},
      {"12345678901234", "s:12345678901234"},
      {"2147483647", "i:2147483647"},
      {"2147483648", "s:2147483648"},
      {"-2147483648", "i:-2147483648"},
      {"-0", "s:-0"},
      {"100", "i:100"},
      {"-5", "i:-5"},
      {"1.50", "s:1.50"},
      {"1.5", "d:1.5"},
      {".25", "d:.25"},
      {"0.25", "s:0.25"},
      {"10.123456789", "s:10.123456789"},
      {"10.12345678", "d:10.12345678"},
      {"1e+3", "s:1e+3"},
      {"1=2", "s:1=2"},
      {"abc", "s:abc"},
      {"", "s:"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("X|7=") + c.value + ";8=1\n";
    ZORMessage m;
    m.ParseMessageKeepingText(text.c_str(), static_cast<int32_t>(text.size()));
    EXPECT_EQ(Stored(m, 7), c.stored) << text;
    EXPECT_EQ(Stored(m, 8), "i:1") << text;
  }
  // A group's count stays its count, and its members are read as ever.
  const std::string grouped = "O|1089=2;1500=007;1505=1;1507=A;1500=B;1505=2;1507=C;1001=0012\n";
  ZORMessage m, plain;
  m.ParseMessageKeepingText(grouped.c_str(), -1);
  plain.ParseMessage(grouped.c_str(), -1);
  EXPECT_EQ(m.GetNumGroups(1089), 2);
  EXPECT_EQ(Stored(m, 1001), "s:0012");
  m.UnSetField(1001);
  plain.UnSetField(1001);
  EXPECT_EQ(m.GetMessageDirect(), plain.GetMessageDirect());
}

TEST(ZSUITE(NativeParse), TypeOnlyAndEmptyTexts) {
  ZORMessage one = ParseExact("9");
  EXPECT_EQ(one.GetMessageType(), '9');
  EXPECT_EQ(one.GetCount(), 0);
  ZORMessage m;
  m.SetMessageType('K');
  m.ParseMessage("", -1);
  m.ParseMessage("A|1=2\n", 0);
  m.ParseMessage(nullptr, 5);
  EXPECT_EQ(m.GetMessageType(), 'K');
  EXPECT_EQ(m.GetCount(), 0);
  ZORMessage nul("A|1=2\n", -1);  // up to the terminating NUL
  EXPECT_EQ(Stored(nul, 1), "i:2");
}

TEST(ZSUITE(NativeParse), GroupsAndTheirBoundaries) {
  const struct {
    const char* text;
    int32_t instances;
    const char* first;   // the instance fields, "fid=value" in map order
    const char* second;
    int32_t topFid;
    const char* topStored;
  } cases[] = {
      {"O|1089=2;1500=A;1505=1;1507=X;1500=B;1507=Y;1001=3\n", 2, "1500=A;1505=1;1507=X", "1500=B;1507=Y", 1001, "i:3"},
      // after the last instance a member joins it
      {"O|1089=2;1500=A;1505=1;1507=X;1500=B;1507=Y;1504=3\n", 2, "1500=A;1505=1;1507=X", "1500=B;1507=Y;1504=3",
       1504, "-"},
      // before the last instance every item up to the next head belongs to it
      {"O|1089=2;1500=A;1001=7;1500=B;1001=3\n", 2, "1500=A;1001=7", "1500=B", 1001, "i:3"},
      {"O|1089=1;1500=A\n", 1, "1500=A", "", 1089, "g:1"},
      {"O|1003=IBM;1089=1;1500=A;1505=2", 1, "1500=A;1505=2", "", 1003, "s:IBM"},
      // fewer instances than announced: the last one found ends the group
      {"O|1089=3;1500=A;1505=1;1500=B;1001=3\n", 2, "1500=A;1505=1", "1500=B", 1001, "i:3"},
      // no head pair: the group stays empty and the items are read as fields
      {"O|1089=2;1505=1;1500=A;1001=3\n", 0, "", "", 1505, "i:1"},
      {"O|1089=0;1500=A;1001=3\n", 0, "", "", 1089, "-"},
      {"O|1089=1;1500=A;junk;1001=3\n", 1, "1500=A", "", 1001, "i:3"},
      {"O|1089=2\n", 0, "", "", 1089, "g:0"},
  };
  for (const auto& c : cases) {
    ZORMessage m = ParseExact(c.text);
    ASSERT_EQ(m.GetNumGroups(1089), c.instances) << c.text;
    for (int32_t i = 0; i < c.instances && i < 2; ++i) {
      ZORMessage* inst = Instance(m, 1089, i);
      std::string fields;
      std::vector<int32_t> fids;
      inst->GetAllFids(fids);
      for (int32_t fid : fids) {
        std::string v;
        inst->GetMessageField(fid, v);
        EXPECT_EQ(Stored(*inst, fid).substr(0, 2), "s:") << "members are strings";
        fields += (fields.empty() ? "" : ";") + std::to_string(fid) + "=" + v;
      }
      EXPECT_EQ(fields, i == 0 ? c.first : c.second) << c.text;
    }
    EXPECT_EQ(Stored(m, c.topFid), c.topStored) << c.text;
  }
}

TEST(ZSUITE(NativeParse), LongTextsAreParsedWhole) {
  std::string value(70000, 'x');
  std::string text = "S|1=" + value + ";2=5\n";
  ZORMessage m = ParseExact(text);
  EXPECT_EQ(Stored(m, 1), "s:" + value);
  EXPECT_EQ(Stored(m, 2), "i:5");
  ZORMessage shortOne = ParseExact("S|1=xx;2=5\n");
  EXPECT_EQ(shortOne.GetCount(), m.GetCount());
}

TEST(ZSUITE(NativeParse), MalformedTextsStopCleanly) {
  std::string binary("B|1=\x01\x02\xff\x7f;2=3\n", 13);
  binary.replace(9, 0, std::string("\0", 1));
  const struct {
    std::string text;
    int32_t fid;
    const char* stored;
  } cases[] = {
      {"B|1=2;2", 1, "i:2"},
      {"B|=", 0, "-"},
      {"B|1089=9999;1500=", 1089, "g:1"},
      {"B|1089=2;1500=A;1500", 1089, "g:1"},
      {"B|1089=-4;1500=A", 1500, "s:A"},
      {std::string("B|1=ab\0;2=3\n", 12), 2, "-"},  // a NUL ends the text
      {binary, 1, "s:\x01\x02\xff\x7f"},
  };
  for (const auto& c : cases) {
    ZORMessage m = ParseExact(c.text);
    EXPECT_EQ(Stored(m, c.fid), c.stored);
  }
}

TEST(ZSUITE(NativeEncode), PairsGroupsAndSeparators) {
  ZORMessage login;
  login.SetMessageType('L');
  login.SetMessageField(100, 5);
  login.SetMessageField(102, 0.5);
  EXPECT_EQ(login.GetMessageDirect(), "L|100=5;102=.5\n");

  ZORMessage order;
  order.SetMessageType('O');
  order.SetZORRepGroup(1089);
  ZORMessage leg;
  leg.SetMessageField(1507, "A");  // tail first in the map: still written last
  leg.SetMessageField(1505, 1);
  leg.SetMessageField(1500, "IBM");
  order.AddGroup(1089, leg);
  ZORMessage bare;
  bare.SetMessageField(1505, 2);
  order.AddGroup(1089, bare);  // absent head and tail are written empty
  order.SetMessageField(1001, 10000);
  EXPECT_EQ(order.GetMessageDirect(), "O|1089=2;1500=IBM;1505=1;1507=A;1500=;1505=2;1507=;1001=10000\n");

  ZORMessage empty;
  empty.SetMessageType('E');
  empty.SetZORRepGroup(1089);  // an empty group has no text
  empty.SetMessageField(1, 1);
  EXPECT_EQ(empty.GetMessageDirect(), "E|1=1\n");
}

TEST(ZSUITE(NativeEncode), NumbersIgnoreTheProcessLocale) {
  zortest::CommaLocale comma;
  ASSERT_TRUE(comma.Active()) << "localedef could not build " << zortest::CommaLocale::kName;
  ZORMessage m;
  m.SetMessageType('L');
  m.SetMessageField(102, 1.25);
  m.SetMessageField(103, -7);
  EXPECT_EQ(m.GetMessageDirect(), "L|102=1.25;103=-7\n");
  EXPECT_EQ(Stored(ParseExact("L|102=1.50;103=2,5\n"), 102), "d:1.5");
  EXPECT_EQ(Stored(ParseExact("L|102=1.50;103=2,5\n"), 103), "s:2,5") << "a comma is no decimal point";
}

TEST(ZSUITE(NativeEncode), RefusesWhatItCannotWriteWhole) {
  auto refused = [](ZORMessage& m) {
    std::string out = "stale";
    EXPECT_FALSE(m.GetMessage(out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(m.GetMessageDirect().empty());
  };
  for (const char* bad : {"a;b", "a\nb", "a\rb"}) {
    ZORMessage m;
    m.SetMessageType('Q');
    m.SetMessageField(104, bad);
    refused(m);
  }
  ZORMessage nul;
  nul.SetMessageType('Q');
  nul.SetMessageField(104, std::string("a\0b", 3));
  refused(nul);
  ZORMessage undefinedGroup;
  undefinedGroup.SetMessageType('Q');
  undefinedGroup.SetMessageField(9999, ZORField(true));
  undefinedGroup.GetMessageDirect();
  refused(undefinedGroup);
  ZORMessage legValue;
  legValue.SetMessageType('O');
  legValue.SetZORRepGroup(1089);
  ZORMessage leg;
  leg.SetMessageField(1500, "A;B");
  legValue.AddGroup(1089, leg);
  refused(legValue);
  ZORMessage untyped;
  untyped.SetMessageField(1, 1);
  refused(untyped);
}

// A character the text cannot carry is refused wherever it stands in a value
// of any length; characters close to those are carried.
TEST(ZSUITE(NativeEncode), EveryCharacterOfAValueIsChecked) {
  for (size_t length = 1; length <= 20; ++length)
    for (size_t at = 0; at < length; ++at)
      for (char c : {';', '\n', '\r', '\0', '\t', '\x01', '\x0e', ':', '<', '\xbb'}) {
        std::string value(length, 'x');
        value[at] = c;
        ZORMessage m;
        m.SetMessageType('Q');
        m.SetMessageField(104, value);
        const bool carried = c != ';' && c != '\n' && c != '\r' && c != '\0';
        EXPECT_EQ(!m.GetMessageDirect().empty(), carried) << length << " " << at << " " << int{c};
      }
}

// Random messages of every value kind; the encoded text must read back to
// the same fields.
ZORMessage Generate(std::mt19937& rng) {
  std::uniform_int_distribution<int> pick(0, 99);
  ZORMessage m;
  m.SetMessageType("OCTLBQ"[pick(rng) % 6]);
  int fields = pick(rng) % 30;
  for (int i = 0; i < fields; ++i) {
    int32_t fid = 1 + pick(rng) * 97 + pick(rng);
    if (ZORMessage::IsGroupId(fid)) continue;
    switch (pick(rng) % 4) {
      case 0: m.SetMessageField(fid, static_cast<int32_t>(rng()) / 7); break;
      case 1: m.SetMessageField(fid, (pick(rng) - 50) * 1000 + (2 * pick(rng) + 1) / 8.0); break;  // never whole
      case 2: m.SetMessageField(fid, "v" + std::to_string(rng()) + " x:" + std::string(pick(rng) % 40, 'z')); break;
      default: m.SetMessageField(fid, std::string("-A=b|c,d")); break;
    }
  }
  if (pick(rng) % 2) {
    m.SetZORRepGroup(1089);
    for (int legs = 1 + pick(rng) % 4; legs > 0; --legs) {
      ZORMessage leg;
      for (int32_t member : *ZORMessage::GetGroupMembers(1089))
        if (pick(rng) % 3) leg.SetMessageField(member, "m" + std::to_string(pick(rng)));
      // Head and tail are always written, so they always exist to compare.
      leg.SetMessageField(1500, "SYM" + std::to_string(legs));
      leg.SetMessageField(1507, "REF" + std::to_string(legs));
      m.AddGroup(1089, leg);
    }
  }
  return m;
}

void ExpectSameFields(const ZORMessage& a, const ZORMessage& b, const std::string& context) {
  std::vector<int32_t> fids;
  a.GetAllFids(fids);
  ASSERT_EQ(fids.size(), static_cast<size_t>(b.GetCount())) << context;
  for (int32_t fid : fids) {
    ZORField *fa, *fb;
    ASSERT_TRUE(b.Lookup(fid, fb)) << context << " fid " << fid;
    a.Lookup(fid, fa);
    if (fa->GetType() == ZORField::ftGroup) {
      ASSERT_EQ(fa->GetNumGroups(), fb->GetNumGroups()) << context;
      for (int32_t i = 0; i < fa->GetNumGroups(); ++i) {
        ZORMessage *ia, *ib;
        fa->GetGroup(i, ia);
        fb->GetGroup(i, ib);
        ExpectSameFields(*ia, *ib, context);
      }
      continue;
    }
    std::string ta, tb;
    fa->GetValue(ta);
    fb->GetValue(tb);
    EXPECT_EQ(ta, tb) << context << " fid " << fid;
    EXPECT_EQ(fa->GetType(), fb->GetType()) << context << " fid " << fid;
  }
}

TEST(ZSUITE(NativeEncode), GeneratedMessagesRoundTrip) {
  std::mt19937 rng(20240310);
  for (int i = 0; i < 300; ++i) {
    ZORMessage m = Generate(rng);
    std::string text;
    ASSERT_TRUE(m.GetMessage(text));
    ZORMessage back = ParseExact(text);
    EXPECT_EQ(back.GetMessageType(), m.GetMessageType());
    ExpectSameFields(m, back, text);
    EXPECT_EQ(back.GetMessageDirect(), text);
  }
}

TEST(ZSUITE(NativeEncode), DirectTextIsPerThreadAndReused) {
  ZORMessage a("A|1=1\n", -1), b("B|2=2\n", -1);
  const std::string& first = a.GetMessageDirect();
  const char* storage = first.data();
  EXPECT_EQ(first, "A|1=1\n");
  EXPECT_EQ(b.GetMessageDirect(), "B|2=2\n");
  EXPECT_EQ(first, "B|2=2\n");  // the same buffer, overwritten
  EXPECT_EQ(first.data(), storage);
}

TEST(ZSUITE(Redaction), NativeWireText) {
  EXPECT_EQ(ZORMessage::RedactForLog("L|100=joe;101=secret;133=Pabc;122=1.6\n"), "L|100=joe;101=***;133=***;122=1.6\n");
  EXPECT_EQ(ZORMessage::RedactForLog("L|133=x"), "L|133=***");
  EXPECT_EQ(ZORMessage::RedactForLog("L|1101=x;10133=y"), "L|1101=x;10133=y");
}

}  // namespace
