// The tokenizer: fields at the separator, the line feed that ends them, and
// the rest of the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Parser.h"

namespace {

// The first `count` fields, then what remains.
std::vector<std::string> Fields(const char* text, char separator, int count) {
  Parser parser(text, separator);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(parser.GetNext());
  out.push_back("rest=" + parser.GetRemaining());
  return out;
}

TEST(Parser, FieldsEndAtTheSeparatorALineFeedOrTheEnd) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    char separator;
    int count;
    V fields;
  } cases[] = {
      {"a,b,c", ',', 4, V{"a", "b", "c", "", "rest="}},
      {"a,,b,", ',', 4, V{"a", "", "b", "", "rest="}},
      {",", ',', 2, V{"", "", "rest="}},
      {"", ',', 1, V{"", "rest="}},
      {nullptr, ',', 1, V{"", "rest="}},
      {"whole", ';', 1, V{"whole", "rest="}},
      {"a b|c", ' ', 1, V{"a", "rest=b|c"}},
      // The line feed stays where it is: every later field is empty and the
      // rest still begins with it.
      {"a,b\nc,d", ',', 4, V{"a", "b", "", "", "rest=\nc,d"}},
      {"\nx", ',', 2, V{"", "", "rest=\nx"}},
      // A line feed that is the separator is passed like any separator.
      {"a\nb", '\n', 3, V{"a", "b", "", "rest="}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fields(c.text, c.separator, c.count), c.fields) << (c.text ? c.text : "(null)");
}

TEST(Parser, TheRestMovesThePositionToTheEnd) {
  Parser parser("k=v;x=y", ';');
  EXPECT_EQ(parser.GetNext(), "k=v");
  EXPECT_EQ(parser.GetRemaining(), "x=y");
  EXPECT_EQ(parser.GetRemaining(), "");
  EXPECT_EQ(parser.GetNext(), "");
}

TEST(Parser, TheParserKeepsItsOwnCopy) {
  std::string text = "one,two";
  Parser parser(text.c_str(), ',');
  text.assign("xxx,yyy");
  EXPECT_EQ(parser.GetNext(), "one");
  EXPECT_EQ(parser.GetNext(), "two");
}

}  // namespace
