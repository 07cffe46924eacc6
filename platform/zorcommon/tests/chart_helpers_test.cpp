// The common library's helpers the chart leans on: the flag-0 split, the XML
// cursor building and reading a document, attribute numbers and OLE colours.
#include <gtest/gtest.h>

#include "ui/wnd.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/CXML.h"
#include "zorcommon/CXMLUtil.h"
#include "zorcommon/TranslateColor.h"

namespace {

using Pieces = std::vector<std::string>;

// Checks the small helpers by comparing their results with fixed tables and texts: splitting with
// CTokenEx, building and reading XML through CXML's cursor, converting attribute numbers, and
// translating OLE colours. The tests share no state. In the XML test the document written by one
// cursor is the input of a second one, so writing and reading are checked against each other as
// well as against the literal text.
TEST(ZorCommonTokens, FlagZeroGivesNoEmptyLastPieceForATrailingSeparator) {
  // With flag 0 a separator ends a piece, and what follows the last separator counts only if it is
  // not empty. So "||" gives two empty pieces, "a||b" keeps its empty middle one, "" gives none,
  // and a single space after the last separator is still a piece.
  const struct {
    const char* text;
    const char* separator;
    Pieces pieces;
  } cases[] = {
      {"Interval: 5 Mins - T|5;17451;T;|", "|", {"Interval: 5 Mins - T", "5;17451;T;"}},
      {"5;17451;T;", ";", {"5", "17451", "T"}},
      {"Getting data...| ", "|", {"Getting data...", " "}},
      {"|", "|", {""}},
      {"", "|", {}},
      {"a||b", "|", {"a", "", "b"}},
      {"||", "|", {"", ""}},
      {"Default|Mine|", "|", {"Default", "Mine"}},
      {"no separator", "|", {"no separator"}},
      {"a<>b<>", "<>", {"a", "b"}},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that Split replaces the contents of the vector instead of
    // appending to them.
    Pieces out{"left over"};
    CTokenEx::Split(c.text, c.separator, out, 0);
    EXPECT_EQ(out, c.pieces) << '"' << c.text << '"';
  }
  Pieces kept;
  // Without the flag argument the empty piece after the last separator is kept: three pieces here,
  // where flag 0 would give two.
  CTokenEx::Split("a|b|", "|", kept);
  EXPECT_EQ(kept, (Pieces{"a", "b", ""})) << "the other callers keep every piece";
}

TEST(ZorCommonXML, TheCursorBuildsADocumentAndReadsItBack) {
  CXML out;
  ASSERT_TRUE(out.AddElem("UserData"));
  EXPECT_FALSE(out.AddElem("Second")) << "one top element";
  ASSERT_TRUE(out.AddChildElem("Name", "My <template> & co"));
  ASSERT_TRUE(out.AddChildElem("Interval"));
  {
    // While this object lives, the cursor stands inside Interval, so AddAttrib writes to that
    // element and not to UserData.
    CXMLInto into(out);
    // Only "Type" begins with 'T' and gets 17449; the other three names get -5.
    for (const char* name : {"Type", "Period", "SpanType", "Span"})
      ASSERT_TRUE(out.AddAttrib(name, CXMLUtil::LongToCStr(name[0] == 'T' ? 17449 : -5)));
    // Adding an attribute that exists overwrites it in place: Span goes from -5 to 120 and appears
    // once in the text below.
    ASSERT_TRUE(out.AddAttrib("Span", "120"));
  }
  const std::string text = out.GetDoc();
  EXPECT_EQ(text,
            "<UserData><Name>My &lt;template&gt; &amp; co</Name>"
            "<Interval Type=\"17449\" Period=\"-5\" SpanType=\"-5\" Span=\"120\"/></UserData>");

  CXML in;
  ASSERT_TRUE(in.SetDoc(text));
  ASSERT_TRUE(in.FindElem("UserData"));
  ASSERT_TRUE(in.FindChildElem("Name"));
  // The escaped characters come back as they were given to AddChildElem.
  EXPECT_EQ(in.GetChildData(), "My <template> & co");
  ASSERT_TRUE(in.FindChildElem("Interval"));
  CXMLInto into(in);
  EXPECT_EQ(CXMLUtil::CStrToLong(in.GetAttrib("Type")), 17449);
  EXPECT_EQ(CXMLUtil::CStrToLong(in.GetAttrib("Span")), 120);
  EXPECT_EQ(in.GetAttrib("Missing"), "");
  CXML empty;
  EXPECT_FALSE(empty.AddChildElem("Name")) << "no main position";
  EXPECT_FALSE(empty.AddAttrib("Type", "1"));
}

TEST(ZorCommonXML, AttributeNumbersReadAsAtolReadsThem) {
  // Leading blanks and a plus sign are accepted, reading stops at the first character that is no
  // digit ("12abc" gives 12), and a number too large is held at 2147483647 instead of wrapping.
  const struct {
    const char* text;
    LONG value;
  } cases[] = {{"17449", 17449}, {"-1", -1},     {" +42", 42},       {"12abc", 12},          {"abc", 0},
               {"", 0},          {"2147483647", 2147483647},  {"99999999999", 2147483647}, {"-2147483648", INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(CXMLUtil::CStrToLong(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(CXMLUtil::CStrToLong(static_cast<const char*>(nullptr)), 0);
  // The smallest LONG has no positive counterpart, so a conversion that negates first would
  // overflow here.
  EXPECT_EQ(CXMLUtil::LongToCStr(INT32_MIN), "-2147483648");
}

TEST(ZorCommonColours, OleColoursBecomeColourReferences) {
  // System colours are compared with GetSysColor, not with literals, so the table holds under any
  // colour scheme. 0x80000100 has index 0x100, beyond one byte; it must give black and not be cut
  // down to system colour 0.
  const struct {
    DWORD ole;
    COLORREF expected;
  } cases[] = {
      {0x00123456, 0x00123456},                                   // RGB
      {0x80000000 | COLOR_WINDOW, GetSysColor(COLOR_WINDOW)},     // system colour
      {0x80000000 | COLOR_INFOBK, GetSysColor(COLOR_INFOBK)},
      {0x80000100, 0},                                            // no such system colour
      {0x01000007, 0x000007},                                     // palette entry, no palette
      {0x02ABCDEF, 0xABCDEF},                                     // palette-relative RGB
      {0x40FFFFFF, 0},                                            // unknown kind
  };
  for (const auto& c : cases) EXPECT_EQ(TranslateColor(c.ole, nullptr), c.expected) << std::hex << c.ole;
}

}  // namespace
