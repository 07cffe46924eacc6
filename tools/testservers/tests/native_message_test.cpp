/*
 * Checks the native text form in both directions: a type character, '|', then id=value fields
 * parted by ';'. decodeNative() turns a line into a NativeMessage, whose getters read a field as
 * text, integer or real, and encodeNative() writes a message back. Repeating groups are read and
 * written with the help of a GroupDefinitions table. Values that would break a line apart are
 * refused on writing, so semicolons have to be escaped beforehand.
 */
#include "testservers/native_message.h"

#include <gtest/gtest.h>

namespace testservers {
namespace {

// Group 1089: an instance opens with 1500, and 1507 is written last. The list names the members,
// and a field outside it ends the group.
const GroupDefinitions kLegs{{1089, {1500, 1507, {1500, 1504, 1505, 1507}}}};

TEST(ServerNativeText, ReadsValuesAsAPeerMust) {
  // A value that is no number is kept as text: 1e+3 reads as the real 1000, while 1e3 keeps its
  // text and gives no integer.
  DecodedNative d = decodeNative("G|100=abc;101=-5;102=1.50;103=1e+3;104=1e3;105=;106=--1\n");
  ASSERT_TRUE(d.native);
  const NativeMessage& m = d.message;
  EXPECT_EQ(m.type(), 'G');
  EXPECT_EQ(m.fids(), (std::vector<int32_t>{100, 101, 102, 103, 104, 105, 106}));
  EXPECT_EQ(m.text(100), "abc");
  EXPECT_EQ(m.integer(101), -5);
  EXPECT_EQ(m.real(102), 1.5);
  EXPECT_EQ(m.real(103), 1000.0);
  EXPECT_EQ(m.text(104), "1e3");
  EXPECT_FALSE(m.integer(104));
  EXPECT_EQ(m.text(105), "");
  EXPECT_EQ(m.text(106), "--1");
  EXPECT_FALSE(m.integer(106));
}

TEST(ServerNativeText, EdgesOfTheLine) {
  struct Case {
    std::string line;
    bool native;
    char type;
    std::vector<int32_t> fids;
  };
  // A field id ends at its first '.', so 1.2.3=4 is field 1. A piece without '=' is skipped, and
  // '\r' or NUL ends the message, so 127 is not read. The length 14 is needed because a plain
  // literal would stop at the NUL.
  const std::vector<Case> cases{
      {"9", true, '9', {}},
      {"9|\n", true, '9', {}},
      {"", false, 0, {}},
      {"X|1.2.3=4\n", true, 'X', {1}},
      {"X|7=1.2.3;junk;8=x\n", true, 'X', {7, 8}},
      {"K|126=a\r\n;127=b", true, 'K', {126}},
      {std::string("K|126=a\0;127=b", 14), true, 'K', {126}},
      {"8=FIX.4.1\x01" "9=5\x01", false, 0, {}},
  };
  for (const Case& c : cases) {
    DecodedNative d = decodeNative(c.line);
    EXPECT_EQ(d.native, c.native) << c.line;
    if (!c.native) continue;
    EXPECT_EQ(d.message.type(), c.type) << c.line;
    EXPECT_EQ(d.message.fids(), c.fids) << c.line;
  }
  EXPECT_EQ(decodeNative("X|1.2.3=4").message.text(1), "4");
  EXPECT_EQ(decodeNative("X|7=1.2.3").message.text(7), "1.2.3");
}

TEST(ServerNativeText, ReadsRepeatingGroupsByTheirHead) {
  // Each 1500 opens an instance, so the five members split into three and two.
  NativeMessage m = decodeNative("O|1089=2;1500=A;1505=1;1507=X;1500=B;1507=Y;1001=3\n", kLegs).message;
  const NativeField* legs = m.find(1089);
  ASSERT_NE(legs, nullptr);
  ASSERT_TRUE(legs->isGroup);
  ASSERT_EQ(legs->instances.size(), 2u);
  EXPECT_EQ(legs->instances[0].size(), 3u);
  EXPECT_EQ(legs->instances[1].size(), 2u);
  EXPECT_EQ(legs->instances[1][1].value, "Y");
  EXPECT_EQ(m.integer(1001), 3);

  // A member after the last instance joins it; a non-member ends the group.
  m = decodeNative("O|1089=2;1500=A;1505=1;1507=X;1500=B;1507=Y;1504=3\n", kLegs).message;
  EXPECT_EQ(m.find(1089)->instances[1].size(), 3u);
  EXPECT_FALSE(m.has(1504));

  // Fewer instances than announced: what is there is kept.
  m = decodeNative("O|1089=3;1500=A;1505=1\n", kLegs).message;
  EXPECT_EQ(m.find(1089)->instances.size(), 1u);

  // A group that does not open with its head is dropped; the rest is read.
  m = decodeNative("O|1089=2;1505=1;1001=3\n", kLegs).message;
  EXPECT_FALSE(m.has(1089));
  EXPECT_EQ(m.integer(1001), 3);
}

TEST(ServerNativeText, WritesTheNativeText) {
  NativeMessage l('L');
  l.set(100, 5).set(102, 0.5);
  EXPECT_EQ(encodeNative(l), "L|100=5;102=.5\n");
  EXPECT_EQ(encodeNative(NativeMessage('9')), "9|\n");

  // A positive fraction loses its leading zero, a negative one keeps it.
  const std::vector<std::pair<double, std::string>> doubles{
      {100.0, "100"}, {-0.25, "-0.25"}, {1.11111, "1.11111"}, {0.0, "0"}, {1.5, "1.5"}, {0.123456789, ".12345679"}};
  for (auto& [value, text] : doubles) EXPECT_EQ(formatNativeDouble(value), text) << value;
}

TEST(ServerNativeText, GroupsRoundTripHeadFirstTailLast) {
  NativeMessage m('O');
  auto f = NativeField::of;
  // The first instance holds its head last, yet encoding puts 1500 first and 1507 at the end.
  m.setGroup(1089, {{f(1505, "1"), f(1507, "X"), f(1500, "A")}, {f(1500, "B"), f(1507, "Y")}});
  m.set(1001, 3);
  std::string text = encodeNative(m, kLegs);
  EXPECT_EQ(text, "O|1089=2;1500=A;1505=1;1507=X;1500=B;1507=Y;1001=3\n");
  NativeMessage back = decodeNative(text, kLegs).message;
  EXPECT_EQ(back.find(1089)->instances.size(), 2u);
  EXPECT_EQ(back.integer(1001), 3);
  EXPECT_THROW(encodeNative(m), std::invalid_argument);  // no definition
}

TEST(ServerNativeText, RefusesValuesThatWouldInjectFields) {
  for (const std::string& bad : std::vector<std::string>{"a;b", "a\nb", "a\rb", std::string("a\0b", 3)})
    EXPECT_THROW(encodeNative(NativeMessage('Q').set(104, bad)), std::invalid_argument);
  EXPECT_EQ(protectSemicolons("<a>x;y</a>"), "<a>x%26%y</a>");
  EXPECT_EQ(restoreSemicolons("a%26%b%26%"), "a;b;");
}

}  // namespace
}  // namespace testservers
